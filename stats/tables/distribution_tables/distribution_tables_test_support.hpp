#pragma once
// The basic tables' run directory and build steps for tables on two fixed
// columns.

#include <set>
#include <string>

#include "stats/core/engine/table_test_support.hpp"
#include "stats/tables/distribution_tables/distribution_tables.hpp"

namespace stats::distribution_tables_test {

using table_test::kPoolPassword;
using text::Gbk;

inline const TableRoutines kDigitDistribution{BuildDigitDistributionTableHeader, FillDigitDistributionTableRows,
                                              ComputeDigitDistributionTableStatistics};
inline const TableRoutines kTwoDigitDistribution{BuildTwoDigitDistributionTableHeader,
                                                 FillTwoDigitDistributionTableRows,
                                                 ComputeTwoDigitDistributionTableStatistics};

class DistributionTableTest : public table_test::TableTest {
 protected:
  void LayOutTwo(const TableRoutines& routines, TableContext& table) { LayOutOn(routines, table, 2); }
  BuildResult BuildTwo(const TableRoutines& routines, int shown = 0, Edition edition = Edition::kZorbin) {
    return BuildOn(routines, 2, shown, 0, edition);
  }
  // The columns of a draw row that hold a mark, with the mark's text and colour
  // checked.
  std::set<int> MarkedColumns(int row, std::string_view mark_of_label = {}) const {
    std::set<int> marked;
    for (int c = 2; c < grid_.ColumnCount(); ++c) {
      if (Cell(row, c).empty()) continue;
      marked.insert(c);
      EXPECT_TRUE(HasBack(row, c, kMarkYellow)) << c;
      if (!mark_of_label.empty()) {
        EXPECT_EQ(Text(row, c), Gbk(mark_of_label)) << c;
      }
    }
    return marked;
  }
};

}  // namespace stats::distribution_tables_test
