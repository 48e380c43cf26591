#include "stats/core/engine/table_walk.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
// A transpose and a scan twice as wide, for processors that have AVX2,
// chosen when the walk runs (the program is built for every x86-64
// processor). Not in the Windows build: GCC does not align the stack there
// for the 32-byte vectors these functions keep (it assumes 16 bytes), and
// an aligned access to one would fault.
#define STATS_WIDE_VECTORS 1
#include <immintrin.h>
// The wide forms also count and find bits with one instruction each: every
// processor with AVX2 has these too (the plain build calls a routine for a
// bit count and tests for zero around every bit search).
#define STATS_WIDE_TARGET "avx2,bmi,lzcnt,popcnt"
#endif

#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/candidate_pool.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/inline_text.hpp"
#include "stats/core/numeric.hpp"

namespace stats {

namespace {

constexpr std::size_t kNumberField = 2;  // field 3 of a history record
constexpr std::size_t kPoolNumberField = 0;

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

// The longest run of set bits in `x` if it is longer than `at_least`,
// otherwise `at_least`. A word that is not full holds no run longer than
// 63. The test for a longer run doubles its reach with each step, so a word
// costs a few operations once the longest run is long; the number of steps
// follows from the longest run so far alone, which keeps the branches of a
// column's scan predictable.
int LongerRun(std::uint64_t x, int at_least) {
  if (at_least >= 63 || x == 0) return at_least;
  // y marks the bits that start a run of `len` set bits.
  std::uint64_t y = x;
  int len = 1;
  const int want = at_least + 1;
  while (len * 2 <= want) {
    y &= y >> len;
    if (y == 0) return at_least;  // not even a run of 2 * len
    len *= 2;
  }
  y &= y >> (want - len);
  int best = at_least;
  while (y != 0) {
    ++best;
    y &= y >> 1;
  }
  return best;
}

// The runs of set and of clear bits over the words of one column, the
// last word holding `used` records (1-64), found one of three ways, as
// the first words suggest (ScanRuns). A rarely hit column is read hit by
// hit, its omissions the gaps between them (RunsFromHits). A run of up to
// kShortRun bits lies inside one word of the column read two ways: its
// words as they are, and its words read from their middle (the high half
// of a word and the low half of the next); so short runs, those of a
// column hit in a good part of the draws, come from tests inside words
// alone, the two ways read together (LongestShort). Longer ones (the
// clear bits of a column hit in few draws: long omissions) come from
// chaining the runs that reach an edge of a word across words, then
// looking inside the words for a longer one (LongestAcrossWords,
// LongestInside), as do short runs that turn out to reach kShortRun.
struct ColumnRuns {
  int longest_set = 0;
  int open_set = 0;  // the run of set bits that reaches the last record
  int longest_clear = 0;
};

// The longest run of set bits inside one of the words of a column (the
// clear bits with kClear; `last` stands for the last word), if longer than
// `best`, else `best`. Eight words at a time are tested together for a
// run of best + 1, with the same shifts for each word, and only a block
// that holds one is looked at word by word.
// N words a vector, as the compiler's vector extension has them: two for
// SSE2, four for AVX2 (the same code, inlined into a function of either).
using TwoWords = std::uint64_t __attribute__((vector_size(16)));
using FourWords = std::uint64_t __attribute__((vector_size(32)));
template <int N>
using WordVector = std::conditional_t<N == 2, TwoWords, FourWords>;

template <bool kClear, int N>
[[gnu::always_inline]] inline int LongestInside(const std::uint64_t* x, int words, std::uint64_t last, int best) {
  constexpr int kBlock = 8;
  constexpr int kVectors = kBlock / N;
  using V = WordVector<N>;
  const auto word = [&](int w) { return w + 1 < words ? (kClear ? ~x[w] : x[w]) : last; };
  int w = 0;
  for (; w + kBlock < words && best < 62; w += kBlock) {
    const int len = best + 1;
    V y[kVectors];
    for (int i = 0; i < kVectors; ++i) {
      std::memcpy(&y[i], x + w + N * i, sizeof(V));
      if (kClear) y[i] = ~y[i];
    }
    int have = 1;
    for (; have * 2 <= len; have *= 2) {
      for (int i = 0; i < kVectors; ++i) y[i] &= y[i] >> have;
    }
    V any = {};
    for (int i = 0; i < kVectors; ++i) any |= y[i] & (y[i] >> (len - have));
    std::uint64_t found = 0;
    for (int i = 0; i < N; ++i) found |= any[i];
    if (found == 0) continue;
    for (int i = 0; i < kBlock; ++i) best = LongerRun(word(w + i), best);
  }
  for (; w < words && best < 62; ++w) best = LongerRun(word(w), best);
  return best;
}

constexpr int kShortRun = 33;

template <bool kClear>
inline std::uint64_t OfKind(std::uint64_t x) {
  return kClear ? ~x : x;
}

// The longest run of set bits (clear with kClear; `last` is the last word,
// of that kind and holding only its records) if longer than `best`, else
// `best`, over the runs that start from word `w` on: exact below
// kShortRun, otherwise at least kShortRun. Blocks of
// eight words are tested together for a run of best + 1, both ways of
// reading them, and only a vector that holds one is looked at word by word.
template <bool kClear, int N>
[[gnu::always_inline]] inline int LongestShort(const std::uint64_t* x, int words, std::uint64_t last, int best,
                                               int w = 0) {
  constexpr int kBlock = 8;
  constexpr int kVectors = kBlock / N;
  using V = WordVector<N>;
  const auto* bytes = reinterpret_cast<const unsigned char*>(x);
  // Word w as it is, and read from its middle (w + 1 < words).
  const auto word = [&](int w) { return w + 1 < words ? OfKind<kClear>(x[w]) : last; };
  const auto middle = [&](int w) {
    std::uint64_t m;
    std::memcpy(&m, bytes + 8 * w + 4, sizeof m);
    return w + 2 < words ? OfKind<kClear>(m) : (OfKind<kClear>(x[w]) >> 32) | (last << 32);
  };
  // A block and the word after it come before the last word.
  for (; w + kBlock + 1 < words && best < kShortRun; w += kBlock) {
    const int len = best + 1;
    V y[2 * kVectors];
    for (int i = 0; i < kVectors; ++i) {
      std::memcpy(&y[i], x + w + N * i, sizeof(V));
      std::memcpy(&y[kVectors + i], bytes + 8 * (w + N * i) + 4, sizeof(V));
    }
    if (kClear) {
      for (V& v : y) v = ~v;
    }
    int have = 1;
    for (; have * 2 <= len; have *= 2) {
      for (V& v : y) v &= v >> have;
    }
    V any = {};
    for (V& v : y) {
      v &= v >> (len - have);
      any |= v;
    }
    std::uint64_t found = 0;
    for (int i = 0; i < N; ++i) found |= any[i];
    if (found == 0) continue;
    for (int i = 0; i < 2 * kVectors; ++i) {
      std::uint64_t in = 0;
      for (int j = 0; j < N; ++j) in |= y[i][j];
      if (in == 0) continue;
      const int first = w + N * (i % kVectors);
      for (int j = 0; j < N; ++j) best = LongerRun(i < kVectors ? word(first + j) : middle(first + j), best);
    }
  }
  for (; w < words && best < kShortRun; ++w) {
    best = LongerRun(word(w), best);
    if (w + 1 < words) best = LongerRun(middle(w), best);
  }
  return best;
}

// The longest run of set bits (clear with kClear) that reaches an edge of
// a word, chained across words: a few bit counts a word.
template <bool kClear>
[[gnu::always_inline]] inline int LongestAcrossWords(const std::uint64_t* x, int words, std::uint64_t last, int used) {
  constexpr std::uint64_t kFull = ~std::uint64_t{0};
  int best = 0, open = 0;
  const auto chain = [&](std::uint64_t a) {
    best = std::max(best, open + std::countr_one(a));
    open = a == kFull ? open + 64 : std::countl_one(a);
  };
  int w = 0;
  for (; w + 4 < words; w += 4) {
    for (int i = 0; i < 4; ++i) chain(OfKind<kClear>(x[w + i]));
  }
  for (; w + 1 < words; ++w) chain(OfKind<kClear>(x[w]));
  const std::uint64_t valid = used >= 64 ? kFull : (std::uint64_t{1} << used) - 1;
  best = std::max(best, open + std::countr_one(last));
  open = last == valid ? open + used : std::countl_one(last << (64 - used));
  return std::max(best, open);
}

// The run of set bits that reaches the last record, from the end.
inline int OpenRun(const std::uint64_t* x, int words, std::uint64_t last, int used) {
  int run = std::countl_one(last << (64 - used));
  if (run < used) return run;
  for (int w = words - 1; w-- > 0;) {
    const int top = std::countl_one(x[w]);
    run += top;
    if (top < 64) break;
  }
  return run;
}

// The longest run of one kind (set bits, clear with kClear), from the
// short runs first when `short_first`, otherwise (and when they reach
// kShortRun) from the chain and the words.
template <bool kClear, int N>
[[gnu::always_inline]] inline int LongestRun(const std::uint64_t* x, int words, std::uint64_t last, int used,
                                             bool short_first) {
  int best = 0;
  if (short_first) {
    best = LongestShort<kClear, N>(x, words, last, 0);
    if (best < kShortRun) return best;
  }
  best = std::max(best, LongestAcrossWords<kClear>(x, words, last, used));
  return LongestInside<kClear, N>(x, words, last, best);
}

// The runs of a rarely hit column from its hits one by one, the gaps
// between them being its omissions: cheaper than reading every word
// twice. False, with `runs` unfinished, once the column has more than
// `most` hits.
inline bool RunsFromHits(const std::uint64_t* x, int words, std::uint64_t last1, int used, int most, ColumnRuns& runs) {
  int best1 = 0, best0 = 0, run = 0, previous = -1, hits = 0;  // previous: where the last hit so far is
  const auto read = [&](int w, std::uint64_t a) {
    hits += std::popcount(a);
    for (; a != 0; a &= a - 1) {
      const int at = 64 * w + std::countr_zero(a);
      const int gap = at - previous - 1;
      best0 = std::max(best0, gap);
      run = gap == 0 ? run + 1 : 1;
      best1 = std::max(best1, run);
      previous = at;
    }
    return hits <= most;
  };
  for (int w = 0; w + 1 < words; ++w) {
    if (x[w] != 0 && !read(w, x[w])) return false;
  }
  if (!read(words - 1, last1)) return false;
  const int records = 64 * (words - 1) + used;
  runs.longest_set = best1;
  runs.longest_clear = std::max(best0, records - 1 - previous);
  runs.open_set = previous == records - 1 ? run : 0;
  return true;
}

// How often the first words of a column are hit tells which kinds of run
// are likely to stay short: hit in a quarter of the draws or more, its
// omissions; in three quarters or fewer, its runs; hit in one draw of 64
// or fewer, it is read hit by hit. A guess only: it chooses the cheaper
// way, each gives the same runs.
constexpr int kGuessWords = 16;
constexpr int kMostHitsOneByOne = 200;

template <int N>
[[gnu::always_inline]] inline ColumnRuns ScanRuns(const std::uint64_t* x, int words, int used) {
  ColumnRuns runs;
  if (words == 0) return runs;
  constexpr std::uint64_t kFull = ~std::uint64_t{0};
  const std::uint64_t valid = used >= 64 ? kFull : (std::uint64_t{1} << used) - 1;
  const std::uint64_t last1 = x[words - 1] & valid;
  const std::uint64_t last0 = ~x[words - 1] & valid;
  const int guess_words = std::max(std::min(words - 1, kGuessWords), 1);
  int hits = 0;
  for (int w = 0; w < guess_words; ++w) hits += std::popcount(x[w]);
  const int records = 64 * guess_words;
  if (64 * hits <= records && RunsFromHits(x, words, last1, used, kMostHitsOneByOne, runs)) return runs;
  runs.open_set = OpenRun(x, words, last1, used);
  runs.longest_set = LongestRun<false, N>(x, words, last1, used, 4 * hits <= 3 * records);
  runs.longest_clear = LongestRun<true, N>(x, words, last0, used, 4 * hits >= records);
  return runs;
}

ColumnRuns ScanRunsNarrow(const std::uint64_t* x, int words, int used) { return ScanRuns<2>(x, words, used); }

template <int N>
[[gnu::always_inline]] inline void OrWords(std::uint64_t* __restrict to, const std::uint64_t* __restrict from,
                                           int words) {
  using V = WordVector<N>;
  int w = 0;
  for (; w + N <= words; w += N) {
    V a, b;
    std::memcpy(&a, to + w, sizeof a);
    std::memcpy(&b, from + w, sizeof b);
    a |= b;
    std::memcpy(to + w, &a, sizeof a);
  }
  for (; w < words; ++w) to[w] |= from[w];
}
void OrWordsNarrow(std::uint64_t* __restrict to, const std::uint64_t* __restrict from, int words) {
  OrWords<2>(to, from, words);
}
#if defined(STATS_WIDE_VECTORS)
[[gnu::target(STATS_WIDE_TARGET)]] ColumnRuns ScanRunsWide(const std::uint64_t* x, int words, int used) {
  return ScanRuns<4>(x, words, used);
}
[[gnu::target(STATS_WIDE_TARGET)]] void OrWordsWide(std::uint64_t* __restrict to, const std::uint64_t* __restrict from,
                                                    int words) {
  OrWords<4>(to, from, words);
}
#endif

// The last hit of column k in the words before `word`, as a record number
// (0 for none); `word` becomes the word that holds it.
int LastHit(const HitBits& bits, int k, int& word) {
  for (int w = word; w-- > 0;) {
    const std::uint64_t x = bits.Word(k, w);
    if (x != 0) {
      word = w;
      return 64 * w + 64 - std::countl_zero(x);
    }
  }
  word = 0;
  return 0;
}

// Sets the bits of the columns a group names (0-based from `first`) in a
// row of bits over the table's columns. With `again`, a column the row holds
// already is one more occurrence of it, counted there.
void MarkHits(std::uint64_t* row, int first, std::span<const int> hits, int* again = nullptr) {
  for (const int hit : hits) {
    const auto k = static_cast<unsigned>(first + hit);
    const std::uint64_t bit = std::uint64_t{1} << (k % 64);
    if (again && (row[k / 64] & bit) != 0) ++again[k];
    row[k / 64] |= bit;
  }
}

inline void OrRow(std::uint64_t* row, const std::uint64_t* add, int row_words) {
  // Most tables have at most 64 columns: one word, without a loop.
  if (row_words == 1) {
    row[0] |= add[0];
    return;
  }
  for (int j = 0; j < row_words; ++j) row[j] |= add[j];
}

// The answers of one rule, remembered by a slot (the number, or the rule's
// hit key): the columns as the rule names them, and, with row_words, as a
// row of bits over the table's columns.
class HitCache {
 public:
  HitCache() = default;
  HitCache(int slots, int row_words)
      : row_words_(row_words), known_(static_cast<std::size_t>(slots), 0), where_(static_cast<std::size_t>(slots)),
        rows_(static_cast<std::size_t>(slots) * static_cast<std::size_t>(row_words), 0) {
    columns_.reserve(static_cast<std::size_t>(slots) * 4);
  }
  bool empty() const { return where_.empty(); }
  int slots() const { return static_cast<int>(where_.size()); }
  bool Known(int slot) const { return known_[static_cast<std::size_t>(slot)] != 0; }
  // Known for every slot, for a loop that reads it per draw.
  const std::uint8_t* KnownSlots() const { return known_.data(); }
  // Remembers the columns a rule named (0-based in a group from `first`).
  void Store(int slot, std::span<const int> hits, int first) {
    known_[static_cast<std::size_t>(slot)] = 1;
    where_[static_cast<std::size_t>(slot)] = {static_cast<int>(columns_.size()), static_cast<int>(hits.size())};
    columns_.insert(columns_.end(), hits.begin(), hits.end());
    if (row_words_ > 0) MarkHits(Row(slot), first, hits);
  }
  std::span<const int> Columns(int slot) const {
    const Entry e = where_[static_cast<std::size_t>(slot)];
    return {columns_.data() + e.first, static_cast<std::size_t>(e.second)};
  }
  std::uint64_t* Row(int slot) { return rows_.data() + static_cast<std::size_t>(slot) * row_words_; }
  const std::uint64_t* Row(int slot) const { return rows_.data() + static_cast<std::size_t>(slot) * row_words_; }

 private:
  using Entry = std::pair<int, int>;  // where the columns start, how many
  int row_words_ = 0;
  std::vector<std::uint8_t> known_;  // apart from the entries: looked at for every draw
  std::vector<Entry> where_;
  std::vector<int> columns_;
  std::vector<std::uint64_t> rows_;
};

}  // namespace

const NumberTexts& NumberTexts::Get() {
  static const NumberTexts texts;
  return texts;
}

NumberTexts::NumberTexts() {
  for (int i = 0; i < 1000; ++i) {
    const auto k = static_cast<std::size_t>(i);
    text_[k] = IndexNumber(i);
    sorted_[k] = GetSortedDigits(text_[k]);
    const std::string_view sorted = sorted_[k];
    sorted_index_[k] = static_cast<std::int16_t>((sorted[0] - '0') * 100 + (sorted[1] - '0') * 10 + (sorted[2] - '0'));
  }
}

namespace {

// Puts the cursor back on the database that was current when the build
// started, however the routine ends.
class RestoreCurrent {
 public:
  RestoreCurrent() : path_(recorddb::GetCurrentDatabase()) {}
  ~RestoreCurrent() {
    if (pool_opened_) recorddb::CloseDatabase(pool_);
    if (!path_.empty()) recorddb::SetCurrentDatabase(path_);
  }
  void PoolOpened(const std::filesystem::path& pool) {
    pool_opened_ = true;
    pool_ = pool;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path pool_;
  bool pool_opened_ = false;
};

// The extent of a table's statistic columns.
struct TableShape {
  int columns = 0;        // statistic columns
  int widest = 1;         // the most columns in one group
  int row_words = 0;      // words of a row of bits over the columns
  int group_columns = 0;  // the groups' counts together: the summary rows' columns, in group order
  explicit TableShape(std::span<const StatGroup> groups) {
    for (const StatGroup& group : groups) {
      group_columns += group.count;
      columns = std::max(columns, group.first + group.count);
      widest = std::max(widest, group.count);
    }
    row_words = std::max(1, (columns + 63) / 64);  // a table without columns still has rows
  }
  // Room for what a rule may name for one draw or pool number.
  std::size_t HitRoom() const { return static_cast<std::size_t>(widest) * 4; }
};

// Each rule maps values to columns once, from the labels in row 1.
void PrepareRules(const TableBuild& build, std::span<const StatGroup> groups) {
  std::vector<std::string_view> labels;
  for (const StatGroup& group : groups) {
    labels.clear();
    for (int k = 0; k < group.count; ++k) {
      labels.push_back(build.grid->ReadCell(1, build.fixed_columns + group.first + k));
    }
    group.rule->Prepare(labels);
  }
}

// The phases below are kept out of line, so that a profile of a build
// shows each of them by name.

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

// Rules kept by key have at most this many keys.
inline constexpr int kMaxRecordKeys = 256;

// A draw rule whose unshown draws are kept as the columns of their keys.
bool KeptByKey(const ColumnRule& rule) {
  const int keys = rule.HitKeyCount();
  return !rule.DependsOnlyOnNumber() && keys > 0 && keys <= kMaxRecordKeys;
}

// The first of keys[begin] to keys[end - 1] that is not known, or `end`.
// Out of line, so that its loop keeps everything in registers.
[[gnu::noinline]] std::size_t FirstUnknown(const int* keys, std::size_t begin, std::size_t end,
                                           const std::uint8_t* known) {
  std::size_t i = begin;
  while (i < end && known[static_cast<std::size_t>(keys[i])]) ++i;
  return i;
}

// Phase 1, the walk: one pass over the records, giving each draw its row
// of bits. A rule that depends only on the number is asked once per number
// (and again for the shown draws), and the number rules of a table together
// make one row per number that the draws of that number share, so that
// such a draw costs reading its number and nothing more. A rule with hit keys is asked once per key and
// costs a key per draw: the row of its key's columns when it has few
// keys (KeptByKey), else an OR of its remembered row into the draw's own
// row; only the other rules are asked for every draw. The shown draws go column by column, in
// group order, so that a column named twice is seen as such.
class HistoryWalk {
 public:
  HistoryWalk(std::span<const StatGroup> groups, const TableShape& shape)
      : groups_(groups), row_words_(shape.row_words), caches_(groups.size()), scratch_(shape.HitRoom()) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const ColumnRule& rule = *groups[i].rule;
      // A keyed rule is asked once per key; a number rule with fewer keys
      // than numbers (a value of the number, say) fills the number rows from
      // them (with a key per number, remembering them would only cost).
      const int keys = rule.HitKeyCount();
      if (keys > 0 && (!rule.DependsOnlyOnNumber() || keys < WalkedHistory::kNumberRows)) {
        caches_[i] = HitCache(keys, row_words_);
      }
      // The number rows hold what a number rule names; only the shown draws ask it again.
      (rule.DependsOnlyOnNumber() ? number_groups_ : draw_groups_).push_back(i);
    }
  }

  // False when the stop flag was seen.
  [[gnu::noinline]] bool Run(const TableBuild& build, const recorddb::RecordTable& history, WalkedHistory& out) {
    const int records = static_cast<int>(history.record_count());
    out.records = records;
    out.words = (records + 63) / 64;
    out.last_unshown = std::max(records - build.shown_draws, 0);
    out.row_words = row_words_;
    out.row_of = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(records));
    out.key_rows.reset();
    bool own_rows_for_all = false;
    for (const std::size_t i : draw_groups_) {
      if (!KeptByKey(*groups_[i].rule)) {
        own_rows_for_all = true;
        continue;
      }
      // Every record's key row is put as it is walked.
      if (!out.key_rows) {
        out.key_rows = std::make_unique_for_overwrite<std::uint64_t[]>(static_cast<std::size_t>(records) *
                                                                       static_cast<std::size_t>(row_words_));
      }
    }
    const std::size_t own_rows = own_rows_for_all ? static_cast<std::size_t>(records)
                                                  : static_cast<std::size_t>(records - out.last_unshown + 64);
    out.rows.assign((WalkedHistory::kNumberRows + own_rows) * static_cast<std::size_t>(row_words_), 0);
    out.used_rows = WalkedHistory::kNumberRows;
    out.own_row_records.clear();
    out.extra_shown.assign(static_cast<std::size_t>(row_words_) * 64, 0);
    out.number_known.assign(WalkedHistory::kNumberRows, 0);
    out.numbers_known = 0;
    const NumberTexts& texts = NumberTexts::Get();
    // The number rows of an earlier build of the same rules, when they are
    // kept: every number then has its row before the walk starts.
    const std::optional<NumberRowsKey> kept_key = KeptNumberRowsKey();
    bool rows_were_kept = false;
    if (kept_key) {
      if (const std::shared_ptr<const std::vector<std::uint64_t>> kept = KeptNumberRows().Find(*kept_key, {})) {
        std::copy(kept->begin(), kept->end(), out.rows.begin());
        std::fill(out.number_known.begin(), out.number_known.end(), 1);
        out.numbers_known = WalkedHistory::kNumberRows;
        rows_were_kept = true;
      }
    }
    InlineText<3> previous("a");
    int previous_index = -1;
    int previous_number = -1;
    // The history keeps its numbers between builds: a draw is read as text
    // only where a rule is asked about it.
    const std::span<const std::int16_t> numbers = history.ThreeDigitNumbers(kNumberField);
    // Whether every draw is of three digits (as in every history the
    // program writes), found with a vector minimum: the loops below then
    // need not look for the draws that are not.
    std::int16_t lowest_number = 0;
    for (const std::int16_t number : numbers) lowest_number = std::min(lowest_number, number);
    const bool all_three_digits = lowest_number >= 0;
    // Without rules that look at more than the number, an unshown draw of
    // three digits is its number's row, nothing else (and no draw before it
    // is needed).
    // When every other rule is kept by key, such a draw is its number's row
    // and a row of the columns of its keys.
    const bool keyed = !draw_groups_.empty() && !own_rows_for_all;
    keyed_.clear();
    if (keyed) {
      for (const std::size_t i : draw_groups_) {
        keyed_.push_back({groups_[i].rule.get(), caches_[i].KnownSlots(), i, caches_[i].slots(), caches_[i].Row(0)});
      }
      keys_.resize(keyed_.size() * 64);
    }
    const int common_end = draw_groups_.empty() || keyed ? out.last_unshown : 0;
    std::uint32_t* const row_of = out.row_of.get();
    for (int start = 1; start <= records; start += 64) {
      // The stop flag is seen within 64 draws.
      if (build.StopRequested()) return false;
      const int end = std::min(start + 63, records);
      int r = start;
      const int common = std::min(end, common_end);
      if (!keyed) {
        if (rows_were_kept) {
          // Every number has its row already: a run of three-digit draws is
          // its numbers.
          // The lowest number of the run, so that the test is a vector minimum.
          std::int16_t lowest = 0;
          if (!all_three_digits) {
            for (int i = r; i <= common; ++i) lowest = std::min(lowest, numbers[static_cast<std::size_t>(i - 1)]);
          }
          if (lowest >= 0) {
            for (; r <= common; ++r)
              row_of[r - 1] = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(r - 1)]);
          }
        }
        for (; r <= common; ++r) {
          const int number = numbers[static_cast<std::size_t>(r - 1)];
          if (number < 0) {
            WalkDraw(history, out, r, number, previous, previous_index, previous_number);
            continue;
          }
          if (!out.number_known[static_cast<std::size_t>(number)]) {
            LearnNumberRow(out, {history.Field(static_cast<std::size_t>(r - 1), kNumberField), previous, r, number},
                           number);
          }
          row_of[r - 1] = static_cast<std::uint32_t>(number);
        }
      }
      while (r <= common) {
        // A run of three-digit draws after a three-digit draw (or from the
        // first record) is keyed at once; any other draw alone.
        if (numbers[static_cast<std::size_t>(r - 1)] < 0 || (r > 1 && numbers[static_cast<std::size_t>(r - 2)] < 0)) {
          WalkDraw(history, out, r, numbers[static_cast<std::size_t>(r - 1)], previous, previous_index,
                   previous_number);
          ++r;
          continue;
        }
        int last = all_three_digits ? common : r;
        while (last < common && numbers[static_cast<std::size_t>(last)] >= 0) ++last;
        KeyRun(history, out, numbers, r, last);
        r = last + 1;
        previous_number = numbers[static_cast<std::size_t>(last - 1)];
        previous = texts.SortedOf({}, previous_number);
        previous_index = texts.SortedIndexOf(previous_number);
      }
      for (; r <= end; ++r) {
        WalkDraw(history, out, r, numbers[static_cast<std::size_t>(r - 1)], previous, previous_index, previous_number);
      }
    }
    if (kept_key && !rows_were_kept) {
      // The numbers the history did not draw, as a draw of them would be
      // learnt, so that the kept rows are whole.
      for (int number = 0; number < WalkedHistory::kNumberRows; ++number) {
        LearnNumberRow(out, {texts.Text(number), "a", 1, number}, number);
      }
      const auto first = out.rows.begin();
      KeptNumberRows().Keep(*kept_key, {},
                            std::make_shared<const std::vector<std::uint64_t>>(
                                first, first + WalkedHistory::kNumberRows * static_cast<std::ptrdiff_t>(row_words_)));
    }
    return true;
  }

 private:
  // What the number rows of a table follow from: each number group's place
  // and its rule's kept answers (ColumnRule::KeptAnswers), held here so
  // that the answers outlive the rules of the build that kept the rows.
  struct NumberGroupKey {
    int first;
    int count;
    std::type_index type;
    std::shared_ptr<const void> answers;
    friend bool operator==(const NumberGroupKey& a, const NumberGroupKey& b) {
      return a.first == b.first && a.count == b.count && a.type == b.type && a.answers == b.answers;
    }
  };
  struct NumberRowsKey {
    int row_words;
    std::vector<NumberGroupKey> groups;
    friend bool operator==(const NumberRowsKey&, const NumberRowsKey&) = default;
  };
  static KeptPreparations<NumberRowsKey, std::vector<std::uint64_t>>& KeptNumberRows() {
    static KeptPreparations<NumberRowsKey, std::vector<std::uint64_t>> kept;
    return kept;
  }
  // The key of this table's number rows; none when it has no number rule or
  // one whose answers are not kept.
  std::optional<NumberRowsKey> KeptNumberRowsKey() const {
    if (number_groups_.empty()) return std::nullopt;
    NumberRowsKey key{row_words_, {}};
    for (const std::size_t i : number_groups_) {
      const ColumnRule& rule = *groups_[i].rule;
      std::shared_ptr<const void> answers = rule.KeptAnswers();
      if (!answers) return std::nullopt;
      key.groups.push_back({groups_[i].first, groups_[i].count, std::type_index(typeid(rule)), std::move(answers)});
    }
    return key;
  }

  // Record r other than the common draw: a shown draw asks every rule; an
  // unshown draw takes its number's row and asks the other rules.
  void WalkDraw(const recorddb::RecordTable& history, WalkedHistory& out, int r, int number, InlineText<3>& previous,
                int& previous_index, int& previous_number) {
    const std::string_view text = history.Field(static_cast<std::size_t>(r - 1), kNumberField);
    const DrawContext draw{text, previous, r, number, previous_index, previous_number};
    if (r > out.last_unshown) {
      std::uint64_t* const row = out.NewRow(r);
      for (std::size_t i = 0; i < groups_.size(); ++i) {
        MarkHits(row, groups_[i].first, ColumnsOf(i, draw),
                 groups_[i].count_occurrences ? out.extra_shown.data() : nullptr);
      }
      if (out.key_rows) std::fill_n(out.KeyRow(r), row_words_, 0);
    } else {
      // The draw's own row, made when a rule names columns of the draw alone.
      std::uint64_t* row = nullptr;
      const auto own_row = [&] {
        if (row) return row;
        row = out.NewRow(r);
        if (number >= 0) {
          OrRow(row, out.Row(static_cast<std::uint32_t>(number)), row_words_);
        } else {
          for (const std::size_t i : number_groups_) AddDrawHits(row, i, draw);
        }
        return row;
      };
      if (number >= 0) {
        LearnNumberRow(out, draw, number);
        out.row_of[static_cast<std::size_t>(r - 1)] = static_cast<std::uint32_t>(number);
      } else {
        own_row();
      }
      std::uint64_t* const key_row = out.key_rows ? out.KeyRow(r) : nullptr;
      if (key_row) std::fill_n(key_row, row_words_, 0);
      for (const std::size_t i : draw_groups_) {
        if (key_row && KeptByKey(*groups_[i].rule)) {
          const int slot = SlotOf(i, draw);
          if (slot >= 0) {
            if (!caches_[i].Known(slot)) ColumnsOf(i, draw);
            OrRow(key_row, caches_[i].Row(slot), row_words_);
            continue;
          }
        }
        AddDrawHits(own_row(), i, draw);
      }
    }
    if (!draw_groups_.empty()) {
      const NumberTexts& texts = NumberTexts::Get();
      previous = texts.SortedOf(draw.number, number);
      previous_index = number >= 0 ? texts.SortedIndexOf(number) : -1;
      previous_number = number;
    }
  }

  // Unshown draws `first` to `last` of one word of 64 records, all of three
  // digits, as is the draw before `first`: each rule kept by key gives the
  // keys of them all in one call, and a draw takes the row of the columns
  // of its keys and its number's row. A draw that a rule
  // has no key for is walked alone.
  void KeyRun(const recorddb::RecordTable& history, WalkedHistory& out, std::span<const std::int16_t> numbers,
              int first, int last) {
    const auto count = static_cast<std::size_t>(last - first + 1);
    const NumberedDraws draws(numbers.subspan(static_cast<std::size_t>(first - 1), count), first,
                              first > 1 ? numbers[static_cast<std::size_t>(first - 2)] : -1);
    const std::int16_t* const number_of = numbers.data() + (first - 1);
    const std::size_t rules = keyed_.size();
    bool all_keyed = true;
    for (std::size_t k = 0; k < rules; ++k) {
      int* const keys = keys_.data() + 64 * k;
      keyed_[k].rule->HitKeys(draws, std::span(keys, count));
      const auto slots = static_cast<unsigned>(keyed_[k].slots);
      unsigned out_of_range = 0;
      for (std::size_t i = 0; i < count; ++i)
        out_of_range |= static_cast<unsigned>(static_cast<unsigned>(keys[i]) >= slots);
      all_keyed = all_keyed && out_of_range == 0;
    }
    if (!all_keyed) {
      // Draw by draw: those without a key in some rule are walked alone.
      for (std::size_t i = 0; i < count; ++i) {
        const int r = first + static_cast<int>(i);
        bool keyed = true;
        for (std::size_t k = 0; k < rules; ++k) {
          keyed = keyed && static_cast<unsigned>(keys_[64 * k + i]) < static_cast<unsigned>(keyed_[k].slots);
        }
        if (keyed) {
          KeyDraws(out, draws, first, i, i + 1);
          continue;
        }
        const DrawContext draw = draws[i];
        InlineText<3> previous(draw.previous);
        int previous_index = draw.previous_index, previous_number = draw.previous_number;
        WalkDraw(history, out, r, number_of[i], previous, previous_index, previous_number);
      }
      return;
    }
    KeyDraws(out, draws, first, 0, count);
  }

  // Draws `begin` to `end` of the run from record `first` that every keyed
  // rule has a key for, in keys_: the rows of their keys' columns, and
  // their number rows.
  void KeyDraws(WalkedHistory& out, const NumberedDraws& draws, int first, std::size_t begin, std::size_t end) {
    // The rows are put by a loop that calls nothing and tells whether every
    // key was known; the keys met for the first time are then asked of the
    // rule, and the rows put again.
    std::uint64_t* const key_rows = out.KeyRow(first + static_cast<int>(begin));
    if (!PutKeyRows(keyed_.size(), begin, end, key_rows)) {
      for (std::size_t k = 0; k < keyed_.size(); ++k) {
        const KeyedRule& rule = keyed_[k];
        const int* const keys = keys_.data() + 64 * k;
        for (std::size_t i = FirstUnknown(keys, begin, end, rule.known); i < end;
             i = FirstUnknown(keys, i + 1, end, rule.known)) {
          ColumnsOf(rule.group, draws[i]);
        }
      }
      PutKeyRows(keyed_.size(), begin, end, key_rows);
    }
    std::uint32_t* const row_of = out.row_of.get() + (first - 1);
    if (out.numbers_known == WalkedHistory::kNumberRows) {
      for (std::size_t i = begin; i < end; ++i) row_of[i] = static_cast<std::uint32_t>(draws.Number(i));
      return;
    }
    for (std::size_t i = begin; i < end; ++i) {
      const int number = draws.Number(i);
      if (!out.number_known[static_cast<std::size_t>(number)]) LearnNumberRow(out, draws[i], number);
      row_of[i] = static_cast<std::uint32_t>(number);
    }
  }

  // The key rows of draws `begin` to `end` of a run, `to` that of its
  // first: per draw the rows of its keys in the first `rules` keyed rules,
  // ORed. Out of line and without calls, so that its loops keep everything
  // in registers.
  // True when every key was known (the rows of the others are clear).
  [[gnu::noinline]] bool PutKeyRows(std::size_t rules, std::size_t begin, std::size_t end,
                                    std::uint64_t* __restrict to) const {
    // Tables of at most 128 columns with one or two keyed rules (the most
    // any table has) take a loop of their own, of a few loads a draw.
    if (rules == 1 && row_words_ == 1) return PutKeyRowsOf<1, 1>(rules, begin, end, to);
    if (rules == 2 && row_words_ == 1) return PutKeyRowsOf<2, 1>(rules, begin, end, to);
    if (rules == 1 && row_words_ == 2) return PutKeyRowsOf<1, 2>(rules, begin, end, to);
    if (rules == 2 && row_words_ == 2) return PutKeyRowsOf<2, 2>(rules, begin, end, to);
    return PutKeyRowsOf<0, 0>(rules, begin, end, to);
  }
  // PutKeyRows for `Rules` rules of `Words` words of row, or any (0).
  template <std::size_t Rules, std::size_t Words>
  [[gnu::always_inline]] bool PutKeyRowsOf(std::size_t rules, std::size_t begin, std::size_t end,
                                           std::uint64_t* __restrict to) const {
    const int* const keys = keys_.data();
    const std::size_t n = Rules > 0 ? Rules : rules;
    const std::size_t row_words = Words > 0 ? Words : static_cast<std::size_t>(row_words_);
    const std::uint64_t* rows[2] = {keyed_[0].rows, n > 1 ? keyed_[1].rows : nullptr};
    const std::uint8_t* known[2] = {keyed_[0].known, n > 1 ? keyed_[1].known : nullptr};
    unsigned all_known = 1;
    for (std::size_t i = begin; i < end; ++i) {
      std::uint64_t* const row = to + (i - begin) * row_words;
      const auto key = static_cast<std::size_t>(keys[i]);
      const std::uint64_t* const first = rows[0] + key * row_words;
      all_known &= known[0][key];
      for (std::size_t j = 0; j < row_words; ++j) row[j] = first[j];
      for (std::size_t k = 1; k < n; ++k) {
        const auto other = static_cast<std::size_t>(keys[64 * k + i]);
        const std::uint64_t* const add = (Rules > 0 ? rows[k] : keyed_[k].rows) + other * row_words;
        all_known &= (Rules > 0 ? known[k] : keyed_[k].known)[other];
        for (std::size_t j = 0; j < row_words; ++j) row[j] |= add[j];
      }
    }
    return all_known != 0;
  }


  // The cache slot of group i for a draw, -1 for none.
  int SlotOf(std::size_t i, const DrawContext& draw) const {
    const HitCache& cache = caches_[i];
    if (cache.empty()) return -1;
    const int slot = groups_[i].rule->HitKey(draw);
    return slot < cache.slots() ? slot : -1;
  }

  // The columns group i names for a draw.
  std::span<const int> ColumnsOf(std::size_t i, const DrawContext& draw) {
    HitCache& cache = caches_[i];
    const int slot = SlotOf(i, draw);
    if (slot >= 0 && cache.Known(slot)) return cache.Columns(slot);
    const int n = groups_[i].rule->Hits(draw, HitBuffer(scratch_));
    const std::span<const int> hits(scratch_.data(), static_cast<std::size_t>(n));
    if (slot < 0) return hits;
    cache.Store(slot, hits, groups_[i].first);
    return cache.Columns(slot);
  }

  // Adds what group i names for a draw to its row: the remembered row of
  // its slot, or the columns the rule names.
  void AddDrawHits(std::uint64_t* row, std::size_t i, const DrawContext& draw) {
    const int slot = SlotOf(i, draw);
    if (slot >= 0 && caches_[i].Known(slot)) {
      OrRow(row, caches_[i].Row(slot), row_words_);
      return;
    }
    MarkHits(row, groups_[i].first, ColumnsOf(i, draw));
  }

  // Fills the number row of a three-digit draw the first time its number
  // comes: the columns of all number rules together.
  [[gnu::noinline]] void LearnNumberRow(WalkedHistory& out, const DrawContext& draw, int number) {
    if (out.number_known[static_cast<std::size_t>(number)]) return;
    out.number_known[static_cast<std::size_t>(number)] = 1;
    ++out.numbers_known;
    std::uint64_t* const row = out.Row(static_cast<std::uint32_t>(number));
    for (const std::size_t i : number_groups_) {
      // A rule of few keys is cheaper by the remembered row of its key.
      const std::optional<std::span<const int>> kept =
          caches_[i].empty() ? groups_[i].rule->KeptHits(number) : std::nullopt;
      if (kept) {
        MarkHits(row, groups_[i].first, *kept);
      } else {
        AddDrawHits(row, i, draw);
      }
    }
  }

  std::span<const StatGroup> groups_;
  int row_words_;
  std::vector<HitCache> caches_;
  std::vector<std::size_t> number_groups_, draw_groups_;
  std::vector<int> scratch_;
  // The draw rules kept by key, for KeyRun (set up when a walk starts).
  struct KeyedRule {
    const ColumnRule* rule;
    const std::uint8_t* known;  // the cache's: per slot, its columns are known
    std::size_t group;
    int slots;
    const std::uint64_t* rows;  // the cache's: the row of each slot
  };
  std::vector<KeyedRule> keyed_;
  std::vector<int> keys_;  // KeyRun's: per keyed rule, room for the keys of 64 draws
};

// One round of a 64 x 64 bit-matrix transpose over words held N to a
// vector: swaps the blocks of J bits across the diagonal (m masks the lower
// half of each 2J bits). Words J apart lie in different vectors for J of N
// or more, and in one vector below that, where a shuffle pairs them.
template <int N, int J>
[[gnu::always_inline]] inline void TransposeRound(WordVector<N> (&v)[64 / N], std::uint64_t m) {
  using V = WordVector<N>;
  if constexpr (J >= N) {
    constexpr int kApart = J / N;
    for (int base = 0; base < 64 / N; base += 2 * kApart) {
      for (int k = base; k < base + kApart; ++k) {
        const V t = ((v[k] >> J) ^ v[k + kApart]) & m;
        v[k + kApart] ^= t;
        v[k] ^= t << J;
      }
    }
  } else {
    // Word i of a vector pairs with word i ^ J; the lower of the two takes
    // the exchange.
    using Lanes = std::conditional_t<N == 2, std::int64_t __attribute__((vector_size(16))),
                                     std::int64_t __attribute__((vector_size(32)))>;
    Lanes partner, lower;
    for (int i = 0; i < N; ++i) {
      partner[i] = i ^ J;
      lower[i] = (i & J) == 0 ? -1 : 0;
    }
    for (int k = 0; k < 64 / N; ++k) {
      const V t = ((v[k] >> J) ^ __builtin_shuffle(v[k], partner)) & m & reinterpret_cast<V>(lower);
      v[k] ^= (t << J) | __builtin_shuffle(t, partner);
    }
  }
}

// Bit c of word r moves to bit r of word c: six rounds over vectors of N
// words, about 500 operations for the 64 words with four words a vector.
template <int N>
[[gnu::always_inline]] inline void Transpose64(std::uint64_t (&a)[64]) {
  using V = WordVector<N>;
  // The words are read a vector at a time in the first round and written
  // so in the last: a copy of the whole would be a string move, which
  // starts slowly.
  V v[64 / N];
  constexpr int kHalf = 32 / N;  // the first round pairs vector k with k + kHalf
  for (int k = 0; k < kHalf; ++k) {
    V low, high;
    std::memcpy(&low, a + N * k, sizeof low);
    std::memcpy(&high, a + N * (k + kHalf), sizeof high);
    const V t = ((low >> 32) ^ high) & 0x00000000FFFFFFFFull;
    v[k + kHalf] = high ^ t;
    v[k] = low ^ (t << 32);
  }
  TransposeRound<N, 16>(v, 0x0000FFFF0000FFFFull);
  TransposeRound<N, 8>(v, 0x00FF00FF00FF00FFull);
  TransposeRound<N, 4>(v, 0x0F0F0F0F0F0F0F0Full);
  TransposeRound<N, 2>(v, 0x3333333333333333ull);
  // The last round, within each vector, into `a`.
  using Lanes = std::conditional_t<N == 2, std::int64_t __attribute__((vector_size(16))),
                                   std::int64_t __attribute__((vector_size(32)))>;
  Lanes partner, lower;
  for (int i = 0; i < N; ++i) {
    partner[i] = i ^ 1;
    lower[i] = (i & 1) == 0 ? -1 : 0;
  }
  for (int k = 0; k < 64 / N; ++k) {
    const V t = ((v[k] >> 1) ^ __builtin_shuffle(v[k], partner)) & 0x5555555555555555ull & reinterpret_cast<V>(lower);
    const V out = v[k] ^ ((t << 1) | __builtin_shuffle(t, partner));
    std::memcpy(a + N * k, &out, sizeof out);
  }
}

// 64 records' rows of one word each (a table of at most 64 columns), in
// order, into their word `word` of each column, in one bit-matrix
// transpose: about 8 operations a record with four words a vector, less
// than half of TransposeStretch, which reads the rows where they lie.
using TransposeWordsFunction = void (*)(std::uint64_t (&rows)[64], int columns, HitBits& bits, int word);
void TransposeWordsNarrow(std::uint64_t (&rows)[64], int columns, HitBits& bits, int word) {
  Transpose64<2>(rows);
  for (int k = 0; k < columns; ++k) bits.Word(k, word) = rows[k];
}
#if defined(STATS_WIDE_VECTORS)
[[gnu::target(STATS_WIDE_TARGET)]] void TransposeWordsWide(std::uint64_t (&rows)[64], int columns, HitBits& bits,
                                                           int word) {
  Transpose64<4>(rows);
  for (int k = 0; k < columns; ++k) bits.Word(k, word) = rows[k];
}
#endif

// Word `word` of the columns `first` to `first` + 7 (those below
// `columns`) clear: the transposes below write every word of every column,
// so that the columns need no clearing beforehand.
inline void ClearStretch(HitBits& bits, int first, int columns, int word) {
  for (int k = first; k < std::min(first + 8, columns); ++k) bits.Word(k, word) = 0;
}

#if defined(__SSE2__)
// Vectors of bytes as the compiler's vector extension has them, of one lane
// of 16 bytes (SSE2) or of two (AVX2), so that the transpose below is
// written once for both: the compiler turns each shuffle into the unpack
// instruction of the function it is inlined into.
using Bytes16 = char __attribute__((vector_size(16)));
using Bytes32 = char __attribute__((vector_size(32)));

// Byte `at` of the mask that interleaves the `Unit`-byte pieces of the low
// (or high) halves of two vectors of `size` bytes, lane by lane, as the
// unpack instructions do.
constexpr char InterleaveByte(int size, int unit_bytes, bool high, int at) {
  const int lane = at / 16, in_lane = at % 16;
  const int unit = in_lane / unit_bytes, byte = in_lane % unit_bytes;
  const int from = 16 * lane + (high ? 8 : 0) + (unit / 2) * unit_bytes + byte;
  return static_cast<char>(unit % 2 == 0 ? from : size + from);
}

template <int Unit, bool High, typename V, std::size_t... At>
[[gnu::always_inline]] inline void Interleave(const V& a, const V& b, V& out, std::index_sequence<At...>) {
  static constexpr V kMask = {InterleaveByte(sizeof(V), Unit, High, static_cast<int>(At))...};
  out = __builtin_shuffle(a, b, kMask);
}
template <int Unit, bool High, typename V>
[[gnu::always_inline]] inline void Interleave(const V& a, const V& b, V& out) {
  Interleave<Unit, High>(a, b, out, std::make_index_sequence<sizeof(V)>());
}

// The bytes of 16 pieces of 16 bytes, transposed, in each lane of 16
// bytes: out[b] holds byte b of every piece, piece i in byte i.
template <typename V>
[[gnu::always_inline]] inline void TransposeBytes(V (&a)[16], V (&out)[16]) {
  V b[16];
  // Pieces 2p, 2p + 1: bytes 0-7 in b[2p], bytes 8-15 in b[2p + 1].
  for (int p = 0; p < 8; ++p) {
    Interleave<1, false>(a[2 * p], a[2 * p + 1], b[2 * p]);
    Interleave<1, true>(a[2 * p], a[2 * p + 1], b[2 * p + 1]);
  }
  // Pieces 4q .. 4q + 3, bytes 4Q .. 4Q + 3 in a[4q + Q].
  for (int q = 0; q < 4; ++q) {
    for (int h = 0; h < 2; ++h) {
      Interleave<2, false>(b[4 * q + h], b[4 * q + 2 + h], a[4 * q + 2 * h]);
      Interleave<2, true>(b[4 * q + h], b[4 * q + 2 + h], a[4 * q + 2 * h + 1]);
    }
  }
  // Pieces 8o .. 8o + 7, bytes 2E, 2E + 1 in b[8o + E].
  for (int o = 0; o < 2; ++o) {
    for (int q = 0; q < 4; ++q) {
      Interleave<4, false>(a[8 * o + q], a[8 * o + 4 + q], b[8 * o + 2 * q]);
      Interleave<4, true>(a[8 * o + q], a[8 * o + 4 + q], b[8 * o + 2 * q + 1]);
    }
  }
  for (int e = 0; e < 8; ++e) {
    Interleave<8, false>(b[e], b[8 + e], out[2 * e]);
    Interleave<8, true>(b[e], b[8 + e], out[2 * e + 1]);
  }
}

// TransposeBytes of the vectors of the SSE2 or AVX2 instructions.
template <typename M>
[[gnu::always_inline]] inline void TransposeVectors(M (&a)[16], M (&out)[16]) {
  using V = std::conditional_t<sizeof(M) == 16, Bytes16, Bytes32>;
  V in[16], transposed[16];
  for (int i = 0; i < 16; ++i) in[i] = reinterpret_cast<V>(a[i]);
  TransposeBytes(in, transposed);
  for (int i = 0; i < 16; ++i) out[i] = reinterpret_cast<M>(transposed[i]);
}

// 64 records' rows into their word `word` of each column, 16 bytes of
// columns at a time: the pieces of each 16 records are transposed as
// bytes, so that a vector holds one byte of 16 records, and a byte's eight
// bits are taken off from the top as columns, one movemask for each 16
// records. About 35 operations a record for two words of columns.
void TransposeStretch(const std::uint64_t* const rows[64], int row_words, int columns, HitBits& bits, int word) {
  for (int j = 0; j < row_words; j += 2) {
    __m128i bytes[4][16];
    for (int g = 0; g < 4; ++g) {
      __m128i a[16];
      for (int i = 0; i < 16; ++i) {
        const std::uint64_t* row = rows[16 * g + i] + j;
        a[i] = j + 1 < row_words ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row))
                                 : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
      }
      TransposeVectors(a, bytes[g]);
    }
    for (int byte = 0; byte < 16; ++byte) {
      const int first = 64 * j + 8 * byte;  // the column of the byte's lowest bit
      if (first >= columns) break;
      __m128i v0 = bytes[0][byte], v1 = bytes[1][byte], v2 = bytes[2][byte], v3 = bytes[3][byte];
      const __m128i any = _mm_or_si128(_mm_or_si128(v0, v1), _mm_or_si128(v2, v3));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF) {
        ClearStretch(bits, first, columns, word);
        continue;
      }
      for (int t = 7; t >= 0; --t) {
        const auto mask = [](__m128i v) {
          return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v)));
        };
        if (first + t < columns) {
          bits.Word(first + t, word) = mask(v0) | mask(v1) << 16 | mask(v2) << 32 | mask(v3) << 48;
        }
        v0 = _mm_add_epi8(v0, v0);
        v1 = _mm_add_epi8(v1, v1);
        v2 = _mm_add_epi8(v2, v2);
        v3 = _mm_add_epi8(v3, v3);
      }
    }
  }
}
#else
// 64 records' rows into their word `word` of each column, 64 by 64
// columns at a time; a block that is all clear costs one pass over its 64
// words.
void TransposeStretch(const std::uint64_t* const rows[64], int row_words, int columns, HitBits& bits, int word) {
  for (int j = 0; j < row_words; ++j) {
    std::uint64_t block[64];
    std::uint64_t any = 0;
    for (int i = 0; i < 64; ++i) {
      block[i] = rows[i][j];
      any |= block[i];
    }
    if (any == 0) {
      for (int t = 0; t < 64; t += 8) ClearStretch(bits, 64 * j + t, columns, word);
      continue;
    }
    Transpose64<2>(block);
    const int in_block = std::min(64, columns - 64 * j);
    for (int t = 0; t < in_block; ++t) bits.Word(64 * j + t, word) = block[t];
  }
}
#endif

#if defined(STATS_WIDE_VECTORS)
// TransposeStretch with 32 records a vector: records 32g to 32g + 15 in the
// low lane, the next 16 in the high lane, so that one movemask takes a
// column's bits of 32 records in order.
[[gnu::target(STATS_WIDE_TARGET)]] void TransposeStretchWide(const std::uint64_t* const rows[64], int row_words,
                                                             int columns, HitBits& bits, int word) {
  for (int j = 0; j < row_words; j += 2) {
    __m256i bytes[2][16];
    for (int g = 0; g < 2; ++g) {
      __m256i a[16];
      for (int i = 0; i < 16; ++i) {
        const auto load = [&](const std::uint64_t* row) {
          return j + 1 < row_words ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + j))
                                   : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + j));
        };
        a[i] = _mm256_inserti128_si256(_mm256_castsi128_si256(load(rows[32 * g + i])), load(rows[32 * g + 16 + i]), 1);
      }
      TransposeVectors(a, bytes[g]);
    }
    for (int byte = 0; byte < 16; ++byte) {
      const int first = 64 * j + 8 * byte;  // the column of the byte's lowest bit
      if (first >= columns) break;
      __m256i v0 = bytes[0][byte], v1 = bytes[1][byte];
      if (_mm256_testz_si256(_mm256_or_si256(v0, v1), _mm256_or_si256(v0, v1))) {
        ClearStretch(bits, first, columns, word);
        continue;
      }
      for (int t = 7; t >= 0; --t) {
        if (first + t < columns) {
          bits.Word(first + t, word) = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(v0))) |
                                       static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(v1)))
                                           << 32;
        }
        v0 = _mm256_add_epi8(v0, v0);
        v1 = _mm256_add_epi8(v1, v1);
      }
    }
  }
}

bool& WideVectorsAllowed() {
  static bool allowed = true;
  return allowed;
}

bool UseWideVectors() {
  static const bool supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("lzcnt") &&
           __builtin_cpu_supports("popcnt");
  }();
  return supported && WideVectorsAllowed();
}
#endif

// The OR of whole words in the widest form the processor has.
OrWordsFunction OrWordsOfProcessor() {
#if defined(STATS_WIDE_VECTORS)
  return UseWideVectors() ? OrWordsWide : OrWordsNarrow;
#else
  return OrWordsNarrow;
#endif
}

// The rows of `count` records, record i's at of[i] in `all_rows`, ORed
// with their key rows from `keys` into `with`, and `rows` pointed at them:
// `Words` words of row, or any (0). When the number rows name nothing, a
// record of a number row is just its key row, read where it lies.
template <std::size_t Words>
[[gnu::always_inline]] inline void WithKeyRows(const std::uint64_t* all_rows, const std::uint32_t* of,
                                               const std::uint64_t* keys, int count, std::size_t any_words,
                                               bool number_rows_named, std::uint64_t* with,
                                               const std::uint64_t* rows[64]) {
  const std::size_t row_words = Words > 0 ? Words : any_words;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * row_words;
    if (!number_rows_named && of[i] < WalkedHistory::kNumberRows) {
      rows[i] = keys + at;
      continue;
    }
    const std::uint64_t* const row = all_rows + of[i] * row_words;
    for (std::size_t j = 0; j < row_words; ++j) with[at + j] = row[j] | keys[at + j];
    rows[i] = with + at;
  }
}

// The rows turned into columns, 64 records at a time, each record's row
// read where it lies (TransposeStretch), or with the rules kept by key,
// ORed with its key row first.
// `number_rows_named`: whether any number row names a column.
void TransposeRows(const WalkedHistory& walked, const TableShape& shape, bool number_rows_named, HitBits& bits) {
  const int records = walked.records;
  const std::uint64_t* rows[64];
  const std::vector<std::uint64_t> clear(static_cast<std::size_t>(shape.row_words) + 1, 0);
#if defined(STATS_WIDE_VECTORS)
  const auto stretch = UseWideVectors() ? TransposeStretchWide : TransposeStretch;
#else
  const auto stretch = TransposeStretch;
#endif
  const std::uint64_t* const all_rows = walked.rows.data();
  const std::uint32_t* const row_of = walked.row_of.get();
  const auto row_words = static_cast<std::size_t>(walked.row_words);
  const std::uint64_t* const key_rows = walked.key_rows.get();
  if (row_words == 1) {
    // One word a row: the rows of 64 records side by side, transposed at once.
#if defined(STATS_WIDE_VECTORS)
    const TransposeWordsFunction transpose = UseWideVectors() ? TransposeWordsWide : TransposeWordsNarrow;
#else
    const TransposeWordsFunction transpose = TransposeWordsNarrow;
#endif
    std::uint64_t block[64];
    for (int w = 0; w < bits.words(); ++w) {
      const int in_word = std::min(64, records - 64 * w);
      const std::uint32_t* const of = row_of + 64 * static_cast<std::size_t>(w);
      if (key_rows) {
        const std::uint64_t* const keys = key_rows + 64 * static_cast<std::size_t>(w);
        for (int i = 0; i < in_word; ++i) block[i] = all_rows[of[i]] | keys[i];
      } else {
        for (int i = 0; i < in_word; ++i) block[i] = all_rows[of[i]];
      }
      std::fill(block + in_word, block + 64, 0);
      transpose(block, shape.columns, bits, w);
    }
    return;
  }
  std::vector<std::uint64_t> with_keys(key_rows ? 64 * row_words : 0);
  for (int w = 0; w < bits.words(); ++w) {
    const int in_word = std::min(64, records - 64 * w);
    const std::uint32_t* const of = row_of + 64 * static_cast<std::size_t>(w);
    if (!key_rows) {
      for (int i = 0; i < in_word; ++i) rows[i] = all_rows + of[i] * row_words;
    } else {
      const std::uint64_t* const keys = key_rows + 64 * static_cast<std::size_t>(w) * row_words;
      if (row_words == 2) {
        WithKeyRows<2>(all_rows, of, keys, in_word, row_words, number_rows_named, with_keys.data(), rows);
      } else {
        WithKeyRows<0>(all_rows, of, keys, in_word, row_words, number_rows_named, with_keys.data(), rows);
      }
    }
    for (int i = in_word; i < 64; ++i) rows[i] = clear.data();
    stretch(rows, shape.row_words, shape.columns, bits, w);
  }
}

// Sets record r's bit in the columns of `row` (readable columns only).
inline void ScatterRow(HitBits& bits, const std::uint64_t* row, int row_words, int r) {
  const int w = (r - 1) / 64;
  const std::uint64_t bit = std::uint64_t{1} << ((r - 1) % 64);
  for (int j = 0; j < row_words; ++j) {
    for (std::uint64_t x = row[j]; x != 0; x &= x - 1) bits.Column(64 * j + std::countr_zero(x))[w] |= bit;
  }
}

// The number rows that are alike, found once: a history of 1,000 numbers
// often names only a few different rows (the sum table, 28).
struct DistinctRows {
  std::vector<std::uint32_t> row_of_number;  // per number with a row: its distinct row
  std::vector<std::uint32_t> first_number;   // per distinct row, the number that has it first
  long long set_bits = 0;                    // over the distinct rows
};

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

// The columns from the records of each distinct number row: a bit per
// record into the words of its row, then those words into the row's
// columns. The records with rows of their own are left to the caller.
void ColumnsFromDistinctRows(const WalkedHistory& walked, const DistinctRows& distinct, HitBits& bits) {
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

// Phase 2, the columns: the records of each column as bits, from the
// records' rows and the columns of their keys. The rows are turned into
// columns one of two ways, whichever costs less, in units of about one
// operation (measured over 10,000 draws, in time rather than operations
// where the two differ): a transpose costs about 20 a record for rows of
// one word (the rows of 64 records side by side, in one bit-matrix
// transpose), and about 20 a record and a further 20 for each word of a
// longer row, whatever the rows hold; the distinct rows cost about 40 a
// record (a dozen operations, but each a write that may wait on the one
// before), for each word of 64 records two to clear it for every distinct
// row and three for every column of every distinct row, and a few for each
// column of a record's own row; nothing a record when the number rows name
// no column. With few distinct rows and two words of row (the sum table: 28
// rows over 77 columns), the second is less. The key rows of the rules kept
// by key are read with the records' rows in the transpose, which then turns
// the rows into columns whatever the number rows are. The distinct rows put
// whole words into the columns, so that they need no clearing beforehand,
// only those they leave untouched; the transposes write every word.
[[gnu::noinline]] HitBits ColumnBits(const WalkedHistory& walked, const DistinctRows& distinct,
                                     const TableShape& shape) {
  const long long own_rows = static_cast<long long>(walked.used_rows) - WalkedHistory::kNumberRows;
  const long long record_words = (walked.records + 63) / 64;
  const long long by_transpose = 20LL * walked.records * (shape.row_words == 1 ? 1 : 1 + shape.row_words);
  const long long by_distinct = (distinct.set_bits == 0 ? 0 : 40LL * walked.records) +
                                (3 * distinct.set_bits + 2 * static_cast<long long>(distinct.first_number.size())) *
                                    record_words +
                                8LL * own_rows * shape.row_words;
  // The key rows are read with the records' rows, in the transpose.
  const bool from_distinct = !walked.key_rows && by_distinct < by_transpose;
  HitBits bits(shape.columns, walked.records, from_distinct ? HitBits::kUnwritten : HitBits::kWhole);
  if (from_distinct) {
    ColumnsFromDistinctRows(walked, distinct, bits);
  } else {
    TransposeRows(walked, shape, distinct.set_bits > 0, bits);
  }
  if (from_distinct) {
    // The records with rows of their own, bit by bit into readable columns.
    bits.ClearUnwritten();
    for (const int r : walked.own_row_records) ScatterRow(bits, walked.RowOf(r), walked.row_words, r);
  }
  return bits;
}

// Phase 3, the scan: per column the longest omission and run, read the
// way its hits call for (ScanRuns), the shown hits from the words that
// hold the shown draws, then a step back from the end for the last two
// hits.
[[gnu::noinline]] std::vector<ColumnStatistics> ScanColumns(const HitBits& bits, const WalkedHistory& walked, int columns) {
  const int records = walked.records;
  const int last_unshown = walked.last_unshown;
  std::vector<ColumnStatistics> stats(static_cast<std::size_t>(columns));
  const int words = bits.words();
  const int first_shown_word = last_unshown / 64;
#if defined(STATS_WIDE_VECTORS)
  const auto scan = UseWideVectors() ? ScanRunsWide : ScanRunsNarrow;
#else
  const auto scan = ScanRunsNarrow;
#endif
  for (int k = 0; k < columns; ++k) {
    ColumnStatistics& s = stats[static_cast<std::size_t>(k)];
    const ColumnRuns runs = scan(bits.Column(k), words, records - 64 * (words - 1));
    int shown_hits = 0;
    for (int w = first_shown_word; w < words; ++w) {
      const std::uint64_t shown = w == first_shown_word ? ~std::uint64_t{0} << (last_unshown % 64) : ~std::uint64_t{0};
      shown_hits += std::popcount(bits.Word(k, w) & shown);
    }
    int word = words;
    const int last_hit = LastHit(bits, k, word);
    int before_last = 0;
    if (last_hit > 0) {
      // The hit before the last: the highest bit below it, in its word or an earlier one.
      const std::uint64_t below = bits.Word(k, word) & ((std::uint64_t{1} << ((last_hit - 1) % 64)) - 1);
      before_last = below != 0 ? 64 * word + 64 - std::countl_zero(below) : LastHit(bits, k, word);
    }
    s.current_omission = records - last_hit;
    s.previous_omission = last_hit > 0 ? last_hit - before_last - 1 : 0;
    s.max_omission = runs.longest_clear;
    s.current_run = last_hit > 0 && last_hit == records ? runs.open_set : 0;
    s.max_run = runs.longest_set;
    s.shown_hits = shown_hits + walked.extra_shown[static_cast<std::size_t>(k)];
  }
  return stats;
}

// The columns whose pool counts may come from the number rows: those of
// the groups whose rule answers a pool number as it answers a draw of that
// number, that count a number once for a column, and whose columns no other
// number rule shares (a number row holds what all of them name).
std::vector<std::uint8_t> GroupsCountedByNumber(std::span<const StatGroup> groups, const TableShape& shape,
                                                std::vector<std::uint64_t>& columns) {
  std::vector<int> number_rules(static_cast<std::size_t>(shape.columns), 0);
  for (const StatGroup& group : groups) {
    if (!group.rule->DependsOnlyOnNumber()) continue;
    for (int k = 0; k < group.count; ++k) ++number_rules[static_cast<std::size_t>(group.first + k)];
  }
  std::vector<std::uint8_t> by_number(groups.size(), 0);
  columns.assign(static_cast<std::size_t>(shape.row_words), 0);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const StatGroup& group = groups[i];
    if (!group.has_count_condition || !group.sums_of_groups.empty() || group.count_occurrences ||
        !group.rule->DependsOnlyOnNumber() || !group.rule->PoolHitsEqualHits()) {
      continue;
    }
    bool alone = true;
    for (int k = 0; k < group.count; ++k) alone = alone && number_rules[static_cast<std::size_t>(group.first + k)] == 1;
    if (!alone) continue;
    by_number[i] = 1;
    for (int k = group.first; k < group.first + group.count; ++k) {
      columns[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (k % 64);
    }
  }
  return by_number;
}

// Counts the pool numbers a group names for its columns; a number counts
// `copies` times, once for a column unless every occurrence counts.
class PoolCounter {
 public:
  PoolCounter(const TableShape& shape, std::vector<ColumnStatistics>& stats)
      : hit_(shape.HitRoom()), counted_(static_cast<std::size_t>(shape.columns), 0), stats_(stats) {}
  void Count(const StatGroup& group, std::string_view number, long long copies = 1) {
    const int n = group.rule->PoolHits(number, HitBuffer(hit_));
    ++stamp_;
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(group.first + hit_[static_cast<std::size_t>(i)]);
      if (!group.count_occurrences) {
        if (counted_[k] == stamp_) continue;
        counted_[k] = stamp_;
      }
      stats_[k].pool_matches += copies;
    }
  }

 private:
  std::vector<int> hit_;
  // The pool number that last counted for each column.
  std::vector<std::uint32_t> counted_;
  std::uint32_t stamp_ = 0;
  std::vector<ColumnStatistics>& stats_;
};

// The pool's records in one pass, read by their three-digit numbers: how
// many hold each number 0-999, and the records whose text is not three
// digits. As the database's own count does, a record marked deleted counts
// for nothing.
struct PoolNumbers {
  explicit PoolNumbers(const recorddb::RecordTable& pool) : pool(pool), copies(WalkedHistory::kNumberRows, 0) {
    const std::span<const std::int16_t> numbers = pool.ThreeDigitNumbers(kPoolNumberField);
    long long* const count = copies.data();
    const std::size_t records = pool.record_count();
    for (std::size_t r = 0; r < records; ++r) {
      if (pool.IsDeleted(r)) continue;
      const int number = numbers[r];
      if (number < 0) {
        others.push_back(r);
      } else {
        ++count[number];
      }
    }
  }
  // f(number, copies) for each number 0-999 the pool holds.
  template <typename F>
  void ForEachHeld(F f) const {
    for (int number = 0; number < WalkedHistory::kNumberRows; ++number) {
      if (const long long times = copies[static_cast<std::size_t>(number)]) f(number, times);
    }
  }
  std::string_view Other(std::size_t i) const { return pool.Field(others[i], kPoolNumberField); }

  const recorddb::RecordTable& pool;
  std::vector<long long> copies;    // per number 0-999
  std::vector<std::size_t> others;  // records of texts that are not three digits
};

// The pool counts of the groups counted by number: each three-digit pool
// number counts as often as the pool holds it, for the columns of its
// number row (a number the walk did not meet, and a text that is not three
// digits, is asked of the rules). The numbers of one distinct row are
// counted together, and the row's columns take their sum once.
void CountPoolByNumber(const WalkedHistory& walked, const DistinctRows& distinct, const PoolNumbers& pool,
                       std::span<const StatGroup> groups, std::span<const std::uint8_t> by_number,
                       std::span<const std::uint64_t> columns, PoolCounter& counter,
                       std::vector<ColumnStatistics>& stats) {
  const auto ask_rules = [&](std::string_view text, long long times) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (by_number[i]) counter.Count(groups[i], text, times);
    }
  };
  for (std::size_t i = 0; i < pool.others.size(); ++i) ask_rules(pool.Other(i), 1);
  const NumberTexts& texts = NumberTexts::Get();
  std::vector<long long> row_copies(distinct.first_number.size(), 0);
  pool.ForEachHeld([&](int number, long long times) {
    if (!walked.number_known[static_cast<std::size_t>(number)]) {
      ask_rules(texts.Text(number), times);
    } else {
      row_copies[distinct.row_of_number[static_cast<std::size_t>(number)]] += times;
    }
  });
  for (std::size_t d = 0; d < row_copies.size(); ++d) {
    const long long times = row_copies[d];
    if (times == 0) continue;
    const std::uint64_t* row = walked.Row(distinct.first_number[d]);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      for (std::uint64_t bits = row[j] & columns[j]; bits != 0; bits &= bits - 1) {
        stats[64 * j + static_cast<std::size_t>(std::countr_zero(bits))].pool_matches += times;
      }
    }
  }
}

// The pool counts of one group from its rule's answers: a rule with pool
// keys is asked once per key that the pool holds, for as many numbers as
// have it (the keys of the three-digit numbers in one call); otherwise once
// per number the pool holds, for as many records as hold it.
void CountPoolByKey(const PoolNumbers& pool, const StatGroup& group, PoolCounter& counter) {
  const NumberTexts& texts = NumberTexts::Get();
  const int keys = group.rule->PoolKeyCount();
  if (keys <= 0) {
    pool.ForEachHeld([&](int number, long long times) { counter.Count(group, texts.Text(number), times); });
    for (std::size_t i = 0; i < pool.others.size(); ++i) counter.Count(group, pool.Other(i));
    return;
  }
  std::array<int, WalkedHistory::kNumberRows> key_of;
  group.rule->PoolKeys(key_of);
  std::vector<long long> copies(static_cast<std::size_t>(keys), 0);
  // Per key, the text of a number that has it.
  std::vector<std::string_view> text(copies.size());
  const auto add = [&](int key, std::string_view number, long long times) {
    if (key < 0 || key >= keys) {
      counter.Count(group, number, times);
      return;
    }
    if (copies[static_cast<std::size_t>(key)] == 0) text[static_cast<std::size_t>(key)] = number;
    copies[static_cast<std::size_t>(key)] += times;
  };
  pool.ForEachHeld(
      [&](int number, long long times) { add(key_of[static_cast<std::size_t>(number)], texts.Text(number), times); });
  for (std::size_t i = 0; i < pool.others.size(); ++i) add(group.rule->PoolKey(pool.Other(i)), pool.Other(i), 1);
  for (std::size_t key = 0; key < copies.size(); ++key) {
    if (copies[key] > 0) counter.Count(group, text[key], copies[key]);
  }
}

// Phase 4, the pool counts: C of each column, from the number rows for the
// groups whose rules allow it, otherwise from the numbers the pool holds,
// read once, a rule asked once per key or number. False when the stop flag
// was seen.
[[gnu::noinline]] bool CountPool(const TableBuild& build, const WalkedHistory& walked, const DistinctRows& distinct,
                                 const recorddb::RecordTable& pool, std::span<const StatGroup> groups,
                                 const TableShape& shape, std::vector<ColumnStatistics>& stats) {
  const long long pool_size = static_cast<long long>(pool.record_count());
  PoolCounter counter(shape, stats);
  std::vector<std::uint64_t> by_number_columns;
  const std::vector<std::uint8_t> by_number = shape.columns > 0 ? GroupsCountedByNumber(groups, shape, by_number_columns)
                                                                : std::vector<std::uint8_t>(groups.size(), 0);
  // Read when a group first counts the pool.
  std::optional<PoolNumbers> numbers;
  const auto held = [&]() -> const PoolNumbers& {
    if (!numbers) numbers.emplace(pool);
    return *numbers;
  };
  if (std::find(by_number.begin(), by_number.end(), 1) != by_number.end()) {
    CountPoolByNumber(walked, distinct, held(), groups, by_number, by_number_columns, counter, stats);
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const StatGroup& group = groups[g];
    if (build.StopRequested()) return false;
    if (!group.has_count_condition || !group.sums_of_groups.empty()) continue;
    if (!by_number[g]) CountPoolByKey(held(), group, counter);
    if (group.derive_counts) {
      std::vector<long long> counts(static_cast<std::size_t>(group.count));
      for (int k = 0; k < group.count; ++k) counts[k] = stats[group.first + k].pool_matches;
      group.derive_counts(counts, pool_size);
      for (int k = 0; k < group.count; ++k) stats[group.first + k].pool_matches = counts[k];
    }
    for (int k : group.columns_without_condition) {
      if (k >= 0 && k < group.count) stats[group.first + k].pool_matches = 0;
    }
  }
  return true;
}

// Phase 5, the summed groups: C and the shown hits that are the sums of
// other groups' columns, one addition per source column.
void SumGroups(std::span<const StatGroup> groups, std::vector<ColumnStatistics>& stats) {
  std::vector<ColumnStatistics> own;
  for (const StatGroup& group : groups) {
    if (group.sums_of_groups.empty()) continue;
    if (own.empty()) own = stats;
    for (int k = 0; k < group.count; ++k) {
      long long c = 0;
      int shown = 0;
      for (int source : group.sums_of_groups) {
        const ColumnStatistics& s = own[static_cast<std::size_t>(groups[source].first + k)];
        c += s.pool_matches;
        shown += s.shown_hits;
      }
      stats[static_cast<std::size_t>(group.first + k)].pool_matches = c;
      stats[static_cast<std::size_t>(group.first + k)].shown_hits = shown;
    }
  }
}

// Phase 6, the summary rows: eight cells per column. With an empty pool the
// quotients have no value, and their cells stay empty. With `record`, the
// cells are also kept there as written (TableFigures::summary_cells).
constexpr int kSummaryCells = 8;
constexpr std::uint16_t kSummaryRed = 1u << kSummaryCells;

[[gnu::noinline]] BuildResult WriteSummaryRows(const TableBuild& build, std::span<const StatGroup> groups,
                                               const WalkOptions& options, const std::vector<ColumnStatistics>& stats,
                                               long long pool_size, TableFigures* record) {
  grid::GridModel& g = *build.grid;
  const int row_current = SummaryRow(g, 1);
  const double n = build.shown_draws;
  const double t = static_cast<double>(pool_size);
  if (record) {
    const std::size_t cells = stats.size() * kSummaryCells;
    record->summary_cells.reserve(stats.size());
    record->summary_text_ends.reserve(cells);
    record->summary_texts.reserve(cells * 4);
  }
  // Cell i of the column, written and kept in the order of the rows.
  const auto keep = [&](std::string_view text) {
    record->summary_texts.append(text);
    record->summary_text_ends.push_back(static_cast<std::uint32_t>(record->summary_texts.size()));
  };
  const auto write_whole = [&](int i, int column, long long value) {
    char text[24];
    const std::string_view written(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
    g.WriteCell(row_current + i, column, written);
    if (record) keep(written);
  };
  // A rounded quotient as the grid writes a number: a whole one as a whole
  // number, another as the grid formats it.
  const auto write_rounded = [&](int i, int column, double value) {
    if (value >= 0 && value < 1e12 && value == std::floor(value)) return write_whole(i, column, static_cast<long long>(value));
    g.WriteCell(row_current + i, column, value);
    if (record) keep(g.ReadCell(row_current + i, column));
  };
  for (const StatGroup& group : groups) {
    for (int k = 0; k < group.count; ++k) {
      if (options.test_stop_in_summary && build.StopRequested()) return BuildResult::kStopped;
      const ColumnStatistics& s = stats[static_cast<std::size_t>(group.first + k)];
      const int column = build.fixed_columns + group.first + k;
      const bool has_condition = group.has_count_condition && pool_size > 0 &&
                                 std::find(group.columns_without_condition.begin(),
                                           group.columns_without_condition.end(),
                                           k) == group.columns_without_condition.end();
      const double c = static_cast<double>(s.pool_matches);
      const double likelihood = (s.current_omission + 1) * c / t;
      const bool red = has_condition && NumberGreater(RoundHalfAwayFromZero(likelihood, 2), 2);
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

// The summary rows again from what WriteSummaryRows kept, cell for cell.
[[gnu::noinline]] BuildResult WriteKeptSummaryRows(const TableBuild& build, std::span<const StatGroup> groups,
                                                   const WalkOptions& options, const TableFigures& figures) {
  grid::GridModel& g = *build.grid;
  const int row_current = SummaryRow(g, 1);
  const std::string_view texts = figures.summary_texts;
  std::size_t cell = 0, text = 0, text_begin = 0;
  for (const StatGroup& group : groups) {
    for (int k = 0; k < group.count; ++k) {
      if (options.test_stop_in_summary && build.StopRequested()) return BuildResult::kStopped;
      const int column = build.fixed_columns + group.first + k;
      const std::uint16_t written = figures.summary_cells[cell++];
      for (int i = 0; i < kSummaryCells; ++i) {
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

}  // namespace

BuildResult ComputeTableStatistics(const TableBuild& build, std::span<const StatGroup> groups,
                                   const WalkOptions& options, std::vector<ColumnStatistics>* statistics_out,
                                   std::shared_ptr<const TableFigures>* kept) {
  const TableShape shape(groups);
  if (!options.rules_prepared) PrepareRules(build, groups);

  RestoreCurrent restore;
  const recorddb::RecordTable* history = recorddb::CurrentTable();
  if (!history || history->field_count() <= kNumberField) return BuildResult::kNoHistory;
  const std::uint64_t history_generation = history->generation();
  // Figures of this history may do without the walk, if the pool is the same too.
  const TableFigures* figures = kept && *kept && (*kept)->history == history_generation &&
                                        (*kept)->shown_draws == build.shown_draws &&
                                        (*kept)->columns.size() == static_cast<std::size_t>(shape.columns) &&
                                        (*kept)->summary_cells.size() == static_cast<std::size_t>(shape.group_columns)
                                    ? kept->get()
                                    : nullptr;

  // Phases 1 to 3, over the history while it is the current database (a
  // rule may read it). A table without statistic columns has nothing to
  // walk for.
  std::vector<ColumnStatistics> stats;
  WalkedHistory walked;
  DistinctRows distinct;
  const auto walk = [&] {
    if (shape.columns > 0) {
      if (!HistoryWalk(groups, shape).Run(build, *history, walked)) return false;
      distinct = FindDistinctRows(walked);
      stats = ScanColumns(ColumnBits(walked, distinct, shape), walked, shape.columns);
      return true;
    }
    return !build.StopRequested();
  };
  if (!figures && !walk()) return BuildResult::kStopped;
  if (figures && build.StopRequested()) return BuildResult::kStopped;

  if (!recorddb::OpenDatabase(build.pool_file, build.pool_password)) return BuildResult::kPoolUnavailable;
  restore.PoolOpened(build.pool_file);
  if (!IsCandidatePool()) return BuildResult::kPoolUnavailable;
  const recorddb::RecordTable* pool = recorddb::CurrentTable();
  const long long pool_size = pool ? static_cast<long long>(pool->record_count()) : 0;
  const std::uint64_t pool_generation = pool ? pool->generation() : 0;
  if (figures && figures->pool != pool_generation) {
    // Another pool: the walk after all, with the history current again.
    figures = nullptr;
    recorddb::SetCurrentDatabase(restore.path());
    const bool walked_all = walk();
    recorddb::SetCurrentDatabase(build.pool_file);
    if (!walked_all) return BuildResult::kStopped;
  }
  if (!figures) {
    if (pool && !CountPool(build, walked, distinct, *pool, groups, shape, stats)) return BuildResult::kStopped;
    SumGroups(groups, stats);
  }

  if (figures) {
    const BuildResult result = WriteKeptSummaryRows(build, groups, options, *figures);
    if (result == BuildResult::kDone && statistics_out) *statistics_out = figures->columns;
    return result;
  }
  auto made = std::make_shared<TableFigures>();
  made->columns = std::move(stats);
  made->pool_size = pool_size;
  made->history = history_generation;
  made->pool = pool_generation;
  made->shown_draws = build.shown_draws;
  const BuildResult result =
      WriteSummaryRows(build, groups, options, made->columns, pool_size, kept ? made.get() : nullptr);
  if (result != BuildResult::kDone) return result;
  if (statistics_out) *statistics_out = made->columns;
  if (kept) *kept = std::move(made);
  return result;
}

void ColumnRule::PoolKeys(std::span<int, 1000> keys) const {
  const NumberTexts& texts = NumberTexts::Get();
  for (int i = 0; i < 1000; ++i) keys[static_cast<std::size_t>(i)] = PoolKey(texts.Text(i));
}

bool AllowWideVectors(bool allow) {
#if defined(STATS_WIDE_VECTORS)
  WideVectorsAllowed() = allow;
  return UseWideVectors() || !allow;
#else
  (void)allow;
  return !allow;
#endif
}

void HitBuffer::Overflow(int i) {
  std::fprintf(stderr, "a column rule wrote entry %d past the room of its hit buffer\n", i);
  std::abort();
}

void LabelRule::Prepare(std::span<const std::string_view> labels) {
  labels_.assign(labels.begin(), labels.end());
}

int LabelRule::Find(std::string_view value) const {
  for (std::size_t k = 0; k < labels_.size(); ++k) {
    if (labels_[k] == value) return static_cast<int>(k);
  }
  return -1;
}

int LabelRule::Hits(const DrawContext& draw, HitBuffer out) const {
  const int k = Find(draw_(draw));
  if (k < 0) return 0;
  out[0] = k;
  return 1;
}

int LabelRule::PoolHits(std::string_view number, HitBuffer out) const {
  if (!pool_) return 0;
  const int k = Find(pool_(number));
  if (k < 0) return 0;
  out[0] = k;
  return 1;
}

void NumberLabelRule::Prepare(std::span<const std::string_view> labels) {
  std::fill(std::begin(column_of_), std::end(column_of_), -1);
  for (std::size_t k = labels.size(); k-- > 0;) {
    // A label is taken as the number its text spells; the first column of
    // a value wins.
    const std::string_view label = labels[k];
    if (label.empty() || label.size() > 2 ||
        !std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    column_of_[settings::TextToWholeNumber(label)] = static_cast<int>(k);
  }
}

int NumberLabelRule::PoolHits(std::string_view number, HitBuffer out) const {
  const int v = value_(number);
  if (v < 0 || v > kMaxValue || column_of_[v] < 0) return 0;
  out[0] = column_of_[v];
  return 1;
}

}  // namespace stats
