/*
 * Checks the criteria on the classes 天, 地 and 人 and the one on digit pairs that sum to 9 or differ
 * by 5. Pool counts are fixed as numbers, and for the pair criterion also compared with a direct
 * count. Sample numbers are listed with the values they pass. A run with shuffled digits shows
 * that the classes follow the digits in force while the pair criterion does not, and the last test
 * covers list order and choices that have no test.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter::testing {
namespace {

// The classes hold 3, 3 and 4 digits, so 天地人 keeps 3 * 3 * 4 = 36 numbers. The ratio 1:1:1 allows
// all six orders, 216, and 2:0:1 allows three places for the 人, 3 * 3 * 4 * 3 = 108.
TEST(HeavenEarthManCriteria, PoolCounts) {
  // 天 3 7 8, 地 1 2 6, 人 0 4 5 9.
  const PoolCase cases[] = {
      {"天地人形态", "天天天", -1, 27}, {"天地人形态", "人人人", -1, 64}, {"天地人形态", "天地人", -1, 36},
      {"天地人比例", "1:1:1", -1, 216}, {"天地人比例", "0:3:0", -1, 27},  {"天地人比例", "2:0:1", -1, 108},
      {"和九差五", "无", -1, 562},      {"和九差五", "有", -1, 438},      {"和九差五", "和9", -1, 270},
      {"和九差五", "差5", -1, 270},
  };
  ExpectPoolCounts(cases);
  // True when at least one of the three pairs of places holds; equal digits at different places
  // still form a pair.
  const auto pairs = [](int h, int t, int u, auto holds) { return holds(h, t) || holds(h, u) || holds(t, u); };
  const auto sum9 = [](int a, int b) { return a + b == 9; };
  const auto diff5 = [](int a, int b) { return a - b == 5 || b - a == 5; };
  // "无" needs both relations to be absent from every pair, so its 562 and the 438 of "有" make up
  // the 1000.
  EXPECT_EQ(PoolCount(Chosen("和九差五", "无")),
            CountNumbers([&](int h, int t, int u) { return !pairs(h, t, u, sum9) && !pairs(h, t, u, diff5); }));
  EXPECT_EQ(PoolCount(Chosen("和九差五", "差5")),
            CountNumbers([&](int h, int t, int u) { return pairs(h, t, u, diff5); }));
}

// Ratios are written 天:地:人. In "272" the digits are 地天地, so the ratio is 1:2:0, and 2 with 7 both
// sums to 9 and differs by 5, so three pair values pass together.
TEST(HeavenEarthManCriteria, WorkedExamples) {
  const PassingValues cases[] = {
      {"193", "天地人形态", -1, {"地人天"}},
      {"193", "天地人比例", -1, {"1:1:1"}},
      {"193", "和九差五", -1, {"无"}},
      {"378", "天地人形态", -1, {"天天天"}},
      {"378", "天地人比例", -1, {"3:0:0"}},
      {"378", "和九差五", -1, {"有", "差5"}},
      {"180", "天地人形态", -1, {"地天人"}},
      {"180", "天地人比例", -1, {"1:1:1"}},
      {"180", "和九差五", -1, {"有", "和9"}},
      {"050", "天地人形态", -1, {"人人人"}},
      {"050", "天地人比例", -1, {"0:0:3"}},
      {"050", "和九差五", -1, {"有", "差5"}},
      {"272", "天地人形态", -1, {"地天地"}},
      {"272", "天地人比例", -1, {"1:2:0"}},
      {"272", "和九差五", -1, {"有", "和9", "差5"}},
      {"000", "天地人形态", -1, {"人人人"}},
      {"000", "天地人比例", -1, {"0:0:3"}},
      {"000", "和九差五", -1, {"无"}},
      {"450", "天地人形态", -1, {"人人人"}},
      {"450", "天地人比例", -1, {"0:0:3"}},
      {"450", "和九差五", -1, {"有", "和9", "差5"}},
      {"999", "天地人形态", -1, {"人人人"}},
      {"999", "天地人比例", -1, {"0:0:3"}},
      {"999", "和九差五", -1, {"无"}},
      {"555", "天地人形态", -1, {"人人人"}},
      {"555", "天地人比例", -1, {"0:0:3"}},
      {"555", "和九差五", -1, {"无"}},
  };
  ExpectPassingValues(cases);
}

TEST(HeavenEarthManCriteria, ClassesFollowTheShuffledDigitsInTransformMode) {
  stats::DigitClasses transformed = DefaultClasses();
  transformed.SetTransformMode(1);
  // 地 at positions 0, 1, 5: 9 8 4; 天 at 2, 6, 7: 7 3 2; 人 the rest.
  transformed.SetShuffledDigits({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  // 7, 3 and 2 stand at positions 2, 6 and 7 of the shuffled digits, all of them 天.
  EXPECT_TRUE(Passes(Chosen("天地人形态", "天天天"), "732", NumberType::kAll, transformed));
  // "378" is 天天天 under the default classes, but 8 now stands at position 1 and is 地.
  EXPECT_FALSE(Passes(Chosen("天地人形态", "天天天"), "378", NumberType::kAll, transformed));
  EXPECT_TRUE(Passes(Chosen("天地人形态", "地人天"), "952", NumberType::kAll, transformed));
  // Shuffling changes which digits a class holds but not how many, so these counts equal the
  // default ones.
  EXPECT_EQ(PoolCount(Chosen("天地人比例", "1:1:1"), NumberType::kAll, transformed), 216);
  EXPECT_EQ(PoolCount(Chosen("天地人比例", "0:0:3"), NumberType::kAll, transformed), 64);
  // The sum-nine test depends on the number alone.
  EXPECT_EQ(PoolCount(Chosen("和九差五", "有"), NumberType::kAll, transformed), 438);
}

TEST(HeavenEarthManCriteria, ChooserAndCasesWithoutATest) {
  const std::vector<std::string> shapes = ValuesOf("天地人形态");
  // Guards the indexing below; three classes at three places give 27 shapes.
  ASSERT_EQ(shapes.size(), 27u);
  // The last place changes fastest, so the first place moves on to 地 only after nine shapes.
  EXPECT_EQ(shapes[1], "天天地");
  EXPECT_EQ(shapes[9], "地天天");
  // Three digits can be split into three ordered counts in ten ways.
  EXPECT_EQ(ValuesOf("天地人比例").size(), 10u);
  EXPECT_EQ(ValuesOf("和九差五"), (std::vector<std::string>{"无", "有", "和9", "差5"}));
  for (std::string_view item : {"天地人形态", "天地人比例", "和九差五"}) {
    EXPECT_TRUE(FindCriterionForChooser(item)->lists().positions.empty()) << item;
  }
  // 和九差五 goes by the value index alone; an index outside 0-3 has no
  // test.
  StageChoice by_index = Chosen("和九差五", "和9");
  // The text no longer matches a value, yet index 2 still selects "和9" and its 270 numbers.
  by_index.value = "whatever";
  EXPECT_EQ(PoolCount(by_index), 270);
  for (int index : {-1, 4}) {
    by_index.value_index = index;
    EXPECT_EQ(PoolCount(by_index), -1) << index;
  }
  // An empty value does get a test here, one that matches no shape, hence 0 and not -1.
  EXPECT_EQ(PoolCount(Chosen("天地人形态", "")), 0);
}

}  // namespace
}  // namespace filter::testing
