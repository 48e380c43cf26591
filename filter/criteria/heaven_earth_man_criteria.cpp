// 天地人形态 and 天地人比例, by the heaven-earth-man class of the digits in
// force for the run, and 和九差五, by the pairs of digits that sum to 9 or
// differ by 5.

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/labels.hpp"

namespace filter {

namespace {

namespace labels = stats::labels;

BlockLists HeavenEarthManShape() {
  return OneBlock(StatsCriterionValues("天地人", labels::kHeaven, labels::kEarth, labels::kMan),
                  UnderClasses<stats::GetHeavenEarthManShape>);
}
BlockLists HeavenEarthManRatio() {
  return OneBlock(StatsCriterionValues("天地人比"), UnderClasses<stats::GetHeavenEarthManRatio>);
}

ChooserLists SumNineDiffFiveLists() { return {.values = {"无", "有", "和9", "差5"}}; }

// By the value index: 0 no pair of different places sums to 9 or differs
// by 5, 1 some pair does, 2 some pair sums to 9, 3 some pair differs by 5.
std::optional<NumberTest> SumNineDiffFiveTest(const CriterionInput &input) {
  struct Case {
    int kind;
    int answer;
  };
  constexpr Case kCases[] = {{0, 0}, {0, 1}, {9, 1}, {5, 1}};
  const int v = input.choice.value_index;
  if (v < 0 || v >= static_cast<int>(std::size(kCases))) return std::nullopt;
  const Case c = kCases[v];
  return [c](std::string_view number) { return stats::HasSumNineOrDiffFive(number, c.kind) == c.answer; };
}

const FilterCriterion kHeavenEarthManCriteria[] = {
    BlockCriterion<HeavenEarthManShape>("天地人形态"),
    BlockCriterion<HeavenEarthManRatio>("天地人比例"),
    {.item = "和九差五", .lists = SumNineDiffFiveLists, .make_test = SumNineDiffFiveTest},
};

}  // namespace

std::span<const FilterCriterion> HeavenEarthManCriteria() { return kHeavenEarthManCriteria; }

}  // namespace filter
