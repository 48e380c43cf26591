#pragma once
// Tables 8 to 11, the menu group "双 位 表": the pair sum tables "位 和 1"
// and "位 和 2", the pair sum-tail table "位  合" and the pair difference
// table "位  差". Each shows, per draw, a value of each of the three
// position pairs 百十, 十个 and 百个, and lies on two fixed columns.

#include "stats/core/engine/table_context.hpp"

namespace stats {

void BuildPairSumTable1Header(TableContext& table);
void FillPairSumTable1Rows(TableContext& table);
BuildResult ComputePairSumTable1Statistics(TableContext& table);

void BuildPairSumTable2Header(TableContext& table);
void FillPairSumTable2Rows(TableContext& table);
BuildResult ComputePairSumTable2Statistics(TableContext& table);

void BuildPairSumTailTableHeader(TableContext& table);
void FillPairSumTailTableRows(TableContext& table);
BuildResult ComputePairSumTailTableStatistics(TableContext& table);

void BuildPairDifferenceTableHeader(TableContext& table);
void FillPairDifferenceTableRows(TableContext& table);
BuildResult ComputePairDifferenceTableStatistics(TableContext& table);

}  // namespace stats
