#pragma once
// The console's history options (Tavrin edition): the 3D machine and ball
// boxes with "合并试机号" and "只看试机号" in 外形框6, the Pick-3 sources in
// 外形框7, and "确定" (按钮9), which rebuilds the working history with them.
// The edition layout destroys the other game's box, and in the Zorbin
// edition all of them: every read asks whether a control still exists.

#include <array>

#include "app/core/history_upkeep.hpp"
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
  gui::Control& ConfirmButton() const { return confirm_; }

 private:
  gui::Control& merge_;                   // 选择框12 "合并试机号"
  gui::Control& only_test_;               // 选择框20 "只看试机号"
  gui::Control& machine_1_;               // 选择框21 "1机"
  gui::Control& machine_2_;               // 选择框22 "2机"
  gui::Control& ball_1_;                  // 选择框23 "1球"
  gui::Control& ball_2_;                  // 选择框24 "2球"
  std::array<gui::Control*, 6> sources_;  // 单选框16 to 单选框21: "排列3" to "235排3"
  gui::Control& confirm_;                 // 按钮9 "确定"
};

}  // namespace app
