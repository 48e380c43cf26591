/*
 * Checks the two criteria on the last digit of a pair sum, one picked from a list and one typed as
 * a set of digits. Fixed pool counts and verdicts on 193 cover each alone, and a comparison of
 * their number masks ties the two together, since they list the same pairs in a different order.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::PoolCount;

// Tail 0 in any pair gives 272 and tail 1 gives 270. All three pairs can share an even tail, as
// 000 and 555 do for 0, so 300 - 30 + 2; an odd tail would need twice a digit to end in an odd
// digit. A typed "a" reads as 0, and a repeated digit adds nothing.
TEST(PairSumTailCriteria, PoolCounts) {
  // Each tail of one pair: 10 of its 100 digit pairs, times 10 for the
  // third digit.
  const testing::PoolCase cases[] = {
      {Chosen("位合", "0", 0), 272},
      {Chosen("位合", "1", 0), 270},
      {Chosen("位合", "5", 1), 100},
      {Chosen("位合", "5", 3), 100},
      {Chosen("  自定义位合", "0", 0), 272},
      {Chosen("  自定义位合", "24", 0), 496},
      {Chosen("  自定义位合", "24", 1), 200},
      {Chosen("  自定义位合", "5a", 1), 200},
      {Chosen("  自定义位合", "55", 1), 100},
      // Read as its first five bytes.
      {Chosen("  自定义位合", "0123456789", 2), 500},
      {Chosen("  自定义位合", "", 0), 0},
      {Chosen("  自定义位合", "1"), 0},
  };
  testing::ExpectPoolCounts(cases);
  EXPECT_EQ(PoolCount(Chosen("位合", "2", 0)), testing::CountNumbers([](int h, int t, int u) {
              return (h + t) % 10 == 2 || (h + u) % 10 == 2 || (t + u) % 10 == 2;
            }));
}

// The blank in "1 3" reads as digit 0, which is why it accepts 193 while "13" does not.
TEST(PairSumTailCriteria, NumbersOfTheEdgeCases) {
  // 193: tails 百十 0, 百个 4, 十个 2.
  const testing::Verdict cases[] = {
      {Chosen("位合", "0", 0), "193", true},           {Chosen("位合", "2", 0), "193", true},
      {Chosen("位合", "4", 0), "193", true},           {Chosen("位合", "2", 2), "193", false},
      {Chosen("  自定义位合", "24", 2), "193", true},  {Chosen("  自定义位合", "24", 3), "193", false},
      {Chosen("  自定义位合", "13", 0), "193", false}, {Chosen("  自定义位合", "1 3", 0), "193", true},
  };
  testing::ExpectVerdicts(cases);
  for (int v = 0; v < 10; ++v) {
    // These are the three tails 193 does have; the other seven must all reject it.
    if (v == 0 || v == 2 || v == 4) continue;
    EXPECT_FALSE(testing::Passes(Chosen("位合", std::to_string(v), 0), "193")) << v;
  }
}

TEST(PairSumTailCriteria, TheSamePairTextTestsTheSamePairInBothLists) {
  // "十  个" is item 3 of 位合's list and item 1 of 自定义位合's.
  for (int v = 0; v < 10; ++v) {
    const std::string value = std::to_string(v);
    EXPECT_EQ(NumberMask(*testing::TestOf(Chosen("位合", value, 3))),
              NumberMask(*testing::TestOf(Chosen("  自定义位合", value, 1))))
        << v;
    // The outer pairs trade places between the lists, so index 1 here must match index 3 there,
    // the reverse of the check above.
    EXPECT_EQ(NumberMask(*testing::TestOf(Chosen("位合", value, 1))),
              NumberMask(*testing::TestOf(Chosen("  自定义位合", value, 3))))
        << v;
  }
}

// The list criterion yields no test here, whereas the typed one without a position yields a test
// that passes nothing, counted as 0 in PoolCounts.
TEST(PairSumTailCriteria, APositionOutsideTheListSelectsNoForm) { EXPECT_EQ(PoolCount(Chosen("位合", "1")), -1); }

}  // namespace
}  // namespace filter
