#pragma once
// The compound digit-set tables of the menu group "组 合 表": "四码复式1"
// and "四码复式2" (thirty four-digit sets in three groups of ten, sharing
// one statistics routine), "五码复式", "六码复式" and "七码复式". A draw lies
// in a set when each of its three digits is one of the set's digits; the
// sets are the row-1 labels of their columns. All lie on two fixed columns.

#include "stats/core/engine/table_context.hpp"

namespace stats {

// Column counts as the header builders set them.
inline constexpr int kFourDigitSetTableColumns = 35;
inline constexpr int kFiveDigitSetTableColumns = 19;
inline constexpr int kSixDigitSetTableColumns = 12;
inline constexpr int kSevenDigitSetTableColumns = 8;

void BuildFourDigitSetTable1Header(TableContext& table);
void FillFourDigitSetTable1Rows(TableContext& table);
void BuildFourDigitSetTable2Header(TableContext& table);
void FillFourDigitSetTable2Rows(TableContext& table);
BuildResult ComputeFourDigitSetTableStatistics(TableContext& table);

void BuildFiveDigitSetTableHeader(TableContext& table);
void FillFiveDigitSetTableRows(TableContext& table);
BuildResult ComputeFiveDigitSetTableStatistics(TableContext& table);

void BuildSixDigitSetTableHeader(TableContext& table);
void FillSixDigitSetTableRows(TableContext& table);
BuildResult ComputeSixDigitSetTableStatistics(TableContext& table);

void BuildSevenDigitSetTableHeader(TableContext& table);
void FillSevenDigitSetTableRows(TableContext& table);
BuildResult ComputeSevenDigitSetTableStatistics(TableContext& table);

}  // namespace stats
