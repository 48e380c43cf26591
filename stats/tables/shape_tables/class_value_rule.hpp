#pragma once
// Columns that name classes of a number under the digit classes of the
// build (the user's classes, the transform group, the digit permutation:
// the DigitClasses snapshot of its TableContext). Like
// the value rules of the basic tables (value_rules.hpp) the columns of
// each of the thousand numbers are worked out once when the walk prepares
// and a draw then costs a lookup; unlike them nothing is kept beyond the
// build, since the same classifier answers otherwise once the classes
// change.

#include <functional>
#include <memory>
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

struct ClassBlock {
  int count = 0;
  ClassLabel label;
};

class ClassValueRule final : public NumberRule {
 public:
  // Blocks over the position index 0-999, as for MakeValueRule.
  explicit ClassValueRule(std::vector<ClassBlock> blocks) : blocks_(std::move(blocks)) {}
  void Prepare(std::span<const std::string_view> labels) override;
  int PoolHits(std::string_view number, HitBuffer out) const override;

 private:
  std::vector<ClassBlock> blocks_;
  // blocks_.size() places per index, the first counts_[index] used.
  std::vector<int> columns_;
  std::vector<int> counts_;
};

// Block label of a classifier of a number under `classes` (kept by value:
// the label outlives the context it was made from).
template <std::string_view (*Classify)(const DigitClasses&, std::string_view)>
ClassLabel ClassIndexLabel(const DigitClasses& classes) {
  return [classes](int index) { return Classify(classes, IndexNumber(index)); };
}

// Block label of the classes (1 = A, 2 = B, 3 = C) of a number's two
// span-end digits; a triple has none.
inline ClassLabel SpanEndClassPair(const DigitClasses& classes, int custom_class) {
  return [classes, custom_class](int index) {
    return GetSpanEndCustomClassPair(classes, IndexNumber(index), custom_class);
  };
}

inline std::shared_ptr<ColumnRule> MakeClassValueRule(std::vector<ClassBlock> blocks) {
  return std::make_shared<ClassValueRule>(std::move(blocks));
}

}  // namespace stats::shape_tables_detail
