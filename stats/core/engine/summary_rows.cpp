/*
 * Fills the block of eight rows under the draws, one grid column per statistic column, either
 * computed from the column statistics or replayed from a record. Computing can fill that record as
 * it goes: a bit mask per column, the cell texts run together in one string, and the end offset of
 * each text. The replay walks the same three sequences without any arithmetic, so it needs the
 * groups in the same order and with the same counts as when the record was made. Both check for a
 * stop before each column if the options ask for it.
 */
#include "stats/core/engine/summary_rows.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "stats/core/engine/table_frame.hpp"
#include "stats/core/numeric.hpp"

namespace stats::walk {

namespace {

// Which of a column's cells were written, as TableFigures keeps them.
constexpr int kSummaryCells = 8;
// The first bit above the eight cell bits, so mask and red flag share one 16-bit value.
constexpr std::uint16_t kSummaryRed = 1u << kSummaryCells;

}  // namespace

BuildResult WriteSummaryRows(const TableBuild& build, std::span<const StatGroup> groups, const WalkOptions& options,
                             const std::vector<ColumnStatistics>& stats, long long pool_size, TableFigures* record) {
  grid::GridModel& g = *build.grid;
  const int row_current = SummaryRow(g, 1);
  const double n = build.shown_draws;
  const double t = static_cast<double>(pool_size);
  if (record) {
    // Nothing is cleared here, and the replay reads from the start of each sequence, so the record
    // has to arrive empty. Four characters a cell is a guess for reserving, not a limit.
    const std::size_t cells = stats.size() * kSummaryCells;
    record->summary_cells.reserve(stats.size());
    record->summary_text_ends.reserve(cells);
    record->summary_texts.reserve(cells * 4);
  }
  // Cell i of the column, written and kept in the order of the rows.
  const auto keep = [&](std::string_view text) {
    record->summary_texts.append(text);
    // An end offset is enough, as each text begins where the one before ended: "12" then "0" are
    // kept as "120" with ends 2 and 3.
    record->summary_text_ends.push_back(static_cast<std::uint32_t>(record->summary_texts.size()));
  };
  const auto write_whole = [&](int i, int column, long long value) {
    // The longest 64-bit value takes 20 characters with its sign. to_chars writes no terminator,
    // so the length comes from the pointer it returns.
    char text[24];
    const std::string_view written(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
    g.WriteCell(row_current + i, column, written);
    if (record) keep(written);
  };
  // A rounded quotient as the grid writes a number: a whole one as a whole
  // number, another as the grid formats it.
  const auto write_rounded = [&](int i, int column, double value) {
    // The upper bound keeps the cast to long long exact; a NaN fails the comparisons and goes to
    // the grid as a double.
    if (value >= 0 && value < 1e12 && value == std::floor(value)) return write_whole(i, column, static_cast<long long>(value));
    g.WriteCell(row_current + i, column, value);
    // Read back from the grid, so that the replay writes the text the grid made of the number.
    if (record) keep(g.ReadCell(row_current + i, column));
  };
  for (const StatGroup& group : groups) {
    for (int k = 0; k < group.count; ++k) {
      // After a stop the record covers just the columns done so far and cannot be replayed for the
      // whole table.
      if (options.test_stop_in_summary && build.StopRequested()) return BuildResult::kStopped;
      const ColumnStatistics& s = stats[static_cast<std::size_t>(group.first + k)];
      const int column = build.fixed_columns + group.first + k;
      // The exceptions are listed by position within the group (k), not by table column.
      const bool has_condition = group.has_count_condition && pool_size > 0 &&
                                 std::find(group.columns_without_condition.begin(),
                                           group.columns_without_condition.end(),
                                           k) == group.columns_without_condition.end();
      const double c = static_cast<double>(s.pool_matches);
      // With an empty pool this divides by zero in floating point, but has_condition is then false
      // and the result goes unused.
      const double likelihood = (s.current_omission + 1) * c / t;
      // Judged at two decimals though shown at one: X 39, C 51, T 1000 give 40 * 51 / 1000 = 2.04,
      // which shows as 2 and is red.
      const bool red = has_condition && NumberGreater(RoundHalfAwayFromZero(likelihood, 2), 2);
      // The mask must match the writes below, or the replay puts texts in the wrong rows.
      // 0b1101011 leaves out rows 2, 4 and 7, the three quotients.
      if (record) record->summary_cells.push_back(has_condition ? 0b11111111 | (red ? kSummaryRed : 0) : 0b1101011);
      write_whole(0, column, s.current_omission);
      write_whole(1, column, s.previous_omission);
      if (has_condition) write_rounded(2, column, RoundHalfAwayFromZero(c / t * n, 0));
      write_whole(3, column, s.shown_hits);
      if (has_condition) write_rounded(4, column, RoundHalfAwayFromZero(c / t * 100 / group.proportion_divisor, 0));
      write_whole(5, column, s.max_omission);
      write_whole(6, column, s.max_run);
      if (has_condition) {
        write_rounded(7, column, RoundHalfAwayFromZero(likelihood, 1));
        if (red) g.SetBackColour(row_current + 7, column, row_current + 7, column, kMarkRed);
      }
    }
  }
  return BuildResult::kDone;
}

BuildResult WriteKeptSummaryRows(const TableBuild& build, std::span<const StatGroup> groups,
                                 const WalkOptions& options, const TableFigures& figures) {
  grid::GridModel& g = *build.grid;
  const int row_current = SummaryRow(g, 1);
  const std::string_view texts = figures.summary_texts;
  // cell advances once per column, text once per written cell, and text_begin is the character
  // offset where the next text starts.
  std::size_t cell = 0, text = 0, text_begin = 0;
  for (const StatGroup& group : groups) {
    for (int k = 0; k < group.count; ++k) {
      if (options.test_stop_in_summary && build.StopRequested()) return BuildResult::kStopped;
      const int column = build.fixed_columns + group.first + k;
      const std::uint16_t written = figures.summary_cells[cell++];
      for (int i = 0; i < kSummaryCells; ++i) {
        // An unwritten cell has no kept text, so neither text cursor may move for it.
        if ((written >> i & 1) == 0) continue;
        const std::size_t end = figures.summary_text_ends[text++];
        g.WriteCell(row_current + i, column, texts.substr(text_begin, end - text_begin));
        text_begin = end;
      }
      if (written & kSummaryRed) g.SetBackColour(row_current + 7, column, row_current + 7, column, kMarkRed);
    }
  }
  return BuildResult::kDone;
}

}  // namespace stats::walk
