#include "stats/tables/frame_only/frame_only_tables.hpp"

#include "stats/core/engine/table_declaration.hpp"

namespace stats {
namespace {

// No groups: the header lays nothing, the rows hold the issue and the
// number of every shown draw, and the walk without columns still reads the
// pool, so that a pool that cannot be read fails the build as it does for
// every table.
TableDeclaration DeclareFrameOnlyTable(const TableContext&) { return {}; }

TableDeclaration DeclarePositionFeatureTable(const TableContext& table) {
  TableDeclaration declaration;
  declaration.empty_columns = kPositionFeatureTableColumns - table.fixed_columns;
  return declaration;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(FrameOnlyTable, DeclareFrameOnlyTable)

STATS_DECLARED_TABLE_ROUTINES(PositionFeatureTable, DeclarePositionFeatureTable)

}  // namespace stats
