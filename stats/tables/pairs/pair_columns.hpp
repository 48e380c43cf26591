#pragma once
// The column rule the pair tables share. Every statistic column of these
// tables compares one value of one position pair (its sum, a remainder of
// the sum, its sum tail or its difference) with the value the header gave
// the column; an any-pair column does so for each of the three pairs and
// is named once per pair that matches.
//
// A draw hits a column when its value spells the text the header wrote for
// the column; a pool number counts for it when its value equals that text
// read as a number. Both mappings are made once per build for the thousand
// numbers the position digits can spell, so a draw and a pool number cost
// a table lookup.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/value_rules.hpp"
#include "stats/core/engine/table_walk.hpp"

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
  int pair = 0;           // 0 百十, 1 十个, 2 百个; -1 for any of the three
  std::string hit_text;   // a draw hits when its value spells this text
  double pool_value = 0;  // a pool number counts when its value equals this
};

// A grid text read as a number: its leading part (sign, digits, fraction);
// 0 when it spells none.
double CellNumber(std::string_view text);

class PairColumnsRule final : public ColumnRule {
 public:
  explicit PairColumnsRule(const std::vector<PairColumn>& columns);
  int Hits(const DrawContext& draw, HitBuffer out) const override { return Lookup(draw_, draw.number, out); }
  bool DependsOnlyOnNumber() const override { return true; }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    return Lookup(pool_same_as_draw_ ? draw_ : pool_, number, out);
  }

 private:
  // Per position index 0-999 the columns it names, `width_` places each.
  struct Table {
    std::vector<int> columns, counts;
  };
  int Lookup(const Table& table, std::string_view number, HitBuffer out) const {
    const std::size_t index = static_cast<std::size_t>(PositionIndex(number));
    const int n = table.counts[index];
    const int* row = table.columns.data() + index * width_;
    // A handful of columns: a plain loop beats a call to memmove.
    for (int i = 0; i < n; ++i) out[i] = row[i];
    return n;
  }
  std::size_t width_ = 0;
  Table draw_, pool_;
  // As the header writes them, the columns' texts and numbers agree, and
  // one table serves both.
  bool pool_same_as_draw_ = false;
};

}  // namespace stats::pair_tables_detail
