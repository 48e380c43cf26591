/*
 * Checks the pair table's column order, marks and summary rows, then the filter test and digit
 * helpers behind them. Grid columns 2 to 46 hold the 45 pairs and 47 to 56 the doubles. The pair
 * order changes with the edition and the filter choices, so tests of marks and counts find a
 * column by its label in row 1 instead of by a fixed number. A build takes its choices from
 * filter_choices_, which therefore has to be set before BuildTwo; the criteria test calls
 * PairMeetsFilterChoices directly and needs no grid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "stats/core/digit_sets.hpp"
#include "stats/tables/distribution_tables/distribution_tables_test_support.hpp"

namespace stats::distribution_tables_test {
namespace {

class TwoDigitDistributionTable : public DistributionTableTest {
 protected:
  // The grid column of a label in row 1, or -1.
  int ColumnOf(std::string_view label) const {
    // Starts after the two fixed columns. A label that is absent gives -1, which no marked column
    // can equal.
    for (int c = 2; c < grid_.ColumnCount(); ++c) {
      if (grid_.ReadCell(1, c) == label) return c;
    }
    return -1;
  }
  std::vector<std::string> PairLabels() const {
    std::vector<std::string> labels;
    // Left to right as laid out, without the doubles, so the result shows the order the header
    // chose.
    for (int c = 2; c <= 46; ++c) labels.push_back(Cell(1, c));
    return labels;
  }
};

// The 45 pairs from "01" to "89", smaller digit first, built here independently of the table's own
// list.
std::vector<std::string> AscendingPairs() {
  std::vector<std::string> out;
  for (char a = '0'; a <= '8'; ++a) {
    for (char b = static_cast<char>(a + 1); b <= '9'; ++b) out.push_back({a, b});
  }
  return out;
}

TEST_F(TwoDigitDistributionTable, ZorbinHeaderOrdersPairsBySumTail) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOutTwo(kTwoDigitDistribution, table);
  ASSERT_EQ(grid_.ColumnCount(), 57);
  EXPECT_EQ(Text(0, 2), Gbk("二      码      分     布  "));
  EXPECT_EQ(grid_.MergedRangeAt(0, 2)->last_column, 46);
  EXPECT_EQ(Text(0, 47), Gbk("二 码分布 （组三型）"));
  EXPECT_EQ(grid_.MergedRangeAt(0, 47)->last_column, 56);
  // Index t holds the pairs whose digit sum ends in t, ascending within a tail: "19" (10) opens
  // tail 0, "01" (1) and "29" (11) belong to tail 1. Even tails have four pairs and odd ones five,
  // 45 in all.
  const std::vector<std::vector<std::string>> by_tail = {{"19", "28", "37", "46"}, {"01", "29", "38", "47", "56"},
                                                         {"02", "39", "48", "57"}, {"03", "12", "49", "58", "67"},
                                                         {"04", "13", "59", "68"}, {"05", "14", "23", "69", "78"},
                                                         {"06", "15", "24", "79"}, {"07", "16", "25", "34", "89"},
                                                         {"08", "17", "26", "35"}, {"09", "18", "27", "36", "45"}};
  const int last_row = grid_.RowCount() - 1;
  int c = 2;
  for (int t = 0; t <= 9; ++t) {
    for (const std::string& label : by_tail[static_cast<std::size_t>(t)]) {
      EXPECT_EQ(Cell(1, c), label) << c;
      const grid::ColourRef band = t % 2 == 0 ? kGridBandColour : kGridBandColourLight;
      EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, band)) << c;
      EXPECT_TRUE(HasBack(last_row, c, band)) << c;
      EXPECT_EQ(grid_.ColumnWidth(c), 22);
      ++c;
    }
  }
  // The walk over the tails must end exactly where the doubles begin: 2 + 45 = 47.
  EXPECT_EQ(c, 47);
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(Cell(1, 47 + d), std::string(2, static_cast<char>('0' + d)));
    EXPECT_EQ(grid_.ColumnWidth(47 + d), 22);
    EXPECT_TRUE(HasBack(last_row, 47 + d, kGridBandColour));
  }
}

TEST_F(TwoDigitDistributionTable, MarksOfTheWorkedDraws) {
  struct Case {
    const char* number;
    // Labels, not columns. A group three such as 211 gives its pair "12" and its double "11"; in
    // 777 both neighbouring pairs of sorted digits give "77", which is counted once.
    std::set<std::string> labels;
  };
  const Case cases[] = {
      {"123", {"12", "13", "23"}},
      {"211", {"12", "11"}},
      {"122", {"12", "22"}},
      {"777", {"77"}},
      {"090", {"09", "00"}},
      {"908", {"08", "09", "89"}},
      // Other texts: the group type and the sorted digits come from the
      // digit readers ("12" is 1, 2, 2), the pairs of a group six from the
      // characters themselves ("1a3" reads 1, 0, 3 but holds no 0).
      {"12", {"12", "22"}},
      {"1a3", {"13"}},
  };
  std::vector<std::string> history;
  for (const Case& c : cases) history.push_back(c.number);
  WriteFullPool();
  WriteHistory(history);
  ASSERT_EQ(BuildTwo(kTwoDigitDistribution), BuildResult::kDone);
  // The statistics count what the rows mark: "1a3" is the last draw to hit
  // "13", "12" the last to hit "22".
  EXPECT_EQ(Summary(1, ColumnOf("13")), "0");
  // No draw holds both 0 and 1, so the omission is the whole history of eight.
  EXPECT_EQ(Summary(1, ColumnOf("01")), "8");
  EXPECT_EQ(Summary(1, ColumnOf("22")), "1");
  for (int i = 0; i < static_cast<int>(history.size()); ++i) {
    SCOPED_TRACE(cases[i].number);
    std::set<int> expected;
    for (const std::string& label : cases[i].labels) expected.insert(ColumnOf(label));
    EXPECT_EQ(MarkedColumns(i + 2, "是"), expected);
  }
}

TEST_F(TwoDigitDistributionTable, FullPoolTheory) {
  WriteFullPool();
  // With N = T the theoretical-count row reads C itself.
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(BuildTwo(kTwoDigitDistribution), BuildResult::kDone);
  // Pair ab: 8 third digits in 6 orders make 48, and aab and abb add 3 orders each, 54 in all.
  // Double aa: 9 other digits in 3 places make 27, plus the triple, 28.
  for (int c = 2; c <= 46; ++c) EXPECT_EQ(Summary(3, c), "54") << c;
  for (int c = 47; c <= 56; ++c) EXPECT_EQ(Summary(3, c), "28") << c;
  // Every draw of the history is counted as the filler marks it.
  EXPECT_EQ(Summary(4, ColumnOf("12")), "54");
  EXPECT_EQ(Summary(4, ColumnOf("33")), "28");

  WriteHistory(table_test::MixedNumbers(100));
  ASSERT_EQ(BuildTwo(kTwoDigitDistribution, 60), BuildResult::kDone);
  for (int c = 2; c <= 46; ++c) {
    // Rounded values: 54 of 1000 is 5.4 percent, shown as 5, and over 60 draws 3.24, shown as 3.
    // For the doubles, 2.8 becomes 3 and 1.68 becomes 2.
    EXPECT_EQ(Summary(5, c), "5") << c;
    EXPECT_EQ(Summary(3, c), "3") << c;
  }
  for (int c = 47; c <= 56; ++c) {
    EXPECT_EQ(Summary(5, c), "3") << c;
    EXPECT_EQ(Summary(3, c), "2") << c;
  }
}

TEST_F(TwoDigitDistributionTable, StatisticsAgreeWithTheMarks) {
  WriteFullPool();
  const std::vector<std::string> history = table_test::MixedNumbers(300, 777);
  WriteHistory(history);
  ASSERT_EQ(BuildTwo(kTwoDigitDistribution), BuildResult::kDone);
  // With every draw shown, a column's shown hits are its marks and its
  // current omission the rows since its last mark.
  const int rows = static_cast<int>(history.size());
  for (int c = 2; c <= 56; ++c) {
    int marks = 0, omission = -1;
    // Draws fill rows 2 to rows + 1, newest at the bottom. Going upwards, only the first mark met
    // sets the omission: 0 in row 301, 2 in row 299.
    for (int r = rows + 1; r >= 2; --r) {
      if (!Cell(r, c).empty()) {
        ++marks;
        if (omission < 0) omission = rows + 1 - r;
      }
    }
    // A column without a mark has been omitted for the whole history.
    if (omission < 0) omission = rows;
    EXPECT_EQ(Summary(4, c), std::to_string(marks)) << c;
    EXPECT_EQ(Summary(1, c), std::to_string(omission)) << c;
  }
}

TEST_F(TwoDigitDistributionTable, TavrinPutsTheMatchingPairsFirst) {
  WriteFullPool();
  WriteHistory({"123"});
  FilterChoicesSnapshot choices;
  choices.criterion1 = "跨度";
  choices.value1 = "3";
  // The span test compares value1 only; the index matters to "是否连号" alone.
  choices.value1_index = 4;
  filter_choices_ = choices;
  ASSERT_EQ(BuildTwo(kTwoDigitDistribution, 0, Edition::kTavrin), BuildResult::kDone);
  // The pairs with b - a = 3. They take columns 2 to 8 on the dark band, and the other 38 keep
  // their ascending order, not the sum-tail one.
  const std::vector<std::string> first = {"03", "14", "25", "36", "47", "58", "69"};
  std::vector<std::string> rest;
  for (const std::string& label : AscendingPairs()) {
    if (std::find(first.begin(), first.end(), label) == first.end()) rest.push_back(label);
  }
  const std::vector<std::string> labels = PairLabels();
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 7), first);
  EXPECT_EQ(std::vector<std::string>(labels.begin() + 7, labels.end()), rest);
  for (int c = 2; c <= 46; ++c)
    EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, c <= 8 ? kGridBandColour : kGridBandColourLight)) << c;
  // The statistics follow the labels: the draw "123" is counted under "12".
  EXPECT_EQ(Summary(1, ColumnOf("12")), "0");
  EXPECT_EQ(Summary(1, ColumnOf("14")), "1");

  // The same choices in the other edition, and no choice in this one, give
  // the sum-tail layout.
  ASSERT_EQ(BuildTwo(kTwoDigitDistribution, 0, Edition::kZorbin), BuildResult::kDone);
  const std::vector<std::string> zorbin = PairLabels();
  EXPECT_EQ(zorbin.front(), "19");
  // With no criterion chosen no pair matches, and OrderPairs falls back to the sum tails as it
  // does outside Tavrin.
  filter_choices_ = {};
  ASSERT_EQ(BuildTwo(kTwoDigitDistribution, 0, Edition::kTavrin), BuildResult::kDone);
  EXPECT_EQ(PairLabels(), zorbin);
  RemoveEditionColumns(grid_, 2, 1, Edition::kTavrin);
  FinishTableLayout(grid_);
  EXPECT_EQ(grid_.ColumnCount(), 57);
}

TEST_F(TwoDigitDistributionTable, CriteriaTests) {
  auto stage1 = [](std::string criterion, std::string value, int index = 1) {
    FilterChoicesSnapshot c;
    c.criterion1 = std::move(criterion);
    c.value1 = std::move(value);
    c.value1_index = index;
    return c;
  };
  // Runs the filter test over all 45 pairs with a < b, the order its difference b - a relies on.
  auto matching = [](const FilterChoicesSnapshot& c) {
    std::set<std::string> out;
    for (int a = 0; a <= 8; ++a) {
      for (int b = a + 1; b <= 9; ++b) {
        if (PairMeetsFilterChoices(a, b, c))
          out.insert(std::string{static_cast<char>('0' + a), static_cast<char>('0' + b)});
      }
    }
    return out;
  };
  using Labels = std::set<std::string>;
  EXPECT_EQ(matching(stage1("胆码", "7")), (Labels{"07", "17", "27", "37", "47", "57", "67", "78", "79"}));
  // 88 also sums to 16 but is a double, so only "79" is left; "位合" below compares the last digit
  // of the sum and takes sums 6 and 16.
  EXPECT_EQ(matching(stage1("位和", "16")), (Labels{"79"}));
  EXPECT_EQ(matching(stage1("位合", "6")), (Labels{"06", "15", "24", "79"}));
  EXPECT_EQ(matching(stage1("位差", "8")), (Labels{"08", "19"}));
  EXPECT_EQ(matching(stage1("是否连号", "连号", 1)),
            (Labels{"01", "12", "23", "34", "45", "56", "67", "78", "89", "09"}));
  // With an index other than 1 the criterion does not count as chosen, so no pair is met.
  EXPECT_EQ(matching(stage1("是否连号", "无连", 2)), Labels{});
  // Sums 4, 9 and 14 leave 4. The two leading spaces belong to the criterion's name.
  EXPECT_EQ(matching(stage1("  位和除五余", "4")), (Labels{"04", "13", "09", "18", "27", "36", "45", "59", "68"}));
  EXPECT_EQ(matching(stage1("位和除五余", "4")), Labels{}) << "texts are compared whole";
  EXPECT_EQ(matching(stage1("跨度", "abc")), (Labels{})) << "a value that is no number reads 0";
  // Stage 2 only while "再滤" is ticked.
  FilterChoicesSnapshot both = stage1("跨度", "8");
  both.criterion2 = "位和";
  both.value2 = "3";
  EXPECT_EQ(matching(both), (Labels{"08", "19"}));
  both.refilter = true;
  // Two value criteria widen the choice: meeting either one is enough.
  EXPECT_EQ(matching(both), (Labels{"08", "19", "03", "12"}));
  // A banker digit decides against the pairs without it, before the later
  // tests.
  both.criterion2 = "胆码";
  both.value2 = "0";
  // "19" has no 0 but stays, because the span test comes before the banker digit and already
  // accepts it.
  EXPECT_EQ(matching(both), (Labels{"08", "19", "01", "02", "03", "04", "05", "06", "07", "09"}));
  both.criterion1 = "位和";
  both.value1 = "17";
  // The order of the tests decides, not that of the stages: the banker digit is tried before the
  // digit sum, although the sum is stage 1.
  EXPECT_EQ(matching(both), (Labels{"01", "02", "03", "04", "05", "06", "07", "08", "09"})) << "89 lacks the 0";
}

TEST(TwoDigitHelpers, WorkedValues) {
  EXPECT_TRUE(TextContains("123", "2"));
  EXPECT_FALSE(TextContains("123", "4"));
  // An empty search text is found in any text but an empty one, unlike with std::string::find.
  EXPECT_TRUE(TextContains("123", ""));
  EXPECT_FALSE(TextContains("", ""));
  // "0" stands for no pair: a triple and a group six have none.
  EXPECT_EQ(GetGroupThreePair("333"), "0");
  EXPECT_EQ(GetGroupThreePair("123"), "0");
  EXPECT_EQ(GetGroupThreePair("121"), "12");
  EXPECT_EQ(PairLabelSumTail("89"), 7);
}

}  // namespace
}  // namespace stats::distribution_tables_test
