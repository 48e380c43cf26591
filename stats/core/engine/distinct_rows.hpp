#pragma once
// The number rows that are alike, and the bit columns made from them: a
// history whose numbers name few different rows takes its columns a whole
// word of 64 records at a time, without a transpose.

#include <cstdint>
#include <vector>

#include "stats/core/engine/hit_bits.hpp"
#include "stats/core/engine/history_walk.hpp"

namespace stats::walk {

// The number rows that are alike, found once: a history of 1,000 numbers
// often names only a few different rows (the sum table, 28).
struct DistinctRows {
  std::vector<std::uint32_t> row_of_number;  // per number with a row: its distinct row
  std::vector<std::uint32_t> first_number;   // per distinct row, the number that has it first
  long long set_bits = 0;                    // over the distinct rows
};

DistinctRows FindDistinctRows(const WalkedHistory& walked);

// The columns of `bits` (started HitBits::kUnwritten) from the records of
// each distinct number row, then the records with rows of their own bit
// by bit: every column is readable afterwards.
void ColumnsFromDistinctRows(const WalkedHistory& walked, const DistinctRows& distinct, HitBits& bits);

}  // namespace stats::walk
