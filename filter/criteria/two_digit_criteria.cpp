// 二码 and the group-three entries 组三单号, 组三复号, 单 复 合 and
// 单复比较, the last four found only while the number type is 组三.

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digit_sets.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"

namespace filter {

namespace {

namespace labels = stats::labels;

ChooserLists TwoDigitLists() { return {.values = StatsCriterionValues("二码")}; }

// Both digits of the pair occur in the number, anywhere and in any order.
std::optional<NumberTest> TwoDigitTest(const CriterionInput &input) {
  const std::string value = input.choice.value;
  return [value](std::string_view number) {
    // An empty text would be found in every number.
    if (value.empty()) return false;
    const std::string_view pair = value;
    return stats::TextContains(number, pair.substr(0, 1)) && stats::TextContains(number, pair.substr(pair.size() - 1));
  };
}

BlockLists LargerPart() {
  return OneBlock({std::string(labels::kSingleLarger), std::string(labels::kDoubleLarger)},
                  OfNumber<stats::GetGroupThreeLargerPart>);
}

ChooserLists SingleDigitLists() {
  return {.positions = {"不定位", std::string(labels::kHundredsPlace), std::string(labels::kTensPlace),
                        std::string(labels::kUnitsPlace)},
          .typed_limit = kTypedLimit};
}
ChooserLists DoubleDigitLists() {
  return {.positions = {"不定位", std::string(labels::kHundredsTens), std::string(labels::kTensUnits),
                        std::string(labels::kHundredsUnits)},
          .typed_limit = kTypedLimit};
}

// A group-three number passes when its single (`digit_key` "d") or
// repeated ("f") digit is one of the typed characters and, unless the
// place is "不定位", that digit stands at the place text (`place_key` "w"
// or "s"). Typed characters are compared as texts, so a character that is
// not a digit matches nothing.
bool MatchGroupThreeDigit(std::string_view number, std::string_view typed, std::string_view place,
                          std::string_view digit_key, std::string_view place_key) {
  if (stats::GetGroupType(number) != labels::kGroupThree) return false;
  const std::string_view digit = stats::GetGroupThreePart(number, digit_key);
  if (typed.find(digit) == std::string_view::npos) return false;
  return place == "不定位" || stats::GetGroupThreePart(number, place_key) == place;
}

template <char DigitKey, char PlaceKey>
std::optional<NumberTest> GroupThreeDigitTest(const CriterionInput &input) {
  const std::string typed = input.choice.typed.substr(0, kTypedLimit);
  const std::string place = input.choice.position;
  return [typed, place](std::string_view number) {
    constexpr char digit_key[] = {DigitKey, '\0'};
    constexpr char place_key[] = {PlaceKey, '\0'};
    return MatchGroupThreeDigit(number, typed, place, digit_key, place_key);
  };
}

ChooserLists SumTailLists() { return {.typed_limit = kTypedLimit}; }

// The last digit of the smallest plus the largest digit; for a group-three
// number, of the single plus the repeated digit.
int SingleDoubleSumTail(std::string_view number) {
  return stats::GetPairSumTail(stats::GetSortedDigits(number), stats::kPairHundredsUnits);
}

std::optional<NumberTest> SingleDoubleSumTailTest(const CriterionInput &input) {
  return TypedDigitTest(input.choice.typed, SingleDoubleSumTail);
}

const FilterCriterion kTwoDigitCriteria[] = {
    {.item = "组三单号",
     .group_three_only = true,
     .lists = SingleDigitLists,
     .make_test = GroupThreeDigitTest<'d', 'w'>},
    {.item = "组三复号",
     .group_three_only = true,
     .lists = DoubleDigitLists,
     .make_test = GroupThreeDigitTest<'f', 's'>},
    {.item = "单 复 合", .group_three_only = true, .lists = SumTailLists, .make_test = SingleDoubleSumTailTest},
    BlockCriterion<LargerPart>("单复比较", true),
    {.item = "二码", .lists = TwoDigitLists, .make_test = TwoDigitTest},
};

}  // namespace

std::span<const FilterCriterion> TwoDigitCriteria() { return kTwoDigitCriteria; }

}  // namespace filter
