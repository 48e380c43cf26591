// What every class table shares: its width, and the behaviour of an empty
// candidate pool and of one that cannot be opened.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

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

class ClassTables : public ClassTableTest, public ::testing::WithParamInterface<Table> {};

TEST_P(ClassTables, WidthAndAMarkInEveryRow) {
  const Table& t = GetParam();
  WriteFullPool();
  WriteHistory(table_test::MixedNumbers(40));
  ASSERT_EQ(Build(t, 30), BuildResult::kDone);
  EXPECT_EQ(grid_.ColumnCount(), t.columns);
  for (int row = 2; row < 32; ++row) EXPECT_FALSE(Marked(row, t.fixed_columns).empty()) << row;
}

// What the rows mark is what the walk counts: over every draw shown, the
// marks of a column are its actual count, with the default classes and
// with class sides a hand-edited settings file left short or odd.
TEST_P(ClassTables, TheMarksAreTheActualCounts) {
  const Table& t = GetParam();
  WriteFullPool();
  WriteHistory(table_test::MixedNumbers(120, 777));
  for (const auto& sides : {std::array<const char*, 3>{"0 2 3 4 9", "1 2 5 6 9", "1 2 4 6 8"},
                            std::array<const char*, 3>{"0 2 3", "1  2 5 6", "1 2 4 6 8 "}}) {
    SCOPED_TRACE(sides[0]);
    SetCustomDigitClasses(sides[0], sides[1], sides[2]);
    ASSERT_EQ(Build(t), BuildResult::kDone);
    for (int c = t.fixed_columns; c < t.columns; ++c) {
      int marks = 0;
      for (int row = 2; row < 2 + 120; ++row) marks += Cell(row, c).empty() ? 0 : 1;
      EXPECT_EQ(std::to_string(marks), Summary(4, c)) << c;
    }
  }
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
