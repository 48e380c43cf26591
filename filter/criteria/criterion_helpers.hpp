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

// The value of a text as the console reads a number: full-width forms of
// ASCII characters read as ASCII, leading blanks skipped, the leading
// decimal number (sign, digits, fraction, exponent) read and the rest
// ignored; a text that does not start with a number gives 0.
double ReadNumber(std::string_view text);

// A typed value read byte by byte: each digit byte gives its value, any
// other byte (a blank, a letter, each byte of a double-byte character) 0.
std::vector<int> TypedDigits(std::string_view typed);

// The byte limit of a typed value (but "  自定义和值").
inline constexpr int kTypedLimit = 5;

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
