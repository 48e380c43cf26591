/*
 * Builds the two-way class table on small histories and checks the resulting grid cell by cell:
 * header and colours, the marks of single draws, the counts over the full pool, and how both
 * follow changed classes. The tests write the pool first, then a history, then build; class
 * changes must come before the build that is to show them. Column numbers are written out, so a
 * change to the layout breaks them all.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/class_tables/class_tables_test_support.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTable{"Tav二分类",
                   {BuildCustomBinaryClassTableHeader, FillCustomBinaryClassTableRows,
                    ComputeCustomBinaryClassTableStatistics},
                   2,
                   kCustomBinaryClassTableColumns};

class CustomBinaryClassTable : public ClassTableTest {};

TEST_F(CustomBinaryClassTable, HeaderTitlesLabelsWidthsAndBands) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  ASSERT_EQ(grid_.ColumnCount(), 68);
  const grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  struct Group {
    int first;
    const char* title;
    std::vector<const char*> shapes;
    grid::ColourRef band;
  };
  // After two fixed columns each class takes 18: eight shapes, three positions of two columns
  // each, and four ratios. The groups therefore start at 2, 20 and 38, and the span-end columns at
  // 56.
  const Group groups[] = {
      {2, "分  布  A  型", {"笑笑笑", "笑笑眯", "笑眯笑", "眯笑笑", "笑眯眯", "眯笑眯", "眯眯笑", "眯眯眯"}, D},
      {20, "分  布  B  型", {"乐乐乐", "乐乐呵", "乐呵乐", "呵乐乐", "乐呵呵", "呵乐呵", "呵呵乐", "呵呵呵"}, L},
      {38, "分  布  C  型", {"顺顺顺", "顺顺利", "顺利顺", "利顺顺", "顺利利", "利顺利", "利利顺", "利利利"}, D},
  };
  const int last = grid_.RowCount() - 1;
  for (const Group& group : groups) {
    SCOPED_TRACE(group.first);
    EXPECT_EQ(Text(0, group.first), Gbk(group.title));
    ASSERT_TRUE(grid_.MergedRangeAt(0, group.first));
    EXPECT_EQ(grid_.MergedRangeAt(0, group.first)->last_column, group.first + 17);
    const grid::ColourRef other = group.band == D ? L : D;
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Text(1, group.first + k), Gbk(group.shapes[static_cast<std::size_t>(k)]));
      EXPECT_EQ(grid_.ColumnWidth(group.first + k), 50);
      EXPECT_TRUE(HasBack(last, group.first + k, group.band));
    }
    const char* positions[] = {"百 位", "十位", "个位"};
    for (int p = 0; p < 3; ++p) {
      const int c = group.first + 8 + 2 * p;
      EXPECT_EQ(Text(1, c), Gbk(positions[p]));
      ASSERT_TRUE(grid_.MergedRangeAt(1, c));
      EXPECT_EQ(grid_.MergedRangeAt(1, c)->last_column, c + 1);
      for (int col : {c, c + 1}) {
        EXPECT_EQ(grid_.ColumnWidth(col), 22);
        // Bands alternate between neighbouring blocks: for class A the shapes are D, the positions
        // L, D, L and the ratios D again. Class B swaps the two colours.
        EXPECT_TRUE(HasBack(last, col, p == 1 ? group.band : other)) << col;
      }
    }
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(grid_.ColumnWidth(group.first + 14 + k), 30);
      EXPECT_TRUE(HasBack(last, group.first + 14 + k, group.band));
    }
  }
  EXPECT_EQ(Text(0, 56), Gbk("跨 度 Tav 定 位 形 态"));
  ASSERT_TRUE(grid_.MergedRangeAt(0, 56));
  EXPECT_EQ(grid_.MergedRangeAt(0, 56)->last_column, 67);
  const char* ends[] = {"笑笑", "笑眯", "眯笑", "眯眯", "乐乐", "乐呵", "呵乐", "呵呵", "顺顺", "顺利", "利顺", "利利"};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(Text(1, 56 + k), Gbk(ends[k]));
    EXPECT_EQ(grid_.ColumnWidth(56 + k), grid::kDefaultColumnWidth);
    EXPECT_TRUE(HasBack(last, 56 + k, k / 4 == 1 ? D : L)) << 56 + k;
  }
}

TEST_F(CustomBinaryClassTable, MarksOfTheWorkedDraws) {
  struct Case {
    const char* number;
    std::set<int> marked;
  };
  // For 193 class A reads 眯笑笑: shape column 2 + 3 = 5, positions 11, 12 and 14, and ratio 2:1 in
  // 17. The span ends are the digits 1 and 9, giving 58, 60 and 65. They are read in the order
  // they stand in the draw, so 112 marks 58 but 211 marks 57. The triple 000 marks nothing from 56
  // on.
  const Case cases[] = {
      {"193", {5, 11, 12, 14, 17, 21, 28, 30, 33, 35, 42, 46, 49, 51, 54, 58, 60, 65}},
      {"000", {2, 10, 12, 14, 16, 27, 29, 31, 33, 37, 45, 47, 49, 51, 55}},
      {"121", {7, 11, 12, 15, 18, 20, 28, 30, 32, 34, 38, 46, 48, 50, 52, 58, 60, 64}},
      {"112", {8, 11, 13, 14, 18, 20, 28, 30, 32, 34, 38, 46, 48, 50, 52, 58, 60, 64}},
      {"211", {6, 10, 13, 15, 18, 20, 28, 30, 32, 34, 38, 46, 48, 50, 52, 57, 60, 64}},
  };
  WriteFullPool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(MarksOf(kTable, c.number), c.marked);
    for (int col : c.marked) EXPECT_TRUE(HasBack(2, col, kMarkYellow)) << col;
  }
  // The position marks say the class word of the digit there.
  MarksOf(kTable, "193");
  // The loop left the grid showing 211, which is why 193 had to be built again before its words
  // are read.
  EXPECT_EQ(Text(2, 11), Gbk("眯"));
  EXPECT_EQ(Text(2, 12), Gbk("笑"));
  EXPECT_EQ(Text(2, 33), Gbk("呵"));
  EXPECT_EQ(Text(2, 5), Gbk("眯笑笑"));
  EXPECT_EQ(Text(2, 65), Gbk("顺利"));
}

TEST_F(CustomBinaryClassTable, TheoreticalCountsOverTheFullPool) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  for (int g : {2, 20, 38}) {
    // With five digits on each side a shape has 5 * 5 * 5 = 125 numbers and one side of a position
    // 5 * 10 * 10 = 500. The mixed ratios cover three shapes each, hence 375.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Summary(3, g + k), "125") << g + k;
    for (int k = 8; k < 14; ++k) EXPECT_EQ(Summary(3, g + k), "500") << g + k;
    const char* ratios[] = {"125", "375", "375", "125"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Summary(3, g + 14 + k), ratios[k]) << g + 14 + k;
  }
  // Each class adds up to 990, the 1000 numbers less the ten triples. Two different digits d apart
  // are the ends of 6 * d numbers; the pairs within 笑 {0 2 3 4 9} have distances adding up to 40,
  // so 笑笑 gets 240.
  const char* ends[] = {"240", "279", "279", "192", "240", "255", "255", "240", "216", "255", "255", "264"};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(Summary(3, 56 + k), ends[k]) << 56 + k;
    // Over every number shown, the actual count is the count itself.
    EXPECT_EQ(Summary(4, 56 + k), ends[k]) << 56 + k;
  }
}

TEST_F(CustomBinaryClassTable, FollowsTheClassesInForce) {
  WriteFullPool();
  // Transform group 0: 笑 {0 1 2 3 5}, 乐 {0 1 2 3 6}, 顺 {0 1 2 3 7}; the labels stay.
  digit_classes_.SetTransformMode(1);
  ASSERT_TRUE(digit_classes_.SetTransformGroupIndex(0));
  // Only 9 lies outside all three sides here, so each class reads 193 as first side, second side,
  // first side: the third shape of each group.
  std::set<int> marks = MarksOf(kTable, "193");
  EXPECT_TRUE(marks.count(4)) << "笑眯笑";
  EXPECT_TRUE(marks.count(22)) << "乐呵乐";
  EXPECT_TRUE(marks.count(40)) << "顺利顺";
  EXPECT_EQ(Text(1, 4), Gbk("笑眯笑"));
  digit_classes_.SetTransformMode(0);

  // Two equal classes give two groups with the same marks and summary rows.
  digit_classes_.SetCustomDigitClasses("1 3 5 7 9", "1 3 5 7 9", "0 2 4 6 8");
  WriteHistory(table_test::MixedNumbers(90));
  ASSERT_EQ(Build(kTable, 30), BuildResult::kDone);
  // Column k of class A and column k of class B lie 18 apart, so equal classes must fill or leave
  // both empty in each row compared.
  for (int k = 0; k < 18; ++k) {
    for (int row = 2; row < grid_.RowCount() - 1; ++row) {
      EXPECT_EQ(Cell(row, 2 + k).empty(), Cell(row, 20 + k).empty()) << row << " " << k;
    }
  }
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(Summary(i, 5), Summary(i, 23)) << i;
}

TEST_F(CustomBinaryClassTable, ClassSidesOfOtherThanFiveDigitsAreReadByDigit) {
  WriteFullPool();
  // A hand-edited settings file: three members for A, an empty piece in B.
  digit_classes_.SetCustomDigitClasses("0 2 3", "1  2 5 6", "1 2 4 6 8");
  // Of 1, 9 and 3 only 3 is still in the first side of A; any digit not listed there counts as 眯.
  const std::set<int> marks = MarksOf(kTable, "193");
  EXPECT_TRUE(marks.count(8)) << "眯眯笑: 1 and 9 are no members of A now";
  EXPECT_TRUE(marks.count(18)) << "1:2";
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  EXPECT_EQ(Summary(3, 10), "300") << "百 位 笑: three digits of ten";
  EXPECT_EQ(Summary(3, 12), "300") << "十位 笑";
  // Three members give 3 * 3 * 3 = 27 numbers made of them alone, where a full side of five gives
  // 125.
  EXPECT_EQ(Summary(3, 16), "27") << "3:0: every digit one of three";
}

}  // namespace
}  // namespace stats::class_tables_test
