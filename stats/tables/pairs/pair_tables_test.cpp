// What the four pair tables share: their column counts in both editions,
// summary rows that count what the rows mark, and a stopped build, a
// missing pool or an empty pool writing nothing they should not.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stats/tables/pairs/pair_tables_test_support.hpp"

namespace stats::pair_tables_test {
namespace {

// The order matters: ColumnCountsInBothEditions tells the two 95-column tables apart by index 0,
// so kSum1 must stay first.
const Table* const kTables[] = {&kSum1, &kSum2, &kSumTail, &kDifference};

// The any-pair columns of the sum-tail and difference tables count pairs,
// not draws, in their shown hits.
bool CountsPairs(const Table& table, int column) { return table.columns == 72 && column >= 62; }

class PairTables : public PairTableTest {};

TEST_F(PairTables, ColumnCountsInBothEditions) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  for (std::size_t t = 0; t < 4; ++t) {
    const int expected = kTables[t]->columns;
    SCOPED_TRACE(testing::Message() << Gbk(kTables[t]->name));
    for (const Edition edition : kEditions) {
      SCOPED_TRACE(EditionWord(edition));
      // FinishTwo alters the grid, taking one row off it, so each edition starts from a fresh
      // build.
      ASSERT_EQ(BuildTwo(*kTables[t]), BuildResult::kDone);
      EXPECT_EQ(grid_.ColumnCount(), expected);
      const int rows = grid_.RowCount();
      EXPECT_EQ(rows, 2 + 2 + 9);
      FinishTwo(*kTables[t], edition);
      EXPECT_EQ(grid_.ColumnCount(), expected) << "no edition deletes a column";
      EXPECT_EQ(grid_.RowCount(), rows - 1);
      EXPECT_EQ(grid_.ColumnWidth(0), 60);
      EXPECT_EQ(grid_.ColumnWidth(1), 60);
      EXPECT_EQ(Cell(1, expected - 1), kTables[t]->columns == 95 ? (t == 0 ? "4" : "百个") : "9");
    }
  }
}

// Recomputes the summary from the marked cells, so the statistics are checked against what the
// rows routine wrote rather than against fixed numbers.
TEST_F(PairTables, TheSummaryRowsCountWhatTheRowsMark) {
  // The whole history is shown, so every hit of the walk is a marked cell.
  WriteFullPool();
  WriteHistory(MixedNumbers(150));
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(BuildTwo(*table), BuildResult::kDone);
    const int n = shown_;
    for (int c = 2; c < table->columns; ++c) {
      int shown = 0, last = 0, before_last = 0, max_omission = 0, run = 0, max_run = 0;
      for (int r = 1; r <= n; ++r) {
        if (Cell(r + 1, c).empty()) {
          run = 0;
          continue;
        }
        ++shown;
        // Counts the draws strictly between two hits: hits at draws 3 and 7 give 7 - 3 - 1 = 3.
        // While last is still 0 it counts the draws before the first hit, so a first hit at draw 5
        // gives 4.
        max_omission = std::max(max_omission, r - last - 1);
        before_last = last;
        last = r;
        max_run = std::max(max_run, ++run);
      }
      // The open gap after the last hit counts too, without the - 1 because no hit closes it; a
      // column without hits gets n.
      max_omission = std::max(max_omission, n - last);
      EXPECT_EQ(Summary(1, c), std::to_string(n - last)) << "current omission, column " << c;
      // A single hit at draw 5 leaves before_last at 0 and gives 4. Without a hit the row must
      // show 0, not -1.
      EXPECT_EQ(Summary(2, c), std::to_string(last > 0 ? last - before_last - 1 : 0))
          << "previous omission, column " << c;
      // A draw such as 555 marks one any-pair cell but adds three to the shown hits, so marked
      // cells cannot predict this row there.
      if (!CountsPairs(*table, c)) {
        EXPECT_EQ(Summary(4, c), std::to_string(shown)) << "shown hits, column " << c;
      }
      EXPECT_EQ(Summary(6, c), std::to_string(max_omission)) << "longest omission, column " << c;
      EXPECT_EQ(Summary(7, c), std::to_string(max_run)) << "longest run, column " << c;
      EXPECT_FALSE(Summary(8, c).empty()) << "likelihood, column " << c;
    }
  }
}

// Calls the routines one by one because the stop has to fall between the header and the rows. The
// history must stay the current database and the pool must not be left open. The flag is cleared
// at the end of each pass for the next table.
TEST_F(PairTables, AStoppedBuildWritesNothingFurther) {
  WriteFullPool();
  WriteHistory({"123", "456", "789"});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    TableContext context = Context(3);
    grid_.Reset();
    LayOutTableFrame(grid_, 3, 2, 3);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
    recorddb::GoToRecord(1);
    stop_ = 0;
    table->routines.header(context);
    stop_ = 1;
    table->routines.rows(context);
    EXPECT_EQ(Cell(2, 0), "");
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(table->routines.statistics(context), BuildResult::kStopped);
    for (int c = 2; c < table->columns; ++c) {
      for (int i = 1; i <= 8; ++i) EXPECT_EQ(Summary(i, c), "") << c;
    }
    EXPECT_EQ(recorddb::GetCurrentDatabase(), std::filesystem::absolute(history_).lexically_normal());
    EXPECT_FALSE(recorddb::IsDatabaseOpen(pool_));
    stop_ = 0;
  }
}

// The rows are filled before the statistics need the pool, so the third draw stands in grid row 4
// while the summary stays blank. The history must be the current database again after the failure.
TEST_F(PairTables, AMissingPoolFailsTheBuildAndWritesNoSummary) {
  WriteHistory({"123", "456", "789"});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    EXPECT_EQ(BuildTwo(*table), BuildResult::kPoolUnavailable);
    EXPECT_EQ(Cell(4, 1), "789") << "the rows are there";
    for (int c = 2; c < table->columns; ++c) {
      for (int i = 1; i <= 8; ++i) EXPECT_EQ(Summary(i, c), "") << c;
    }
    EXPECT_EQ(recorddb::GetCurrentDatabase(), std::filesystem::absolute(history_).lexically_normal());
  }
}

// A pool without records is not a failure. The theoretical count, proportion and likelihood depend
// on the pool's size and stay blank, while the omissions come from the draws alone.
TEST_F(PairTables, AnEmptyPoolLeavesTheTheoryEmpty) {
  WritePool({});
  WriteHistory({"123", "456", "789"});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(BuildTwo(*table), BuildResult::kDone);
    for (int c = 2; c < table->columns; ++c) {
      EXPECT_EQ(Summary(3, c), "") << c;
      EXPECT_EQ(Summary(5, c), "") << c;
      EXPECT_EQ(Summary(8, c), "") << c;
      EXPECT_FALSE(Summary(1, c).empty()) << c;
    }
  }
}

TEST_F(PairTables, AnEmptyHistoryStillCountsThePool) {
  WriteFullPool();
  WriteHistory({});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(BuildTwo(*table, 1, 1), BuildResult::kDone);
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(Summary(1, 2), "0");
    // In the 72-column tables column 2 is value 0 of the first pair, which 100 of the 1000 pool
    // numbers have, hence 10.
    EXPECT_EQ(Summary(5, 2), table->columns == 95 ? "1" : "10");
  }
}

TEST_F(PairTables, TheRowsStartAtTheFirstShownRecordAndLeaveTheCursorAfterThem) {
  WriteFullPool();
  WriteHistory({"111", "222", "333", "444", "555"});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    // Two draws from record 3 on: records 3 and 4 fill the rows and the cursor must end on record
    // 5.
    TableContext context = Context(2, 3);
    LayOutTwo(*table, context);
    EXPECT_EQ(Cell(2, 1), "333");
    EXPECT_EQ(Cell(3, 1), "444");
    EXPECT_EQ(recorddb::RecordNumber(), 5);
  }
}

}  // namespace
}  // namespace stats::pair_tables_test
