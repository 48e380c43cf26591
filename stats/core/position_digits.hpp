#pragma once
// A number's position digits as every classifier reads them, and the
// position pairs the pair classifiers take.

#include <string_view>

namespace stats {

struct PositionDigits {
  int hundreds = 0;
  int tens = 0;
  int units = 0;
};

// The value of one character: '0'-'9' give 0-9, anything else 0.
constexpr int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// Hundreds, tens and units: the first, second and last character.
constexpr PositionDigits ReadPositionDigits(std::string_view number) {
  if (number.empty()) return {};
  return {DigitValue(number[0]), number.size() >= 2 ? DigitValue(number[1]) : 0, DigitValue(number.back())};
}

// The first, second and third character (a missing one reads 0). A few
// ratio classifiers read the digits this way; for a three-character
// number both readings agree.
constexpr PositionDigits ReadLeadingDigits(std::string_view number) {
  return {number.size() >= 1 ? DigitValue(number[0]) : 0, number.size() >= 2 ? DigitValue(number[1]) : 0,
          number.size() >= 3 ? DigitValue(number[2]) : 0};
}

// `PositionPairKind`: which two positions a pair classifier takes, always
// in position order. Any other value is an invalid kind.
inline constexpr int kPairHundredsTens = 3;   // "百十"
inline constexpr int kPairHundredsUnits = 2;  // "百个"
inline constexpr int kPairTensUnits = 1;      // "十个"

}  // namespace stats
