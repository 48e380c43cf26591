#include "stats/core/engine/history_walk.hpp"

#include <gtest/gtest.h>

#include "stats/core/engine/walk_test_support.hpp"

namespace stats::walk_test {
namespace {

TEST_F(TableWalk, RulesAskedOncePerNumberOrKeyAgreeWithCountingDrawByDraw) {
  // 300 draws: random numbers, texts that are not three digits, and one
  // hundreds digit held from record 65 to 200 (runs across whole words of
  // 64 draws); the 70 shown draws start inside a word. The digit columns
  // come twice, the second time from column 71 and counting hits, not
  // occurrences, so that the table spans three words of columns.
  const std::vector<std::string> numbers = MixedNumbers(300, 11, [](int r, std::string& n) {
    if (r >= 65 && r <= 200) n[0] = '7';
    if (r % 37 == 0) n = n[0] == '7' ? "72" : "12";
    if (r % 53 == 0) n = n[0] == '7' ? "7a3" : "1a3";
  });
  WritePool(AllNumbers());
  WriteHistory(numbers);
  constexpr int kShown = 70;
  constexpr int kSecond = 71;  // the second digit group
  constexpr int kColumns = kSecond + 70;

  // The plain count: the columns each draw names, as often as it names them.
  std::vector<ColumnStatistics> expected(kColumns);
  {
    const DigitColumns digits(RuleMode::kPlain);
    const RepeatColumn repeat(RuleMode::kPlain);
    std::vector<int> run(kColumns, 0);
    std::string previous = "a";
    for (int r = 1; r <= 300; ++r) {
      const std::string& n = numbers[static_cast<std::size_t>(r - 1)];
      const DrawContext draw{n, previous, r};
      int out[80];
      std::vector<int> named(kColumns, 0);
      for (int i = 0, count = digits.Hits(draw, out); i < count; ++i) ++named[static_cast<std::size_t>(out[i])];
      for (int i = 0, count = repeat.Hits(draw, out); i < count; ++i) ++named[static_cast<std::size_t>(70 + out[i])];
      for (int i = 0, count = digits.Hits(draw, out); i < count; ++i) {
        ++named[static_cast<std::size_t>(kSecond + out[i])];
      }
      for (int k = 0; k < kColumns; ++k) {
        ColumnStatistics& e = expected[static_cast<std::size_t>(k)];
        if (named[static_cast<std::size_t>(k)] > 0) {
          e.max_omission = std::max(e.max_omission, e.current_omission);
          e.previous_omission = e.current_omission;
          e.current_omission = 0;
          e.max_run = std::max(e.max_run, ++run[static_cast<std::size_t>(k)]);
          // The first digit group counts occurrences, the others hits.
          if (r > 300 - kShown) e.shown_hits += k < 70 ? named[static_cast<std::size_t>(k)] : 1;
        } else {
          ++e.current_omission;
          run[static_cast<std::size_t>(k)] = 0;
        }
      }
      previous = std::string(GetSortedDigits(n));
    }
    for (int k = 0; k < kColumns; ++k) {
      ColumnStatistics& e = expected[static_cast<std::size_t>(k)];
      e.max_omission = std::max(e.max_omission, e.current_omission);
      e.current_run = run[static_cast<std::size_t>(k)];
    }
  }
  // The pivot of the test: record 65 to 200 all hit column 7.
  EXPECT_EQ(expected[7].max_run, 136);

  // kKept twice: the second walk takes the number rows the first kept.
  int walks_kept = 0;
  for (const RuleMode mode : {RuleMode::kPlain, RuleMode::kNumberOnly, RuleMode::kKeyed, RuleMode::kPoolAsDraw,
                              RuleMode::kKept, RuleMode::kKept}) {
    const int m = static_cast<int>(mode) + (mode == RuleMode::kKept ? 10 * walks_kept++ : 0);
    DigitColumns::kept_asks = 0;
    grid_.Reset();
    LayOutTableFrame(grid_, kShown, 2, kShown);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    std::vector<StatGroup> groups(3);
    groups[0] = Columns(0, 20 + 50, std::make_shared<DigitColumns>(mode));
    groups[0].count_occurrences = true;
    groups[1] = Columns(70, 1, std::make_shared<RepeatColumn>(mode));
    groups[2] = Columns(kSecond, 20 + 50, std::make_shared<DigitColumns>(mode));
    std::vector<ColumnStatistics> stats;
    TableBuild build{&grid_, 2, kShown, pool_, std::string(kPassword), &stop_};
    ASSERT_EQ(ComputeTableStatistics(build, groups, {}, &stats), BuildResult::kDone) << m;
    ExpectSameStatistics(stats, expected, "mode " + std::to_string(m));
    if (mode == RuleMode::kKept) {
      // The first walk learns all 1,000 numbers for both digit groups; the second asks nothing.
      EXPECT_EQ(DigitColumns::kept_asks, walks_kept == 1 ? 2000 : 0) << m;
    }
    // The pool counts too: every number once, each digit once per occurrence.
    EXPECT_EQ(stats[3].pool_matches, 100) << m;
    EXPECT_EQ(stats[13].pool_matches, 300) << m;
    EXPECT_EQ(stats[20].pool_matches, 20) << m;
    // Counting hits, a number holding a digit twice counts for it once.
    EXPECT_EQ(stats[kSecond + 13].pool_matches, 271) << m;
    EXPECT_EQ(stats[kSecond + 3].pool_matches, 100) << m;
    recorddb::CloseAllDatabases();
  }
}

}  // namespace
}  // namespace stats::walk_test
