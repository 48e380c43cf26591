#include "stats/core/engine/distinct_rows.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>

namespace stats::walk {

namespace {

// Sets record r's bit in the columns of `row` (readable columns only).
inline void ScatterRow(HitBits& bits, const std::uint64_t* row, int row_words, int r) {
  const int w = (r - 1) / 64;
  const std::uint64_t bit = std::uint64_t{1} << ((r - 1) % 64);
  for (int j = 0; j < row_words; ++j) {
    for (std::uint64_t x = row[j]; x != 0; x &= x - 1) bits.Column(64 * j + std::countr_zero(x))[w] |= bit;
  }
}

// The columns from the records of each distinct number row: a bit per
// record into the words of its row, then those words into the row's
// columns. The records with rows of their own are left to the caller.
void OrDistinctRowWords(const WalkedHistory& walked, const DistinctRows& distinct, HitBits& bits) {
  // The number rows may name nothing (every column is a keyed rule's).
  if (distinct.set_bits == 0) return;
  const OrWordsFunction or_words = OrWordsOfProcessor();
  const auto words = static_cast<std::size_t>(bits.words());
  // Per row of the walk, its distinct row; the records with rows of their
  // own go into one more, unused, and set their bits in their columns
  // afterwards. A word of 64 records is gathered for every distinct row at
  // once, then stored in its place, so that the words need no clearing.
  const std::size_t distinct_rows = distinct.first_number.size();
  const auto records = std::make_unique_for_overwrite<std::uint64_t[]>(distinct_rows * words);
  std::vector<std::uint32_t> distinct_of(walked.used_rows, static_cast<std::uint32_t>(distinct_rows));
  std::copy_n(distinct.row_of_number.begin(), WalkedHistory::kNumberRows, distinct_of.begin());
  std::vector<std::uint64_t> word_of(distinct_rows + 1);
  const std::uint32_t* const row_of = walked.row_of.get();
  const std::uint32_t* const index = distinct_of.data();
  std::uint64_t* const word = word_of.data();
  for (std::size_t w = 0; w < words; ++w) {
    const int in_word = std::min(64, walked.records - 64 * static_cast<int>(w));
    const std::uint32_t* const of = row_of + 64 * w;
    std::fill(word_of.begin(), word_of.end(), 0);
    for (int b = 0; b < in_word; ++b) word[index[of[b]]] |= std::uint64_t{1} << b;
    for (std::size_t d = 0; d < distinct_rows; ++d) records[d * words + w] = word[d];
  }
  for (std::size_t d = 0; d < distinct.first_number.size(); ++d) {
    const std::uint64_t* row = walked.Row(distinct.first_number[d]);
    for (int j = 0; j < walked.row_words; ++j) {
      for (std::uint64_t x = row[j]; x != 0; x &= x - 1) {
        bits.OrColumn(64 * j + std::countr_zero(x), records.get() + d * words, or_words);
      }
    }
  }
}

}  // namespace

DistinctRows FindDistinctRows(const WalkedHistory& walked) {
  DistinctRows d;
  d.row_of_number.assign(WalkedHistory::kNumberRows, 0);
  // Open addressing over a hash of the row's words.
  constexpr std::size_t kSlots = 2048;
  constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
  std::vector<std::uint32_t> slots(kSlots, kEmpty);
  const auto words = static_cast<std::size_t>(walked.row_words);
  for (int n = 0; n < WalkedHistory::kNumberRows; ++n) {
    if (!walked.number_known[static_cast<std::size_t>(n)]) continue;
    const std::uint64_t* row = walked.Row(static_cast<std::uint32_t>(n));
    std::uint64_t h = 0;
    for (std::size_t j = 0; j < words; ++j) h = (h ^ row[j]) * 0x9E3779B97F4A7C15ull;
    for (std::size_t slot = (h >> 40) % kSlots;; slot = (slot + 1) % kSlots) {
      const std::uint32_t e = slots[slot];
      if (e == kEmpty) {
        slots[slot] = static_cast<std::uint32_t>(d.first_number.size());
        d.row_of_number[static_cast<std::size_t>(n)] = static_cast<std::uint32_t>(d.first_number.size());
        d.first_number.push_back(static_cast<std::uint32_t>(n));
        for (std::size_t j = 0; j < words; ++j) d.set_bits += std::popcount(row[j]);
        break;
      }
      if (std::equal(row, row + words, walked.Row(d.first_number[e]))) {
        d.row_of_number[static_cast<std::size_t>(n)] = e;
        break;
      }
    }
  }
  return d;
}

void ColumnsFromDistinctRows(const WalkedHistory& walked, const DistinctRows& distinct, HitBits& bits) {
  OrDistinctRowWords(walked, distinct, bits);
  bits.ClearUnwritten();
  for (const int r : walked.own_row_records) ScatterRow(bits, walked.RowOf(r), walked.row_words, r);
}

}  // namespace stats::walk
