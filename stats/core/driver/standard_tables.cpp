// The routines of every table that exists, wired into the dispatch table.
// Kept apart from the dispatch itself so that code which only needs the
// menu texts does not pull in the tables.
#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/driver/table_dispatch.hpp"

namespace stats {

namespace {

void Wire(TableDispatch& dispatch, std::string_view menu_text, const TableRoutines& routines) {
  const TableEntry* entry = dispatch.FindByText(menu_text);
  if (entry) dispatch.SetRoutines(entry->number, routines);
}

TableDispatch MakeStandardDispatch() {
  TableDispatch dispatch;
  Wire(dispatch, "综 合 表", {BuildCompositeTableHeader, FillCompositeTableRows, ComputeCompositeTableStatistics});
  Wire(dispatch, "和 值 表", {BuildSumTableHeader, FillSumTableRows, ComputeSumTableStatistics});
  Wire(dispatch, "和 尾 表", {BuildSumTailTableHeader, FillSumTailTableRows, ComputeSumTailTableStatistics});
  return dispatch;
}

}  // namespace

const TableDispatch& StandardTableDispatch() {
  static const TableDispatch dispatch = MakeStandardDispatch();
  return dispatch;
}

}  // namespace stats
