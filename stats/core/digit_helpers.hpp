#pragma once
// Digit selections shared by the classifier sources: sorting, group kind,
// position pairs and span ends. Used by the classifier sources only.

#include <algorithm>
#include <array>
#include <string_view>

#include "stats/core/labels.hpp"
#include "stats/core/position_digits.hpp"

namespace stats::detail {

struct SortedDigits {
  int low, middle, high;
};

inline SortedDigits SortDigits(const PositionDigits& d) {
  std::array<int, 3> v = {d.hundreds, d.tens, d.units};
  std::sort(v.begin(), v.end());
  return {v[0], v[1], v[2]};
}

enum class GroupKind { kLeopard, kGroupThree, kGroupSix };

inline GroupKind GroupKindOf(const PositionDigits& d) {
  if (d.hundreds == d.tens && d.tens == d.units) return GroupKind::kLeopard;
  if (d.hundreds == d.tens || d.hundreds == d.units || d.tens == d.units) return GroupKind::kGroupThree;
  return GroupKind::kGroupSix;
}

struct DigitPair {
  int first, second;
};

// The two digits of a `PositionPairKind`, in position order; false for an
// invalid kind.
inline bool SelectPair(const PositionDigits& d, int pair_kind, DigitPair& pair) {
  switch (pair_kind) {
    case kPairHundredsTens: pair = {d.hundreds, d.tens}; return true;
    case kPairHundredsUnits: pair = {d.hundreds, d.units}; return true;
    case kPairTensUnits: pair = {d.tens, d.units}; return true;
    default: return false;
  }
}

struct SpanEnds {
  DigitPair digits;             // in position order
  std::string_view positions;  // what kind 3 of GetSpanEndFeature answers
};

// The span-end digits: for three different digits the largest and the
// smallest, for two equal digits the two different values in order of
// first occurrence. False for three equal digits.
inline bool FindSpanEnds(const PositionDigits& d, SpanEnds& ends) {
  const int h = d.hundreds, t = d.tens, u = d.units;
  switch (GroupKindOf(d)) {
    case GroupKind::kLeopard:
      return false;
    case GroupKind::kGroupThree:
      if (h == t) ends = {{h, u}, labels::kHundredsUnits};
      else if (h == u) ends = {{h, t}, labels::kTensUnits};
      else ends = {{h, t}, labels::kHundredsTens};
      return true;
    case GroupKind::kGroupSix:
      break;
  }
  // The middle digit is the one left out.
  const int high = std::max({h, t, u}), low = std::min({h, t, u});
  if (h != high && h != low) ends = {{t, u}, labels::kTensUnits};
  else if (t != high && t != low) ends = {{h, u}, labels::kHundredsUnits};
  else ends = {{h, t}, labels::kHundredsTens};
  return true;
}

}  // namespace stats::detail
