/*
 * Checks the five two-way class blocks built from a draw's three pair differences and three sum
 * tails. The tests write a pool and draws through the fixture, build the table, then read header
 * cells, marks and summary figures back from the grid. Expected positions are written out as
 * column numbers, so a change to the block layout has to be carried through here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables_test_support.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTable{"位差合形态",
                   {BuildPairDiffSumShapeTableHeader, FillPairDiffSumShapeTableRows,
                    ComputePairDiffSumShapeTableStatistics},
                   2,
                   kPairDiffSumShapeTableColumns};

class PairDiffSumShapeTable : public ClassTableTest {};

TEST_F(PairDiffSumShapeTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  ASSERT_EQ(grid_.ColumnCount(), 92);
  // A block takes 18 columns: 8 shapes at offsets 0-7, two class columns for each pair at 8-13 and
  // 4 ratios at 14-17. Five blocks after two leading columns give 2 + 5 × 18 = 92.
  const struct {
    int first;
    const char* title;
    const char* first_shape;
    grid::ColourRef band;
  } groups[] = {{2, "位 差 大 小 型 分 布  (百十)(百个)(十个)", "大大大", kGridBandColour},
                {20, "位 差(合) 奇 偶 型 分 布  (百十)(百个)(十个) ", "奇奇奇", kGridBandColourLight},
                {38, " 位 差 质 合 型 分 布  (百十)(百个)(十个)", "质质质", kGridBandColour},
                {56, "位 合 大 小 型 分 布  (百十)(百个)(十个)", "大大大", kGridBandColourLight},
                {74, " 位 合 质 合 型 分 布  (百十)(百个)(十个)", "质质质", kGridBandColour}};
  const int last = grid_.RowCount() - 1;
  for (const auto& g : groups) {
    SCOPED_TRACE(g.first);
    EXPECT_EQ(Text(0, g.first), Gbk(g.title));
    ASSERT_TRUE(grid_.MergedRangeAt(0, g.first));
    EXPECT_EQ(grid_.MergedRangeAt(0, g.first)->last_column, g.first + 17);
    EXPECT_EQ(Text(1, g.first), Gbk(g.first_shape));
    const char* pairs[] = {"百十", "百个", "十个"};
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Text(1, g.first + 8 + 2 * p), Gbk(pairs[p]));
    const grid::ColourRef other = g.band == kGridBandColour ? kGridBandColourLight : kGridBandColour;
    EXPECT_TRUE(HasBack(last, g.first, g.band));
    EXPECT_TRUE(HasBack(last, g.first + 9, other));
    EXPECT_TRUE(HasBack(last, g.first + 10, g.band));
    EXPECT_TRUE(HasBack(last, g.first + 17, g.band));
    EXPECT_EQ(grid_.ColumnWidth(g.first + 7), 50);
    EXPECT_EQ(grid_.ColumnWidth(g.first + 8), 22);
    EXPECT_EQ(grid_.ColumnWidth(g.first + 14), 30);
  }
}

TEST_F(PairDiffSumShapeTable, MarksOfTheWorkedDraws) {
  WriteFullPool();
  // "193": differences "826", sum tails "042".
  EXPECT_EQ(MarksOf(kTable, "193"), (std::set<int>{4,  10, 13, 14, 17, 27, 29, 31, 33, 37, 43, 47, 48,
                                                   51, 54, 63, 65, 67, 69, 73, 80, 83, 85, 86, 90}));
  // 826 reads big, small, big: the shape at offset 2 marks column 4, the pairs mark 10, 13 and 14,
  // and the ratio 2:1 marks 17.
  EXPECT_EQ(Text(2, 4), Gbk("大小大"));
  EXPECT_EQ(Text(2, 48), Gbk("质"));
  // A triple's differences and tails are "000".
  for (const char* triple : {"000", "555"}) {
    std::set<int> expected;
    // The digit 0 counts as small, even and composite, so each block marks its last shape, the
    // second column of each pair and its last ratio.
    for (int b : {2, 20, 38, 56, 74}) expected.insert({b + 7, b + 9, b + 11, b + 13, b + 17});
    EXPECT_EQ(MarksOf(kTable, triple), expected) << triple;
  }
}

// Since a − c = (a − b) + (b − c), either none or two of the differences are odd. Shapes with
// three odd digits (20) or one (24-26) and the ratios 3:0 (34) and 1:2 (36) therefore miss all
// 1000 draws.
TEST_F(PairDiffSumShapeTable, TheOddCountsOfOddDifferencesNeverOccur) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  for (int c : {20, 24, 25, 26, 34, 36}) {
    EXPECT_EQ(Summary(3, c), "0") << c;
    EXPECT_EQ(Summary(8, c), "0") << c;
    EXPECT_EQ(Summary(1, c), "1000") << c;
    EXPECT_EQ(Summary(6, c), "1000") << c;
    EXPECT_FALSE(HasBack(SummaryRow(grid_, 8), c, kMarkRed)) << c;
  }
  // Each pair's two columns share the draws between them.
  for (int b : {2, 20, 38, 56, 74}) {
    for (int p = 0; p < 3; ++p) {
      const int c = b + 8 + 2 * p;
      EXPECT_EQ(std::stoi(Summary(4, c)) + std::stoi(Summary(4, c + 1)), 1000) << c;
    }
  }
}

}  // namespace
}  // namespace stats::class_tables_test
