#include "stats/driver/table_build.hpp"

#include <cstdio>

#include "platform/recorddb/recorddb.hpp"
#include "stats/core/engine/table_frame.hpp"

namespace stats {

namespace {

// A retitle is part of the table's design: one that names a cell the
// header did not lay is a fault of the program, never of the data. The
// table is not built (and not cached) and the fault is logged; the program
// and the user's data go on unharmed. The tests build every real table.
void ReportRetitleOutsideTable(int number, const TableRetitle& t) {
  std::fprintf(stderr, "table %d: the retitle of row %d, column %d names a cell outside the table\n", number, t.row,
               t.column);
}

}  // namespace

TableGridBuild BuildTableGrid(TableContext& table, const TableEntry* entry, int group, int item) {
  grid::GridModel& grid = *table.grid;
  table.fixed_columns = entry ? entry->fixed_columns : 2;
  const int extra_rows = entry ? entry->extra_draw_rows : 0;
  grid.Reset();
  if (!LayOutTableFrame(grid, table.shown_draws + extra_rows, table.fixed_columns, table.shown_draws)) {
    return {TableGridFault::kTooLarge};
  }
  recorddb::GoToRecord(table.first_shown_record);

  TableGridBuild build;
  if (entry) {
    if (entry->routines.header) entry->routines.header(table);
    // The frame holds kMaxTableColumns for every row it laid: a wider
    // header would be refused its columns over a long enough history, so
    // it fails over every history.
    if (grid.ColumnCount() > kMaxTableColumns) {
      grid.Reset();
      return {TableGridFault::kTooLarge};
    }
    for (const TableRetitle& t : entry->retitles) {
      if (!grid.WriteCell(t.row, t.column, t.text)) {
        ReportRetitleOutsideTable(entry->number, t);
        grid.Reset();
        return {TableGridFault::kLayoutFault};
      }
    }
    if (entry->routines.rows) entry->routines.rows(table);
    if (entry->routines.statistics) build.result = entry->routines.statistics(table);
  }
  RemoveEditionColumns(grid, group, item, table.edition);
  FinishTableLayout(grid);
  return build;
}

}  // namespace stats
