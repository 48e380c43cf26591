// "升降走势": the size order of the hundreds, tens and units digits, six
// patterns for group-six draws and six for group-three draws; triples
// ("平") have no column.

#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/tables/order_tables/order_tables.hpp"

namespace stats {

namespace {

constexpr int kPatterns = 12;
constexpr int kWidth = 58;

TableDeclaration DeclareHighMiddleLowOrderTable(const TableContext&) {
  TableDeclaration table;
  // The classifier reads the first, second and last character as digits,
  // as PositionIndex does, so the index stands for any number text; a draw
  // is marked with its pattern.
  table.groups.push_back(
      Group({{"高  中  低  分  布（对组六）", TextLabels({"高中低", "高低中", "中高低", "中低高", "低高中", "低中高"}),
              kWidth, kGridBandColourLight},
             {"高   低  分  布 （对组三）", TextLabels({"高低低", "低高低", "低低高", "低高高", "高低高", "高高低"}),
              kWidth, kGridBandColour}},
            MakeValueRule<DrawPositionIndex, PositionIndex, true>(
                1000, {{kPatterns, IndexLabel<ClassifyHighMiddleLowOrder>}})));
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(HighMiddleLowOrderTable, DeclareHighMiddleLowOrderTable)

}  // namespace stats
