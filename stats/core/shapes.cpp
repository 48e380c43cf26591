/*
 * Turns each digit into a small class index and uses the indices to pick a finished text from a
 * table built at compile time. Shapes look the text up by the indices in position order; ratios
 * count the digits per class and look it up by the counts. Pair functions first select two
 * positions and answer an invalid kind with a fixed value. An index function and the label order
 * of its table must agree, and index 0 is the class that a two-way ratio counts first. Nothing
 * here keeps changing state, so the calls need no order.
 */
#include "stats/core/shapes.hpp"

#include <array>
#include <cstdlib>

#include "stats/core/digit_helpers.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/label_tables.hpp"
#include "stats/core/labels.hpp"

namespace stats {

namespace {

using detail::ShapeTable;

// Label index 0 is always the first class ("大", "奇", "质"; "大" of the
// three sizes; remainder 0).
int SizeIndex(int d) { return d >= 5 ? 0 : 1; }
int ParityIndex(int d) { return d % 2 != 0 ? 0 : 1; }
// Compares with the label, so the rule for what counts as prime stays in GetPrimeComposite. That
// rule puts 1 among the primes: "111" gives "质质质".
int PrimeIndex(int d) { return GetPrimeComposite(d) == labels::kPrime ? 0 : 1; }
int Mod3Index(int d) { return d % 3; }  // digits are never negative
// Tested from the top: 7 to 9 give 0, 3 to 6 give 1, and 0 to 2 give 2.
int ThreeSizeIndex(int d) { return d >= 7 ? 0 : d >= 3 ? 1 : 2; }

// Eight texts of six bytes. The width of 2 is one label in GBK; in UTF-8 a label takes three bytes
// and the table would not compile.
constexpr ShapeTable<3, 2, 2> kSizeShapes{{labels::kBig, labels::kSmall}};
constexpr ShapeTable<3, 2, 2> kParityShapes{{labels::kOdd, labels::kEven}};
constexpr ShapeTable<3, 2, 2> kPrimeShapes{{labels::kPrime, labels::kComposite}};
constexpr ShapeTable<3, 3, 1> kMod3Shapes{{"0", "1", "2"}};
constexpr ShapeTable<3, 3, 2> kThreeSizeShapes{{labels::kBig, labels::kMiddle, labels::kSmall}};

constexpr ShapeTable<2, 2, 2> kSizePairs{{labels::kBig, labels::kSmall}};
constexpr ShapeTable<2, 2, 2> kParityPairs{{labels::kOdd, labels::kEven}};
constexpr ShapeTable<2, 2, 2> kPrimePairs{{labels::kPrime, labels::kComposite}};
constexpr ShapeTable<2, 3, 1> kMod3Pairs{{"0", "1", "2"}};
constexpr ShapeTable<2, 3, 2> kThreeSizePairs{{labels::kBig, labels::kMiddle, labels::kSmall}};

// For "193" and SizeIndex the indices are 1, 0, 1, which address entry (1 * 2 + 0) * 2 + 1 = 5,
// "小大小". The entries lie back to back without terminators, so the result must be used with its
// size.
template <typename Index, typename Table>
std::string_view Shape(std::string_view number, Index index, const Table& table) {
  const PositionDigits d = ReadPositionDigits(number);
  return table(index(d.hundreds), index(d.tens), index(d.units));
}

// Number of digits in the first class.
template <typename Index>
int CountFirstClass(const PositionDigits& d, Index index) {
  return (index(d.hundreds) == 0) + (index(d.tens) == 0) + (index(d.units) == 0);
}

// The index must be 0, 1 or 2, as it addresses the counts directly. The third count is not passed
// on because the three add up to 3: "193" by remainder gives counts 2, 1, 0 and so "2:1:0".
template <typename Index>
std::string_view ThreeWayRatio(const PositionDigits& d, Index index) {
  std::array<int, 3> counts{};
  for (int digit : {d.hundreds, d.tens, d.units}) ++counts[static_cast<std::size_t>(index(digit))];
  return detail::ThreeCountRatio(counts[0], counts[1]);
}

using Pair = detail::DigitPair;

// The pair may be used only when this returns true; each caller below checks that first.
bool SelectPair(std::string_view number, int pair_kind, Pair& pair) {
  return detail::SelectPair(ReadPositionDigits(number), pair_kind, pair);
}

// An invalid kind gives a default view, whose size is 0 and whose data pointer is null.
template <typename Index, typename Table>
std::string_view PairShape(std::string_view number, int pair_kind, Index index, const Table& table) {
  Pair p{};
  if (!SelectPair(number, pair_kind, p)) return {};
  return table(index(p.first), index(p.second));
}

template <typename Index>
std::string_view PairRatio(std::string_view number, int pair_kind, Index index) {
  Pair p{};
  if (!SelectPair(number, pair_kind, p)) return labels::kMinusOne;
  // The count is 0, 1 or 2 and fits the three entries: 5 and 8 by parity count one odd digit,
  // "1:1".
  return detail::kPairRatios[static_cast<std::size_t>((index(p.first) == 0) + (index(p.second) == 0))];
}

// Two digits add up to at most 9 + 9 = 18, hence 19 entries.
constexpr std::array<std::string_view, 19> kPairSums = {"0",  "1",  "2",  "3",  "4",  "5",  "6",
                                                        "7",  "8",  "9",  "10", "11", "12", "13",
                                                        "14", "15", "16", "17", "18"};

}  // namespace

std::string_view GetDigitMod3(int value) {
  constexpr std::array<std::string_view, 5> kRemainders = {"-2", "-1", "0", "1", "2"};
  // The remainder runs from -2 to 2, so adding 2 gives an index from 0 to 4: -1 finds "-1" at 1,
  // and 13 finds "1" at 3.
  return kRemainders[static_cast<std::size_t>(value % 3 + 2)];
}

std::string_view GetBigSmallShape(std::string_view number) { return Shape(number, SizeIndex, kSizeShapes); }
std::string_view GetOddEvenShape(std::string_view number) { return Shape(number, ParityIndex, kParityShapes); }
std::string_view GetPrimeCompositeShape(std::string_view number) { return Shape(number, PrimeIndex, kPrimeShapes); }
std::string_view GetMod3Shape(std::string_view number) { return Shape(number, Mod3Index, kMod3Shapes); }
std::string_view GetBigMiddleSmallShape(std::string_view number) {
  return Shape(number, ThreeSizeIndex, kThreeSizeShapes);
}

// The leading digits are read on purpose of the contract in the header; switching to the last
// character would change the answer for "12345" from "0:3" to "1:2".
std::string_view GetBigSmallRatio(std::string_view number) {
  return detail::kThreeDigitRatios[static_cast<std::size_t>(CountFirstClass(ReadLeadingDigits(number), SizeIndex))];
}
std::string_view GetOddEvenRatio(std::string_view number) {
  return detail::kThreeDigitRatios[static_cast<std::size_t>(CountFirstClass(ReadPositionDigits(number), ParityIndex))];
}
std::string_view GetPrimeCompositeRatio(std::string_view number) {
  return detail::kThreeDigitRatios[static_cast<std::size_t>(CountFirstClass(ReadPositionDigits(number), PrimeIndex))];
}
std::string_view GetMod3Ratio(std::string_view number) { return ThreeWayRatio(ReadLeadingDigits(number), Mod3Index); }
std::string_view GetBigMiddleSmallRatio(std::string_view number) {
  return ThreeWayRatio(ReadLeadingDigits(number), ThreeSizeIndex);
}

std::string_view GetPairSum(std::string_view number, int pair_kind) {
  Pair p{};
  if (!SelectPair(number, pair_kind, p)) return labels::kMinusOne;
  return kPairSums[static_cast<std::size_t>(p.first + p.second)];
}

int GetPairSumTail(std::string_view number, int pair_kind) {
  Pair p{};
  // -1 cannot be mistaken for a real tail, which is 0 to 9: 1 and 9 add up to 10 and give 0.
  return SelectPair(number, pair_kind, p) ? (p.first + p.second) % 10 : -1;
}

int GetPairDifference(std::string_view number, int pair_kind) {
  Pair p{};
  return SelectPair(number, pair_kind, p) ? std::abs(p.first - p.second) : -1;
}

// The size, parity and prime pair tables share one type, so an index function combined with the
// wrong table still compiles and returns the wrong labels.
std::string_view GetPairOddEvenShape(std::string_view number, int pair_kind) {
  return PairShape(number, pair_kind, ParityIndex, kParityPairs);
}
std::string_view GetPairOddEvenRatio(std::string_view number, int pair_kind) {
  return PairRatio(number, pair_kind, ParityIndex);
}
std::string_view GetPairBigSmallShape(std::string_view number, int pair_kind) {
  return PairShape(number, pair_kind, SizeIndex, kSizePairs);
}
std::string_view GetPairBigSmallRatio(std::string_view number, int pair_kind) {
  return PairRatio(number, pair_kind, SizeIndex);
}
std::string_view GetPairPrimeCompositeShape(std::string_view number, int pair_kind) {
  return PairShape(number, pair_kind, PrimeIndex, kPrimePairs);
}
std::string_view GetPairPrimeCompositeRatio(std::string_view number, int pair_kind) {
  return PairRatio(number, pair_kind, PrimeIndex);
}
std::string_view GetPairMod3Shape(std::string_view number, int pair_kind) {
  return PairShape(number, pair_kind, Mod3Index, kMod3Pairs);
}
// For "158" and kind 2 the digits 1 and 8 have indices 2 and 0, which address entry 2 * 3 + 0 = 6,
// "小大".
std::string_view GetPairBigMiddleSmallShape(std::string_view number, int pair_kind) {
  return PairShape(number, pair_kind, ThreeSizeIndex, kThreeSizePairs);
}

}  // namespace stats
