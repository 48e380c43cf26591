#pragma once
// The summary rows under a table's draws: eight cells per statistic column.

#include <span>
#include <vector>

#include "stats/core/engine/table_statistics.hpp"

namespace stats::walk {

// Phase 6, the summary rows: eight cells per column. With an empty pool the
// quotients have no value, and their cells stay empty. With `record`, the
// cells are also kept there as written (TableFigures::summary_cells).
BuildResult WriteSummaryRows(const TableBuild& build, std::span<const StatGroup> groups, const WalkOptions& options,
                             const std::vector<ColumnStatistics>& stats, long long pool_size, TableFigures* record);

// The summary rows again from what WriteSummaryRows kept, cell for cell.
BuildResult WriteKeptSummaryRows(const TableBuild& build, std::span<const StatGroup> groups,
                                 const WalkOptions& options, const TableFigures& figures);

}  // namespace stats::walk
