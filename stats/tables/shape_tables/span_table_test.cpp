#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/shape_tables/shape_tables_test_support.hpp"

namespace stats::shape_tables_test {
namespace {

class SpanTable : public ShapeTableTest {};

TEST_F(SpanTable, HeaderTitlesLabelsWidthsAndBands) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOut(kSpan, table);
  ASSERT_EQ(grid_.ColumnCount(), 60);
  EXPECT_EQ(Text(0, 2), Gbk("跨度"));
  const grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  const std::vector<const char*> shape = {"奇", "偶", "大", "小", "质", "合"};
  struct Group {
    int first;
    const char* title;
    std::vector<const char*> labels;  // empty: 0 to 9
    int count, width;
    std::vector<grid::ColourRef> bands;  // per column, or one for all
  };
  const Group groups[] = {
      {3, "跨 度 分 布", {}, 10, 20, {L}},
      {13, "形 态", shape, 6, 20, {D, D, L, L, D, D}},
      {19,
       "跨 度 定 位 形 态",
       {"奇奇", "偶偶", "奇偶", "偶奇", "高低", "低高", "百十", "十个", "百个"},
       9,
       36,
       {L, L, L, L, D, D, L, L, L}},
      {28, "跨  度  差", {}, 10, 20, {D}},
      {38, "差 形 态", shape, 6, 22, {L, L, D, D, L, L}},
      {44, "散  度  分  布", {}, 10, 20, {D}},
      {54, "形   态", shape, 6, 22, {L, L, D, D, L, L}},
  };
  for (const Group& group : groups) {
    SCOPED_TRACE(group.first);
    EXPECT_EQ(Text(0, group.first), Gbk(group.title));
    const auto merge = grid_.MergedRangeAt(0, group.first);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->last_column, group.first + group.count - 1);
    for (int k = 0; k < group.count; ++k) {
      const int c = group.first + k;
      EXPECT_EQ(Text(1, c), Gbk(group.labels.empty() ? std::to_string(k) : group.labels[static_cast<std::size_t>(k)]));
      EXPECT_EQ(grid_.ColumnWidth(c), group.width);
      const grid::ColourRef band = group.bands.size() == 1 ? group.bands[0] : group.bands[static_cast<std::size_t>(k)];
      EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, band)) << c;
      EXPECT_TRUE(HasBack(grid_.RowCount() - 1, c, band)) << c;
    }
  }
}

TEST_F(SpanTable, MarksOfTheWorkedDraws) {
  // Each case is the second draw after "000" (span 0), so its span
  // difference is its own span.
  struct Case {
    const char* number;
    int span;
    std::set<int> marked;
  };
  const Case cases[] = {
      // A triple: no span ends.
      {"555", 0, {3, 14, 16, 18, 28, 39, 41, 43, 44, 55, 57, 59}},
      // Group three: span 4, dispersion 4 (sorted 155); 奇奇, 高低, 十个.
      {"515", 4, {7, 14, 16, 18, 19, 23, 26, 32, 39, 41, 43, 48, 55, 57, 59}},
      // span 4, dispersion 0; ends 1 and 5 at 百个: 奇奇, 低高.
      {"115", 4, {7, 14, 16, 18, 19, 24, 27, 32, 39, 41, 43, 44, 55, 57, 59}},
      // span 8: 偶 大 合; 1 at 百 and 9 at 十: 奇奇 低高 百十; dispersion 2: 偶 小 质.
      {"193", 8, {11, 14, 15, 18, 19, 24, 25, 36, 39, 40, 43, 46, 55, 57, 58}},
  };
  WriteFullPool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    WriteHistory({"000", c.number});
    ASSERT_EQ(Build(kSpan), BuildResult::kDone);
    EXPECT_EQ(Cell(3, 2), std::to_string(c.span));
    EXPECT_FALSE(grid_.HasOwnBackColour(3, 2));
    EXPECT_EQ(Marked(3, 3), c.marked);
    for (int col : c.marked) {
      EXPECT_EQ(Text(3, col), Text(1, col)) << "a mark shows its column's label, column " << col;
      EXPECT_TRUE(HasBack(3, col, kMarkYellow)) << col;
    }
  }
}

TEST_F(SpanTable, EqualSpansGiveDifferenceZero) {
  WriteFullPool();
  WriteHistory({"129", "308"});
  ASSERT_EQ(Build(kSpan), BuildResult::kDone);
  const std::set<int> marked = Marked(3, 28);
  EXPECT_EQ(std::set<int>(marked.begin(), marked.lower_bound(44)), (std::set<int>{28, 39, 41, 43}));
}

TEST_F(SpanTable, TheFirstRecordHasNoSpanDifference) {
  // The user sees no difference in the first record's row, and the walk
  // counts it as a miss in all sixteen difference columns.
  WriteFullPool();
  WriteHistory({"193", "000", "555"});
  ASSERT_EQ(Build(kSpan), BuildResult::kDone);
  for (int col = 28; col <= 43; ++col) EXPECT_EQ(Cell(2, col), "") << col;
  EXPECT_EQ(Marked(2, 3).size(), 11u) << "span, its classes, three ends, dispersion and its classes";
  // Record 2: |0 - 8| = 8; record 3: |0 - 0| = 0.
  EXPECT_TRUE(HasBack(3, 36, kMarkYellow));
  EXPECT_TRUE(HasBack(4, 28, kMarkYellow));
  // Neither difference is odd: "奇" (38) is never hit, the first record included.
  EXPECT_EQ(Summary(4, 38), "0") << "odd difference";
  EXPECT_EQ(Summary(1, 38), "3");
  EXPECT_EQ(Summary(6, 38), "3");
  EXPECT_EQ(Summary(4, 36), "1") << "difference 8 on record 2";
  EXPECT_EQ(Summary(1, 36), "1");
  EXPECT_EQ(Summary(2, 36), "1") << "record 1 is an omission before it";
  EXPECT_EQ(Summary(4, 43), "2") << "composite: 8 and 0";
  EXPECT_EQ(Summary(7, 43), "2");
}

TEST_F(SpanTable, AWindowAfterRecordOneComparesWithTheDrawBeforeIt) {
  WriteFullPool();
  WriteHistory({"193", "000", "515"});
  ASSERT_EQ(Build(kSpan, 2, 2), BuildResult::kDone);
  EXPECT_EQ(Cell(2, 1), "000");
  EXPECT_TRUE(HasBack(2, 36, kMarkYellow)) << "difference 8 to \"193\"";
  EXPECT_TRUE(HasBack(3, 32, kMarkYellow)) << "difference 4 to \"000\"";
  EXPECT_EQ(Summary(4, 36), "1");
}

TEST_F(SpanTable, TheoreticalCountsOverTheFullPoolAreExact) {
  // With N = T the theoretical-count row reads C itself.
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kSpan), BuildResult::kDone);
  const std::vector<int> spans = {10, 54, 96, 126, 144, 150, 144, 126, 96, 54};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Summary(3, 3 + k), std::to_string(spans[static_cast<std::size_t>(k)])) << k;
  // Span classes: odd 1 3 5 7 9, big 5-9, prime 1 2 3 5 7.
  const std::vector<int> span_shape = {510, 490, 570, 430, 552, 448};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Summary(3, 13 + k), std::to_string(span_shape[static_cast<std::size_t>(k)]));
  // Two independent spans of the pool: the shares q_d with denominator
  // 1000², each count cut toward zero exactly (the odd count is 499: the
  // even share is a little above one half).
  const std::vector<int> difference = {120, 229, 201, 163, 122, 82, 48, 23, 7, 1, 499, 500, 163, 836, 700, 299};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(Summary(3, 28 + k), std::to_string(difference[static_cast<std::size_t>(k)])) << "column " << 28 + k;
  }
  const std::vector<int> dispersion = {145, 243, 192, 147, 108, 75, 48, 27, 12, 3};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(Summary(3, 44 + k), std::to_string(dispersion[static_cast<std::size_t>(k)])) << k;
  }
  // Span ends over the 990 numbers that are not triples.
  int parities = 0, order = 0, positions = 0;
  for (int c = 19; c <= 22; ++c) parities += std::stoi(Summary(3, c));
  for (int c = 23; c <= 24; ++c) order += std::stoi(Summary(3, c));
  for (int c = 25; c <= 27; ++c) positions += std::stoi(Summary(3, c));
  EXPECT_EQ(parities, 990);
  EXPECT_EQ(order, 990);
  EXPECT_EQ(positions, 990);
}

TEST_F(SpanTable, ZorbinRemovesTheSpanEndColumns) {
  WriteFullPool();
  WriteHistory({"193", "000", "515"});
  for (const Edition edition : kEditions) {
    SCOPED_TRACE(EditionWord(edition));
    ASSERT_EQ(Build(kSpan), BuildResult::kDone);
    const std::string difference_zero = Summary(1, 28);
    const std::string last_shape = Summary(1, 59);
    Finish(kSpan, edition);
    const bool zorbin = edition == Edition::kZorbin;
    const int shift = zorbin ? 9 : 0;
    ASSERT_EQ(grid_.ColumnCount(), zorbin ? 51 : 60);
    EXPECT_EQ(Text(0, 28 - shift), Gbk("跨  度  差"));
    EXPECT_EQ(Cell(1, 28 - shift), "0");
    EXPECT_EQ(Text(0, 54 - shift), Gbk("形   态"));
    EXPECT_EQ(Cell(grid_.RowCount() - 8, 28 - shift), difference_zero);
    EXPECT_EQ(Cell(grid_.RowCount() - 8, 59 - shift), last_shape);
    EXPECT_TRUE(HasBack(4, 32 - shift, kMarkYellow)) << "the mark moves with its column";
    EXPECT_EQ(Text(0, 13), Gbk("形 态"));
    EXPECT_EQ(grid_.ColumnWidth(2), 60);
    EXPECT_EQ(grid_.ColumnWidth(0), 40);
  }
}

}  // namespace
}  // namespace stats::shape_tables_test
