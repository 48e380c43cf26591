// "五码复式", "六码复式" and "七码复式": one pattern with different sets. In
// each table every choice of three different digits lies in at least one
// set, so each number lies in at least one set.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/digit_sets.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/tables/compound_sets/compound_sets.hpp"
#include "stats/tables/compound_sets/digit_set_rule.hpp"

namespace stats {

namespace {


constexpr int kFirstSetColumn = 2;

struct SetTable {
  int columns;
  int width;
  std::string_view title;
  std::vector<std::string_view> sets;
};

const SetTable kFiveDigitSets{kFiveDigitSetTableColumns,
                              45,
                              "五   码   复   式   分   布",
                              {"01249", "01268", "01346", "01467", "01569", "02357", "02458", "03789", "12359",
                               "12378", "12589", "13478", "14579", "23456", "24679", "34689", "35678"}};
const SetTable kSixDigitSets{kSixDigitSetTableColumns,
                             76,
                             "六   码   复   式   分   布",
                             {"012567", "013568", "014569", "023578", "024579", "034589", "123678", "124679",
                              "134689", "234789"}};
const SetTable kSevenDigitSets{kSevenDigitSetTableColumns,
                               116,
                               "七   码   复   式   分   布",
                               {"0123489", "0156789", "0245678", "0345679", "1234567", "2356789"}};

void BuildHeader(TableContext& table, const SetTable& sets) {
  grid::GridModel& g = *table.grid;
  g.SetColumnCount(sets.columns);
  LayOutColumnGroup(g, {kFirstSetColumn, sets.title, sets.sets, sets.width, kGridBandColourLight});
}

void FillRows(TableContext& table, const SetTable& layout) {
  if (table.StopRequested()) return;
  const int count = layout.columns - kFirstSetColumn;
  std::vector<std::string> sets;
  for (int k = 0; k < count; ++k) sets.emplace_back(table.grid->ReadCell(1, kFirstSetColumn + k));
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number) {
    for (int k = 0; k < count; ++k) {
      if (IsNumberInDigitSet(sets[static_cast<std::size_t>(k)], number)) MarkCell(g, row, kFirstSetColumn + k, "是");
    }
  });
}

BuildResult ComputeStatistics(TableContext& table, const SetTable& layout, const WalkOptions& options = {}) {
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, layout.columns - kFirstSetColumn, std::make_shared<DigitSetRule>()));
  return ComputeTableStatistics(table.Walk(2), groups, options);
}

}  // namespace

void BuildFiveDigitSetTableHeader(TableContext& table) { BuildHeader(table, kFiveDigitSets); }
void FillFiveDigitSetTableRows(TableContext& table) { FillRows(table, kFiveDigitSets); }
BuildResult ComputeFiveDigitSetTableStatistics(TableContext& table) { return ComputeStatistics(table, kFiveDigitSets); }

void BuildSixDigitSetTableHeader(TableContext& table) { BuildHeader(table, kSixDigitSets); }
void FillSixDigitSetTableRows(TableContext& table) { FillRows(table, kSixDigitSets); }
BuildResult ComputeSixDigitSetTableStatistics(TableContext& table) {
  // Once its pool counts are done this table writes all its summary cells,
  // even when a stop is asked for meanwhile.
  WalkOptions options;
  options.test_stop_in_summary = false;
  return ComputeStatistics(table, kSixDigitSets, options);
}

void BuildSevenDigitSetTableHeader(TableContext& table) { BuildHeader(table, kSevenDigitSets); }
void FillSevenDigitSetTableRows(TableContext& table) { FillRows(table, kSevenDigitSets); }
BuildResult ComputeSevenDigitSetTableStatistics(TableContext& table) {
  return ComputeStatistics(table, kSevenDigitSets);
}

}  // namespace stats
