#pragma once
// What many criterion families share: the position lists, generated value
// lists, the reading of typed values and of value texts as numbers.

#include <optional>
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

// Criteria that compare a whole-number attribute of the number (its span,
// sum, a pair's tail, ...) with the chosen value.
//
// A list value is read as a number and compared within the tolerance; a
// typed value passes the number when the attribute equals one of its
// TypedDigits. A pair attribute is compared as decimal text with the
// value text, over the pairs that the position index names; a position
// outside a list criterion's pair list matches none of its cases, while
// the typed pair criteria fail every number there.

// A typed list of digits: at most this many bytes.
inline constexpr int kTypedValueLimit = 5;

using NumberAttribute = int (*)(std::string_view number);
using PairAttribute = int (*)(std::string_view number, int pair_kind);

// The pair kinds of a PairPositionList index (0: 3, 2, 1; i: 4 - i) and of
// a CustomPairPositionList index (0: 1, 2, 3; i: i); empty for any other.
std::vector<int> PairKindsOf(int position_index);
std::vector<int> CustomPairKindsOf(int position_index);

// The tests, from the attribute and the boxes.
std::optional<NumberTest> ValueTest(NumberAttribute attribute, const CriterionInput &input);
std::optional<NumberTest> TypedDigitsTest(NumberAttribute attribute, const CriterionInput &input);
std::optional<NumberTest> PairValueTest(PairAttribute attribute, const CriterionInput &input);
std::optional<NumberTest> PairTypedDigitsTest(PairAttribute attribute, const CriterionInput &input);

// The value box "0" .. "N-1"; with PairPositionList for a pair criterion.
template <int N, bool Pairs = false>
ChooserLists NumberRangeLists() {
  return {.values = NumberRange(N), .positions = Pairs ? PairPositionList() : std::vector<std::string>{}};
}
ChooserLists TypedDigitLists();      // a typed value, no positions
ChooserLists PairTypedDigitLists();  // a typed value over CustomPairPositionList

template <auto Make, auto Attribute>
std::optional<NumberTest> AttributeTest(const CriterionInput &input) {
  return Make(Attribute, input);
}

// The entry whose lists `Lists` gives and whose test `Make` builds from
// `Attribute` and the boxes.
template <ChooserLists (*Lists)(), auto Make, auto Attribute>
constexpr FilterCriterion AttributeCriterion(std::string_view item) {
  return {.item = item, .lists = Lists, .make_test = AttributeTest<Make, Attribute>};
}

template <NumberAttribute Attribute, int N>
constexpr FilterCriterion ValueListCriterion(std::string_view item) {
  return AttributeCriterion<NumberRangeLists<N>, ValueTest, Attribute>(item);
}
template <NumberAttribute Attribute>
constexpr FilterCriterion TypedDigitCriterion(std::string_view item) {
  return AttributeCriterion<TypedDigitLists, TypedDigitsTest, Attribute>(item);
}
template <PairAttribute Attribute, int N>
constexpr FilterCriterion PairValueListCriterion(std::string_view item) {
  return AttributeCriterion<NumberRangeLists<N, true>, PairValueTest, Attribute>(item);
}
template <PairAttribute Attribute>
constexpr FilterCriterion PairTypedDigitCriterion(std::string_view item) {
  return AttributeCriterion<PairTypedDigitLists, PairTypedDigitsTest, Attribute>(item);
}

}  // namespace filter
