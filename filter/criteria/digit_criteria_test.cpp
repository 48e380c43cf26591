#include <gtest/gtest.h>

#include <string>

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
