#pragma once
// Tables 1 to 3 of the menu group "常 规 表": the composite table
// "综 合 表", the sum table "和 值 表" and the sum-tail table "和 尾 表".
// Each lies on three fixed columns; the composite table has five forecast
// rows below the draws, so its frame is laid with ShownDrawCount + 5 draw
// rows.

#include "platform/grid/grid.hpp"
#include "stats/core/engine/table_context.hpp"

namespace stats {

// The composite table's forecast rows, between the draws and the summary rows.
inline constexpr int kCompositeForecastRows = 5;

// "综 合 表"
STATS_TABLE_ROUTINES(CompositeTable);

// "和 值 表"
STATS_TABLE_ROUTINES(SumTable);

// "和 尾 表"
STATS_TABLE_ROUTINES(SumTailTable);

// A click on cell (row, column) of the shown composite table: in a forecast
// row (ShownDrawCount + 2 to + 6) and one of the four digit blocks (columns
// 3 to 42), a cell on its block's band colour is marked yellow with its
// column's digit, a marked one goes back to the band colour and is emptied.
// Returns whether the cell changed; anywhere else nothing changes. The
// caller makes sure the composite table is the one shown.
bool ToggleCompositeForecastCell(grid::GridModel& grid, int shown_draws, int row, int column);

}  // namespace stats
