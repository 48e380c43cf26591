// "四码复式1" and "四码复式2": thirty sets of four digits in three groups of
// ten, each group with a summary column in front of the sets, marked when
// the draw lies in any set of the group. In either table the thirty sets
// cover every choice of three different digits exactly once, so each number
// lies in at least one set.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/core/engine/table_declaration.hpp"
#include "stats/tables/compound_sets/compound_sets.hpp"
#include "stats/tables/compound_sets/digit_set_rule.hpp"

namespace stats {

namespace {

constexpr int kGroups = 3;
constexpr int kSetsPerGroup = 10;

struct SetGroup {
  std::string_view label;  // the summary column's
  std::string_view title;  // over the group's set columns
  std::array<std::string_view, kSetsPerGroup> sets;
};
using SetGroups = std::array<SetGroup, kGroups>;

// By the count of even and odd digits in a set.
constexpr SetGroups kTable1Groups = {{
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
constexpr SetGroups kTable2Groups = {{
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

// The summary columns carry their label over both header rows, which a
// block (its title in row 0 over its labels in row 1) does not lay; the
// blocks are laid in order otherwise. The header tests the stop flag once,
// after the first block of sets.
void LayOutFourDigitSetHeader(TableContext& table, const TableDeclaration& declaration) {
  grid::GridModel& g = *table.grid;
  int column = table.fixed_columns;
  int laid = 0;
  for (const ColumnBlock& block : declaration.groups.front().blocks) {
    if (laid == kGroups + 1 && table.StopRequested()) return;
    std::vector<std::string_view> labels(block.labels.begin(), block.labels.end());
    const int count = static_cast<int>(labels.size());
    LayOutColumnGroup(g, {column, block.title, std::move(labels), block.width, block.band.value_or(0),
                          block.band.has_value()});
    if (laid < kGroups) g.MergeCells(0, column, 1, column);
    column += count;
    ++laid;
  }
}

// One group: the three summary columns, then the thirty sets; the pool is
// read once, and a summary column counts the sum of its sets.
TableDeclaration DeclareFourDigitSetTable(const SetGroups& groups, TableDeclarer self) {
  std::vector<ColumnBlock> blocks;
  for (int k = 0; k < kGroups; ++k) {
    blocks.push_back({std::string(groups[static_cast<std::size_t>(k)].label), {std::string()}, 65, kSummaryBands[k]});
  }
  for (int k = 0; k < kGroups; ++k) {
    const SetGroup& group = groups[static_cast<std::size_t>(k)];
    blocks.push_back({std::string(group.title), std::vector<std::string>(group.sets.begin(), group.sets.end()), 36,
                      kSetBands[k]});
  }
  DeclaredGroup all = Group(std::move(blocks), std::make_shared<DigitSetRule>(kGroups, kSetsPerGroup));
  all.mark.text = "是";
  all.statistics.derive_counts = [](std::span<long long> counts, long long) {
    DigitSetRule::SumOfBlocks(kGroups, kSetsPerGroup, counts);
  };
  TableDeclaration table;
  table.groups.push_back(std::move(all));
  table.header = [self](TableContext& t) { LayOutFourDigitSetHeader(t, DeclarationOf(t, self)); };
  return table;
}

TableDeclaration DeclareFourDigitSetTable1(const TableContext&) {
  return DeclareFourDigitSetTable(kTable1Groups, DeclareFourDigitSetTable1);
}
TableDeclaration DeclareFourDigitSetTable2(const TableContext&) {
  return DeclareFourDigitSetTable(kTable2Groups, DeclareFourDigitSetTable2);
}

}  // namespace

void BuildFourDigitSetTable1Header(TableContext& table) { BuildDeclaredHeader(table, DeclareFourDigitSetTable1); }
void FillFourDigitSetTable1Rows(TableContext& table) { FillDeclaredRows(table, DeclareFourDigitSetTable1); }
void BuildFourDigitSetTable2Header(TableContext& table) { BuildDeclaredHeader(table, DeclareFourDigitSetTable2); }
void FillFourDigitSetTable2Rows(TableContext& table) { FillDeclaredRows(table, DeclareFourDigitSetTable2); }

BuildResult ComputeFourDigitSetTableStatistics(TableContext& table) {
  // Both tables count alike. The one whose header was laid, known by its
  // first summary label, goes on with the declaration it made.
  const bool second = table.grid->ReadCell(0, table.fixed_columns) == kTable2Groups.front().label;
  return ComputeDeclaredStatistics(table, second ? DeclareFourDigitSetTable2 : DeclareFourDigitSetTable1);
}

}  // namespace stats
