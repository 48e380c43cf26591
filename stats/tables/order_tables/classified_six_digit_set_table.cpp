// "分类六码": per two-way digit classification twelve set columns: five
// six-digit sets for each mixed ratio (the majority class's five digits and
// one minority digit) and one five-digit set per class for the draws whose
// digits all fall in it.

#include <array>
#include <string_view>

#include "stats/core/engine/table_declaration.hpp"
#include "stats/tables/order_tables/classified_sets.hpp"
#include "stats/tables/order_tables/order_tables.hpp"

namespace stats {

namespace {

using namespace order_tables_detail;

constexpr int kSetColumns = 36;
constexpr int kSetWidth = 50;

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

TableDeclaration DeclareClassifiedSixDigitSetTable(const TableContext&) {
  // Each ratio under its own title, on bands that alternate.
  return DeclareClassifiedSetTable(
      {
          {"两奇一偶型", TextLabels({"135790", "135792", "135794", "135796", "135798"}), kSetWidth, kGridBandColourLight},
          {"两偶一奇型", TextLabels({"024681", "024683", "024685", "024687", "024689"}), kSetWidth, kGridBandColour},
          {"全奇", TextLabels({"13579"}), kSetWidth, kGridBandColourLight},
          {"全偶", TextLabels({"02468"}), kSetWidth, kGridBandColour},
          {"两大一小型", TextLabels({"567890", "567891", "567892", "567893", "567894"}), kSetWidth, kGridBandColourLight},
          {"两小一大型", TextLabels({"012345", "012346", "012347", "012348", "012349"}), kSetWidth, kGridBandColour},
          {"全大", TextLabels({"56789"}), kSetWidth, kGridBandColourLight},
          {"全小", TextLabels({"01234"}), kSetWidth, kGridBandColour},
          {"两质一合型", TextLabels({"123570", "123574", "123576", "123578", "123579"}), kSetWidth, kGridBandColourLight},
          {"两合一质型", TextLabels({"046891", "046892", "046893", "046895", "046897"}), kSetWidth, kGridBandColour},
          {"全质", TextLabels({"12357"}), kSetWidth, kGridBandColourLight},
          {"全合", TextLabels({"04689"}), kSetWidth, kGridBandColour},
      },
      kColumns);
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(ClassifiedSixDigitSetTable, DeclareClassifiedSixDigitSetTable)

}  // namespace stats
