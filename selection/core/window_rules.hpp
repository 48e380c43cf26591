#pragma once
// What the selection window decides from the panel state alone: which
// condition rows the input method leaves disabled, whether the method
// pages show, and where the scrolled condition panel stands. The window
// applies these; keeping them here lets a restored condition set put the
// window exactly where the stored one was without replaying clicks.

#include <string_view>
#include <vector>

#include "selection/core/condition_table.hpp"
#include "selection/core/panel_state.hpp"

namespace selection {

// The rows 不定位 and 胆拖 disable (定位 and 大底导入 enable them again).
const std::vector<std::string_view>& MethodDependentConditions();
// The two of them that ticking 排除方式 enables again.
const std::vector<std::string_view>& ExclusionModeConditions();

// The 0-based rows that stay disabled for `state`: the method-dependent
// rows while 不定位 or 胆拖 is the method, except 胆码 and 废码 while
// 排除方式 is ticked, and except any row that holds a ticked box (the
// stored set was made with it enabled, and its ticks must take part).
std::vector<int> DisabledConditionRows(const PanelState& state, const ConditionTable& table);

// The method pages (选号夹) show unless 定位 is the method and neither
// 排除方式 nor 条件随机 is ticked.
bool MethodPagesShown(const PanelState& state);

// The scroll bar's range before the pages' height is added: 518 in the
// Zorbin edition; in the Tavrin edition (1 - H / S) x 1038 + 1038, H the
// main window's height and S the screen's, truncated (a window as high as
// the screen gives 1038, half as high 1557).
int ConditionPanelScrollRange(stats::Edition edition, int main_window_height, int screen_height);

// How far one wheel notch scrolls the panel.
inline constexpr int kWheelLine = 30;

}  // namespace selection
