// "除 三 余" and "大 中 小": each digit of a draw falls into one of three
// classes (its remainder mod 3; its size 大 7-9, 中 3-6, 小 0-2). Per draw
// the tables show the class of each position, the ratio of the three
// classes, the three-position shape and the shape class. The two tables
// differ only in their classes and texts, so one declaration serves both.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/shapes.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"

namespace stats {

namespace {

constexpr int kClassCount = 5;

// The shape class of a ratio: two of the first class, two of the second,
// two of the third, one of each, all three alike; -1 for a ratio that is
// none of the ten.
int ClassOfRatio(std::string_view ratio) {
  if (ratio == "2:1:0" || ratio == "2:0:1") return 0;
  if (ratio == "1:2:0" || ratio == "0:2:1") return 1;
  if (ratio == "1:0:2" || ratio == "0:1:2") return 2;
  if (ratio == "1:1:1") return 3;
  if (ratio == "3:0:0" || ratio == "0:3:0" || ratio == "0:0:3") return 4;
  return -1;
}

// A table's classes of a digit, with the shape and ratio of a number
// they make, and what its header says and how its walk ends.
struct ThreeClasses {
  BlockLabel digit;
  std::string_view (*shape)(std::string_view number);
  std::string_view (*ratio)(std::string_view number);
  std::array<std::string_view, 3> class_words;
  std::array<std::string_view, kClassCount> class_labels;
  std::string_view own_title, ratio_title, shape_title;
  int shape_width;
  std::string_view class_title;
  bool summary_tests_stop;
};

constexpr ThreeClasses kMod3 = {
    GetDigitMod3, GetMod3Shape, GetMod3Ratio, {"0", "1", "2"}, {"双0路", "双1路", "双2路", "各一路", "全某路"},
    "除三余", "比 例 分 布 （0路：1路：2路）", "除  三  余  形  态  分  布", 30, "除三余分型", true};

// Once the pool counts are done, the summary rows of "大 中 小" are written
// to the end.
constexpr ThreeClasses kSize = {
    GetDigitBigMiddleSmall, GetBigMiddleSmallShape, GetBigMiddleSmallRatio, {"大", "中", "小"},
    {"双大路", "双中路", "双小路", "各一路", "全某路"}, "大中小", "比 例 分 布（大:中:小）",
    "大  中  小  形  态  分  布", 50, "大中小分型", false};

// Both tables count their classes in the same order (0路 1路 2路, 大 中 小),
// so the ratio labels and the ratios of each shape class are the same.
std::vector<std::string> RatioLabels() {
  return TextLabels({"3:0:0", "2:1:0", "2:0:1", "1:2:0", "1:1:1", "1:0:2", "0:3:0", "0:2:1", "0:1:2", "0:0:3"});
}

// The 27 shapes, the class of the hundreds digit slowest.
template <const ThreeClasses& Kind>
std::vector<std::string> ShapeLabels() {
  std::vector<std::string> out;
  for (std::string_view h : Kind.class_words) {
    for (std::string_view t : Kind.class_words) {
      for (std::string_view u : Kind.class_words) out.push_back(std::string(h) + std::string(t) + std::string(u));
    }
  }
  return out;
}

template <const ThreeClasses& Kind>
std::string_view ClassLabel(std::string_view number) {
  const int shape_class = ClassOfRatio(Kind.ratio(number));
  return shape_class < 0 ? std::string_view() : Kind.class_labels[static_cast<std::size_t>(shape_class)];
}

template <const ThreeClasses& Kind>
void WriteShape(grid::GridModel& g, int row, int column, std::string_view number) {
  g.WriteCell(row, column, Kind.shape(number));
}

// Every column is a class of the position digits: a draw, and a pool
// number, is its position index (0-999).
template <const ThreeClasses& Kind>
TableDeclaration DeclareThreeClassTable(const TableContext&) {
  constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  const std::vector<std::string> words(Kind.class_words.begin(), Kind.class_words.end());
  TableDeclaration table;
  table.value = {Kind.own_title, 60, WriteShape<Kind>};
  table.groups.push_back(Group(
      {{"百 位", words, 22, L},
       {"十 位", words, 22, D},
       {"个 位", words, 22, L},
       {std::string(Kind.ratio_title), RatioLabels(), 45, D},
       {std::string(Kind.shape_title), ShapeLabels<Kind>(), Kind.shape_width, L}},
      MakeValueRule<DrawPositionIndex, PositionIndex, true>(1000, {{3, IndexValueLabel<GetHundredsDigit, Kind.digit>},
                                                                   {3, IndexValueLabel<GetTensDigit, Kind.digit>},
                                                                   {3, IndexValueLabel<GetUnitsDigit, Kind.digit>},
                                                                   {10, IndexLabel<Kind.ratio>},
                                                                   {27, IndexLabel<Kind.shape>}})));
  // The shape class is marked "是", not with its label.
  DeclaredGroup classes =
      Group({{std::string(Kind.class_title),
              std::vector<std::string>(Kind.class_labels.begin(), Kind.class_labels.end()), 56, D}},
            MakeValueRule<DrawPositionIndex, PositionIndex, true>(1000, {{kClassCount, IndexLabel<ClassLabel<Kind>>}}));
  classes.mark.text = "是";
  table.groups.push_back(std::move(classes));
  table.walk.test_stop_in_summary = Kind.summary_tests_stop;
  return table;
}

}  // namespace

void BuildMod3TableHeader(TableContext& table) { BuildDeclaredHeader(table, DeclareThreeClassTable<kMod3>); }
void FillMod3TableRows(TableContext& table) { FillDeclaredRows(table, DeclareThreeClassTable<kMod3>); }
BuildResult ComputeMod3TableStatistics(TableContext& table) {
  return ComputeDeclaredStatistics(table, DeclareThreeClassTable<kMod3>);
}

void BuildBigMiddleSmallTableHeader(TableContext& table) { BuildDeclaredHeader(table, DeclareThreeClassTable<kSize>); }
void FillBigMiddleSmallTableRows(TableContext& table) { FillDeclaredRows(table, DeclareThreeClassTable<kSize>); }
BuildResult ComputeBigMiddleSmallTableStatistics(TableContext& table) {
  return ComputeDeclaredStatistics(table, DeclareThreeClassTable<kSize>);
}

}  // namespace stats
