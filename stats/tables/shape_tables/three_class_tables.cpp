// "除 三 余" and "大 中 小": each digit of a draw falls into one of three
// classes (its remainder mod 3; its size 大 7-9, 中 3-6, 小 0-2). Per draw
// the tables show the class of each position, the ratio of the three
// classes, the three-position shape and the shape class. The two tables
// differ only in their classes and texts, so one layout serves both.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/shapes.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"

namespace stats {

namespace {


constexpr int kOwnValueColumn = 2;
constexpr int kPositions = 3;  // 百 位 3-5, 十 位 6-8, 个 位 9-11
constexpr int kRatios = 12;    // 10 columns
constexpr int kShapes = 22;    // 27 columns
constexpr int kClasses = 49;   // 5 columns
constexpr int kRatioCount = 10, kShapeCount = 27, kClassCount = 5;

// Both tables count their classes in the same order (0路 1路 2路, 大 中 小),
// so the ratio labels and the ratios of each shape class are the same.
constexpr std::array<std::string_view, kRatioCount> kRatioLabels = {
    "3:0:0", "2:1:0", "2:0:1", "1:2:0", "1:1:1", "1:0:2", "0:3:0", "0:2:1", "0:1:2", "0:0:3"};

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

struct Mod3Kind {
  static std::string_view Digit(int digit) { return GetDigitMod3(digit); }
  static std::string_view Shape(std::string_view number) { return GetMod3Shape(number); }
  static std::string_view Ratio(std::string_view number) { return GetMod3Ratio(number); }
  static constexpr std::array<std::string_view, 3> kClassWords = {"0", "1", "2"};
  static constexpr std::array<std::string_view, kClassCount> kClassLabels = {"双0路", "双1路", "双2路", "各一路",
                                                                             "全某路"};
};

struct SizeKind {
  static std::string_view Digit(int digit) { return GetDigitBigMiddleSmall(digit); }
  static std::string_view Shape(std::string_view number) { return GetBigMiddleSmallShape(number); }
  static std::string_view Ratio(std::string_view number) { return GetBigMiddleSmallRatio(number); }
  static constexpr std::array<std::string_view, 3> kClassWords = {"大", "中", "小"};
  static constexpr std::array<std::string_view, kClassCount> kClassLabels = {"双大路", "双中路", "双小路", "各一路",
                                                                             "全某路"};
};

// What the header of each table says.
struct ThreeClassTexts {
  std::string_view own_title;
  std::string_view ratio_title;
  std::string_view shape_title;
  int shape_width;
  std::string_view class_title;
};

template <class Kind>
const std::vector<std::string>& ShapeLabels() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> out;
    for (std::string_view h : Kind::kClassWords) {
      for (std::string_view t : Kind::kClassWords) {
        for (std::string_view u : Kind::kClassWords) out.push_back(std::string(h) + std::string(t) + std::string(u));
      }
    }
    return out;
  }();
  return labels;
}

template <class Kind>
void BuildThreeClassHeader(TableContext& table, const ThreeClassTexts& texts) {
  grid::GridModel& g = *table.grid;
  g.SetColumnCount(kMod3TableColumns);
  g.SetColumnWidth(kOwnValueColumn, 60);
  g.WriteCell(0, kOwnValueColumn, texts.own_title);
  const std::vector<std::string_view> words(Kind::kClassWords.begin(), Kind::kClassWords.end());
  const std::string_view position_titles[3] = {"百 位", "十 位", "个 位"};
  const grid::ColourRef position_bands[3] = {kGridBandColourLight, kGridBandColour, kGridBandColourLight};
  for (int p = 0; p < 3; ++p) {
    LayOutColumnGroup(g, {kPositions + 3 * p, position_titles[p], words, 22, position_bands[p]});
  }
  LayOutColumnGroup(g, {kRatios, texts.ratio_title, {kRatioLabels.begin(), kRatioLabels.end()}, 45, kGridBandColour});
  const std::vector<std::string>& shapes = ShapeLabels<Kind>();
  LayOutColumnGroup(g, {kShapes, texts.shape_title, {shapes.begin(), shapes.end()}, texts.shape_width,
                        kGridBandColourLight});
  LayOutColumnGroup(g, {kClasses, texts.class_title, {Kind::kClassLabels.begin(), Kind::kClassLabels.end()}, 56,
                        kGridBandColour});
}

template <class Kind>
void FillThreeClassRows(TableContext& table) {
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number) {
    const std::string_view shape = Kind::Shape(number);
    const std::string_view ratio = Kind::Ratio(number);
    g.WriteCell(row, kOwnValueColumn, shape);
    const int digits[3] = {GetHundredsDigit(number), GetTensDigit(number), GetUnitsDigit(number)};
    for (int p = 0; p < 3; ++p) MarkColumnLabelled(g, row, kPositions + 3 * p, 3, Kind::Digit(digits[p]), kMarkYellow);
    MarkColumnLabelled(g, row, kRatios, kRatioCount, ratio, kMarkYellow);
    MarkColumnLabelled(g, row, kShapes, kShapeCount, shape, kMarkYellow);
    const int shape_class = ClassOfRatio(ratio);
    if (shape_class >= 0) MarkCell(g, row, kClasses + shape_class, "是");
  });
}

// The walk's view: a draw, and a pool number, is its position digits
// (0-999); every column is a class of them.
template <class Kind, int Position>
std::string_view PositionLabel(int index) {
  const int divisor = Position == 0 ? 100 : Position == 1 ? 10 : 1;
  return Kind::Digit(index / divisor % 10);
}
template <class Kind>
std::string_view RatioLabel(int index) {
  return Kind::Ratio(IndexNumber(index));
}
template <class Kind>
std::string_view ShapeLabel(int index) {
  return Kind::Shape(IndexNumber(index));
}
template <class Kind>
std::string_view ClassLabel(int index) {
  const int shape_class = ClassOfRatio(Kind::Ratio(IndexNumber(index)));
  return shape_class < 0 ? std::string_view() : Kind::kClassLabels[static_cast<std::size_t>(shape_class)];
}

int DrawIndex(const DrawContext& draw) { return PositionIndex(draw.number); }
int PoolIndex(std::string_view number) { return PositionIndex(number); }

template <class Kind>
BuildResult ComputeThreeClassStatistics(TableContext& table, const WalkOptions& options) {
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, 9 + kRatioCount + kShapeCount + kClassCount,
                           MakeValueRule<DrawIndex, PoolIndex, true>(1000, {
                                                                         {3, PositionLabel<Kind, 0>},
                                                                         {3, PositionLabel<Kind, 1>},
                                                                         {3, PositionLabel<Kind, 2>},
                                                                         {kRatioCount, RatioLabel<Kind>},
                                                                         {kShapeCount, ShapeLabel<Kind>},
                                                                         {kClassCount, ClassLabel<Kind>},
                                                                     })));
  return ComputeTableStatistics(table.Walk(3), groups, options);
}

constexpr ThreeClassTexts kMod3Texts = {"除三余", "比 例 分 布 （0路：1路：2路）", "除  三  余  形  态  分  布", 30,
                                        "除三余分型"};
constexpr ThreeClassTexts kSizeTexts = {"大中小", "比 例 分 布（大:中:小）", "大  中  小  形  态  分  布", 50,
                                        "大中小分型"};

}  // namespace

void BuildMod3TableHeader(TableContext& table) { BuildThreeClassHeader<Mod3Kind>(table, kMod3Texts); }
void FillMod3TableRows(TableContext& table) { FillThreeClassRows<Mod3Kind>(table); }
BuildResult ComputeMod3TableStatistics(TableContext& table) {
  return ComputeThreeClassStatistics<Mod3Kind>(table, WalkOptions{});
}

void BuildBigMiddleSmallTableHeader(TableContext& table) { BuildThreeClassHeader<SizeKind>(table, kSizeTexts); }
void FillBigMiddleSmallTableRows(TableContext& table) { FillThreeClassRows<SizeKind>(table); }
BuildResult ComputeBigMiddleSmallTableStatistics(TableContext& table) {
  // Once the pool counts are done, the summary rows are written to the end.
  WalkOptions options;
  options.test_stop_in_summary = false;
  return ComputeThreeClassStatistics<SizeKind>(table, options);
}

}  // namespace stats
