#include "stats/core/engine/table_walk.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <utility>

#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/inline_text.hpp"
#include "stats/core/numeric.hpp"

namespace stats {

namespace {

constexpr std::size_t kNumberField = 2;  // field 3 of a history record
constexpr std::size_t kPoolNumberField = 0;

// The hits of the whole history, one bit per column and record: word w of
// column k holds records 64w + 1 .. 64w + 64 (lowest bit first). Omissions
// and runs are runs of clear and set bits, found a word at a time.
class HitBits {
 public:
  HitBits(int columns, int records)
      : columns_(columns), words_((records + 63) / 64), records_(records),
        bits_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(words_), 0) {}
  // The words of the stretch that holds record r.
  std::uint64_t* Stretch(int r) { return bits_.data() + static_cast<std::size_t>((r - 1) / 64) * columns_; }
  int words() const { return words_; }
  // Word w of column k.
  std::uint64_t Word(int k, int w) const { return bits_[static_cast<std::size_t>(w) * columns_ + k]; }
  // The records of word w that exist, as a mask.
  std::uint64_t Valid(int w) const {
    const int used = records_ - 64 * w;
    return used >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << used) - 1;
  }

 private:
  int columns_;
  int words_;
  int records_;
  std::vector<std::uint64_t> bits_;
};

// The longest run of set bits in `x` if it is longer than `at_least`,
// otherwise `at_least`. A word that is not full holds no run longer than
// 63. The test for a longer run doubles its reach with each step, so a word
// costs a few operations once the longest run is long.
int LongerRun(std::uint64_t x, int at_least) {
  if (at_least >= 63 || x == 0) return at_least;
  // y marks the bits that start a run of `len` set bits.
  std::uint64_t y = x;
  int len = 1;
  const int want = at_least + 1;
  while (len * 2 <= want) {
    y &= y >> len;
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

// The longest run of set bits over a sequence of words (each masked to the
// records it holds, the partial one last), and the run the sequence ends
// with.
struct RunScan {
  int best = 0;
  int open = 0;  // the run of set bits that reaches the last bit seen
  void Add(std::uint64_t x, std::uint64_t valid) {
    if (x == valid) {
      open += 64 - std::countl_zero(valid);
      return;
    }
    best = std::max(best, open + std::countr_one(x));
    best = LongerRun(x, best);
    // The run at the top of the records the word holds.
    open = std::countl_one(x | ~valid) - std::countl_zero(valid);
  }
  int Longest() const { return std::max(best, open); }
};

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

// One round of a 64 x 64 bit-matrix transpose: swaps the blocks of J bits
// across the diagonal (M masks the lower half of each 2J bits).
template <int J, std::uint64_t M>
inline void TransposeRound(std::uint64_t a[64]) {
  for (int base = 0; base < 64; base += 2 * J) {
    for (int k = base; k < base + J; ++k) {
      const std::uint64_t t = ((a[k] >> J) ^ a[k + J]) & M;
      a[k + J] ^= t;
      a[k] ^= t << J;
    }
  }
}

// Bit c of word r moves to bit r of word c.
void Transpose64(std::uint64_t a[64]) {
  TransposeRound<32, 0x00000000FFFFFFFFull>(a);
  TransposeRound<16, 0x0000FFFF0000FFFFull>(a);
  TransposeRound<8, 0x00FF00FF00FF00FFull>(a);
  TransposeRound<4, 0x0F0F0F0F0F0F0F0Full>(a);
  TransposeRound<2, 0x3333333333333333ull>(a);
  TransposeRound<1, 0x5555555555555555ull>(a);
}

// Sets the bits of the columns a group names (0-based from `first`) in a
// row of bits over the table's columns. With `again`, a column the row holds
// already is one more occurrence of it, counted there.
void MarkHits(std::uint64_t* row, int first, std::span<const int> hits, int* again = nullptr) {
  for (const int hit : hits) {
    const int k = first + hit;
    const std::uint64_t bit = std::uint64_t{1} << (k % 64);
    if (again && (row[k / 64] & bit) != 0) ++again[k];
    row[k / 64] |= bit;
  }
}

void OrRow(std::uint64_t* row, const std::uint64_t* add, int row_words) {
  for (int j = 0; j < row_words; ++j) row[j] |= add[j];
}

// The answers of one rule, remembered by a slot (the number, or the rule's
// hit key): the columns as the rule names them, and as a row of bits over
// the table's columns.
class HitCache {
 public:
  HitCache() = default;
  HitCache(int slots, int row_words)
      : row_words_(row_words), known_(static_cast<std::size_t>(slots), 0), where_(static_cast<std::size_t>(slots)),
        rows_(static_cast<std::size_t>(slots) * static_cast<std::size_t>(row_words), 0) {}
  bool empty() const { return where_.empty(); }
  int slots() const { return static_cast<int>(where_.size()); }
  bool Known(int slot) const { return known_[static_cast<std::size_t>(slot)] != 0; }
  // Remembers the columns a rule named (0-based in a group from `first`).
  void Store(int slot, std::span<const int> hits, int first) {
    known_[static_cast<std::size_t>(slot)] = 1;
    where_[static_cast<std::size_t>(slot)] = {static_cast<int>(columns_.size()), static_cast<int>(hits.size())};
    columns_.insert(columns_.end(), hits.begin(), hits.end());
    MarkHits(Row(slot), first, hits);
  }
  std::span<const int> Columns(int slot) const {
    const Entry e = where_[static_cast<std::size_t>(slot)];
    return {columns_.data() + e.first, static_cast<std::size_t>(e.second)};
  }
  std::uint64_t* Row(int slot) { return rows_.data() + static_cast<std::size_t>(slot) * row_words_; }

 private:
  using Entry = std::pair<int, int>;  // where the columns start, how many
  int row_words_ = 0;
  std::vector<std::uint8_t> known_;  // apart from the entries: looked at for every draw
  std::vector<Entry> where_;
  std::vector<int> columns_;
  std::vector<std::uint64_t> rows_;
};

// The number 0-999 of a draw whose text is three digits, otherwise -1.
int NumberIndex(std::string_view number) {
  if (number.size() != 3) return -1;
  const unsigned a = static_cast<unsigned char>(number[0]) - unsigned{'0'};
  const unsigned b = static_cast<unsigned char>(number[1]) - unsigned{'0'};
  const unsigned c = static_cast<unsigned char>(number[2]) - unsigned{'0'};
  if ((a > 9) | (b > 9) | (c > 9)) return -1;
  return static_cast<int>(a * 100 + b * 10 + c);
}

// GetSortedDigits of the draws, remembered by the position digits they
// depend on: a long history repeats the same thousand numbers, and sorting
// each draw again would cost as much as all the columns it hits.
class SortedDigitsCache {
 public:
  InlineText<3> Of(std::string_view number) {
    const PositionDigits d = ReadPositionDigits(number);
    InlineText<3>& entry = known_[static_cast<std::size_t>(d.hundreds * 100 + d.tens * 10 + d.units)];
    if (entry.empty()) entry = GetSortedDigits(number);
    return entry;
  }

 private:
  std::vector<InlineText<3>> known_ = std::vector<InlineText<3>>(1000);
};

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

 private:
  std::filesystem::path path_;
  std::filesystem::path pool_;
  bool pool_opened_ = false;
};

// The extent of a table's statistic columns.
struct TableShape {
  int columns = 0;    // statistic columns
  int widest = 1;     // the most columns in one group
  int row_words = 0;  // words of a row of bits over the columns
  explicit TableShape(std::span<const StatGroup> groups) {
    for (const StatGroup& group : groups) {
      columns = std::max(columns, group.first + group.count);
      widest = std::max(widest, group.count);
    }
    row_words = (columns + 63) / 64;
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

// What the walk learns of the history: a row of bits over the columns per
// record (row_words words each, record 1 first) and, per column, the
// occurrences beyond the first that the shown draws name.
struct WalkedHistory {
  int records = 0;
  int last_unshown = 0;  // the records after this one are the shown draws
  std::vector<std::uint64_t> rows;
  std::vector<int> extra_shown;
  std::uint64_t* Row(int r, int row_words) { return rows.data() + static_cast<std::size_t>(r - 1) * row_words; }
};

// Phase 1, the walk: one pass over the records, building each draw's row
// of bits. Its cost is a look-up and an OR of row_words words per draw and
// rule: a rule that depends only on the number is asked once per number
// (and the number rules of a table are folded into one row per number), a
// rule with hit keys once per key; only the other rules are asked for every
// draw. The shown draws go column by column, in group order, so that a
// column named twice is seen as such.
class HistoryWalk {
 public:
  HistoryWalk(std::span<const StatGroup> groups, const TableShape& shape)
      : groups_(groups), row_words_(shape.row_words), caches_(groups.size()), numbers_(1000, shape.row_words),
        scratch_(shape.HitRoom()) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const ColumnRule& rule = *groups[i].rule;
      if (rule.DependsOnlyOnNumber()) {
        caches_[i] = HitCache(1000, row_words_);
        number_groups_.push_back(i);
      } else {
        if (rule.HitKeyCount() > 0) caches_[i] = HitCache(rule.HitKeyCount(), row_words_);
        draw_groups_.push_back(i);
      }
    }
  }

  // False when the stop flag was seen.
  [[gnu::noinline]] bool Run(const TableBuild& build, const recorddb::RecordTable& history, WalkedHistory& out) {
    const int records = static_cast<int>(history.record_count());
    out.records = records;
    out.last_unshown = std::max(records - build.shown_draws, 0);
    out.rows.assign(static_cast<std::size_t>(records) * static_cast<std::size_t>(row_words_), 0);
    out.extra_shown.assign(static_cast<std::size_t>(row_words_) * 64, 0);
    const bool needs_previous = !draw_groups_.empty();
    SortedDigitsCache sorted;
    InlineText<3> previous("a");
    for (int r = 1; r <= records; ++r) {
      if (build.StopRequested()) return false;
      const DrawContext draw{history.Field(static_cast<std::size_t>(r - 1), kNumberField), previous, r};
      const int number = NumberIndex(draw.number);
      std::uint64_t* const row = out.Row(r, row_words_);
      if (r > out.last_unshown) {
        for (std::size_t i = 0; i < groups_.size(); ++i) {
          MarkHits(row, groups_[i].first, ColumnsOf(i, draw, number),
                   groups_[i].count_occurrences ? out.extra_shown.data() : nullptr);
        }
      } else {
        if (number >= 0 && !number_groups_.empty()) {
          OrRow(row, NumberRow(draw, number), row_words_);
        } else {
          for (const std::size_t i : number_groups_) AddDrawHits(row, i, draw, number);
        }
        for (const std::size_t i : draw_groups_) AddDrawHits(row, i, draw, number);
      }
      if (needs_previous) previous = sorted.Of(draw.number);
    }
    return true;
  }

 private:
  // The cache slot of group i for a draw, -1 for none.
  int SlotOf(std::size_t i, const DrawContext& draw, int number) const {
    const HitCache& cache = caches_[i];
    if (cache.empty()) return -1;
    const int slot = groups_[i].rule->DependsOnlyOnNumber() ? number : groups_[i].rule->HitKey(draw);
    return slot < cache.slots() ? slot : -1;
  }

  // The columns group i names for a draw (number -1: not a three-digit text).
  std::span<const int> ColumnsOf(std::size_t i, const DrawContext& draw, int number) {
    HitCache& cache = caches_[i];
    const int slot = SlotOf(i, draw, number);
    if (slot >= 0 && cache.Known(slot)) return cache.Columns(slot);
    const int n = groups_[i].rule->Hits(draw, HitBuffer(scratch_));
    const std::span<const int> hits(scratch_.data(), static_cast<std::size_t>(n));
    if (slot < 0) return hits;
    cache.Store(slot, hits, groups_[i].first);
    return cache.Columns(slot);
  }

  // Adds what group i names for a draw to its row: the remembered row of
  // its slot, or the columns the rule names.
  void AddDrawHits(std::uint64_t* row, std::size_t i, const DrawContext& draw, int number) {
    const int slot = SlotOf(i, draw, number);
    if (slot >= 0 && caches_[i].Known(slot)) {
      OrRow(row, caches_[i].Row(slot), row_words_);
      return;
    }
    MarkHits(row, groups_[i].first, ColumnsOf(i, draw, number));
  }

  // The row of all number rules together for a three-digit draw.
  const std::uint64_t* NumberRow(const DrawContext& draw, int number) {
    std::uint64_t* all = numbers_.Row(number);
    if (!numbers_.Known(number)) {
      for (const std::size_t i : number_groups_) {
        ColumnsOf(i, draw, number);
        OrRow(all, caches_[i].Row(number), row_words_);
      }
      numbers_.Store(number, {}, 0);
    }
    return all;
  }

  std::span<const StatGroup> groups_;
  int row_words_;
  std::vector<HitCache> caches_;
  HitCache numbers_;  // all number rules together
  std::vector<std::size_t> number_groups_, draw_groups_;
  std::vector<int> scratch_;
};

// Phase 2, the transpose: the rows turned into columns, 64 records by 64
// columns at a time; a block that is all clear costs one pass over its 64
// words, and a block of a few columns is moved bit by bit.
[[gnu::noinline]] HitBits TransposeRows(const WalkedHistory& walked, const TableShape& shape) {
  const int records = walked.records;
  const int row_words = shape.row_words;
  HitBits bits(shape.columns, records);
  for (int w = 0; w < bits.words(); ++w) {
    const int in_word = std::min(64, records - 64 * w);
    std::uint64_t* const stretch = bits.Stretch(64 * w + 1);
    for (int j = 0; j < row_words; ++j) {
      std::uint64_t block[64] = {};
      std::uint64_t any = 0;
      for (int i = 0; i < in_word; ++i) {
        block[i] = walked.rows[static_cast<std::size_t>(64 * w + i) * row_words + j];
        any |= block[i];
      }
      if (any == 0) continue;  // the stretch starts out clear
      const int in_block = std::min(64, shape.columns - 64 * j);
      if (in_block <= 8) {
        // A few columns: bit by bit costs less than the whole transpose.
        for (int t = 0; t < in_block; ++t) {
          std::uint64_t column = 0;
          for (int i = 0; i < in_word; ++i) column |= ((block[i] >> t) & 1) << i;
          stretch[64 * j + t] = column;
        }
        continue;
      }
      Transpose64(block);
      for (int t = 0; t < in_block; ++t) stretch[64 * j + t] = block[t];
    }
  }
  return bits;
}

// Phase 3, the scan: per column one pass over its words for the longest
// omission and run and the shown hits, then a step back from the end for
// the last two hits. A word costs a few operations once the longest run or
// omission is long.
[[gnu::noinline]] std::vector<ColumnStatistics> ScanColumns(const HitBits& bits, const WalkedHistory& walked, int columns) {
  const int records = walked.records;
  const int last_unshown = walked.last_unshown;
  std::vector<ColumnStatistics> stats(static_cast<std::size_t>(columns));
  const int words = bits.words();
  const int first_shown_word = last_unshown / 64;
  for (int k = 0; k < columns; ++k) {
    ColumnStatistics& s = stats[static_cast<std::size_t>(k)];
    RunScan ones, misses;
    int shown_hits = 0;
    for (int w = 0; w < words; ++w) {
      const std::uint64_t valid = bits.Valid(w);
      const std::uint64_t x = bits.Word(k, w);
      ones.Add(x, valid);
      misses.Add(~x & valid, valid);
      if (w >= first_shown_word) {
        const std::uint64_t shown = w == first_shown_word ? ~std::uint64_t{0} << (last_unshown % 64) : ~std::uint64_t{0};
        shown_hits += std::popcount(x & shown);
      }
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
    s.max_omission = misses.Longest();
    s.current_run = last_hit > 0 && last_hit == records ? ones.open : 0;
    s.max_run = ones.Longest();
    s.shown_hits = shown_hits + walked.extra_shown[static_cast<std::size_t>(k)];
  }
  return stats;
}

// Phase 4, the pool counts: C of each column, one pass over the pool per
// group that has a count condition, a rule asked once per pool number.
// False when the stop flag was seen.
[[gnu::noinline]] bool CountPool(const TableBuild& build, const recorddb::RecordTable& pool, std::span<const StatGroup> groups,
               const TableShape& shape, std::vector<ColumnStatistics>& stats) {
  const long long pool_size = static_cast<long long>(pool.record_count());
  std::vector<int> hit(shape.HitRoom());
  for (const StatGroup& group : groups) {
    if (build.StopRequested()) return false;
    if (!group.has_count_condition || !group.sums_of_groups.empty()) continue;
    for (std::size_t r = 0; r < pool.record_count(); ++r) {
      // As the database's own count does, a record marked deleted counts for nothing.
      if (pool.IsDeleted(r)) continue;
      const int n = group.rule->PoolHits(pool.Field(r, kPoolNumberField), HitBuffer(hit));
      for (int i = 0; i < n; ++i) {
        // A number counts for a column once unless every occurrence counts.
        if (!group.count_occurrences && std::find(hit.data(), hit.data() + i, hit[i]) != hit.data() + i) continue;
        ++stats[static_cast<std::size_t>(group.first + hit[i])].pool_matches;
      }
    }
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
// quotients have no value, and their cells stay empty.
[[gnu::noinline]] BuildResult WriteSummaryRows(const TableBuild& build, std::span<const StatGroup> groups, const WalkOptions& options,
                             const std::vector<ColumnStatistics>& stats, long long pool_size) {
  grid::GridModel& g = *build.grid;
  const int row_current = SummaryRow(g, 1);
  const double n = build.shown_draws;
  const double t = static_cast<double>(pool_size);
  std::vector<bool> has_condition;
  for (const StatGroup& group : groups) {
    has_condition.assign(static_cast<std::size_t>(group.count), group.has_count_condition && pool_size > 0);
    for (int k : group.columns_without_condition) {
      if (k >= 0 && k < group.count) has_condition[static_cast<std::size_t>(k)] = false;
    }
    for (int k = 0; k < group.count; ++k) {
      if (options.test_stop_in_summary && build.StopRequested()) return BuildResult::kStopped;
      const ColumnStatistics& s = stats[static_cast<std::size_t>(group.first + k)];
      const int column = build.fixed_columns + group.first + k;
      g.WriteCell(row_current + 3, column, s.shown_hits);
      g.WriteCell(row_current, column, s.current_omission);
      g.WriteCell(row_current + 1, column, s.previous_omission);
      g.WriteCell(row_current + 5, column, s.max_omission);
      g.WriteCell(row_current + 6, column, s.max_run);
      if (!has_condition[static_cast<std::size_t>(k)]) continue;
      const double c = static_cast<double>(s.pool_matches);
      g.WriteCell(row_current + 2, column, RoundHalfAwayFromZero(c / t * n, 0));
      g.WriteCell(row_current + 4, column, RoundHalfAwayFromZero(c / t * 100 / group.proportion_divisor, 0));
      const double likelihood = (s.current_omission + 1) * c / t;
      g.WriteCell(row_current + 7, column, RoundHalfAwayFromZero(likelihood, 1));
      if (NumberGreater(RoundHalfAwayFromZero(likelihood, 2), 2)) {
        g.SetBackColour(row_current + 7, column, row_current + 7, column, kMarkRed);
      }
    }
  }
  return BuildResult::kDone;
}

}  // namespace

BuildResult ComputeTableStatistics(const TableBuild& build, std::span<const StatGroup> groups,
                                   const WalkOptions& options, std::vector<ColumnStatistics>* statistics_out) {
  const TableShape shape(groups);
  if (!options.rules_prepared) PrepareRules(build, groups);

  RestoreCurrent restore;
  const recorddb::RecordTable* history = recorddb::CurrentTable();
  if (!history || history->field_count() <= kNumberField) return BuildResult::kNoHistory;

  WalkedHistory walked;
  if (!HistoryWalk(groups, shape).Run(build, *history, walked)) return BuildResult::kStopped;
  std::vector<ColumnStatistics> stats = ScanColumns(TransposeRows(walked, shape), walked, shape.columns);

  if (!recorddb::OpenDatabase(build.pool_file, build.pool_password)) return BuildResult::kPoolUnavailable;
  restore.PoolOpened(build.pool_file);
  const recorddb::RecordTable* pool = recorddb::CurrentTable();
  const long long pool_size = pool ? static_cast<long long>(pool->record_count()) : 0;
  if (pool && !CountPool(build, *pool, groups, shape, stats)) return BuildResult::kStopped;
  SumGroups(groups, stats);

  const BuildResult result = WriteSummaryRows(build, groups, options, stats, pool_size);
  if (result == BuildResult::kDone && statistics_out) *statistics_out = std::move(stats);
  return result;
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
