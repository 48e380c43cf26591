#pragma once
// The rows of the walked history turned into bit columns by bit-matrix
// transposes, 64 records at a time.

#include "stats/core/engine/hit_bits.hpp"
#include "stats/core/engine/history_walk.hpp"
#include "stats/core/engine/table_statistics.hpp"

namespace stats::walk {

// The rows turned into columns, 64 records at a time, each record's row
// read where it lies, or with the rules kept by key, ORed with its key row
// first. Writes every word of every column of `bits`.
// `number_rows_named`: whether any number row names a column.
void TransposeRows(const WalkedHistory& walked, const TableShape& shape, bool number_rows_named, HitBits& bits);

}  // namespace stats::walk
