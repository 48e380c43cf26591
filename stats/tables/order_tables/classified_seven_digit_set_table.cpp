// "分类七码": per two-way digit classification six set columns, three for
// each mixed ratio: two seven-digit sets (the majority class's five digits
// and two minority digits) and a six-digit set (five and the remaining
// minority digit) that also takes the draws whose digits all fall in its
// majority class.

#include <array>
#include <string_view>

#include "stats/core/engine/table_declaration.hpp"
#include "stats/tables/order_tables/classified_sets.hpp"
#include "stats/tables/order_tables/order_tables.hpp"

namespace stats {

namespace {

using namespace order_tables_detail;

constexpr int kSetColumns = 18;
constexpr int kSetWidth = 90;

// Odd/even lists its "1:2" sets first, the other two their "2:1" sets; the
// third column of each three also takes the all-one-class ratio.
constexpr std::array<SetColumn, kSetColumns> kColumns = [] {
  std::array<SetColumn, kSetColumns> columns{};
  for (int cls = 0; cls < kClassifications; ++cls) {
    for (int group = 0; group < 2; ++group) {
      const bool minority_first = (cls == 0) == (group == 0);  // the group of ratio "1:2"
      const std::string_view ratio = minority_first ? "1:2" : "2:1";
      const std::string_view all = minority_first ? "0:3" : "3:0";
      for (int k = 0; k < 3; ++k) {
        columns[static_cast<std::size_t>(cls * 6 + group * 3 + k)] = {cls, ratio, k == 2 ? all : std::string_view()};
      }
    }
  }
  return columns;
}();

TableDeclaration DeclareClassifiedSevenDigitSetTable(const TableContext&) {
  TableDeclaration table = DeclareClassifiedSetTable(
      {
          {"七   码   复   式   分   布   奇偶型",
           TextLabels({"0246813", "0246857", "024689", "1357902", "1357946", "135798"}), kSetWidth,
           kGridBandColourLight},
          {"七   码   复   式   分   布   大小型",
           TextLabels({"0156789", "2356789", "456789", "0123467", "0123489", "012345"}), kSetWidth,
           kGridBandColourLight},
          {"七   码   复   式   分   布   质合型",
           TextLabels({"0123567", "1235789", "123457", "0234689", "0456789", "014689"}), kSetWidth,
           kGridBandColourLight},
      },
      kColumns);
  // The six-digit set closing each three stands on the darker band.
  for (int k = 2; k < kSetColumns; k += 3) table.bands.push_back({k, 1, kGridBandColour});
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(ClassifiedSevenDigitSetTable, DeclareClassifiedSevenDigitSetTable)

}  // namespace stats
