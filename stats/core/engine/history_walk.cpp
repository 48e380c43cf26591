#include "stats/core/engine/history_walk.hpp"

#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "stats/core/engine/kept_preparations.hpp"
#include "stats/core/inline_text.hpp"

namespace stats::walk {

namespace {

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

}  // namespace

bool WalkHistory(const TableBuild& build, std::span<const StatGroup> groups, const TableShape& shape,
                 const recorddb::RecordTable& history, WalkedHistory& out) {
  return HistoryWalk(groups, shape).Run(build, history, out);
}

}  // namespace stats::walk
