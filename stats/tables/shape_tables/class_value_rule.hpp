#pragma once
// Columns that name classes of a number under the digit classes in force
// (the user's classes, the transform group, the digit permutation). Like
// the value rules of the basic tables (value_rules.hpp) the columns of
// each of the thousand numbers are worked out once when the walk prepares
// and a draw then costs a lookup; unlike them nothing is kept beyond the
// build, since the same classifier answers otherwise once the classes
// change.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_walk.hpp"
#include "stats/core/engine/value_rules.hpp"

namespace stats::shape_tables_detail {

class ClassValueRule final : public NumberRule {
 public:
  // Blocks over the position index 0-999, as for MakeValueRule.
  explicit ClassValueRule(std::vector<ValueBlock> blocks) : blocks_(std::move(blocks)) {}
  void Prepare(std::span<const std::string_view> labels) override;
  int PoolHits(std::string_view number, HitBuffer out) const override;

 private:
  std::vector<ValueBlock> blocks_;
  // blocks_.size() places per index, the first counts_[index] used.
  std::vector<int> columns_;
  std::vector<int> counts_;
};

// Block label of the classes (1 = A, 2 = B, 3 = C) of a number's two
// span-end digits; a triple has none.
template <int Class>
std::string_view SpanEndClassPair(int index) {
  return GetSpanEndCustomClassPair(IndexNumber(index), Class);
}

inline std::shared_ptr<ColumnRule> MakeClassValueRule(std::vector<ValueBlock> blocks) {
  return std::make_shared<ClassValueRule>(std::move(blocks));
}

}  // namespace stats::shape_tables_detail
