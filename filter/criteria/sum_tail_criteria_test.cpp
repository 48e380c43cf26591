/*
 * Checks the sum-tail entries from three sides: the lists their boxes offer, how many pool numbers
 * a choice keeps, and the verdict on single numbers. Chosen turns an entry name and a value or
 * typed text into a choice, which the shared test helpers then apply.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/criterion_helpers.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::PoolCount;

TEST(SumTailCriteria, ChooserLists) {
  struct Case {
    std::string_view item;
    int values;
  };
  for (const Case &c : {Case{"和尾", 10}, Case{"  和尾除三余", 3}, Case{"  和尾除五余", 5}}) {
    const ChooserLists lists = FindCriterionForChooser(c.item)->lists();
    EXPECT_EQ(lists.values, NumberRange(c.values)) << c.item;
    EXPECT_TRUE(lists.positions.empty()) << c.item;
  }
  const ChooserLists typed = FindCriterionForChooser("  自定义和尾")->lists();
  EXPECT_EQ(typed.typed_limit, 5);
  EXPECT_TRUE(typed.values.empty() && typed.positions.empty() && typed.notice.empty());
}

TEST(SumTailCriteria, PoolCounts) {
  // Each tail is the tail of exactly 100 numbers (the units digit picks it).
  const testing::PoolCase cases[] = {
      {Chosen("和尾", "0"), 100},           {Chosen("和尾", "7"), 100},
      {Chosen("  和尾除三余", "0"), 400},   {Chosen("  和尾除三余", "1"), 300},
      {Chosen("  和尾除三余", "2"), 300},   {Chosen("  和尾除五余", "0"), 200},
      {Chosen("  和尾除五余", "4"), 200},   {Chosen("  自定义和尾", "135"), 300},
      {Chosen("  自定义和尾", "1 3"), 300}, {Chosen("  自定义和尾", "1133"), 200},
      {Chosen("  自定义和尾", ""), 0},      {Chosen("  自定义和尾", "中"), 100},
  };
  // Tails 0, 3, 6 and 9 leave 0 by 3, hence 400 numbers against 300 for remainders 1 and 2. In
  // typed text a space or 中 counts as the digit 0, a repeated digit counts once, and an empty text
  // passes nothing.
  testing::ExpectPoolCounts(cases);
}

TEST(SumTailCriteria, NumbersOfTheEdgeCases) {
  const testing::Verdict cases[] = {
      {Chosen("和尾", "7"), "999", true},
      {Chosen("和尾", "7"), "016", true},
      {Chosen("和尾", "7"), "789", false},
      // The remainder is of the tail: 555 has the sum 15 and the tail 5.
      {Chosen("  和尾除三余", "2"), "555", true},
      {Chosen("  和尾除三余", "0"), "555", false},
      {Chosen("  和尾除五余", "4"), "009", true},
      {Chosen("  和尾除五余", "4"), "005", false},
      {Chosen("  自定义和尾", "1 3"), "000", true},
      {Chosen("  自定义和尾", "1 3"), "002", false},
  };
  testing::ExpectVerdicts(cases);
  for (int v = 0; v < 3; ++v) {
    // With two leading zeros the digit sum is the last digit itself, so these ten numbers cover
    // each tail once.
    for (int tail = 0; tail < 10; ++tail) {
      const std::string number = "00" + std::to_string(tail);
      EXPECT_EQ(testing::Passes(Chosen("  和尾除三余", std::to_string(v)), number), tail % 3 == v) << v << number;
    }
  }
}

}  // namespace
}  // namespace filter
