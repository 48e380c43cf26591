#include "stats/core/digits.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "stats/core/digit_helpers.hpp"
#include "stats/core/label_tables.hpp"
#include "stats/core/labels.hpp"

namespace stats {

namespace {

using detail::ShapeTable;

using detail::GroupKind;
using detail::SortDigits;
using Sorted = detail::SortedDigits;

GroupKind KindOf(const PositionDigits& d) { return detail::GroupKindOf(d); }

// Two digits follow one another on the ring 0-9.
bool Adjacent(int a, int b) {
  const int gap = std::abs(a - b);
  return gap == 1 || gap == 9;
}

// Label index 0 is the first label of each pair below.
int ParityIndex(int value) { return value % 2 != 0 ? 0 : 1; }
int SizeIndex(int value) { return value >= 5 ? 0 : 1; }

constexpr ShapeTable<2, 2, 2> kParityPairs{{labels::kOdd, labels::kEven}};
constexpr ShapeTable<2, 2, 2> kSizePairs{{labels::kBig, labels::kSmall}};
constexpr ShapeTable<3, 3, 2> kOrderPatterns{{labels::kHigh, labels::kMiddle, labels::kLow}};

struct PairAt {
  int first, second;
  std::string_view positions;
};

// The first consecutive pair of a "连号" number, in the order
// (hundreds, tens), (hundreds, units), (tens, units).
bool FindConsecutivePair(std::string_view number, PairAt& pair) {
  if (GetConsecutiveClass(number) != labels::kConsecutive) return false;
  const PositionDigits d = ReadPositionDigits(number);
  if (Adjacent(d.hundreds, d.tens)) pair = {d.hundreds, d.tens, labels::kHundredsTens};
  else if (Adjacent(d.hundreds, d.units)) pair = {d.hundreds, d.units, labels::kHundredsUnits};
  else if (Adjacent(d.tens, d.units)) pair = {d.tens, d.units, labels::kTensUnits};
  else return false;
  return true;
}

}  // namespace

int GetHundredsDigit(std::string_view number) { return ReadPositionDigits(number).hundreds; }
int GetTensDigit(std::string_view number) { return ReadPositionDigits(number).tens; }
int GetUnitsDigit(std::string_view number) { return ReadPositionDigits(number).units; }

InlineText<3> GetSortedDigits(std::string_view number) {
  const Sorted s = SortDigits(ReadPositionDigits(number));
  InlineText<3> out;
  out.Append(static_cast<char>('0' + s.low));
  out.Append(static_cast<char>('0' + s.middle));
  out.Append(static_cast<char>('0' + s.high));
  return out;
}

std::string_view GetGroupType(std::string_view number) {
  switch (KindOf(ReadPositionDigits(number))) {
    case GroupKind::kLeopard: return labels::kLeopard;
    case GroupKind::kGroupThree: return labels::kGroupThree;
    case GroupKind::kGroupSix: break;
  }
  return labels::kGroupSix;
}

std::string_view GetConsecutiveClass(std::string_view number) {
  const Sorted s = SortDigits(ReadPositionDigits(number));
  const bool ring_run = (s.low == 0 && s.middle == 8 && s.high == 9) || (s.low == 0 && s.middle == 1 && s.high == 9);
  if (ring_run || (s.middle - s.low == 1 && s.high - s.middle == 1)) return labels::kThreeInRow;
  if (Adjacent(s.low, s.middle) || Adjacent(s.low, s.high) || Adjacent(s.middle, s.high)) return labels::kConsecutive;
  return labels::kNoConsecutive;
}

namespace {

// How often each digit occurs among the three, one nibble a digit.
constexpr std::uint64_t DigitCounts(const PositionDigits& d) {
  return (std::uint64_t{1} << (4 * d.hundreds)) + (std::uint64_t{1} << (4 * d.tens)) +
         (std::uint64_t{1} << (4 * d.units));
}

}  // namespace

std::string_view GetRepeatClass(std::string_view previous, std::string_view number) {
  if (previous.size() == 1 && previous[0] == 'a') return labels::kNoRepeat;
  // The digits the two numbers share, as multisets: per digit the smaller
  // of its two counts, summed. The counts (0-3) sit one to a nibble, so all
  // ten minimums come from one subtraction: 8 + p - n keeps each nibble's
  // top bit set exactly where p >= n, without a borrow into the next.
  constexpr std::uint64_t kTops = 0x8888888888;  // the top bit of each of the ten nibbles
  const std::uint64_t p = DigitCounts(ReadPositionDigits(previous)), n = DigitCounts(ReadPositionDigits(number));
  const std::uint64_t p_not_less = (((p | kTops) - n) & kTops) >> 3;  // 1 in each nibble where p >= n
  const std::uint64_t take_n = p_not_less * 0xF;
  const std::uint64_t smaller = (n & take_n) | (p & ~take_n);
  // The ten nibbles summed (at most 3) into the top one.
  const int shared = static_cast<int>(((smaller * 0x1111111111) >> 36) & 0xF);
  if (shared == 0) return labels::kNoRepeat;
  return shared == 1 ? labels::kOneRepeat : labels::kTwoRepeats;
}

std::string_view GetGroupThreePart(std::string_view number, std::string_view key) {
  const PositionDigits d = ReadPositionDigits(number);
  if (KindOf(d) != GroupKind::kGroupThree) return labels::kNoGroupThree;
  const Sorted s = SortDigits(d);
  const int h = d.hundreds, t = d.tens, u = d.units;
  if (key == "f") return detail::DigitText(s.middle);
  if (key == "d") return detail::DigitText(s.low != s.middle ? s.low : s.high);
  if (key == "w") return h == t ? labels::kUnitsPlace : h == u ? labels::kTensPlace : labels::kHundredsPlace;
  if (key == "s") return h == t ? labels::kHundredsTens : h == u ? labels::kHundredsUnits : labels::kTensUnits;
  return labels::kNoGroupThree;
}

std::string_view GetMiddleOffset(std::string_view number) {
  // For a "组三" number the sign tells whether the single digit is the
  // larger ("112": 0 - 1 < 0) and for a "豹子" it is zero, so one formula
  // covers every group type.
  const Sorted s = SortDigits(ReadPositionDigits(number));
  const int offset = (s.middle - s.low) - (s.high - s.middle);
  if (offset < 0) return labels::kLeftOffset;
  return offset == 0 ? labels::kCentred : labels::kRightOffset;
}

std::string_view GetGroupThreeLargerPart(std::string_view number) {
  const PositionDigits d = ReadPositionDigits(number);
  if (KindOf(d) != GroupKind::kGroupThree) return {};
  const Sorted s = SortDigits(d);
  // The repeated digit is the middle of the sorted form.
  const int single = s.low != s.middle ? s.low : s.high;
  return single > s.middle ? labels::kSingleLarger : labels::kDoubleLarger;
}

int GetDigitSum(std::string_view number) {
  const PositionDigits d = ReadPositionDigits(number);
  return d.hundreds + d.tens + d.units;
}

int GetDigitMean(int digit_sum) {
  // A third never lies on a half, so halves away from zero is the
  // nearest whole number: (|sum| + 1) / 3 with the sign of the sum.
  const long long magnitude = (std::llabs(static_cast<long long>(digit_sum)) + 1) / 3;
  return static_cast<int>(digit_sum < 0 ? -magnitude : magnitude);
}

int GetSumTail(std::string_view number) { return GetDigitSum(number) % 10; }

std::string_view GetOddEven(int value) { return value % 2 != 0 ? labels::kOdd : labels::kEven; }

std::string_view GetSumBigSmall(int digit_sum) { return digit_sum >= 14 ? labels::kBig : labels::kSmall; }

std::string_view GetPrimeComposite(int value) {
  switch (value) {
    case 1: case 2: case 3: case 5: case 7: case 11: case 13: case 17: case 19: case 23:
      return labels::kPrime;
    default:
      return labels::kComposite;
  }
}

std::string_view GetDigitBigSmall(int value) { return value >= 5 ? labels::kBig : labels::kSmall; }

std::string_view GetDigitBigMiddleSmall(int value) {
  if (value < 0 || value > 9) return labels::kOutOfRange;
  if (value <= 2) return labels::kSmall;
  return value <= 6 ? labels::kMiddle : labels::kBig;
}

int GetSpan(std::string_view number) {
  const Sorted s = SortDigits(ReadPositionDigits(number));
  return s.high - s.low;
}

int GetDispersion(std::string_view number) {
  const Sorted s = SortDigits(ReadPositionDigits(number));
  return s.middle - s.low;
}

int GetMiddleDigit(std::string_view number) { return SortDigits(ReadPositionDigits(number)).middle; }

std::string_view GetSpanEndFeature(std::string_view number, int kind) {
  if (kind < 1 || kind > 4) return {};
  detail::SpanEnds ends{};
  if (!detail::FindSpanEnds(ReadPositionDigits(number), ends)) return {};
  const detail::DigitPair& e = ends.digits;
  switch (kind) {
    case 1: return e.first > e.second ? labels::kHighLow : labels::kLowHigh;
    case 2: return kParityPairs(ParityIndex(e.first), ParityIndex(e.second));
    case 3: return ends.positions;
    default: return kSizePairs(SizeIndex(e.first), SizeIndex(e.second));
  }
}

int HasSumNineOrDiffFive(std::string_view number, int kind) {
  const PositionDigits d = ReadPositionDigits(number);
  const std::array<std::array<int, 2>, 3> pairs = {{{d.hundreds, d.tens}, {d.hundreds, d.units}, {d.tens, d.units}}};
  bool sum_nine = false, diff_five = false;
  for (const auto& p : pairs) {
    sum_nine = sum_nine || p[0] + p[1] == 9;
    diff_five = diff_five || std::abs(p[0] - p[1]) == 5;
  }
  switch (kind) {
    case 9: return sum_nine ? 1 : 0;
    case 5: return diff_five ? 1 : 0;
    case 0: return sum_nine || diff_five ? 1 : 0;
    default: return 0;
  }
}

InlineText<3> GetPairDiffOrSumTails(std::string_view number, int kind) {
  InlineText<3> out;
  if (kind != 1 && kind != 2) return out;
  const PositionDigits d = ReadPositionDigits(number);
  const std::array<std::array<int, 2>, 3> pairs = {{{d.hundreds, d.tens}, {d.hundreds, d.units}, {d.tens, d.units}}};
  for (const auto& p : pairs) {
    const int value = kind == 1 ? std::abs(p[0] - p[1]) : (p[0] + p[1]) % 10;
    out.Append(static_cast<char>('0' + value));
  }
  return out;
}

std::string_view GetConsecutivePairPositions(std::string_view number) {
  PairAt pair{};
  return FindConsecutivePair(number, pair) ? pair.positions : labels::kNoPairPosition;
}

std::string_view GetConsecutivePairParity(std::string_view number) {
  PairAt pair{};
  if (!FindConsecutivePair(number, pair)) return labels::kNoPairPosition;
  return kParityPairs(ParityIndex(pair.first), ParityIndex(pair.second));
}

std::string_view GetConsecutivePairOrder(std::string_view number) {
  PairAt pair{};
  if (!FindConsecutivePair(number, pair)) return labels::kNoPairPosition;
  return pair.first > pair.second ? labels::kHighLow : labels::kLowHigh;
}

std::string_view ClassifyHighMiddleLowOrder(std::string_view number) {
  const PositionDigits d = ReadPositionDigits(number);
  const int h = d.hundreds, t = d.tens, u = d.units;
  // Label indices of kOrderPatterns: 0 "高", 1 "中", 2 "低".
  constexpr int kHigh = 0, kLow = 2;
  if (h == t && t == u) return labels::kLevel;
  if (h == t) return u > h ? kOrderPatterns(kLow, kLow, kHigh) : kOrderPatterns(kHigh, kHigh, kLow);
  if (h == u) return t > h ? kOrderPatterns(kLow, kHigh, kLow) : kOrderPatterns(kHigh, kLow, kHigh);
  if (t == u) return h > t ? kOrderPatterns(kHigh, kLow, kLow) : kOrderPatterns(kLow, kHigh, kHigh);
  // Three different digits: the rank of each is how many of the others
  // are larger (0 = largest = "高", 2 = smallest = "低").
  auto rank = [&](int x) { return (h > x) + (t > x) + (u > x); };
  return kOrderPatterns(rank(h), rank(t), rank(u));
}

}  // namespace stats
