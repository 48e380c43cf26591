#pragma once
// A run directory with a shown history "03.dat" and a candidate pool
// "tj.dat", and a table of this folder built on it the way the driver
// builds one: frame, header, rows, statistics; then the edition's columns
// and the finished layout.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "stats/core/engine/table_test_support.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"
#include "tests/support/all_numbers.hpp"
#include "tests/support/temp_folder.hpp"

namespace stats::shape_tables_test {

using text::Gbk;

using table_test::kPoolPassword;

// A table with its fixed columns, its column count and its place in the menu.
struct Table {
  const char* name;
  TableRoutines routines;
  int fixed_columns;
  int columns;
  int menu_item;  // in the menu group "常 规 表"
};
inline const Table kSpan{"跨 散 度",
                         {BuildSpanTableHeader, FillSpanTableRows, ComputeSpanTableStatistics},
                         3,
                         kSpanTableColumns,
                         3};
inline const Table kBinary{"二分类表",
                           {BuildBinaryClassTableHeader, FillBinaryClassTableRows, ComputeBinaryClassTableStatistics},
                           2,
                           kBinaryClassTableColumns,
                           4};
inline const Table kMod3{"除 三 余", {BuildMod3TableHeader, FillMod3TableRows, ComputeMod3TableStatistics}, 3,
                         kMod3TableColumns, 5};
inline const Table kSize{"大 中 小",
                         {BuildBigMiddleSmallTableHeader, FillBigMiddleSmallTableRows,
                          ComputeBigMiddleSmallTableStatistics},
                         3,
                         kBigMiddleSmallTableColumns,
                         6};

using table_test::MixedNumbers;

class ShapeTableTest : public table_test::TableTest {
 protected:
  void LayOut(const Table& t, TableContext& table) { LayOutOn(t.routines, table, t.fixed_columns); }
  BuildResult Build(const Table& t, int shown = 0, int first = 0) {
    return BuildOn(t.routines, t.fixed_columns, shown, first);
  }
  // What the driver does after the routines.
  void Finish(const Table& t, Edition edition) {
    RemoveEditionColumns(grid_, 0, t.menu_item, edition);
    FinishTableLayout(grid_);
  }

  // The marked statistic columns of a draw row.
  std::set<int> Marked(int row, int first_statistic_column) const {
    std::set<int> marked;
    for (int c = first_statistic_column; c < grid_.ColumnCount(); ++c) {
      if (!Cell(row, c).empty()) marked.insert(c);
    }
    return marked;
  }
};

}  // namespace stats::shape_tables_test
