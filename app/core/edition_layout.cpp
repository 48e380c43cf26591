/*
 * Picks the captions each edition collapses and counts a criterion list's surplus items: 74 gives
 * 7, 67 or fewer gives 0.
 */
#include "app/core/edition_layout.hpp"

namespace shell {

std::vector<std::string_view> NavigationButtonsToCollapse(stats::Edition edition) {
  std::vector<std::string_view> captions = {"工 具 箱"};
  if (edition != stats::Edition::kTavrin) captions.push_back("控 制 台");
  return captions;
}

int CriterionItemsToRemove(int item_count) {
  return item_count > kTavrinCriterionItemCount ? item_count - kTavrinCriterionItemCount : 0;
}

}  // namespace shell
