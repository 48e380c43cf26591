#pragma once
// Two tables of the menu group "组 合 表", both on two fixed columns:
// "号码分布" (each digit at each position, 32 columns) and "二码分布"
// (each pair of different digits and each double, 57 columns).

#include <string>

#include "stats/core/engine/table_context.hpp"

namespace stats {

// "号码分布"
STATS_TABLE_ROUTINES(DigitDistributionTable);

// "二码分布"
STATS_TABLE_ROUTINES(TwoDigitDistributionTable);

// Whether the pair label "ab" (digits a < b) meets the chosen criteria.
bool PairMeetsFilterChoices(int a, int b, const FilterChoicesSnapshot& choices);

}  // namespace stats
