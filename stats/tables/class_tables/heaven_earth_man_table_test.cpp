/*
 * Checks the table that sorts each digit of a draw into 天, 地 or 人: its layout, the marks of worked
 * draws, the expected counts and the red likelihood in the summary. The shape of a draw appears
 * twice, as text in the third fixed column and as a mark in the last group. The digits behind the
 * three classes change with the transform mode, so marks are checked in both modes. The expected
 * counts stay the same, because both modes split the digits three, three and four.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/class_tables/class_tables_test_support.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTable{"Tav三分类",
                   {BuildHeavenEarthManClassTableHeader, FillHeavenEarthManClassTableRows,
                    ComputeHeavenEarthManClassTableStatistics},
                   3,
                   kHeavenEarthManClassTableColumns};

class HeavenEarthManClassTable : public ClassTableTest {};

TEST_F(HeavenEarthManClassTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  FinishTableLayout(grid_);
  // Three fixed columns, three positions of 3 classes, 10 ratios and 27 shapes: 3 + 9 + 10 + 27 =
  // 49.
  ASSERT_EQ(grid_.ColumnCount(), 49);
  EXPECT_EQ(Text(0, 2), Gbk("天地人"));
  EXPECT_EQ(grid_.ColumnWidth(2), 60);
  const int last = grid_.RowCount() - 1;
  const struct {
    int first, last, width;
    const char* title;
    grid::ColourRef band;
  } groups[] = {{3, 5, 22, "百 位", kGridBandColourLight},
                {6, 8, 22, "十 位", kGridBandColour},
                {9, 11, 22, "个 位", kGridBandColourLight},
                {12, 21, 45, "比 例 分 布（天:地 人）", kGridBandColour},
                {22, 48, 50, "天  地  人  形  态  分  布", kGridBandColourLight}};
  for (const auto& g : groups) {
    EXPECT_EQ(Text(0, g.first), Gbk(g.title));
    ASSERT_TRUE(grid_.MergedRangeAt(0, g.first));
    EXPECT_EQ(grid_.MergedRangeAt(0, g.first)->last_column, g.last);
    for (int c = g.first; c <= g.last; ++c) {
      EXPECT_EQ(grid_.ColumnWidth(c), g.width) << c;
      EXPECT_TRUE(HasBack(last, c, g.band)) << c;
    }
  }
  EXPECT_EQ(Text(1, 4), Gbk("人"));
  EXPECT_EQ(Text(1, 23), Gbk("天天人"));
  EXPECT_EQ(Text(1, 24), Gbk("天天地"));
  EXPECT_EQ(Text(1, 48), Gbk("人人人"));
}

TEST_F(HeavenEarthManClassTable, MarksOfTheWorkedDraws) {
  struct Case {
    const char* number;
    const char* shape;
    std::set<int> marked;
  };
  WriteFullPool();
  // In "012" the 0 is 人, second in its position block (3 + 1 = 4), and 1 and 2 are 地, third in
  // theirs (8 and 11). The ratio 0:2:1 is the eighth label, column 19, and the shape 人地地 the 23rd,
  // column 44.
  const Case fixed[] = {{"378", "天天天", {3, 6, 9, 12, 22}}, {"012", "人地地", {4, 8, 11, 19, 44}}};
  for (const Case& c : fixed) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(MarksOf(kTable, c.number), c.marked);
    EXPECT_EQ(Text(2, 2), Gbk(c.shape));
    // The shape in the fixed column is plain text and takes no mark colour, unlike the hits in the
    // groups.
    EXPECT_FALSE(grid_.HasOwnBackColour(2, 2));
    for (int col : c.marked) EXPECT_TRUE(HasBack(2, col, kMarkYellow)) << col;
  }
  EXPECT_EQ(Text(2, 44), Gbk("人地地"));
  EXPECT_EQ(Text(2, 19), Gbk("0:2:1"));
  // Transform mode with the identity permutation: 地 {0 1 5}, 天 {2 6 7}, 人 {3 4 8 9}.
  digit_classes_.SetTransformMode(1);
  EXPECT_EQ(MarksOf(kTable, "378"), (std::set<int>{4, 6, 10, 17, 42}));
  EXPECT_EQ(Text(2, 2), Gbk("人天人"));
}

TEST_F(HeavenEarthManClassTable, TheoreticalCountsOverTheFullPool) {
  for (int transform : {0, 1}) {
    SCOPED_TRACE(transform);
    digit_classes_.SetTransformMode(transform);
    WriteFullPool();
    WriteHistory(testsupport::AllNumbers());
    ASSERT_EQ(Build(kTable), BuildResult::kDone);
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(Summary(3, 3 + 3 * p), "300");
      // 人 has four digits and the other two classes three each, so its column expects 400 of the
      // 1000 numbers.
      EXPECT_EQ(Summary(3, 4 + 3 * p), "400");
      EXPECT_EQ(Summary(3, 5 + 3 * p), "300");
    }
    // A ratio counts its arrangements times the class sizes: 1:1:1 gives 6 * 3 * 3 * 4 = 216 and
    // 2:0:1 gives 3 * 3 * 3 * 4 = 108. The ten counts add up to 1000.
    const char* ratios[] = {"27", "81", "108", "81", "216", "144", "27", "108", "144", "64"};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Summary(3, 12 + k), ratios[k]) << 12 + k;
    for (int c = 22; c <= 48; ++c) {
      const std::string shape = Cell(1, c);
      int men = 0;
      for (std::size_t at = shape.find("人"); at != std::string::npos; at = shape.find("人", at + 1)) ++men;
      // Indexed by the number of 人 in the shape, each of which puts a factor 4 in place of a 3:
      // 27, 36, 48, 64.
      const char* expected[] = {"27", "36", "48", "64"};
      EXPECT_EQ(Summary(3, c), expected[men]) << c;
    }
  }
}

TEST_F(HeavenEarthManClassTable, SixtyShownDrawsAndTheRedLikelihood) {
  WriteFullPool();
  // "1:1:1" (C = 216): nine draws since its last hit give 2.16, red; eight give 1.944, not red.
  for (int misses : {9, 8}) {
    SCOPED_TRACE(misses);
    // "000" is 人人人 and misses 1:1:1, so the single "310" fixes the omission: at index 50 of 60 it
    // leaves nine later draws.
    std::vector<std::string> history(60, "000");
    history[static_cast<std::size_t>(59 - misses)] = "310";  // 天, 地, 人
    WriteHistory(history);
    ASSERT_EQ(Build(kTable, 60), BuildResult::kDone);
    EXPECT_EQ(Summary(3, 4), "24") << "a 人 position column";
    EXPECT_EQ(Summary(5, 4), "40");
    EXPECT_EQ(Summary(3, 3), "18");
    EXPECT_EQ(Summary(5, 3), "30");
    EXPECT_EQ(Summary(1, 16), std::to_string(misses));
    // The figure is 0.216 times one more than the misses: 10 * 0.216 = 2.16 shows as 2.2, and 9 *
    // 0.216 = 1.944 as 1.9.
    EXPECT_EQ(Summary(8, 16), misses == 9 ? "2.2" : "1.9");
    EXPECT_EQ(HasBack(SummaryRow(grid_, 8), 16, kMarkRed), misses == 9);
  }
}

}  // namespace
}  // namespace stats::class_tables_test
