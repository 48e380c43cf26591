/*
 * Derives window settings from the panel state and the window sizes without touching any control.
 * The two name lists feed the disabled-row rule, which looks each name up in the edition's table;
 * the other two functions stand alone.
 */
#include "selection/core/window_rules.hpp"

#include <algorithm>

namespace selection {

// The order here is the order in which DisabledConditionRows returns its rows.
const std::vector<std::string_view>& MethodDependentConditions() {
  static const std::vector<std::string_view> names = {"百位", "十位", "个位", "胆码", "废码"};
  return names;
}

const std::vector<std::string_view>& ExclusionModeConditions() {
  static const std::vector<std::string_view> names = {"胆码", "废码"};
  return names;
}

std::vector<int> DisabledConditionRows(const PanelState& state, const ConditionTable& table) {
  std::vector<int> rows;
  if (!state.Selected(radio::kUnpositioned) && !state.Selected(radio::kBankerDrag)) return rows;
  const std::vector<std::string_view>& kept = ExclusionModeConditions();
  for (std::string_view name : MethodDependentConditions()) {
    if (state.Checked(check::kExclusionMode) && std::ranges::find(kept, name) != kept.end()) continue;
    const int index = table.FindByName(name);
    if (index < 0) continue;
    const ConditionRow& row = table.row(index);
    // The ticks are ordered, so the first one at or above first_tag decides whether the row holds
    // any.
    const auto first = state.ticked_boxes.lower_bound(row.first_tag);
    if (first != state.ticked_boxes.end() && *first <= row.last_tag) continue;
    rows.push_back(index);
  }
  return rows;
}

bool MethodPagesShown(const PanelState& state) {
  return !state.Selected(radio::kPositional) || state.Checked(check::kExclusionMode) ||
         state.Checked(check::kRandomPick);
}

int ConditionPanelScrollRange(stats::Edition edition, int main_window_height, int screen_height) {
  if (edition != stats::Edition::kTavrin) return 518;
  // Avoids dividing by zero when no screen height is known.
  if (screen_height <= 0) return 1038;
  const double share = static_cast<double>(main_window_height) / static_cast<double>(screen_height);
  // A window taller than the screen makes the share exceed 1 and the range fall below 1038.
  return static_cast<int>((1.0 - share) * 1038.0 + 1038.0);
}

}  // namespace selection
