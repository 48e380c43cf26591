/*
 * Checks the pair-sum criteria twice over: the chooser lists against the expected shapes, then the
 * tests the criteria build against the arithmetic of the digits. A choice is made of item text,
 * value and position, and PoolCount reduces it to the number of 000-999 it lets through. That
 * count is compared with a brute-force count over hundreds, tens and units digits, with fixed
 * totals, or replaced by verdicts on single numbers. Position 0 accepts a match in any of the
 * three pairs, while 1 to 3 name one pair.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/criterion_helpers.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::PoolCount;

constexpr std::string_view kItems[] = {"位和", "  位和除三余", "  位和除四余", "  位和除五余"};
// Parallel to kItems: entry i is the modulus of item i, so both arrays must keep the same order.
constexpr int kModuli[] = {19, 3, 4, 5};  // the pair sum 0..18 is its own remainder by 19

// The lists of every criterion over a pair of positions: 位和 and its
// remainders, 位合 and 位差 on PairPositionList, the typed 自定义位合 and
// 自定义位差 on CustomPairPositionList.
TEST(PairCriteria, ChooserLists) {
  struct Case {
    std::string_view item;
    int values;  // 0: typed
  };
  const Case cases[] = {{"位和", 19}, {"  位和除三余", 3}, {"  位和除四余", 4}, {"  位和除五余", 5},
                        {"位合", 10}, {"位差", 10},        {"  自定义位合", 0}, {"  自定义位差", 0}};
  for (const Case &c : cases) {
    const ChooserLists lists = FindCriterionForChooser(c.item)->lists();
    EXPECT_EQ(lists.values, NumberRange(c.values)) << c.item;
    // A value list goes with the pair list that opens with the any-pair item, a typed criterion
    // with its own list. The two number their pairs differently, so a position index means nothing
    // without its item.
    EXPECT_EQ(lists.positions, c.values > 0 ? PairPositionList() : CustomPairPositionList()) << c.item;
    EXPECT_EQ(lists.typed_limit, c.values > 0 ? 0 : 5) << c.item;
    EXPECT_TRUE(lists.notice.empty() && lists.position_enabled) << c.item;
    EXPECT_EQ(FindCriterionForChooser(c.item)->value_chosen, nullptr) << c.item;
  }
}

// The two digits of the pair that item `position` (1-3) of PairPositionList names.
std::pair<int, int> PairAt(int position, int h, int t, int u) {
  if (position == 1) return {h, t};
  if (position == 2) return {h, u};
  return {t, u};
}

TEST(PairSumCriteria, EachPairAndAnyPairAgreeWithTheDefinition) {
  for (int i = 0; i < 4; ++i) {
    // With modulus 19 the remainder leaves sums 0 to 18 unchanged, so one loop covers the plain
    // sum and the three remainders.
    const int modulus = kModuli[i];
    for (int v = 0; v < modulus; ++v) {
      const std::string value = std::to_string(v);
      for (int position = 1; position <= 3; ++position) {
        EXPECT_EQ(PoolCount(Chosen(kItems[i], value, position)), testing::CountNumbers([&](int h, int t, int u) {
                    const auto [a, b] = PairAt(position, h, t, u);
                    return (a + b) % modulus == v;
                  }))
            << kItems[i] << " " << v << " @" << position;
      }
      // A number with several matching pairs counts once. For sum 9 each pair gives 100 numbers
      // and each two pairs share 10, so the total is 300 - 30 = 270.
      EXPECT_EQ(PoolCount(Chosen(kItems[i], value, 0)), testing::CountNumbers([&](int h, int t, int u) {
                  return (h + t) % modulus == v || (h + u) % modulus == v || (t + u) % modulus == v;
                }))
          << kItems[i] << " " << v;
    }
  }
}

TEST(PairSumCriteria, PoolCounts) {
  // Sum 0 in any pair needs two zeros: 27 numbers with exactly two and 000 make 28. Remainder 0 by
  // 3 holds for 4*4 + 3*3 + 3*3 = 34 digit pairs, times 10 for the free digit, which gives 340.
  const testing::PoolCase cases[] = {
      {Chosen("位和", "0", 0), 28},          {Chosen("位和", "9", 0), 270},
      {Chosen("位和", "18", 0), 28},         {Chosen("位和", "18", 2), 10},
      {Chosen("位和", "9", 3), 100},         {Chosen("  位和除三余", "0", 0), 730},
      {Chosen("  位和除三余", "0", 1), 340}, {Chosen("  位和除四余", "3", 0), 540},
      {Chosen("  位和除四余", "1", 2), 260}, {Chosen("  位和除五余", "2", 0), 488},
      {Chosen("  位和除五余", "2", 3), 200},
  };
  testing::ExpectPoolCounts(cases);
}

TEST(PairSumCriteria, NumbersOfTheEdgeCases) {
  // 193: 百十 10, 百个 4, 十个 12.
  const testing::Verdict cases[] = {
      {Chosen("位和", "10", 0), "193", true},        {Chosen("位和", "10", 1), "193", true},
      {Chosen("位和", "10", 2), "193", false},       {Chosen("位和", "10", 3), "193", false},
      {Chosen("位和", "12", 3), "193", true},        {Chosen("位和", "18", 0), "959", true},
      {Chosen("位和", "18", 0), "899", true},        {Chosen("位和", "18", 0), "988", false},
      {Chosen("位和", "0", 2), "050", true},         {Chosen("位和", "0", 2), "001", false},
      {Chosen("  位和除三余", "0", 0), "193", true}, {Chosen("  位和除三余", "2", 0), "193", false},
      {Chosen("  位和除四余", "0", 2), "193", true}, {Chosen("  位和除五余", "0", 1), "193", true},
  };
  // The sums 10, 4 and 12 of 193 leave 1, 1 and 0 by 3, so value 0 passes through the last pair
  // alone and value 2 fails.
  testing::ExpectVerdicts(cases);
}

TEST(PairSumCriteria, APositionOutsideTheListSelectsNoForm) {
  for (std::string_view item : kItems) {
    StageChoice none = Chosen(item, "1");
    EXPECT_EQ(PoolCount(none), -1) << item;
    // One past the last pair. Like the choice with no position given, it must yield -1, which
    // stands for no test and differs from a test that passes nothing (0).
    none.position_index = 4;
    EXPECT_EQ(PoolCount(none), -1) << item;
  }
}

}  // namespace
}  // namespace filter
