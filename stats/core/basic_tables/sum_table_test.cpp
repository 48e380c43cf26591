/*
 * Checks the sum table by writing a number pool and a draw history, laying out or building the
 * table on the fixture's grid, and reading cells back. The pool feeds the theoretical counts and
 * the history feeds the draw rows and shown counts, so both are written before the build. Expected
 * positions follow from the layout: sum s is in column 3 + s, mean m in column 70 + m, and draws
 * start at row 2 under two header rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables_test_support.hpp"

namespace stats::table_test {
namespace {

class SumTable : public BasicTableTest {};

TEST_F(SumTable, HeaderColumnsTitlesLabelsAndBands) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOut(kSum, table);
  ASSERT_EQ(grid_.ColumnCount(), 80);
  EXPECT_EQ(Text(0, 2), Gbk("和值"));
  EXPECT_EQ(grid_.ColumnWidth(2), 40);
  // Read after LayOut, which gives the grid its rows.
  const int last_row = grid_.RowCount() - 1;
  struct Group {
    int first, count;
    const char* title;
    std::vector<const char*> labels;  // empty: 0, 1, 2 ...
    grid::ColourRef band;
  };
  // The groups abut, each starting where the one before ends: 3 + 28 = 31, 31 + 2 = 33, and so on
  // to 70 + 10 = 80, the column count asserted above.
  const Group groups[] = {
      {3, 28, "和     值     分    布", {}, kGridBandColourLight},
      {31, 2, "奇偶", {"奇", "偶"}, kGridBandColourLight},
      {33, 2, "大小", {"大", "小"}, kGridBandColour},
      {35, 2, "质合", {"质", "合"}, kGridBandColourLight},
      {37, 3, "除三余", {}, kGridBandColour},
      {40, 4, "除 四 余", {}, kGridBandColourLight},
      {44, 5, "除 五 余", {}, kGridBandColour},
      {49, 6, "除  六  余", {}, kGridBandColourLight},
      {55, 7, "除  七  余", {}, kGridBandColour},
      {62, 8, "除  八  余", {}, kGridBandColourLight},
      {70, 10, "均    值    分    布", {}, kGridBandColour},
  };
  for (const Group& group : groups) {
    SCOPED_TRACE(testing::Message() << Gbk(group.title));
    EXPECT_EQ(Text(0, group.first), Gbk(group.title));
    const auto merge = grid_.MergedRangeAt(0, group.first);
    // Asserted, since the range is dereferenced next.
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->last_column, group.first + group.count - 1);
    for (int k = 0; k < group.count; ++k) {
      const int c = group.first + k;
      EXPECT_EQ(Text(1, c), Gbk(group.labels.empty() ? std::to_string(k) : group.labels[k]));
      EXPECT_EQ(grid_.ColumnWidth(c), 20);
      // Sums 14-27 lie on the darker band.
      const grid::ColourRef band = c >= 17 && c <= 30 ? kGridBandColour : group.band;
      EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, band)) << c;
      EXPECT_TRUE(HasBack(last_row, c, band)) << c;
    }
  }
}

TEST_F(SumTable, MarksOfTheWorkedDraws) {
  struct Case {
    const char* number;
    int sum;
    std::set<int> marked;
  };
  // A draw has one mark in each of the eleven groups. For "049", sum 13: column 3 + 13 = 16, odd
  // 31, small 34, prime 35, remainders 1, 1, 3, 1, 6, 5 at 38, 41, 47, 50, 61, 67, and mean 13 / 3
  // -> 4 at 74.
  const Case cases[] = {
      {"000", 0, {3, 32, 34, 36, 37, 40, 44, 49, 55, 62, 70}},
      {"999", 27, {30, 31, 33, 36, 37, 43, 46, 52, 61, 65, 79}},  // 27 is composite
      {"049", 13, {16, 31, 34, 35, 38, 41, 47, 50, 61, 67, 74}},  // 13 is "小"
      {"059", 14, {17, 32, 33, 36, 39, 42, 48, 51, 55, 68, 75}},  // 14 is "大"
      {"010", 1, {4, 31, 34, 35, 38, 41, 45, 50, 56, 63, 70}},    // 1 is "质"
      {"016", 7, {10, 31, 34, 35, 38, 43, 46, 50, 55, 69, 72}},   // mean 7 / 3 -> 2
      {"017", 8, {11, 32, 34, 36, 39, 40, 47, 51, 56, 62, 73}},   // mean 8 / 3 -> 3
  };
  std::vector<std::string> history;
  for (const Case& c : cases) history.push_back(c.number);
  WriteFullPool();
  WriteHistory(history);
  ASSERT_EQ(Build(kSum), BuildResult::kDone);
  for (int i = 0; i < static_cast<int>(history.size()); ++i) {
    const Case& c = cases[i];
    const int row = i + 2;
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Cell(row, 1), c.number);
    EXPECT_EQ(Cell(row, 2), std::to_string(c.sum));
    // Walks all the group columns, so a surplus mark fails as well as a lacking one.
    for (int col = 3; col < grid_.ColumnCount(); ++col) {
      if (c.marked.count(col)) {
        // A mark shows the value its column counts: the column's label.
        EXPECT_EQ(Text(row, col), Text(1, col)) << col;
        EXPECT_TRUE(HasBack(row, col, kMarkYellow)) << col;
      } else {
        EXPECT_EQ(Cell(row, col), "") << col;
      }
    }
  }
}

TEST_F(SumTable, TheoreticalCountsOverTheFullPool) {
  // With N = T the theoretical-count row reads C itself.
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kSum), BuildResult::kDone);
  // Symmetric, because replacing each digit d by 9 - d turns sum s into 27 - s; the entries add up
  // to 1000.
  const int sums[28] = {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 63, 69, 73, 75,
                        75, 73, 69, 63, 55, 45, 36, 28, 21, 15, 10, 6, 3, 1};
  for (int s = 0; s <= 27; ++s) EXPECT_EQ(Summary(3, 3 + s), std::to_string(sums[s])) << "sum " << s;
  // The proportion is a rounded percentage of the pool: 657 of 1000 reads 66.
  const struct {
    int column;
    const char* count;
    const char* proportion;
  } classes[] = {
      {31, "500", "50"}, {32, "500", "50"}, {33, "500", "50"}, {34, "500", "50"}, {35, "343", "34"},
      {36, "657", "66"}, {37, "334", "33"}, {38, "333", "33"}, {39, "333", "33"}, {44, "200", "20"},
      {45, "200", "20"}, {46, "200", "20"}, {47, "200", "20"}, {48, "200", "20"},
  };
  for (const auto& c : classes) {
    EXPECT_EQ(Summary(3, c.column), c.count) << c.column;
    EXPECT_EQ(Summary(5, c.column), c.proportion) << c.column;
  }
  // Mean m gathers the sums 3m - 1 to 3m + 1: mean 1 takes sums 2, 3 and 4, 6 + 10 + 15 = 31. Mean
  // 0 has only sums 0 and 1, 1 + 3 = 4.
  const int means[10] = {4, 31, 85, 163, 217, 217, 163, 85, 31, 4};
  for (int m = 0; m <= 9; ++m) EXPECT_EQ(Summary(3, 70 + m), std::to_string(means[m])) << "mean " << m;
}

// Summary rows used here: 1 current omission, 3 theoretical count, 4 shown count, 5 proportion, 6
// longest omission, 8 likelihood.
TEST_F(SumTable, APoolWithoutASumGivesItNoTheory) {
  WritePool({"000", "111", "222", "333"});  // sums 0, 3, 6, 9
  WriteHistory({"005", "104", "203"});       // sum 5 three times
  ASSERT_EQ(Build(kSum), BuildResult::kDone);
  EXPECT_EQ(Summary(4, 8), "3") << "sum 5 was drawn";
  EXPECT_EQ(Summary(3, 8), "0");
  EXPECT_EQ(Summary(5, 8), "0");
  // A zero pool count must give a plain 0 here, although the sum was drawn.
  EXPECT_EQ(Summary(8, 8), "0");
  EXPECT_FALSE(HasBack(SummaryRow(grid_, 8), 8, kMarkRed));
  // Sum 3: one in four, missed by all three draws: (3 + 1) / 4 = 1.
  EXPECT_EQ(Summary(5, 6), "25");
  EXPECT_EQ(Summary(8, 6), "1");
  // Sum 9 never drawn: omission and longest omission are the whole history.
  EXPECT_EQ(Summary(1, 12), "3");
  // The gap still open at the last draw counts towards the longest omission.
  EXPECT_EQ(Summary(6, 12), "3");
}

TEST_F(SumTable, NoEditionColumns) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  for (const Edition edition : kEditions) {
    // Rebuilt for each edition, because Finish alters the grid: column 2 goes from width 40 to 60.
    ASSERT_EQ(Build(kSum), BuildResult::kDone);
    Finish(1, edition);
    EXPECT_EQ(grid_.ColumnCount(), 80) << EditionWord(edition);
    EXPECT_EQ(grid_.ColumnWidth(2), 60);
  }
}

}  // namespace
}  // namespace stats::table_test
