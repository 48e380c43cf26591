#pragma once
// The compound set tables built the way the driver builds them, on the
// run directory of the basic tables' fixture, with two fixed columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/core/engine/table_test_support.hpp"
#include "stats/tables/compound_sets/compound_sets.hpp"

namespace stats::compound_sets_test {

using table_test::Gbk;

inline const TableRoutines kFourDigit1{BuildFourDigitSetTable1Header, FillFourDigitSetTable1Rows,
                                       ComputeFourDigitSetTableStatistics};
inline const TableRoutines kFourDigit2{BuildFourDigitSetTable2Header, FillFourDigitSetTable2Rows,
                                       ComputeFourDigitSetTableStatistics};
inline const TableRoutines kFiveDigit{BuildFiveDigitSetTableHeader, FillFiveDigitSetTableRows,
                                      ComputeFiveDigitSetTableStatistics};
inline const TableRoutines kSixDigit{BuildSixDigitSetTableHeader, FillSixDigitSetTableRows,
                                     ComputeSixDigitSetTableStatistics};
inline const TableRoutines kSevenDigit{BuildSevenDigitSetTableHeader, FillSevenDigitSetTableRows,
                                       ComputeSevenDigitSetTableStatistics};

class CompoundSetTableTest : public table_test::TableTest {
 protected:
  void LayOutTwoFixed(const TableRoutines& routines, TableContext& table) { LayOutOn(routines, table, 2); }
  BuildResult BuildTwoFixed(const TableRoutines& routines, int shown = 0) { return BuildOn(routines, 2, shown); }
  // The grid columns from `first` to `last` that carry "是" on yellow in `row`.
  std::vector<int> MarkedColumns(int row, int first, int last) const {
    std::vector<int> marked;
    for (int c = first; c <= last; ++c) {
      const bool has_text = grid_.ReadCell(row, c) == "是";
      const bool yellow = HasBack(row, c, kMarkYellow);
      EXPECT_EQ(has_text, yellow) << "row " << row << " column " << c;
      if (has_text) marked.push_back(c);
    }
    return marked;
  }
};

}  // namespace stats::compound_sets_test
