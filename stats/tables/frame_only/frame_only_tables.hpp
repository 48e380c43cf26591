#pragma once
// The menu's tables whose columns the product does not define yet: the
// pair shape tables "形 态 1" and "形 态 2", "双除三余" and "双大中小" of
// "双 位 表", and the feature tables "百位特征" to "连号特征" of
// "功 能 表". Each is a real table on the common frame (the two fixed
// columns with the issue and the number of every shown draw, and the
// summary rows) with no value columns, so that its menu item leads to a
// table like the others. They are declared as every table is, so value
// columns can be added to any of them without touching the driver.

#include "stats/core/engine/table_context.hpp"

namespace stats {

// Two fixed columns and nothing else.
STATS_TABLE_ROUTINES(FrameOnlyTable);

// The position feature tables lay the extent of their groups, up to column
// 98, with nothing in them yet: the driver retitles the groups at columns 2
// and 72 of "十位特征" and "个位特征", and the Zorbin edition deletes
// columns 45 to 98 of all three.
inline constexpr int kPositionFeatureTableColumns = 99;
STATS_TABLE_ROUTINES(PositionFeatureTable);

// The routines under the names of their tables.
inline constexpr TableHeaderBuilder BuildPairShapeTable1Header = BuildFrameOnlyTableHeader;
inline constexpr TableRowFiller FillPairShapeTable1Rows = FillFrameOnlyTableRows;
inline constexpr TableStatisticsRoutine ComputePairShapeTable1Statistics = ComputeFrameOnlyTableStatistics;
inline constexpr TableHeaderBuilder BuildPairShapeTable2Header = BuildFrameOnlyTableHeader;
inline constexpr TableRowFiller FillPairShapeTable2Rows = FillFrameOnlyTableRows;
inline constexpr TableStatisticsRoutine ComputePairShapeTable2Statistics = ComputeFrameOnlyTableStatistics;
inline constexpr TableHeaderBuilder BuildPairMod3TableHeader = BuildFrameOnlyTableHeader;
inline constexpr TableRowFiller FillPairMod3TableRows = FillFrameOnlyTableRows;
inline constexpr TableStatisticsRoutine ComputePairMod3TableStatistics = ComputeFrameOnlyTableStatistics;
inline constexpr TableHeaderBuilder BuildPairBigMiddleSmallTableHeader = BuildFrameOnlyTableHeader;
inline constexpr TableRowFiller FillPairBigMiddleSmallTableRows = FillFrameOnlyTableRows;
inline constexpr TableStatisticsRoutine ComputePairBigMiddleSmallTableStatistics = ComputeFrameOnlyTableStatistics;
inline constexpr TableRowFiller FillHundredsFeatureTableRows = FillPositionFeatureTableRows;
inline constexpr TableStatisticsRoutine ComputeHundredsFeatureTableStatistics = ComputePositionFeatureTableStatistics;
inline constexpr TableRowFiller FillTensFeatureTableRows = FillPositionFeatureTableRows;
inline constexpr TableStatisticsRoutine ComputeTensFeatureTableStatistics = ComputePositionFeatureTableStatistics;
inline constexpr TableRowFiller FillUnitsFeatureTableRows = FillPositionFeatureTableRows;
inline constexpr TableStatisticsRoutine ComputeUnitsFeatureTableStatistics = ComputePositionFeatureTableStatistics;
inline constexpr TableHeaderBuilder BuildGroupSixFeatureTableHeader = BuildFrameOnlyTableHeader;
inline constexpr TableRowFiller FillGroupSixFeatureTableRows = FillFrameOnlyTableRows;
inline constexpr TableStatisticsRoutine ComputeGroupSixFeatureTableStatistics = ComputeFrameOnlyTableStatistics;
inline constexpr TableHeaderBuilder BuildGroupThreeFeatureTableHeader = BuildFrameOnlyTableHeader;
inline constexpr TableRowFiller FillGroupThreeFeatureTableRows = FillFrameOnlyTableRows;
inline constexpr TableStatisticsRoutine ComputeGroupThreeFeatureTableStatistics = ComputeFrameOnlyTableStatistics;
inline constexpr TableHeaderBuilder BuildConsecutiveDigitFeatureTableHeader = BuildFrameOnlyTableHeader;
inline constexpr TableRowFiller FillConsecutiveDigitFeatureTableRows = FillFrameOnlyTableRows;
inline constexpr TableStatisticsRoutine ComputeConsecutiveDigitFeatureTableStatistics =
    ComputeFrameOnlyTableStatistics;

}  // namespace stats
