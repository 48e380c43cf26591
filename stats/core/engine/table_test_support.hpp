#pragma once
// A run directory with a shown history "03.dat" and a candidate pool
// "tj.dat", and a table built on it the way the driver builds one: frame,
// header, rows, statistics; then the edition's columns and the finished
// layout.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "stats/core/engine/table_context.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "tests/support/all_numbers.hpp"
#include "tests/support/temp_folder.hpp"

namespace stats::table_test {

using text::Gbk;

inline constexpr std::string_view kPoolPassword = "tables-test-password";

// `count` numbers from a fixed pseudo-random sequence over 000-999.
inline std::vector<std::string> MixedNumbers(int count, unsigned seed = 12345) {
  std::vector<std::string> out;
  unsigned x = seed;
  for (int i = 0; i < count; ++i) {
    x = x * 1103515245u + 12345u;
    out.push_back(testsupport::AllNumbers()[(x >> 16) % 1000]);
  }
  return out;
}

class TableTest : public ::testing::Test {
 protected:
  // The condition filter's choices, the digit classes and the stage-1
  // choice BuildOn hands to the routines.
  FilterChoicesSnapshot filter_choices_;
  DigitClasses digit_classes_;
  Stage1Choice stage1_;

  void TearDown() override { recorddb::CloseAllDatabases(); }

  void WriteHistory(const std::vector<std::string>& numbers) {
    recorddb::CloseAllDatabases();
    ASSERT_TRUE(recorddb::CreateDatabase(history_, {"试机号", "期号", "开奖号", "机", "球"}, kPoolPassword));
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
    int issue = 2026001;
    for (const std::string& n : numbers) ASSERT_TRUE(recorddb::AddRecord({"", std::to_string(issue++), n, "1", "1"}));
    ASSERT_TRUE(recorddb::CloseDatabase(history_));
    records_ = static_cast<int>(numbers.size());
  }
  void WritePool(const std::vector<std::string>& numbers) {
    recorddb::CloseAllDatabases();
    ASSERT_TRUE(recorddb::CreateDatabase(pool_, {"开奖号"}, kPoolPassword));
    ASSERT_TRUE(recorddb::OpenDatabase(pool_, kPoolPassword));
    for (const std::string& n : numbers) ASSERT_TRUE(recorddb::AddRecord({n}));
    ASSERT_TRUE(recorddb::CloseDatabase(pool_));
  }
  void WriteFullPool() { WritePool(testsupport::AllNumbers()); }

  // The context the driver hands the routines: the last `shown` draws
  // (all when 0), or a window from `first` when given.
  TableContext Context(int shown, int first = 0) {
    TableContext table;
    table.grid = &grid_;
    table.shown_draws = shown == 0 ? records_ : shown;
    table.first_shown_record = first > 0 ? first : records_ - table.shown_draws + 1;
    table.run_directory = folder_.path();
    table.pool_password = std::string(kPoolPassword);
    table.stop = &stop_;
    return table;
  }

  // Frame, header and rows, with the shown history current and positioned
  // on the first shown record.
  void LayOutOn(const TableRoutines& routines, TableContext& table, int fixed_columns) {
    grid_.Reset();
    table.fixed_columns = fixed_columns;
    table.declared.reset();  // a new build makes its declaration afresh
    LayOutTableFrame(grid_, table.shown_draws + ExtraRows(routines), fixed_columns, table.shown_draws);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPoolPassword));
    recorddb::GoToRecord(table.first_shown_record);
    routines.header(table);
    routines.rows(table);
  }
  // The whole build, statistics included, as the driver runs it.
  BuildResult BuildOn(const TableRoutines& routines, int fixed_columns, int shown = 0, int first = 0,
                      Edition edition = Edition::kZorbin) {
    TableContext table = Context(shown, first);
    table.edition = edition;
    table.filter_choices = filter_choices_;
    table.digit_classes = digit_classes_;
    table.stage1 = stage1_;
    shown_ = table.shown_draws;
    LayOutOn(routines, table, fixed_columns);
    return routines.statistics(table);
  }
  // Rows a table's frame has beyond the shown draws (the composite
  // table's forecast rows).
  virtual int ExtraRows(const TableRoutines& routines) const {
    (void)routines;
    return 0;
  }
  // What the driver does after the routines.
  void Finish(int menu_item, Edition edition) {
    RemoveEditionColumns(grid_, 0, menu_item, edition);
    FinishTableLayout(grid_);
  }

  std::string Cell(int row, int column) const { return std::string(grid_.ReadCell(row, column)); }
  Gbk Text(int row, int column) const { return Gbk(grid_.ReadCell(row, column)); }
  bool HasBack(int row, int column, grid::ColourRef colour) const {
    return grid_.HasOwnBackColour(row, column) && grid_.BackColour(row, column) == colour;
  }
  // Summary row i (1 = "本  期  遗  漏") of a grid column, before the layout is finished.
  std::string Summary(int i, int column) const { return Cell(SummaryRow(grid_, i), column); }

  testsupport::TempFolder folder_{"basic-tables"};
  const std::filesystem::path history_ = folder_ / "03.dat";
  const std::filesystem::path pool_ = folder_ / "tj.dat";
  grid::GridModel grid_;
  std::atomic<int> stop_{0};
  int records_ = 0;
  int shown_ = 0;
};

}  // namespace stats::table_test
