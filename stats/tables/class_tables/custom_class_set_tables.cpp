// "分类Tav六码" and "分类Tav七码": the classified set tables over the user's
// two-way digit classes. Per class the six-digit sets of one side's five
// digits and one digit of the other side (or two, for the seven-digit
// sets), and the sides themselves; a draw falls in the first set, in
// column order, that holds it and whose ratio it has.
//
// The sets are made from the sides when the header is built and read back
// from row 1 by the rows and the walk. A side of fewer than five digits (a
// hand-edited settings file) leaves the sets that would need a missing
// digit without one: they are shorter, or empty, and hold what they say.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/class_tables/class_inputs.hpp"
#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/order_tables/classified_sets.hpp"

namespace stats {

namespace {

using namespace class_tables_detail;
using order_tables_detail::kClassifications;
using order_tables_detail::RatioClassifier;
using order_tables_detail::RatioClassifiers;
using order_tables_detail::SetColumn;

struct CustomClass {
  std::string_view first_word, second_word;
};
constexpr std::array<CustomClass, kClassifications> kClasses = {{
    {labels::kSmile, labels::kSquint},
    {labels::kJoy, labels::kLaugh},
    {labels::kSmooth, labels::kGain},
}};
// The ratios of the user's three classes under the build's classes.
RatioClassifiers CustomClassRatios(const TableContext& context) {
  const DigitClasses& classes = Classes(context);
  const auto bind = [&classes](std::string_view (*ratio)(const DigitClasses&, std::string_view)) -> RatioClassifier {
    return [ratio, classes](std::string_view number) { return ratio(classes, number); };
  };
  return {bind(GetCustomClassARatio), bind(GetCustomClassBRatio), bind(GetCustomClassCRatio)};
}

// A side followed by `count` digits of the other from its `from`-th (0-based),
// as far as the other side has them.
std::string SideWith(const std::string& side, const std::string& other, std::size_t from, std::size_t count) {
  return from < other.size() ? side + other.substr(from, count) : std::string();
}

std::string Word(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  return std::string(a) + std::string(b) + std::string(c) + std::string(d);
}

// Per class: five "2:1" sets, five "1:2" sets, then the sides for "3:0" and "0:3".
constexpr int kSixDigitColumnsPerClass = 12;
constexpr std::array<SetColumn, kClassifications * kSixDigitColumnsPerClass> kSixDigitColumns = [] {
  std::array<SetColumn, kClassifications * kSixDigitColumnsPerClass> columns{};
  for (int cls = 0; cls < kClassifications; ++cls) {
    for (int k = 0; k < kSixDigitColumnsPerClass; ++k) {
      const std::string_view ratio = k < 5 ? "2:1" : k < 10 ? "1:2" : k == 10 ? "3:0" : "0:3";
      columns[static_cast<std::size_t>(cls * kSixDigitColumnsPerClass + k)] = {cls, ratio, {}};
    }
  }
  return columns;
}();

TableDeclaration DeclareCustomClassSixDigitSetTable(const TableContext& context) {
  constexpr int kWidth = 50;
  std::vector<ColumnBlock> blocks;
  for (const CustomClass& c : kClasses) {
    const std::string s1 = ClassSide(context, c.first_word), s2 = ClassSide(context, c.second_word);
    std::vector<std::string> first, second;
    for (std::size_t k = 0; k < 5; ++k) {
      first.push_back(SideWith(s1, s2, k, 1));
      second.push_back(SideWith(s2, s1, k, 1));
    }
    blocks.push_back({Word("两", c.first_word, "一", c.second_word) + "型", first, kWidth, kGridBandColourLight});
    blocks.push_back({Word("两", c.second_word, "一", c.first_word) + "型", second, kWidth, kGridBandColour});
    blocks.push_back({"全" + std::string(c.first_word), {s1}, kWidth, kGridBandColourLight});
    blocks.push_back({"全" + std::string(c.second_word), {s2}, kWidth, kGridBandColour});
  }
  return order_tables_detail::DeclareClassifiedSetTable(std::move(blocks), kSixDigitColumns, CustomClassRatios(context),
                                                        &Classes(context));
}

// Per class: for "2:1" and then "1:2", two seven-digit sets and a six-digit
// set that also takes every number with all three digits on its side.
constexpr int kSevenDigitColumnsPerClass = 6;
constexpr std::array<SetColumn, kClassifications * kSevenDigitColumnsPerClass> kSevenDigitColumns = [] {
  std::array<SetColumn, kClassifications * kSevenDigitColumnsPerClass> columns{};
  for (int cls = 0; cls < kClassifications; ++cls) {
    for (int k = 0; k < kSevenDigitColumnsPerClass; ++k) {
      const bool first_side = k < 3;
      const std::string_view all = k % 3 == 2 ? (first_side ? "3:0" : "0:3") : std::string_view();
      columns[static_cast<std::size_t>(cls * kSevenDigitColumnsPerClass + k)] = {cls, first_side ? "2:1" : "1:2", all};
    }
  }
  return columns;
}();

TableDeclaration DeclareCustomClassSevenDigitSetTable(const TableContext& context) {
  std::vector<ColumnBlock> blocks;
  for (const CustomClass& c : kClasses) {
    const std::string s1 = ClassSide(context, c.first_word), s2 = ClassSide(context, c.second_word);
    blocks.push_back({"七   码   复   式   分   布   " + std::string(c.first_word) + std::string(c.second_word),
                      {SideWith(s1, s2, 0, 2), SideWith(s1, s2, 2, 2), SideWith(s1, s2, 4, 1), SideWith(s2, s1, 0, 2),
                       SideWith(s2, s1, 2, 2), SideWith(s2, s1, 4, 1)},
                      75,
                      kGridBandColourLight});
    blocks.back().title += "型";
  }
  TableDeclaration table = order_tables_detail::DeclareClassifiedSetTable(std::move(blocks), kSevenDigitColumns,
                                                                          CustomClassRatios(context), &Classes(context));
  // The six-digit set closing each three stands on the darker band.
  for (int k = 2; k < kClassifications * kSevenDigitColumnsPerClass; k += 3) {
    table.bands.push_back({k, 1, kGridBandColour});
  }
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(CustomClassSixDigitSetTable, DeclareCustomClassSixDigitSetTable)

STATS_DECLARED_TABLE_ROUTINES(CustomClassSevenDigitSetTable, DeclareCustomClassSevenDigitSetTable)

}  // namespace stats
