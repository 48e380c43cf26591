#pragma once
// The cases every class and feature table shares, for a test that lists
// its tables and instantiates them (once per test program): the width, a
// mark in every row, marks that are the walk's actual counts (with the
// default classes and with class sides a hand-edited settings file left
// short or odd), two builds with other class inputs side by side, an
// empty candidate pool and one that cannot be opened.
// Each program instantiates them under a name of its own: a test's run
// folder is named after it, and the programs run side by side.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "stats/tables/class_tables/class_tables_test_support.hpp"

namespace stats::class_tables_test {

class ClassTables : public ClassTableTest, public ::testing::WithParamInterface<Table> {};

TEST_P(ClassTables, WidthAndAMarkInEveryRow) {
  const Table& t = GetParam();
  WriteFullPool();
  WriteHistory(table_test::MixedNumbers(40));
  ASSERT_EQ(Build(t, 30), BuildResult::kDone);
  EXPECT_EQ(grid_.ColumnCount(), t.columns);
  for (int row = 2; row < 32; ++row) EXPECT_FALSE(Marked(row, t.fixed_columns).empty()) << row;
}

TEST_P(ClassTables, TheMarksAreTheActualCounts) {
  const Table& t = GetParam();
  if (t.counts_values) GTEST_SKIP() << "marks a column once for all the values of a draw in it";
  WriteFullPool();
  WriteHistory(table_test::MixedNumbers(120, 777));
  for (const auto& sides : {std::array<const char*, 3>{"0 2 3 4 9", "1 2 5 6 9", "1 2 4 6 8"},
                            std::array<const char*, 3>{"0 2 3", "1  2 5 6", "1 2 4 6 8 "}}) {
    SCOPED_TRACE(sides[0]);
    digit_classes_.SetCustomDigitClasses(sides[0], sides[1], sides[2]);
    ASSERT_EQ(Build(t), BuildResult::kDone);
    for (int c = t.fixed_columns; c < t.columns; ++c) {
      int marks = 0;
      for (int row = 2; row < 2 + 120; ++row) marks += Cell(row, c).empty() ? 0 : 1;
      EXPECT_EQ(std::to_string(marks), Summary(4, c)) << c;
    }
  }
}

TEST_P(ClassTables, BuildsWithOtherClassInputsKeepTheirOwn) { ExpectBuildsKeepTheirOwnInputs(GetParam()); }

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

}  // namespace stats::class_tables_test
