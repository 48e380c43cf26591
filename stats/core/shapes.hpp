#pragma once
// Shapes and ratios of a number's digit classes, for the whole number and
// for each position pair, with the pair sums, sum tails and differences.
//
// A shape is the class label of each position run together ("小大小"); a
// ratio counts the digits per class ("1:2", "2:1:0"). Digits are read as
// in digits.hpp (first, second and last character), except that
// GetBigSmallRatio, GetMod3Ratio and GetBigMiddleSmallRatio read the
// first, second and third character; for a three-character number the two
// readings agree. Every text result is a view into static storage.

#include <string_view>

#include "stats/core/position_digits.hpp"

namespace stats {

// The remainder of value / 3 as text: "0", "1", "2" for a digit (the
// remainder keeps the sign of the value: -1 -> "-1").
std::string_view GetDigitMod3(int value);

std::string_view GetBigSmallShape(std::string_view number);        // "193" -> "小大小"
std::string_view GetBigSmallRatio(std::string_view number);        // count of "大" : rest, "193" -> "1:2"
std::string_view GetOddEvenShape(std::string_view number);         // "193" -> "奇奇奇"
std::string_view GetOddEvenRatio(std::string_view number);         // "193" -> "3:0"
std::string_view GetPrimeCompositeShape(std::string_view number);  // "193" -> "质合质"
std::string_view GetPrimeCompositeRatio(std::string_view number);  // "193" -> "2:1"
std::string_view GetMod3Shape(std::string_view number);            // "193" -> "100"
std::string_view GetMod3Ratio(std::string_view number);            // remainders 0:1:2, "193" -> "2:1:0"
std::string_view GetBigMiddleSmallShape(std::string_view number);  // "193" -> "小大中"
std::string_view GetBigMiddleSmallRatio(std::string_view number);  // counts 大:中:小, "193" -> "1:1:1"

// Pair family. Invalid kind: "-1" for GetPairSum and the ratios, -1 for
// the integers, the empty text for the shapes.
std::string_view GetPairSum(std::string_view number, int pair_kind);  // "0" to "18"
int GetPairSumTail(std::string_view number, int pair_kind);           // pair sum mod 10
int GetPairDifference(std::string_view number, int pair_kind);        // |first - second|
std::string_view GetPairOddEvenShape(std::string_view number, int pair_kind);
std::string_view GetPairOddEvenRatio(std::string_view number, int pair_kind);
std::string_view GetPairBigSmallShape(std::string_view number, int pair_kind);
std::string_view GetPairBigSmallRatio(std::string_view number, int pair_kind);
std::string_view GetPairPrimeCompositeShape(std::string_view number, int pair_kind);
std::string_view GetPairPrimeCompositeRatio(std::string_view number, int pair_kind);
std::string_view GetPairMod3Shape(std::string_view number, int pair_kind);
std::string_view GetPairBigMiddleSmallShape(std::string_view number, int pair_kind);

}  // namespace stats
