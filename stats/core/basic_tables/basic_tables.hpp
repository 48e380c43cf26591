#pragma once
// Tables 1 to 3 of the menu group "常 规 表": the composite table
// "综 合 表", the sum table "和 值 表" and the sum-tail table "和 尾 表".

#include "stats/core/engine/table_context.hpp"

namespace stats {

void BuildCompositeTableHeader(TableContext& table);
void FillCompositeTableRows(TableContext& table);
BuildResult ComputeCompositeTableStatistics(TableContext& table);

void BuildSumTableHeader(TableContext& table);
void FillSumTableRows(TableContext& table);
BuildResult ComputeSumTableStatistics(TableContext& table);

void BuildSumTailTableHeader(TableContext& table);
void FillSumTailTableRows(TableContext& table);
BuildResult ComputeSumTailTableStatistics(TableContext& table);

}  // namespace stats
