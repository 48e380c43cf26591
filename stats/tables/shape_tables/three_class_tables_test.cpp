/*
 * Checks the remainder and size tables through the grid they fill: header, marks of single draws,
 * theoretical counts and columns after finishing. Each test writes a pool and a history, lays out
 * or builds a table and reads cells back. Both tables share one layout: own value in column 2,
 * three classes per position from 3, ten ratios from 12, 27 shapes from 22 and five shape classes
 * from 49.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/shape_tables/shape_tables_test_support.hpp"

namespace stats::shape_tables_test {
namespace {

class ThreeClassTables : public ShapeTableTest {};

TEST_F(ThreeClassTables, HeaderTitlesLabelsWidthsAndBands) {
  WriteFullPool();
  WriteHistory({"123"});
  const grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  struct Group {
    int first, count;
    const char* title;
    const char* first_label;
    const char* last_label;
    int width;
    grid::ColourRef band;
  };
  struct Case {
    const Table* table;
    const char* own_title;
    std::vector<Group> groups;
  };
  // The size table comes last because the shape check after the loop reads the grid the last case
  // leaves.
  const Case cases[] = {
      {&kMod3,
       "除三余",
       {{3, 3, "百 位", "0", "2", 22, L},
        {6, 3, "十 位", "0", "2", 22, D},
        {9, 3, "个 位", "0", "2", 22, L},
        {12, 10, "比 例 分 布 （0路：1路：2路）", "3:0:0", "0:0:3", 45, D},
        {22, 27, "除  三  余  形  态  分  布", "000", "222", 30, L},
        {49, 5, "除三余分型", "双0路", "全某路", 56, D}}},
      {&kSize,
       "大中小",
       {{3, 3, "百 位", "大", "小", 22, L},
        {6, 3, "十 位", "大", "小", 22, D},
        {9, 3, "个 位", "大", "小", 22, L},
        {12, 10, "比 例 分 布（大:中:小）", "3:0:0", "0:0:3", 45, D},
        {22, 27, "大  中  小  形  态  分  布", "大大大", "小小小", 50, L},
        {49, 5, "大中小分型", "双大路", "全某路", 56, D}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Gbk(c.table->name));
    TableContext table = Context(1);
    LayOut(*c.table, table);
    // The last block starts at 49 and has five columns, which makes 54.
    ASSERT_EQ(grid_.ColumnCount(), 54);
    EXPECT_EQ(Text(0, 2), Gbk(c.own_title));
    EXPECT_EQ(grid_.ColumnWidth(2), 60);
    const int last_row = grid_.RowCount() - 1;
    for (const Group& group : c.groups) {
      SCOPED_TRACE(group.first);
      EXPECT_EQ(Text(0, group.first), Gbk(group.title));
      const auto merge = grid_.MergedRangeAt(0, group.first);
      ASSERT_TRUE(merge);
      EXPECT_EQ(merge->last_column, group.first + group.count - 1);
      EXPECT_EQ(Text(1, group.first), Gbk(group.first_label));
      EXPECT_EQ(Text(1, group.first + group.count - 1), Gbk(group.last_label));
      for (int col = group.first; col < group.first + group.count; ++col) {
        EXPECT_EQ(grid_.ColumnWidth(col), group.width) << col;
        EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), col, group.band)) << col;
        EXPECT_TRUE(HasBack(last_row, col, group.band)) << col;
      }
    }
  }
  // A shape sits at 22 + 9h + 3t + u of its class numbers.
  EXPECT_EQ(Text(1, 22 + 9 * 2 + 3 * 1 + 0), Gbk("小中大"));
}

// Each number marks one column in each of the six blocks. For 158 the remainders 1, 2, 2 give 3 +
// 1, 6 + 2 and 9 + 2; the ratio 0:1:2 is the ninth label, 12 + 8 = 20; the shape is 22 + 9 + 6 + 2
// = 39; two of the third class give 49 + 2 = 51.
TEST_F(ThreeClassTables, MarksOfTheWorkedDraws) {
  struct Case {
    const Table* table;
    const char* number;
    const char* own_value;
    std::set<int> marked;
  };
  const Case cases[] = {
      {&kMod3, "158", "122", {4, 8, 11, 20, 39, 51}},
      {&kMod3, "000", "000", {3, 6, 9, 12, 22, 53}},
      {&kMod3, "774", "111", {4, 7, 10, 18, 35, 53}},  // group three, one remainder: 全某路
      {&kMod3, "555", "222", {5, 8, 11, 21, 48, 53}},
      {&kMod3, "369", "000", {3, 6, 9, 12, 22, 53}},
      {&kSize, "158", "小中大", {5, 7, 9, 16, 43, 52}},
      {&kSize, "777", "大大大", {3, 6, 9, 12, 22, 53}},
      {&kSize, "012", "小小小", {5, 8, 11, 21, 48, 53}},
      {&kSize, "345", "中中中", {4, 7, 10, 18, 35, 53}},
      {&kSize, "627", "中小大", {4, 8, 9, 16, 37, 52}},  // 6 is 中, 2 is 小, 7 is 大
      {&kSize, "993", "大大中", {3, 6, 10, 13, 23, 49}},
  };
  WriteFullPool();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Gbk(c.table->name) << " " << c.number);
    WriteHistory({c.number});
    ASSERT_EQ(Build(*c.table), BuildResult::kDone);
    EXPECT_EQ(Text(2, 2), Gbk(c.own_value));
    EXPECT_FALSE(grid_.HasOwnBackColour(2, 2));
    // The whole set is compared, so a mark too many fails as well as a missing one.
    EXPECT_EQ(Marked(2, 3), c.marked);
    for (int col : c.marked) {
      EXPECT_TRUE(HasBack(2, col, kMarkYellow)) << col;
      if (col >= 49) {
        EXPECT_EQ(Text(2, col), Gbk("是"));
      } else {
        EXPECT_EQ(Text(2, col), Text(1, col)) << "a mark shows its column's label, column " << col;
      }
    }
  }
}

TEST_F(ThreeClassTables, TheoreticalCountsOverTheFullPool) {
  // With N = T the theoretical-count row reads C itself.
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  struct Case {
    const Table* table;
    std::vector<int> position;  // per class of a position
    std::vector<int> classes;   // 49-53
    const char* all_first;      // "3:0:0"
    const char* all_second;     // "0:3:0"
  };
  // Four digits leave remainder 0 and three each leave 1 and 2, hence 400, 300, 300. Two of the
  // first class come to 3 * 4 * 4 * 6 = 288, two of another to 3 * 3 * 3 * 7 = 189, one of each to
  // 6 * 4 * 3 * 3 = 216, all alike to 64 + 27 + 27 = 118. In the size table 中 has the four digits,
  // which swaps the first two values.
  const Case cases[] = {
      {&kMod3, {400, 300, 300}, {288, 189, 189, 216, 118}, "64", "27"},
      {&kSize, {300, 400, 300}, {189, 288, 189, 216, 118}, "27", "64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Gbk(c.table->name));
    ASSERT_EQ(Build(*c.table), BuildResult::kDone);
    for (int p = 0; p < 3; ++p) {
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Summary(3, 3 + 3 * p + k), std::to_string(c.position[k]));
        // Row 5 equals the count as a percentage of the 1000 numbers, 40 for 400.
        EXPECT_EQ(Summary(5, 3 + 3 * p + k), std::to_string(c.position[k] / 10));
      }
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Summary(3, 49 + k), std::to_string(c.classes[k])) << 49 + k;
    EXPECT_EQ(Summary(3, 12), c.all_first) << "3:0:0";
    EXPECT_EQ(Summary(3, 18), c.all_second) << "0:3:0";
    EXPECT_EQ(Summary(3, 16), "216") << "1:1:1";
    int shapes = 0;
    // A number has just one shape, so the 27 columns add up to the whole pool.
    for (int col = 22; col <= 48; ++col) shapes += std::stoi(Summary(3, col));
    EXPECT_EQ(shapes, 1000);
  }
}

TEST_F(ThreeClassTables, SixtyShownDrawsScaleTheTheory) {
  WriteFullPool();
  // More draws than are shown: scaled by all 100 the count would be 40, by the 60 shown it is 24.
  WriteHistory(MixedNumbers(100));
  ASSERT_EQ(Build(kMod3, 60), BuildResult::kDone);
  EXPECT_EQ(Summary(3, 3), "24") << "remainder 0 of the hundreds digit: 400 / 1000 * 60";
  EXPECT_EQ(grid_.ReadCell(SummaryRow(grid_, 3), 0), "60期 理论次数");
}

TEST_F(ThreeClassTables, BothEditionsShowAllColumns) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  for (const Table* t : {&kMod3, &kSize}) {
    for (const Edition edition : kEditions) {
      // Built again for each edition, so that Finish works on a table just filled.
      ASSERT_EQ(Build(*t), BuildResult::kDone);
      Finish(*t, edition);
      EXPECT_EQ(grid_.ColumnCount(), 54) << EditionWord(edition);
      EXPECT_TRUE(grid_.MergedRangeAt(0, 2)) << "column 2's title spans both header rows";
    }
  }
}

}  // namespace
}  // namespace stats::shape_tables_test
