#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"

namespace filter {
namespace {

// How many of the numbers 000-999 pass the criterion with these boxes.
int PoolCount(std::string_view item, StageChoice choice) {
  const FilterCriterion *criterion = FindCriterion(item, NumberType::kAll);
  EXPECT_NE(criterion, nullptr) << item;
  if (criterion == nullptr) return -1;
  stats::DigitClasses classes;
  const std::optional<NumberTest> test = criterion->make_test({choice, NumberType::kAll, classes});
  if (!test) return -1;
  return static_cast<int>(NumberMask(*test).count());
}

bool Passes(std::string_view item, const StageChoice &choice, std::string_view number) {
  const FilterCriterion *criterion = FindCriterion(item, NumberType::kAll);
  stats::DigitClasses classes;
  return (*criterion->make_test({choice, NumberType::kAll, classes}))(number);
}

StageChoice Choose(std::string value, int position, std::string typed = {}) {
  StageChoice choice;
  choice.value = std::move(value);
  choice.position_index = position;
  choice.typed = std::move(typed);
  return choice;
}

TEST(DigitCriteria, PoolCounts) {
  struct Case {
    std::string_view item;
    StageChoice choice;
    int count;
  };
  const Case cases[] = {
      {"胆码", Choose("7", 0), 271},
      {"胆码", Choose("7", 2), 100},
      {"胆码", Choose("0", -1), 271},
      {"  范围胆", Choose("质", 0), 500},
      {"  范围胆", Choose("除三余0", 1), 400},
      {"  范围胆", Choose("除五余4", 0), 200},
      {"  范围胆", Choose("其他", 0), 0},
      {"  自定义胆", Choose("", 0, "135"), 657},
      {"  自定义胆", Choose("", 1, "135"), 300},
      {"  自定义胆", Choose("", 1, "1a"), 200},
      {"  自定义胆", Choose("", 0, "1a"), 271},
      {"  自定义胆", Choose("", 0, ""), 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PoolCount(c.item, c.choice), c.count)
        << c.item << " " << c.choice.value << c.choice.typed << " @" << c.choice.position_index;
  }
}

// The numbers 000-999 that pass, as bits.
std::bitset<1000> Kept(std::string_view item, const StageChoice &choice) {
  const FilterCriterion *criterion = FindCriterion(item, NumberType::kAll);
  stats::DigitClasses classes;
  return NumberMask(*criterion->make_test({choice, NumberType::kAll, classes}));
}

// The numbers whose digit at `place` (1 hundreds, 2 tens, 3 units) holds.
std::bitset<1000> WithDigitAt(int place, const std::function<bool(int digit)> &holds) {
  std::bitset<1000> kept;
  for (int n = 0; n < 1000; ++n) {
    kept[static_cast<std::size_t>(n)] = holds(place == 1 ? n / 100 : place == 2 ? n / 10 % 10 : n % 10);
  }
  return kept;
}

// Every place counts the same numbers, so only the numbers kept show which
// digit a place reads: each class and typed text at each place against the
// numbers whose digit there has it.
TEST(DigitCriteria, EachPlaceReadsItsOwnDigit) {
  const auto in = [](std::vector<int> digits) {
    return [digits](int d) { return std::find(digits.begin(), digits.end(), d) != digits.end(); };
  };
  const std::pair<std::string, std::function<bool(int)>> classes[] = {
      {"奇", in({1, 3, 5, 7, 9})},    {"偶", in({0, 2, 4, 6, 8})},    {"大", in({5, 6, 7, 8, 9})},
      {"小", in({0, 1, 2, 3, 4})},    {"质", in({1, 2, 3, 5, 7})},    {"合", in({0, 4, 6, 8, 9})},
      {"除三余0", in({0, 3, 6, 9})},  {"除三余1", in({1, 4, 7})},     {"除三余2", in({2, 5, 8})},
      {"除五余0", in({0, 5})},        {"除五余1", in({1, 6})},        {"除五余2", in({2, 7})},
      {"除五余3", in({3, 8})},        {"除五余4", in({4, 9})},
  };
  for (int place = 1; place <= 3; ++place) {
    // 范围胆's position box has no "不定位": item 0 is the hundreds.
    for (const auto &[value, holds] : classes) {
      EXPECT_EQ(Kept("  范围胆", Choose(value, place - 1)), WithDigitAt(place, holds)) << value << " @" << place;
    }
    // 自定义胆's item 0 is "不定位"; a typed character that is no digit reads as 0.
    EXPECT_EQ(Kept("  自定义胆", Choose("", place, "135")), WithDigitAt(place, in({1, 3, 5}))) << place;
    EXPECT_EQ(Kept("  自定义胆", Choose("", place, "9a")), WithDigitAt(place, in({9, 0}))) << place;
  }
}

TEST(DigitCriteria, NumbersOfTheEdgeCases) {
  EXPECT_TRUE(Passes("胆码", Choose("7", 0), "007"));
  EXPECT_FALSE(Passes("胆码", Choose("7", 0), "123"));
  EXPECT_TRUE(Passes("胆码", Choose("0", 2), "101"));
  EXPECT_FALSE(Passes("胆码", Choose("0", 2), "010"));
  for (std::string_view n : {"100", "299", "399", "599", "799"})
    EXPECT_TRUE(Passes("  范围胆", Choose("质", 0), n)) << n;
  for (std::string_view n : {"000", "400", "900"}) EXPECT_FALSE(Passes("  范围胆", Choose("质", 0), n)) << n;
}

}  // namespace
}  // namespace filter
