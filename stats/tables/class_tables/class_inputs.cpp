/*
 * Turns the build's digit classes into the plain digit text and the permutation that the class
 * tables work from.
 */
#include "stats/tables/class_tables/class_inputs.hpp"

namespace stats::class_tables_detail {

std::string ClassSide(const TableContext& table, std::string_view label) {
  const InlineText<10> digits = GetClassDigits(Classes(table), label);
  std::string side;
  for (char c : digits.view()) {
    // Blanks are dropped wherever they stand, so a shorter side gives a shorter text.
    if (c != ' ') side += c;
  }
  return side;
}

std::array<int, 10> PermutedDigits(const TableContext& table) { return Classes(table).ShuffledDigits(); }

}  // namespace stats::class_tables_detail
