#pragma once
// The menu's tables whose columns the product does not define yet: the
// pair shape tables "形 态 1" and "形 态 2", "双除三余" and "双大中小" of
// "双 位 表", and the feature tables "百位特征" to "连号特征" of
// "功 能 表". Each is a real table on the common frame (the two fixed
// columns with the issue and the number of every shown draw, and the
// summary rows) with no value columns, so that its menu item leads to a
// table like the others. The routines keep the common contract, so value
// columns can be added to any of them without touching the driver.

#include "stats/core/engine/table_context.hpp"

namespace stats {

// Two fixed columns and nothing else.
inline constexpr int kFrameOnlyTableColumns = 2;
// The position feature tables lay the extent of their groups, up to column
// 98, with nothing in them yet: the driver retitles the groups at columns 2
// and 72 of "十位特征" and "个位特征", and the Zorbin edition deletes
// columns 45 to 98 of all three.
inline constexpr int kPositionFeatureTableColumns = 99;

void BuildPairShapeTable1Header(TableContext& table);
void FillPairShapeTable1Rows(TableContext& table);
BuildResult ComputePairShapeTable1Statistics(TableContext& table);

void BuildPairShapeTable2Header(TableContext& table);
void FillPairShapeTable2Rows(TableContext& table);
BuildResult ComputePairShapeTable2Statistics(TableContext& table);

void BuildPairMod3TableHeader(TableContext& table);
void FillPairMod3TableRows(TableContext& table);
BuildResult ComputePairMod3TableStatistics(TableContext& table);

void BuildPairBigMiddleSmallTableHeader(TableContext& table);
void FillPairBigMiddleSmallTableRows(TableContext& table);
BuildResult ComputePairBigMiddleSmallTableStatistics(TableContext& table);

// Shared by "百位特征", "十位特征" and "个位特征" (the driver retitles the
// latter two): kPositionFeatureTableColumns empty columns.
void BuildPositionFeatureTableHeader(TableContext& table);
void FillHundredsFeatureTableRows(TableContext& table);
BuildResult ComputeHundredsFeatureTableStatistics(TableContext& table);
void FillTensFeatureTableRows(TableContext& table);
BuildResult ComputeTensFeatureTableStatistics(TableContext& table);
void FillUnitsFeatureTableRows(TableContext& table);
BuildResult ComputeUnitsFeatureTableStatistics(TableContext& table);

void BuildGroupSixFeatureTableHeader(TableContext& table);
void FillGroupSixFeatureTableRows(TableContext& table);
BuildResult ComputeGroupSixFeatureTableStatistics(TableContext& table);

void BuildGroupThreeFeatureTableHeader(TableContext& table);
void FillGroupThreeFeatureTableRows(TableContext& table);
BuildResult ComputeGroupThreeFeatureTableStatistics(TableContext& table);

void BuildConsecutiveDigitFeatureTableHeader(TableContext& table);
void FillConsecutiveDigitFeatureTableRows(TableContext& table);
BuildResult ComputeConsecutiveDigitFeatureTableStatistics(TableContext& table);

}  // namespace stats
