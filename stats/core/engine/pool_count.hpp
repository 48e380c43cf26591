#pragma once
// The pool counts: C of each statistic column, the pool numbers that count
// for it, and the groups whose counts are the sums of others'.

#include <span>
#include <vector>

#include "platform/recorddb/recorddb.hpp"
#include "stats/core/engine/distinct_rows.hpp"
#include "stats/core/engine/history_walk.hpp"
#include "stats/core/engine/table_statistics.hpp"

namespace stats::walk {

// Phase 4, the pool counts: C of each column, from the number rows for the
// groups whose rules allow it, otherwise from the numbers the pool holds,
// read once, a rule asked once per key or number. False when the stop flag
// was seen.
bool CountPool(const TableBuild& build, const WalkedHistory& walked, const DistinctRows& distinct,
               const recorddb::RecordTable& pool, std::span<const StatGroup> groups, const TableShape& shape,
               std::vector<ColumnStatistics>& stats);

// Phase 5, the summed groups: C and the shown hits that are the sums of
// other groups' columns, one addition per source column.
void SumGroups(std::span<const StatGroup> groups, std::vector<ColumnStatistics>& stats);

}  // namespace stats::walk
