#pragma once
// One table's build on its grid, from the frame to the finished layout:
// the steps every build of a table takes, shared by the driver and the
// table benchmarks, so that what is measured is what a user waits for.
// Selecting the history, pausing and saving the cache file stay with the
// driver.

#include "stats/core/engine/table_context.hpp"
#include "stats/driver/table_dispatch.hpp"

namespace stats {

// What stopped a build before its statistics; the grid is empty then.
enum class TableGridFault {
  kNone,
  kTooLarge,     // more rows or columns than a table can hold
  kLayoutFault,  // a retitle names a cell the header did not lay
};

struct TableGridBuild {
  TableGridFault fault = TableGridFault::kNone;
  BuildResult result = BuildResult::kDone;  // the statistics' result, when there is no fault
};

// Lays the frame on table.grid for `entry` (null: a table without
// routines, which keeps the bare frame) with table.shown_draws draws, goes
// to table.first_shown_record of the current database, runs the header,
// the entry's retitles, the rows and the statistics, deletes the columns
// the edition does not show at menu position `group`, `item`, and
// finishes the layout. Sets table.fixed_columns from the entry; every
// other input of `table` is the caller's.
TableGridBuild BuildTableGrid(TableContext& table, const TableEntry* entry, int group, int item);

}  // namespace stats
