// "位 和 1" and "位 和 2": the sums of the three position pairs of each draw
// (百十 = hundreds + tens, 十个 = tens + units, 百个 = hundreds + units),
// 0 to 18, with their remainders modulo 3, 4 and 5: 93 statistic columns,
// laid out pair by pair in table 1 and value by value in table 2.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/tables/pairs/pair_columns.hpp"
#include "stats/tables/pairs/pair_tables.hpp"

namespace stats {

namespace {

using namespace pair_tables_detail;

// The four value groups of a pair: the sum and its remainders.
struct SumGroup {
  std::string_view title;  // of the remainders; the sums are titled by the table
  int count;               // values: 19 sums, or the divisor
  const PairValues& (*values)();
};
constexpr SumGroup kSumGroups[4] = {
    {"", 19, PairValuesOf<PairSumValue>},
    {"除三余", 3, PairValuesOf<PairSumRemainder<3>>},
    {"除四余", 4, PairValuesOf<PairSumRemainder<4>>},
    {"除五余", 5, PairValuesOf<PairSumRemainder<5>>},
};

constexpr std::string_view kPairTitles[3] = {"（百 位） + （十 位）", "（十 位） + （个 位）", "（百 位） + （个 位）"};

// Table 1: one block of 31 columns per pair, in the order 百十, 十个, 百个:
// the sums, then the remainders, each column a value of that pair.
TableDeclaration DeclarePairSumTable1(const TableContext&) {
  std::vector<ColumnBlock> blocks;
  std::vector<PairColumn> columns;
  for (int pair = 0; pair < 3; ++pair) {
    for (int s = 0; s < 4; ++s) {
      const SumGroup& group = kSumGroups[s];
      blocks.push_back({std::string(s == 0 ? kPairTitles[pair] : group.title), NumberLabels(group.count), 20,
                        s % 2 == 0 ? kGridBandColourLight : kGridBandColour});
      for (int v = 0; v < group.count; ++v) columns.push_back({&group.values(), pair, v});
    }
  }
  TableDeclaration table;
  table.groups.push_back(Group(std::move(blocks), std::make_shared<PairColumnsRule>(columns)));
  return table;
}

// Table 2: 31 groups of the three pairs, one per value: the sums 0-18
// titled by the sum, then the remainders modulo 3, 4 and 5, titled by
// divisor and remainder; a draw's mark is the value, its column the pair.
TableDeclaration DeclarePairSumTable2(const TableContext&) {
  std::vector<PairsOfValueBlock> blocks;
  for (const SumGroup& group : kSumGroups) {
    for (int v = 0; v < group.count; ++v) {
      const int number = static_cast<int>(blocks.size());
      blocks.push_back({std::string(group.title) + std::string(SmallNumberText(v)), &group.values(), v,
                        AlternateBand(number)});
    }
  }
  TableDeclaration table;
  table.groups.push_back(PairsOfValues(std::move(blocks), 30));
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(PairSumTable1, DeclarePairSumTable1)

STATS_DECLARED_TABLE_ROUTINES(PairSumTable2, DeclarePairSumTable2)

}  // namespace stats
