#include "stats/tables/frame_only/frame_only_tables.hpp"

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/table_frame.hpp"

namespace stats {
namespace {

void BuildHeader(TableContext& table) { table.grid->SetColumnCount(kFrameOnlyTableColumns); }

// The issue and the number of every shown draw, from the first shown one on.
void FillRows(TableContext& table) {
  FillShownDrawRows(table, [](grid::GridModel&, int, std::string_view) {});
}

// The walk without columns: it still reads the pool, so a pool that
// cannot be opened fails the build as it does for every table.
BuildResult ComputeStatistics(TableContext& table) { return ComputeTableStatistics(table.Walk(2), {}); }

}  // namespace

void BuildPairShapeTable1Header(TableContext& table) { BuildHeader(table); }
void FillPairShapeTable1Rows(TableContext& table) { FillRows(table); }
BuildResult ComputePairShapeTable1Statistics(TableContext& table) { return ComputeStatistics(table); }

void BuildPairShapeTable2Header(TableContext& table) { BuildHeader(table); }
void FillPairShapeTable2Rows(TableContext& table) { FillRows(table); }
BuildResult ComputePairShapeTable2Statistics(TableContext& table) { return ComputeStatistics(table); }

void BuildPairMod3TableHeader(TableContext& table) { BuildHeader(table); }
void FillPairMod3TableRows(TableContext& table) { FillRows(table); }
BuildResult ComputePairMod3TableStatistics(TableContext& table) { return ComputeStatistics(table); }

void BuildPairBigMiddleSmallTableHeader(TableContext& table) { BuildHeader(table); }
void FillPairBigMiddleSmallTableRows(TableContext& table) { FillRows(table); }
BuildResult ComputePairBigMiddleSmallTableStatistics(TableContext& table) { return ComputeStatistics(table); }

void BuildPositionFeatureTableHeader(TableContext& table) {
  table.grid->SetColumnCount(kPositionFeatureTableColumns);
}
void FillHundredsFeatureTableRows(TableContext& table) { FillRows(table); }
BuildResult ComputeHundredsFeatureTableStatistics(TableContext& table) { return ComputeStatistics(table); }
void FillTensFeatureTableRows(TableContext& table) { FillRows(table); }
BuildResult ComputeTensFeatureTableStatistics(TableContext& table) { return ComputeStatistics(table); }
void FillUnitsFeatureTableRows(TableContext& table) { FillRows(table); }
BuildResult ComputeUnitsFeatureTableStatistics(TableContext& table) { return ComputeStatistics(table); }

void BuildGroupSixFeatureTableHeader(TableContext& table) { BuildHeader(table); }
void FillGroupSixFeatureTableRows(TableContext& table) { FillRows(table); }
BuildResult ComputeGroupSixFeatureTableStatistics(TableContext& table) { return ComputeStatistics(table); }

void BuildGroupThreeFeatureTableHeader(TableContext& table) { BuildHeader(table); }
void FillGroupThreeFeatureTableRows(TableContext& table) { FillRows(table); }
BuildResult ComputeGroupThreeFeatureTableStatistics(TableContext& table) { return ComputeStatistics(table); }

void BuildConsecutiveDigitFeatureTableHeader(TableContext& table) { BuildHeader(table); }
void FillConsecutiveDigitFeatureTableRows(TableContext& table) { FillRows(table); }
BuildResult ComputeConsecutiveDigitFeatureTableStatistics(TableContext& table) { return ComputeStatistics(table); }

}  // namespace stats
