/*
 * Checks the table of position pairs under the three two-way classes: its titles, labels and
 * bands, the columns that worked draws mark, and the expected counts. Each test writes a candidate
 * pool, builds the table over a history into a grid and reads cells back by row and column. Titles
 * stand in row 0, labels in row 1 and the first draw in row 2.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/class_tables/class_tables_test_support.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTable{"Tav双位形态",
                   {BuildCustomClassPairShapeTableHeader, FillCustomClassPairShapeTableRows,
                    ComputeCustomClassPairShapeTableStatistics},
                   2,
                   kCustomClassPairShapeTableColumns};

class CustomClassPairShapeTable : public ClassTableTest {};

TEST_F(CustomClassPairShapeTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  const char* titles[] = {"百 十 笑 眯", "百 个 笑 眯", "十 个 笑 眯", "百 十 乐 呵", "百 个 乐 呵",
                          "十 个 乐 呵", "百 十 顺 利", "百 个 顺 利", "十 个 顺 利"};
  const int last = grid_.RowCount() - 1;
  for (int g = 1; g <= 9; ++g) {
    // The nine blocks of seven follow the two fixed columns: g = 1 starts at column 2 and g = 9 at
    // 58, so the last block ends at 64.
    const int b = 7 * g - 5;
    EXPECT_EQ(Text(0, b), Gbk(titles[g - 1]));
    ASSERT_TRUE(grid_.MergedRangeAt(0, b));
    EXPECT_EQ(grid_.MergedRangeAt(0, b)->last_column, b + 6);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(grid_.ColumnWidth(b + k), 30);
      EXPECT_TRUE(HasBack(last, b + k, k < 4 ? kGridBandColour : kGridBandColourLight)) << b + k;
    }
  }
  EXPECT_EQ(Text(1, 23), Gbk("乐乐"));
  EXPECT_EQ(Text(1, 61), Gbk("利利"));
  EXPECT_EQ(Cell(1, 63), "1:1");
}

TEST_F(CustomClassPairShapeTable, MarksOfTheWorkedDraws) {
  WriteFullPool();
  // "193": A 眯笑 1:1, 眯笑 1:1, 笑笑 2:0; B 乐乐 2:0, 乐呵 1:1, 乐呵 1:1; C 顺利 1:1, 顺利 1:1, 利利 0:2.
  EXPECT_EQ(MarksOf(kTable, "193"),
            (std::set<int>{4, 7, 11, 14, 16, 20, 23, 27, 31, 35, 38, 42, 45, 49, 52, 56, 61, 64}));
  EXPECT_EQ(Text(2, 4), Gbk("眯笑"));
  EXPECT_EQ(Cell(2, 64), "0:2");
  // A triple has the same pattern and ratio in every pair of a class.
  EXPECT_EQ(MarksOf(kTable, "000"),
            (std::set<int>{2, 6, 9, 13, 16, 20, 26, 29, 33, 36, 40, 43, 47, 50, 54, 57, 61, 64}));
  // Other class members change the marks, not the labels.
  digit_classes_.SetCustomDigitClasses("1 5 6 7 8", "1 2 5 6 9", "1 2 4 6 8");
  // The digit 0 has left the first side of class A, so the pair 百十 of "000" moves from columns 2
  // and 6 (笑笑, 2:0) to 5 and 8.
  const std::set<int> marks = MarksOf(kTable, "000");
  EXPECT_TRUE(marks.count(5)) << "眯眯";
  EXPECT_TRUE(marks.count(8)) << "0:2";
  EXPECT_EQ(Text(1, 5), Gbk("眯眯"));
}

TEST_F(CustomClassPairShapeTable, TheoreticalCountsOverTheFullPool) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kTable, 60, 941), BuildResult::kDone);
  for (int g = 1; g <= 9; ++g) {
    const int b = 7 * g - 5;
    // With five digits on each side a pattern holds 25 of the 100 digit pairs, so 60 draws expect
    // 15 hits; "1:1" joins two patterns and expects 30.
    const char* counts[] = {"15", "15", "15", "15", "15", "30", "15"};
    const char* shares[] = {"25", "25", "25", "25", "25", "50", "25"};
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(Summary(3, b + k), counts[k]) << b + k;
      EXPECT_EQ(Summary(5, b + k), shares[k]) << b + k;
    }
  }
}

}  // namespace
}  // namespace stats::class_tables_test
