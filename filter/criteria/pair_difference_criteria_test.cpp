#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "filter/criteria/criterion_helpers.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::PoolCount;

TEST(PairDifferenceCriteria, ChooserLists) {
  const ChooserLists difference = FindCriterionForChooser("位差")->lists();
  EXPECT_EQ(difference.values, NumberRange(10));
  EXPECT_EQ(difference.positions, PairPositionList());
  const ChooserLists custom = FindCriterionForChooser("  自定义位差")->lists();
  EXPECT_TRUE(custom.values.empty() && custom.notice.empty());
  EXPECT_EQ(custom.typed_limit, 5);
  EXPECT_EQ(custom.positions, CustomPairPositionList());
}

TEST(PairDifferenceCriteria, PoolCounts) {
  struct Case {
    StageChoice choice;
    int count;
  };
  // One pair differs by 0 in 10 of its 100 digit pairs and by k > 0 in
  // 2(10 - k); times 10 for the third digit.
  const Case cases[] = {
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
  for (const Case &c : cases) {
    EXPECT_EQ(PoolCount(c.choice), c.count)
        << c.choice.criterion << " " << c.choice.value << c.choice.typed << " @" << c.choice.position;
  }
  EXPECT_EQ(PoolCount(Chosen("  自定义位差", "13", 0)), testing::CountNumbers([](int h, int t, int u) {
              for (int d : {std::abs(h - t), std::abs(h - u), std::abs(t - u)}) {
                if (d == 1 || d == 3) return true;
              }
              return false;
            }));
}

TEST(PairDifferenceCriteria, NumbersOfTheEdgeCases) {
  struct Case {
    StageChoice choice;
    std::string_view number;
    bool passes;
  };
  // 193: 百十 8, 百个 2, 十个 6.
  const Case cases[] = {
      {Chosen("位差", "0", 0), "112", true},           {Chosen("位差", "0", 0), "121", true},
      {Chosen("位差", "0", 0), "211", true},           {Chosen("位差", "0", 0), "000", true},
      {Chosen("位差", "0", 0), "123", false},          {Chosen("位差", "8", 1), "193", true},
      {Chosen("位差", "2", 2), "193", true},           {Chosen("位差", "6", 3), "193", true},
      {Chosen("位差", "6", 1), "193", false},          {Chosen("  自定义位差", "6", 1), "193", true},
      {Chosen("  自定义位差", "6", 3), "193", false},  {Chosen("  自定义位差", "8", 3), "193", true},
      {Chosen("  自定义位差", "1 3", 0), "550", true}, {Chosen("  自定义位差", "1 3", 1), "550", false},
      {Chosen("  自定义位差", "9", 0), "905", true},   {Chosen("  自定义位差", "9", 1), "905", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(testing::Passes(c.choice, c.number), c.passes)
        << c.choice.criterion << " " << c.choice.value << c.choice.typed << " @" << c.choice.position << " "
        << c.number;
  }
  for (int v = 0; v < 10; ++v) {
    const bool expected = v == 8 || v == 2 || v == 6;
    EXPECT_EQ(testing::Passes(Chosen("位差", std::to_string(v), 0), "193"), expected) << v;
  }
}

TEST(PairDifferenceCriteria, APositionOutsideTheListSelectsNoForm) { EXPECT_EQ(PoolCount(Chosen("位差", "1")), -1); }

}  // namespace
}  // namespace filter
