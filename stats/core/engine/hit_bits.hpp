#pragma once
// The history's hits as bit columns, and the scan that reads a column's
// omissions and runs from them a word of 64 draws at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "stats/core/engine/table_statistics.hpp"

namespace stats::walk {

// to[0 .. words-1] |= from[0 .. words-1].
using OrWordsFunction = void (*)(std::uint64_t* __restrict to, const std::uint64_t* __restrict from, int words);

// The hits of the whole history, one bit per column and record: word w of
// column k holds records 64w + 1 .. 64w + 64 (lowest bit first). Omissions
// and runs are runs of clear and set bits, found a word at a time; the
// words of a column lie together, in the order the scan reads them.
// Columns that are mostly made of whole words of records (the distinct
// rows, the keys) need not be cleared first: started kUnwritten, a column
// takes its first words as they are and ORs in the rest, and
// ClearUnwritten clears only the columns nothing was put in, before any
// single bit is set.
class HitBits {
 public:
  // kWhole: the caller writes every word of every column.
  enum Start { kClear, kUnwritten, kWhole };
  HitBits(int columns, int records, Start start = kClear)
      : words_((records + 63) / 64),
        bits_(std::make_unique_for_overwrite<std::uint64_t[]>(static_cast<std::size_t>(columns) * Words())),
        written_(static_cast<std::size_t>(columns), start != kUnwritten) {
    if (start == kClear) std::fill_n(bits_.get(), static_cast<std::size_t>(columns) * Words(), 0);
  }
  int words() const { return words_; }
  // Word w of column k.
  std::uint64_t Word(int k, int w) const { return bits_[Index(k, w)]; }
  std::uint64_t& Word(int k, int w) { return bits_[Index(k, w)]; }
  // The words of column k.
  const std::uint64_t* Column(int k) const { return bits_.get() + Index(k, 0); }
  std::uint64_t* Column(int k) { return bits_.get() + Index(k, 0); }

  // Column k |= the words of records `from` (one word per 64 records),
  // ORed by `or_words` (OrWordsNarrow or OrWordsWide).
  void OrColumn(int k, const std::uint64_t* __restrict from, OrWordsFunction or_words) {
    std::uint64_t* __restrict to = Column(k);
    if (!written_[static_cast<std::size_t>(k)]) {
      written_[static_cast<std::size_t>(k)] = 1;
      std::copy_n(from, Words(), to);
      return;
    }
    or_words(to, from, words_);
  }
  // Clears the columns nothing was ORed into; every column is then readable.
  void ClearUnwritten() {
    for (std::size_t k = 0; k < written_.size(); ++k) {
      if (written_[k]) continue;
      written_[k] = 1;
      std::fill_n(Column(static_cast<int>(k)), Words(), 0);
    }
  }

 private:
  std::size_t Words() const { return static_cast<std::size_t>(words_); }
  std::size_t Index(int k, int w) const { return static_cast<std::size_t>(k) * Words() + static_cast<std::size_t>(w); }
  int words_;
  std::unique_ptr<std::uint64_t[]> bits_;
  std::vector<std::uint8_t> written_;  // per column: its words hold its records so far
};

// The OR of whole words in the widest form the processor has.
OrWordsFunction OrWordsOfProcessor();

// The figures of the first `columns` columns of `bits` over `records`
// records, the shown draws being those after `last_unshown`: per column
// the longest omission and run, read the way its hits call for, the shown
// hits (and `extra_shown`, the occurrences beyond the first the shown
// draws name), the current and previous omission and the current run.
std::vector<ColumnStatistics> ScanColumns(const HitBits& bits, int records, int last_unshown,
                                          std::span<const int> extra_shown, int columns);

}  // namespace stats::walk
