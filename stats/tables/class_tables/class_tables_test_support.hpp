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
  // The table shows something of the class inputs (the classes, the
  // transform group, the permutation or the stage-1 choice).
  bool reads_class_inputs = true;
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
  // Two builds with other class inputs (classes, transform group, digit
  // permutation, stage-1 choice), their steps interleaved as a build on the
  // window's thread and one on the worker could be: each shows exactly what
  // it shows built alone, so neither reads the other's inputs; built one
  // after the other, the second shows its own, not what the first left.
  void ExpectBuildsKeepTheirOwnInputs(const Table& t) {
    WriteFullPool();
    WriteHistory(table_test::MixedNumbers(60, 4242));
    const DigitClasses first = digit_classes_;
    DigitClasses second = digit_classes_;
    second.SetTransformMode(1);
    ASSERT_TRUE(second.SetTransformGroupIndex(4));
    second.SetShuffledDigits({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    const Stage1Choice first_choice{"奇偶比例", "2:1", false}, second_choice{"", "笑眯眯", true};
    const auto dump = [](const grid::GridModel& g) {
      std::string text;
      for (int r = 0; r < g.RowCount(); ++r) {
        for (int c = 0; c < g.ColumnCount(); ++c) text.append(g.ReadCell(r, c)).append("\t");
        text += '\n';
      }
      return text;
    };
    std::string alone[2];
    for (int k = 0; k < 2; ++k) {
      digit_classes_ = k == 0 ? first : second;
      stage1_ = k == 0 ? first_choice : second_choice;
      ASSERT_EQ(Build(t), BuildResult::kDone);
      alone[k] = dump(grid_);
    }
    if (t.reads_class_inputs) {
      EXPECT_NE(alone[0], alone[1]) << "the second build shows the first one's inputs";
    }

    grid::GridModel second_grid;
    TableContext a = Context(0), b = Context(0);
    b.grid = &second_grid;
    a.digit_classes = first;
    a.stage1 = first_choice;
    b.digit_classes = second;
    b.stage1 = second_choice;
    grid_.Reset();
    for (TableContext* c : {&a, &b}) {
      c->edition = Edition::kTavrin;
      c->fixed_columns = t.fixed_columns;
      ASSERT_TRUE(LayOutTableFrame(*c->grid, c->shown_draws, t.fixed_columns, c->shown_draws));
    }
    const auto at_first_draw = [&](const TableContext& c) {
      ASSERT_TRUE(recorddb::OpenDatabase(history_, table_test::kPoolPassword));
      recorddb::GoToRecord(c.first_shown_record);
    };
    at_first_draw(a);
    t.routines.header(a);
    at_first_draw(b);
    t.routines.header(b);
    at_first_draw(b);
    t.routines.rows(b);
    at_first_draw(a);
    t.routines.rows(a);
    at_first_draw(b);
    ASSERT_EQ(t.routines.statistics(b), BuildResult::kDone);
    at_first_draw(a);
    ASSERT_EQ(t.routines.statistics(a), BuildResult::kDone);
    EXPECT_EQ(dump(grid_), alone[0]);
    EXPECT_EQ(dump(second_grid), alone[1]);
  }

  // The marks of one draw shown alone, over the full pool.
  std::set<int> MarksOf(const Table& t, const std::string& number) {
    WriteHistory({number});
    EXPECT_EQ(Build(t), BuildResult::kDone);
    return Marked(2, t.fixed_columns);
  }
};

}  // namespace stats::class_tables_test
