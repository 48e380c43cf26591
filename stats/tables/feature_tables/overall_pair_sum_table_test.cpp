#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables_test_support.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTable{"Tav 位 和",
                   {BuildOverallPairSumTableHeader, FillOverallPairSumTableRows, ComputeOverallPairSumTableStatistics},
                   2,
                   kOverallPairSumTableColumns};

class OverallPairSumTable : public ClassTableTest {};

TEST_F(OverallPairSumTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  ASSERT_EQ(grid_.ColumnCount(), 53);
  const struct {
    int first, last;
    const char* title;
    grid::ColourRef band;
  } groups[] = {{2, 20, "综  合  位  和 (不定位)", kGridBandColourLight}, {21, 23, "除三余", kGridBandColour},
                {24, 27, "除四余", kGridBandColourLight},            {28, 32, "除五余", kGridBandColour},
                {33, 42, "综合本位合", kGridBandColourLight},         {43, 52, "综合本位差", kGridBandColour}};
  for (const auto& g : groups) {
    EXPECT_EQ(Text(0, g.first), Gbk(g.title));
    ASSERT_TRUE(grid_.MergedRangeAt(0, g.first));
    EXPECT_EQ(grid_.MergedRangeAt(0, g.first)->last_column, g.last);
    for (int c = g.first; c <= g.last; ++c) {
      EXPECT_EQ(Cell(1, c), std::to_string(c - g.first));
      EXPECT_EQ(grid_.ColumnWidth(c), 26);
      EXPECT_TRUE(HasBack(grid_.RowCount() - 1, c, g.band)) << c;
    }
  }
}

TEST_F(OverallPairSumTable, MarksAndMultiplicities) {
  WriteFullPool();
  // "111" after "111": one column per group, three values in it.
  WriteHistory({"111", "111"});
  ASSERT_EQ(Build(kTable, 1), BuildResult::kDone);
  EXPECT_EQ(Marked(2, 2), (std::set<int>{4, 23, 26, 30, 35, 43}));
  EXPECT_EQ(Summary(4, 4), "3") << "the shown hits count every value";
  EXPECT_EQ(Summary(1, 4), "0");
  EXPECT_EQ(Summary(7, 4), "2") << "the run counts draws";
  EXPECT_EQ(Summary(4, 43), "3");
  // "055" after "123": sums 5, 10, 5; remainders by 3 2 1 2, by 5 0 0 0;
  // same-place sums 1, 7, 8 and differences 1, 3, 2.
  WriteHistory({"123", "055"});
  ASSERT_EQ(Build(kTable, 1), BuildResult::kDone);
  EXPECT_EQ(Marked(2, 2), (std::set<int>{7, 12, 22, 23, 25, 26, 28, 34, 40, 41, 44, 45, 46}));
  EXPECT_EQ(Summary(4, 7), "2");
  EXPECT_EQ(Summary(4, 12), "1");
  EXPECT_EQ(Summary(4, 28), "3");
  EXPECT_EQ(Cell(2, 12), "10");
  // The first record is its own draw before.
  WriteHistory({"250"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  EXPECT_EQ(Cell(2, 43), "0");
  EXPECT_EQ(Summary(4, 43), "3");
  EXPECT_EQ(Marked(2, 33), (std::set<int>{33, 37, 43}));  // 2·2, 2·5, 2·0 mod 10: 4, 0, 0
}

TEST_F(OverallPairSumTable, TheoreticalCountsOverTheFullPool) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  for (int s = 0; s <= 18; ++s) {
    EXPECT_EQ(Summary(3, 2 + s), std::to_string(30 * (s <= 9 ? s + 1 : 19 - s))) << s;
  }
  EXPECT_EQ(Summary(5, 11), "10");
  EXPECT_EQ(Summary(5, 2), "1");
  const std::vector<std::pair<int, std::vector<std::string>>> blocks = {
      {21, {"1020", "990", "990"}}, {24, {"750", "780", "750", "720"}}, {28, {"600", "600", "600", "600", "600"}}};
  for (const auto& [first, counts] : blocks) {
    for (std::size_t k = 0; k < counts.size(); ++k) EXPECT_EQ(Summary(3, first + static_cast<int>(k)), counts[k]);
  }
  EXPECT_EQ(Summary(5, 21), "34");
  EXPECT_EQ(Summary(5, 25), "26");
  EXPECT_EQ(Summary(5, 28), "20");
  const char* differences[] = {"300", "540", "480", "420", "360", "300", "240", "180", "120", "60"};
  for (int d = 0; d < 10; ++d) {
    EXPECT_EQ(Summary(3, 33 + d), "300") << d;
    EXPECT_EQ(Summary(3, 43 + d), differences[d]) << d;
  }
}

TEST_F(OverallPairSumTable, SamePlaceCountsAreExactIntegers) {
  // A pool whose digit shares are no tenths; with as many draws shown as
  // the pool has numbers, the theoretical count row shows C itself.
  const std::vector<std::string> pool = {"000", "001", "011", "111", "123", "999", "909"};
  WritePool(pool);
  WriteHistory(pool);
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  // How often each digit stands in a place: 0: 7, 1: 7, 2: 1, 3: 1, 9: 5.
  const long long c[10] = {7, 7, 1, 1, 0, 0, 0, 0, 0, 5};
  const long long t = 7;
  for (int d = 0; d < 10; ++d) {
    long long tail = 0, difference = 0;
    for (int k = 0; k < 10; ++k) {
      for (int l = 0; l < 10; ++l) {
        if ((k + l) % 10 == d) tail += c[k] * c[l];
        if (std::abs(k - l) == d) difference += c[k] * c[l];
      }
    }
    // C = T × (n / T²) / 3, cut toward zero.
    EXPECT_EQ(Summary(3, 33 + d), std::to_string(tail / (t * 3))) << d;
    EXPECT_EQ(Summary(3, 43 + d), std::to_string(difference / (t * 3))) << d;
  }
}

TEST_F(OverallPairSumTable, SamePlaceColumnsAgreeWithCountingDrawByDraw) {
  // The walk keys a draw by its three same-place values; counted here the
  // plain way, draw by draw, over a history with texts that are not three
  // digits (their columns come from the rule itself, and the draw after
  // one has no number before it) and a held number (long runs in the
  // columns of 0).
  std::vector<std::string> numbers = table_test::MixedNumbers(900, 7);
  for (std::size_t r = 0; r < numbers.size(); ++r) {
    if (r % 97 == 5) numbers[r] = "7";
    if (r >= 400 && r < 470) numbers[r] = "555";
  }
  WriteFullPool();
  WriteHistory(numbers);
  constexpr int kShown = 50;
  ASSERT_EQ(Build(kTable, kShown), BuildResult::kDone);
  // A text is read as its first, second (0 when missing) and last character.
  const auto digits = [](const std::string& n) {
    const auto d = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    return std::array<int, 3>{d(n[0]), n.size() >= 2 ? d(n[1]) : 0, d(n.back())};
  };
  const int records = static_cast<int>(numbers.size());
  for (const bool difference : {false, true}) {
    for (int v = 0; v < 10; ++v) {
      int current = 0, previous = 0, longest = 0, run = 0, longest_run = 0, shown = 0;
      for (int r = 1; r <= records; ++r) {
        const std::array<int, 3> a = digits(numbers[static_cast<std::size_t>(r - 1)]);
        const std::array<int, 3> b = digits(numbers[static_cast<std::size_t>(r == 1 ? 0 : r - 2)]);
        int occurrences = 0;
        for (std::size_t p = 0; p < 3; ++p) {
          occurrences += (difference ? std::abs(a[p] - b[p]) : (a[p] + b[p]) % 10) == v;
        }
        if (occurrences == 0) {
          ++current;
          run = 0;
          continue;
        }
        longest = std::max(longest, current);
        previous = current;
        current = 0;
        longest_run = std::max(longest_run, ++run);
        if (r > records - kShown) shown += occurrences;
      }
      longest = std::max(longest, current);
      const int column = 33 + (difference ? 10 : 0) + v;
      SCOPED_TRACE(column);
      EXPECT_EQ(Summary(1, column), std::to_string(current));
      EXPECT_EQ(Summary(2, column), std::to_string(previous));
      EXPECT_EQ(Summary(4, column), std::to_string(shown));
      EXPECT_EQ(Summary(6, column), std::to_string(longest));
      EXPECT_EQ(Summary(7, column), std::to_string(longest_run));
    }
  }
}

}  // namespace
}  // namespace stats::class_tables_test
