/*
 * Turns row-1 labels into lookup tables, so that naming the columns of a draw or a pool number
 * needs no text comparison. ValueColumns does this for blocks of classes of a small whole number,
 * in two stages: the texts a block label gives are gathered once for the process, then matched
 * with the labels of one table. The two digit rules map digits to columns directly. Prepare has to
 * run before a rule is asked for hits, and again when the labels change. The digit sets and the
 * small number texts are constant tables built on first use.
 */
#include "stats/core/engine/value_rules.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace stats {

namespace {

// The digit a label spells ("0" to "9"), or -1.
int DigitOfLabel(std::string_view label) {
  return label.size() == 1 && label[0] >= '0' && label[0] <= '9' ? label[0] - '0' : -1;
}

}  // namespace

// A negative count becomes 0, since it is later cast to an unsigned size.
ValueColumns::ValueColumns(int value_count, std::vector<ValueBlock> blocks)
    : value_count_(std::max(value_count, 0)), blocks_(std::move(blocks)) {}

namespace {

// What a block label gives every value, worked out once per label and
// count of values (a table declares its rules anew for every build): the
// distinct texts, and per value which of them.
struct LabelClasses {
  std::vector<std::string> texts;
  // An index into texts for each value. For five values and a parity label, texts holds "even" and
  // "odd" and this holds 0, 1, 0, 1, 0.
  std::vector<std::uint16_t> of_value;
};

// The lock is held while the label function runs for every value, so a block label must not come
// back here: the mutex is not recursive.
const LabelClasses& ClassesOf(BlockLabel label, int value_count) {
  struct Entry {
    BlockLabel label;
    int value_count;
    LabelClasses classes;
  };
  // One list for the process: an entry, once made, is never changed or
  // freed, so a reference to it stays good on every thread. (Builds run on
  // the UI thread and on the background worker, one at a time.)
  static std::mutex mutex;
  static std::vector<std::unique_ptr<Entry>> known;
  const std::lock_guard lock(mutex);
  for (const auto& entry : known) {
    if (entry->label == label && entry->value_count == value_count) return entry->classes;
  }
  auto entry = std::make_unique<Entry>(Entry{label, value_count, {}});
  LabelClasses& classes = entry->classes;
  std::unordered_map<std::string, std::uint16_t> index;
  classes.of_value.resize(static_cast<std::size_t>(value_count));
  for (int value = 0; value < value_count; ++value) {
    // The text is copied at once, because a label may return a view of a buffer that its next call
    // overwrites.
    std::string text(label(value));
    // The size before the insertion is the place a new text will take; a text seen before keeps
    // its earlier index.
    auto [it, added] = index.try_emplace(text, static_cast<std::uint16_t>(classes.texts.size()));
    if (added) classes.texts.push_back(std::move(text));
    classes.of_value[static_cast<std::size_t>(value)] = it->second;
  }
  // The list holds pointers, so when it grows the entries stay where they are and references
  // handed out earlier remain good.
  known.push_back(std::move(entry));
  return known.back()->classes;
}

}  // namespace

void ValueColumns::Prepare(std::span<const std::string_view> labels) {
  // The blocks' labels are fixed functions of the value.
  static KeptPreparations<Key, Prepared> kept;
  prepared_ = kept.FindOrMake(Key{value_count_, blocks_}, labels, [&] { return WorkOut(labels); });
}

// Gives every value a row of one place per block, filled from the left. With blocks of 5 decimal
// and 2 parity columns and the labels 0, odd, 2, 3, 9, odd, x, value 3 gets columns 3 and 5. Value
// 1 gets only column 5, as the "odd" in column 1 lies outside the parity block.
ValueColumns::Prepared ValueColumns::WorkOut(std::span<const std::string_view> labels) const {
  const std::size_t width = blocks_.size();
  const std::size_t values = static_cast<std::size_t>(value_count_);
  Prepared out;
  out.columns.assign(values * width, 0);
  out.counts.assign(values, 0);
  // Each block's distinct texts are matched with its labels once; a value
  // then takes the column of its text.
  std::vector<const LabelClasses*> classes(width);
  std::vector<std::vector<int>> column_of_text(width);
  int first = 0;
  for (std::size_t b = 0; b < width; ++b) {
    const ValueBlock& block = blocks_[b];
    classes[b] = &ClassesOf(block.label, value_count_);
    // With fewer labels than the blocks ask for, the last blocks are cut short or searched not at
    // all.
    const int end = std::min(first + block.count, static_cast<int>(labels.size()));
    for (const std::string& text : classes[b]->texts) {
      int column = -1;
      // An empty text means the value has no class here, so it must not match a blank label.
      for (int k = first; k < end && !text.empty(); ++k) {
        if (labels[static_cast<std::size_t>(k)] == text) {
          column = k;
          break;
        }
      }
      column_of_text[b].push_back(column);
    }
    first += block.count;
  }
  for (std::size_t value = 0; value < values; ++value) {
    for (std::size_t b = 0; b < width; ++b) {
      const int column = column_of_text[b][classes[b]->of_value[value]];
      // The count moves on only for a hit, which leaves no gaps: Of returns the first
      // counts[value] places as they stand.
      if (column >= 0) out.columns[value * width + static_cast<std::size_t>(out.counts[value]++)] = column;
    }
  }
  return out;
}

void DigitOccurrencesRule::Prepare(std::span<const std::string_view> labels) {
  column_of_digit_.fill(-1);
  // Going from the last label to the first lets the lowest column win when a digit is labelled
  // twice.
  for (std::size_t k = labels.size(); k-- > 0;) {
    const int digit = DigitOfLabel(labels[k]);
    if (digit >= 0) column_of_digit_[static_cast<std::size_t>(digit)] = static_cast<int>(k);
  }
  kept_ = KeptAnswersOf(column_of_digit_);
}

// Writes up to three columns, repeats included: with labels 0 to 9, "112" gives 1, 1, 2.
int DigitOccurrencesRule::PoolHits(std::string_view number, HitBuffer out) const {
  const PositionDigits d = ReadPositionDigits(number);
  int n = 0;
  for (int digit : {d.hundreds, d.tens, d.units}) {
    const int column = column_of_digit_[static_cast<std::size_t>(digit)];
    if (column >= 0) out[n++] = column;
  }
  return n;
}

void PositionDigitsRule::Prepare(std::span<const std::string_view> labels) {
  // Only full blocks of ten count: 25 labels give two positions, and 40 still give three.
  positions_ = std::min(static_cast<int>(labels.size()) / 10, 3);
  // Positions without a block stay zero and are not read, since PoolHits stops at positions_.
  // Clearing them keeps old columns out of the state passed to KeptAnswersOf.
  column_of_digit_ = {};
  for (int p = 0; p < positions_; ++p) {
    std::array<int, 10>& of = column_of_digit_[static_cast<std::size_t>(p)];
    of.fill(-1);
    for (int k = 10 * p + 9; k >= 10 * p; --k) {
      const int digit = DigitOfLabel(labels[static_cast<std::size_t>(k)]);
      if (digit >= 0) of[static_cast<std::size_t>(digit)] = k;
    }
  }
  kept_ = KeptAnswersOf(std::pair(column_of_digit_, positions_));
}

// With three blocks labelled 0 to 9, "205" hits columns 2, 10 and 25.
int PositionDigitsRule::PoolHits(std::string_view number, HitBuffer out) const {
  const PositionDigits d = ReadPositionDigits(number);
  const int digits[3] = {d.hundreds, d.tens, d.units};
  int n = 0;
  for (int p = 0; p < positions_; ++p) {
    const int column = column_of_digit_[static_cast<std::size_t>(p)][static_cast<std::size_t>(digits[p])];
    if (column >= 0) out[n++] = column;
  }
  return n;
}

const std::array<std::uint8_t, 1000>& DigitSetsOfIndexes() {
  static const std::array<std::uint8_t, 1000> sets = [] {
    std::array<std::uint8_t, 1000> out{};
    std::array<int, 1000> set_of_sorted;
    set_of_sorted.fill(-1);
    int next = 0;
    for (int index = 0; index < 1000; ++index) {
      std::array<int, 3> d{index / 100, index / 10 % 10, index % 10};
      std::sort(d.begin(), d.end());
      // The sorted digits stand for all orderings: 1, 10 and 100 all sort to 001 and share set 1,
      // while 11 is the first of set 10.
      int& set = set_of_sorted[static_cast<std::size_t>(d[0] * 100 + d[1] * 10 + d[2])];
      if (set < 0) set = next++;
      // The 220 sets are numbered 0 to 219, so each fits in a byte.
      out[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(set);
    }
    return out;
  }();
  return sets;
}

int DigitSetOf(std::string_view number) {
  // The text is checked first because its index is used to read the table of 1,000.
  if (number.size() != 3 || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return -1;
  }
  return DigitSetsOfIndexes()[static_cast<std::size_t>(PositionIndex(number))];
}

void DigitSetKeys(std::span<int, 1000> keys) {
  const std::array<std::uint8_t, 1000>& sets = DigitSetsOfIndexes();
  std::copy(sets.begin(), sets.end(), keys.begin());
}

// The views point into a table that lives as long as the process, so a value's text always lies at
// the same address.
std::string_view SmallNumberText(int value) {
  static const std::array<InlineText<2>, 100> texts = [] {
    std::array<InlineText<2>, 100> t;
    for (int v = 0; v < 100; ++v) {
      if (v >= 10) t[v].Append(static_cast<char>('0' + v / 10));
      t[v].Append(static_cast<char>('0' + v % 10));
    }
    return t;
  }();
  if (value < 0 || value >= 100) return {};
  return texts[static_cast<std::size_t>(value)].view();
}

}  // namespace stats
