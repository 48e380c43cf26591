// "位 和 1" and "位 和 2": the sums of the three position pairs of each draw
// (百十 = hundreds + tens, 十个 = tens + units, 百个 = hundreds + units),
// 0 to 18, with their remainders modulo 3, 4 and 5: 93 statistic columns,
// laid out pair by pair in table 1 and value by value in table 2.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/value_rules.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/pairs/pair_columns.hpp"
#include "stats/core/engine/table_rows.hpp"
#include "stats/tables/pairs/pair_tables.hpp"

namespace stats {

namespace {

using namespace pair_tables_detail;

constexpr int kFixedColumns = 2;
constexpr int kStatisticColumns = 93;

// The four value groups of a pair: the sum and its remainders.
struct SumGroup {
  int offset;  // first column within a pair's block (table 1), first value group (table 2)
  int count;   // values: 19 sums, or the divisor
  PairValue value;
  const PairValues& (*values)();
};
constexpr SumGroup kSumGroups[4] = {
    {0, 19, PairSumValue, PairValuesOf<PairSumValue>},
    {19, 3, PairSumRemainder<3>, PairValuesOf<PairSumRemainder<3>>},
    {22, 4, PairSumRemainder<4>, PairValuesOf<PairSumRemainder<4>>},
    {26, 5, PairSumRemainder<5>, PairValuesOf<PairSumRemainder<5>>},
};

// Table 1: one block of 31 columns per pair, in the order 百十, 十个, 百个.
constexpr int kBlockColumns = 31;
constexpr int BlockColumn(int pair) { return kFixedColumns + kBlockColumns * pair; }
constexpr std::string_view kPairTitles[3] = {"（百 位） + （十 位）", "（十 位） + （个 位）", "（百 位） + （个 位）"};
constexpr std::string_view kRemainderTitles[4] = {"", "除三余", "除四余", "除五余"};

std::vector<std::string_view> NumberLabels(int count) {
  std::vector<std::string_view> labels;
  for (int v = 0; v < count; ++v) labels.push_back(SmallNumberText(v));
  return labels;
}

// Table 2: 31 groups of three columns, one per pair; the sums 0-18, then
// the remainders modulo 3, 4 and 5, one group per remainder.
constexpr int GroupColumn(int group) { return kFixedColumns + 3 * group; }  // group 0-based
// The value group of a remainder r of group `g` of kSumGroups (g > 0).
constexpr int RemainderGroup(int g, int r) { return kSumGroups[g].offset + r; }

}  // namespace

// Table 1 -----------------------------------------------------------------

void BuildPairSumTable1Header(TableContext& table) {
  grid::GridModel& g = *table.grid;
  g.SetColumnCount(kPairSumTable1Columns);
  for (int pair = 0; pair < 3; ++pair) {
    for (int s = 0; s < 4; ++s) {
      const SumGroup& group = kSumGroups[s];
      const std::string_view title = s == 0 ? kPairTitles[pair] : kRemainderTitles[s];
      LayOutColumnGroup(g, {BlockColumn(pair) + group.offset, title, NumberLabels(group.count), 20,
                            s % 2 == 0 ? kGridBandColourLight : kGridBandColour});
    }
  }
}

void FillPairSumTable1Rows(TableContext& table) {
  FillShownDrawRows(table, [](grid::GridModel& g, int row, std::string_view number) {
    for (int pair = 0; pair < 3; ++pair) {
      for (const SumGroup& group : kSumGroups) {
        const int v = group.value(number, kShownPairKinds[pair]);
        MarkCell(g, row, BlockColumn(pair) + group.offset + v, SmallNumberText(v));
      }
    }
  });
}

BuildResult ComputePairSumTable1Statistics(TableContext& table) {
  // A draw hits a column when its value spells the column's row-1 label; a
  // pool number counts when its value is the one the column's place gives.
  const grid::GridModel& g = *table.grid;
  std::vector<PairColumn> columns;
  for (int pair = 0; pair < 3; ++pair) {
    for (const SumGroup& group : kSumGroups) {
      for (int v = 0; v < group.count; ++v) {
        const int column = BlockColumn(pair) + group.offset + v;
        columns.push_back({&group.values(), pair, std::string(g.ReadCell(1, column)), static_cast<double>(v)});
      }
    }
  }
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, kStatisticColumns, std::make_shared<PairColumnsRule>(columns)));
  return ComputeTableStatistics(table.Walk(kFixedColumns), groups);
}

// Table 2 -----------------------------------------------------------------

void BuildPairSumTable2Header(TableContext& table) {
  grid::GridModel& g = *table.grid;
  const int last_row = g.RowCount() - 1;
  g.SetColumnCount(kPairSumTable2Columns);
  for (int s = 0; s < 4; ++s) {
    const SumGroup& group = kSumGroups[s];
    for (int v = 0; v < group.count; ++v) {
      const int number = group.offset + v;  // 0-based value group
      const int c = GroupColumn(number);
      g.MergeCells(0, c, 0, c + 2);
      if (s == 0) {
        g.WriteCell(0, c, static_cast<double>(v));
      } else {
        g.WriteCell(0, c, std::string(kRemainderTitles[s]) + std::string(SmallNumberText(v)));
      }
      g.WriteCell(1, c, labels::kHundredsTens);
      g.WriteCell(1, c + 1, labels::kTensUnits);
      g.WriteCell(1, c + 2, labels::kHundredsUnits);
      // Groups counted from 1: odd ones on the band colour.
      g.SetBackColour(2, c, last_row, c + 2, number % 2 == 0 ? kGridBandColour : kGridBandColourLight);
    }
  }
  for (int c = kFixedColumns; c < kPairSumTable2Columns; ++c) g.SetColumnWidth(c, 30);
}

void FillPairSumTable2Rows(TableContext& table) {
  FillShownDrawRows(table, [](grid::GridModel& g, int row, std::string_view number) {
    for (int s = 0; s < 4; ++s) {
      for (int pair = 0; pair < 3; ++pair) {
        const int v = kSumGroups[s].value(number, kShownPairKinds[pair]);
        const int group = s == 0 ? v : RemainderGroup(s, v);
        MarkCell(g, row, GroupColumn(group) + pair, SmallNumberText(v));
      }
    }
  });
}

BuildResult ComputePairSumTable2Statistics(TableContext& table) {
  // The sum groups take their value from their row-0 title (as text for the
  // draws, as a whole number for the pool); the remainder groups from their
  // place.
  const grid::GridModel& g = *table.grid;
  std::vector<PairColumn> columns;
  for (int s = 0; s < 4; ++s) {
    const SumGroup& group = kSumGroups[s];
    for (int v = 0; v < group.count; ++v) {
      const int c = GroupColumn(group.offset + v);
      std::string text(SmallNumberText(v));
      double value = v;
      if (s == 0) {
        text = std::string(g.ReadCell(0, c));
        value = std::trunc(CellNumber(text));
      }
      for (int pair = 0; pair < 3; ++pair) columns.push_back({&group.values(), pair, text, value});
    }
  }
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, kStatisticColumns, std::make_shared<PairColumnsRule>(columns)));
  return ComputeTableStatistics(table.Walk(kFixedColumns), groups);
}

}  // namespace stats
