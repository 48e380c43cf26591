// "升降走势": the size order of the hundreds, tens and units digits, six
// patterns for group-six draws and six for group-three draws; triples
// ("平") have no column.

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/tables/order_tables/order_tables.hpp"

namespace stats {

namespace {


constexpr int kFirstColumn = 2;
constexpr int kPatternColumns = 12;
constexpr int kWidth = 58;

// The classifier reads the first, second and last character as digits, as
// PositionIndex does, so the index stands for any number text.
int DrawIndex(const DrawContext& draw) { return PositionIndex(draw.number); }
int PoolIndex(std::string_view number) { return PositionIndex(number); }
std::string_view PatternOf(int index) { return ClassifyHighMiddleLowOrder(IndexNumber(index)); }

}  // namespace

void BuildHighMiddleLowOrderTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  g.SetColumnCount(kHighMiddleLowOrderTableColumns);
  LayOutColumnGroup(g, {kFirstColumn,
                        "高  中  低  分  布（对组六）",
                        {"高中低", "高低中", "中高低", "中低高", "低高中", "低中高"},
                        kWidth,
                        kGridBandColourLight});
  LayOutColumnGroup(g, {kFirstColumn + 6,
                        "高   低  分  布 （对组三）",
                        {"高低低", "低高低", "低低高", "低高高", "高低高", "高高低"},
                        kWidth,
                        kGridBandColour});
}

void FillHighMiddleLowOrderTableRows(TableContext& table) {
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number) {
    const std::string_view pattern = ClassifyHighMiddleLowOrder(number);
    MarkColumnLabelled(g, row, kFirstColumn, kPatternColumns, pattern, kMarkYellow);
  });
}

BuildResult ComputeHighMiddleLowOrderTableStatistics(TableContext& table) {
  const StatGroup groups[] = {
      Columns(0, kPatternColumns, MakeValueRule<DrawIndex, PoolIndex, true>(1000, {{kPatternColumns, PatternOf}}))};
  return ComputeTableStatistics(table.Walk(2), groups);
}

}  // namespace stats
