// 是否连号: the number judged by how its digits follow one another on the
// ring 0-9 (9 and 0 adjacent), and for "连号" optionally by the two places
// of its first adjacent pair.

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/labels.hpp"

namespace filter {

namespace {

namespace labels = stats::labels;

constexpr int kConsecutiveIndex = 1;  // "连号", the one value a position narrows

BlockLists ConsecutiveClass() {
  return OneBlock(
      {std::string(labels::kNoConsecutive), std::string(labels::kConsecutive), std::string(labels::kThreeInRow)},
      OfNumber<stats::GetConsecutiveClass>);
}

// The position list is not in the order in which the pair is looked for
// (百十, 百个, 十个). It stays disabled until "连号" is chosen.
ChooserLists ConsecutiveLists() {
  ChooserLists lists = ChooserListsOfBlocks(ConsecutiveClass());
  lists.positions = {"不定位", std::string(labels::kHundredsTens), std::string(labels::kTensUnits),
                     std::string(labels::kHundredsUnits)};
  lists.position_enabled = false;
  return lists;
}

ValueChosenEffect ConsecutiveValueChosen(std::string_view value_text) {
  if (value_text == labels::kConsecutive) return {.position_enabled = true};
  return {.position_enabled = false, .clear_position = true};
}

// "连号" with a pair position: the number's first adjacent pair lies at
// those places (which excludes "三连" and "无连" numbers). Any other
// choice, "连号" with "不定位" or no position included: the class equals
// the value, so "连号" alone never keeps a "三连" number.
std::optional<NumberTest> ConsecutiveTest(const CriterionInput &input) {
  if (input.choice.value_index == kConsecutiveIndex && input.choice.position_index >= 1) {
    return [place = input.choice.position](std::string_view number) {
      return stats::GetConsecutivePairPositions(number) == place;
    };
  }
  return BlockTest(ConsecutiveClass(), input);
}

const FilterCriterion kConsecutiveCriteria[] = {
    {.item = "是否连号",
     .lists = ConsecutiveLists,
     .value_chosen = ConsecutiveValueChosen,
     .make_test = ConsecutiveTest},
};

}  // namespace

std::span<const FilterCriterion> ConsecutiveCriteria() { return kConsecutiveCriteria; }

}  // namespace filter
