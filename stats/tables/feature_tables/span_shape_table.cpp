// "Tav跨度表": the span of a draw with its classes, the features of its two
// span-end digits (their parities, order, places, sizes and classes in the
// user's three two-way classes) and the middle digit of the sorted number
// with its classes; the span also stands in the third fixed column.

#include <array>

#include "stats/core/digit_classes.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/class_tables/class_inputs.hpp"
#include "stats/tables/shape_tables/class_value_rule.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats {

namespace {

using namespace shape_tables_detail;

// A fixed feature of the number, a view of its fixed texts: worked out
// once for the process, since every build asks it of all 1,000 numbers.
template <int Kind>
std::string_view SpanEnd(int index) {
  static const std::array<std::string_view, 1000> features = [] {
    std::array<std::string_view, 1000> all{};
    for (int i = 0; i < 1000; ++i) all[static_cast<std::size_t>(i)] = GetSpanEndFeature(IndexNumber(i), Kind);
    return all;
  }();
  if (index < 0 || index >= 1000) return GetSpanEndFeature(IndexNumber(index), Kind);
  return features[static_cast<std::size_t>(index)];
}
template <BlockLabel Label>
std::string_view SpanClass(int index) {
  return IndexValueLabel<GetSpan, Label>(index);
}
template <BlockLabel Label>
std::string_view MiddleClass(int index) {
  return IndexValueLabel<GetMiddleDigit, Label>(index);
}
KeyedClassLabel MiddleUserClass(std::string_view (*classify)(const DigitClasses&, int digit),
                                const DigitClasses& classes) {
  return {[classify, classes](int index) { return classify(classes, GetMiddleDigit(IndexNumber(index))); },
          LabelKey(&MiddleUserClass, classify, 0, classes)};
}

void WriteSpan(grid::GridModel& g, int row, int column, std::string_view number) {
  g.WriteCell(row, column, GetSpan(number));
}

TableDeclaration DeclareSpanShapeTable(const TableContext& context) {
  const DigitClasses& user_classes = class_tables_detail::Classes(context);
  constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  using namespace labels;
  TableDeclaration table;
  table.value = {"跨度", 60, WriteSpan};
  const std::vector<std::string> classes = TextLabels({kOdd, kEven, kBig, kSmall, kPrime, kComposite});
  std::vector<std::string> middle_classes = classes;
  for (std::string_view word : {kSmile, kSquint, kJoy, kLaugh, kSmooth, kGain}) middle_classes.emplace_back(word);
  // A triple has no span ends: its empty features match no label.
  table.groups.push_back(Group(
      {{"跨 度 分 布", NumberLabels(10), 20, L},
       {"形 态", classes, 20, D},
       {"跨 度 定 位 形 态",
        TextLabels({"奇奇", "偶偶", "奇偶", "偶奇", kHighLow, kLowHigh, kHundredsTens, kTensUnits, kHundredsUnits,
                    "大大", "大小", "小大", "小小"}),
        36, L},
       {"跨 度 Tav 定 位 形 态",
        TextLabels({"笑笑", "笑眯", "眯笑", "眯眯", "乐乐", "乐呵", "呵乐", "呵呵", "顺顺", "顺利", "利顺", "利利"}), 36,
        L},
       {"散 号 分 布", NumberLabels(10), 20, D},
       {"散 号 形 态", middle_classes, 20, L}},
      MakeClassValueRule({{10, SpanClass<DecimalLabel>},
                          {2, SpanClass<GetOddEven>},
                          {2, SpanClass<GetDigitBigSmall>},
                          {2, SpanClass<GetPrimeComposite>},
                          {4, SpanEnd<2>},
                          {2, SpanEnd<1>},
                          {3, SpanEnd<3>},
                          {4, SpanEnd<4>},
                          {4, SpanEndClassPair(user_classes, 1)},
                          {4, SpanEndClassPair(user_classes, 2)},
                          {4, SpanEndClassPair(user_classes, 3)},
                          {10, MiddleClass<DecimalLabel>},
                          {2, MiddleClass<GetOddEven>},
                          {2, MiddleClass<GetDigitBigSmall>},
                          {2, MiddleClass<GetPrimeComposite>},
                          {2, MiddleUserClass(GetCustomClassADigit, user_classes)},
                          {2, MiddleUserClass(GetCustomClassBDigit, user_classes)},
                          {2, MiddleUserClass(GetCustomClassCDigit, user_classes)}})));
  // Statistic columns of the stretches on the other band.
  table.bands = {{12, 2, L}, {20, 2, D}, {25, 4, D}, {33, 4, D}, {53, 2, D}, {57, 2, D}, {61, 2, D}};
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(SpanShapeTable, DeclareSpanShapeTable)

}  // namespace stats
