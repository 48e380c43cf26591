// The cases every class table shares (shared_table_tests.hpp).
#include <gtest/gtest.h>


#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/class_tables/shared_table_tests.hpp"

namespace stats::class_tables_test {
namespace {

// The routines stand in the order header, rows, statistics, and the two numbers after them are the
// fixed columns and the total, which includes the fixed ones. The last two members keep their
// defaults: hits count draws, and the table must look different when the class inputs change.
const Table kTables[] = {
    {"Tav二分类",
     {BuildCustomBinaryClassTableHeader, FillCustomBinaryClassTableRows, ComputeCustomBinaryClassTableStatistics},
     2,
     kCustomBinaryClassTableColumns},
    {"Tav三分类",
     {BuildHeavenEarthManClassTableHeader, FillHeavenEarthManClassTableRows, ComputeHeavenEarthManClassTableStatistics},
     3,
     kHeavenEarthManClassTableColumns},
    {"分类Tav六码",
     {BuildCustomClassSixDigitSetTableHeader, FillCustomClassSixDigitSetTableRows,
      ComputeCustomClassSixDigitSetTableStatistics},
     2,
     kCustomClassSixDigitSetTableColumns},
    {"分类Tav七码",
     {BuildCustomClassSevenDigitSetTableHeader, FillCustomClassSevenDigitSetTableRows,
      ComputeCustomClassSevenDigitSetTableStatistics},
     2,
     kCustomClassSevenDigitSetTableColumns},
    {"Tav六七码",
     {BuildPermutedDigitSetTableHeader, FillPermutedDigitSetTableRows, ComputePermutedDigitSetTableStatistics},
     2,
     kPermutedDigitSetTableColumns},
    {"Tav双位形态",
     {BuildCustomClassPairShapeTableHeader, FillCustomClassPairShapeTableRows,
      ComputeCustomClassPairShapeTableStatistics},
     2,
     kCustomClassPairShapeTableColumns},
};

// A parameterised suite runs only for the values it is instantiated with, so a table left out of
// the array gets none of the shared cases.
INSTANTIATE_TEST_SUITE_P(ClassTables, ClassTables, ::testing::ValuesIn(kTables));

}  // namespace
}  // namespace stats::class_tables_test
