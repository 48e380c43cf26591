#pragma once
// Classifiers of a draw number's digits, sum and sorted form.
//
// A number is any text; normally three decimal digits "000" to "999". Its
// hundreds, tens and units digits are the values of its first, second and
// last character ("12" reads 1, 2, 2; "12345" reads 1, 2, 5; "" reads
// 0, 0, 0). A character that is not a decimal digit, and a missing one,
// reads as 0. Characters are bytes, as every length in the program is.
//
// Text results are views into static storage (valid for the whole run) or
// small values held inline; no classifier allocates.

#include <string_view>

#include "stats/core/inline_text.hpp"
#include "stats/core/position_digits.hpp"

namespace stats {

int GetHundredsDigit(std::string_view number);  // "193" -> 1
int GetTensDigit(std::string_view number);      // "193" -> 9
int GetUnitsDigit(std::string_view number);     // "193" -> 3

// The three position digits in ascending order: "193" -> "139", "1a3" -> "013".
InlineText<3> GetSortedDigits(std::string_view number);

// "豹子" (three equal digits), "组三" (exactly two equal) or "组六".
std::string_view GetGroupType(std::string_view number);

// "三连", "连号" or "无连"; 0 follows 9, so "089" and "019" are "三连"
// and a 0 with a 9 is a consecutive pair.
std::string_view GetConsecutiveClass(std::string_view number);

// "无重", "一重" or "二重": how many digits the number shares with the
// previous draw (each digit value counted as often as it occurs in both;
// three shared digits are "二重"). `previous` "a" marks that there is no
// previous draw and gives "无重".
std::string_view GetRepeatClass(std::string_view previous, std::string_view number);

// A part of a "组三" number chosen by `key`: "f" the repeated digit, "d"
// the single digit (both as one-character texts), "w" the position of the
// single digit ("百位", "十位", "个位"), "s" the positions of the repeated
// digit ("百十", "百个", "十个"). "0" for another key or number.
std::string_view GetGroupThreePart(std::string_view number, std::string_view key);

// On the sorted digits a <= b <= c, the sign of (b - a) - (c - b):
// "左偏" below zero, "居中" at zero, "右偏" above. "193" -> "左偏".
std::string_view GetMiddleOffset(std::string_view number);

// For a "组三" number "单号大" when the single digit is the larger, else
// "复号大"; the empty text for any other number.
std::string_view GetGroupThreeLargerPart(std::string_view number);

int GetDigitSum(std::string_view number);  // hundreds + tens + units, 0-27
int GetDigitMean(int digit_sum);           // sum / 3 to the nearest whole number (halves away from zero)
int GetSumTail(std::string_view number);   // digit sum mod 10

std::string_view GetOddEven(int value);              // "奇" for odd values (negative ones too), else "偶"
std::string_view GetSumBigSmall(int digit_sum);      // "大" from 14 up, else "小"
std::string_view GetPrimeComposite(int value);       // "质" for 1 2 3 5 7 11 13 17 19 23, else "合"
std::string_view GetDigitBigSmall(int value);        // "大" from 5 up, else "小"
std::string_view GetDigitBigMiddleSmall(int value);  // "小" 0-2, "中" 3-6, "大" 7-9, "错" outside 0-9

int GetSpan(std::string_view number);         // largest minus smallest digit
int GetDispersion(std::string_view number);   // middle minus smallest digit
int GetMiddleDigit(std::string_view number);  // middle of the sorted digits

// A feature of the two span-end digits, taken in position order; for a
// "组三" number they are its two different digits in order of first
// occurrence. Kind 1: "高低" or "低高"; kind 2: their parities joined;
// kind 3: their positions ("百十", "百个", "十个"; a number whose hundreds
// and units are equal gives "十个"); kind 4: their sizes joined. The empty
// text for a "豹子" and for any other kind.
std::string_view GetSpanEndFeature(std::string_view number, int kind);

// Over the three position pairs: kind 9 -> 1 when some pair sums to 9;
// kind 5 -> 1 when some pair differs by 5; kind 0 -> 1 when either holds;
// 0 otherwise and for any other kind.
int HasSumNineOrDiffFive(std::string_view number, int kind);

// Three digits for the pairs (hundreds, tens), (hundreds, units),
// (tens, units): kind 1 their absolute differences, kind 2 the last digit
// of their sums. "193": kind 1 "826", kind 2 "042"; empty for another kind.
InlineText<3> GetPairDiffOrSumTails(std::string_view number, int kind);

// The two-digit consecutive pair of a number whose consecutive class is
// "连号": the first of (hundreds, tens), (hundreds, units), (tens, units)
// whose digits differ by 1 or by 9. Each answers "lll" when the class is
// not "连号".
std::string_view GetConsecutivePairPositions(std::string_view number);  // "百十", "百个" or "十个"
std::string_view GetConsecutivePairParity(std::string_view number);     // "奇偶" or "偶奇"
std::string_view GetConsecutivePairOrder(std::string_view number);      // "高低" when the first is larger, else "低高"

// The size order of the digits by position, as "高", "中", "低" per
// position: six patterns for three different digits ("193" -> "低高中"),
// six for two equal digits, where the equal pair shares "高" or "低"
// ("522" -> "高低低"), and "平" for three equal digits.
std::string_view ClassifyHighMiddleLowOrder(std::string_view number);

}  // namespace stats
