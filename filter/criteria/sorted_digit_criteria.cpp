// 散号, 自定义散号, 组六小号, 组六中号, 组六大号 and 中号偏移: the number
// judged by its digits sorted ascending, a <= b <= c.

#include <algorithm>
#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/labels.hpp"

namespace filter {

namespace {

namespace labels = stats::labels;

// The decimal text of the middle digit b.
std::string_view MiddleDigitText(const ClassifierInput &, std::string_view number) {
  constexpr std::string_view kDigits = "0123456789";
  return kDigits.substr(static_cast<std::size_t>(stats::GetMiddleDigit(number)), 1);
}

BlockLists MiddleDigit() { return OneBlock(NumberRange(10), MiddleDigitText); }

ChooserLists CustomMiddleDigitLists() { return {.typed_limit = kTypedLimit}; }

std::optional<NumberTest> CustomMiddleDigitTest(const CriterionInput &input) {
  return TypedDigitTest(input.choice.typed, stats::GetMiddleDigit);
}

// The 组六 criteria by the rank of their digit: 0 smallest, 1 middle, 2
// largest.
constexpr std::string_view kGroupSixItems[] = {"组六小号", "组六中号", "组六大号"};

// The values the digit can take in a 组六 number ("0".."7", "1".."8",
// "2".."9").
template <int Rank>
ChooserLists GroupSixDigitLists() {
  return {.values = StatsCriterionValues(kGroupSixItems[Rank]), .positions = DigitPositionList()};
}

// A 组六 number whose digit of `Rank` is the value and, at a position
// (1 百位, 2 十位, 3 个位), stands there.
template <int Rank>
std::optional<NumberTest> GroupSixDigitTest(const CriterionInput &input) {
  const int place = input.choice.position_index;
  return [value = input.choice.value, place](std::string_view number) {
    if (stats::GetGroupType(number) != labels::kGroupSix) return false;
    if (stats::GetSortedDigits(number).view().substr(Rank, 1) != value) return false;
    if (place <= 0) return true;
    const auto at = static_cast<std::size_t>(place - 1);
    return at < number.size() && number.substr(at, 1) == value;
  };
}

BlockLists MiddleOffset() {
  return OneBlock({std::string(labels::kLeftOffset), std::string(labels::kCentred), std::string(labels::kRightOffset)},
                  OfNumber<stats::GetMiddleOffset>);
}

// A value that is none of the three offsets (no current item) gives no
// test.
std::optional<NumberTest> MiddleOffsetTest(const CriterionInput &input) {
  const BlockLists lists = MiddleOffset();
  const std::vector<std::string> &values = lists.blocks.front().values;
  if (std::find(values.begin(), values.end(), input.choice.value) == values.end()) return std::nullopt;
  return BlockTest(lists, input);
}

const FilterCriterion kSortedDigitCriteria[] = {
    BlockCriterion<MiddleDigit>("散号"),
    {.item = "  自定义散号", .lists = CustomMiddleDigitLists, .make_test = CustomMiddleDigitTest},
    {.item = kGroupSixItems[0], .lists = GroupSixDigitLists<0>, .make_test = GroupSixDigitTest<0>},
    {.item = kGroupSixItems[1], .lists = GroupSixDigitLists<1>, .make_test = GroupSixDigitTest<1>},
    {.item = kGroupSixItems[2], .lists = GroupSixDigitLists<2>, .make_test = GroupSixDigitTest<2>},
    {.item = "中号偏移", .lists = [] { return ChooserListsOfBlocks(MiddleOffset()); }, .make_test = MiddleOffsetTest},
};

}  // namespace

std::span<const FilterCriterion> SortedDigitCriteria() { return kSortedDigitCriteria; }

}  // namespace filter
