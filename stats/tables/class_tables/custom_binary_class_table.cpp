// "Tav二分类": each digit of a draw sorted by the user's three two-way
// classes (A 笑/眯, B 乐/呵, C 顺/利): per class the draw's shape, the class
// of each position and the ratio; then, per class, the classes of the two
// span-end digits.

#include <array>

#include "stats/core/digit_classes.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/class_tables/class_inputs.hpp"
#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/shape_tables/class_value_rule.hpp"
#include "stats/tables/shape_tables/two_way_groups.hpp"

namespace stats {

namespace {

using namespace shape_tables_detail;

constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
constexpr std::array<std::string_view, 3> kPositions = {"百 位", "十位", "个位"};

const std::array<TwoWayClassWay, 3> kClassWays = {{
    {"笑眯", labels::kSmile, labels::kSquint, "分  布  A  型", nullptr, nullptr, nullptr, OwnDigits, kPositions, D, L},
    {"乐呵", labels::kJoy, labels::kLaugh, "分  布  B  型", nullptr, nullptr, nullptr, OwnDigits, kPositions, L, D},
    {"顺利", labels::kSmooth, labels::kGain, "分  布  C  型", nullptr, nullptr, nullptr, OwnDigits, kPositions, D, L},
}};
// Their labels, under the build's classes.
constexpr std::array<UserClassLabels, 3> kClassLabels = {{
    {GetCustomClassADigit, GetCustomClassAShape, GetCustomClassARatio},
    {GetCustomClassBDigit, GetCustomClassBShape, GetCustomClassBRatio},
    {GetCustomClassCDigit, GetCustomClassCShape, GetCustomClassCRatio},
}};

TableDeclaration DeclareCustomBinaryClassTable(const TableContext&);

void MergeTitles(TableContext& table) {
  const TableDeclaration& d = DeclarationOf(table, DeclareCustomBinaryClassTable);
  MergeTwoWayTitles(table, d, 0, static_cast<int>(kClassWays.size()));
  // One title over the twelve span-end columns of the three classes.
  const StatGroup& ends = d.groups.back().statistics;
  table.grid->MergeCells(0, table.fixed_columns + ends.first, 0, table.fixed_columns + ends.first + ends.count - 1);
}

TableDeclaration DeclareCustomBinaryClassTable(const TableContext& context) {
  const DigitClasses& classes = class_tables_detail::Classes(context);
  TableDeclaration table;
  for (std::size_t c = 0; c < kClassWays.size(); ++c) AddTwoWayGroups(table, kClassWays[c], kClassLabels[c], classes);
  // A triple has no span ends: its empty pair matches no label.
  table.groups.push_back(Group(
      {{"跨 度 Tav 定 位 形 态", TextLabels({"笑笑", "笑眯", "眯笑", "眯眯"}), grid::kDefaultColumnWidth, L},
       {"", TextLabels({"乐乐", "乐呵", "呵乐", "呵呵"}), grid::kDefaultColumnWidth, D},
       {"", TextLabels({"顺顺", "顺利", "利顺", "利利"}), grid::kDefaultColumnWidth, L}},
      MakeClassValueRule({{4, SpanEndClassPair(classes, 1)},
                          {4, SpanEndClassPair(classes, 2)},
                          {4, SpanEndClassPair(classes, 3)}})));
  table.finish_header = MergeTitles;
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(CustomBinaryClassTable, DeclareCustomBinaryClassTable)

}  // namespace stats
