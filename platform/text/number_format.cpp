/*
 * Converts between doubles and text in two independent functions that share no state. FormatNumber
 * settles the special values itself and leaves the finite ones to std::to_chars. ReadNumber works
 * in two passes: it folds the GBK bytes into single-byte characters, then marks off the longest
 * decimal number at the front and hands just that piece to strtod.
 */
#include "platform/text/number_format.hpp"

#include <charconv>
#include <string_view>
#include <string>
#include <cstdlib>
#include <cctype>
#include <cmath>

namespace text {

std::string FormatNumber(double value, int significant) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Also true for -0.0, which would otherwise print as "-0".
  if (value == 0) return "0";
  if (significant < 1) significant = 1;
  if (significant > 17) significant = 17;
  // std::to_chars is the standard library's own exact, locale-free
  // conversion, the same code in both builds.
  char buffer[64];
  // 64 bytes is ample: 17 digits with sign, point and exponent or leading zeros stay under 30.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significant);
  return std::string(buffer, result.ptr);
}

double ReadNumber(std::string_view text) {
  // Full-width forms (GBK A3A1-A3FE) become their ASCII characters first.
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x81 && i + 1 < text.size()) {
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
        // Full-width "１" is A3 B1, and B1 - 80 gives 31, ASCII "1".
        ascii.push_back(static_cast<char>(trail - 0x80));
      } else {
        // The marker keeps its place, so "3中3" reads as 3 and not 33.
        ascii.push_back('\x01');  // any other double-byte character ends a number
      }
      ++i;
      continue;
    }
    ascii.push_back(static_cast<char>(lead));
  }
  std::size_t at = 0;
  while (at < ascii.size() && (ascii[at] == ' ' || ascii[at] == '\t')) ++at;
  // strtod would also read hexadecimal, "inf" and "nan": take only the
  // decimal form by hand.
  std::size_t end = at;
  if (end < ascii.size() && (ascii[end] == '+' || ascii[end] == '-')) ++end;
  const std::size_t digits_start = end;
  while (end < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[end]))) ++end;
  bool any_digit = end > digits_start;
  if (end < ascii.size() && ascii[end] == '.') {
    std::size_t fraction = end + 1;
    while (fraction < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[fraction]))) ++fraction;
    // "5." counts, having a digit before the point; a lone "." does not and gives 0.
    if (fraction > end + 1 || any_digit) {
      any_digit = any_digit || fraction > end + 1;
      end = fraction;
    }
  }
  if (!any_digit) return 0;
  if (end < ascii.size() && (ascii[end] == 'e' || ascii[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < ascii.size() && (ascii[exponent] == '+' || ascii[exponent] == '-')) ++exponent;
    const std::size_t exponent_digits = exponent;
    while (exponent < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[exponent]))) ++exponent;
    // Without exponent digits the end stays before the "e", so "1e+" reads as 1.
    if (exponent > exponent_digits) end = exponent;
  }
  return std::strtod(ascii.substr(at, end - at).c_str(), nullptr);
}

}  // namespace text
