// "分类六码": per two-way digit classification twelve set columns: five
// six-digit sets for each mixed ratio (the majority class's five digits and
// one minority digit) and one five-digit set per class for the draws whose
// digits all fall in it.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_frame.hpp"
#include "stats/tables/order_tables/classified_sets.hpp"
#include "stats/tables/order_tables/order_tables.hpp"

namespace stats {

namespace {

using namespace order_tables_detail;

constexpr int kSetColumns = 36;
constexpr int kSetWidth = 50;

struct Range {
  int first;  // grid column
  std::string_view title;
  std::vector<std::string_view> sets;
  grid::ColourRef band;
};

const std::vector<Range>& Ranges() {
  static const std::vector<Range> ranges = {
      {2, "两奇一偶型", {"135790", "135792", "135794", "135796", "135798"}, kGridBandColourLight},
      {7, "两偶一奇型", {"024681", "024683", "024685", "024687", "024689"}, kGridBandColour},
      {12, "全奇", {"13579"}, kGridBandColourLight},
      {13, "全偶", {"02468"}, kGridBandColour},
      {14, "两大一小型", {"567890", "567891", "567892", "567893", "567894"}, kGridBandColourLight},
      {19, "两小一大型", {"012345", "012346", "012347", "012348", "012349"}, kGridBandColour},
      {24, "全大", {"56789"}, kGridBandColourLight},
      {25, "全小", {"01234"}, kGridBandColour},
      {26, "两质一合型", {"123570", "123574", "123576", "123578", "123579"}, kGridBandColourLight},
      {31, "两合一质型", {"046891", "046892", "046893", "046895", "046897"}, kGridBandColour},
      {36, "全质", {"12357"}, kGridBandColourLight},
      {37, "全合", {"04689"}, kGridBandColour},
  };
  return ranges;
}

// Per classification: five "2:1" columns, five "1:2", then "3:0" and "0:3".
constexpr std::array<SetColumn, kSetColumns> kColumns = [] {
  std::array<SetColumn, kSetColumns> columns{};
  for (int cls = 0; cls < kClassifications; ++cls) {
    for (int k = 0; k < 12; ++k) {
      const std::string_view ratio = k < 5 ? "2:1" : k < 10 ? "1:2" : k == 10 ? "3:0" : "0:3";
      columns[static_cast<std::size_t>(cls * 12 + k)] = {cls, ratio, {}};
    }
  }
  return columns;
}();

}  // namespace

void BuildClassifiedSixDigitSetTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  g.SetColumnCount(kClassifiedSixDigitSetTableColumns);
  const int last_row = g.RowCount() - 1;
  for (const Range& range : Ranges()) {
    const int last = range.first + static_cast<int>(range.sets.size()) - 1;
    if (last > range.first) g.MergeCells(0, range.first, 0, last);
    g.WriteCell(0, range.first, range.title);
    g.SetBackColour(2, range.first, last_row, last, range.band);
  }
  for (int c = 2; c < kClassifiedSixDigitSetTableColumns; ++c) g.SetColumnWidth(c, kSetWidth);
  for (const Range& range : Ranges()) {
    for (std::size_t k = 0; k < range.sets.size(); ++k) g.WriteCell(1, range.first + static_cast<int>(k), range.sets[k]);
  }
}

void FillClassifiedSixDigitSetTableRows(TableContext& table) { FillClassifiedSetRows(table, kColumns); }

BuildResult ComputeClassifiedSixDigitSetTableStatistics(TableContext& table) {
  const StatGroup groups[] = {Columns(0, kSetColumns, std::make_shared<ClassifiedSetRule>(kColumns))};
  return ComputeTableStatistics(table.Walk(2), groups);
}

}  // namespace stats
