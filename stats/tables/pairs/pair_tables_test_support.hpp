#pragma once
// The pair tables built the way the driver builds them, on the run
// directory of the basic tables' fixture, with two fixed columns.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "stats/core/engine/table_test_support.hpp"
#include "stats/tables/pairs/pair_tables.hpp"

namespace stats::pair_tables_test {

using table_test::Gbk;
using table_test::kPoolPassword;
using table_test::MixedNumbers;

// A table with the column count its grid has (no edition deletes any) and
// its item in the menu group "双 位 表".
struct Table {
  const char* name;
  TableRoutines routines;
  int columns;
  int menu_item;
};
inline constexpr int kPairMenuGroup = 1;
inline const Table kSum1{"位 和 1",
                         {BuildPairSumTable1Header, FillPairSumTable1Rows, ComputePairSumTable1Statistics},
                         95,
                         0};
inline const Table kSum2{"位 和 2",
                         {BuildPairSumTable2Header, FillPairSumTable2Rows, ComputePairSumTable2Statistics},
                         95,
                         1};
inline const Table kSumTail{"位  合",
                            {BuildPairSumTailTableHeader, FillPairSumTailTableRows, ComputePairSumTailTableStatistics},
                            72,
                            2};
inline const Table kDifference{
    "位  差",
    {BuildPairDifferenceTableHeader, FillPairDifferenceTableRows, ComputePairDifferenceTableStatistics},
    72,
    3};

class PairTableTest : public table_test::TableTest {
 protected:
  void LayOutTwo(const Table& t, TableContext& table) { LayOutOn(t.routines, table, 2); }
  BuildResult BuildTwo(const Table& t, int shown = 0, int first = 0) { return BuildOn(t.routines, 2, shown, first); }
  void FinishTwo(const Table& t, Edition edition) {
    RemoveEditionColumns(grid_, kPairMenuGroup, t.menu_item, edition);
    FinishTableLayout(grid_);
  }
  // The statistic columns of a draw row that hold a mark; every mark must be
  // on yellow.
  std::set<int> Marked(int row) const {
    std::set<int> marked;
    for (int c = 2; c < grid_.ColumnCount(); ++c) {
      if (Cell(row, c).empty()) continue;
      marked.insert(c);
      EXPECT_TRUE(HasBack(row, c, kMarkYellow)) << "row " << row << " column " << c;
    }
    return marked;
  }
};

}  // namespace stats::pair_tables_test
