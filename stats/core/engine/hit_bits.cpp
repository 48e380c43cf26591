#include "stats/core/engine/hit_bits.hpp"

#include <bit>
#include <cstring>

#include "stats/core/engine/vector_forms.hpp"

namespace stats::walk {

namespace {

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

}  // namespace

// The OR of whole words in the widest form the processor has.
OrWordsFunction OrWordsOfProcessor() {
#if defined(STATS_WIDE_VECTORS)
  return UseWideVectors() ? OrWordsWide : OrWordsNarrow;
#else
  return OrWordsNarrow;
#endif
}

// Phase 3, the scan: per column the longest omission and run, read the
// way its hits call for (ScanRuns), the shown hits from the words that
// hold the shown draws, then a step back from the end for the last two
// hits.
std::vector<ColumnStatistics> ScanColumns(const HitBits& bits, int records, int last_unshown,
                                          std::span<const int> extra_shown, int columns) {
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
    s.shown_hits = shown_hits + extra_shown[static_cast<std::size_t>(k)];
  }
  return stats;
}

}  // namespace stats::walk
