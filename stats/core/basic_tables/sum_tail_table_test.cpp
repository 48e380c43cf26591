/*
 * Builds the table from small pools and histories written by each test, then compares header
 * texts, draw-row marks, background colours and summary figures with values worked out by hand.
 * Grid rows 0 and 1 are the header and draws start at row 2. Columns 3-29 belong to the draw's own
 * tail, 30-45 to the difference and 46-72 to the tail sum. A test must write its pool and history
 * before it calls Build or LayOut. The expected column numbers are literals, so a block moved or
 * resized in the declaration shifts every later one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables_test_support.hpp"

namespace stats::table_test {
namespace {

// Takes any text in a cell as a mark and does not look at the colour, so tests that care about the
// yellow background check it separately.
class SumTailTable : public BasicTableTest {
 protected:
  // The marked statistic columns of a draw row.
  std::set<int> Marked(int row) const {
    std::set<int> marked;
    // Columns 0 to 2 are skipped because they are filled whether or not a statistic is hit; column
    // 2, for one, holds the tail.
    for (int c = 3; c < grid_.ColumnCount(); ++c) {
      if (!Cell(row, c).empty()) marked.insert(c);
    }
    return marked;
  }
};

// The twelve blocks join without a gap: the last starts at 68 with 5 columns and so ends at 72,
// which gives the 73 columns asserted. Note that 大中小 follows the remainders in the own-tail family
// but precedes them in the tail-sum family.
TEST_F(SumTailTable, HeaderColumnsTitlesLabelsWidthsAndBands) {
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOut(kSumTail, table);
  ASSERT_EQ(grid_.ColumnCount(), 73);
  EXPECT_EQ(Text(0, 2), Gbk("和尾"));
  EXPECT_EQ(grid_.ColumnWidth(2), grid::kDefaultColumnWidth) << "the header leaves column 2 alone";
  const int last_row = grid_.RowCount() - 1;
  const grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  const std::vector<const char*> shape = {"奇", "偶", "大", "小", "质", "合"};
  const std::vector<const char*> size = {"大", "中", "小"};
  struct Group {
    int first;
    const char* title;
    std::vector<const char*> labels;  // empty: 0 to count - 1
    int count, width;
    std::vector<grid::ColourRef> bands;  // per column, or one for all
  };
  const Group groups[] = {
      {3, "和  尾  分  布", {}, 10, 20, {L}},
      {13, "形  态", shape, 6, 22, {D, D, L, L, D, D}},
      {19, "除三余", {}, 3, 20, {L}},
      {22, "除五余", {}, 5, 20, {D}},
      {27, "大中小", size, 3, 22, {L}},
      {30, "和  尾  差", {}, 10, 20, {D}},
      {40, "差 形 态", shape, 6, 20, {L, L, D, D, L, L}},
      {46, "和  尾  合  分  布", {}, 10, 20, {D}},
      {56, "形  态", shape, 6, 22, {L, L, D, D, L, L}},
      {62, "大中小", size, 3, 22, {D}},
      {65, "除三余", {}, 3, 20, {L}},
      {68, "除五余", {}, 5, 20, {D}},
  };
  for (const Group& group : groups) {
    SCOPED_TRACE(group.first);
    EXPECT_EQ(Text(0, group.first), Gbk(group.title));
    // The merge must end exactly at the block's last column; for the block at 13 with 6 columns
    // that is 18.
    const auto merge = grid_.MergedRangeAt(0, group.first);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->last_column, group.first + group.count - 1);
    for (int k = 0; k < group.count; ++k) {
      const int c = group.first + k;
      EXPECT_EQ(Text(1, c), Gbk(group.labels.empty() ? std::to_string(k) : group.labels[k]));
      EXPECT_EQ(grid_.ColumnWidth(c), group.width);
      // A single band colour holds for the whole block. Shape blocks list six, since their 大 小
      // pair takes the other band.
      const grid::ColourRef band = group.bands.size() == 1 ? group.bands[0] : group.bands[k];
      // Checked in a summary row and in the last row, so a band that stops short of the grid's
      // bottom fails.
      EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, band)) << c;
      EXPECT_TRUE(HasBack(last_row, c, band)) << c;
    }
  }
}

// A draw with a predecessor has 18 marks: 7 for its own tail, 4 for the difference and 7 for the
// tail sum. In the first case the tails are 6 and 4, so the own value is at 3 + 4 = 7, the
// difference 2 at 30 + 2 = 32 and the sum 10, cut to its last digit 0, at 46. The case with tail 0
// in the first record shows that a missing predecessor is not taken for a predecessor with tail 0,
// which would mark columns 30 and 46 as well.
TEST_F(SumTailTable, MarksOfTheWorkedDraws) {
  struct Case {
    const char* what;
    std::vector<std::string> history;  // the whole history is shown
    int row;                           // draw row checked
    int tail;
    std::set<int> marked;
  };
  const Case cases[] = {
      {"tail 4 after tail 6: d = 2, s = 0", {"123", "789"}, 3, 4,
       {7, 14, 16, 18, 20, 26, 28, 32, 41, 43, 44, 46, 57, 59, 61, 64, 65, 68}},
      {"two tails 9: d = 0, s = 8", {"009", "018"}, 3, 9,
       {12, 13, 15, 18, 19, 26, 27, 30, 41, 43, 45, 54, 57, 58, 61, 62, 67, 71}},
      {"tail 5 after tail 0: 5 is big and prime", {"000", "005"}, 3, 5,
       {8, 13, 15, 17, 21, 22, 28, 35, 40, 42, 44, 51, 56, 58, 60, 63, 67, 68}},
      {"tail 1 after tail 0: 1 is prime", {"000", "001"}, 3, 1,
       {4, 13, 16, 17, 20, 23, 29, 31, 40, 43, 44, 47, 56, 59, 60, 64, 66, 69}},
      // The first record has no draw before it: no difference and no tail
      // sum, so only the seven own-tail groups are marked.
      {"the first record", {"123", "789"}, 2, 6, {9, 14, 15, 18, 19, 23, 28}},
      {"the first record, tail 0", {"000"}, 2, 0, {3, 14, 16, 18, 19, 22, 29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Gbk(c.what));
    WriteFullPool();
    WriteHistory(c.history);
    ASSERT_EQ(Build(kSumTail), BuildResult::kDone);
    EXPECT_EQ(Cell(c.row, 2), std::to_string(c.tail));
    // Comparing whole sets also catches marks that should not be there, which a check of the
    // expected columns alone would miss.
    EXPECT_EQ(Marked(c.row), c.marked);
    for (int col : c.marked) {
      EXPECT_EQ(Text(c.row, col), Text(1, col)) << "a mark shows its column's label, column " << col;
      EXPECT_TRUE(HasBack(c.row, col, kMarkYellow)) << col;
    }
  }
}

// The window starts at record 2, yet its first row must still use record 1, which is not shown.
// Without that look-back the row would have only the 7 own-tail marks instead of 18.
TEST_F(SumTailTable, AWindowAfterRecordOneComparesWithTheDrawBeforeIt) {
  WriteFullPool();
  WriteHistory({"123", "789", "456"});
  ASSERT_EQ(Build(kSumTail, 2, 2), BuildResult::kDone);
  EXPECT_EQ(Cell(2, 1), "789");
  EXPECT_EQ(Marked(2).size(), 18u);
  EXPECT_TRUE(HasBack(2, 32, kMarkYellow)) << "difference 2 to \"123\"";
  EXPECT_TRUE(HasBack(2, 46, kMarkYellow)) << "tail sum 0 with \"123\"";
  EXPECT_EQ(Marked(3).size(), 18u);
}

// Each column has two records to count. Column 32 is missed by record 1 and hit by record 2:
// current omission 0, shown once, longest omission 1. Column 40 is hit by neither, which gives 2,
// 0 and 2. Were record 1 left out of the count, the longest omissions would be 0 and 1.
TEST_F(SumTailTable, TheFirstRecordCountsAsAMissOfTheDrawPairColumns) {
  WriteFullPool();
  WriteHistory({"123", "789"});
  ASSERT_EQ(Build(kSumTail), BuildResult::kDone);
  // Record 2 alone has a difference (2: even, small, prime) and a tail sum
  // (0: even, small, composite, size "小").
  const struct {
    int column;
    const char* current, *shown, *max_omission;
  } cases[] = {
      {32, "0", "1", "1"}, {41, "0", "1", "1"}, {43, "0", "1", "1"}, {44, "0", "1", "1"},
      {40, "2", "0", "2"}, {45, "2", "0", "2"}, {56, "2", "0", "2"}, {59, "0", "1", "1"},
      {61, "0", "1", "1"}, {64, "0", "1", "1"}, {46, "0", "1", "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Summary(1, c.column), c.current) << c.column;
    EXPECT_EQ(Summary(4, c.column), c.shown) << c.column;
    EXPECT_EQ(Summary(6, c.column), c.max_omission) << c.column;
  }
}

TEST_F(SumTailTable, TheoreticalCountsOverTheFullPoolAreExact) {
  // With N = T the theoretical-count row reads C itself; every figure is a
  // whole number of candidates, none cut one too low.
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kSumTail), BuildResult::kDone);
  const std::vector<int> own = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 500, 500, 500, 500,
                                500, 500, 400, 300, 300, 200, 200, 200, 200, 200, 300, 400, 300};
  // Of the 100 ordered pairs of tails, 10 differ by 0 and 2 * (10 - d) differ by d, each pair
  // standing for 10 of the 1000 candidates: difference 1 gives 18 pairs and 180, difference 9
  // gives 2 pairs and 20. The classes add these up, as prime 180 + 160 + 140 + 100 + 60 = 640 for
  // 1, 2, 3, 5 and 7.
  const std::vector<int> difference = {100, 180, 160, 140, 120, 100, 80, 60, 40, 20, 500, 500, 300, 700, 640, 360};
  const std::vector<int> tail_sum = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 500, 500, 500, 500,
                                     500, 500, 300, 400, 300, 400, 300, 300, 200, 200, 200, 200, 200};
  for (std::size_t k = 0; k < own.size(); ++k) EXPECT_EQ(Summary(3, 3 + static_cast<int>(k)), std::to_string(own[k]));
  for (std::size_t k = 0; k < difference.size(); ++k) {
    EXPECT_EQ(Summary(3, 30 + static_cast<int>(k)), std::to_string(difference[k])) << "difference column " << 30 + k;
    // Row 5 is the share in percent, so 180 of 1000 reads 18.
    EXPECT_EQ(Summary(5, 30 + static_cast<int>(k)), std::to_string(difference[k] / 10));
  }
  for (std::size_t k = 0; k < tail_sum.size(); ++k) {
    EXPECT_EQ(Summary(3, 46 + static_cast<int>(k)), std::to_string(tail_sum[k])) << "tail-sum column " << 46 + k;
  }
}

TEST_F(SumTailTable, TheTailSumSizeClassesTakeTheirOwnShares) {
  // Tails 0 (3 in 4) and 7 (1 in 4): tail sums 0 with 9/16, 7 with 6/16, 4 with 1/16.
  std::vector<std::string> pool(300, "000");
  pool.insert(pool.end(), 100, "007");
  WritePool(pool);
  WriteHistory({"123", "456"});
  ASSERT_EQ(Build(kSumTail), BuildResult::kDone);
  EXPECT_EQ(Summary(5, 62), "38") << "大: tail sums 7-9";
  EXPECT_EQ(Summary(5, 63), "6") << "中: tail sums 3-6";
  EXPECT_EQ(Summary(5, 64), "56") << "小: tail sums 0-2";
}

TEST_F(SumTailTable, EditionColumnsGoAfterTheStatistics) {
  WriteFullPool();
  WriteHistory({"123", "789", "456"});
  for (const Edition edition : kEditions) {
    // Built anew for each edition, because Finish changes the grid and for one edition removes the
    // columns from 46 on.
    ASSERT_EQ(Build(kSumTail), BuildResult::kDone);
    // Read before Finish, to be compared with the cell eight rows from the bottom afterwards:
    // column 45, the last of the difference family, must keep its figures in every edition.
    const std::string difference_omission = Summary(1, 45);
    Finish(2, edition);
    const bool zorbin = edition == Edition::kZorbin;
    ASSERT_EQ(grid_.ColumnCount(), zorbin ? 46 : 73) << EditionWord(edition);
    EXPECT_EQ(Text(1, 45), Gbk("合"));
    EXPECT_EQ(Text(0, 40), Gbk("差 形 态"));
    EXPECT_EQ(Cell(grid_.RowCount() - 8, 45), difference_omission);
    EXPECT_EQ(grid_.ColumnWidth(2), 60);
    if (!zorbin) {
      EXPECT_EQ(Text(0, 46), Gbk("和  尾  合  分  布"));
    }
  }
}

}  // namespace
}  // namespace stats::table_test
