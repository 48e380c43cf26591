#pragma once
// The compound digit-set tables of the menu group "组 合 表": "四码复式1"
// and "四码复式2" (thirty four-digit sets in three groups of ten, sharing
// one statistics routine), "五码复式", "六码复式" and "七码复式". A draw lies
// in a set when each of its three digits is one of the set's digits; the
// sets are the row-1 labels of their columns.

#include "stats/core/engine/table_context.hpp"

namespace stats {

// The two four-digit tables differ in their sets only: one statistics
// routine serves both.
void BuildFourDigitSetTable1Header(TableContext& table);
void FillFourDigitSetTable1Rows(TableContext& table);
void BuildFourDigitSetTable2Header(TableContext& table);
void FillFourDigitSetTable2Rows(TableContext& table);
BuildResult ComputeFourDigitSetTableStatistics(TableContext& table);

// Seventeen five-digit, ten six-digit and six seven-digit sets.
STATS_TABLE_ROUTINES(FiveDigitSetTable);

STATS_TABLE_ROUTINES(SixDigitSetTable);

STATS_TABLE_ROUTINES(SevenDigitSetTable);

}  // namespace stats
