#pragma once
// What the main window shows of a table and around it: the shown window of
// the history, the draw-count box, the class-members box and the layout of
// the visible grid after a table was loaded into it. Pure decisions over
// models; the main window applies them to its controls.

#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/edition.hpp"

namespace stats {

// Shown when the shown history has no record (the filter was too strict).
inline constexpr std::string_view kEmptyHistoryNotice =
    "您提供的条件过于苛刻，没有满足要求的记录。请重新选择！  ";

// Shown when the requested draws make a table larger than the grid holds.
inline constexpr std::string_view kTableTooLargeNotice = "显示期数过多，表格容纳不下。请减少显示期数！  ";

inline constexpr int kDefaultRequestedDrawCount = 60;

// The draws a table shows: the last ShownDrawCount records of the shown
// history, from FirstShownRecord on.
struct ShownWindow {
  int shown_draws = 0;         // ShownDrawCount
  int first_shown_record = 1;  // FirstShownRecord
  friend bool operator==(const ShownWindow&, const ShownWindow&) = default;
};

// The smaller of the record count and the requested count, and the record
// it starts at. A requested count below 0 (the draw-count box takes any
// number) shows no draw instead of laying a frame of negative size.
ShownWindow ComputeShownWindow(int record_count, int requested_draw_count);

// The text of the draw-count box (编辑框1) for a shown window.
std::string DrawCountText(const ShownWindow& window);

// ColumnWidths: the widths of the grid's scrolling columns, in order.
std::vector<int> ScrollingColumnWidths(const grid::GridModel& grid);

// The Zorbin edition's widths after a table was shown: every scrolling
// column narrower than 30 becomes 8 wider (29 -> 37; 30 stays 30).
void WidenNarrowColumns(grid::GridModel& grid, const std::vector<int>& column_widths);

// The end of every display: the cell (last row, column 1) becomes current,
// which scrolls the view to the bottom, and the fixed cells take the accent
// colour. In the Zorbin edition the narrow columns are widened too. Returns
// ColumnWidths as they were before.
std::vector<int> FinishShownTable(grid::GridModel& grid, Edition edition);

// ShowOmissionValues on the visible grid. Mode 1: in every column from 2
// on, each empty cell of the draw rows (2 to shown_draws + 1) gets, in plain
// style and the colour 0x800000, the number of draws the column has gone
// without a hit, counting from 1 after each hit. Any other mode empties
// every plain cell (font style 0) of the rows 2 to row count - 9: the cells
// the tables write are bold, so only the omission numbers go. Returns 1 for
// mode 1, else 0.
inline constexpr grid::ColourRef kOmissionTextColour = 0x800000;
int ShowOmissionValues(grid::GridModel& grid, int mode, int shown_draws);

// The column-width slider (Tavrin edition): every scrolling column that was
// 29 or narrower at the last display becomes that width + `position`; each
// call starts again from the stored widths.
void ApplyColumnWidthSlider(grid::GridModel& grid, const std::vector<int>& column_widths, int position);

// The text of the class-members box (编辑框2) for the menu's current
// position: the heaven/earth/man digits for "Tav三分类", the six two-way
// class digit lists for the class tables that use them, else empty; under
// the digit classes `classes`.
std::string ClassMembersText(const DigitClasses& classes, int group, int item);

// Whether a request for a class table reloads the digit classes of the
// chosen number type: always, unless transform is off (启用变换 unchecked)
// and the class types are fixed (固定Tav数 checked).
inline bool ShouldReloadDigitClasses(bool transform_enabled, bool class_types_fixed) {
  return transform_enabled || !class_types_fixed;
}

}  // namespace stats
