#pragma once
// The console on the tables page (控制台, Tavrin edition): the condition
// filter, the column-width slider, the test-number options, the class
// buttons and the accelerator. The Zorbin edition destroys its controls
// and keeps the empty panel out of sight.
//
// The filter's boxes are the filter's only state: the choosers fill them
// from the criterion catalogue, and a run reads them afresh into one
// filter::FilterChoices (FilterChoices). The console's handlers (the
// filter run, the transform of the digit classes, the class buttons, the
// stored group numbers, the history options) work the driver and the
// table menu and show their tables through the tables page.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/user_settings.hpp"
#include "app/history_options.hpp"
#include "app/program.hpp"
#include "filter/criteria/choices.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "platform/menu/menu.hpp"
#include "stats/driver/worker_control.hpp"

namespace stats {
class TableDriver;
}

namespace app {

class TablesPage;
class UpdatePanel;

class ConsolePanel {
 public:
  // What the main window does for the console.
  struct Hooks {
    // Shows "正在更新数据中，请稍候  " and answers true while a download runs.
    std::function<bool()> refuse_while_downloading;
    // The window is shutting down or gone: its working files may be gone.
    std::function<bool()> closing;
    // The accelerator is on (true) or off: the builder's progress shows.
    std::function<void(bool)> accelerator_shown;
  };

  // The console's part of the main window's form table (with its history
  // options).
  static std::vector<gui::ControlSpec> Rows();

  // Resolves the console's controls on the main window's form.
  ConsolePanel(gui::Form& form, Program& program, stats::TableDriver& driver, menu::MenuModel& table_menu,
               TablesPage& tables, UpdatePanel& update);
  ConsolePanel(const ConsolePanel&) = delete;
  ConsolePanel& operator=(const ConsolePanel&) = delete;

  // Wires the console's handlers; once, after the window's parts exist.
  void WireEvents(Hooks hooks);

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

  gui::PictureBox& Panel() const { return panel_; }
  gui::Trackbar& ColumnSlider() const { return column_slider_; }
  gui::CheckBox& LockWidths() const { return lock_widths_; }
  gui::CheckBox& Accelerator() const { return accelerator_; }
  gui::CheckBox& Omission() const { return omission_; }
  gui::Button& FilterButton() const { return filter_; }
  gui::CheckBox& TransformBox() const { return transform_; }
  gui::Button& TransformButton() const { return transform_button_; }
  gui::ComboBox& TransformGroupBox() const { return transform_group_; }
  gui::Button& SmileButton() const { return smile_; }
  gui::Button& JoyButton() const { return joy_; }
  gui::Button& SmoothButton() const { return smooth_; }
  gui::Button& StoreGroupButton() const { return store_; }
  gui::Button& FetchGroupButton() const { return fetch_; }
  // The three number-type radio buttons (全部, 组六, 组三).
  std::array<gui::RadioButton*, 3> NumberTypeButtons() const { return {&group_all_, &group_six_, &group_three_}; }

  // The transform's own controls (the class buttons, 组合框8, the two
  // group-number buttons) show while it is on; 固定Tav数 shows, unchecked
  // while hidden, while it is off.
  void ShowTransformControls(bool on);
  // The item chosen in 组合框8 ("笑眯", "乐呵", "顺利"), empty when none.
  std::string ChosenClassItem() const;
  void ClearClassChoice() { transform_group_.SetCurrentItem(-1); }

  // The handlers (the tests call some of them directly).
  // "过滤" (按钮6): the condition filter's run over the console's boxes,
  // then the current table redrawn over the narrowed history and pool.
  // `from_transform`: started by a transform step, which keeps the group
  // number it has just put in force.
  void OnFilterButtonClicked(bool from_transform = false);
  // "变换" (Tav变换钮): one transform step of the digit classes.
  void OnClassTransformClicked();
  // 启用变换: the transform mode follows the box.
  void OnEnableTransformClicked();
  // "确定" (按钮9): the working history rebuilt with the history options.
  void OnApplyHistoryOptionsClicked();
  // The right click on "变换": group 1 is in force from the next
  // classification on; nothing is redrawn.
  void OnClassTransformRightClicked();
  // The class tables' console buttons; outside the menu group of the class
  // tables they do nothing. 笑钮, 乐钮, 顺钮 (`key` "笑", "乐", "顺"):
  // store the class chosen in 组合框8 (or their own) as the class of
  // that key of the chosen number type; the right click stores the
  // default. Nothing in memory changes.
  void OnClassButtonClicked(std::string_view key);
  void OnClassButtonRightClicked(std::string_view key);
  // 存组号钮: the group in force joins the current table's stored list;
  // the right click empties the list.
  void OnSaveGroupNumberClicked();
  void OnSaveGroupNumberRightClicked();
  // 取组号钮: the next stored group of the current table, by a transform step.
  void OnLoadGroupNumbersClicked();
  // A number type chosen: the stored lists and the steps start again.
  void OnNumberTypeClicked();
  void OnAcceleratorClicked();
  // The column widths of the table on screen at the slider's position.
  void ApplyColumnWidthSlider();
  // The filter's boxes back to their first state, as the tables' inputs
  // and the filter-only tables of the menu: a rebuild has replaced the
  // shown history and the pool whole.
  void ForgetFilterRun(const stats::WorkerPause& pause);
  // A filter run is in work (its events may run handlers).
  bool Filtering() const { return filtering_; }
  // Whether the last filter run chose a criterion over the user's digit
  // classes: a transform step then runs the filter again.
  bool CustomClassCriterionFlag() const { return custom_class_criterion_; }

 private:
  // One filter row: a stage's criterion, value and position boxes and
  // its "排 除" box.
  struct FilterRow {
    gui::ComboBox& criterion;
    gui::ComboBox& value;
    gui::ComboBox& position;
    gui::CheckBox& exclude;
    // The value box's limit for a typed value, in GBK bytes; like the
    // box's own limit it stays when another criterion is chosen.
    int typed_limit = 0;
  };
  // The choosers, the same for both rows.
  void OnCriterionChosen(FilterRow& row);
  void OnValueChosen(FilterRow& row);
  static filter::StageChoice ReadStage(const FilterRow& row);
  bool RefusedWhileDownloading() const {
    return hooks_.refuse_while_downloading && hooks_.refuse_while_downloading();
  }
  bool Closing() const { return hooks_.closing && hooks_.closing(); }
  // While a run of the console works (the table it redraws lets events
  // run), the controls that would start another are disabled and the
  // pointer waits over the one that started it; a nested run (a transform
  // step's filter run) keeps them so until the outer one ends.
  class RunInWork {
   public:
    RunInWork(ConsolePanel& console, gui::Control& started_by);
    ~RunInWork() { End(); }
    RunInWork(const RunInWork&) = delete;
    RunInWork& operator=(const RunInWork&) = delete;
    // The controls back before the handler's notice, which waits for the user.
    void End();

   private:
    ConsolePanel& console_;
    gui::Control& started_by_;
    bool ended_ = false;
  };
  // "过滤", "变换", 启用变换, 取组号钮 and "确定".
  std::array<gui::Control*, 5> RunStarters() const {
    return {&filter_, &transform_button_, &transform_, &fetch_, &history_options_.ConfirmButton()};
  }
  // The settings section of the chosen number type's classes and lists.
  std::string ClassSection() const;
  // The current table's stored group-number list key; empty outside the
  // class tables.
  std::string CurrentGroupListKey() const;
  // Writes one key of the class section; a failed write says so.
  void WriteClassSetting(std::string_view key, std::string_view value);

  gui::Form& form_;
  Program& program_;
  stats::TableDriver& driver_;
  menu::MenuModel& table_menu_;
  TablesPage& tables_;
  UpdatePanel& update_;
  Hooks hooks_;
  gui::PictureBox& panel_;          // 控制台
  gui::Label& title_;          // 标签1
  gui::Button& close_;          // 按钮7
  gui::PictureBox& filter_box_;     // 外形框4
  gui::PictureBox& width_box_;      // 外形框5
  gui::PictureBox& test_3d_box_;    // 外形框6
  gui::PictureBox& test_p3_box_;    // 外形框7
  gui::RadioButton& group_all_;      // 单选框13
  gui::RadioButton& group_six_;      // 单选框14
  gui::RadioButton& group_three_;    // 单选框15
  gui::ComboBox& period_;         // 组合框7
  gui::ComboBox& criteria_1_;     // 组合框1
  gui::ComboBox& criteria_2_;     // 组合框4
  gui::CheckBox& refilter_;       // 选择框6 "再滤"
  FilterRow stage_1_;            // 组合框1, 组合框2, 组合框3, 选择框10
  FilterRow stage_2_;            // 组合框4, 组合框5, 组合框6, 选择框11
  gui::Button& filter_;         // 按钮6
  gui::Trackbar& column_slider_;  // 列宽条
  gui::CheckBox& lock_widths_;    // 锁定框
  gui::CheckBox& omission_;       // 遗漏值框
  gui::CheckBox& transform_;      // 启用变换
  gui::CheckBox& tips_off_;       // 提示选择框
  gui::Button& transform_button_;  // Tav变换钮
  gui::Button& smile_;          // 笑钮
  gui::Button& joy_;            // 乐钮
  gui::Button& smooth_;         // 顺钮
  gui::Button& store_;          // 存组号钮
  gui::Button& fetch_;          // 取组号钮
  gui::CheckBox& fixed_tav_;      // 固定Tav数
  gui::ComboBox& transform_group_;  // 组合框8
  gui::CheckBox& accelerator_;    // 加速器
  HistoryOptions history_options_;  // 外形框6, 外形框7, 按钮9
  bool filtering_ = false;  // a filter run is in work (its events may run handlers)
  bool custom_class_criterion_ = false;  // CustomClassCriterionFlag
  int group_list_position_ = 0;          // GroupNumberListPosition
  int runs_in_work_ = 0;                 // RunInWork, nested
};

}  // namespace app
