/*
 * Works out which records a table shows and adjusts a grid after a table is loaded into it.
 * FinishShownTable measures the scrolling columns before it widens any, and the slider later
 * computes from those returned widths. Omission numbers are told apart from table content by font
 * style alone, so writing and clearing them must agree on style 0.
 */
#include "stats/driver/table_display.hpp"

#include <algorithm>

#include "stats/core/digit_classes.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "stats/core/engine/table_frame.hpp"

namespace stats {

ShownWindow ComputeShownWindow(int record_count, int requested_draw_count) {
  // A negative count becomes 0 because std::clamp needs its lower bound not above its upper one.
  const int records = std::max(record_count, 0);
  ShownWindow w;
  w.shown_draws = std::clamp(requested_draw_count, 0, records);
  // Records count from 1: 100 records with 60 requested start at 41. With no draw shown this is
  // one past the last record.
  w.first_shown_record = records - w.shown_draws + 1;
  return w;
}

std::string DrawCountText(const ShownWindow& window) { return std::to_string(window.shown_draws); }

std::vector<int> ScrollingColumnWidths(const grid::GridModel& grid) {
  std::vector<int> widths;
  for (int c = grid.FixedColumns(); c < grid.ColumnCount(); ++c) widths.push_back(grid.ColumnWidth(c));
  return widths;
}

void WidenNarrowColumns(grid::GridModel& grid, const std::vector<int>& column_widths) {
  const int fixed = grid.FixedColumns();
  for (std::size_t k = 0; k < column_widths.size(); ++k) {
    if (column_widths[k] < 30) grid.SetColumnWidth(fixed + static_cast<int>(k), column_widths[k] + 8);
  }
}

std::vector<int> FinishShownTable(grid::GridModel& grid, Edition edition) {
  std::vector<int> widths = ScrollingColumnWidths(grid);
  if (edition == Edition::kZorbin) WidenNarrowColumns(grid, widths);
  if (grid.RowCount() > 0 && grid.ColumnCount() > 1) grid.SetCurrentCell(grid.RowCount() - 1, 1);
  grid.SetFixedBackColour(kGridAccentColour);
  return widths;
}

int ShowOmissionValues(grid::GridModel& grid, int mode, int shown_draws) {
  const int columns = grid.ColumnCount();
  if (mode == 1) {
    // Draws start at row 2, so 60 draws end at row 61, or earlier if the grid is shorter.
    const int last_row = std::min(shown_draws + 1, grid.RowCount() - 1);
    for (int c = 2; c < columns; ++c) {
      int count = 0;
      for (int r = 2; r <= last_row; ++r) {
        // A filled cell restarts the count: empty, empty, hit, empty gives 1, 2, the hit, 1.
        if (!grid.ReadCell(r, c).empty()) {
          count = 0;
          continue;
        }
        grid.SetFontStyle(r, c, r, c, 0);
        grid.SetTextColour(r, c, r, c, kOmissionTextColour);
        grid.WriteCell(r, c, count + 1);
        ++count;
      }
    }
    return 1;
  }
  // With 70 rows this stops at row 61 and leaves the last 8 alone; 10 rows or fewer clear nothing.
  const int last_row = grid.RowCount() - 9;
  for (int c = 2; c < columns; ++c) {
    for (int r = 2; r <= last_row; ++r) {
      if (grid.FontStyle(r, c) == 0 && !grid.ReadCell(r, c).empty()) grid.WriteCell(r, c, std::string_view{});
    }
  }
  return 0;
}

void ApplyColumnWidthSlider(grid::GridModel& grid, const std::vector<int>& column_widths, int position) {
  const int fixed = grid.FixedColumns();
  const int scrolling = grid.ColumnCount() - fixed;
  for (int k = 0; k < scrolling && k < static_cast<int>(column_widths.size()); ++k) {
    // Tests the stored width, not the current one, so a column already pushed past 29 still
    // follows the slider: stored 25 gives 35 at position 10, then 28 at 3.
    if (column_widths[k] <= 29) grid.SetColumnWidth(fixed + k, column_widths[k] + position);
  }
}

std::string ClassMembersText(const DigitClasses& classes, int group, int item) {
  if (group != kClassTableGroup) return {};
  std::string text;
  if (item == 1) {
    text += "天：";
    text += GetHeavenEarthManDigits(classes, "天");
    text += "\r\n地：";
    text += GetHeavenEarthManDigits(classes, "地");
    text += "\r\n人：";
    text += GetHeavenEarthManDigits(classes, "人");
    return text;
  }
  // Other items, such as 4 and 6, leave the text empty.
  if (item == 0 || item == 2 || item == 3 || item == 5 || item == 7 || item == 8) {
    constexpr std::string_view kLabels[] = {"笑", "眯", "乐", "呵", "顺", "利"};
    for (std::string_view label : kLabels) {
      if (!text.empty()) text += "\r\n";
      text += label;
      text += "：";
      text += GetClassDigits(classes, label);
    }
  }
  return text;
}

}  // namespace stats
