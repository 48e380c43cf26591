#pragma once
// The cases every class and feature table shares, for a test that lists
// its tables and instantiates them (once per test program): the width, a
// mark in every row, marks that are the walk's actual counts, omissions and
// runs, counted again here (with the default classes and with class sides
// a hand-edited settings file left short or odd), two builds with other class inputs side by side, an
// empty candidate pool and one that cannot be opened.
// Each program instantiates them under a name of its own: a test's run
// folder is named after it, and the programs run side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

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
    std::vector<std::vector<bool>> hits(static_cast<std::size_t>(t.columns));  // per column, per draw
    for (int c = t.fixed_columns; c < t.columns; ++c) {
      int marks = 0;
      for (int row = 2; row < 2 + 120; ++row) {
        const bool hit = !Cell(row, c).empty();
        hits[static_cast<std::size_t>(c)].push_back(hit);
        marks += hit ? 1 : 0;
      }
      EXPECT_EQ(std::to_string(marks), Summary(4, c)) << c;
    }
    // The last 30 shown: the counts cover those, the omissions and runs the
    // whole history, each counted here draw by draw from the marks above
    // (which each table's own tests check for worked draws).
    ASSERT_EQ(Build(t, 30), BuildResult::kDone);
    for (int c = t.fixed_columns; c < t.columns; ++c) {
      const std::vector<bool>& column = hits[static_cast<std::size_t>(c)];
      int omission = 0, previous = 0, max_omission = 0, run = 0, max_run = 0, shown_hits = 0;
      for (std::size_t k = 0; k < column.size(); ++k) {
        if (column[k]) {
          previous = omission;
          omission = 0;
          max_run = std::max(max_run, ++run);
          if (k >= column.size() - 30) ++shown_hits;
        } else {
          max_omission = std::max(max_omission, ++omission);
          run = 0;
        }
      }
      EXPECT_EQ(Summary(1, c), std::to_string(omission)) << "current omission, column " << c;
      EXPECT_EQ(Summary(2, c), std::to_string(previous)) << "previous omission, column " << c;
      EXPECT_EQ(Summary(4, c), std::to_string(shown_hits)) << "shown hits, column " << c;
      EXPECT_EQ(Summary(6, c), std::to_string(max_omission)) << "longest omission, column " << c;
      EXPECT_EQ(Summary(7, c), std::to_string(max_run)) << "longest run, column " << c;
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
