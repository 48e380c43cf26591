#pragma once
// What the criterion tests share: the boxes as the chooser leaves them,
// the pool count of a choice over 000-999 and an independent count to
// check it against.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "filter/criteria/catalogue.hpp"
#include "stats/core/digit_classes.hpp"

namespace filter::testing {

// The classes of a fresh settings file.
inline stats::DigitClasses DefaultClasses() {
  stats::DigitClasses classes;
  classes.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB, stats::kDefaultCustomClassC);
  return classes;
}

// The boxes after `value` is chosen from the criterion's value list (or
// typed into it when the value is typed) and item `position` of its
// position list (-1: none current).
inline StageChoice Chosen(std::string_view item, std::string_view value, int position = -1) {
  StageChoice choice;
  choice.criterion = std::string(item);
  const FilterCriterion *criterion = FindCriterionForChooser(item);
  EXPECT_NE(criterion, nullptr) << item;
  if (criterion == nullptr) return choice;
  const ChooserLists lists = criterion->lists();
  if (lists.typed_limit > 0) {
    choice.typed = std::string(value);
  } else {
    const auto at = std::find(lists.values.begin(), lists.values.end(), value);
    EXPECT_TRUE(at != lists.values.end() || value.empty()) << item << ": no value " << value;
    if (at != lists.values.end()) {
      choice.value = *at;
      choice.value_index = static_cast<int>(at - lists.values.begin());
    }
  }
  if (position >= 0 && position < static_cast<int>(lists.positions.size())) {
    choice.position = lists.positions[static_cast<std::size_t>(position)];
    choice.position_index = position;
  }
  return choice;
}

inline std::optional<NumberTest> TestOf(const StageChoice &choice, NumberType type = NumberType::kAll,
                                        const stats::DigitClasses &classes = DefaultClasses()) {
  const FilterCriterion *criterion = FindCriterion(choice.criterion, type);
  EXPECT_NE(criterion, nullptr) << choice.criterion;
  if (criterion == nullptr) return std::nullopt;
  return criterion->make_test({choice, type, classes});
}

// How many of the numbers 000-999 pass; -1 when the choice has no test.
inline int PoolCount(const StageChoice &choice, NumberType type = NumberType::kAll,
                     const stats::DigitClasses &classes = DefaultClasses()) {
  const std::optional<NumberTest> test = TestOf(choice, type, classes);
  return test ? static_cast<int>(NumberMask(*test).count()) : -1;
}

inline bool Passes(const StageChoice &choice, std::string_view number, NumberType type = NumberType::kAll,
                   const stats::DigitClasses &classes = DefaultClasses()) {
  const std::optional<NumberTest> test = TestOf(choice, type, classes);
  EXPECT_TRUE(test.has_value()) << choice.criterion;
  return test && (*test)(number);
}

// A reference count written from a criterion's definition over the
// digits (hundreds, tens, units), independent of the code under test.
using DigitPredicate = std::function<bool(int h, int t, int u)>;
inline int CountNumbers(const DigitPredicate &holds) {
  int count = 0;
  for (int n = 0; n < 1000; ++n) count += holds(n / 100, n / 10 % 10, n % 10) ? 1 : 0;
  return count;
}

// The digits ascending.
inline std::array<int, 3> Sorted(int h, int t, int u) {
  std::array<int, 3> d = {h, t, u};
  std::sort(d.begin(), d.end());
  return d;
}

// The values of a criterion's value list.
inline std::vector<std::string> ValuesOf(std::string_view item) {
  const FilterCriterion *criterion = FindCriterionForChooser(item);
  return criterion != nullptr ? criterion->lists().values : std::vector<std::string>{};
}

// The boxes as a failure message shows them.
inline std::string Describe(const StageChoice &choice) {
  return choice.criterion + " [" + choice.value + choice.typed + "] @" + std::to_string(choice.position_index) + " " +
         choice.position;
}

// A choice and how many of the numbers 000-999 pass it (-1: no test). The
// choice is either made by the test or the boxes as the chooser leaves them
// after picking `value` (a list item, or typed text) at `position`.
struct PoolCase {
  PoolCase(StageChoice made, int pool_count) : choice(std::move(made)), count(pool_count) {}
  PoolCase(std::string_view item, std::string_view value, int position, int pool_count)
      : PoolCase(Chosen(item, value, position), pool_count) {}
  StageChoice choice;
  int count;
};
inline void ExpectPoolCounts(std::span<const PoolCase> cases, NumberType type = NumberType::kAll) {
  for (const PoolCase &c : cases) EXPECT_EQ(PoolCount(c.choice, type), c.count) << Describe(c.choice);
}

// A choice, a number and whether the number passes.
struct Verdict {
  Verdict(StageChoice made, std::string_view tested, bool passes_choice)
      : choice(std::move(made)), number(tested), passes(passes_choice) {}
  Verdict(std::string_view item, std::string_view value, int position, std::string_view tested, bool passes_choice)
      : Verdict(Chosen(item, value, position), tested, passes_choice) {}
  StageChoice choice;
  std::string_view number;
  bool passes;
};
inline void ExpectVerdicts(std::span<const Verdict> cases, NumberType type = NumberType::kAll) {
  for (const Verdict &c : cases)
    EXPECT_EQ(Passes(c.choice, c.number, type), c.passes) << Describe(c.choice) << " " << c.number;
}

// The values of the item's list that a number passes (at `position`):
// exactly these.
struct PassingValues {
  std::string_view number;
  std::string_view item;
  int position;
  std::vector<std::string_view> passing;
};
inline void ExpectPassingValues(std::span<const PassingValues> cases,
                                const stats::DigitClasses &classes = DefaultClasses()) {
  for (const PassingValues &c : cases) {
    for (const std::string &value : ValuesOf(c.item)) {
      const bool expected = std::find(c.passing.begin(), c.passing.end(), value) != c.passing.end();
      EXPECT_EQ(Passes(Chosen(c.item, value, c.position), c.number, NumberType::kAll, classes), expected)
          << c.number << " " << c.item << " " << value << " @" << c.position;
    }
  }
}

}  // namespace filter::testing
