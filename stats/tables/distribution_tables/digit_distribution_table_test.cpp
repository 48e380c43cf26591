/*
 * Builds the digit table from whatever pool and history a test has written and compares single
 * grid cells with worked values. Two fixed columns precede the group, so digit d at position p
 * stands in grid column 3d + p + 2, and draw i of the history in row i + 2. Summary(n, c) reads a
 * summary row by its number: row 1 holds the current omission, row 4 the shown hits. BuildTwo
 * shows the whole history unless it is given a count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/distribution_tables/distribution_tables_test_support.hpp"

namespace stats::distribution_tables_test {
namespace {

class DigitDistributionTable : public DistributionTableTest {};

TEST_F(DigitDistributionTable, HeaderDigitsPositionsWidthsAndBands) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOutTwo(kDigitDistribution, table);
  ASSERT_EQ(grid_.ColumnCount(), 32);
  const int last_row = grid_.RowCount() - 1;
  const char* positions[3] = {"百", "十", "个"};
  for (int d = 0; d <= 9; ++d) {
    const int c = 3 * d + 2;
    EXPECT_EQ(Cell(0, c), std::to_string(d));
    // The title spans its block: for digit 4, c is 14 and the merge ends at 16. The assertion
    // keeps an absent merge from being dereferenced.
    const auto merge = grid_.MergedRangeAt(0, c);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->last_column, c + 2);
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(Text(1, c + p), Gbk(positions[p]));
      EXPECT_EQ(grid_.ColumnWidth(c + p), 25);
      const grid::ColourRef band = d % 2 == 0 ? kGridBandColour : kGridBandColourLight;
      EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c + p, band)) << c + p;
      EXPECT_TRUE(HasBack(last_row, c + p, band)) << c + p;
    }
  }
}

TEST_F(DigitDistributionTable, MarksOfTheWorkedDraws) {
  struct Case {
    const char* number;
    // 407 has tens 0 at 0 + 1 + 2 = 3, hundreds 4 at 12 + 0 + 2 = 14 and units 7 at 21 + 2 + 2 =
    // 25. The set sorts the columns, so the marks read 0, 4, 7.
    std::set<int> marked;
    std::vector<std::string> marks;  // in column order
    // Expected colours of the draw's number cell in column 1; "12" takes the group-three one
    // because it is read as 1, 2, 2.
    bool group_three_colour, triple_colour;
  };
  const Case cases[] = {
      {"407", {3, 14, 25}, {"0", "4", "7"}, false, false},
      {"777", {23, 24, 25}, {"7", "7", "7"}, false, true},
      {"112", {5, 6, 10}, {"1", "1", "2"}, true, false},
      // A short text is read as the digit readers read it: "12" is 1, 2, 2.
      {"12", {5, 9, 10}, {"1", "2", "2"}, true, false},
  };
  std::vector<std::string> history;
  for (const Case& c : cases) history.push_back(c.number);
  WriteFullPool();
  WriteHistory(history);
  ASSERT_EQ(BuildTwo(kDigitDistribution), BuildResult::kDone);
  for (int i = 0; i < static_cast<int>(history.size()); ++i) {
    const Case& c = cases[i];
    const int row = i + 2;
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Cell(row, 1), c.number);
    EXPECT_EQ(MarkedColumns(row), c.marked);
    int k = 0;
    for (const int column : c.marked) EXPECT_EQ(Cell(row, column), c.marks[static_cast<std::size_t>(k++)]);
    EXPECT_EQ(HasBack(row, 1, kGroupThreeColour), c.group_three_colour);
    EXPECT_EQ(HasBack(row, 1, kMarkRed), c.triple_colour);
  }
}

TEST_F(DigitDistributionTable, FullPoolTheoryAndPartitionsPerPosition) {
  WriteFullPool();
  const std::vector<std::string> history = table_test::MixedNumbers(200);
  WriteHistory(history);
  ASSERT_EQ(BuildTwo(kDigitDistribution, 60), BuildResult::kDone);
  for (int c = 2; c < 32; ++c) {
    // A digit holds a position in 100 of the 1000 numbers, so 10 percent; row 3 applies that to
    // the 60 shown draws, giving 6.
    EXPECT_EQ(Summary(5, c), "10") << c;
    EXPECT_EQ(Summary(3, c), "6") << c;
  }
  // Per position the ten columns share every draw: the shown hits add up
  // to the shown draws.
  for (int p = 0; p < 3; ++p) {
    int shown_hits = 0;
    for (int d = 0; d <= 9; ++d) shown_hits += std::stoi(Summary(4, 3 * d + 2 + p));
    EXPECT_EQ(shown_hits, 60) << p;
  }
  // Against a direct count over the history: current omission of every column.
  for (int d = 0; d <= 9; ++d) {
    for (int p = 0; p < 3; ++p) {
      int omission = 0;
      // The newest draw is last, hence the backward walk. It covers all 200 draws, not just the 60
      // shown, because the omission may reach back beyond them.
      for (auto it = history.rbegin(); it != history.rend() && (*it)[static_cast<std::size_t>(p)] - '0' != d; ++it) {
        ++omission;
      }
      EXPECT_EQ(Summary(1, 3 * d + 2 + p), std::to_string(omission)) << d << " " << p;
    }
  }
}

TEST_F(DigitDistributionTable, ANeverDrawnDigitShowsTheWholeHistoryAsItsOmission) {
  WriteFullPool();
  WriteHistory({"123", "124", "125"});
  ASSERT_EQ(BuildTwo(kDigitDistribution), BuildResult::kDone);
  const int hundreds_of_9 = 3 * 9 + 2;
  EXPECT_EQ(Summary(1, hundreds_of_9), "3");
  EXPECT_EQ(Summary(6, hundreds_of_9), "3");
  const int hundreds_of_1 = 3 * 1 + 2;
  // Each draw starts with 1, so nothing is omitted and the run covers all three draws.
  EXPECT_EQ(Summary(1, hundreds_of_1), "0");
  EXPECT_EQ(Summary(7, hundreds_of_1), "3") << "longest run";
}

TEST_F(DigitDistributionTable, APartialPoolCountsByPosition) {
  WritePool({"100", "110", "111", "222"});
  WriteHistory({"123"});
  ASSERT_EQ(BuildTwo(kDigitDistribution), BuildResult::kDone);
  // Hundreds of 1: 3 of 4; tens of 1: 2 of 4; units of 1: 1 of 4; digit 5 none.
  EXPECT_EQ(Summary(5, 5), "75");
  EXPECT_EQ(Summary(5, 6), "50");
  EXPECT_EQ(Summary(5, 7), "25");
  // Column 17 is the hundreds of 5 (15 + 2). A share of none is written as 0, not left blank.
  EXPECT_EQ(Summary(5, 17), "0");
  EXPECT_FALSE(HasBack(SummaryRow(grid_, 8), 17, kMarkRed));
}

TEST_F(DigitDistributionTable, NoEditionColumns) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  for (const Edition edition : kEditions) {
    ASSERT_EQ(BuildTwo(kDigitDistribution, 0, edition), BuildResult::kDone);
    RemoveEditionColumns(grid_, 2, 0, edition);
    FinishTableLayout(grid_);
    EXPECT_EQ(grid_.ColumnCount(), 32) << EditionWord(edition);
    EXPECT_EQ(grid_.ColumnWidth(0), 60);
    EXPECT_EQ(grid_.ColumnWidth(1), 60);
  }
}

TEST_F(DigitDistributionTable, AMissingPoolFailsTheBuildAnEmptyOneHasNoTheory) {
  WriteHistory({"123"});
  // Must run before any pool is written; the failed build leaves the summary blank.
  EXPECT_EQ(BuildTwo(kDigitDistribution), BuildResult::kPoolUnavailable);
  EXPECT_EQ(Summary(1, 2), "");
  WritePool({});
  WriteHistory({"123"});
  ASSERT_EQ(BuildTwo(kDigitDistribution), BuildResult::kDone);
  const int hundreds_of_1 = 5;
  // Rows 1 and 4 need only the history and are filled even so; rows 3, 5 and 8 stay blank without
  // pool numbers.
  EXPECT_EQ(Summary(1, hundreds_of_1), "0");
  EXPECT_EQ(Summary(4, hundreds_of_1), "1");
  EXPECT_EQ(Summary(3, hundreds_of_1), "");
  EXPECT_EQ(Summary(5, hundreds_of_1), "");
  EXPECT_EQ(Summary(8, hundreds_of_1), "");
}

}  // namespace
}  // namespace stats::distribution_tables_test
