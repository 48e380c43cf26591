// "二分类表": each digit of a draw sorted three two-way ways (big/small,
// odd/even, prime/composite). For each way the table shows the draw's
// three-position shape, the class of each position (a pair of columns per
// position: the first class, the second class) and the ratio of the two
// classes, eighteen columns per way.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/core/criteria.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"

namespace stats {

namespace {

struct TwoWayClass {
  std::string_view criterion;  // for the shape labels
  std::string_view first_word, second_word;
  std::string_view title;
  BlockLabel digit_class;
  BlockLabel shape, ratio;  // of a position index
  // The shapes, the 十位 pair and the ratios lie on `band`, the 百 位 and
  // 个位 pairs on the other one.
  grid::ColourRef band, other_band;
};

constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;

const std::array<TwoWayClass, 3> kWays = {{
    {"大小", labels::kBig, labels::kSmall, "大   小   型   分   布", GetDigitBigSmall, IndexLabel<GetBigSmallShape>,
     IndexLabel<GetBigSmallRatio>, D, L},
    {"奇偶", labels::kOdd, labels::kEven, "奇   偶   型   分  布", GetOddEven, IndexLabel<GetOddEvenShape>,
     IndexLabel<GetOddEvenRatio>, L, D},
    {"质合", labels::kPrime, labels::kComposite, "质   合   型   分  布", GetPrimeComposite,
     IndexLabel<GetPrimeCompositeShape>, IndexLabel<GetPrimeCompositeRatio>, D, L},
}};

// Each way is three groups in this order: its shapes, its position pairs,
// its ratios.
enum WayGroup { kShapesGroup, kPairsGroup, kRatiosGroup, kGroupsPerWay };
constexpr int kShapeCount = kTwoWayShapeCount;

// The position pairs of a way: for each of the hundreds, tens and units
// digit, the pair's first column when the digit is in the first class, its
// second when it is not.
class PositionClassRule final : public NumberRule {
 public:
  explicit PositionClassRule(const TwoWayClass& way) : way_(way) {}
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const int digits[3] = {GetHundredsDigit(number), GetTensDigit(number), GetUnitsDigit(number)};
    for (int p = 0; p < 3; ++p) out[p] = 2 * p + (way_.digit_class(digits[p]) == way_.first_word ? 0 : 1);
    return 3;
  }

 private:
  const TwoWayClass& way_;
};

std::shared_ptr<ColumnRule> IndexRule(int count, BlockLabel label) {
  return MakeValueRule<DrawPositionIndex, PositionIndex, true>(1000, {{count, label}});
}

TableDeclaration DeclareBinaryClassTable(const TableContext&);

// Row 0 holds one title over the eighteen columns of a way and row 1 one
// position label over both columns of a pair: merges across blocks and
// within one, which no block lays.
void MergeWayTitlesAndPairs(TableContext& table) {
  const TableDeclaration& d = DeclarationOf(table, DeclareBinaryClassTable);
  grid::GridModel& g = *table.grid;
  const int f = table.fixed_columns;
  for (std::size_t w = 0; w < kWays.size(); ++w) {
    const auto group = [&](WayGroup k) -> const StatGroup& { return d.groups[w * kGroupsPerWay + k].statistics; };
    const StatGroup &shapes = group(kShapesGroup), &pairs = group(kPairsGroup), &ratios = group(kRatiosGroup);
    g.MergeCells(0, f + shapes.first, 0, f + ratios.first + ratios.count - 1);
    for (int k = 0; k < pairs.count; k += 2) g.MergeCells(1, f + pairs.first + k, 1, f + pairs.first + k + 1);
  }
}

TableDeclaration DeclareBinaryClassTable(const TableContext&) {
  TableDeclaration table;
  for (const TwoWayClass& way : kWays) {
    // The way's title is the shapes' block title; the merge over the whole
    // way replaces the blocks' own merges in row 0.
    table.groups.push_back(
        Group({{std::string(way.title), ListTwoWayShapes(way.criterion, way.first_word, way.second_word), 50, way.band}}, IndexRule(kShapeCount, way.shape)));
    DeclaredGroup pairs = Group({{"", TextLabels({"百 位", ""}), 22, way.other_band},
                                 {"", TextLabels({"十位", ""}), 22, way.band},
                                 {"", TextLabels({"个位", ""}), 22, way.other_band}},
                                std::make_shared<PositionClassRule>(way));
    // Row 1 names a position pair by its position only; the pair's mark is
    // the class word of the digit there (the first class in the pair's
    // first column, the second in its second).
    pairs.mark.text_of = [&way](const DrawContext&, int column) {
      return column % 2 == 0 ? way.first_word : way.second_word;
    };
    table.groups.push_back(std::move(pairs));
    table.groups.push_back(
        Group({{"", TextLabels({"3:0", "2:1", "1:2", "0:3"}), 30, way.band}}, IndexRule(4, way.ratio)));
  }
  table.finish_header = MergeWayTitlesAndPairs;
  return table;
}

}  // namespace

void BuildBinaryClassTableHeader(TableContext& table) { BuildDeclaredHeader(table, DeclareBinaryClassTable); }
void FillBinaryClassTableRows(TableContext& table) { FillDeclaredRows(table, DeclareBinaryClassTable); }
BuildResult ComputeBinaryClassTableStatistics(TableContext& table) {
  return ComputeDeclaredStatistics(table, DeclareBinaryClassTable);
}

}  // namespace stats
