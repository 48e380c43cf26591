/*
 * Builds the value and position lists of the filter criteria and the tests that judge a number
 * against the chosen or typed value. The test builders read the boxes once and return a closure
 * with its own copies, so a test can outlive the input it was made from. Two outcomes stay
 * distinct: no test at all, and a test that rejects each number. The position lists must keep the
 * order that the index-to-pair-kind mappings assume.
 */
#include "filter/criteria/criterion_helpers.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "stats/core/criteria.hpp"
#include "stats/core/numeric.hpp"

namespace filter {

std::vector<std::string> DigitPositionList() { return {"不定位", "百 位", "十 位", "个 位"}; }
std::vector<std::string> PlacePositionList() { return {"百 位", "十 位", "个 位"}; }
std::vector<std::string> PairPositionList() { return {"不定位", "百  十", "百  个", "十  个"}; }
// Runs opposite to PairPositionList so that the index is the pair kind: "百  十" is kind 3 at index
// 3 here, but at index 1 there, through 4 - i.
std::vector<std::string> CustomPairPositionList() { return {"不定位", "十  个", "百  个", "百  十"}; }
std::vector<std::string> FixedPairPositionList() { return {"百  十", "百  个", "十  个"}; }

std::vector<std::string> NumberRange(int n) {
  std::vector<std::string> values;
  for (int k = 0; k < n; ++k) values.push_back(std::to_string(k));
  return values;
}

std::vector<int> TypedDigits(std::string_view typed) {
  std::vector<int> digits;
  digits.reserve(typed.size());
  // A byte that is no digit adds 0 as a candidate: "a7" gives 0 and 7, so an attribute of 0
  // matches too.
  for (char c : typed) digits.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
  return digits;
}

std::optional<NumberTest> ValueTest(NumberAttribute attribute, const CriterionInput &input) {
  return [attribute, value = ReadNumber(input.choice.value)](std::string_view number) {
    return stats::NumbersEqual(attribute(number), value);
  };
}

std::optional<NumberTest> TypedDigitsTest(NumberAttribute attribute, const CriterionInput &input) {
  return TypedDigitTest(input.choice.typed, attribute);
}

std::vector<int> PairKindsOf(int position_index) {
  if (position_index == 0) return {3, 2, 1};
  if (position_index >= 1 && position_index <= 3) return {4 - position_index};
  return {};
}

std::vector<int> CustomPairKindsOf(int position_index) {
  if (position_index == 0) return {1, 2, 3};
  if (position_index >= 1 && position_index <= 3) return {position_index};
  return {};
}

std::optional<NumberTest> PairValueTest(PairAttribute attribute, const CriterionInput &input) {
  std::vector<int> kinds = PairKindsOf(input.choice.position_index);
  // No pair means no test, whereas PairTypedDigitsTest builds one whose any_of over no kinds is
  // false for each number.
  if (kinds.empty()) return std::nullopt;
  return [attribute, kinds = std::move(kinds), value = input.choice.value](std::string_view number) {
    return std::ranges::any_of(kinds, [&](int kind) { return std::to_string(attribute(number, kind)) == value; });
  };
}

std::optional<NumberTest> PairTypedDigitsTest(PairAttribute attribute, const CriterionInput &input) {
  // Candidates are single digits, so a typed "12" matches 1 or 2, and an attribute of 12 never
  // matches.
  return [attribute, kinds = CustomPairKindsOf(input.choice.position_index),
          digits = TypedDigits(input.choice.typed.substr(0, kTypedLimit))](std::string_view number) {
    return std::ranges::any_of(
        kinds, [&](int kind) { return std::ranges::find(digits, attribute(number, kind)) != digits.end(); });
  };
}

ChooserLists TypedDigitLists() { return {.typed_limit = kTypedLimit}; }

ChooserLists PairTypedDigitLists() { return {.positions = CustomPairPositionList(), .typed_limit = kTypedLimit}; }

NumberTest TypedDigitTest(std::string_view typed, int (*digit_of)(std::string_view number)) {
  return [candidates = TypedDigits(typed.substr(0, kTypedLimit)), digit_of](std::string_view number) {
    const int digit = digit_of(number);
    for (int v : candidates) {
      if (stats::NumbersEqual(digit, v)) return true;
    }
    return false;
  };
}

std::vector<std::string> StatsCriterionValues(std::string_view criterion, std::string_view label1,
                                              std::string_view label2, std::string_view label3) {
  const std::string joined = stats::ListCriterionValues(criterion, label1, label2, label3);
  std::vector<std::string> values;
  std::size_t at = 0;
  while (at < joined.size()) {
    // When no '%' is left, find returns npos and the size replaces it; otherwise end + 1 would
    // wrap to 0 and the loop would start over. A trailing '%' adds no empty item.
    const std::size_t end = std::min(joined.find('%', at), joined.size());
    values.push_back(joined.substr(at, end - at));
    at = end + 1;
  }
  return values;
}

std::vector<std::string> LabelSequences(std::initializer_list<std::string_view> labels, int length) {
  // One empty head is needed to grow from; three labels over three places give 3, 9, then 27
  // sequences.
  std::vector<std::string> sequences = {""};
  for (int place = 0; place < length; ++place) {
    std::vector<std::string> longer;
    longer.reserve(sequences.size() * labels.size());
    for (const std::string &head : sequences) {
      for (std::string_view label : labels) longer.push_back(head + std::string(label));
    }
    sequences = std::move(longer);
  }
  return sequences;
}

BlockLists OneBlock(std::vector<std::string> values, BlockClassifier classify) {
  return {.blocks = {{std::move(values), classify}}};
}

ChooserLists ChooserListsOfBlocks(const BlockLists &lists) {
  ChooserLists chooser{.positions = lists.positions};
  // The block order fixes the value indexes that BlockTest maps back to a block.
  for (const ValueBlock &block : lists.blocks) {
    chooser.values.insert(chooser.values.end(), block.values.begin(), block.values.end());
  }
  return chooser;
}

std::optional<NumberTest> BlockTest(const BlockLists &lists, const CriterionInput &input) {
  const BlockClassifier *classify = nullptr;
  if (lists.blocks.size() == 1) {
    classify = &lists.blocks.front().classify;
  } else {
    // With this start, three blocks of four end at 3, 7 and 11: index 5 picks the second, -1 the
    // first, and 12 none.
    int last = -1;
    for (const ValueBlock &block : lists.blocks) {
      last += static_cast<int>(block.values.size());
      if (input.choice.value_index <= last) {
        classify = &block.classify;
        break;
      }
    }
  }
  if (classify == nullptr) return std::nullopt;
  // The classifier is copied because `lists` may be a temporary, as in BlockCriterion, and a
  // pointer into it would dangle. Index 0 of FixedPairPositionList gives pair kind 3 and index 2
  // gives 1.
  return [classify = *classify, value = input.choice.value, classes = input.classes,
          pair_kind = 3 - input.choice.position_index](std::string_view number) {
    return !value.empty() && classify({classes, pair_kind}, number) == value;
  };
}

}  // namespace filter
