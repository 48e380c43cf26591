// "Tav双位形态": the three position pairs of a draw (百十, 百个, 十个) through
// each of the user's three two-way classes: the pair's pattern of labels
// and how many of its two digits carry the class's first label.

#include <array>
#include <string>
#include <vector>

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/tables/class_tables/class_inputs.hpp"
#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/shape_tables/class_value_rule.hpp"

namespace stats {

namespace {

using namespace shape_tables_detail;

using PairClassifier = std::string_view (*)(const DigitClasses& classes, std::string_view number, int pair_kind);
constexpr std::array<PairClassifier, 3> kPairShapes = {GetPairCustomClassAShape, GetPairCustomClassBShape,
                                                       GetPairCustomClassCShape};
constexpr std::array<PairClassifier, 3> kPairRatios = {GetPairCustomClassARatio, GetPairCustomClassBRatio,
                                                       GetPairCustomClassCRatio};

KeyedClassLabel PairLabel(PairClassifier classify, const DigitClasses& classes, int kind) {
  return {[classify, classes, kind](int index) { return classify(classes, IndexNumber(index), kind); },
          LabelKey(&PairLabel, classify, kind, classes)};
}

// The pair kinds in column order: 百十, 百个, 十个.
void AddClassBlocks(std::vector<ClassBlock>& values, const DigitClasses& classes, std::size_t c) {
  for (int kind : {3, 2, 1}) {
    values.push_back({4, PairLabel(kPairShapes[c], classes, kind)});
    values.push_back({3, PairLabel(kPairRatios[c], classes, kind)});
  }
}

TableDeclaration DeclareCustomClassPairShapeTable(const TableContext& context) {
  struct ClassWords {
    const char* words;  // in the titles
    std::vector<std::string> labels;
  };
  const ClassWords classes[] = {
      {"笑 眯", TextLabels({"笑笑", "笑眯", "眯笑", "眯眯", "2:0", "1:1", "0:2"})},
      {"乐 呵", TextLabels({"乐乐", "乐呵", "呵乐", "呵呵", "2:0", "1:1", "0:2"})},
      {"顺 利", TextLabels({"顺顺", "顺利", "利顺", "利利", "2:0", "1:1", "0:2"})},
  };
  std::vector<ColumnBlock> blocks;
  TableDeclaration table;
  for (const ClassWords& c : classes) {
    for (const char* pair : {"百 十 ", "百 个 ", "十 个 "}) {
      // The four patterns on the band, the three ratios on the light band.
      table.bands.push_back({static_cast<int>(blocks.size()) * 7 + 4, 3, kGridBandColourLight});
      blocks.push_back({std::string(pair) + c.words, c.labels, 30, kGridBandColour});
    }
  }
  std::vector<ClassBlock> values;
  for (std::size_t c = 0; c < kPairShapes.size(); ++c) AddClassBlocks(values, class_tables_detail::Classes(context), c);
  table.groups.push_back(Group(std::move(blocks), MakeClassValueRule(std::move(values))));
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(CustomClassPairShapeTable, DeclareCustomClassPairShapeTable)

}  // namespace stats
