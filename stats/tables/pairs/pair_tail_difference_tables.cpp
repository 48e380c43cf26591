// "位  合" and "位  差": a value 0-9 of each of the three position pairs of
// each draw, the units digit of the pair's sum or the difference of its
// digits. Both tables show it three times: by value (ten blocks of the
// three pairs), by pair (three groups of the ten values) and for any pair
// (ten values, hit once per draw but counted once per pair in the shown
// hits and the theoretical counts), 70 statistic columns in all.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/value_rules.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"
#include "stats/tables/pairs/pair_columns.hpp"
#include "stats/core/engine/table_rows.hpp"
#include "stats/tables/pairs/pair_tables.hpp"

namespace stats {

namespace {

using namespace pair_tables_detail;

constexpr int kFixedColumns = 2;
constexpr int kValues = 10;
constexpr int kValueBlocks = kFixedColumns;  // 3v + 2 to 3v + 4 for value v
constexpr int kPairGroups = 32;              // 32 + 10p + v for pair p
constexpr int kAnyPairGroup = 62;            // 62 + v
constexpr int kByValueColumns = 30, kByPairColumns = 30;
constexpr int kAnyPairFirst = kByValueColumns + kByPairColumns;  // statistic column of the any-pair group

struct PairValueTable {
  PairValue value;
  const PairValues& (*values)();
  int columns;
  std::string_view pair_titles[3];  // 百十, 十个, 百个
  std::string_view any_pair_title;
  bool test_stop_in_summary;
};

const PairValueTable kSumTail{GetPairSumTail,           PairValuesOf<GetPairSumTail>,
                              kPairSumTailTableColumns, {"百 十 合", "十 个 合", "百 个 合"},
                              "全 部 位 合 分 布 ",     true};
// The difference table writes its summary rows whatever the stop flag says
// once the pool counts are done.
const PairValueTable kDifference{GetPairDifference,           PairValuesOf<GetPairDifference>,
                                 kPairDifferenceTableColumns, {"百 十 差", "十 个 差", "百 个 差"},
                                 "全 部 位 差 分 布 ",        false};

constexpr std::string_view kPairLabels[3] = {labels::kHundredsTens, labels::kTensUnits, labels::kHundredsUnits};

void BuildHeader(TableContext& table, const PairValueTable& t) {
  grid::GridModel& g = *table.grid;
  const int last_row = g.RowCount() - 1;
  g.SetColumnCount(t.columns);
  for (int v = 0; v < kValues; ++v) {
    const int c = kValueBlocks + 3 * v;
    g.MergeCells(0, c, 0, c + 2);
    g.WriteCell(0, c, v);
    for (int p = 0; p < 3; ++p) {
      g.SetColumnWidth(c + p, 35);
      g.WriteCell(1, c + p, kPairLabels[p]);
    }
    g.SetBackColour(2, c, last_row, c + 2, v % 2 == 0 ? kGridBandColour : kGridBandColourLight);
  }
  std::vector<std::string_view> digits;
  for (int v = 0; v < kValues; ++v) digits.push_back(SmallNumberText(v));
  for (int p = 0; p < 3; ++p) {
    LayOutColumnGroup(g, {kPairGroups + kValues * p, t.pair_titles[p], digits, 20,
                          p % 2 == 0 ? kGridBandColour : kGridBandColourLight});
  }
  g.MergeCells(0, kAnyPairGroup, 0, kAnyPairGroup + kValues - 1);
  g.WriteCell(0, kAnyPairGroup, t.any_pair_title);
  for (int v = 0; v < kValues; ++v) {
    g.WriteCell(1, kAnyPairGroup + v, v);
    g.SetColumnWidth(kAnyPairGroup + v, 20);
  }
  g.SetBackColour(2, kAnyPairGroup, last_row, kAnyPairGroup + kValues - 1, kGridBandColourLight);
}

void FillRows(TableContext& table, const PairValueTable& t) {
  FillShownDrawRows(table, [&t](grid::GridModel& g, int row, std::string_view number) {
    int v[3];
    for (int p = 0; p < 3; ++p) v[p] = t.value(number, kShownPairKinds[p]);
    for (int p = 0; p < 3; ++p) MarkCell(g, row, kValueBlocks + 3 * v[p] + p, SmallNumberText(v[p]));
    for (int p = 0; p < 3; ++p) MarkCell(g, row, kPairGroups + kValues * p + v[p], SmallNumberText(v[p]));
    for (int p : {1, 2, 0}) MarkCell(g, row, kAnyPairGroup + v[p], SmallNumberText(v[p]));
  });
}

BuildResult ComputeStatistics(TableContext& table, const PairValueTable& t) {
  // Values come back from the grid: a value block's from its row-0 number
  // (a whole number for the pool), a pair or any-pair column's from its
  // row-1 label.
  const grid::GridModel& g = *table.grid;
  const PairValues* values = &t.values();
  std::vector<PairColumn> by_value_and_pair, any_pair;
  for (int v = 0; v < kValues; ++v) {
    const std::string title(g.ReadCell(0, kValueBlocks + 3 * v));
    const double value = std::trunc(CellNumber(title));
    for (int p = 0; p < 3; ++p) by_value_and_pair.push_back({values, p, title, value});
  }
  for (int p = 0; p < 3; ++p) {
    for (int v = 0; v < kValues; ++v) {
      const std::string label(g.ReadCell(1, kPairGroups + kValues * p + v));
      by_value_and_pair.push_back({values, p, label, CellNumber(label)});
    }
  }
  for (int v = 0; v < kValues; ++v) {
    const std::string label(g.ReadCell(1, kAnyPairGroup + v));
    any_pair.push_back({values, -1, label, CellNumber(label)});
  }
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, kByValueColumns + kByPairColumns, std::make_shared<PairColumnsRule>(by_value_and_pair)));
  // Each pair with the column's value counts: up to three per draw in the
  // shown hits and per pool number in C, so the proportion is per pair.
  StatGroup any = Columns(kAnyPairFirst, kValues, std::make_shared<PairColumnsRule>(any_pair));
  any.count_occurrences = true;
  any.proportion_divisor = 3;
  groups.push_back(std::move(any));
  WalkOptions options;
  options.test_stop_in_summary = t.test_stop_in_summary;
  return ComputeTableStatistics(table.Walk(kFixedColumns), groups, options);
}

}  // namespace

void BuildPairSumTailTableHeader(TableContext& table) { BuildHeader(table, kSumTail); }
void FillPairSumTailTableRows(TableContext& table) { FillRows(table, kSumTail); }
BuildResult ComputePairSumTailTableStatistics(TableContext& table) { return ComputeStatistics(table, kSumTail); }

void BuildPairDifferenceTableHeader(TableContext& table) { BuildHeader(table, kDifference); }
void FillPairDifferenceTableRows(TableContext& table) { FillRows(table, kDifference); }
BuildResult ComputePairDifferenceTableStatistics(TableContext& table) { return ComputeStatistics(table, kDifference); }

}  // namespace stats
