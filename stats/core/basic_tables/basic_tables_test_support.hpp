#pragma once
// The basic tables on the shared table fixture: three fixed columns, and
// the composite table's forecast rows in its frame.

#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/engine/table_test_support.hpp"

namespace stats::table_test {

inline const TableRoutines kComposite{BuildCompositeTableHeader, FillCompositeTableRows,
                                      ComputeCompositeTableStatistics};
inline const TableRoutines kSum{BuildSumTableHeader, FillSumTableRows, ComputeSumTableStatistics};
inline const TableRoutines kSumTail{BuildSumTailTableHeader, FillSumTailTableRows, ComputeSumTailTableStatistics};

class BasicTableTest : public TableTest {
 protected:
  int ExtraRows(const TableRoutines& routines) const override {
    return routines.header == BuildCompositeTableHeader ? kCompositeForecastRows : 0;
  }
  void LayOut(const TableRoutines& routines, TableContext& table) { LayOutOn(routines, table, 3); }
  BuildResult Build(const TableRoutines& routines, int shown = 0, int first = 0) {
    return BuildOn(routines, 3, shown, first);
  }
};

}  // namespace stats::table_test
