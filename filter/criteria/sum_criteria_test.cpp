/*
 * Checks the criteria on the digit sum, its remainders and the rounded mean of the digits,
 * together with the two typed forms. The list criteria are measured against kSumCounts, the
 * distribution of digit sums over 000-999, from which the remainder totals are added up. The typed
 * sums are parsed as whole numbers between separators and the typed means digit by digit, so their
 * cases concentrate on blanks, empty pieces and the length limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/criterion_helpers.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::PoolCount;

// The numbers 000-999 with each digit sum 0..27: the coefficients of
// (1 + x + ... + x^9)^3.
constexpr int kSumCounts[28] = {1,  3,  6,  10, 15, 21, 28, 36, 45, 55, 63, 69, 73, 75,
                                75, 73, 69, 63, 55, 45, 36, 28, 21, 15, 10, 6,  3,  1};

TEST(SumCriteria, ChooserLists) {
  struct Case {
    std::string_view item;
    int values;
  };
  const Case cases[] = {{"和值", 28},        {"  和值除三余", 3}, {"  和值除四余", 4}, {"  和值除五余", 5},
                        {"  和值除六余", 6}, {"  和值除七余", 7}, {"  和值除八余", 8}, {"均值", 10}};
  for (const Case &c : cases) {
    const ChooserLists lists = FindCriterionForChooser(c.item)->lists();
    EXPECT_EQ(lists.values, NumberRange(c.values)) << c.item;
    EXPECT_TRUE(lists.positions.empty() && lists.notice.empty()) << c.item;
    EXPECT_EQ(lists.typed_limit, 0) << c.item;
  }
  const ChooserLists sums = FindCriterionForChooser("  自定义和值")->lists();
  // Ten times the limit of the typed means, because a sum may take two digits and needs a
  // separator.
  EXPECT_EQ(sums.typed_limit, 50);
  EXPECT_EQ(sums.notice, "   请您注意：输入的和值必须用‘-’或一个空格分隔，否则会出错！");
  EXPECT_TRUE(sums.values.empty() && sums.positions.empty());
  const ChooserLists means = FindCriterionForChooser("  自定义均值")->lists();
  EXPECT_EQ(means.typed_limit, 5);
  EXPECT_TRUE(means.values.empty() && means.positions.empty() && means.notice.empty());
}

TEST(SumCriteria, ListValuesCountTheirSums) {
  for (int v = 0; v < 28; ++v) EXPECT_EQ(PoolCount(Chosen("和值", std::to_string(v))), kSumCounts[v]) << v;
  const std::string_view remainder_items[] = {"  和值除三余", "  和值除四余", "  和值除五余",
                                              "  和值除六余", "  和值除七余", "  和值除八余"};
  for (int modulus = 3; modulus <= 8; ++modulus) {
    for (int v = 0; v < modulus; ++v) {
      int expected = 0;
      // Adds each sum that leaves v: remainder 7 by 8 takes sums 7, 15 and 23, so 36 + 73 + 15 =
      // 124.
      for (int sum = v; sum < 28; sum += modulus) expected += kSumCounts[sum];
      EXPECT_EQ(PoolCount(Chosen(remainder_items[modulus - 3], std::to_string(v))), expected) << modulus << " " << v;
    }
  }
  // The mean is the sum over three, rounded to the nearest digit. Mean 0 takes sums 0 and 1 (1 + 3
  // = 4), mean 1 takes sums 2 to 4 (6 + 10 + 15 = 31), and mean 9 only 26 and 27.
  const int means[10] = {4, 31, 85, 163, 217, 217, 163, 85, 31, 4};
  for (int v = 0; v < 10; ++v) EXPECT_EQ(PoolCount(Chosen("均值", std::to_string(v))), means[v]) << v;
}

// An empty piece before a separator reads as 0 and adds the single number 000, while nothing after
// a final "-" adds nothing. "1012" is one number that no digit sum reaches. In the typed means a
// blank is itself a digit 0, which adds the 4 numbers of mean 0.
TEST(SumCriteria, TypedValuesCounts) {
  const testing::PoolCase cases[] = {
      {Chosen("  自定义和值", "10-12-15"), 63 + 73 + 73},
      {Chosen("  自定义和值", "10 12 15"), 63 + 73 + 73},
      // Cut at "-" alone: the first piece "10 12" reads as 10.
      {Chosen("  自定义和值", "10 12-15"), 63 + 73},
      // Two blanks leave an empty piece, which reads 0.
      {Chosen("  自定义和值", "10  12"), 63 + 73 + 1},
      {Chosen("  自定义和值", "10-"), 63},
      {Chosen("  自定义和值", "-10"), 1 + 63},
      {Chosen("  自定义和值", "1012"), 0},
      {Chosen("  自定义和值", "x"), 1},
      {Chosen("  自定义和值", ""), 0},
      {Chosen("  自定义和值", "２７"), 1},
      {Chosen("  自定义均值", "19"), 31 + 4},
      {Chosen("  自定义均值", "1 9"), 31 + 4 + 4},
      {Chosen("  自定义均值", ""), 0},
  };
  testing::ExpectPoolCounts(cases);
}

TEST(SumCriteria, CustomSumsAreReadFromTheFirstFiftyBytes) {
  // 24 blanks and "1" make 25 bytes; twice that ends on "1", which is read.
  std::string typed;
  for (int i = 0; i < 2; ++i) typed += std::string(24, ' ') + "1";
  ASSERT_EQ(typed.size(), 50u);
  EXPECT_EQ(PoolCount(Chosen("  自定义和值", typed)), 1 + 3);
  // The 51st byte must be cut off. Read together with the last "1" it would form 13 and add 75
  // numbers.
  EXPECT_EQ(PoolCount(Chosen("  自定义和值", typed + "3")), 1 + 3);
}

// The mean cases sit on the rounding borders: 011 sums to 2 and rounds up to 1, 100 sums to 1 and
// rounds down to 0, 899 with 26 reaches 9 while 799 with 25 stays at 8.
TEST(SumCriteria, NumbersOfTheEdgeCases) {
  const testing::Verdict cases[] = {
      {Chosen("和值", "0"), "000", true},         {Chosen("和值", "27"), "999", true},
      {Chosen("和值", "1"), "010", true},         {Chosen("和值", "1"), "011", false},
      {Chosen("  和值除八余", "7"), "779", true}, {Chosen("  和值除八余", "7"), "889", false},
      {Chosen("均值", "0"), "100", true},         {Chosen("均值", "1"), "011", true},
      {Chosen("均值", "0"), "011", false},        {Chosen("均值", "9"), "899", true},
      {Chosen("均值", "9"), "799", false},        {Chosen("  自定义均值", "1 9"), "000", true},
  };
  testing::ExpectVerdicts(cases);
}

}  // namespace
}  // namespace filter
