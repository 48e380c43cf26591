/*
 * Checks how pairs of digits that sum to 9 or differ by 5 reach the table: as marks in the draw
 * rows, as hits in the summary and as text from the feature function. A draw can hold two such
 * pairs, and then its marks and its hits differ, so both sets are spelled out. The repeat block is
 * tested for its header and for staying empty.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables_test_support.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTable{"重号和9差5",
                   {BuildRepeatSumNineDiffFiveTableHeader, FillRepeatSumNineDiffFiveTableRows,
                    ComputeRepeatSumNineDiffFiveTableStatistics},
                   2,
                   kRepeatSumNineDiffFiveTableColumns};

class RepeatSumNineDiffFiveTable : public ClassTableTest {};

TEST_F(RepeatSumNineDiffFiveTable, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kTable), BuildResult::kDone);
  ASSERT_EQ(grid_.ColumnCount(), 29);
  const struct {
    int first, last;
    const char* title;
    grid::ColourRef colour;
  } titles[] = {{2, 5, "有 无 分 布", 0xFF8800}, {6, 12, "和9特征", 0xE03058}, {13, 19, "差5特征", 0xFF8800},
                {20, 28, "重 号 分 布", 0xC06000}};
  for (const auto& t : titles) {
    EXPECT_EQ(Text(0, t.first), Gbk(t.title));
    ASSERT_TRUE(grid_.MergedRangeAt(0, t.first));
    EXPECT_EQ(grid_.MergedRangeAt(0, t.first)->last_column, t.last);
    for (int c = t.first; c <= t.last; ++c) EXPECT_TRUE(HasBack(0, c, t.colour)) << c;
  }
  // Band starts in the declaration count from the first value column, so its {2, 2} darkens
  // columns 4 and 5 here, and {24, 3} darkens 26 to 28.
  const std::set<int> dark = {4, 5, 9, 10, 13, 14, 15, 18, 19, 22, 23, 26, 27, 28};
  const int last = grid_.RowCount() - 1;
  for (int c = 2; c < 29; ++c) {
    EXPECT_TRUE(HasBack(last, c, dark.count(c) ? kGridBandColour : kGridBandColourLight)) << c;
    EXPECT_EQ(grid_.ColumnWidth(c), c < 6 ? 26 : c < 20 ? 38 : c < 26 ? 22 : 44) << c;
  }
  const char* labels[] = {"无",   "有",   "和9",  "差5",  "百十", "百个", "十个", "奇偶", "偶奇",
                          "高低", "低高", "百十", "百个", "十个", "奇偶", "偶奇", "高低", "低高",
                          "奇",   "偶",   "大",   "小",   "质",   "合",   "百位", "十位", "个位"};
  for (int c = 2; c < 29; ++c) EXPECT_EQ(Text(1, c), Gbk(labels[c - 2])) << c;
}

// In "090" both 0 + 9 (百十) and 9 + 0 (十个) qualify. The row marks names 6 and 8, both parity orders
// and both size orders, while the summary counts only 百十 with 偶奇 and 低高: columns 6, 10 and 12.
TEST_F(RepeatSumNineDiffFiveTable, TheRowsMarkEveryPairTheWalkCountsTheFirst) {
  WriteFullPool();
  const struct {
    const char* number;
    std::set<int> marked;
    std::set<int> hit;  // among columns 2-19
  } cases[] = {
      {"123", {2}, {2}},
      {"450", {3, 4, 5, 6, 10, 12, 15, 16, 18}, {3, 4, 5, 6, 10, 12, 15, 16, 18}},
      {"090", {3, 4, 6, 8, 9, 10, 11, 12}, {3, 4, 6, 10, 12}},
      {"161", {3, 5, 13, 15, 16, 17, 18, 19}, {3, 5, 13, 16, 19}},
      {"505", {3, 5, 13, 15, 16, 17, 18, 19}, {3, 5, 13, 16, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    // This call also builds the grid that the Summary calls below read, so it has to come first.
    // With a single draw shown, a hit column has the count 1.
    EXPECT_EQ(MarksOf(kTable, c.number), c.marked);
    std::set<int> hit;
    for (int col = 2; col < 20; ++col) {
      if (Summary(4, col) == "1") hit.insert(col);
    }
    EXPECT_EQ(hit, c.hit);
  }
  // The loop leaves the grid of its last case, so "450" is built again before its texts are read.
  MarksOf(kTable, "450");
  EXPECT_EQ(Text(2, 3), Gbk("有"));
  EXPECT_EQ(Text(2, 4), Gbk("是"));
  EXPECT_EQ(Text(2, 6), Gbk("百十"));
  EXPECT_EQ(Text(2, 18), Gbk("高低"));
}

TEST_F(RepeatSumNineDiffFiveTable, TheRepeatBlockIsNeverHit) {
  WriteFullPool();
  WriteHistory(table_test::MixedNumbers(50));
  ASSERT_EQ(Build(kTable, 20), BuildResult::kDone);
  for (int c = 20; c < 29; ++c) {
    for (int row = 2; row < 22; ++row) EXPECT_EQ(Cell(row, c), "") << row << " " << c;
    // A column that is never hit has one unbroken miss over the whole history, so the current and
    // the longest miss both equal the 50 draws written, not the 20 shown.
    EXPECT_EQ(Summary(1, c), "50") << c;
    EXPECT_EQ(Summary(6, c), "50") << c;
    for (int i : {2, 3, 4, 5, 7, 8}) EXPECT_EQ(Summary(i, c), "0") << i << " " << c;
    EXPECT_FALSE(HasBack(SummaryRow(grid_, 8), c, kMarkRed)) << c;
  }
  // Not the figures of column 19.
  EXPECT_NE(Summary(1, 19), "50");
}

// "-1" stands for no answer: no qualifying pair ("123"), a type other than 9 or 5, or a kind
// outside 0-2. Where two pairs qualify, as in "505" with 5-0 and 0-5, the first in the order 百十,
// 百个, 十个 decides.
TEST_F(RepeatSumNineDiffFiveTable, PairFeature) {
  const struct {
    const char* number;
    int type, kind;
    const char* feature;
  } cases[] = {
      {"450", 9, 0, "百十"}, {"450", 9, 1, "偶奇"}, {"450", 9, 2, "低高"}, {"450", 5, 0, "十个"},
      {"450", 5, 1, "奇偶"}, {"450", 5, 2, "高低"}, {"090", 9, 0, "百十"}, {"123", 9, 0, "-1"},
      {"505", 5, 0, "百十"}, {"450", 7, 0, "-1"},   {"450", 9, 3, "-1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetSumNineDiffFivePairFeature(c.number, c.type, c.kind), c.feature) << c.number << c.type << c.kind;
  }
}

}  // namespace
}  // namespace stats::class_tables_test
