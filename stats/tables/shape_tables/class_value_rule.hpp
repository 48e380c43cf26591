#pragma once
// Columns that name classes of a number under the digit classes of the
// build (the user's classes, the transform group, the digit permutation:
// the DigitClasses snapshot of its TableContext). Like
// the value rules of the basic tables (value_rules.hpp) the columns of
// each of the thousand numbers are worked out once when the walk prepares
// and a draw then costs a lookup.
//
// A table declares its rules anew for every build, and working out a
// thousand labels for every block costs more than the rest of the build.
// So a block says what its label is a function of (ClassLabelKey: how it
// is made, the classifier, a parameter and the DigitClasses value), and
// the columns worked out for a set of blocks and row-1 labels are kept for
// the process, for the next build with the same classes and labels. A
// block made from a bare label function is kept by that function; one
// made from any other function object is worked out in every build.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_walk.hpp"
#include "stats/core/engine/value_rules.hpp"

namespace stats::shape_tables_detail {

// The label a column of a block carries for a position index (0-999),
// under the classes it was bound to; empty for none.
using ClassLabel = std::function<std::string_view(int index)>;

// What a label is a function of: two labels with equal keys give every
// index the same text. `made_by` is the function that made the label (so
// that two ways of using one classifier never meet), `classifier` and
// `parameter` what it was made from, `classes` the classes it answers under.
struct ClassLabelKey {
  using AnyFunction = void (*)();
  AnyFunction made_by = nullptr;
  AnyFunction classifier = nullptr;
  int parameter = 0;
  DigitClasses classes;

  friend bool operator==(const ClassLabelKey&, const ClassLabelKey&) = default;
};

// A label with its key.
struct KeyedClassLabel {
  ClassLabel label;
  ClassLabelKey key;
};

// The key of a label made by `made_by` from `classifier`.
template <typename MadeBy, typename Classifier>
ClassLabelKey LabelKey(MadeBy made_by, Classifier classifier, int parameter, const DigitClasses& classes) {
  return {reinterpret_cast<ClassLabelKey::AnyFunction>(made_by),
          reinterpret_cast<ClassLabelKey::AnyFunction>(classifier), parameter, classes};
}

struct ClassBlock {
  // A fixed function of the index: kept by the function.
  ClassBlock(int count, BlockLabel label)
      : count(count), label(label), key(LabelKey(static_cast<BlockLabel>(nullptr), label, 0, DigitClasses())) {}
  ClassBlock(int count, KeyedClassLabel label) : count(count), label(std::move(label.label)), key(std::move(label.key)) {}
  // Without a key: worked out in every build.
  ClassBlock(int count, ClassLabel label) : count(count), label(std::move(label)) {}

  int count = 0;
  ClassLabel label;
  std::optional<ClassLabelKey> key;
};

class ClassValueRule final : public NumberRule {
 public:
  // Blocks over the position index 0-999, as for MakeValueRule.
  explicit ClassValueRule(std::vector<ClassBlock> blocks) : blocks_(std::move(blocks)) {}
  void Prepare(std::span<const std::string_view> labels) override;
  int PoolHits(std::string_view number, HitBuffer out) const override;
  std::optional<std::span<const int>> KeptHits(int index) const override;
  std::shared_ptr<const void> KeptAnswers() const override { return kept_ ? prepared_ : nullptr; }

  // The columns worked out from `blocks` for `labels` (Prepare, without
  // what the process keeps): for the tests of the kept columns.
  struct Columns {
    // blocks.size() places per index, the first counts[index] used.
    std::vector<int> columns;
    std::vector<int> counts;
  };
  static Columns WorkOut(std::span<const ClassBlock> blocks, std::span<const std::string_view> labels);

 private:
  std::vector<ClassBlock> blocks_;
  std::shared_ptr<const Columns> prepared_;
  bool kept_ = false;  // prepared_ is kept for the process
};

// Block label of a classifier of a number under `classes` (kept by value:
// the label outlives the context it was made from).
template <std::string_view (*Classify)(const DigitClasses&, std::string_view)>
KeyedClassLabel ClassIndexLabel(const DigitClasses& classes) {
  return {[classes](int index) { return Classify(classes, IndexNumber(index)); },
          LabelKey(&ClassIndexLabel<Classify>, Classify, 0, classes)};
}

// Block label of the classes (1 = A, 2 = B, 3 = C) of a number's two
// span-end digits; a triple has none.
KeyedClassLabel SpanEndClassPair(const DigitClasses& classes, int custom_class);

inline std::shared_ptr<ColumnRule> MakeClassValueRule(std::vector<ClassBlock> blocks) {
  return std::make_shared<ClassValueRule>(std::move(blocks));
}

}  // namespace stats::shape_tables_detail
