#pragma once
// A condition set (ConditionSetSnapshot): everything the user has set, as
// one GBK text of six parts separated by "$": the ticked option boxes
// ("tag%" each), the selected radio buttons, the ticked check boxes, the
// edit boxes that hold text ("tag#text %" each), the page of 选号夹 and the
// item of 组合框1:
//
//   12%13%$2001%2007%2012%$$4005#0245689 %$0$0
//
// An edit text that holds "%", "$" or "#" has those written as "#25",
// "#24" and "#23", so that it cannot split the set at the wrong place;
// every other text is written as it is. Restoring gives each box exactly
// the text it had: the blank written before "%" is not part of it.

#include <string>
#include <string_view>

#include "selection/core/condition_table.hpp"
#include "selection/core/panel_state.hpp"

namespace selection {

std::string CaptureConditionSet(const PanelState& state);

struct RestoreOutcome {
  bool ok = false;
  std::string error;  // why the text is not a condition set of `table` (GBK)
};

// Puts the settings that the text names into `state`: ticks the boxes,
// selects the radio buttons (each deselecting the others of its group),
// ticks the check boxes, sets the texts, the page and the item. It clears
// nothing else; to reproduce a stored state exactly, reset the state
// first (ResetPanelState). A text that is not a condition set of `table`
// (a part missing or left over, a tag that names no control of its part,
// two radio buttons of one group, a page or item out of range) leaves
// `state` as it was and says why. The empty text restores nothing and is
// accepted.
RestoreOutcome RestoreConditionSet(PanelState& state, std::string_view snapshot, const ConditionTable& table);

// The condition panel's slots: five condition sets, each empty or filled,
// and the state a reset cleared, for the undo of 重 置.
inline constexpr int kConditionSetSlotCount = 5;

// The caption of slot button n (1-5): "暂存 n" while the slot is empty,
// "取暂存 n" while it holds a set.
std::string SlotCaption(int slot, bool filled);

}  // namespace selection
