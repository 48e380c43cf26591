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

// The digit a group-three entry looks at and its places, as keys of
// GetGroupThreePart.
struct GroupThreeDigit {
  std::string_view digit_key;  // "d" the single digit, "f" the repeated one
  std::string_view place_key;  // "w" the place of the single digit, "s" those of the repeated one
};
constexpr GroupThreeDigit kSingleDigit{"d", "w"};
constexpr GroupThreeDigit kRepeatedDigit{"f", "s"};

// A group-three number passes when its digit is one of the typed
// characters and, unless the place is "不定位", stands at the place text.
// Typed characters are compared as texts, so one that is not a digit
// matches nothing.
template <const GroupThreeDigit &Digit>
std::optional<NumberTest> GroupThreeDigitTest(const CriterionInput &input) {
  return [typed = input.choice.typed.substr(0, kTypedLimit), place = input.choice.position](std::string_view number) {
    if (stats::GetGroupType(number) != labels::kGroupThree) return false;
    if (typed.find(stats::GetGroupThreePart(number, Digit.digit_key)) == std::string::npos) return false;
    return place == "不定位" || stats::GetGroupThreePart(number, Digit.place_key) == place;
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
     .make_test = GroupThreeDigitTest<kSingleDigit>},
    {.item = "组三复号",
     .group_three_only = true,
     .lists = DoubleDigitLists,
     .make_test = GroupThreeDigitTest<kRepeatedDigit>},
    {.item = "单 复 合", .group_three_only = true, .lists = SumTailLists, .make_test = SingleDoubleSumTailTest},
    BlockCriterion<LargerPart>("单复比较", true),
    {.item = "二码", .lists = TwoDigitLists, .make_test = TwoDigitTest},
};

}  // namespace

std::span<const FilterCriterion> TwoDigitCriteria() { return kTwoDigitCriteria; }

}  // namespace filter
