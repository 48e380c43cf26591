#pragma once
// The high/middle/low order table "升降走势" (menu group "组 合 表") and the
// classified set tables "分类六码" and "分类七码" (menu group "功 能 表").
// All three lie on two fixed columns (issue and number).

#include "stats/core/engine/table_context.hpp"

namespace stats {

STATS_TABLE_ROUTINES(HighMiddleLowOrderTable);

STATS_TABLE_ROUTINES(ClassifiedSixDigitSetTable);

STATS_TABLE_ROUTINES(ClassifiedSevenDigitSetTable);

}  // namespace stats
