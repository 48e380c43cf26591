#include "stats/tables/class_tables/class_inputs.hpp"

#include "stats/core/digit_classes.hpp"

namespace stats::class_tables_detail {

std::string ClassSide(const TableContext&, std::string_view label) {
  const InlineText<10> digits = GetClassDigits(label);
  std::string side;
  for (char c : digits.view()) {
    if (c != ' ') side += c;
  }
  return side;
}

std::array<int, 10> PermutedDigits(const TableContext&) { return ShuffledDigits(); }

}  // namespace stats::class_tables_detail
