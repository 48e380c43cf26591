// "位差合形态": two sets of three digits derived from a draw, the
// differences of its three position pairs and the units digits of their
// sums, each shown through a fixed two-way class: per set and class the
// shape, the class of each pair's digit and the ratio. A pair's difference
// and its sum tail have the same parity, so one odd/even group serves both.

#include <array>

#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"
#include "stats/tables/shape_tables/two_way_groups.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats {

namespace {

using namespace shape_tables_detail;

constexpr int kDifferences = 1, kSumTails = 2;  // kinds of GetPairDiffOrSumTails

template <int Kind>
std::array<int, 3> ComputeDerivedDigits(int index) {
  const InlineText<3> d = GetPairDiffOrSumTails(IndexNumber(index), Kind);
  return {GetHundredsDigit(d), GetTensDigit(d), GetUnitsDigit(d)};
}
// Worked out once for the process: the walk asks them of every number for
// each way of the set.
template <int Kind>
std::array<int, 3> DerivedDigits(int index) {
  static const std::array<std::array<int, 3>, 1000> digits = [] {
    std::array<std::array<int, 3>, 1000> all{};
    for (int i = 0; i < 1000; ++i) all[static_cast<std::size_t>(i)] = ComputeDerivedDigits<Kind>(i);
    return all;
  }();
  if (index < 0 || index >= 1000) return ComputeDerivedDigits<Kind>(index);
  return digits[static_cast<std::size_t>(index)];
}
template <std::string_view (*Classify)(std::string_view), int Kind>
std::string_view DerivedLabel(int index) {
  return Classify(GetPairDiffOrSumTails(IndexNumber(index), Kind));
}

constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
constexpr std::array<std::string_view, 3> kPairs = {labels::kHundredsTens, labels::kHundredsUnits, labels::kTensUnits};

const std::array<TwoWayClassWay, 5> kWays = {{
    {"大小", labels::kBig, labels::kSmall, "位 差 大 小 型 分 布  (百十)(百个)(十个)", GetDigitBigSmall,
     DerivedLabel<GetBigSmallShape, kDifferences>, DerivedLabel<GetBigSmallRatio, kDifferences>,
     DerivedDigits<kDifferences>, kPairs, D, L, true},
    {"奇偶", labels::kOdd, labels::kEven, "位 差(合) 奇 偶 型 分 布  (百十)(百个)(十个) ", GetOddEven,
     DerivedLabel<GetOddEvenShape, kDifferences>, DerivedLabel<GetOddEvenRatio, kDifferences>,
     DerivedDigits<kDifferences>, kPairs, L, D, true},
    {"质合", labels::kPrime, labels::kComposite, " 位 差 质 合 型 分 布  (百十)(百个)(十个)", GetPrimeComposite,
     DerivedLabel<GetPrimeCompositeShape, kDifferences>, DerivedLabel<GetPrimeCompositeRatio, kDifferences>,
     DerivedDigits<kDifferences>, kPairs, D, L, true},
    {"大小", labels::kBig, labels::kSmall, "位 合 大 小 型 分 布  (百十)(百个)(十个)", GetDigitBigSmall,
     DerivedLabel<GetBigSmallShape, kSumTails>, DerivedLabel<GetBigSmallRatio, kSumTails>, DerivedDigits<kSumTails>,
     kPairs, L, D, true},
    {"质合", labels::kPrime, labels::kComposite, " 位 合 质 合 型 分 布  (百十)(百个)(十个)", GetPrimeComposite,
     DerivedLabel<GetPrimeCompositeShape, kSumTails>, DerivedLabel<GetPrimeCompositeRatio, kSumTails>,
     DerivedDigits<kSumTails>, kPairs, D, L, true},
}};

TableDeclaration DeclarePairDiffSumShapeTable(const TableContext&);

void MergeTitles(TableContext& table) {
  MergeTwoWayTitles(table, DeclarationOf(table, DeclarePairDiffSumShapeTable), 0, static_cast<int>(kWays.size()));
}

TableDeclaration DeclarePairDiffSumShapeTable(const TableContext&) {
  TableDeclaration table;
  for (const TwoWayClassWay& way : kWays) AddTwoWayGroups(table, way);
  table.finish_header = MergeTitles;
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(PairDiffSumShapeTable, DeclarePairDiffSumShapeTable)

}  // namespace stats
