#pragma once
// The statistics every table computes for its statistic columns, in one
// shared routine configured per table:
//
//   1. a walk over the whole shown history (current, previous and longest
//      omission, current and longest run, hits among the shown draws);
//   2. the theoretical count C of each column over the candidate pool;
//   3. the summary rows.
//
// A table describes its columns as groups, each with one rule that names,
// for a draw, the columns it hits, and, for a pool number, the columns it
// counts for. The walk visits each draw once and marks the columns the draw
// hits; the omissions and runs in between follow from those marks, read a
// word of 64 draws at a time, so a table costs one pass over the draws plus
// one pass over the pool per group. A rule that looks only at the draw's
// number says so (DependsOnlyOnNumber) and is asked once per number, and
// again for each shown draw.
//
// Cost model (operations over a history of R draws, W = R / 64 words):
//   - a draw whose columns all follow from its number: about 10, reading
//     its number; each of the 1,000 numbers is asked of the number rules
//     once;
//   - a draw rule with hit keys: one HitKey a draw, in a loop of the
//     rule's own (HitKeys). With at most 256 keys the draw takes the row of
//     its key's columns (a load and a store for each word of 64 columns);
//     with more, the draw gets a row of its own (about 20 more a draw);
//     either way the rows are turned into columns by the transpose below;
//   - a draw rule without keys: a Hits call and a row of its own a draw;
//   - the rows turned into columns: a transpose (about 20 R for a table
//     of at most 64 columns; for a wider one, about 20 R for each word of
//     64 columns, plus 20 R), or, when the numbers name few different
//     rows and no rule is kept by key, those rows' draws as bits (about
//     40 R plus 3 W for each column of each different row), whichever is
//     less;
//   - the scan: about 35 a word of each column (fewer where its runs and
//     omissions are short), or, for a column hit in one draw of 64 or
//     fewer, about 5 a word and 15 a hit;
//   - the pool: one pass over its records, then a rule asked once per
//     number the pool holds (per key, for a rule with pool keys) only
//     where the number rows cannot give the count.
// So a new rule is cheapest as a NumberRule, next as a rule with a few hit
// keys worked out from DrawContext::index, previous_index and
// previous_number (not from the texts), and dearest as a rule asked for every draw.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/inline_text.hpp"

namespace stats {

// What the hit rules see of one draw of the history.
struct DrawContext {
  std::string_view number;    // field 3, "开奖号"
  std::string_view previous;  // sorted digits of the draw before, "a" for the first record
  int record = 0;             // 1-based record number
  // The numbers 0-999 that `number` and `previous` spell, when the walk
  // knows them; -1 otherwise (a rule then reads the texts).
  int index = -1;
  int previous_index = -1;
  // The number 0-999 the draw before spells in place order (not sorted),
  // when the walk knows it; -1 otherwise, and for the first record.
  int previous_number = -1;
};

// What the walk hands a rule about a three-digit number, worked out once
// for the process: its text, and GetSortedDigits of it with the number
// those digits spell. GetSortedDigits follows from the position digits
// alone, so any text is looked up by the number its position digits spell.
class NumberTexts {
 public:
  static const NumberTexts& Get();
  // The text of a number 0-999, as the history holds a three-digit draw.
  std::string_view Text(int index) const { return text_[static_cast<std::size_t>(index)]; }
  // The sorted digits of a number 0-999.
  std::string_view Sorted(int index) const { return sorted_[static_cast<std::size_t>(index)]; }
  // `index`: the number 0-999 of a three-digit text, when the caller has it.
  InlineText<3> SortedOf(std::string_view number, int index = -1) const {
    if (index < 0) {
      const PositionDigits d = ReadPositionDigits(number);
      index = d.hundreds * 100 + d.tens * 10 + d.units;
    }
    return sorted_[static_cast<std::size_t>(index)];
  }
  // The number the sorted digits of a three-digit number spell.
  int SortedIndexOf(int index) const { return sorted_index_[static_cast<std::size_t>(index)]; }

 private:
  NumberTexts();
  std::array<InlineText<3>, 1000> text_, sorted_;
  std::array<std::int16_t, 1000> sorted_index_;
};

// Consecutive draws of a history that each spell a three-digit number, and
// whose draw before, where there is one, does too: what the walk asks a
// rule's hit keys of in one call (ColumnRule::HitKeys). Draw i is the
// DrawContext the walk hands a rule for that draw alone.
class NumberedDraws {
 public:
  // `numbers`: per draw its number 0-999; `first_record`: the record of the
  // first; `previous_number`: the number of the draw before it (ignored for
  // record 1, which has none).
  NumberedDraws(std::span<const std::int16_t> numbers, int first_record, int previous_number)
      : numbers_(numbers),
        first_record_(first_record),
        previous_number_(first_record == 1 ? -1 : previous_number),
        texts_(NumberTexts::Get()) {}
  std::size_t size() const { return numbers_.size(); }
  int Number(std::size_t i) const { return numbers_[i]; }
  // The number of the draw before draw i; -1 for record 1.
  int NumberBefore(std::size_t i) const { return i == 0 ? previous_number_ : numbers_[i - 1]; }
  DrawContext operator[](std::size_t i) const {
    const int number = numbers_[i];
    const int before = NumberBefore(i);
    const int record = first_record_ + static_cast<int>(i);
    if (before < 0) return {texts_.Text(number), "a", record, number};
    return {texts_.Text(number), texts_.Sorted(before), record, number, texts_.SortedIndexOf(before), before};
  }

 private:
  std::span<const std::int16_t> numbers_;
  int first_record_;
  int previous_number_;
  const NumberTexts& texts_;
};

// HitKeys as a loop over HitKey: a rule of a final class overrides HitKeys
// with it, so that its own HitKey is called directly, inlined into the loop.
template <typename Rule>
void HitKeysOf(const Rule& rule, const NumberedDraws& draws, std::span<int> keys) {
  const std::size_t n = draws.size();
  for (std::size_t i = 0; i < n; ++i) keys[i] = rule.HitKey(draws[i]);
}

// Where a rule writes the columns it names for one draw or pool number:
// room for a bounded number of entries. A rule that names more than the
// room its group was given is at fault; the write is caught here, in every
// build, instead of running over the memory behind the buffer.
class HitBuffer {
 public:
  HitBuffer(std::span<int> room) : data_(room.data()), size_(static_cast<int>(room.size())) {}
  template <std::size_t N>
  HitBuffer(int (&room)[N]) : HitBuffer(std::span<int>(room)) {}
  HitBuffer(std::vector<int>& room) : HitBuffer(std::span<int>(room)) {}
  int& operator[](int i) const {
    if (i < 0 || i >= size_) Overflow(i);
    return data_[i];
  }
  int size() const { return size_; }
  // The entries from `i` on, as a buffer of their own.
  HitBuffer From(int i) const {
    if (i < 0 || i > size_) Overflow(i);
    return HitBuffer(std::span<int>(data_ + i, static_cast<std::size_t>(size_ - i)));
  }

 private:
  [[noreturn]] static void Overflow(int i);
  int* data_;
  int size_;
};

// A group of statistic columns and how draws and pool numbers fall into
// them. Column indexes are 0-based within the group.
class ColumnRule {
 public:
  virtual ~ColumnRule() = default;
  // Called once before the walk with the group's labels (row 1), so a rule
  // can map values to columns instead of comparing texts per draw.
  virtual void Prepare(std::span<const std::string_view> labels) { (void)labels; }
  // Writes the columns the draw hits into `out` (room for four times the
  // group's column count; a column may appear more than once) and returns
  // how many.
  virtual int Hits(const DrawContext& draw, HitBuffer out) const = 0;
  // The same for a pool number, for the theoretical counts. Only called
  // when the group has a count condition.
  virtual int PoolHits(std::string_view number, HitBuffer out) const = 0;
  // True when Hits looks at nothing but the draw's number (not the draw
  // before it, not the record), so that the walk may ask once per number
  // and reuse the answer for every draw of that number.
  virtual bool DependsOnlyOnNumber() const { return false; }
  // True when, besides, PoolHits names for every three-digit number what
  // Hits names for a draw of that number. The pool counts of such a group
  // then come from what the walk learnt of each number, without asking the
  // rule again for every pool number. Off unless the rule says so: a rule
  // may count a pool number otherwise than a draw.
  virtual bool PoolHitsEqualHits() const { return false; }
  // A rule whose hits follow from a small whole number it works out for
  // the draw (a class of the draw and the one before, say) returns how many
  // such keys there are, and HitKey gives a draw's key, 0 to HitKeyCount()
  // - 1, or a negative number when the draw has none (it is then asked
  // with Hits). Draws with the same key must hit the same columns: the walk
  // asks Hits once per key. A draw rule of at most 256 keys is cheapest (see
  // the cost model above): split a rule whose key mixes a class of the
  // number alone with a class of the draw before into a NumberRule and a
  // rule keyed by the second class.
  virtual int HitKeyCount() const { return 0; }
  virtual int HitKey(const DrawContext& draw) const {
    (void)draw;
    return -1;
  }
  // HitKey of every draw of `draws` into `keys` (as many entries), in one
  // call: the walk keys the draws of a history this way, a run at a time.
  // HitKey is the plain definition and HitKeys must give what it gives; a
  // rule whose HitKey is cheap overrides this with HitKeysOf(*this, ...),
  // so that a draw costs its key and no call.
  virtual void HitKeys(const NumberedDraws& draws, std::span<int> keys) const { HitKeysOf(*this, draws, keys); }
  // The same for the pool: a rule whose PoolHits follow from a small whole
  // number it works out for a pool number (its value) returns how many such
  // keys there are, and PoolKey gives a number's key, 0 to PoolKeyCount() -
  // 1, or a negative number when it has none (it is then asked alone).
  // Numbers with the same key must name the same columns as often, in any
  // order: the pool pass asks PoolHits once per key, for all the numbers
  // that have it.
  virtual int PoolKeyCount() const { return 0; }
  virtual int PoolKey(std::string_view number) const {
    (void)number;
    return -1;
  }
  // PoolKey of each three-digit number, "000" to "999", into `keys`, in one
  // call: the pool pass keys the numbers the pool holds this way. PoolKey is
  // the plain definition and PoolKeys must give what it gives; a rule whose
  // keys come from a table overrides this with a copy of it.
  virtual void PoolKeys(std::span<int, 1000> keys) const;
  // A rule that depends only on the number and keeps the columns of every
  // three-digit number worked out (when it prepared, or for the process)
  // may hand them over here: the columns Hits names for a draw of the
  // number `index` (0-999), as a view that stays good until the rule
  // prepares again. The walk learns the number rows from these views
  // instead of asking Hits for each of the thousand numbers. Empty when the
  // rule works its columns out when asked.
  virtual std::optional<std::span<const int>> KeptHits(int index) const {
    (void)index;
    return std::nullopt;
  }
  // A number rule whose answers for the thousand numbers follow from what
  // it keeps for the process (its prepared columns, shared by every rule
  // made and prepared alike) returns that here: two rules of one type with
  // the same kept object answer alike for every number. The walk then keeps
  // the number rows of a table whose number rules all say so, for the next
  // build of that table. Null otherwise.
  virtual std::shared_ptr<const void> KeptAnswers() const { return nullptr; }
};

// A rule whose columns follow from the number alone, and are the same for
// a draw and for a pool number: it gives them in PoolHits, and the walk
// asks it once per number and takes the pool counts from those answers.
class NumberRule : public ColumnRule {
 public:
  int Hits(const DrawContext& draw, HitBuffer out) const final { return PoolHits(draw.number, out); }
  bool DependsOnlyOnNumber() const final { return true; }
  bool PoolHitsEqualHits() const final { return true; }
};

struct ColumnStatistics {
  int current_omission = 0;
  int previous_omission = 0;
  int max_omission = 0;
  int current_run = 0;
  int max_run = 0;
  int shown_hits = 0;
  long long pool_matches = 0;  // C
};

struct StatGroup {
  int first = 0;  // first statistic column of the group (0-based)
  int count = 0;
  std::shared_ptr<ColumnRule> rule;
  // Without a count condition C stays 0 and the theoretical rows (count,
  // proportion, likelihood) of the group's columns are left empty.
  bool has_count_condition = true;
  // The same for single columns of a group that has one (0-based within the
  // group), so that columns of different kinds can share one rule and the
  // draw is looked at once for all of them.
  std::vector<int> columns_without_condition;
  // Every occurrence a rule names counts: the hits among the shown draws
  // and the pool matches count a column named twice twice (omissions and
  // runs count the draw once).
  bool count_occurrences = false;
  // C and the shown hits of column i are the sums of column i of these
  // groups (indexes into the table's group list) instead of the group's own.
  std::vector<int> sums_of_groups;
  // The theoretical proportion is divided by this.
  int proportion_divisor = 1;
  // Replaces the pool counts of the group's columns after the pool pass
  // (for counts that follow from a distribution); gets C of the group's
  // columns and T.
  std::function<void(std::span<long long> counts, long long pool_size)> derive_counts;
};

// A group of `count` columns from statistic column `first` with its rule.
inline StatGroup Columns(int first, int count, std::shared_ptr<ColumnRule> rule) {
  StatGroup group;
  group.first = first;
  group.count = count;
  group.rule = std::move(rule);
  return group;
}

// Where a build runs: the grid it fills, the shown window, the pool.
struct TableBuild {
  grid::GridModel* grid = nullptr;
  int fixed_columns = 2;  // F: statistic column k (0-based) is grid column F + k
  int shown_draws = 0;    // N
  std::filesystem::path pool_file;  // "tj.dat" of the run directory
  std::string pool_password;
  const std::atomic<int>* stop = nullptr;  // StopTableBuild: 1 stops the build
  bool StopRequested() const { return stop && stop->load(std::memory_order_relaxed) != 0; }
};

enum class BuildResult {
  kDone,
  kStopped,          // the stop flag was seen: nothing more was written
  kPoolUnavailable,  // the candidate pool could not be opened: nothing was written
  kNoHistory,        // no current database to walk
};

struct WalkOptions {
  // Some tables write their summary rows without testing the stop flag.
  bool test_stop_in_summary = true;
  // The rules were prepared from row 1 already (a declared table prepares
  // them once for its rows and its walk).
  bool rules_prepared = false;
};

// The figures of a table's statistic columns, with what they were worked
// out from besides the rules: the history and the pool (their
// RecordTable::generation) and the shown draws.
struct TableFigures {
  std::vector<ColumnStatistics> columns;
  long long pool_size = 0;
  std::uint64_t history = 0;
  std::uint64_t pool = 0;
  int shown_draws = 0;
  // The summary rows as they were written, to be written again as they
  // are: per column, which of its eight cells were written (bit i for
  // summary row i + 1; bit 8: the likelihood marked red), and the texts of
  // those cells one after another.
  std::vector<std::uint16_t> summary_cells;
  std::string summary_texts;
  std::vector<std::uint32_t> summary_text_ends;
};

// Runs the three phases over the current database (the shown history)
// and writes the summary rows. The history is the current database again
// afterwards, whatever the result; the pool is closed.
//
// `kept`: the figures of an earlier build with the same rules, prepared
// from the same labels (the caller vouches for that), or null. When they
// were worked out from this history, this pool and as many shown draws,
// the summary rows are written from them without a walk; otherwise, once
// the build is done, `kept` holds the new figures.
BuildResult ComputeTableStatistics(const TableBuild& build, std::span<const StatGroup> groups,
                                   const WalkOptions& options = {},
                                   std::vector<ColumnStatistics>* statistics_out = nullptr,
                                   std::shared_ptr<const TableFigures>* kept = nullptr);

// For the tests of the walk: whether the transpose of rows into columns and
// the scan of the columns may take their AVX2 forms where the processor has
// them (they do by default).
// Returns whether the walk now takes the form asked for.
bool AllowWideVectors(bool allow);

// Rule helpers ------------------------------------------------------------

// Columns whose label is the text a classifier gives the draw (or the pool
// number); the first column with that label is hit.
class LabelRule : public ColumnRule {
 public:
  using DrawValue = std::function<std::string_view(const DrawContext&)>;
  using PoolValue = std::function<std::string_view(std::string_view number)>;
  LabelRule(DrawValue draw, PoolValue pool) : draw_(std::move(draw)), pool_(std::move(pool)) {}
  void Prepare(std::span<const std::string_view> labels) override;
  int Hits(const DrawContext& draw, HitBuffer out) const override;
  int PoolHits(std::string_view number, HitBuffer out) const override;

 private:
  int Find(std::string_view value) const;
  DrawValue draw_;
  PoolValue pool_;
  std::vector<std::string> labels_;
};

// Columns whose label is a whole number that a classifier gives the draw;
// the label read as a number is compared with the value.
class NumberLabelRule : public NumberRule {
 public:
  using Value = std::function<int(std::string_view number)>;
  explicit NumberLabelRule(Value value) : value_(std::move(value)) {}
  void Prepare(std::span<const std::string_view> labels) override;
  int PoolHits(std::string_view number, HitBuffer out) const override;

 private:
  Value value_;
  // column of each value (-1 for none), for values 0..kMaxValue
  static constexpr int kMaxValue = 99;
  int column_of_[kMaxValue + 1];
};

}  // namespace stats
