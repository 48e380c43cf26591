// The cases every feature table shares (shared_table_tests.hpp); "Tav 二 码"
// needs a stage-1 choice and has its own.
#include <gtest/gtest.h>

#include "stats/tables/class_tables/shared_table_tests.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats::class_tables_test {
namespace {

// The column counts are the constants of feature_tables.hpp, so a table whose layout changes has
// to change its constant too. Tav跨度表 stops before the two flags and takes the defaults of Table
// for them.
const Table kTables[] = {
    {"位差合形态",
     {BuildPairDiffSumShapeTableHeader, FillPairDiffSumShapeTableRows, ComputePairDiffSumShapeTableStatistics},
     2,
     kPairDiffSumShapeTableColumns,
     false,
     false},
    {"Tav跨度表", {BuildSpanShapeTableHeader, FillSpanShapeTableRows, ComputeSpanShapeTableStatistics}, 3,
     kSpanShapeTableColumns},
    {"Tav 位 和",
     {BuildOverallPairSumTableHeader, FillOverallPairSumTableRows, ComputeOverallPairSumTableStatistics},
     2,
     kOverallPairSumTableColumns,
     true,
     false},
    {"重号和9差5",
     {BuildRepeatSumNineDiffFiveTableHeader, FillRepeatSumNineDiffFiveTableRows,
      ComputeRepeatSumNineDiffFiveTableStatistics},
     2,
     kRepeatSumNineDiffFiveTableColumns,
     true,
     false},
};

// Runs each case of the shared suite once per entry, so a table added to the array is covered
// without another test here.
INSTANTIATE_TEST_SUITE_P(FeatureTables, ClassTables, ::testing::ValuesIn(kTables));

}  // namespace
}  // namespace stats::class_tables_test
