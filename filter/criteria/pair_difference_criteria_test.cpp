/*
 * Checks the criteria that compare the difference of two digits with a chosen value or with typed
 * digits. Counts over the pool come first, one of them repeated by a direct count, then verdicts
 * on single numbers for each pair. The two items number their pairs differently, so the same
 * position index can mean another pair.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::PoolCount;

// For a difference of 1 on one pair this gives 2 * 9 * 10 = 180. The typed text "1 3" keeps 180 +
// 140 + 100 = 420, because the space reads as a 0 and lets equal digits in.
TEST(PairDifferenceCriteria, PoolCounts) {
  // One pair differs by 0 in 10 of its 100 digit pairs and by k > 0 in
  // 2(10 - k); times 10 for the third digit.
  const testing::PoolCase cases[] = {
      {Chosen("位差", "0", 0), 280},
      {Chosen("位差", "1", 0), 438},
      {Chosen("位差", "5", 0), 270},
      {Chosen("位差", "9", 0), 54},
      {Chosen("位差", "0", 1), 100},
      {Chosen("位差", "1", 2), 180},
      {Chosen("位差", "9", 3), 20},
      {Chosen("  自定义位差", "13", 0), 636},
      {Chosen("  自定义位差", "1 3", 3), 420},
      {Chosen("  自定义位差", "9", 0), 54},
      {Chosen("  自定义位差", "9", 2), 20},
      {Chosen("  自定义位差", "", 0), 0},
      {Chosen("  自定义位差", "", 2), 0},
      {Chosen("  自定义位差", "1"), 0},
  };
  testing::ExpectPoolCounts(cases);
  // Repeats the count from the digits: a number with several matching pairs is counted once, so
  // the pair counts cannot simply be added.
  EXPECT_EQ(PoolCount(Chosen("  自定义位差", "13", 0)), testing::CountNumbers([](int h, int t, int u) {
              for (int d : {std::abs(h - t), std::abs(h - u), std::abs(t - u)}) {
                if (d == 1 || d == 3) return true;
              }
              return false;
            }));
}

// "550" passes "1 3" at position 0 through its equal fives, difference 0, but fails at position 1,
// where 5 and 0 differ by 5.
TEST(PairDifferenceCriteria, NumbersOfTheEdgeCases) {
  // 193: 百十 8, 百个 2, 十个 6. "十  个" is item 3 of 位差's list and
  // item 1 of 自定义位差's; both test the tens and units.
  const testing::Verdict cases[] = {
      {Chosen("位差", "0", 0), "112", true},           {Chosen("位差", "0", 0), "121", true},
      {Chosen("位差", "0", 0), "211", true},           {Chosen("位差", "0", 0), "000", true},
      {Chosen("位差", "0", 0), "123", false},          {Chosen("位差", "8", 1), "193", true},
      {Chosen("位差", "2", 2), "193", true},           {Chosen("位差", "6", 3), "193", true},
      {Chosen("位差", "6", 1), "193", false},          {Chosen("  自定义位差", "6", 1), "193", true},
      {Chosen("  自定义位差", "6", 3), "193", false},  {Chosen("  自定义位差", "8", 3), "193", true},
      {Chosen("  自定义位差", "1 3", 0), "550", true}, {Chosen("  自定义位差", "1 3", 1), "550", false},
      {Chosen("  自定义位差", "9", 0), "905", true},   {Chosen("  自定义位差", "9", 1), "905", false},
  };
  testing::ExpectVerdicts(cases);
  // Tries every value, so that a difference "193" does not have is also shown to fail.
  for (int v = 0; v < 10; ++v) {
    const bool expected = v == 8 || v == 2 || v == 6;
    EXPECT_EQ(testing::Passes(Chosen("位差", std::to_string(v), 0), "193"), expected) << v;
  }
}

// With no position given, "位差" yields no test at all, -1, while "自定义位差" above yields one that
// passes nothing, 0.
TEST(PairDifferenceCriteria, APositionOutsideTheListSelectsNoForm) { EXPECT_EQ(PoolCount(Chosen("位差", "1")), -1); }

}  // namespace
}  // namespace filter
