// "Tav三分类": each digit of a draw as "天", "地" or "人": the class of each
// position, the ratio 天:地:人 and the shape, with the shape also in the
// third fixed column.

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/tables/class_tables/class_inputs.hpp"
#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/shape_tables/class_value_rule.hpp"

namespace stats {

namespace {

using namespace shape_tables_detail;

KeyedClassLabel PositionClass(const DigitClasses& classes, int divisor) {
  return {[classes, divisor](int index) { return GetHeavenEarthManClass(classes, index / divisor % 10); },
          LabelKey(&PositionClass, &GetHeavenEarthManClass, divisor, classes)};
}

TableDeclaration DeclareHeavenEarthManClassTable(const TableContext& context) {
  constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  const DigitClasses& classes = class_tables_detail::Classes(context);
  TableDeclaration table;
  table.value = {"天地人", 60, [classes](grid::GridModel& g, int row, int column, std::string_view number) {
                   g.WriteCell(row, column, GetHeavenEarthManShape(classes, number));
                 }};
  // Each position lists its classes 天, 人, 地; the shapes run 天, 人, 地 in
  // their first three and 天, 地, 人 after.
  const std::vector<std::string> class_labels = TextLabels({"天", "人", "地"});
  table.groups.push_back(Group(
      {{"百 位", class_labels, 22, L},
       {"十 位", class_labels, 22, D},
       {"个 位", class_labels, 22, L},
       {"比 例 分 布（天:地 人）",
        TextLabels({"3:0:0", "2:1:0", "2:0:1", "1:2:0", "1:1:1", "1:0:2", "0:3:0", "0:2:1", "0:1:2", "0:0:3"}), 45, D},
       {"天  地  人  形  态  分  布",
        TextLabels({"天天天", "天天人", "天天地", "天地天", "天地地", "天地人", "天人天", "天人地", "天人人",
                    "地天天", "地天地", "地天人", "地地天", "地地地", "地地人", "地人天", "地人地", "地人人",
                    "人天天", "人天地", "人天人", "人地天", "人地地", "人地人", "人人天", "人人地", "人人人"}),
        50, L}},
      // The classes follow ShuffledDigits in transform mode.
      MakeClassValueRule({{3, PositionClass(classes, 100)},
                          {3, PositionClass(classes, 10)},
                          {3, PositionClass(classes, 1)},
                          {10, ClassIndexLabel<GetHeavenEarthManRatio>(classes)},
                          {27, ClassIndexLabel<GetHeavenEarthManShape>(classes)}})));
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(HeavenEarthManClassTable, DeclareHeavenEarthManClassTable)

}  // namespace stats
