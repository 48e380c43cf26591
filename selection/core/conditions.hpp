#pragma once
// The conditions of a selection run: which rows take part (their
// markers), and the test of a candidate against a row's ticked boxes.
//
// Fourteen rows have tests of their own (废码, 胆码, 二码, 组三单码, 组三复码,
// 组三高低, 组六高低, 组三特征, 连号, 跨度定位, Tav跨定位, 任意位和, 任意合,
// 任意差); every other row keeps a number when one attribute of it equals
// the caption of a ticked box. A row takes part when some but not all of
// its boxes are ticked (and, from 百十位和 on, while "启用Tav选" is ticked).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "selection/core/condition_table.hpp"
#include "selection/core/panel_state.hpp"
#include "stats/core/digit_classes.hpp"

namespace selection {

// One entry per row: 0 when the row takes no part, else the sum of the
// tags of its ticked boxes.
std::vector<std::int64_t> ComputeConditionMarkers(const ConditionTable& table, const PanelState& state);

// The rows whose boxes the method leaves disabled (and unticked): 百位,
// 十位, 个位, 胆码 and 废码 under 不定位 and 胆拖, except 胆码 and 废码 while
// "排除方式" is ticked. A restored condition set applies exactly this, so
// the boxes end as the restored method needs whatever order the window
// replays its clicks in.
std::vector<std::string_view> MethodDisabledConditions(const PanelState& state);

// What unticking "启用Tav选" does to the state: every box of the rows from
// 百十位和 on and the three 排除 boxes of 任意位和, 任意合 and 任意差
// unticked.
void ClearExtendedPick(const ConditionTable& table, PanelState& state);

// True for the rows with a test of their own.
bool IsSpecialCondition(std::string_view name);

// The attribute that the row `name` names, of `number`, as the captions of
// its boxes write it (a whole number in decimal); nothing for a name that is
// not an attribute row.
std::optional<std::string> ComputeAttribute(std::string_view name, std::string_view number,
                                            const stats::DigitClasses& classes);

// True when the attribute that the row `name` names, of `number`, equals
// `value` (numbers compared as decimal texts without leading zeros). False
// for a name that is not an attribute row.
bool MatchAttributeCondition(std::string_view name, std::string_view number, std::string_view value,
                             const stats::DigitClasses& classes);

// True when the special row `row` (an index of `table`), with the boxes
// and mode boxes of `state`, keeps `number`.
bool MatchSpecialCondition(const ConditionTable& table, int row, const PanelState& state, std::string_view number,
                           const stats::DigitClasses& classes);

// Reduces `candidates` by every row whose marker is not 0, in panel order.
// After an attribute row the candidates stand grouped by the ticked box
// they matched, in tag order; a special row keeps their order.
void ApplySelectionConditions(const ConditionTable& table, const PanelState& state,
                              const std::vector<std::int64_t>& markers, const stats::DigitClasses& classes,
                              std::vector<std::string>& candidates);

}  // namespace selection
