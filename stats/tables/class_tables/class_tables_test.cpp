// What every class table shares: its width, and the behaviour of an empty
// candidate pool and of one that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/class_tables/class_tables_test_support.hpp"

namespace stats::class_tables_test {
namespace {

const Table kTables[] = {
    {"Tav二分类",
     {BuildCustomBinaryClassTableHeader, FillCustomBinaryClassTableRows, ComputeCustomBinaryClassTableStatistics},
     2,
     kCustomBinaryClassTableColumns},
    {"Tav三分类",
     {BuildHeavenEarthManClassTableHeader, FillHeavenEarthManClassTableRows, ComputeHeavenEarthManClassTableStatistics},
     3,
     kHeavenEarthManClassTableColumns},
};

class ClassTables : public ClassTableTest, public ::testing::WithParamInterface<Table> {};

TEST_P(ClassTables, WidthAndAMarkInEveryRow) {
  const Table& t = GetParam();
  WriteFullPool();
  WriteHistory(table_test::MixedNumbers(40));
  ASSERT_EQ(Build(t, 30), BuildResult::kDone);
  EXPECT_EQ(grid_.ColumnCount(), t.columns);
  for (int row = 2; row < 32; ++row) EXPECT_FALSE(Marked(row, t.fixed_columns).empty()) << row;
}

TEST_P(ClassTables, AnEmptyPoolLeavesTheTheoryEmpty) {
  const Table& t = GetParam();
  WritePool({});
  WriteHistory({"193", "000", "458"});
  ASSERT_EQ(Build(t), BuildResult::kDone);
  for (int c = t.fixed_columns; c < t.columns; ++c) {
    EXPECT_EQ(Summary(3, c), "") << c;
    EXPECT_EQ(Summary(5, c), "") << c;
    EXPECT_EQ(Summary(8, c), "") << c;
    EXPECT_FALSE(Summary(1, c).empty()) << c;
  }
}

TEST_P(ClassTables, APoolThatCannotBeOpenedWritesNoSummary) {
  const Table& t = GetParam();
  WriteHistory({"193", "000"});
  std::filesystem::remove(pool_);
  EXPECT_EQ(Build(t), BuildResult::kPoolUnavailable);
  for (int c = t.fixed_columns; c < t.columns; ++c) EXPECT_EQ(Summary(1, c), "") << c;
}

INSTANTIATE_TEST_SUITE_P(Tables, ClassTables, ::testing::ValuesIn(kTables));

}  // namespace
}  // namespace stats::class_tables_test
