// "Tav六七码": ten six-digit and six seven-digit sets drawn from the digit
// permutation in force when the table is built. A six-digit set takes the
// same three of the first five places from both halves of the permutation;
// the seven-digit sets take fixed places. A draw is marked in every set
// that holds its digits.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "stats/core/engine/table_declaration.hpp"
#include "stats/tables/class_tables/class_inputs.hpp"
#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/compound_sets/digit_set_rule.hpp"

namespace stats {

namespace {

using namespace class_tables_detail;

constexpr std::array<std::array<int, 7>, 6> kSevenDigitPlaces = {{
    {0, 1, 2, 3, 4, 8, 9},
    {0, 1, 5, 6, 7, 8, 9},
    {0, 2, 4, 5, 6, 7, 8},
    {0, 3, 4, 5, 6, 7, 9},
    {1, 2, 3, 4, 5, 6, 7},
    {2, 3, 5, 6, 7, 8, 9},
}};

// The digits at `places` of the permutation, ascending, as one text.
template <typename Places>
std::string SetLabel(const std::array<int, 10>& p, const Places& places) {
  std::string label;
  for (int place : places) label += static_cast<char>('0' + p[static_cast<std::size_t>(place)]);
  std::sort(label.begin(), label.end());
  return label;
}

TableDeclaration DeclarePermutedDigitSetTable(const TableContext& context) {
  const std::array<int, 10> p = PermutedDigits(context);
  std::vector<std::string> six, seven;
  for (int a = 0; a < 5; ++a) {
    for (int b = a + 1; b < 5; ++b) {
      for (int c = b + 1; c < 5; ++c) six.push_back(SetLabel(p, std::array<int, 6>{a, b, c, a + 5, b + 5, c + 5}));
    }
  }
  for (const auto& places : kSevenDigitPlaces) seven.push_back(SetLabel(p, places));
  DeclaredGroup sets = Group({{"六   码   复   式   分   布", std::move(six), 65, kGridBandColourLight},
                              {"七   码   复   式   分   布", std::move(seven), 75, kGridBandColour}},
                             std::make_shared<DigitSetRule>());
  sets.mark.text = "是";
  TableDeclaration table;
  table.groups.push_back(std::move(sets));
  // Once the counts are done the summary rows are written to the end.
  table.walk.test_stop_in_summary = false;
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(PermutedDigitSetTable, DeclarePermutedDigitSetTable)

}  // namespace stats
