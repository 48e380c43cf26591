#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::CountNumbers;
using testing::DefaultClasses;
using testing::Passes;
using testing::PoolCount;
using testing::ValuesOf;

TEST(HeavenEarthManCriteria, PoolCounts) {
  struct Case {
    std::string_view item;
    std::string_view value;
    int count;
  };
  // 天 3 7 8, 地 1 2 6, 人 0 4 5 9.
  const Case cases[] = {
      {"天地人形态", "天天天", 27}, {"天地人形态", "人人人", 64}, {"天地人形态", "天地人", 36},
      {"天地人比例", "1:1:1", 216}, {"天地人比例", "0:3:0", 27},  {"天地人比例", "2:0:1", 108},
      {"和九差五", "无", 562},      {"和九差五", "有", 438},      {"和九差五", "和9", 270},
      {"和九差五", "差5", 270},
  };
  for (const Case &c : cases) EXPECT_EQ(PoolCount(Chosen(c.item, c.value)), c.count) << c.item << " " << c.value;
  const auto pairs = [](int h, int t, int u, auto holds) { return holds(h, t) || holds(h, u) || holds(t, u); };
  const auto sum9 = [](int a, int b) { return a + b == 9; };
  const auto diff5 = [](int a, int b) { return a - b == 5 || b - a == 5; };
  EXPECT_EQ(PoolCount(Chosen("和九差五", "无")),
            CountNumbers([&](int h, int t, int u) { return !pairs(h, t, u, sum9) && !pairs(h, t, u, diff5); }));
  EXPECT_EQ(PoolCount(Chosen("和九差五", "差5")),
            CountNumbers([&](int h, int t, int u) { return pairs(h, t, u, diff5); }));
}

TEST(HeavenEarthManCriteria, WorkedExamples) {
  struct Case {
    std::string_view number;
    std::string_view shape;
    std::string_view ratio;
    std::vector<std::string_view> sum_nine;
  };
  const Case cases[] = {
      {"193", "地人天", "1:1:1", {"无"}},
      {"378", "天天天", "3:0:0", {"有", "差5"}},
      {"180", "地天人", "1:1:1", {"有", "和9"}},
      {"050", "人人人", "0:0:3", {"有", "差5"}},
      {"272", "地天地", "1:2:0", {"有", "和9", "差5"}},
      {"000", "人人人", "0:0:3", {"无"}},
      {"450", "人人人", "0:0:3", {"有", "和9", "差5"}},
      {"999", "人人人", "0:0:3", {"无"}},
      {"555", "人人人", "0:0:3", {"无"}},
  };
  for (const Case &c : cases) {
    for (const std::string &value : ValuesOf("天地人形态")) {
      EXPECT_EQ(Passes(Chosen("天地人形态", value), c.number), value == c.shape) << c.number << " " << value;
    }
    for (const std::string &value : ValuesOf("天地人比例")) {
      EXPECT_EQ(Passes(Chosen("天地人比例", value), c.number), value == c.ratio) << c.number << " " << value;
    }
    for (const std::string &value : ValuesOf("和九差五")) {
      const bool expected = std::find(c.sum_nine.begin(), c.sum_nine.end(), value) != c.sum_nine.end();
      EXPECT_EQ(Passes(Chosen("和九差五", value), c.number), expected) << c.number << " " << value;
    }
  }
}

TEST(HeavenEarthManCriteria, ClassesFollowTheShuffledDigitsInTransformMode) {
  stats::DigitClasses transformed = DefaultClasses();
  transformed.SetTransformMode(1);
  // 地 at positions 0, 1, 5: 9 8 4; 天 at 2, 6, 7: 7 3 2; 人 the rest.
  transformed.SetShuffledDigits({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  EXPECT_TRUE(Passes(Chosen("天地人形态", "天天天"), "732", NumberType::kAll, transformed));
  EXPECT_FALSE(Passes(Chosen("天地人形态", "天天天"), "378", NumberType::kAll, transformed));
  EXPECT_TRUE(Passes(Chosen("天地人形态", "地人天"), "952", NumberType::kAll, transformed));
  EXPECT_EQ(PoolCount(Chosen("天地人比例", "1:1:1"), NumberType::kAll, transformed), 216);
  EXPECT_EQ(PoolCount(Chosen("天地人比例", "0:0:3"), NumberType::kAll, transformed), 64);
  // The sum-nine test depends on the number alone.
  EXPECT_EQ(PoolCount(Chosen("和九差五", "有"), NumberType::kAll, transformed), 438);
}

TEST(HeavenEarthManCriteria, ChooserAndCasesWithoutATest) {
  const std::vector<std::string> shapes = ValuesOf("天地人形态");
  ASSERT_EQ(shapes.size(), 27u);
  EXPECT_EQ(shapes[1], "天天地");
  EXPECT_EQ(shapes[9], "地天天");
  EXPECT_EQ(ValuesOf("天地人比例").size(), 10u);
  EXPECT_EQ(ValuesOf("和九差五"), (std::vector<std::string>{"无", "有", "和9", "差5"}));
  for (std::string_view item : {"天地人形态", "天地人比例", "和九差五"}) {
    EXPECT_TRUE(FindCriterionForChooser(item)->lists().positions.empty()) << item;
  }
  // 和九差五 goes by the value index alone; an index outside 0-3 has no
  // test.
  StageChoice by_index = Chosen("和九差五", "和9");
  by_index.value = "whatever";
  EXPECT_EQ(PoolCount(by_index), 270);
  for (int index : {-1, 4}) {
    by_index.value_index = index;
    EXPECT_EQ(PoolCount(by_index), -1) << index;
  }
  EXPECT_EQ(PoolCount(Chosen("天地人形态", "")), 0);
}

}  // namespace
}  // namespace filter
