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

#include <memory>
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
  std::shared_ptr<const void> KeptAnswers() const override { return prepared_; }

  // derive_counts of a grouped rule: each summary column's count becomes the
  // sum of its block's set columns (a number in two sets of a block counts
  // twice).
  static void SumOfBlocks(int group_count, int group_size, std::span<long long> counts);

 private:
  // For each triple 0-999: its set columns from set_first[i], then its
  // summary columns, up to set_first[i + 1]; set_end[i] ends the set
  // columns. Worked out once for the process for each group shape and
  // labels.
  struct Prepared {
    std::vector<int> columns;
    std::vector<int> set_first = std::vector<int>(1001, 0);
    std::vector<int> set_end = std::vector<int>(1000, 0);
  };
  Prepared WorkOut(std::span<const std::string_view> labels) const;
  // What a rule answers before it prepares: no column for any number.
  static std::shared_ptr<const Prepared> Unprepared();

  std::shared_ptr<const Prepared> prepared_ = Unprepared();
  int group_count_ = 0;
  int group_size_ = 0;
};

}  // namespace stats
