#pragma once
// What many criterion families share: the position lists, generated value
// lists, the reading of typed values and of value texts as numbers.

#include <string>
#include <string_view>
#include <vector>

#include "filter/criteria/catalogue.hpp"

namespace filter {

// "不定位", "百 位", "十 位", "个 位" (one blank between the characters).
std::vector<std::string> DigitPositionList();
// "百 位", "十 位", "个 位": no any-place item.
std::vector<std::string> PlacePositionList();
// PairPositionList: "不定位", "百  十", "百  个", "十  个" (two blanks);
// index 0 any pair, index i (1-3) the pair kind 4 - i.
std::vector<std::string> PairPositionList();
// CustomPairPositionList: "不定位", "十  个", "百  个", "百  十"; index i
// (1-3) the pair kind i.
std::vector<std::string> CustomPairPositionList();
// FixedPairPositionList: "百  十", "百  个", "十  个"; index p the pair kind 3
// - p.
std::vector<std::string> FixedPairPositionList();

// The decimal texts "0" .. "n-1".
std::vector<std::string> NumberRange(int n);

// The value of a text as the console reads a number: full-width forms of
// ASCII characters read as ASCII, leading blanks skipped, the leading
// decimal number (sign, digits, fraction, exponent) read and the rest
// ignored; a text that does not start with a number gives 0.
double ReadNumber(std::string_view text);

// A typed value read byte by byte: each digit byte gives its value, any
// other byte (a blank, a letter, each byte of a double-byte character) 0.
std::vector<int> TypedDigits(std::string_view typed);

}  // namespace filter
