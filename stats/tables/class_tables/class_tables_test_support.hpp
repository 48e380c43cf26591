#pragma once
// A class table built on a run directory the way the driver builds one,
// with the default digit classes in force (transform mode off, the
// identity permutation) unless a test sets others.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_test_support.hpp"

namespace stats::class_tables_test {

using text::Gbk;

struct Table {
  const char* name;
  TableRoutines routines;
  int fixed_columns;
  int columns;
  // The shown hits count every value of a draw in a column, not the draw.
  bool counts_values = false;
};

class ClassTableTest : public table_test::TableTest {
 protected:
  void SetUp() override {
    digit_classes_.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC);
    digit_classes_.SetShuffledDigits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  }

  BuildResult Build(const Table& t, int shown = 0, int first = 0) {
    return BuildOn(t.routines, t.fixed_columns, shown, first, Edition::kTavrin);
  }

  // The marked statistic columns of a draw row.
  std::set<int> Marked(int row, int first_statistic_column) const {
    std::set<int> marked;
    for (int c = first_statistic_column; c < grid_.ColumnCount(); ++c) {
      if (!Cell(row, c).empty()) marked.insert(c);
    }
    return marked;
  }
  // The marks of one draw shown alone, over the full pool.
  std::set<int> MarksOf(const Table& t, const std::string& number) {
    WriteHistory({number});
    EXPECT_EQ(Build(t), BuildResult::kDone);
    return Marked(2, t.fixed_columns);
  }
};

}  // namespace stats::class_tables_test
