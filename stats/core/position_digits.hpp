#pragma once
// A number's digits by position and the pairs of positions, apart from the
// classifiers that read them, so that their helpers can take them without
// the classifiers.

namespace stats {

struct PositionDigits {
  int hundreds = 0;
  int tens = 0;
  int units = 0;
};

// `PositionPairKind`: which two positions a pair classifier takes, always
// in position order. Any other value is an invalid kind.
inline constexpr int kPairHundredsTens = 3;   // "百十"
inline constexpr int kPairHundredsUnits = 2;  // "百个"
inline constexpr int kPairTensUnits = 1;      // "十个"

}  // namespace stats
