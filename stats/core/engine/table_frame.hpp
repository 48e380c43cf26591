#pragma once
// The skeleton every statistics table shares: two header rows, one row per
// shown draw, nine summary rows; two or three fixed columns (issue, number
// and optionally the draw's own value) and the table's statistic columns.

#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "stats/core/edition.hpp"

namespace stats {

// Colours of the tables (0x00BBGGRR).
inline constexpr grid::ColourRef kGridBandColour = 0xFF9C6F;
inline constexpr grid::ColourRef kGridBandColourLight = 0xFFBB9B;
inline constexpr grid::ColourRef kGridAccentColour = 0xFF6D4E;
inline constexpr grid::ColourRef kGroupThreeColour = 0x005E00;
inline constexpr grid::ColourRef kMarkYellow = 0x00FFFF;
inline constexpr grid::ColourRef kMarkRed = 0x0000FF;
inline constexpr grid::ColourRef kMarkGreen = 0x00E080;
inline constexpr grid::ColourRef kHeaderTextWhite = 0xFFFFFF;

// Number of summary rows the frame lays (the last is deleted when the
// layout is finished).
inline constexpr int kSummaryRowCount = 9;

// The most columns a table's header may lay. The frame makes sure that the
// grid holds that many for every row, so that no header's column count is
// refused once the frame is laid.
inline constexpr int kMaxTableColumns = 128;

// Lays the frame on an empty grid: the fixed columns (`fixed_columns`, 2 or
// 3) and every row, `draw_rows` of them between the headers and the
// summary rows (the shown draws, plus extra rows for the composite table),
// with the fixed titles; `shown_draws` stands in two of them. The header
// then sets the table's column count, and FinishTableLayout styles the
// columns the table has. False, with the grid left empty, when the grid
// cannot hold that many rows of kMaxTableColumns columns: the table is too
// large to build.
bool LayOutTableFrame(grid::GridModel& grid, int draw_rows, int fixed_columns, int shown_draws);

// The grid row of summary row `i` (1 = the first, "本  期  遗  漏"), counted
// from the grid's row count before the layout is finished.
inline int SummaryRow(const grid::GridModel& grid, int i) { return grid.RowCount() - kSummaryRowCount - 1 + i; }

// Deletes the columns a table does not show in the edition ("Zorbin" only),
// in one pass; returns how many were deleted.
int RemoveEditionColumns(grid::GridModel& grid, int group, int item, Edition edition);

// The styles of the frame over every column the table has (font 仿宋, bold,
// centred, white header text and fixed columns, the font heights), the
// fixed-column widths, the merged title of column 2, and deletion of the
// last summary row.
void FinishTableLayout(grid::GridModel& grid);

// Columns 0 and 1 of grid row i + 1: the issue without its first two
// characters (its last five) and the number, the number cell coloured by
// its group type.
void WriteDrawRowHeader(grid::GridModel& grid, int i, std::string_view issue, std::string_view number);

// One group of statistic columns as a header builder lays it: the title
// merged over the group in row 0, the labels in row 1, the widths, and the
// band colour from row 2 to the grid's last row (`band` 0 for none).
struct ColumnGroupLayout {
  int first_column;  // grid column of the group's first column
  std::string_view title;
  std::vector<std::string_view> labels;
  int width;
  grid::ColourRef band;
  bool has_band = true;
};
void LayOutColumnGroup(grid::GridModel& grid, const ColumnGroupLayout& group);

// Marks a hit cell of a draw row: its value as text on a background colour.
void MarkCell(grid::GridModel& grid, int row, int column, std::string_view text, grid::ColourRef colour = kMarkYellow);

}  // namespace stats
