/*
 * Builds the span shape table over a full pool and checks its layout, the marks of single draws
 * and the counts over all 1,000 numbers. Column numbers are absolute in the fixture's grid_, so
 * the value columns begin at 3, after the fixed ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables_test_support.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTable{"Tav跨度表",
                   {BuildSpanShapeTableHeader, FillSpanShapeTableRows, ComputeSpanShapeTableStatistics},
                   3,
                   kSpanShapeTableColumns};

class SpanShapeTable : public ClassTableTest {};

TEST_F(SpanShapeTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  ASSERT_EQ(grid_.ColumnCount(), 66);
  EXPECT_EQ(Text(0, 2), Gbk("跨度"));
  const struct {
    int first, last, width;
    const char* title;
  } groups[] = {{3, 12, 20, "跨 度 分 布"},         {13, 18, 20, "形 态"},        {19, 31, 36, "跨 度 定 位 形 态"},
                {32, 43, 36, "跨 度 Tav 定 位 形 态"}, {44, 53, 20, "散 号 分 布"}, {54, 65, 20, "散 号 形 态"}};
  for (const auto& g : groups) {
    EXPECT_EQ(Text(0, g.first), Gbk(g.title));
    // Asserted because the next line dereferences the range.
    ASSERT_TRUE(grid_.MergedRangeAt(0, g.first));
    EXPECT_EQ(grid_.MergedRangeAt(0, g.first)->last_column, g.last);
    for (int c = g.first; c <= g.last; ++c) EXPECT_EQ(grid_.ColumnWidth(c), g.width) << c;
  }
  // Dark stretches; everything else from column 3 on is light but 13-14, 17-18 and 44-53.
  const std::set<int> dark = {13, 14, 17, 18, 23, 24, 28, 29, 30, 31, 36, 37, 38, 39, 44, 45, 46, 47, 48,
                              49, 50, 51, 52, 53, 56, 57, 60, 61, 64, 65};
  const int last = grid_.RowCount() - 1;
  // A declared band counts from the first value column: {12, 2, L} lands on 15 and 16, light
  // inside the dark group 13 to 18.
  for (int c = 3; c < 66; ++c) {
    EXPECT_TRUE(HasBack(last, c, dark.count(c) ? kGridBandColour : kGridBandColourLight)) << c;
  }
  EXPECT_EQ(Cell(1, 3), "0");
  EXPECT_EQ(Cell(1, 53), "9");
  EXPECT_EQ(Text(1, 27), Gbk("百个"));
  EXPECT_EQ(Text(1, 65), Gbk("利"));
}

// For 193 the span 9 - 1 = 8 marks column 3 + 8 = 11, and the sorted middle digit 3 marks 44 + 3 =
// 47. 777 has no span ends, so 19 to 43 stay unmarked; 112 and 121 differ only in the place
// column, 27 against 26.
TEST_F(SpanShapeTable, MarksOfTheWorkedDraws) {
  WriteFullPool();
  const struct {
    const char* number;
    const char* span;
    std::set<int> marked;
  } cases[] = {
      {"193", "8", {11, 14, 15, 18, 19, 24, 25, 30, 34, 36, 41, 47, 54, 57, 58, 60, 63, 65}},
      {"777", "0", {3, 14, 16, 18, 51, 54, 56, 58, 61, 63, 65}},
      {"112", "1", {4, 13, 16, 17, 21, 24, 27, 31, 34, 36, 40, 45, 54, 57, 58, 61, 62, 64}},
      {"121", "1", {4, 13, 16, 17, 21, 24, 26, 31, 34, 36, 40, 45, 54, 57, 58, 61, 62, 64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(MarksOf(kTable, c.number), c.marked);
    EXPECT_EQ(Cell(2, 2), c.span);
    EXPECT_FALSE(grid_.HasOwnBackColour(2, 2));
    for (int col : c.marked) EXPECT_TRUE(HasBack(2, col, kMarkYellow)) << col;
  }
  // Built again because the grid still holds the loop's last draw.
  MarksOf(kTable, "193");
  EXPECT_EQ(Cell(2, 11), "8");
  EXPECT_EQ(Text(2, 34), Gbk("眯笑"));
  EXPECT_EQ(Cell(2, 47), "3");
}

TEST_F(SpanShapeTable, TheoreticalCountsOverTheFullPool) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  // A span s above 0 has 6 * s * (10 - s) numbers: 54 for 1 and 9, 150 for 5. Row 5 holds the
  // percentage, 150 of 1,000 being 15.
  EXPECT_EQ(Summary(3, 3), "10");
  EXPECT_EQ(Summary(3, 4), "54");
  EXPECT_EQ(Summary(3, 12), "54");
  EXPECT_EQ(Summary(3, 8), "150");
  EXPECT_EQ(Summary(5, 8), "15");
  EXPECT_EQ(Summary(5, 3), "1");
  // Middle digit m has 6 * m * (9 - m) + 28 numbers: m between a smaller and a larger digit, m
  // twice (27), and the triple; 4 gives 120 + 28 = 148.
  const char* middle[] = {"28", "76", "112", "136", "148", "148", "136", "112", "76", "28"};
  for (int m = 0; m < 10; ++m) EXPECT_EQ(Summary(3, 44 + m), middle[m]) << m;
  // The span-end groups total 990, since the ten triples mark none of them.
  const struct {
    int first, last, total;
  } groups[] = {{3, 12, 1000},  {13, 14, 1000}, {15, 16, 1000}, {17, 18, 1000}, {19, 22, 990}, {23, 24, 990},
                {25, 27, 990},  {28, 31, 990},  {32, 35, 990},  {36, 39, 990},  {40, 43, 990}, {44, 53, 1000},
                {54, 55, 1000}, {56, 57, 1000}, {58, 59, 1000}, {60, 61, 1000}, {62, 63, 1000}, {64, 65, 1000}};
  for (const auto& g : groups) {
    int total = 0;
    for (int c = g.first; c <= g.last; ++c) total += std::stoi(Summary(3, c));
    EXPECT_EQ(total, g.total) << g.first;
  }
}

}  // namespace
}  // namespace stats::class_tables_test
