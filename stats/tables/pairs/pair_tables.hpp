#pragma once
// Tables 8 to 11, the menu group "双 位 表": the pair sum tables "位 和 1"
// and "位 和 2", the pair sum-tail table "位  合" and the pair difference
// table "位  差". Each shows, per draw, a value of each of the three
// position pairs 百十, 十个 and 百个, and lies on two fixed columns.

#include "stats/core/engine/table_context.hpp"

namespace stats {

STATS_TABLE_ROUTINES(PairSumTable1);

STATS_TABLE_ROUTINES(PairSumTable2);

STATS_TABLE_ROUTINES(PairSumTailTable);

STATS_TABLE_ROUTINES(PairDifferenceTable);

}  // namespace stats
