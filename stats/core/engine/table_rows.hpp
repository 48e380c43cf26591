#pragma once
// What the row fillers of the basic tables share: direct access to the
// shown history's records and the marking of a column found by its label.

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_context.hpp"
#include "stats/core/inline_text.hpp"
#include "stats/core/engine/table_frame.hpp"

namespace stats {

inline constexpr std::size_t kIssueField = 1;   // field 2, "期号"
inline constexpr std::size_t kNumberField = 2;  // field 3, "开奖号"

// The history's records when it is the current database and has the draw
// fields, else null.
inline const recorddb::RecordTable* ShownHistory() {
  const recorddb::RecordTable* history = recorddb::CurrentTable();
  return history && history->field_count() > kNumberField ? history : nullptr;
}

// Leaves the cursor where a record-by-record filler leaves it: `filled`
// records after `first` (after the last record when that runs past it).
inline void PlaceCursorAfter(int first, int filled) {
  recorddb::GoToRecord(first);
  recorddb::Skip(filled);
}

// Marks, in row `row`, the first of `count` columns from `first` whose
// row-1 label is `value`, with that label; nothing when none is.
inline void MarkColumnLabelled(grid::GridModel& g, int row, int first, int count, std::string_view value,
                               grid::ColourRef colour) {
  for (int c = first; c < first + count; ++c) {
    if (g.ReadCell(1, c) == value) {
      g.WriteCell(row, c, value);
      g.SetBackColour(row, c, row, c, colour);
      return;
    }
  }
}

// The draw rows of a table: rows 2 to N + 1 from the first shown record on,
// each with the issue and the number (WriteDrawRowHeader), then
// `mark(grid, row, number)`. A mark that takes a fourth argument is also
// given the number of the draw before (std::nullopt for the first record),
// for the columns that compare a draw with the one before it; a mark that
// takes (grid, row, DrawContext) sees the draw as the statistics walk sees
// it. Tested for the stop flag before each draw; leaves the cursor after
// the last record filled.
// The first shown record of a history of `records` (at least 1).
inline int FirstShownRecord(const TableContext& table, int records) {
  return std::clamp(table.first_shown_record, 1, records);
}
// The rows FillShownDrawRows fills when no stop comes.
inline int ShownRowCount(const TableContext& table, const recorddb::RecordTable& history) {
  const int records = static_cast<int>(history.record_count());
  if (records == 0) return 0;
  return std::max(0, std::min(table.shown_draws, records - FirstShownRecord(table, records) + 1));
}

template <typename Mark>
void FillShownDrawRows(TableContext& table, Mark mark) {
  grid::GridModel& g = *table.grid;
  const recorddb::RecordTable* history = ShownHistory();
  if (!history || history->record_count() == 0) return;
  const int first = FirstShownRecord(table, static_cast<int>(history->record_count()));
  const int rows = ShownRowCount(table, *history);
  int filled = 0;
  for (int i = 1; i <= rows; ++i) {
    if (table.StopRequested()) break;
    const std::size_t record = static_cast<std::size_t>(first + filled - 1);
    const std::string_view number = history->Field(record, kNumberField);
    WriteDrawRowHeader(g, i, history->Field(record, kIssueField), number);
    if constexpr (std::is_invocable_v<Mark&, grid::GridModel&, int, const DrawContext&>) {
      // As the walk does: the sorted digits of the draw before, "a" for the first record.
      const InlineText<3> previous = record > 0 ? GetSortedDigits(history->Field(record - 1, kNumberField))
                                                : InlineText<3>("a");
      mark(g, i + 1, DrawContext{number, previous.view(), static_cast<int>(record) + 1});
    } else if constexpr (std::is_invocable_v<Mark&, grid::GridModel&, int, std::string_view,
                                             std::optional<std::string_view>>) {
      const std::optional<std::string_view> previous =
          record > 0 ? std::optional<std::string_view>(history->Field(record - 1, kNumberField)) : std::nullopt;
      mark(g, i + 1, number, previous);
    } else {
      mark(g, i + 1, number);
    }
    ++filled;
  }
  PlaceCursorAfter(first, filled);
}

}  // namespace stats
