#pragma once
// What a filter run hands on besides its files, as no window work: the
// choice every later table build reads, and the table menu's four
// filter-only items switched by the run's menu update.

#include <string_view>

#include "filter/criteria/choices.hpp"
#include "filter/filter_run.hpp"
#include "platform/menu/menu.hpp"
#include "stats/core/engine/table_context.hpp"

namespace shell {

// The boxes as "二码分布" orders its pairs by them.
stats::FilterChoicesSnapshot FilterChoicesSnapshotOf(const filter::FilterChoices& choices);
// The stage-1 choice "Tav 二 码" is built for.
stats::Stage1Choice Stage1ChoiceOf(const filter::FilterChoices& choices);

// The menu positions (group, item) of the tables only a filter makes
// meaningful.
inline constexpr menu::ItemPosition kGroupSixFeaturesItem{3, 5};    // "组六特征"
inline constexpr menu::ItemPosition kGroupThreeFeaturesItem{3, 6};  // "组三特征"
inline constexpr menu::ItemPosition kConsecutiveFeaturesItem{3, 7}; // "连号特征"
inline constexpr menu::ItemPosition kTavTwoCodeItem{4, 8};          // "Tav 二 码"

// Enables or disables the four items as `update` says. A disabled item
// that is current gives way to item 0 of its group, so that the table
// redrawn after the run is one the run left offered. The caller holds the
// table worker paused (the worker reads the menu).
void ApplyTableMenuUpdate(menu::MenuModel& menu, const filter::TableMenuUpdate& update);

// The typed value as the filter reads it: the value box's text cut to
// `limit_bytes` of GBK text at a whole character (the box's own limit
// counts characters); no cut for a limit of 0.
std::string_view TypedValueText(std::string_view box_text, int limit_bytes);

}  // namespace shell
