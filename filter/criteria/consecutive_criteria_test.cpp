/*
 * Checks how 是否连号 sorts numbers into 无连, 连号 and 三连, and how its position box narrows 连号 to one
 * pair of places. The small predicates restate the definition digit by digit, and pool counts of
 * the criterion are compared with counts made from them. Hand-picked numbers then cover wrapping,
 * repeated digits and the search order, and the last test covers how choosing a value switches the
 * position box.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter::testing {
namespace {

// Adjacent on the ring 0-9.
bool Adjacent(int a, int b) { return a - b == 1 || b - a == 1 || a - b == 9 || b - a == 9; }
// The two literal sets are the runs that wrap, 8-9-0 and 9-0-1, whose sorted digits have a gap.
// Ten digit sets in six orders each give the 60 numbers of 三连.
bool RunOfThree(int h, int t, int u) {
  const auto d = Sorted(h, t, u);
  return (d[1] - d[0] == 1 && d[2] - d[1] == 1) || (d == std::array<int, 3>{0, 8, 9}) ||
         (d == std::array<int, 3>{0, 1, 9});
}
// Runs are ruled out first, since 123 also holds adjacent pairs but belongs to 三连 alone.
bool HasAdjacentPair(int h, int t, int u) {
  return !RunOfThree(h, t, u) && (Adjacent(h, t) || Adjacent(h, u) || Adjacent(t, u));
}

// Positions 1 "百十", 2 "十个", 3 "百个"; the pair is looked for in the
// order 百十, 百个, 十个.
int FirstPairPosition(int h, int t, int u) {
  // The order of the tests decides when two pairs qualify: 221 has both 百个 and 十个 adjacent and
  // gives 3, not 2.
  if (!HasAdjacentPair(h, t, u)) return 0;
  if (Adjacent(h, t)) return 1;
  if (Adjacent(h, u)) return 3;
  return Adjacent(t, u) ? 2 : 0;
}

TEST(ConsecutiveCriterion, PoolCounts) {
  EXPECT_EQ(PoolCount(Chosen("是否连号", "三连", 0)), 60);
  EXPECT_EQ(PoolCount(Chosen("是否连号", "连号", 0)), CountNumbers(HasAdjacentPair));
  EXPECT_EQ(PoolCount(Chosen("是否连号", "无连", 0)),
            CountNumbers([](int h, int t, int u) { return !RunOfThree(h, t, u) && !HasAdjacentPair(h, t, u); }));
  // The 60 runs are the rest of the 1000.
  EXPECT_EQ(PoolCount(Chosen("是否连号", "连号", 0)) + PoolCount(Chosen("是否连号", "无连", 0)), 940);
  for (int position = 1; position <= 3; ++position) {
    EXPECT_EQ(PoolCount(Chosen("是否连号", "连号", position)),
              CountNumbers([position](int h, int t, int u) { return FirstPairPosition(h, t, u) == position; }))
        << position;
  }
  // No current position: the class test, as for "不定位".
  EXPECT_EQ(PoolCount(Chosen("是否连号", "连号", -1)), PoolCount(Chosen("是否连号", "连号", 0)));
  // A position with another value: the class test of that value.
  EXPECT_EQ(PoolCount(Chosen("是否连号", "三连", 2)), 60);
  EXPECT_EQ(PoolCount(Chosen("是否连号", "", -1)), 0);
}

TEST(ConsecutiveCriterion, NumbersOfTheEdgeCases) {
  const Verdict cases[] = {
      {"是否连号", "连号", 1, "121", true},  {"是否连号", "连号", 2, "121", false},
      {"是否连号", "连号", 0, "121", true},  {"是否连号", "连号", 3, "221", true},
      {"是否连号", "连号", 2, "221", false}, {"是否连号", "连号", 1, "904", true},
      {"是否连号", "连号", 0, "904", true},  {"是否连号", "连号", 0, "112", true},
      {"是否连号", "连号", 0, "099", true},  {"是否连号", "无连", 0, "555", true},
      {"是否连号", "无连", 0, "135", true},  {"是否连号", "连号", 0, "135", false},
  };
  ExpectVerdicts(cases);
  for (std::string_view number : {"019", "901", "890", "123", "321"}) {
    EXPECT_TRUE(Passes(Chosen("是否连号", "三连", 0), number)) << number;
    EXPECT_FALSE(Passes(Chosen("是否连号", "无连", 0), number)) << number;
    // Positions -1 and 0 go through the class comparison and 1 to 3 through the pair lookup, so
    // both paths must reject a run.
    for (int position = -1; position <= 3; ++position) {
      EXPECT_FALSE(Passes(Chosen("是否连号", "连号", position), number)) << number << " @" << position;
    }
  }
}

TEST(ConsecutiveCriterion, ChooserDisablesThePositionBoxUntilConsecutive) {
  const FilterCriterion *criterion = FindCriterionForChooser("是否连号");
  const ChooserLists lists = criterion->lists();
  EXPECT_EQ(lists.values, (std::vector<std::string>{"无连", "连号", "三连"}));
  EXPECT_EQ(lists.positions, (std::vector<std::string>{"不定位", "百十", "十个", "百个"}));
  EXPECT_FALSE(lists.position_enabled);
  // Fatal on failure, because the calls below go through this pointer.
  ASSERT_NE(criterion->value_chosen, nullptr);
  const ValueChosenEffect consecutive = criterion->value_chosen("连号");
  EXPECT_EQ(consecutive.position_enabled, std::optional<bool>(true));
  EXPECT_FALSE(consecutive.clear_position);
  EXPECT_FALSE(consecutive.positions.has_value());
  for (std::string_view value : {"无连", "三连"}) {
    const ValueChosenEffect other = criterion->value_chosen(value);
    EXPECT_EQ(other.position_enabled, std::optional<bool>(false)) << value;
    EXPECT_TRUE(other.clear_position) << value;
    EXPECT_FALSE(other.positions.has_value()) << value;
  }
}

}  // namespace
}  // namespace filter::testing
