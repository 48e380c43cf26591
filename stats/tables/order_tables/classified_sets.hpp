#pragma once
// What the classified set tables share: a column rule over digit sets that
// are each tied to one ratio of one two-way digit classification.
//
// A draw is sorted once per classification (odd/even, big/small,
// prime/composite): it hits the first column of the classification, in
// column order, that admits it. The rows and the statistics walk use the
// same rule, so a column's shown hits always equal its marks, and a
// draw marks at most one column per classification even when its text is
// not three digits.
//
// For three-digit numbers the columns hit are worked out once per value
// when the walk prepares; a draw then costs one table lookup.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/table_walk.hpp"

namespace stats::order_tables_detail {

inline constexpr int kClassifications = 3;

// The ratio of a number for classification 0 (odd/even), 1 (big/small)
// or 2 (prime/composite).
std::string_view ClassRatio(int classification, std::string_view number);

// The ratio classifiers a rule sorts by, one per classification; the fixed
// ones by default, the user's digit classes (bound to the build's
// DigitClasses) for the class tables.
using RatioClassifier = std::function<std::string_view(std::string_view number)>;
using RatioClassifiers = std::array<RatioClassifier, kClassifications>;
extern const RatioClassifiers kFixedClassRatios;

// One set column: its classification, the ratio it takes with its set, and
// the ratio it takes whatever the set (empty for none).
struct SetColumn {
  int classification = 0;
  std::string_view ratio;
  std::string_view also_ratio;
};

class ClassifiedSetRule final : public NumberRule {
 public:
  // `columns` in grid order, the row-1 labels are their sets. `classes`:
  // what the ratios are bound to when they are not the fixed ones (the
  // build's DigitClasses), so that the columns of the thousand numbers are
  // kept for the process; null leaves such ratios worked out every build.
  explicit ClassifiedSetRule(std::span<const SetColumn> columns, const RatioClassifiers& ratios = kFixedClassRatios,
                             const DigitClasses* classes = nullptr)
      : columns_(columns), ratios_(ratios), fixed_ratios_(&ratios == &kFixedClassRatios) {
    if (classes) classes_ = *classes;
  }

  void Prepare(std::span<const std::string_view> labels) override;
  int PoolHits(std::string_view number, HitBuffer out) const override;
  std::shared_ptr<const void> KeptAnswers() const override { return kept_ ? hits_ : nullptr; }

 private:
  bool Admits(std::size_t column, std::string_view number, std::string_view ratio, bool plain) const;
  int Compute(std::string_view number, bool plain, HitBuffer out) const;

  using Hits = std::vector<std::array<int, kClassifications>>;
  Hits WorkOutHits() const;

  std::span<const SetColumn> columns_;
  RatioClassifiers ratios_;
  bool fixed_ratios_;
  std::optional<DigitClasses> classes_;
  std::vector<std::string> sets_;
  // Bit d set when the column's set holds the digit d.
  std::vector<unsigned> digit_masks_;
  // Per three-digit value, the hit column of each classification (-1 for none).
  std::shared_ptr<const Hits> hits_;
  bool kept_ = false;  // hits_ is kept for the process
};

// A classified set table: its blocks of sets (the labels in the order of
// `columns`), one rule over all of them, each column a draw hits marked "是".
TableDeclaration DeclareClassifiedSetTable(std::vector<ColumnBlock> blocks, std::span<const SetColumn> columns,
                                           const RatioClassifiers& ratios = kFixedClassRatios,
                                           const DigitClasses* classes = nullptr);

}  // namespace stats::order_tables_detail
