#include "platform/text/number_format.hpp"

#include <charconv>
#include <cmath>

namespace text {

std::string FormatNumber(double value, int significant) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return "0";
  if (significant < 1) significant = 1;
  if (significant > 17) significant = 17;
  // std::to_chars is the standard library's own exact, locale-free
  // conversion, the same code in both builds.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significant);
  return std::string(buffer, result.ptr);
}

}  // namespace text
