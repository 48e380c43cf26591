#include "app/core/edition_layout.hpp"

#include "stats/core/driver/table_dispatch.hpp"

namespace shell {

void ApplyEditionMenuLayout(menu::MenuModel& menu, std::string_view edition) {
  // The table driver owns the menu's layout; the shell applies it once.
  stats::ApplyEditionMenuStates(menu, edition);
}

std::vector<std::string_view> NavigationButtonsToCollapse(std::string_view edition) {
  std::vector<std::string_view> captions = {"工 具 箱"};
  if (edition != kTavrinEdition) captions.push_back("控 制 台");
  return captions;
}

int CriterionItemsToRemove(int item_count) {
  return item_count > kTavrinCriterionItemCount ? item_count - kTavrinCriterionItemCount : 0;
}

}  // namespace shell
