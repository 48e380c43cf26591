// "五码复式", "六码复式" and "七码复式": one pattern with different sets. In
// each table every choice of three different digits lies in at least one
// set, so each number lies in at least one set.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/core/engine/table_declaration.hpp"
#include "stats/tables/compound_sets/compound_sets.hpp"
#include "stats/tables/compound_sets/digit_set_rule.hpp"

namespace stats {

namespace {

// The sets under one title, each marked "是" for the draws it holds.
TableDeclaration DeclareSetTable(std::string_view title, std::vector<std::string> sets, int width) {
  DeclaredGroup group = Group({{std::string(title), std::move(sets), width, kGridBandColourLight}},
                              std::make_shared<DigitSetRule>());
  group.mark.text = "是";
  TableDeclaration table;
  table.groups.push_back(std::move(group));
  return table;
}

TableDeclaration DeclareFiveDigitSetTable(const TableContext&) {
  return DeclareSetTable("五   码   复   式   分   布",
                         TextLabels({"01249", "01268", "01346", "01467", "01569", "02357", "02458", "03789", "12359",
                                     "12378", "12589", "13478", "14579", "23456", "24679", "34689", "35678"}),
                         45);
}

TableDeclaration DeclareSixDigitSetTable(const TableContext&) {
  TableDeclaration table = DeclareSetTable("六   码   复   式   分   布",
                                           TextLabels({"012567", "013568", "014569", "023578", "024579", "034589",
                                                       "123678", "124679", "134689", "234789"}),
                                           76);
  // Once its pool counts are done this table writes all its summary cells,
  // even when a stop is asked for meanwhile.
  table.walk.test_stop_in_summary = false;
  return table;
}

TableDeclaration DeclareSevenDigitSetTable(const TableContext&) {
  return DeclareSetTable("七   码   复   式   分   布",
                         TextLabels({"0123489", "0156789", "0245678", "0345679", "1234567", "2356789"}), 116);
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(FiveDigitSetTable, DeclareFiveDigitSetTable)

STATS_DECLARED_TABLE_ROUTINES(SixDigitSetTable, DeclareSixDigitSetTable)

STATS_DECLARED_TABLE_ROUTINES(SevenDigitSetTable, DeclareSevenDigitSetTable)

}  // namespace stats
