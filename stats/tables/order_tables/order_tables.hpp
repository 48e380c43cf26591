#pragma once
// The high/middle/low order table "升降走势" (menu group "组 合 表") and the
// classified set tables "分类六码" and "分类七码" (menu group "功 能 表").
// All three lie on two fixed columns (issue and number).

#include "stats/core/engine/table_context.hpp"

namespace stats {

void BuildHighMiddleLowOrderTableHeader(TableContext& table);
void FillHighMiddleLowOrderTableRows(TableContext& table);
BuildResult ComputeHighMiddleLowOrderTableStatistics(TableContext& table);

void BuildClassifiedSixDigitSetTableHeader(TableContext& table);
void FillClassifiedSixDigitSetTableRows(TableContext& table);
BuildResult ComputeClassifiedSixDigitSetTableStatistics(TableContext& table);

void BuildClassifiedSevenDigitSetTableHeader(TableContext& table);
void FillClassifiedSevenDigitSetTableRows(TableContext& table);
BuildResult ComputeClassifiedSevenDigitSetTableStatistics(TableContext& table);

}  // namespace stats
