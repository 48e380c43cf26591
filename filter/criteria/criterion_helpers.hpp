#pragma once
// What many criterion families share: the position lists, generated value
// lists, the reading of typed values and of value texts as numbers, and
// the criteria that compare a classifier's text with the chosen value.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filter/criteria/catalogue.hpp"
#include "platform/text/number_format.hpp"
#include "stats/core/digit_classes.hpp"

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

using text::ReadNumber;

// A typed value read byte by byte: each digit byte gives its value, any
// other byte (a blank, a letter, each byte of a double-byte character) 0.
std::vector<int> TypedDigits(std::string_view typed);

// The byte limit of a typed value (but "  自定义和值").
inline constexpr int kTypedLimit = 5;

// Criteria that compare a whole-number attribute of the number (its span,
// sum, a pair's tail, ...) with the chosen value.
//
// A list value is read as a number and compared within the tolerance; a
// typed value passes the number when the attribute equals one of its
// TypedDigits. A pair attribute is compared as decimal text with the
// value text, over the pairs that the position index names; a position
// outside a list criterion's pair list matches none of its cases, while
// the typed pair criteria fail every number there.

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

// The test "one of the typed digits (the first kTypedLimit bytes, read as
// TypedDigits) equals `digit_of` the number"; an empty text lets nothing
// pass.
NumberTest TypedDigitTest(std::string_view typed, int (*digit_of)(std::string_view number));

// A value list that the statistics core keeps for its tables
// (stats::ListCriterionValues), split into its items.
std::vector<std::string> StatsCriterionValues(std::string_view criterion, std::string_view label1 = {},
                                              std::string_view label2 = {}, std::string_view label3 = {});

// Every sequence of `length` labels, the last place changing fastest:
// ({"大", "小"}, 2) gives "大大", "大小", "小大", "小小".
std::vector<std::string> LabelSequences(std::initializer_list<std::string_view> labels, int length);

// Criteria that compare a classifier's text with the chosen value's text.
//
// The value list is made of blocks; the value index picks the block (the
// first whose index range holds it, so an index below 0 picks the first)
// and the block's classifier judges the number. A number passes when the
// classifier's text equals the value text; an empty value text (no current
// item) lets nothing pass, although some classifiers answer the empty text
// for a number they do not apply to. A single block serves every index; an
// index past the last of several blocks matches none of the cases.

// What a block classifier may read besides the number.
struct ClassifierInput {
  const stats::DigitClasses &classes;
  int pair_kind;  // 3 - the position index, for the criteria with FixedPairPositionList
};
using BlockClassifier = std::string_view (*)(const ClassifierInput &input, std::string_view number);

// A classifier of the number alone.
template <std::string_view (*Classify)(std::string_view)>
std::string_view OfNumber(const ClassifierInput &, std::string_view number) {
  return Classify(number);
}
// A classifier under the digit classes in force.
template <std::string_view (*Classify)(const stats::DigitClasses &, std::string_view)>
std::string_view UnderClasses(const ClassifierInput &input, std::string_view number) {
  return Classify(input.classes, number);
}

struct ValueBlock {
  std::vector<std::string> values;
  BlockClassifier classify;
};
struct BlockLists {
  std::vector<ValueBlock> blocks;
  std::vector<std::string> positions{};
};

// A list of one block.
BlockLists OneBlock(std::vector<std::string> values, BlockClassifier classify);

ChooserLists ChooserListsOfBlocks(const BlockLists &lists);
std::optional<NumberTest> BlockTest(const BlockLists &lists, const CriterionInput &input);

// The catalogue entry of a block criterion whose lists `define` makes.
template <BlockLists (*Define)()>
constexpr FilterCriterion BlockCriterion(std::string_view item, bool group_three_only = false) {
  return {.item = item,
          .group_three_only = group_three_only,
          .lists = [] { return ChooserListsOfBlocks(Define()); },
          .make_test = [](const CriterionInput &input) { return BlockTest(Define(), input); }};
}

}  // namespace filter
