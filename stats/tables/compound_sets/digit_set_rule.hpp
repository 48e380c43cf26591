#pragma once
// Columns labelled with digit sets, for the shared statistics walk.
//
// A number hits every column whose set holds it (IsNumberInDigitSet). The
// answer depends only on the number's three position digits, so the rule
// answers it once for each of the thousand digit triples when the walk
// prepares, and a draw then costs a table lookup, whatever the sets.
//
// Optionally the columns form `group_count` summary columns in front of
// `group_count` blocks of `group_size` set columns: a number hits a summary
// column once when it lies in any set of its block. Summary columns have no
// pool condition of their own (PoolHits names only set columns);
// SumOfBlocks gives them the sums of their blocks' counts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_walk.hpp"

namespace stats {

class DigitSetRule final : public ColumnRule {
 public:
  DigitSetRule() = default;
  DigitSetRule(int group_count, int group_size) : group_count_(group_count), group_size_(group_size) {}

  void Prepare(std::span<const std::string_view> labels) override;
  int Hits(const DrawContext& draw, HitBuffer out) const override;
  int PoolHits(std::string_view number, HitBuffer out) const override;
  bool DependsOnlyOnNumber() const override { return true; }
  // The columns of every number follow from the group shape and the labels.
  std::shared_ptr<const void> KeptAnswers() const override { return kept_; }

  // derive_counts of a grouped rule: each summary column's count becomes the
  // sum of its block's set columns (a number in two sets of a block counts
  // twice).
  static void SumOfBlocks(int group_count, int group_size, std::span<long long> counts);

 private:
  std::shared_ptr<const void> kept_;
  int group_count_ = 0;
  int group_size_ = 0;
  // For each triple 0-999: its set columns from set_first_[i], then its
  // summary columns, up to hit_end_[i]; set_end_[i] ends the set columns.
  std::vector<int> columns_;
  std::vector<int> set_first_ = std::vector<int>(1001, 0);
  std::vector<int> set_end_ = std::vector<int>(1000, 0);
};

}  // namespace stats
