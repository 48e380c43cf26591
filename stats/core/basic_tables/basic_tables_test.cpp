// What the three tables share: the marks a user sees agree with what the
// summary rows count, and a stopped build or a missing pool writes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables_test_support.hpp"

namespace stats::table_test {
namespace {

struct Table {
  const char* name;
  const TableRoutines* routines;
  int columns;
};
const Table kTables[] = {
    {"综 合 表", &kComposite, 54},
    {"和 值 表", &kSum, 80},
    {"和 尾 表", &kSumTail, 73},
};

class BasicTables : public BasicTableTest {};

// The first statistic column of the composite table's "组 选 号" group,
// whose shown count is of digit occurrences.
constexpr int kContainedFirst = 33;

TEST_F(BasicTables, TheSummaryRowsCountWhatTheRowsMark) {
  // The whole history is shown, from its first record (which has no draw
  // before it) on, so every hit of the walk is a marked cell.
  WriteFullPool();
  WriteHistory(MixedNumbers(150));
  for (const Table& table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table.name));
    ASSERT_EQ(Build(*table.routines), BuildResult::kDone);
    ASSERT_EQ(grid_.ColumnCount(), table.columns);
    const int n = shown_;
    for (int c = 3; c < table.columns; ++c) {
      int shown = 0, last = 0, before_last = 0, max_omission = 0, run = 0, max_run = 0;
      for (int r = 1; r <= n; ++r) {
        if (Cell(r + 1, c).empty()) {
          run = 0;
          continue;
        }
        ++shown;
        max_omission = std::max(max_omission, r - last - 1);
        before_last = last;
        last = r;
        max_run = std::max(max_run, ++run);
      }
      max_omission = std::max(max_omission, n - last);
      const bool occurrences = table.routines == &kComposite && c >= kContainedFirst && c < kContainedFirst + 10;
      if (occurrences) {
        // Each occurrence of the digit counts: the marks of the three positions.
        shown = 0;
        for (int r = 2; r <= n + 1; ++r) {
          for (int position = 0; position < 3; ++position) shown += Cell(r, c - 30 + 10 * position).empty() ? 0 : 1;
        }
      }
      EXPECT_EQ(Summary(1, c), std::to_string(n - last)) << "current omission, column " << c;
      EXPECT_EQ(Summary(2, c), std::to_string(last > 0 ? last - before_last - 1 : 0)) << "previous omission, column " << c;
      EXPECT_EQ(Summary(4, c), std::to_string(shown)) << "shown hits, column " << c;
      EXPECT_EQ(Summary(6, c), std::to_string(max_omission)) << "longest omission, column " << c;
      EXPECT_EQ(Summary(7, c), std::to_string(max_run)) << "longest run, column " << c;
    }
  }
}

TEST_F(BasicTables, AStoppedBuildWritesNothingFurther) {
  WriteFullPool();
  WriteHistory({"123", "456", "789"});
  for (const Table& table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table.name));
    // The stop flag is tested before each draw.
    TableContext context = Context(3);
    grid_.Reset();
    LayOutTableFrame(grid_, 3 + ExtraRows(*table.routines), 3, 3);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
    recorddb::GoToRecord(1);
    stop_ = 0;
    table.routines->header(context);
    stop_ = 1;
    table.routines->rows(context);
    EXPECT_EQ(Cell(2, 0), "");
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(table.routines->statistics(context), BuildResult::kStopped);
    EXPECT_EQ(Summary(1, 5), "");
    EXPECT_EQ(recorddb::GetCurrentDatabase(), std::filesystem::absolute(history_).lexically_normal());
    EXPECT_FALSE(recorddb::IsDatabaseOpen(pool_));
    stop_ = 0;
  }
}

TEST_F(BasicTables, AMissingPoolWritesNoSummary) {
  WriteHistory({"123", "456", "789"});
  for (const Table& table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table.name));
    EXPECT_EQ(Build(*table.routines), BuildResult::kPoolUnavailable);
    EXPECT_EQ(Cell(2, 1), "123") << "the rows are there";
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Summary(i, 5), "");
    EXPECT_EQ(recorddb::GetCurrentDatabase(), std::filesystem::absolute(history_).lexically_normal());
  }
}

TEST_F(BasicTables, AnEmptyPoolLeavesTheTheoryEmpty) {
  WritePool({});
  WriteHistory({"123", "456", "789"});
  for (const Table& table : kTables) {
    SCOPED_TRACE(testing::Message() << Gbk(table.name));
    ASSERT_EQ(Build(*table.routines), BuildResult::kDone);
    for (int c = 3; c < table.columns; ++c) {
      EXPECT_EQ(Summary(3, c), "") << c;
      EXPECT_EQ(Summary(5, c), "") << c;
      EXPECT_EQ(Summary(8, c), "") << c;
      EXPECT_FALSE(Summary(1, c).empty()) << c;
    }
  }
}

}  // namespace
}  // namespace stats::table_test
