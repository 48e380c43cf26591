#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/criterion_helpers.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter {
namespace {

using testing::Chosen;
using testing::PoolCount;

constexpr std::string_view kItems[] = {"位和", "  位和除三余", "  位和除四余", "  位和除五余"};
constexpr int kModuli[] = {19, 3, 4, 5};  // the pair sum 0..18 is its own remainder by 19

TEST(PairSumCriteria, ChooserLists) {
  for (int i = 0; i < 4; ++i) {
    const ChooserLists lists = FindCriterionForChooser(kItems[i])->lists();
    EXPECT_EQ(lists.values, NumberRange(kModuli[i])) << kItems[i];
    EXPECT_EQ(lists.positions, PairPositionList()) << kItems[i];
    EXPECT_EQ(lists.typed_limit, 0) << kItems[i];
  }
}

// The two digits of the pair that item `position` (1-3) of PairPositionList names.
std::pair<int, int> PairAt(int position, int h, int t, int u) {
  if (position == 1) return {h, t};
  if (position == 2) return {h, u};
  return {t, u};
}

TEST(PairSumCriteria, EachPairAndAnyPairAgreeWithTheDefinition) {
  for (int i = 0; i < 4; ++i) {
    const int modulus = kModuli[i];
    for (int v = 0; v < modulus; ++v) {
      const std::string value = std::to_string(v);
      for (int position = 1; position <= 3; ++position) {
        EXPECT_EQ(PoolCount(Chosen(kItems[i], value, position)), testing::CountNumbers([&](int h, int t, int u) {
                    const auto [a, b] = PairAt(position, h, t, u);
                    return (a + b) % modulus == v;
                  }))
            << kItems[i] << " " << v << " @" << position;
      }
      EXPECT_EQ(PoolCount(Chosen(kItems[i], value, 0)), testing::CountNumbers([&](int h, int t, int u) {
                  return (h + t) % modulus == v || (h + u) % modulus == v || (t + u) % modulus == v;
                }))
          << kItems[i] << " " << v;
    }
  }
}

TEST(PairSumCriteria, PoolCounts) {
  struct Case {
    StageChoice choice;
    int count;
  };
  const Case cases[] = {
      {Chosen("位和", "0", 0), 28},          {Chosen("位和", "9", 0), 270},
      {Chosen("位和", "18", 0), 28},         {Chosen("位和", "18", 2), 10},
      {Chosen("位和", "9", 3), 100},         {Chosen("  位和除三余", "0", 0), 730},
      {Chosen("  位和除三余", "0", 1), 340}, {Chosen("  位和除四余", "3", 0), 540},
      {Chosen("  位和除四余", "1", 2), 260}, {Chosen("  位和除五余", "2", 0), 488},
      {Chosen("  位和除五余", "2", 3), 200},
  };
  for (const Case &c : cases)
    EXPECT_EQ(PoolCount(c.choice), c.count) << c.choice.criterion << " " << c.choice.value << " @" << c.choice.position;
}

TEST(PairSumCriteria, NumbersOfTheEdgeCases) {
  struct Case {
    StageChoice choice;
    std::string_view number;
    bool passes;
  };
  // 193: 百十 10, 百个 4, 十个 12.
  const Case cases[] = {
      {Chosen("位和", "10", 0), "193", true},        {Chosen("位和", "10", 1), "193", true},
      {Chosen("位和", "10", 2), "193", false},       {Chosen("位和", "10", 3), "193", false},
      {Chosen("位和", "12", 3), "193", true},        {Chosen("位和", "18", 0), "959", true},
      {Chosen("位和", "18", 0), "899", true},        {Chosen("位和", "18", 0), "988", false},
      {Chosen("位和", "0", 2), "050", true},         {Chosen("位和", "0", 2), "001", false},
      {Chosen("  位和除三余", "0", 0), "193", true}, {Chosen("  位和除三余", "2", 0), "193", false},
      {Chosen("  位和除四余", "0", 2), "193", true}, {Chosen("  位和除五余", "0", 1), "193", true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(testing::Passes(c.choice, c.number), c.passes)
        << c.choice.criterion << " " << c.choice.value << " @" << c.choice.position << " " << c.number;
  }
}

TEST(PairSumCriteria, APositionOutsideTheListSelectsNoForm) {
  for (std::string_view item : kItems) {
    StageChoice none = Chosen(item, "1");
    EXPECT_EQ(PoolCount(none), -1) << item;
    none.position_index = 4;
    EXPECT_EQ(PoolCount(none), -1) << item;
  }
}

}  // namespace
}  // namespace filter
