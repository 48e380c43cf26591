/*
 * Checks the criteria on span, on the two digits that form the span's ends, and on dispersion. The
 * span criterion works in two steps: choosing a value yields the position texts that suit its
 * parity, and the test is then built from value and position text together. SpanChosen replays
 * these steps so that the cases use only positions really on offer. Pool counts, brute-force
 * definitions and verdicts on single numbers then check the tests, and the last cases cover
 * unmatched and overlong text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "filter/criteria/criterion_helpers.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::PoolCount;

// The positions of 跨度 once `value` is chosen.
std::vector<std::string> SpanPositions(std::string_view value) {
  // Goes through the criterion's own value_chosen, so the cases follow the positions it offers
  // rather than a copy of them.
  const FilterCriterion *span = FindCriterionForChooser("跨度");
  return span->value_chosen(value).positions.value_or(std::vector<std::string>{});
}

// The boxes of 跨度 after `value` and then the position `position` are
// chosen; an empty position leaves the box as the criterion choice left it.
StageChoice SpanChosen(std::string_view value, std::string_view position) {
  StageChoice choice = Chosen("跨度", value);
  // Without a position the choice keeps its empty box, the state in which the criterion must give
  // no test.
  if (position.empty()) return choice;
  const std::vector<std::string> positions = SpanPositions(value);
  const auto at = std::find(positions.begin(), positions.end(), position);
  // A position the value does not offer, such as 奇偶 for span 4, is reported here but does not stop
  // the test; the index then becomes one past the end.
  EXPECT_NE(at, positions.end()) << value << " has no position " << position;
  choice.position = std::string(position);
  // Text and index are kept in step as in a real choice, although the span test reads the text
  // alone.
  choice.position_index = static_cast<int>(at - positions.begin());
  return choice;
}

TEST(SpanCriteria, ChooserLists) {
  const ChooserLists span = FindCriterionForChooser("跨度")->lists();
  EXPECT_EQ(span.values, NumberRange(10));
  // Empty but enabled at first: the positions depend on the parity of the span, so they arrive
  // only once a value is chosen.
  EXPECT_TRUE(span.positions.empty());
  EXPECT_TRUE(span.position_enabled);
  EXPECT_EQ(FindCriterionForChooser("  跨度形态")->lists().values,
            (std::vector<std::string>{"百十", "十个", "百个", "高低", "低高", "奇偶", "偶奇", "偶偶", "奇奇"}));
  for (std::string_view item : {"  自定义跨度", "  自定义散度"}) {
    const ChooserLists typed = FindCriterionForChooser(item)->lists();
    EXPECT_EQ(typed.typed_limit, 5) << item;
    EXPECT_TRUE(typed.values.empty() && typed.positions.empty() && typed.notice.empty()) << item;
  }
  // Only the span criterion changes its positions with the value; the others must leave the hook
  // null.
  for (std::string_view item : {"  自定义跨度", "  跨度形态", "散度", "  自定义散度"})
    EXPECT_EQ(FindCriterionForChooser(item)->value_chosen, nullptr) << item;
}

TEST(SpanCriteria, SpanPositionsFollowTheParityOfTheValue) {
  const std::vector<std::string> head = {"不定位", "百十", "十个", "百个", "高低", "低高"};
  struct Case {
    std::string_view value;
    std::vector<std::string> tail;
  };
  // Empty text and "x" read as 0 and therefore get the even tail.
  const Case cases[] = {{"3", {"奇偶", "偶奇"}}, {"9", {"奇偶", "偶奇"}}, {"4", {"偶偶", "奇奇"}},
                        {"0", {"偶偶", "奇奇"}}, {"", {"偶偶", "奇奇"}},  {"x", {"偶偶", "奇奇"}}};
  for (const Case &c : cases) {
    std::vector<std::string> expected = head;
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    const ValueChosenEffect effect = FindCriterionForChooser("跨度")->value_chosen(c.value);
    EXPECT_EQ(effect.positions, expected) << c.value;
    // The effect replaces the position list and nothing else, so the enabled state stays unset and
    // no clearing is asked for.
    EXPECT_FALSE(effect.position_enabled.has_value());
    EXPECT_FALSE(effect.clear_position);
  }
}

// Span 3 has 6*3*7 = 126 numbers, so 63 for an order or a parity order and 42 for a pair of
// places. Over all spans 990 numbers are not 豹子, which gives 495 and 330; the odd spans hold 510
// of them and the even ones 480, hence 255 and 240. Span 0 is 豹子 only, so each feature gives 0.
// Typed text is a set: "09" and "1 " both add the ten numbers of span 0 to the 54 of another span.
TEST(SpanCriteria, PoolCounts) {
  // Spans over 000-999: 10, then 6k(10-k) for k = 1..9. Of a span's
  // numbers that are not 豹子, half have the larger end first, half have
  // each parity order (odd spans) or each parity pair (even spans) and a
  // third each pair of places.
  const testing::PoolCase cases[] = {
      {SpanChosen("0", "不定位"), 10},
      {SpanChosen("1", "不定位"), 54},
      {SpanChosen("5", "不定位"), 150},
      {SpanChosen("9", "不定位"), 54},
      {SpanChosen("0", "高低"), 0},
      {SpanChosen("0", "偶偶"), 0},
      {SpanChosen("0", "百十"), 0},
      {SpanChosen("3", "高低"), 63},
      {SpanChosen("3", "偶奇"), 63},
      {SpanChosen("3", "百个"), 42},
      {SpanChosen("4", "低高"), 72},
      {SpanChosen("4", "奇奇"), 72},
      {SpanChosen("4", "十个"), 48},
      {SpanChosen("8", "偶偶"), 48},
      {SpanChosen("9", "奇偶"), 27},
      {SpanChosen("9", "百十"), 18},
      {Chosen("  跨度形态", "高低"), 495},
      {Chosen("  跨度形态", "低高"), 495},
      {Chosen("  跨度形态", "奇偶"), 255},
      {Chosen("  跨度形态", "偶奇"), 255},
      {Chosen("  跨度形态", "奇奇"), 240},
      {Chosen("  跨度形态", "偶偶"), 240},
      {Chosen("  跨度形态", "百十"), 330},
      {Chosen("  跨度形态", "百个"), 330},
      {Chosen("  跨度形态", "十个"), 330},
      {Chosen("散度", "0"), 145},
      {Chosen("散度", "1"), 243},
      {Chosen("散度", "2"), 192},
      {Chosen("散度", "9"), 3},
      {Chosen("  自定义跨度", "09"), 64},
      {Chosen("  自定义跨度", "1 "), 64},
      {Chosen("  自定义跨度", "55555"), 150},
      {Chosen("  自定义跨度", ""), 0},
      {Chosen("  自定义散度", "a"), 145},
      {Chosen("  自定义散度", "89"), 15},
      {Chosen("  自定义散度", ""), 0},
  };
  testing::ExpectPoolCounts(cases);
}

// Span is the distance between the outer sorted digits, dispersion that between the lower two.
// Dispersion 9 therefore leaves only the orders of 0, 9, 9, which are 3 numbers.
TEST(SpanCriteria, PoolCountsAgreeWithTheDefinitions) {
  for (int v = 0; v < 10; ++v) {
    const std::string value = std::to_string(v);
    EXPECT_EQ(PoolCount(SpanChosen(value, "不定位")), testing::CountNumbers([v](int h, int t, int u) {
                const auto d = testing::Sorted(h, t, u);
                return d[2] - d[0] == v;
              }))
        << v;
    EXPECT_EQ(PoolCount(Chosen("散度", value)), testing::CountNumbers([v](int h, int t, int u) {
                const auto d = testing::Sorted(h, t, u);
                return d[1] - d[0] == v;
              }))
        << v;
  }
}

TEST(SpanCriteria, NumbersOfTheEdgeCases) {
  // 193: span 8, dispersion 2, features 低高, 奇奇, 百十.
  for (std::string_view position : {"不定位", "低高", "奇奇", "百十"})
    EXPECT_TRUE(testing::Passes(SpanChosen("8", position), "193")) << position;
  for (std::string_view position : {"高低", "偶偶", "百个", "十个"})
    EXPECT_FALSE(testing::Passes(SpanChosen("8", position), "193")) << position;
  // A wrong span must fail at each position offered for it, including 低高, 奇奇-free odd pairs and
  // the places 百十 that 193 itself has or lacks.
  for (const std::string &position : SpanPositions("7"))
    EXPECT_FALSE(testing::Passes(SpanChosen("7", position), "193")) << position;

  // With a doubled digit two copies could serve as a span end, and these cases pin the outcome.
  // 112 and 221 give 百个, 211 and 122 give 百十, 121 and 212 give 十个. Order and parity are not simply
  // read off those places: 121 is 十个 yet not 高低, although its last two digits fall from 2 to 1.
  const testing::Verdict cases[] = {
      {Chosen("散度", "2"), "193", true},
      {Chosen("  跨度形态", "十个"), "121", true},
      {Chosen("  跨度形态", "十个"), "212", true},
      {Chosen("  跨度形态", "十个"), "519", true},
      {Chosen("  跨度形态", "十个"), "112", false},
      {Chosen("  跨度形态", "十个"), "211", false},
      {Chosen("  跨度形态", "百个"), "112", true},
      {Chosen("  跨度形态", "百个"), "221", true},
      {Chosen("  跨度形态", "百十"), "211", true},
      {Chosen("  跨度形态", "百十"), "122", true},
      {Chosen("  跨度形态", "高低"), "913", true},
      {Chosen("  跨度形态", "高低"), "221", true},
      {Chosen("  跨度形态", "高低"), "212", true},
      {Chosen("  跨度形态", "高低"), "193", false},
      {Chosen("  跨度形态", "高低"), "122", false},
      {Chosen("  跨度形态", "高低"), "121", false},
      {Chosen("  跨度形态", "奇偶"), "121", true},
      {Chosen("  跨度形态", "奇奇"), "193", true},
      {Chosen("  跨度形态", "偶奇"), "121", false},
      // 散度 0: every 豹子 and every 组三 whose doubled digit is the smaller.
      {Chosen("散度", "0"), "000", true},
      {Chosen("散度", "0"), "112", true},
      {Chosen("散度", "0"), "121", true},
      {Chosen("散度", "0"), "005", true},
      {Chosen("散度", "0"), "122", false},
  };
  testing::ExpectVerdicts(cases);
  // A 豹子 has equal ends, so it has no order, parity pair or places and must fail each value of the
  // list.
  for (const std::string &value : testing::ValuesOf("  跨度形态")) {
    for (std::string_view leopard : {"000", "555", "999"})
      EXPECT_FALSE(testing::Passes(Chosen("  跨度形态", value), leopard)) << value << " " << leopard;
  }
}

TEST(SpanCriteria, TextsInNoGroupSelectNoForm) {
  // No value chosen since 跨度 was: the position box is empty.
  EXPECT_EQ(PoolCount(SpanChosen("3", "")), -1);
  StageChoice unknown = Chosen("跨度", "3");
  // Inner blanks make this a different text from 百十. The valid index 1 does not rescue it, since
  // the position is matched by text.
  unknown.position = "百  十";
  unknown.position_index = 1;
  EXPECT_EQ(PoolCount(unknown), -1);
  EXPECT_EQ(PoolCount(Chosen("  跨度形态", "")), -1);
}

// The five leading 1s select span 1 alone, which is 54 numbers. Were the 9 read as well, span 9
// would add another 54.
TEST(SpanCriteria, TypedValuesAreCutToFiveBytes) {
  // The sixth byte cannot be typed; a longer text reaching a test is read
  // as its first five.
  EXPECT_EQ(PoolCount(Chosen("  自定义跨度", "111119")), 54);
}

}  // namespace
}  // namespace filter
