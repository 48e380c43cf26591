/*
 * Checks the header, marks and counts of the two-way class table on grids built from chosen draws.
 * Two fixed columns come first, then three groups of eighteen starting at columns 2, 20 and 38.
 * Within a group, offsets 0 to 7 are the shapes, 8 to 13 the position pairs and 14 to 17 the
 * ratios. Each test writes a pool and a history before it lays out or builds, and a new history
 * shows in the cells only after another build.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/shape_tables/shape_tables_test_support.hpp"

namespace stats::shape_tables_test {
namespace {

class BinaryClassTable : public ShapeTableTest {};

TEST_F(BinaryClassTable, HeaderTitlesLabelsWidthsAndBands) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOut(kBinary, table);
  ASSERT_EQ(grid_.ColumnCount(), 56);
  const grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  struct Group {
    int g;
    const char* title;
    std::vector<const char*> shapes;
    grid::ColourRef shape_band;
  };
  const Group groups[] = {
      {2, "大   小   型   分   布", {"大大大", "大大小", "大小大", "小大大", "大小小", "小大小", "小小大", "小小小"}, D},
      {20, "奇   偶   型   分  布", {"奇奇奇", "奇奇偶", "奇偶奇", "偶奇奇", "奇偶偶", "偶奇偶", "偶偶奇", "偶偶偶"}, L},
      {38, "质   合   型   分  布", {"质质质", "质质合", "质合质", "合质质", "质合合", "合质合", "合合质", "合合合"}, D},
  };
  const int summary = SummaryRow(grid_, 1);
  for (const Group& group : groups) {
    SCOPED_TRACE(group.g);
    EXPECT_EQ(Text(0, group.g), Gbk(group.title));
    const auto merge = grid_.MergedRangeAt(0, group.g);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->last_column, group.g + 17);
    // Bands alternate along a group: the first and third position pairs take this colour and the
    // middle pair the shape colour, so the ratios after them can return to the shape colour.
    const grid::ColourRef other = group.shape_band == D ? L : D;
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Text(1, group.g + k), Gbk(group.shapes[static_cast<std::size_t>(k)]));
      EXPECT_EQ(grid_.ColumnWidth(group.g + k), 50);
      EXPECT_TRUE(HasBack(summary, group.g + k, group.shape_band));
    }
    const char* pairs[] = {"百 位", "十位", "个位"};
    for (int p = 0; p < 3; ++p) {
      const int c = group.g + 8 + 2 * p;
      EXPECT_EQ(Text(1, c), Gbk(pairs[p]));
      const auto pair = grid_.MergedRangeAt(1, c);
      ASSERT_TRUE(pair);
      EXPECT_EQ(pair->last_column, c + 1);
      for (int col : {c, c + 1}) {
        EXPECT_EQ(grid_.ColumnWidth(col), 22);
        EXPECT_TRUE(HasBack(summary, col, p % 2 == 0 ? other : group.shape_band)) << col;
      }
    }
    const char* ratios[] = {"3:0", "2:1", "1:2", "0:3"};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Text(1, group.g + 14 + k), Gbk(ratios[k]));
      EXPECT_EQ(grid_.ColumnWidth(group.g + 14 + k), 30);
      EXPECT_TRUE(HasBack(grid_.RowCount() - 1, group.g + 14 + k, group.shape_band));
    }
  }
}

TEST_F(BinaryClassTable, MarksOfTheWorkedDraws) {
  struct Case {
    const char* number;
    std::set<int> marked;
  };
  // Each draw marks five cells per way: one shape, three positions and one ratio. In "193" the
  // sizes are small, big, small, which is shape 5, so column 2 + 5 = 7; the positions give 11, 12
  // and 15, and one big to two small is ratio 2, so 2 + 14 + 2 = 18. The cases also fix the edges:
  // 5 is big and 4 small, 1 counts as prime and 0 as composite.
  const Case cases[] = {
      {"193", {7, 11, 12, 15, 18, 20, 28, 30, 32, 34, 40, 46, 49, 50, 53}},
      {"000", {9, 11, 13, 15, 19, 27, 29, 31, 33, 37, 45, 47, 49, 51, 55}},
      {"555", {2, 10, 12, 14, 16, 20, 28, 30, 32, 34, 38, 46, 48, 50, 52}},
      {"104", {9, 11, 13, 15, 19, 24, 28, 31, 33, 36, 42, 46, 49, 51, 54}},
  };
  WriteFullPool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    WriteHistory({c.number});
    ASSERT_EQ(Build(kBinary), BuildResult::kDone);
    EXPECT_EQ(Cell(2, 1), c.number);
    EXPECT_EQ(Marked(2, 2), c.marked);
    for (int col : c.marked) {
      EXPECT_TRUE(HasBack(2, col, kMarkYellow)) << col;
      // A shape or ratio mark repeats its column's label. The position columns are left out
      // because their label names the position while the mark names the class. Column 11 has
      // offset 9 and is skipped; column 7 has offset 5 and is compared.
      const int offset = (col - 2) % 18;
      if (offset < 8 || offset >= 14) {
        EXPECT_EQ(Text(2, col), Text(1, col)) << col;
      }
    }
  }
  // The class words of the positions of "193" (小 大 小, 奇 奇 奇, 质 合 质).
  WriteHistory({"193"});
  // Built again because the grid still holds the last case, "104".
  ASSERT_EQ(Build(kBinary), BuildResult::kDone);
  EXPECT_EQ(Text(2, 11), Gbk("小"));
  EXPECT_EQ(Text(2, 12), Gbk("大"));
  EXPECT_EQ(Text(2, 28), Gbk("奇"));
  EXPECT_EQ(Text(2, 49), Gbk("合"));
  EXPECT_EQ(Text(2, 50), Gbk("质"));
}

// Each way splits the ten digits five and five, so a shape has 5 × 5 × 5 = 125 numbers and a
// position class 5 × 100 = 500. The ratios 2:1 and 1:2 each gather three shapes, 375 numbers or
// 37.5 per cent, shown as 38.
TEST_F(BinaryClassTable, TheoreticalCountsOverTheFullPool) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kBinary), BuildResult::kDone);
  for (int g : {2, 20, 38}) {
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Summary(3, g + k), "125") << g + k;
      EXPECT_EQ(Summary(5, g + k), "13") << "12.5 rounds away from zero, column " << g + k;
    }
    for (int k = 8; k < 14; ++k) {
      EXPECT_EQ(Summary(3, g + k), "500") << g + k;
      EXPECT_EQ(Summary(5, g + k), "50") << g + k;
    }
    const char* ratios[] = {"125", "375", "375", "125"};
    const char* proportions[] = {"13", "38", "38", "13"};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Summary(3, g + 14 + k), ratios[k]);
      EXPECT_EQ(Summary(5, g + 14 + k), proportions[k]);
    }
  }
}

// The 60 shown draws set the scale, not the 80 in the history, which would give 10 and 40.
TEST_F(BinaryClassTable, SixtyShownDrawsScaleTheTheory) {
  WriteFullPool();
  WriteHistory(MixedNumbers(80));
  ASSERT_EQ(Build(kBinary, 60), BuildResult::kDone);
  EXPECT_EQ(Summary(3, 2), "8") << "a shape column: 125 / 1000 * 60 = 7.5";
  EXPECT_EQ(Summary(3, 10), "30") << "a position column";
}

// The 56 columns are the two fixed ones and 3 × 18 for the ways.
TEST_F(BinaryClassTable, BothEditionsShowAllColumns) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  for (const Edition edition : kEditions) {
    ASSERT_EQ(Build(kBinary), BuildResult::kDone);
    Finish(kBinary, edition);
    EXPECT_EQ(grid_.ColumnCount(), 56) << EditionWord(edition);
    EXPECT_EQ(grid_.ColumnWidth(0), 60);
    EXPECT_EQ(grid_.ColumnWidth(1), 60);
  }
}

}  // namespace
}  // namespace stats::shape_tables_test
