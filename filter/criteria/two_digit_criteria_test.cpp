/*
 * Checks 二码 and the group-three entries by counting the numbers a choice keeps, by verdicts on
 * single numbers, by whether an entry is found under each number type, and by the lists offered to
 * the chooser. Some expected counts are worked out by hand; others come from CountNumbers with a
 * predicate written here, independently of the criteria code.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter::testing {
namespace {

constexpr NumberType kG3 = NumberType::kGroupThree;

// Exactly one of the three comparisons holds when two digits are equal and the third differs.
// Three equal digits give 3 and three different ones 0, so both are turned down.
bool GroupThree(int h, int t, int u) { return (h == t) + (h == u) + (t == u) == 1; }

TEST(TwoDigitCriteria, PoolCounts) {
  // Group three: 90 (single, repeated) pairs in three arrangements; a
  // single or repeated digit fixed leaves nine.
  const PoolCase cases[] = {
      {"二码", "12", -1, 54},          {"二码", "09", -1, 54},       {"单复比较", "单号大", -1, 135},
      {"单复比较", "复号大", -1, 135}, {"组三单号", "2", 0, 27},     {"组三单号", "2", 3, 9},
      {"组三单号", "12", 0, 54},       {"组三单号", "22", 0, 27},    {"组三单号", "2a", 0, 27},
      {"组三单号", "", 0, 0},          {"组三单号", " ", 0, 0},      {"组三复号", "1", 1, 9},
      {"组三复号", "1", 0, 27},        {"组三复号", "13579", 2, 45}, {"单 复 合", "", -1, 0},
  };
  // For 二码 "12" the 54 are 6 orders times 8 other third digits, plus 3 arrangements each of 112
  // and 122. 单复比较 splits the 270 group-three numbers into two halves of 135. A single digit 2 at
  // any place gives 9 repeated digits times 3 places, 27.
  ExpectPoolCounts(cases, kG3);
  // 单 复 合 does not check the type itself: over every number, the last
  // digit of smallest plus largest.
  const auto tail_in = [](std::vector<int> tails) {
    // The list is captured by value because the returned predicate outlives the outer call's
    // parameter.
    return [tails](int h, int t, int u) {
      const auto d = Sorted(h, t, u);
      return std::find(tails.begin(), tails.end(), (d[0] + d[2]) % 10) != tails.end();
    };
  };
  EXPECT_EQ(PoolCount(Chosen("单 复 合", "3"), kG3), CountNumbers(tail_in({3})));
  // The space between 1 and 3 counts as the digit 0, so tail 0 is accepted too.
  EXPECT_EQ(PoolCount(Chosen("单 复 合", "1 3"), kG3), CountNumbers(tail_in({1, 0, 3})));
  EXPECT_EQ(PoolCount(Chosen("单 复 合", "中"), kG3), CountNumbers(tail_in({0})));
  // A sixth byte is past the box's limit.
  EXPECT_EQ(PoolCount(Chosen("组三单号", "000001", 0), kG3), PoolCount(Chosen("组三单号", "0", 0), kG3));
  // The group-three tests keep group-three numbers only.
  EXPECT_EQ(PoolCount(Chosen("组三单号", "0123456789", 0), kG3), CountNumbers(GroupThree) / 2);
}

TEST(TwoDigitCriteria, GroupThreeEntriesOnlyUnderGroupThree) {
  for (std::string_view item : {"组三单号", "组三复号", "单 复 合", "单复比较"}) {
    EXPECT_EQ(FindCriterion(item, NumberType::kAll), nullptr) << item;
    EXPECT_EQ(FindCriterion(item, NumberType::kGroupSix), nullptr) << item;
    EXPECT_NE(FindCriterion(item, kG3), nullptr) << item;
    // The chooser lookup takes no number type, so it finds these entries whatever type is set.
    EXPECT_NE(FindCriterionForChooser(item), nullptr) << item;
  }
  for (NumberType type : {NumberType::kAll, NumberType::kGroupSix, kG3}) {
    EXPECT_NE(FindCriterion("二码", type), nullptr);
  }
}

TEST(TwoDigitCriteria, NumbersOfTheEdgeCases) {
  const Verdict cases[] = {
      {"二码", "12", -1, "112", true},          {"二码", "12", -1, "121", true},
      {"二码", "12", -1, "211", true},          {"二码", "12", -1, "122", true},
      {"二码", "12", -1, "123", true},          {"二码", "12", -1, "312", true},
      {"二码", "12", -1, "113", false},         {"单复比较", "单号大", -1, "112", true},
      {"单复比较", "复号大", -1, "221", true},  {"单复比较", "单号大", -1, "221", false},
      {"单复比较", "单号大", -1, "123", false}, {"组三单号", "2", 0, "112", true},
      {"组三单号", "2", 0, "121", true},        {"组三单号", "2", 0, "211", true},
      {"组三单号", "2", 0, "332", true},        {"组三单号", "2", 3, "112", true},
      {"组三单号", "2", 3, "332", true},        {"组三单号", "2", 3, "121", false},
      {"组三单号", "2", 0, "222", false},       {"组三单号", "2", 0, "123", false},
      {"组三复号", "1", 1, "110", true},        {"组三复号", "1", 1, "112", true},
      {"组三复号", "1", 1, "101", false},       {"组三复号", "1", 1, "211", false},
      {"组三复号", "1", 3, "101", true},        {"组三复号", "1", 2, "211", true},
      {"单 复 合", "3", -1, "112", true},       {"单 复 合", "3", -1, "221", true},
      {"单 复 合", "3", -1, "003", true},       {"单 复 合", "3", -1, "558", true},
      {"单 复 合", "3", -1, "119", false},      {"单 复 合", "1 3", -1, "119", true},
      {"组三单号", "1 3", 0, "110", false},     {"组三复号", " ", 0, "001", false},
  };
  // 119 adds up to 1 + 9 = 10, tail 0, so 单 复 合 passes it for "1 3" through the space. 组三单号
  // compares characters instead: the single digit 0 of 110 does not match that space.
  ExpectVerdicts(cases, kG3);
  // No number with three equal digits holds a pair.
  for (const std::string &pair : ValuesOf("二码")) {
    for (std::string_view n : {"000", "111", "555", "999"}) EXPECT_FALSE(Passes(Chosen("二码", pair), n)) << pair;
  }
}

TEST(TwoDigitCriteria, ChooserLists) {
  const std::vector<std::string> pairs = ValuesOf("二码");
  // Two different digits, the smaller first, make 45 pairs; 01 to 09 fill indexes 0 to 8, which
  // puts 12 at 9.
  ASSERT_EQ(pairs.size(), 45u);
  EXPECT_EQ(pairs.front(), "01");
  EXPECT_EQ(pairs[9], "12");
  EXPECT_EQ(pairs.back(), "89");
  const ChooserLists single = FindCriterionForChooser("组三单号")->lists();
  EXPECT_EQ(single.typed_limit, 5);
  // The order matters, since the position numbers in the cases above index these lists: 3 means 个位
  // here but 百个 for the repeated digit.
  EXPECT_EQ(single.positions, (std::vector<std::string>{"不定位", "百位", "十位", "个位"}));
  const ChooserLists repeated = FindCriterionForChooser("组三复号")->lists();
  EXPECT_EQ(repeated.positions, (std::vector<std::string>{"不定位", "百十", "十个", "百个"}));
  const ChooserLists sum_tail = FindCriterionForChooser("单 复 合")->lists();
  EXPECT_EQ(sum_tail.typed_limit, 5);
  EXPECT_TRUE(sum_tail.positions.empty());
  EXPECT_EQ(ValuesOf("单复比较"), (std::vector<std::string>{"单号大", "复号大"}));
  // No current pair: nothing passes (an empty text is found in any number).
  EXPECT_EQ(PoolCount(Chosen("二码", "")), 0);
}

}  // namespace
}  // namespace filter::testing
