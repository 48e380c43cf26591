/*
 * Checks the criteria that sort the digits of a number and look at one rank or at where the middle
 * digit lies between the ends. Table rows give item, value, position and the expected count or
 * verdict; -1 as position means none was chosen. Counts that are awkward to derive by hand are
 * compared with a brute-force count through Middle, and the last test covers the lists and the
 * choices that build no test.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter::testing {
namespace {

int Middle(int h, int t, int u) { return Sorted(h, t, u)[1]; }

// Rows with position 0 and -1 agree at 216 because any place up to 0 leaves the digit free to
// stand anywhere. Naming a place keeps two of the six orders of each set, hence 72.
TEST(SortedDigitCriteria, PoolCounts) {
  // 组六: C(9, 2) sets with smallest 0, six orders each, two with the 0 in
  // front; middle 5: 5 * 4 sets. Middle offsets: 20 arithmetic sets (120
  // numbers) and the ten 豹子 centred, the rest of 组六 split evenly, 组三
  // 135 either way.
  const PoolCase cases[] = {
      {"组六小号", "0", 0, 216},     {"组六小号", "0", 1, 72},      {"组六小号", "0", -1, 216},
      {"组六小号", "7", 0, 6},       {"组六中号", "5", 0, 120},     {"组六中号", "5", 2, 40},
      {"组六大号", "2", 0, 6},       {"组六大号", "9", 3, 72},      {"中号偏移", "左偏", -1, 435},
      {"中号偏移", "居中", -1, 130}, {"中号偏移", "右偏", -1, 435}, {"  自定义散号", "", -1, 0},
  };
  ExpectPoolCounts(cases);
  for (int m = 0; m <= 9; ++m) {
    EXPECT_EQ(PoolCount(Chosen("散号", std::to_string(m))),
              CountNumbers([m](int h, int t, int u) { return Middle(h, t, u) == m; }))
        << m;
  }
  // Builds a predicate that holds its own copy of the digits, so it stays valid after the call
  // returns.
  const auto middle_in = [](std::vector<int> digits) {
    return [digits](int h, int t, int u) {
      return std::find(digits.begin(), digits.end(), Middle(h, t, u)) != digits.end();
    };
  };
  EXPECT_EQ(PoolCount(Chosen("  自定义散号", "37")), CountNumbers(middle_in({3, 7})));
  // The blank is read as digit 0 and widens the set from {3, 7} to {0, 3, 7}.
  EXPECT_EQ(PoolCount(Chosen("  自定义散号", "3 7")), CountNumbers(middle_in({3, 0, 7})));
  // Five characters are read, so the typed 6 has no effect.
  EXPECT_EQ(PoolCount(Chosen("  自定义散号", "123456")), CountNumbers(middle_in({1, 2, 3, 4, 5})));
}

// Repeated digits keep their rank when sorted: 505 becomes 0, 5, 5 with middle 5, but 500 becomes
// 0, 0, 5 with middle 0. The 组六 items reject 100 and 000 before any digit is compared, since those
// numbers repeat a digit.
TEST(SortedDigitCriteria, NumbersOfTheEdgeCases) {
  const Verdict cases[] = {
      {"散号", "5", -1, "159", true},           {"散号", "5", -1, "951", true},
      {"散号", "5", -1, "156", true},           {"散号", "5", -1, "505", true},
      {"散号", "5", -1, "555", true},           {"散号", "5", -1, "500", false},
      {"散号", "5", -1, "567", false},          {"组六小号", "0", 0, "102", true},
      {"组六小号", "0", 0, "980", true},        {"组六小号", "0", 0, "100", false},
      {"组六小号", "0", 0, "000", false},       {"组六小号", "0", 1, "012", true},
      {"组六小号", "0", 1, "102", false},       {"组六中号", "5", 2, "456", true},
      {"组六中号", "5", 2, "546", false},       {"组六大号", "9", 3, "129", true},
      {"组六大号", "9", 3, "192", false},       {"中号偏移", "居中", -1, "135", true},
      {"中号偏移", "居中", -1, "777", true},    {"中号偏移", "左偏", -1, "125", true},
      {"中号偏移", "左偏", -1, "112", true},    {"中号偏移", "右偏", -1, "145", true},
      {"中号偏移", "右偏", -1, "122", true},    {"中号偏移", "居中", -1, "122", false},
      {"  自定义散号", "37", -1, "237", true},  {"  自定义散号", "37", -1, "173", true},
      {"  自定义散号", "37", -1, "377", true},  {"  自定义散号", "37", -1, "100", false},
      {"  自定义散号", "3 7", -1, "100", true}, {"  自定义散号", "3 7", -1, "009", true},
  };
  ExpectVerdicts(cases);
  // Largest digit 2 with three distinct digits leaves only the set {0, 1, 2}; these are its six
  // orders.
  for (std::string_view n : {"012", "021", "102", "120", "201", "210"}) {
    EXPECT_TRUE(Passes(Chosen("组六大号", "2", 0), n)) << n;
  }
}

TEST(SortedDigitCriteria, ChooserAndCasesWithoutATest) {
  EXPECT_EQ(ValuesOf("散号").size(), 10u);
  // The lists stop where three distinct digits no longer fit: the smallest can be at most 7, as in
  // 789, the middle starts at 1 and the largest ends at 9.
  EXPECT_EQ(ValuesOf("组六小号"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(ValuesOf("组六中号").front(), "1");
  EXPECT_EQ(ValuesOf("组六大号").back(), "9");
  EXPECT_EQ(ValuesOf("中号偏移"), (std::vector<std::string>{"左偏", "居中", "右偏"}));
  EXPECT_EQ(FindCriterionForChooser("组六中号")->lists().positions,
            (std::vector<std::string>{"不定位", "百 位", "十 位", "个 位"}));
  const ChooserLists custom = FindCriterionForChooser("  自定义散号")->lists();
  EXPECT_EQ(custom.typed_limit, 5);
  EXPECT_TRUE(custom.values.empty());
  EXPECT_TRUE(custom.positions.empty());
  EXPECT_TRUE(custom.notice.empty());
  // 中号偏移 without one of its three values has no test.
  EXPECT_EQ(PoolCount(Chosen("中号偏移", "")), -1);
  StageChoice other = Chosen("中号偏移", "居中");
  // A fragment shared by two of the values. It must give no test, because values are matched
  // whole.
  other.value = "偏";
  EXPECT_EQ(PoolCount(other), -1);
}

}  // namespace
}  // namespace filter::testing
