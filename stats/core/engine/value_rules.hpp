#pragma once
// Column rules of the basic tables, for the shared statistics walk.
//
// Most columns of these tables are classes of one small whole-number value
// of the draw: its digit sum, its sum tail (with the tail of the draw
// before), or the draw itself read as 000-999. Such a value has at most a
// thousand possible values, so the rule matches the row-1 labels against
// every value once, when the walk prepares, and a draw then costs one value
// and a table lookup, whatever the number of columns.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/core/digits.hpp"
#include "stats/core/engine/column_rule.hpp"
#include "stats/core/engine/kept_preparations.hpp"
#include "stats/core/engine/number_texts.hpp"
#include "stats/core/inline_text.hpp"

namespace stats {

// The label a column of a block carries for a value; the empty text when
// the value has none (no column of the block is hit). The classifiers of a
// whole number (GetOddEven, GetDigitBigSmall ...) are block labels as they are.
using BlockLabel = std::string_view (*)(int value);

// A run of consecutive columns that names one class of the value (the
// value itself, its parity, its remainder mod 5...).
struct ValueBlock {
  int count = 0;
  BlockLabel label = nullptr;

  friend bool operator==(const ValueBlock&, const ValueBlock&) = default;
};

// Which columns each value hits: in every block, the first column whose
// label is the text the block gives the value.
class ValueColumns {
 public:
  ValueColumns(int value_count, std::vector<ValueBlock> blocks);

  void Prepare(std::span<const std::string_view> labels);

  int value_count() const { return value_count_; }

  // The columns a draw (or a pool number) with this value hits; nothing
  // for a value out of range (a negative value: the draw has none).
  int Hits(int value, HitBuffer out) const {
    const std::span<const int> columns = Of(value);
    const int n = static_cast<int>(columns.size());
    for (int i = 0; i < n; ++i) out[i] = columns[static_cast<std::size_t>(i)];
    return n;
  }
  // What Prepare made, shared by every ValueColumns of the same blocks and labels.
  std::shared_ptr<const void> KeptColumns() const { return prepared_; }
  // The same as a view, good until the next Prepare.
  std::span<const int> Of(int value) const {
    if (!prepared_ || value < 0 || value >= value_count_) return {};
    const std::size_t v = static_cast<std::size_t>(value);
    return {prepared_->columns.data() + v * blocks_.size(), static_cast<std::size_t>(prepared_->counts[v])};
  }

 private:
  struct Prepared {
    // blocks_.size() places per value, the first counts[value] of them used.
    std::vector<int> columns, counts;
  };
  struct Key {
    int value_count;
    std::vector<ValueBlock> blocks;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Prepared WorkOut(std::span<const std::string_view> labels) const;

  int value_count_;
  std::vector<ValueBlock> blocks_;
  std::shared_ptr<const Prepared> prepared_;
};

// The digits each number 0-999 holds, with how often, as one of the 220
// such sets (0-219, in the order their first numbers come): the numbers
// that are orderings of one another share it.
inline constexpr int kDigitSetCount = 220;
const std::array<std::uint8_t, 1000>& DigitSetsOfIndexes();
// The same for a number's text; -1 for a text that is not three digits.
int DigitSetOf(std::string_view number);
// DigitSetOf of every number "000" to "999": ColumnRule::PoolKeys of a rule
// keyed by its digit set.
void DigitSetKeys(std::span<int, 1000> keys);

// A draw's value from the walk's numbers alone: the draw's number and that
// of the draw before it (-1 for the first record), both 0-999.
using NumbersValue = int (*)(int number, int before);

// A rule over ValueColumns: `DrawValue` gives a draw's value (negative for
// none), `PoolValue` a pool number's. `NumberOnly` when DrawValue reads
// nothing but the draw's number. `FromNumbers`, when given, is DrawValue
// for a draw of three digits after one (or first), from the numbers alone:
// the walk's keys of a run of such draws come from it.
template <int (*DrawValue)(const DrawContext&), int (*PoolValue)(std::string_view), bool NumberOnly = false,
          NumbersValue FromNumbers = nullptr>
class ValueColumnsRule final : public ColumnRule {
 public:
  explicit ValueColumnsRule(ValueColumns columns) : columns_(std::move(columns)) {}
  void Prepare(std::span<const std::string_view> labels) override { columns_.Prepare(labels); }
  int Hits(const DrawContext& draw, HitBuffer out) const override { return columns_.Hits(DrawValue(draw), out); }
  int PoolHits(std::string_view number, HitBuffer out) const override { return columns_.Hits(PoolValue(number), out); }
  bool DependsOnlyOnNumber() const override { return NumberOnly; }
  // Both values are fixed functions of the number: compared once, for every
  // three-digit number, the first time a walk asks.
  bool PoolHitsEqualHits() const override {
    static const bool same = NumberOnly && [] {
      for (int i = 0; i < 1000; ++i) {
        const InlineText<3> number = IndexNumber(i);
        if (DrawValue(DrawContext{number, "a", 1}) != PoolValue(number)) return false;
      }
      return true;
    }();
    return same;
  }
  // A number rule's columns of each number: its value is worked out once
  // for the process (DrawValue reads nothing but the number).
  std::optional<std::span<const int>> KeptHits(int index) const override {
    if (!NumberOnly || index < 0 || index >= 1000) return std::nullopt;
    static const std::array<int, 1000> values = [] {
      std::array<int, 1000> v{};
      for (int i = 0; i < 1000; ++i) {
        const InlineText<3> number = IndexNumber(i);
        v[static_cast<std::size_t>(i)] = DrawValue(DrawContext{number, "a", 1, i});
      }
      return v;
    }();
    return columns_.Of(values[static_cast<std::size_t>(index)]);
  }
  std::shared_ptr<const void> KeptAnswers() const override { return NumberOnly ? columns_.KeptColumns() : nullptr; }
  // The value is the key; every value out of range is the last key (no hits).
  int PoolKeyCount() const override { return columns_.value_count() + 1; }
  int PoolKey(std::string_view number) const override { return KeyOf(PoolValue(number)); }
  int HitKeyCount() const override { return columns_.value_count() + 1; }
  int HitKey(const DrawContext& draw) const override { return KeyOf(DrawValue(draw)); }
  void HitKeys(const NumberedDraws& draws, std::span<int> keys) const override {
    if constexpr (FromNumbers != nullptr) {
      for (std::size_t i = 0; i < draws.size(); ++i)
        keys[i] = KeyOf(FromNumbers(draws.Number(i), draws.NumberBefore(i)));
    } else {
      HitKeysOf(*this, draws, keys);
    }
  }

 private:
  int KeyOf(int value) const { return value >= 0 && value < columns_.value_count() ? value : columns_.value_count(); }

  ValueColumns columns_;
};

template <int (*DrawValue)(const DrawContext&), int (*PoolValue)(std::string_view), bool NumberOnly = false,
          NumbersValue FromNumbers = nullptr>
std::shared_ptr<ColumnRule> MakeValueRule(int value_count, std::vector<ValueBlock> blocks) {
  return std::make_shared<ValueColumnsRule<DrawValue, PoolValue, NumberOnly, FromNumbers>>(
      ValueColumns(value_count, std::move(blocks)));
}

// ColumnRule::KeptAnswers of a rule whose answers for the numbers follow
// from `state` (what it was made of) and the labels it prepared from: one
// object for each state and labels, for the process.
template <typename State>
std::shared_ptr<const void> KeptAnswersOf(State state, std::span<const std::string_view> labels = {}) {
  static KeptPreparations<State, State> kept;
  return kept.FindOrMake(state, labels, [&state] { return state; });
}
// The same for a rule whose answers follow from its type alone.
inline std::shared_ptr<const void> KeptAnswersOfType() {
  static const auto same = std::make_shared<const int>(0);
  return same;
}

// The column whose label is a text, among a few. Meant for the texts of a
// classifier, which are views of its fixed label texts: a text once matched
// is known again by where it lies, without comparing its bytes.
class TextColumns {
 public:
  void Prepare(std::span<const std::string_view> labels) {
    labels_.assign(labels.begin(), labels.end());
    known_count_ = 0;
  }
  // The first column labelled `text`, or -1.
  int Find(std::string_view text) const {
    for (int i = 0; i < known_count_; ++i) {
      if (known_[i].text.data() == text.data() && known_[i].text.size() == text.size()) return known_[i].column;
    }
    int column = -1;
    for (std::size_t k = 0; k < labels_.size(); ++k) {
      if (labels_[k] == text) {
        column = static_cast<int>(k);
        break;
      }
    }
    if (known_count_ < kKnown) known_[known_count_++] = {text, column};
    return column;
  }

 private:
  struct Known {
    std::string_view text;
    int column = -1;
  };
  static constexpr int kKnown = 8;
  std::vector<std::string> labels_;
  // Texts already matched, by their place; filled as the walk meets them
  // (one thread; Prepare starts each walk afresh).
  mutable Known known_[kKnown];
  mutable int known_count_ = 0;
};

// The digits of "组 选 号": the column of each position digit, named once
// for every occurrence (so that with count_occurrences a number that holds a
// digit twice counts twice in its theoretical and shown counts, while its
// omissions and runs count the draw once). Labels are read as digits.
class DigitOccurrencesRule final : public NumberRule {
 public:
  void Prepare(std::span<const std::string_view> labels) override;
  int PoolHits(std::string_view number, HitBuffer out) const override;
  // The orderings of a number name its digits in another order.
  int PoolKeyCount() const override { return kDigitSetCount; }
  int PoolKey(std::string_view number) const override { return DigitSetOf(number); }
  void PoolKeys(std::span<int, 1000> keys) const override { DigitSetKeys(keys); }
  std::shared_ptr<const void> KeptAnswers() const override { return kept_; }

 private:
  std::array<int, 10> column_of_digit_ = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::shared_ptr<const void> kept_;
};

// The position digits: one block of digit labels per position (hundreds,
// tens, units, as many blocks as the group has room for, ten columns each);
// a number hits in each block the column labelled with its digit there.
class PositionDigitsRule final : public NumberRule {
 public:
  void Prepare(std::span<const std::string_view> labels) override;
  int PoolHits(std::string_view number, HitBuffer out) const override;

  std::shared_ptr<const void> KeptAnswers() const override { return kept_; }

 private:
  std::array<std::array<int, 10>, 3> column_of_digit_ = {};
  int positions_ = 0;
  std::shared_ptr<const void> kept_;
};

// A number as its position digits read it: hundreds * 100 + tens * 10 +
// units, 0-999. Every classifier of the basic tables is a function of these
// three digits, so this index stands for the number.
inline int PositionIndex(std::string_view number) {
  const PositionDigits d = ReadPositionDigits(number);
  return d.hundreds * 100 + d.tens * 10 + d.units;
}

// The keys of a rule over the thousand position indexes (MakeValueRule with
// 1000 values): a draw and a pool number as their index (the walk's number
// of a three-digit draw is that index).
inline int DrawPositionIndex(const DrawContext& draw) {
  return draw.index >= 0 ? draw.index : PositionIndex(draw.number);
}

// Block labels over the position indexes: the label a classifier gives the
// number of an index, or the label of a whole-number value of it.
template <std::string_view (*Classify)(std::string_view)>
std::string_view IndexLabel(int index) {
  return Classify(IndexNumber(index));
}
// `Value` is a fixed function of the number (a digit, the span): its value
// for each index is worked out once for the process, since the blocks of a
// rule ask it of all 1,000 numbers in every build.
template <int (*Value)(std::string_view)>
int IndexValue(int index) {
  static const std::array<std::int16_t, 1000> values = [] {
    std::array<std::int16_t, 1000> v{};
    for (int i = 0; i < 1000; ++i) v[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(Value(IndexNumber(i)));
    return v;
  }();
  if (index < 0 || index >= 1000) return Value(IndexNumber(index));
  return values[static_cast<std::size_t>(index)];
}
template <int (*Value)(std::string_view), BlockLabel Label>
std::string_view IndexValueLabel(int index) {
  return Label(IndexValue<Value>(index));
}
// A block no value has a label in (columns another rule or step fills).
inline std::string_view NoLabel(int) { return {}; }

// Decimal text of 0 to 99 without building a string ("7", "27"); empty
// for other values.
std::string_view SmallNumberText(int value);

// Block labels of a value's decimal text and of its remainders.
inline std::string_view DecimalLabel(int value) { return SmallNumberText(value); }
template <int Divisor>
std::string_view RemainderLabel(int value) {
  return value < 0 ? std::string_view() : SmallNumberText(value % Divisor);
}

}  // namespace stats
