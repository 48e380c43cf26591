#pragma once
// What the pair tables share. Every statistic column of these tables
// compares one value of one position pair (its sum, a remainder of the sum,
// its sum tail or its difference) with the value its declaration gives it;
// an any-pair column does so for each of the three pairs and is named once
// per pair that matches.
//
// The pair values of the thousand numbers the position digits can spell are
// worked out once, and each rule maps them to its columns once, so a draw
// and a pool number cost a table lookup.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/table_walk.hpp"
#include "stats/core/engine/value_rules.hpp"

namespace stats::pair_tables_detail {

// A value of a number's position pair (kinds 3 百十, 1 十个, 2 百个);
// negative for none.
using PairValue = int (*)(std::string_view number, int pair_kind);

// The pair sum 0-18 (GetPairSum read back as a number), and its remainder.
int PairSumValue(std::string_view number, int pair_kind);
template <int Divisor>
int PairSumRemainder(std::string_view number, int pair_kind) {
  const int sum = PairSumValue(number, pair_kind);
  return sum < 0 ? -1 : sum % Divisor;
}

// The pair kinds in the order the tables show the pairs.
inline constexpr int kShownPairKinds[3] = {3, 1, 2};

// A pair value of the thousand numbers the position digits spell ("000" to
// "999", by PositionIndex), for each pair in the shown order. Every pair
// value is a function of the position digits, so the number an index
// spells stands for every text with those digits.
using PairValues = std::array<std::array<signed char, 1000>, 3>;
PairValues ComputePairValues(PairValue value);
template <PairValue Value>
const PairValues& PairValuesOf() {
  static const PairValues values = ComputePairValues(Value);
  return values;
}

struct PairColumn {
  const PairValues* values = nullptr;
  int pair = 0;   // 0 百十, 1 十个, 2 百个; -1 for any of the three
  int value = 0;  // a number hits when its pair value is this
  bool operator==(const PairColumn&) const = default;
};

// The columns of each position index are worked out once for the process
// per list of columns (a table builds the same lists every time), and
// shared by every rule over that list.
class PairColumnsRule final : public NumberRule {
 public:
  explicit PairColumnsRule(const std::vector<PairColumn>& columns);
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const std::size_t index = static_cast<std::size_t>(PositionIndex(number));
    const int n = table_->counts[index];
    const int* row = table_->columns.data() + index * table_->width;
    // A handful of columns: a plain loop beats a call to memmove.
    for (int i = 0; i < n; ++i) out[i] = row[i];
    return n;
  }

  std::shared_ptr<const void> KeptAnswers() const override { return table_; }

  // Per position index 0-999 the columns it names, `width` places each.
  struct Table {
    std::size_t width = 0;
    std::vector<int> columns, counts;
  };

 private:
  std::shared_ptr<const Table> table_;
};

// The band of the i-th (from 0) of a run of groups that alternate, the
// first on the darker colour.
inline grid::ColourRef AlternateBand(int i) { return i % 2 == 0 ? kGridBandColour : kGridBandColourLight; }

// The labels of the three pairs' columns: 百十 十个 百个.
std::vector<std::string> PairLabels();

// One block of the three pairs (百十, 十个, 百个) for each value of a pair
// value, all in one group: a column says the pair, its mark says the value.
struct PairsOfValueBlock {
  std::string title;
  const PairValues* values = nullptr;
  int value = 0;
  grid::ColourRef band = kGridBandColour;
};
DeclaredGroup PairsOfValues(std::vector<PairsOfValueBlock> blocks, int width);

}  // namespace stats::pair_tables_detail
