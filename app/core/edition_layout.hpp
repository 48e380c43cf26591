#pragma once
// The parts of the main window's edition layout that are no window work
// (the table menu's states are the table driver's ApplyEditionMenuStates):
// the console controls the Zorbin edition removes,
// the navigation buttons each edition collapses and the length the Tavrin
// edition cuts the criterion lists to.

#include <array>
#include <string_view>
#include <vector>

#include "stats/core/edition.hpp"

namespace shell {

// The console controls the Zorbin edition destroys, in order.
inline constexpr std::array<std::string_view, 18> kZorbinRemovedConsoleControls = {
    "外形框5", "按钮7",   "外形框6", "外形框7", "外形框4", "遗漏值框", "启用变换", "提示选择框", "Tav变换钮",
    "按钮9",   "笑钮",    "乐钮",    "顺钮",    "存组号钮", "取组号钮", "固定Tav数", "组合框8",    "加速器"};

// The navigation captions to collapse, in order: "工 具 箱" in every
// edition, then "控 制 台" in the Zorbin edition.
std::vector<std::string_view> NavigationButtonsToCollapse(stats::Edition edition);

// In the Tavrin edition the filter's criterion lists "组合框1" and
// "组合框4" lose their last items while they hold more than this many: the
// empty item and the 66 criteria stay.
inline constexpr int kTavrinCriterionItemCount = 67;
// How many items to take off the end of a list of `item_count` items.
int CriterionItemsToRemove(int item_count);

}  // namespace shell
