/*
 * Checks the criteria built on three five-digit custom classes: 笑/眯 for in or out of A, 乐/呵 for B
 * and 顺/利 for C. Counts over the 1000 numbers are compared with products of class sizes or with a
 * direct count by digit predicates, where InA and SpanEnds serve as an independent reference.
 * Sample numbers are then listed with the values they pass. The later tests hand in changed
 * classes, to show that a criterion reads the classes of the run, and pin down the chooser lists
 * and an index past their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter::testing {
namespace {

// The default members: A 0 2 3 4 9, B 1 2 5 6 9, C 1 2 4 6 8.
bool InA(int d) { return d == 0 || d == 2 || d == 3 || d == 4 || d == 9; }

// The span-end digits (largest, smallest) in the order in which they first
// stand; false for three equal digits.
bool SpanEnds(int h, int t, int u, int &first, int &second) {
  const int digits[] = {h, t, u};
  const int high = std::max({h, t, u});
  const int low = std::min({h, t, u});
  // Three equal digits have no two ends, so the outputs stay untouched and a caller must check the
  // result before it reads them.
  if (high == low) return false;
  for (int d : digits) {
    if (d == high || d == low) {
      first = d;
      // The end met first decides the order: "193" gives 1 then 9, while "805" gives 8 then 0. In
      // "211" the leading 2 is the largest, so the ends are 2 and 1 and the repeated 1 changes
      // nothing.
      second = d == high ? low : high;
      return true;
    }
  }
  return false;
}

// Each class holds five of the ten digits, so a fixed three-place shape keeps 5 * 5 * 5 = 125
// numbers. A 2:1 ratio can be arranged in three ways and keeps 375; a pair shape leaves the third
// digit free and keeps 5 * 5 * 10 = 250.
TEST(CustomClassCriteria, PoolCounts) {
  const PoolCase cases[] = {
      {"笑眯比例", "3:0", -1, 125},    {"笑眯比例", "2:1", -1, 375},    {"乐呵比例", "0:3", -1, 125},
      {"顺利比例", "1:2", -1, 375},    {"笑眯形态", "眯笑笑", -1, 125}, {"乐呵形态", "呵呵乐", -1, 125},
      {"顺利形态", "利利利", -1, 125}, {"Tav双位形态", "笑笑", 0, 250}, {"Tav双位形态", "呵乐", 1, 250},
      {"Tav双位形态", "利利", 2, 250},
  };
  ExpectPoolCounts(cases);
  struct SpanCase {
    std::string_view value;
    bool (*first_ok)(int);
    bool (*second_ok)(int);
  };
  const SpanCase span_cases[] = {
      {"大小", [](int d) { return d >= 5; }, [](int d) { return d <= 4; }},
      {"小小", [](int d) { return d <= 4; }, [](int d) { return d <= 4; }},
      {"笑眯", InA, [](int d) { return !InA(d); }},
      {"眯眯", [](int d) { return !InA(d); }, [](int d) { return !InA(d); }},
  };
  for (const SpanCase &c : span_cases) {
    const int expected = CountNumbers([&c](int h, int t, int u) {
      int first = 0, second = 0;
      // The order of the terms matters: the predicates see the ends only after SpanEnds has set
      // them. Otherwise a 豹子 would be judged by the two initial zeros.
      return SpanEnds(h, t, u, first, second) && c.first_ok(first) && c.second_ok(second);
    });
    EXPECT_EQ(PoolCount(Chosen("Tav跨形态", c.value)), expected) << c.value;
  }
  // The four blocks of Tav跨形态 each cover every number but the ten 豹子.
  const std::vector<std::string> values = ValuesOf("Tav跨形态");
  // Stops the test here on a wrong size, as the loop below indexes up to values[15].
  ASSERT_EQ(values.size(), 16u);
  for (std::size_t block = 0; block < 4; ++block) {
    int total = 0;
    // The four values of a block exclude one another, so their counts add up without overlap to
    // 1000 - 10 = 990.
    for (std::size_t i = 0; i < 4; ++i) total += PoolCount(Chosen("Tav跨形态", values[4 * block + i]));
    EXPECT_EQ(total, 990) << block;
  }
}

TEST(CustomClassCriteria, WorkedExamples) {
  // At position 0 where the item has positions.
  const PassingValues cases[] = {
      {"193", "笑眯形态", 0, {"眯笑笑"}},
      {"193", "乐呵形态", 0, {"乐乐呵"}},
      {"193", "顺利形态", 0, {"顺利利"}},
      {"193", "笑眯比例", 0, {"2:1"}},
      {"193", "顺利比例", 0, {"1:2"}},
      {"193", "Tav双位形态", 0, {"眯笑", "乐乐", "顺利"}},
      {"193", "Tav跨形态", 0, {"小大", "眯笑", "乐乐", "顺利"}},
      {"805", "笑眯形态", 0, {"眯笑眯"}},
      {"805", "乐呵形态", 0, {"呵呵乐"}},
      {"805", "Tav跨形态", 0, {"大小", "眯笑", "呵呵", "顺利"}},
      {"211", "Tav跨形态", 0, {"小小", "笑眯", "乐乐", "顺顺"}},
      {"121", "Tav跨形态", 0, {"小小", "眯笑", "乐乐", "顺顺"}},
      {"000", "笑眯形态", 0, {"笑笑笑"}},
      {"000", "Tav双位形态", 0, {"笑笑", "呵呵", "利利"}},
      {"000", "Tav跨形态", 0, {}},
      {"555", "Tav跨形态", 0, {}},
  };
  ExpectPassingValues(cases);
  // Pairs: "百  十" keeps "391" (3 and 9 in A), not "193"; "十  个" keeps "193".
  EXPECT_TRUE(Passes(Chosen("Tav双位形态", "笑笑", 0), "391"));
  // The pair "百  十" of "193" is 1 and 9, and 1 is not in A.
  EXPECT_FALSE(Passes(Chosen("Tav双位形态", "笑笑", 0), "193"));
  EXPECT_TRUE(Passes(Chosen("Tav双位形态", "笑笑", 2), "193"));
  // Position 1 pairs hundreds and units, here 1 and 3: 1 is outside A and 3 inside, while for B it
  // is the other way round.
  EXPECT_TRUE(Passes(Chosen("Tav双位形态", "眯笑", 1), "193"));
  EXPECT_TRUE(Passes(Chosen("Tav双位形态", "乐呵", 1), "193"));
}

TEST(CustomClassCriteria, FollowTheClassesInForce) {
  stats::DigitClasses changed = DefaultClasses();
  // Only A changes; B and C are passed again with their defaults.
  changed.SetCustomDigitClasses("5 6 7 8 9", stats::kDefaultCustomClassB, stats::kDefaultCustomClassC);
  // With A as 5 to 9, only the 9 of "193" is inside, which gives 眯笑眯. The default shape 眯笑笑 must
  // fail now, or the criterion would still be using the old classes.
  EXPECT_TRUE(Passes(Chosen("笑眯形态", "眯笑眯"), "193", NumberType::kAll, changed));
  EXPECT_FALSE(Passes(Chosen("笑眯形态", "眯笑笑"), "193", NumberType::kAll, changed));
  EXPECT_EQ(PoolCount(Chosen("笑眯比例", "3:0"), NumberType::kAll, changed),
            CountNumbers([](int h, int t, int u) { return h >= 5 && t >= 5 && u >= 5; }));

  // Transform mode: the classes of group g are entries 3g .. 3g + 2 of the
  // five-digit sets with a 0 in lexicographic order, "01234" left out:
  // 01235 01236 01237 | 01238 01239 01245 | 01246 01247 01248, so the third
  // group's 笑 is 0 1 2 4 6 and its 顺 0 1 2 4 8.
  stats::DigitClasses transformed = DefaultClasses();
  transformed.SetTransformMode(1);
  // Groups count from 0, so index 2 is the third one and takes entries 6 to 8.
  ASSERT_TRUE(transformed.SetTransformGroupIndex(2));
  const std::string set_a = "01246";
  const std::string set_c = "01248";
  const auto in = [](const std::string &set, int d) {
    return set.find(static_cast<char>('0' + d)) != std::string::npos;
  };
  EXPECT_EQ(PoolCount(Chosen("笑眯形态", "笑眯笑"), NumberType::kAll, transformed),
            CountNumbers([&](int h, int t, int u) { return in(set_a, h) && !in(set_a, t) && in(set_a, u); }));
  // The tens digit is left out of the reference because position 1 reads hundreds and units.
  EXPECT_EQ(PoolCount(Chosen("Tav双位形态", "顺利", 1), NumberType::kAll, transformed),
            CountNumbers([&](int h, int, int u) { return in(set_c, h) && !in(set_c, u); }));
  EXPECT_EQ(PoolCount(Chosen("Tav跨形态", "顺利"), NumberType::kAll, transformed),
            CountNumbers([&](int h, int t, int u) {
              int first = 0, second = 0;
              return SpanEnds(h, t, u, first, second) && in(set_c, first) && !in(set_c, second);
            }));
}

TEST(CustomClassCriteria, ChooserAndCasesWithoutATest) {
  EXPECT_EQ(FindCriterionForChooser("Tav双位形态")->lists().positions,
            (std::vector<std::string>{"百  十", "百  个", "十  个"}));
  EXPECT_TRUE(FindCriterionForChooser("Tav跨形态")->lists().positions.empty());
  // Shapes are grouped by how many 笑 they hold, from three down to none, so 眯笑笑 comes before 笑眯眯.
  // Comparing whole vectors checks this order too.
  EXPECT_EQ(ValuesOf("笑眯形态"),
            (std::vector<std::string>{"笑笑笑", "笑笑眯", "笑眯笑", "眯笑笑", "笑眯眯", "眯笑眯", "眯眯笑", "眯眯眯"}));
  EXPECT_EQ(ValuesOf("Tav双位形态"), (std::vector<std::string>{"笑笑", "笑眯", "眯笑", "眯眯", "乐乐", "乐呵", "呵乐",
                                                               "呵呵", "顺顺", "顺利", "利顺", "利利"}));
  // No current value: a 豹子's empty span-end text must not match it.
  EXPECT_EQ(PoolCount(Chosen("Tav跨形态", "")), 0);
  StageChoice past = Chosen("Tav跨形态", "利利");
  // The sixteen values have indexes 0 to 15, so 16 is the first one past the end; -1 stands apart
  // from 0, the count of a test that passes nothing.
  past.value_index = 16;
  EXPECT_EQ(PoolCount(past), -1);
}

}  // namespace
}  // namespace filter::testing
