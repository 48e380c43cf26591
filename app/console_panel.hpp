#pragma once
// The console on the tables page (控制台, Tavrin edition): the condition
// filter, the column-width slider, the test-number options, the class
// buttons and the accelerator. The Zorbin edition destroys its controls
// and keeps the empty panel out of sight.
//
// The filter's boxes are its only state: the choosers fill them from the
// criterion catalogue, and a run reads them afresh into one
// filter::FilterChoices (FilterChoices). The run itself is the main
// window's, which owns the driver, the table menu and the grid.

#include <array>
#include <memory>
#include <string>

#include "app/core/user_settings.hpp"
#include "app/program.hpp"
#include "filter/criteria/choices.hpp"
#include "platform/gui/form.hpp"

namespace app {

class ConsolePanel {
 public:
  // Resolves the console's controls on the main window's form.
  explicit ConsolePanel(gui::Form& form);
  ConsolePanel(const ConsolePanel&) = delete;
  ConsolePanel& operator=(const ConsolePanel&) = delete;

  void Toggle() { panel_.SetVisible(!panel_.Visible()); }
  void Hide() { panel_.SetVisible(false); }

  // The number type the filter is set to: "", "组六" or "组三".
  std::string SelectedGroupType() const;
  bool TransformChecked() const { return transform_.Exists() && transform_.Checked(); }
  bool FixedTavChecked() const { return fixed_tav_.Exists() && fixed_tav_.Checked(); }
  bool TipsOff() const { return tips_off_.Exists() && tips_off_.Checked(); }

  // What the filter's boxes hold now.
  filter::FilterChoices FilterChoices() const;
  // The right click on "过滤": every filter box back to its first state
  // (type 全部, no criterion, no period, no "再滤", no "排 除"); no file
  // changes.
  void ResetFilter();

  // The edition's console: gone in Zorbin; in Tavrin skinned, the other
  // game's test-number options gone, the criterion lists cut.
  void ApplyEdition(const Program& program);
  // The Tavrin edition's options from the settings file.
  void Restore(const shell::FirstActivationSettings& settings);
  // The options shut-down writes (Tavrin edition).
  void Save(shell::ShutdownSettings& settings) const;

  gui::Control& Panel() const { return panel_; }
  gui::Control& ColumnSlider() const { return column_slider_; }
  gui::Control& LockWidths() const { return lock_widths_; }
  gui::Control& Accelerator() const { return accelerator_; }
  gui::Control& Omission() const { return omission_; }
  gui::Control& FilterButton() const { return filter_; }
  gui::Control& TransformBox() const { return transform_; }
  gui::Control& TransformButton() const { return transform_button_; }
  gui::Control& TransformGroupBox() const { return transform_group_; }
  gui::Control& SmileButton() const { return smile_; }
  gui::Control& JoyButton() const { return joy_; }
  gui::Control& SmoothButton() const { return smooth_; }
  gui::Control& StoreGroupButton() const { return store_; }
  gui::Control& FetchGroupButton() const { return fetch_; }
  // The three number-type radio buttons (全部, 组六, 组三).
  std::array<gui::Control*, 3> NumberTypeButtons() const { return {&group_all_, &group_six_, &group_three_}; }

  // The transform's own controls (the class buttons, 组合框8, the two
  // group-number buttons) show while it is on; 固定Tav数 shows, unchecked
  // while hidden, while it is off.
  void ShowTransformControls(bool on);
  // The item chosen in 组合框8 ("笑眯", "乐呵", "顺利"), empty when none.
  std::string ChosenClassItem() const;
  void ClearClassChoice() { transform_group_.SetCurrentItem(-1); }

 private:
  // One filter row: a stage's criterion, value and position boxes and
  // its "排 除" box.
  struct FilterRow {
    gui::Control& criterion;
    gui::Control& value;
    gui::Control& position;
    gui::Control& exclude;
    // The value box's limit for a typed value, in GBK bytes; like the
    // box's own limit it stays when another criterion is chosen.
    int typed_limit = 0;
  };
  // The choosers, the same for both rows.
  void OnCriterionChosen(FilterRow& row);
  void OnValueChosen(FilterRow& row);
  static filter::StageChoice ReadStage(const FilterRow& row);

  gui::Form& form_;
  gui::Control& panel_;          // 控制台
  gui::Control& title_;          // 标签1
  gui::Control& close_;          // 按钮7
  gui::Control& filter_box_;     // 外形框4
  gui::Control& width_box_;      // 外形框5
  gui::Control& test_3d_box_;    // 外形框6
  gui::Control& test_p3_box_;    // 外形框7
  gui::Control& group_all_;      // 单选框13
  gui::Control& group_six_;      // 单选框14
  gui::Control& group_three_;    // 单选框15
  gui::Control& period_;         // 组合框7
  gui::Control& criteria_1_;     // 组合框1
  gui::Control& criteria_2_;     // 组合框4
  gui::Control& refilter_;       // 选择框6 "再滤"
  FilterRow stage_1_;            // 组合框1, 组合框2, 组合框3, 选择框10
  FilterRow stage_2_;            // 组合框4, 组合框5, 组合框6, 选择框11
  gui::Control& filter_;         // 按钮6
  gui::Control& column_slider_;  // 列宽条
  gui::Control& lock_widths_;    // 锁定框
  gui::Control& omission_;       // 遗漏值框
  gui::Control& transform_;      // 启用变换
  gui::Control& tips_off_;       // 提示选择框
  gui::Control& transform_button_;  // Tav变换钮
  gui::Control& confirm_;        // 按钮9
  gui::Control& smile_;          // 笑钮
  gui::Control& joy_;            // 乐钮
  gui::Control& smooth_;         // 顺钮
  gui::Control& store_;          // 存组号钮
  gui::Control& fetch_;          // 取组号钮
  gui::Control& fixed_tav_;      // 固定Tav数
  gui::Control& transform_group_;  // 组合框8
  gui::Control& accelerator_;    // 加速器
};

}  // namespace app
