// "二分类表": each digit of a draw sorted three two-way ways (big/small,
// odd/even, prime/composite). For each way the table shows the draw's
// three-position shape, the class of each position (a pair of columns per
// position: the first class, the second class) and the ratio of the two
// classes, eighteen columns per way.

#include <array>
#include <string_view>

#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"
#include "stats/tables/shape_tables/two_way_groups.hpp"

namespace stats {

namespace {

using namespace shape_tables_detail;

constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
constexpr std::array<std::string_view, 3> kPositions = {"百 位", "十位", "个位"};

const std::array<TwoWayClassWay, 3> kWays = {{
    {"大小", labels::kBig, labels::kSmall, "大   小   型   分   布", GetDigitBigSmall, IndexLabel<GetBigSmallShape>,
     IndexLabel<GetBigSmallRatio>, OwnDigits, kPositions, D, L, true},
    {"奇偶", labels::kOdd, labels::kEven, "奇   偶   型   分  布", GetOddEven, IndexLabel<GetOddEvenShape>,
     IndexLabel<GetOddEvenRatio>, OwnDigits, kPositions, L, D, true},
    {"质合", labels::kPrime, labels::kComposite, "质   合   型   分  布", GetPrimeComposite,
     IndexLabel<GetPrimeCompositeShape>, IndexLabel<GetPrimeCompositeRatio>, OwnDigits, kPositions, D, L, true},
}};

TableDeclaration DeclareBinaryClassTable(const TableContext&);

void MergeWayTitlesAndPairs(TableContext& table) {
  MergeTwoWayTitles(table, DeclarationOf(table, DeclareBinaryClassTable), 0, static_cast<int>(kWays.size()));
}

TableDeclaration DeclareBinaryClassTable(const TableContext&) {
  TableDeclaration table;
  for (const TwoWayClassWay& way : kWays) AddTwoWayGroups(table, way);
  table.finish_header = MergeWayTitlesAndPairs;
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(BinaryClassTable, DeclareBinaryClassTable)

}  // namespace stats
