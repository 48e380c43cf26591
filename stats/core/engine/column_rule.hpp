#pragma once
// The rules of a table's statistic columns: for a draw of the history, the
// columns it hits, and for a pool number, the columns it counts for. What
// each way of answering costs the walk is in table_walk.hpp.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "stats/core/engine/number_texts.hpp"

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
  // asks Hits once per key. A draw rule of at most 256 keys is cheapest
  // (see the cost model in table_walk.hpp): split a rule whose key mixes a
  // class of the number alone with a class of the draw before into a
  // NumberRule and a rule keyed by the second class.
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
