/*
 * Checks the criteria that judge a number by the class of each digit, as a shape place by place or
 * as a ratio of class counts, and the one that ranks the digits as 高, 中 and 低. Expected results
 * are counts over 000-999 worked out by hand, or the exact list values that a number passes.
 * Chosen looks each value up in the live list, so a case naming a missing value fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter::testing {
namespace {

// A shape fixes the class at each place, so 大大大 gives 5 x 5 x 5 = 125. A ratio also counts the
// arrangements: 2:1 has three, hence 375, and 1:1:1 has six, hence 216. For 升降形态 the count is the
// number of digit sets, 120 with three distinct digits and 45 with two.
TEST(ClassShapeCriteria, PoolCounts) {
  // Five of ten digits per class of a two-way scheme; mod 3: four with
  // remainder 0, three each with 1 and 2; 大中小: three, four, three.
  const PoolCase cases[] = {
      {"大小形态", "大大大", -1, 125},  {"大小形态", "小大小", -1, 125},  {"大小比例", "2:1", -1, 375},
      {"奇偶形态", "偶奇偶", -1, 125},  {"奇偶比例", "0:3", -1, 125},     {"质合形态", "质质质", -1, 125},
      {"质合比例", "1:2", -1, 375},     {"除三余形态", "000", -1, 64},    {"除三余形态", "120", -1, 36},
      {"除三余比例", "1:1:1", -1, 216}, {"除三余比例", "3:0:0", -1, 64},  {"除三余比例", "0:0:3", -1, 27},
      {"大中小形态", "中中中", -1, 64}, {"大中小形态", "大中小", -1, 36}, {"大中小比例", "1:1:1", -1, 216},
      {"大中小比例", "0:0:3", -1, 27},  {"大中小比例", "0:3:0", -1, 64},  {"升降形态", "高中低", -1, 120},
      {"升降形态", "高高低", -1, 45},   {"升降形态", "低低高", -1, 45},   {"升降形态", "======", -1, 0},
  };
  ExpectPoolCounts(cases);
  // One reference count by the definition: the pair at 百位 and 个位
  // above the tens digit.
  EXPECT_EQ(PoolCount(Chosen("升降形态", "高低高")), CountNumbers([](int h, int t, int u) { return h == u && h > t; }));
}

// Every list partitions the pool with no value left empty, the separator
// aside; only the three equal digits of 升降形态 ("平") are in no item.
TEST(ClassShapeCriteria, EveryListCoversThePool) {
  struct List {
    std::string_view item;
    // Includes the separator: 升降形态 has twelve shapes and "======", which makes 13.
    std::size_t size;
    int covered;
  };
  // The 990 is six orders of three distinct digits at 120 each plus six shapes with one pair at 45
  // each.
  const List lists[] = {
      {"大小形态", 8, 1000},    {"大小比例", 4, 1000},    {"奇偶形态", 8, 1000},    {"奇偶比例", 4, 1000},
      {"质合形态", 8, 1000},    {"质合比例", 4, 1000},    {"除三余形态", 27, 1000}, {"除三余比例", 10, 1000},
      {"大中小形态", 27, 1000}, {"大中小比例", 10, 1000}, {"升降形态", 13, 990},
  };
  for (const List &list : lists) {
    const std::vector<std::string> values = ValuesOf(list.item);
    EXPECT_EQ(values.size(), list.size) << list.item;
    int total = 0;
    for (const std::string &value : values) {
      const int count = PoolCount(Chosen(list.item, value));
      EXPECT_TRUE(count > 0 || value == "======") << list.item << " " << value;
      total += count;
    }
    EXPECT_EQ(total, list.covered) << list.item;
  }
}

TEST(ClassShapeCriteria, ListOrders) {
  EXPECT_EQ(ValuesOf("大小形态"),
            (std::vector<std::string>{"大大大", "大大小", "大小大", "小大大", "大小小", "小大小", "小小大", "小小小"}));
  EXPECT_EQ(ValuesOf("除三余比例"), (std::vector<std::string>{"3:0:0", "2:1:0", "2:0:1", "1:2:0", "1:1:1", "1:0:2",
                                                              "0:3:0", "0:2:1", "0:1:2", "0:0:3"}));
  EXPECT_EQ(ValuesOf("大中小比例"), ValuesOf("除三余比例"));
  // The last place changes fastest, so index 5 = 0 x 9 + 1 x 3 + 2 holds the first, second and
  // third label.
  EXPECT_EQ(ValuesOf("大中小形态")[5], "大中小");
  EXPECT_EQ(ValuesOf("除三余形态")[5], "012");
  EXPECT_EQ(ValuesOf("升降形态")[6], "======");
  for (std::string_view item : {"大小形态", "升降形态", "大中小比例"}) {
    EXPECT_TRUE(FindCriterionForChooser(item)->lists().positions.empty()) << item;
  }
}

// Digit 1 counts as 质 and 0 as 合. The remainder ratio puts remainder 0 first: 193 leaves 1, 0, 0
// and so has 2:1:0.
TEST(ClassShapeCriteria, NumbersOfTheEdgeCases) {
  // The number passes exactly this value of the item.
  const PassingValues cases[] = {
      {"193", "大小形态", -1, {"小大小"}},   {"193", "大小比例", -1, {"1:2"}},
      {"193", "奇偶形态", -1, {"奇奇奇"}},   {"193", "奇偶比例", -1, {"3:0"}},
      {"193", "质合形态", -1, {"质合质"}},   {"193", "质合比例", -1, {"2:1"}},
      {"193", "除三余形态", -1, {"100"}},    {"193", "除三余比例", -1, {"2:1:0"}},
      {"193", "大中小形态", -1, {"小大中"}}, {"193", "大中小比例", -1, {"1:1:1"}},
      {"193", "升降形态", -1, {"低高中"}},   {"000", "大小形态", -1, {"小小小"}},
      {"000", "奇偶形态", -1, {"偶偶偶"}},   {"000", "质合形态", -1, {"合合合"}},
      {"000", "除三余形态", -1, {"000"}},    {"000", "大小比例", -1, {"0:3"}},
      {"000", "除三余比例", -1, {"3:0:0"}},  {"000", "大中小比例", -1, {"0:0:3"}},
      {"111", "质合形态", -1, {"质质质"}},   {"111", "质合比例", -1, {"3:0"}},
      {"555", "大小形态", -1, {"大大大"}},   {"555", "大中小形态", -1, {"中中中"}},
      {"522", "升降形态", -1, {"高低低"}},   {"555", "升降形态", -1, {}},
  };
  ExpectPassingValues(cases);
}

TEST(ClassShapeCriteria, ApplyUnderEveryNumberTypeAndKeepNothingWithoutAValue) {
  for (NumberType type : {NumberType::kAll, NumberType::kGroupSix, NumberType::kGroupThree}) {
    EXPECT_EQ(PoolCount(Chosen("大小形态", "大大大"), type), 125);
  }
  // The test exists but rejects each number, hence 0; a choice without a test would give -1.
  EXPECT_EQ(PoolCount(Chosen("大小形态", "")), 0);
}

}  // namespace
}  // namespace filter::testing
