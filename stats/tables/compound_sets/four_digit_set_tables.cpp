// "四码复式1" and "四码复式2": thirty sets of four digits in three groups of
// ten, each group with a summary column in front (grid columns 2-4) marked
// when the draw lies in any set of the group. In either table the thirty
// sets cover every choice of three different digits exactly once, so each
// number lies in at least one set.

#include <algorithm>
#include <array>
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


constexpr int kGroups = 3;
constexpr int kSetsPerGroup = 10;
constexpr int kFirstGroupColumn = 2;
constexpr int kFirstSetColumn = kFirstGroupColumn + kGroups;  // 5
constexpr int kSets = kGroups * kSetsPerGroup;

struct SetGroup {
  std::string_view label;  // the summary column's
  std::string_view title;  // over the group's set columns
  std::vector<std::string_view> sets;
};

// By the count of even and odd digits in a set.
const std::array<SetGroup, kGroups> kTable1Groups = {{
    {"三偶一奇",
     "三     偶    一    奇",
     {"0126", "0247", "0258", "0368", "0456", "1468", "2469", "2678", "0489", "2348"}},
    {"两偶两奇",
     "两    偶    两    奇",
     {"0134", "0178", "0239", "0679", "1245", "1289", "2356", "3467", "4578", "5689"}},
    {"一偶三奇",
     "一    偶    三    奇",
     {"0159", "0357", "1237", "1358", "1369", "1479", "1567", "2579", "3459", "3789"}},
}};

// By the count of small (0-4) and big (5-9) digits in a set.
const std::array<SetGroup, kGroups> kTable2Groups = {{
    {"三小一大",
     "三    小    一    大",
     {"0126", "0138", "0145", "0239", "0247", "0346", "1235", "1249", "1347", "2348"}},
    {"两小两大",
     "两    小    两    大",
     {"0179", "0258", "0357", "0489", "1278", "1369", "1468", "2367", "2456", "3459"}},
    {"三大一小",
     "一    小    三    大",
     {"0569", "0678", "1567", "1589", "2579", "2689", "3568", "3789", "4578", "4679"}},
}};

constexpr grid::ColourRef kSummaryBands[kGroups] = {kGridBandColourLight, kGridBandColour, kGridBandColourLight};
constexpr grid::ColourRef kSetBands[kGroups] = {kGridBandColour, kGridBandColourLight, kGridBandColour};

void BuildHeader(TableContext& table, const std::array<SetGroup, kGroups>& groups) {
  grid::GridModel& g = *table.grid;
  const int last_row = g.RowCount() - 1;
  g.SetColumnCount(kFourDigitSetTableColumns);
  g.SetColumnWidth(0, 60);
  g.SetColumnWidth(1, 60);
  for (int k = 0; k < kGroups; ++k) {
    const int c = kFirstGroupColumn + k;
    g.MergeCells(0, c, 1, c);
    g.WriteCell(0, c, groups[static_cast<std::size_t>(k)].label);
    g.SetBackColour(2, c, last_row, c, kSummaryBands[k]);
    g.SetColumnWidth(c, 65);
  }
  for (int k = 0; k < kGroups; ++k) {
    if (k == 1 && table.StopRequested()) return;
    const SetGroup& group = groups[static_cast<std::size_t>(k)];
    LayOutColumnGroup(g, {kFirstSetColumn + k * kSetsPerGroup, group.title, group.sets, 36, kSetBands[k]});
  }
}

// Both tables mark alike; only the sets they read back from row 1 differ.
void FillRows(TableContext& table) {
  if (table.StopRequested()) return;
  std::array<std::string, kSets> sets;
  for (int k = 0; k < kSets; ++k) {
    sets[static_cast<std::size_t>(k)] = std::string(table.grid->ReadCell(1, kFirstSetColumn + k));
  }
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number) {
    for (int k = 0; k < kSets; ++k) {
      if (!IsNumberInDigitSet(sets[static_cast<std::size_t>(k)], number)) continue;
      MarkCell(g, row, kFirstSetColumn + k, "是");
      MarkCell(g, row, kFirstGroupColumn + k / kSetsPerGroup, "是");
    }
  });
}

}  // namespace

void BuildFourDigitSetTable1Header(TableContext& table) { BuildHeader(table, kTable1Groups); }
void FillFourDigitSetTable1Rows(TableContext& table) { FillRows(table); }
void BuildFourDigitSetTable2Header(TableContext& table) { BuildHeader(table, kTable2Groups); }
void FillFourDigitSetTable2Rows(TableContext& table) { FillRows(table); }

BuildResult ComputeFourDigitSetTableStatistics(TableContext& table) {
  // One group: the three summary columns, then the thirty sets; the pool
  // is read once, and a summary column counts the sum of its sets.
  StatGroup all = Columns(0, kGroups + kSets, std::make_shared<DigitSetRule>(kGroups, kSetsPerGroup));
  all.derive_counts = [](std::span<long long> counts, long long) {
    DigitSetRule::SumOfBlocks(kGroups, kSetsPerGroup, counts);
  };
  std::vector<StatGroup> groups;
  groups.push_back(std::move(all));
  return ComputeTableStatistics(table.Walk(2), groups);
}

}  // namespace stats
