/*
 * Builds the five-, six- and seven-digit set tables from a written pool and history, then compares
 * the grid's cells, colours and sizes with expected values. The parameterised tests run once for
 * each entry of kLayouts; the last test follows chosen draws through all three tables. The sets
 * are spelled out again here, so a changed set in a declaration has to be changed here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/tables/compound_sets/compound_sets_test_support.hpp"
#include "tests/support/all_numbers.hpp"

namespace stats::compound_sets_test {
namespace {

// What one table should look like; `columns` includes the two fixed columns in front of the sets.
struct Layout {
  const char* name;
  const TableRoutines* routines;
  int menu_item;
  int columns;
  int width;
  const char* title;
  std::vector<const char*> sets;
  const char* full_pool_count;   // of every set over the thousand numbers
  const char* full_proportion;   // that count in per cent, rounded
};

// A set of n digits holds n × n × n of the thousand numbers: 5 digits give 125, or 12.5 per cent,
// shown as 13; 6 give 216 (22) and 7 give 343 (34).
const Layout kLayouts[] = {
    {"Five", &kFiveDigit, 4, 19, 45, "五   码   复   式   分   布",
     {"01249", "01268", "01346", "01467", "01569", "02357", "02458", "03789", "12359", "12378", "12589", "13478",
      "14579", "23456", "24679", "34689", "35678"},
     "125", "13"},
    {"Six", &kSixDigit, 5, 12, 76, "六   码   复   式   分   布",
     {"012567", "013568", "014569", "023578", "024579", "034589", "123678", "124679", "134689", "234789"},
     "216", "22"},
    {"Seven", &kSevenDigit, 6, 8, 116, "七   码   复   式   分   布",
     {"0123489", "0156789", "0245678", "0345679", "1234567", "2356789"},
     "343", "34"},
};

class DigitSetTables : public CompoundSetTableTest, public testing::WithParamInterface<Layout> {};

TEST_P(DigitSetTables, HeaderColumnsTitleWidthsAndBand) {
  const Layout& layout = GetParam();
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOutTwoFixed(*layout.routines, table);
  ASSERT_EQ(grid_.ColumnCount(), layout.columns);
  EXPECT_EQ(Text(0, 2), Gbk(layout.title));
  const auto title = grid_.MergedRangeAt(0, 2);
  ASSERT_TRUE(title);
  EXPECT_EQ(*title, (grid::CellRange{0, 2, 0, layout.columns - 1}));
  const int last_row = grid_.RowCount() - 1;
  // Guards the indexing by c - 2 in the loop below.
  ASSERT_EQ(static_cast<int>(layout.sets.size()), layout.columns - 2);
  for (int c = 2; c < layout.columns; ++c) {
    EXPECT_EQ(Cell(1, c), layout.sets[static_cast<std::size_t>(c - 2)]);
    EXPECT_EQ(grid_.ColumnWidth(c), layout.width);
    EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, kGridBandColourLight)) << c;
    EXPECT_TRUE(HasBack(last_row, c, kGridBandColourLight)) << c;
  }
}

// Every number is marked in the sets that hold it, at least one; with the
// full pool and the thousand numbers shown, every set counts its share.
TEST_P(DigitSetTables, EveryNumberAndTheFullPool) {
  const Layout& layout = GetParam();
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(BuildTwoFixed(*layout.routines), BuildResult::kDone);
  // Rows 0 and 1 are the header, so draw i stands in row i + 1. The number is read back from the
  // grid, which keeps the expectation independent of the order of the history.
  for (int i = 1; i <= 1000; ++i) {
    const std::string number = Cell(i + 1, 1);
    std::vector<int> expected;
    for (int c = 2; c < layout.columns; ++c) {
      const std::string set = layout.sets[static_cast<std::size_t>(c - 2)];
      bool in = true;
      // A plain text search, so the expected marks do not come from the masks of DigitSetRule.
      for (char d : number) in = in && set.find(d) != std::string::npos;
      if (in) expected.push_back(c);
    }
    EXPECT_FALSE(expected.empty()) << number;
    EXPECT_EQ(MarkedColumns(i + 1, 2, layout.columns - 1), expected) << number;
  }
  for (int c = 2; c < layout.columns; ++c) {
    // Row 3 scales the pool count to the shown draws. With a thousand of each it equals the pool
    // count, and so does row 4, the hits among the shown draws.
    EXPECT_EQ(Summary(3, c), layout.full_pool_count) << c;
    EXPECT_EQ(Summary(4, c), layout.full_pool_count) << c;
    EXPECT_EQ(Summary(5, c), layout.full_proportion) << c;
  }
}

TEST_P(DigitSetTables, EditionLayoutKeepsEveryColumn) {
  const Layout& layout = GetParam();
  WriteFullPool();
  WriteHistory({"123"});
  for (const Edition edition : kEditions) {
    // Each edition needs a fresh build because FinishTableLayout changes the grid, taking a row
    // away; the row count is therefore read before it runs.
    ASSERT_EQ(BuildTwoFixed(*layout.routines), BuildResult::kDone);
    const int rows = grid_.RowCount();
    EXPECT_EQ(RemoveEditionColumns(grid_, 2, layout.menu_item, edition), 0);
    FinishTableLayout(grid_);
    EXPECT_EQ(grid_.ColumnCount(), layout.columns);
    EXPECT_EQ(grid_.RowCount(), rows - 1);
    EXPECT_EQ(grid_.ColumnWidth(0), 60);
    EXPECT_EQ(grid_.ColumnWidth(1), 60);
  }
}

TEST_P(DigitSetTables, EmptyPoolLeavesTheTheoryCellsEmpty) {
  const Layout& layout = GetParam();
  // The pool exists but has no records, so the build still finishes. Row 1, the current omission,
  // comes from the history and stays filled, while rows 3, 5 and 8 depend on pool counts.
  WritePool({});
  WriteHistory({"123", "789"});
  ASSERT_EQ(BuildTwoFixed(*layout.routines), BuildResult::kDone);
  for (int c = 2; c < layout.columns; ++c) {
    EXPECT_NE(Summary(1, c), "") << c;
    EXPECT_EQ(Summary(3, c), "") << c;
    EXPECT_EQ(Summary(5, c), "") << c;
    EXPECT_EQ(Summary(8, c), "") << c;
  }
}

TEST_P(DigitSetTables, StopDuringTheRowsAndTheWalk) {
  const Layout& layout = GetParam();
  WriteFullPool();
  WriteHistory({"123", "789"});
  // Raised before the build begins, so the rows already find it set and not even the first draw is
  // written.
  stop_ = 1;
  EXPECT_EQ(BuildTwoFixed(*layout.routines), BuildResult::kStopped);
  EXPECT_EQ(Cell(2, 1), "");
  EXPECT_EQ(Summary(1, 2), "");
  EXPECT_EQ(Cell(1, 2), layout.sets[0]);  // the header has no stop test
}

// The layout's name becomes the suffix of the test name, so it must be unique and usable as an
// identifier.
INSTANTIATE_TEST_SUITE_P(Tables, DigitSetTables, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

class DigitSetTable : public CompoundSetTableTest {};

TEST_F(DigitSetTable, MarksOfTheWorkedDraws) {
  struct Case {
    const TableRoutines* routines;
    const char* number;
    std::vector<int> columns;
  };
  // Columns are set positions plus 2: 123 lies in 12359 and 12378, the ninth and tenth five-digit
  // sets, hence 10 and 11. For 000 the columns are those of the sets containing 0.
  const Case cases[] = {
      {&kFiveDigit, "123", {10, 11}},
      {&kSixDigit, "123", {8}},
      {&kSevenDigit, "123", {2, 6}},
      {&kFiveDigit, "000", {2, 3, 4, 5, 6, 7, 8, 9}},
      {&kSixDigit, "000", {2, 3, 4, 5, 6, 7}},
      {&kSevenDigit, "000", {2, 3, 4, 5}},
      {&kFiveDigit, "789", {9}},
      {&kSixDigit, "789", {11}},
      {&kSevenDigit, "789", {3, 7}},
  };
  WriteFullPool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    WriteHistory({"456", c.number});
    // One draw is shown, so the case's number lands in row 2 while 456 counts in the history
    // alone. The seven-digit set 1234567 holds both 456 and 123, yet its shown hits in row 4 stay
    // at 1.
    ASSERT_EQ(BuildTwoFixed(*c.routines, 1), BuildResult::kDone);
    EXPECT_EQ(Cell(2, 1), c.number);
    const int last = grid_.ColumnCount() - 1;
    EXPECT_EQ(MarkedColumns(2, 2, last), c.columns);
    // The last draw's sets have no omission; they were hit once among the shown.
    for (int col : c.columns) {
      EXPECT_EQ(Summary(1, col), "0") << col;
      EXPECT_EQ(Summary(4, col), "1") << col;
    }
  }
}

}  // namespace
}  // namespace stats::compound_sets_test
