#pragma once
// What the row fillers of the basic tables share: direct access to the
// shown history's records and the marking of a column found by its label.

#include <string_view>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"

namespace stats::basic_tables_detail {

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

}  // namespace stats::basic_tables_detail
