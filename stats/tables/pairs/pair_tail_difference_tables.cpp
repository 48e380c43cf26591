// "位  合" and "位  差": a value 0-9 of each of the three position pairs of
// each draw, the units digit of the pair's sum or the difference of its
// digits. Both tables show it three times: by value (ten groups of the
// three pairs), by pair (three blocks of the ten values) and for any pair
// (ten values, hit once per draw but counted once per pair in the shown
// hits and the theoretical counts), 70 statistic columns in all.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/shapes.hpp"
#include "stats/tables/pairs/pair_columns.hpp"
#include "stats/tables/pairs/pair_tables.hpp"

namespace stats {

namespace {

using namespace pair_tables_detail;

constexpr int kValues = 10;

struct PairValueTable {
  const PairValues& (*values)();
  std::string_view pair_titles[3];  // 百十, 十个, 百个
  std::string_view any_pair_title;
  bool test_stop_in_summary;
};

const PairValueTable kSumTail{PairValuesOf<GetPairSumTail>, {"百 十 合", "十 个 合", "百 个 合"}, "全 部 位 合 分 布 ", true};
// The difference table writes its summary rows whatever the stop flag says
// once the pool counts are done.
const PairValueTable kDifference{
    PairValuesOf<GetPairDifference>, {"百 十 差", "十 个 差", "百 个 差"}, "全 部 位 差 分 布 ", false};

TableDeclaration DeclarePairValueTable(const PairValueTable& t) {
  const PairValues& values = t.values();
  TableDeclaration table;
  std::vector<PairsOfValueBlock> by_value;
  for (int v = 0; v < kValues; ++v) by_value.push_back({std::string(SmallNumberText(v)), &values, v, AlternateBand(v)});
  table.groups.push_back(PairsOfValues(std::move(by_value), 35));
  std::vector<ColumnBlock> by_pair;
  std::vector<PairColumn> by_pair_columns;
  for (int p = 0; p < 3; ++p) {
    by_pair.push_back({std::string(t.pair_titles[p]), NumberLabels(kValues), 20, AlternateBand(p)});
    for (int v = 0; v < kValues; ++v) by_pair_columns.push_back({&values, p, v});
  }
  table.groups.push_back(Group(std::move(by_pair), std::make_shared<PairColumnsRule>(by_pair_columns)));
  std::vector<PairColumn> any_pair_columns;
  for (int v = 0; v < kValues; ++v) any_pair_columns.push_back({&values, -1, v});
  DeclaredGroup any_pair = Group({{std::string(t.any_pair_title), NumberLabels(kValues), 20, kGridBandColourLight}},
                                 std::make_shared<PairColumnsRule>(any_pair_columns));
  // Each pair with the column's value counts: up to three per draw in the
  // shown hits and per pool number in C, so the proportion is per pair.
  any_pair.statistics.count_occurrences = true;
  any_pair.statistics.proportion_divisor = 3;
  table.groups.push_back(std::move(any_pair));
  table.walk.test_stop_in_summary = t.test_stop_in_summary;
  return table;
}

TableDeclaration DeclarePairSumTailTable(const TableContext&) { return DeclarePairValueTable(kSumTail); }
TableDeclaration DeclarePairDifferenceTable(const TableContext&) { return DeclarePairValueTable(kDifference); }

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(PairSumTailTable, DeclarePairSumTailTable)

STATS_DECLARED_TABLE_ROUTINES(PairDifferenceTable, DeclarePairDifferenceTable)

}  // namespace stats
