#pragma once
// The walk over the history: one pass over the records that gives each
// draw its row of bits over the table's columns.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/recorddb/recorddb.hpp"
#include "stats/core/engine/table_statistics.hpp"

namespace stats::walk {

inline constexpr std::size_t kNumberField = 2;  // field 3 of a history record

// What the walk learns of the history: a row of bits over the columns for
// every record, kept as an index into a table of rows. Rows 0-999 are the
// number rows, what the number rules name for each three-digit number; a
// record whose hits are just those shares its number's row, any other
// record (a shown draw, a draw other rules look at, a text that is not
// three digits) has a row of its own after them. The unshown draws of a
// rule kept by key (KeptByKey) are not in their rows: each such draw has a
// row of the columns its keys name besides (key_rows). Per column, the
// occurrences beyond the first that the shown draws name.
struct WalkedHistory {
  static constexpr int kNumberRows = 1000;
  int records = 0;
  int words = 0;  // words of 64 records
  int last_unshown = 0;  // the records after this one are the shown draws
  int row_words = 0;
  // With rules kept by key, per record from record 1 a row of the columns
  // their keys name for it, clear for a record whose own row holds them;
  // null otherwise.
  std::unique_ptr<std::uint64_t[]> key_rows;
  // Per record, from record 1; the walk gives every record its row.
  std::unique_ptr<std::uint32_t[]> row_of;
  std::vector<std::uint64_t> rows;  // clear beyond the rows handed out
  std::uint32_t used_rows = kNumberRows;
  std::vector<int> own_row_records;  // the records with rows of their own, in order
  std::vector<std::uint8_t> number_known;  // per number: its row is filled
  int numbers_known = 0;                   // how many of them
  std::vector<int> extra_shown;

  std::uint64_t* Row(std::uint32_t i) { return rows.data() + static_cast<std::size_t>(i) * row_words; }
  std::uint64_t* KeyRow(int r) { return key_rows.get() + static_cast<std::size_t>(r - 1) * row_words; }
  const std::uint64_t* Row(std::uint32_t i) const { return rows.data() + static_cast<std::size_t>(i) * row_words; }
  const std::uint64_t* RowOf(int r) const {
    return rows.data() + static_cast<std::size_t>(row_of[static_cast<std::size_t>(r - 1)]) * row_words;
  }
  // A clear row of record r's own.
  std::uint64_t* NewRow(int r) {
    const std::uint32_t i = used_rows++;
    const std::size_t end = static_cast<std::size_t>(used_rows) * static_cast<std::size_t>(row_words);
    if (end > rows.size()) rows.resize(std::max(end, rows.size() * 2), 0);
    row_of[static_cast<std::size_t>(r - 1)] = i;
    own_row_records.push_back(r);
    return Row(i);
  }
};

// Walks `history` with the rules of `groups` into `out`. False when the
// stop flag was seen.
bool WalkHistory(const TableBuild& build, std::span<const StatGroup> groups, const TableShape& shape,
                 const recorddb::RecordTable& history, WalkedHistory& out);

}  // namespace stats::walk
