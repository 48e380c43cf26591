// 跨度, 自定义跨度, 跨度形态, 散度 and 自定义散度: a number judged by its
// span, the arrangement of its two span-end digits, or its dispersion.

#include <cmath>
#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/numeric.hpp"

namespace filter {

namespace {

// The GetSpanEndFeature kind whose texts hold `text`: 1 the order, 2 the
// parity pair, 3 the places; 0 for a text of none of them.
int SpanEndFeatureKind(std::string_view text) {
  for (std::string_view order : {"高低", "低高"}) {
    if (text == order) return 1;
  }
  for (std::string_view parity : {"奇偶", "偶奇", "奇奇", "偶偶"}) {
    if (text == parity) return 2;
  }
  for (std::string_view places : {"百十", "百个", "十个"}) {
    if (text == places) return 3;
  }
  return 0;
}

// The positions of 跨度 follow its value: an odd span has one odd and one
// even end digit, an even span two of the same parity.
ValueChosenEffect SpanValueChosen(std::string_view value_text) {
  std::vector<std::string> positions = {"不定位", "百十", "十个", "百个", "高低", "低高"};
  const bool odd = stats::NumbersEqual(std::fmod(ReadNumber(value_text), 2), 1);
  if (odd) {
    positions.insert(positions.end(), {"奇偶", "偶奇"});
  } else {
    positions.insert(positions.end(), {"偶偶", "奇奇"});
  }
  return {.positions = std::move(positions)};
}

std::optional<NumberTest> SpanTest(const CriterionInput &input) {
  const std::string &position = input.choice.position;
  std::optional<NumberTest> span_matches = ValueTest(stats::GetSpan, input);
  if (position == "不定位") return span_matches;
  const int kind = SpanEndFeatureKind(position);
  // An empty position box (no value chosen since the criterion was) is
  // in none of the groups.
  if (kind == 0) return std::nullopt;
  return [span_matches = std::move(*span_matches), kind, position](std::string_view number) {
    return span_matches(number) && stats::GetSpanEndFeature(number, kind) == position;
  };
}

ChooserLists SpanEndShapeLists() {
  return {.values = {"百十", "十个", "百个", "高低", "低高", "奇偶", "偶奇", "偶偶", "奇奇"}};
}

std::optional<NumberTest> SpanEndShapeTest(const CriterionInput &input) {
  const int kind = SpanEndFeatureKind(input.choice.value);
  if (kind == 0) return std::nullopt;
  return [kind, value = input.choice.value](std::string_view number) {
    return stats::GetSpanEndFeature(number, kind) == value;
  };
}

const FilterCriterion kSpanCriteria[] = {
    {.item = "跨度", .lists = NumberRangeLists<10>, .value_chosen = SpanValueChosen, .make_test = SpanTest},
    TypedDigitCriterion<stats::GetSpan>("  自定义跨度"),
    {.item = "  跨度形态", .lists = SpanEndShapeLists, .make_test = SpanEndShapeTest},
    ValueListCriterion<stats::GetDispersion, 10>("散度"),
    TypedDigitCriterion<stats::GetDispersion>("  自定义散度"),
};

}  // namespace

std::span<const FilterCriterion> SpanCriteria() { return kSpanCriteria; }

}  // namespace filter
