// What the two tables share: a stop asked for after the header leaves the
// draw rows empty and the statistics stopped before they write anything.

#include <gtest/gtest.h>

#include "stats/tables/distribution_tables/distribution_tables_test_support.hpp"

namespace stats::distribution_tables_test {
namespace {

class DistributionTables : public DistributionTableTest {};

TEST_F(DistributionTables, AStopAfterTheHeaderWritesNothingFurther) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  for (const TableRoutines* routines : {&kDigitDistribution, &kTwoDigitDistribution}) {
    SCOPED_TRACE(routines == &kDigitDistribution ? "digit distribution" : "two-digit distribution");
    TableContext table = Context(2);
    grid_.Reset();
    LayOutTableFrame(grid_, 2, 2, 2);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
    recorddb::GoToRecord(1);
    routines->header(table);
    stop_ = 1;
    routines->rows(table);
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(routines->statistics(table), BuildResult::kStopped);
    EXPECT_EQ(Summary(1, 2), "");
    EXPECT_FALSE(recorddb::IsDatabaseOpen(pool_));
    stop_ = 0;
  }
}

}  // namespace
}  // namespace stats::distribution_tables_test
