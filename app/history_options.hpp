#pragma once
// The console's history options (Tavrin edition): the 3D machine and ball
// boxes with "合并试机号" and "只看试机号" in 外形框6, the Pick-3 sources in
// 外形框7, and "确定" (按钮9), which rebuilds the working history with them.
// The edition layout destroys the other game's box, and in the Zorbin
// edition all of them: every read asks whether a control still exists.

#include <array>

#include "app/core/history_upkeep.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"

namespace app {

class HistoryOptions {
 public:
  // Resolves the controls and keeps "合并试机号" and "只看试机号" from both
  // being ticked.
  explicit HistoryOptions(gui::Form& form);
  HistoryOptions(const HistoryOptions&) = delete;
  HistoryOptions& operator=(const HistoryOptions&) = delete;

  shell::HistoryOptions3d Options3d() const;
  shell::PickThreeSource PickThreeSource() const;
  gui::Button& ConfirmButton() const { return confirm_; }

 private:
  gui::CheckBox& merge_;                      // 选择框12 "合并试机号"
  gui::CheckBox& only_test_;                  // 选择框20 "只看试机号"
  gui::CheckBox& machine_1_;                  // 选择框21 "1机"
  gui::CheckBox& machine_2_;                  // 选择框22 "2机"
  gui::CheckBox& ball_1_;                     // 选择框23 "1球"
  gui::CheckBox& ball_2_;                     // 选择框24 "2球"
  std::array<gui::RadioButton*, 6> sources_;  // 单选框16 to 单选框21: "排列3" to "235排3"
  gui::Button& confirm_;                      // 按钮9 "确定"
};

}  // namespace app
