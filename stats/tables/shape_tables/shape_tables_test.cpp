// What the four tables share: the marks a user sees agree with what the
// summary rows count, and a stopped build, a missing pool or an empty pool
// write nothing they should not.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stats/tables/shape_tables/shape_tables_test_support.hpp"

namespace stats::shape_tables_test {
namespace {

// In the order of the literal widths in ColumnCounts, which pairs the two arrays by index; a table
// added or moved here needs the same change there.
const Table* const kTables[] = {&kSpan, &kBinary, &kMod3, &kSize};

class ShapeTables : public ShapeTableTest {};

TEST_F(ShapeTables, ColumnCounts) {
  WriteFullPool();
  WriteHistory({"123"});
  const int expected[] = {60, 56, 54, 54};
  for (std::size_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(testing::Message() << Gbk(kTables[t]->name));
    ASSERT_EQ(Build(*kTables[t]), BuildResult::kDone);
    // The width is checked against a literal as well as the shared constant, so changing the
    // constant alone still fails here.
    EXPECT_EQ(grid_.ColumnCount(), expected[t]);
    EXPECT_EQ(grid_.ColumnCount(), kTables[t]->columns);
  }
}

TEST_F(ShapeTables, TheSummaryRowsCountWhatTheRowsMark) {
  // The whole history is shown, from its first record (which has no draw
  // before it) on, so every hit of the walk is a marked cell.
  WriteFullPool();
  WriteHistory(MixedNumbers(150));
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(Build(*table), BuildResult::kDone);
    const int n = shown_;
    // Every summary value is recounted from the cells alone. Starting at fixed_columns skips the
    // columns on the left, which hold no marks.
    for (int c = table->fixed_columns; c < grid_.ColumnCount(); ++c) {
      int shown = 0, last = 0, before_last = 0, max_omission = 0, run = 0, max_run = 0;
      for (int r = 1; r <= n; ++r) {
        // Two header rows come first, so draw r lies on grid row r + 1.
        if (Cell(r + 1, c).empty()) {
          run = 0;
          continue;
        }
        ++shown;
        // With last starting at 0, the draws before the first hit count as a gap too: hits on
        // draws 3 and 7 give gaps of 2 and 3.
        max_omission = std::max(max_omission, r - last - 1);
        before_last = last;
        last = r;
        max_run = std::max(max_run, ++run);
      }
      // The gap still open after the last hit can be the longest: with n = 12 and the last hit on
      // draw 7 it is 5. A column never hit gives n.
      max_omission = std::max(max_omission, n - last);
      EXPECT_EQ(Summary(1, c), std::to_string(n - last)) << "current omission, column " << c;
      // The gap that the latest hit ended: 7 - 3 - 1 = 3 for hits on 3 and 7, 3 - 0 - 1 = 2 for a
      // single hit on 3, and 0 without a hit.
      EXPECT_EQ(Summary(2, c), std::to_string(last > 0 ? last - before_last - 1 : 0))
          << "previous omission, column " << c;
      EXPECT_EQ(Summary(4, c), std::to_string(shown)) << "shown hits, column " << c;
      EXPECT_EQ(Summary(6, c), std::to_string(max_omission)) << "longest omission, column " << c;
      EXPECT_EQ(Summary(7, c), std::to_string(max_run)) << "longest run, column " << c;
      EXPECT_FALSE(Summary(3, c).empty()) << "theoretical count, column " << c;
    }
  }
}

TEST_F(ShapeTables, TheLikelihoodTurnsRedAboveTwo) {
  // "000" as the only draw of a full pool; a column never hit has omission
  // 1, so its likelihood is 2 × C / 1000: red only above 2.
  WriteFullPool();
  WriteHistory({"000"});
  ASSERT_EQ(Build(kMod3), BuildResult::kDone);
  // Column 4 is the second after the three fixed ones. Hundreds digits 1, 4 and 7 leave remainder
  // 1, hence 300 of the 1000 pool numbers.
  EXPECT_EQ(Summary(8, 4), "0.6") << "hundreds remainder 1: 2 × 300 / 1000";
  EXPECT_FALSE(HasBack(SummaryRow(grid_, 8), 4, kMarkRed));
  // Digits 0, 3, 6 and 9 leave remainder 0, hence 400; the omission is 0, so the factor is 1.
  EXPECT_EQ(Summary(8, 3), "0.4") << "hit by the draw: 1 × 400 / 1000";
}

TEST_F(ShapeTables, AStoppedBuildWritesNothingFurther) {
  WriteFullPool();
  WriteHistory({"123", "456", "789"});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    // The routines are called one by one instead of through Build, so that the stop can be raised
    // between the header and the rows. The frame, the open history and its position at record 1
    // must therefore be set up by hand first.
    TableContext context = Context(3);
    grid_.Reset();
    LayOutTableFrame(grid_, 3, table->fixed_columns, 3);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
    recorddb::GoToRecord(1);
    stop_ = 0;
    table->routines.header(context);
    stop_ = 1;
    table->routines.rows(context);
    EXPECT_EQ(Cell(2, 0), "");
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(table->routines.statistics(context), BuildResult::kStopped);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Summary(i, 5), "");
    // A stopped statistics pass must still leave the history as the current database and the pool
    // closed.
    EXPECT_EQ(recorddb::GetCurrentDatabase(), std::filesystem::absolute(history_).lexically_normal());
    EXPECT_FALSE(recorddb::IsDatabaseOpen(pool_));
    stop_ = 0;
  }
}

TEST_F(ShapeTables, AMissingPoolFailsTheBuildAndWritesNoSummary) {
  WriteHistory({"123", "456", "789"});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    // No pool is written in this test. The rows need only the history, so they are filled before
    // the statistics fail.
    EXPECT_EQ(Build(*table), BuildResult::kPoolUnavailable);
    EXPECT_EQ(Cell(2, 1), "123") << "the rows are there";
    for (int c = table->fixed_columns; c < grid_.ColumnCount(); ++c) {
      // All eight rows stay blank, even the omissions, which could be counted without a pool.
      for (int i = 1; i <= 8; ++i) EXPECT_EQ(Summary(i, c), "") << c;
    }
    EXPECT_EQ(recorddb::GetCurrentDatabase(), std::filesystem::absolute(history_).lexically_normal());
  }
}

TEST_F(ShapeTables, AnEmptyPoolLeavesTheTheoryEmpty) {
  // The span-difference columns included, whose counts are derived.
  WritePool({});
  WriteHistory({"123", "456", "789"});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(Build(*table), BuildResult::kDone);
    for (int c = table->fixed_columns; c < grid_.ColumnCount(); ++c) {
      EXPECT_EQ(Summary(3, c), "") << c;
      EXPECT_EQ(Summary(5, c), "") << c;
      EXPECT_EQ(Summary(8, c), "") << c;
      // The current omission comes from the history alone.
      EXPECT_FALSE(Summary(1, c).empty()) << c;
    }
  }
}

TEST_F(ShapeTables, AnEmptyHistoryStillCountsThePool) {
  WriteFullPool();
  WriteHistory({});
  for (const Table* table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(Build(*table, 1, 1), BuildResult::kDone);
    EXPECT_EQ(Cell(2, 1), "");
    // With no draws there is nothing to have missed, so the omission is 0 rather than blank.
    EXPECT_EQ(Summary(1, table->fixed_columns), "0");
    EXPECT_FALSE(Summary(5, table->fixed_columns).empty());
  }
}

}  // namespace
}  // namespace stats::shape_tables_test
