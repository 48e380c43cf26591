/*
 * Checks the assembled catalogue against the criterion list and confirms that lookup returns null
 * for texts without a criterion.
 */
#include "filter/criteria/catalogue.hpp"

#include <gtest/gtest.h>

#include <set>

namespace filter {
namespace {

TEST(CriterionCatalogue, ListHoldsSeventyFourItemsAndEveryEntryIsOnIt) {
  ASSERT_EQ(FilterCriterionList().size(), 74u);
  std::set<std::string_view> items(FilterCriterionList().begin(), FilterCriterionList().end());
  for (const FilterCriterion &entry : AllCriteria()) {
    EXPECT_TRUE(items.count(entry.item)) << entry.item;
    EXPECT_NE(entry.lists, nullptr) << entry.item;
    // The third function, value_chosen, is left out because null is allowed there.
    EXPECT_NE(entry.make_test, nullptr) << entry.item;
  }
}

TEST(CriterionCatalogue, ItemsWithoutCriterionFindNothing) {
  // Listed items without an entry and an unlisted text must give the same null.
  for (std::string_view item : {"", "========", "四(2)六(1)", "五(2)五(1)", "六(2)四(1)", "七(2)三(1)", "nonsense"}) {
    EXPECT_EQ(FindCriterion(item, NumberType::kAll), nullptr) << item;
  }
}

}  // namespace
}  // namespace filter
