/*
 * Holds the window's settings as sets of tags and a map of texts, and keeps them in one normal
 * form so that equal windows compare equal. Select uses RadioGroup to keep one button per group,
 * and SetText drops empty entries. Code that writes the members directly, as the initial state and
 * the reset do with the radios, has to keep these rules itself.
 */
#include "selection/core/panel_state.hpp"

#include <array>

namespace selection {

std::string_view BankerPositionText(int item) {
  static constexpr std::array<std::string_view, kBankerPositionCount> kTexts = {"不定位", "百  位", "十  位",
                                                                                 "个  位"};
  // The table is static, so the returned view stays valid.
  return item >= 0 && item < kBankerPositionCount ? kTexts[static_cast<std::size_t>(item)] : std::string_view();
}

int RadioGroup(int tag) {
  if (tag >= radio::kDirect && tag <= radio::kGroupThreePick) return 0;
  if (tag >= radio::kPositional && tag <= radio::kBaseSetImport) return 1;
  if (tag == radio::kMethodOne || tag == radio::kMethodTwo) return 2;
  return -1;
}

// The view points into the map entry, so it must not be used after that text is changed or
// removed.
std::string_view PanelState::Text(int edit_tag) const {
  const auto it = edit_texts.find(edit_tag);
  return it == edit_texts.end() ? std::string_view() : std::string_view(it->second);
}

void PanelState::SetTicked(int box, bool ticked) {
  if (ticked) {
    ticked_boxes.insert(box);
  } else {
    ticked_boxes.erase(box);
  }
}

void PanelState::Select(int radio_tag) {
  const int group = RadioGroup(radio_tag);
  for (auto it = selected_radios.begin(); it != selected_radios.end();) {
    // erase returns the next iterator, so the loop never steps from a removed element. A tag
    // outside the groups has group -1 and deselects nothing.
    it = group >= 0 && RadioGroup(*it) == group ? selected_radios.erase(it) : std::next(it);
  }
  selected_radios.insert(radio_tag);
}

void PanelState::SetChecked(int check_tag, bool checked) {
  if (checked) {
    ticked_check_boxes.insert(check_tag);
  } else {
    ticked_check_boxes.erase(check_tag);
  }
}

void PanelState::SetText(int edit_tag, std::string_view text) {
  if (text.empty()) {
    edit_texts.erase(edit_tag);
  } else {
    edit_texts[edit_tag] = std::string(text);
  }
}

PanelState InitialPanelState() {
  PanelState state;
  state.selected_radios = {radio::kDirect, radio::kPositional, radio::kMethodOne};
  state.SetText(edit::kUnpositionedGroup3, "457");
  state.SetText(edit::kUnpositionedGroup2, "2389");
  state.SetText(edit::kUnpositionedGroup1, "016");
  state.SetText(edit::kUnpositionedDigits, kUnpositionedDigitsHint);
  state.SetText(edit::kBaseSet, kBaseSetHint);
  state.SetText(edit::kExcludedNumbers, kExcludedNumbersHint);
  return state;
}

void ResetPanelState(PanelState& state) {
  state.ticked_boxes.clear();
  state.selected_radios = {radio::kDirect, radio::kPositional, radio::kMethodOne};
  state.ticked_check_boxes.clear();
  // A copy, not the view from Text: the clear below destroys the string that the view points to.
  const std::string base_set(state.Text(edit::kBaseSet));
  state.edit_texts.clear();
  // The hints and sample digits of InitialPanelState do not come back here. An empty 大底框 adds no
  // entry.
  state.SetText(edit::kBaseSet, base_set);
  state.banker_position = 0;
}

}  // namespace selection
