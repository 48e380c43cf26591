/*
 * Copies the two boxes' choices into the structures the tables read, switches menu items by a
 * run's update and cuts typed text to a byte limit. The functions don't call one another and share
 * no state.
 */
#include "app/core/filter_console.hpp"

#include <array>
#include <utility>

#include "platform/text/gbk.hpp"

namespace shell {

stats::FilterChoicesSnapshot FilterChoicesSnapshotOf(const filter::FilterChoices& choices) {
  stats::FilterChoicesSnapshot s;
  s.criterion1 = choices.first.criterion;
  s.value1 = choices.first.value;
  s.value1_index = choices.first.value_index;
  s.criterion2 = choices.second.criterion;
  s.value2 = choices.second.value;
  s.value2_index = choices.second.value_index;
  s.refilter = choices.second_stage;
  return s;
}

stats::Stage1Choice Stage1ChoiceOf(const filter::FilterChoices& choices) {
  return {.criterion = choices.first.criterion, .value = choices.first.value, .exclude = choices.first.exclude};
}

void ApplyTableMenuUpdate(menu::MenuModel& menu, const filter::TableMenuUpdate& update) {
  const std::array<std::pair<menu::ItemPosition, bool>, 4> items = {{
      {kGroupSixFeaturesItem, update.group_six_features},
      {kGroupThreeFeaturesItem, update.group_three_features},
      {kConsecutiveFeaturesItem, update.consecutive_features},
      {kTavTwoCodeItem, update.tav_two_code},
  }};
  for (const auto& [at, enabled] : items) {
    menu.SetItemDisabled(at.group, at.item, !enabled);
    // With (3, 5) current and group_six_features false, the current item becomes (3, 0), which is
    // none of the four and so stays current for the rest of the loop.
    if (!enabled && menu.CurrentGroup() == at.group && menu.CurrentItem() == at.item) menu.SetCurrent(at.group, 0);
  }
}

std::string_view TypedValueText(std::string_view box_text, int limit_bytes) {
  // A negative limit must not get past here: the cast below would make it a huge one.
  if (limit_bytes <= 0) return box_text;
  return text::GbkCutBytes(box_text, static_cast<std::size_t>(limit_bytes));
}

}  // namespace shell
