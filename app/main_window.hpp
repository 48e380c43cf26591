#pragma once
// The main window: the navigation bar, the tables page with the roll-down
// menu, the grid and its panels (console, data update), the selection
// page, the tray icon and the shut-down. It is made hidden and shown only
// once laid out for the edition, with the first table in its grid.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/console_panel.hpp"
#include "app/download_panel.hpp"
#include "app/history_options.hpp"
#include "app/program.hpp"
#include "app/selection_page.hpp"
#include "app/update_panel.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "platform/menu/menu.hpp"

namespace stats {
class TableDriver;
}
namespace gridview {
class GridView;
}
namespace rolldown {
class RollDownMenu;
}
namespace controls {
class NavBarControl;
class SkinPanel;
}

namespace app {

class UiTimer;
class UiProgress;

class MainWindow {
 public:
  // Makes the window, its controls and parts, hidden. `driver` builds the
  // tables of `table_menu`; both outlive the window's use of them (the
  // owner ends the driver first). nullptr, with the reason in `error`,
  // when the window cannot be made.
  static std::unique_ptr<MainWindow> Create(Program& program, stats::TableDriver& driver,
                                            menu::MenuModel& table_menu, std::string* error);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // What the window's first activation did before, now before it shows:
  // the working databases, the settings, the first table and the edition
  // layout. False when the run cannot go on (the process end was asked).
  bool PrepareRun();
  // Shows the laid-out window, then the tray icon.
  void Show();

  gui::Form& Form() const { return *form_; }
  gui::Form* SelectionWindow() const { return selection_.Window(); }
  gridview::GridView* Grid() const;
  rolldown::RollDownMenu* MenuControl() const;
  controls::NavBarControl* NavigationBar() const { return nav_bar_.get(); }
  ConsolePanel& Console() { return console_; }
  UpdatePanel& Update() { return update_; }
  DownloadPanel& Download() { return *download_; }

  // The handlers (the tests call some of them directly).
  void OnTableMenuItemClicked(int group, int item);
  void DispatchNavigationItem(int number);
  void OnTrayEvent(int type);
  void OnExitMenuSelected();
  // "软件升级": starts the updater beside the program and ends the program.
  void OnUpgradeMenuSelected();
  void ShutDown();
  void OnTableDoubleClicked();
  int ShowOmissionValues(int mode);
  // "过滤" (按钮6): the condition filter's run over the console's boxes,
  // then the current table redrawn over the narrowed history and pool.
  // `from_transform`: started by a transform step, which keeps the group
  // number it has just put in force.
  void OnFilterButtonClicked(bool from_transform = false);
  // "变换" (Tav变换钮): one transform step of the digit classes.
  void OnClassTransformClicked();
  // 启用变换: the transform mode follows the box.
  void OnEnableTransformClicked();
  // A key released in 编辑框1: Enter shows the current table anew with the
  // typed number of draws.
  void OnDrawCountKeyReleased(int key);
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
  // Whether the last filter run chose a criterion over the user's digit
  // classes: a transform step then runs the filter again.
  bool CustomClassCriterionFlag() const { return custom_class_criterion_; }

  // Time of PrepareRun, for the test log.
  double FirstActivationMilliseconds() const { return first_activation_ms_; }
  // The steps of the last table menu click, for the test log.
  const StepClock& LastClickSteps() const { return click_steps_; }

 private:
  MainWindow(Program& program, stats::TableDriver& driver, menu::MenuModel& table_menu,
             std::unique_ptr<gui::Form> form);
  struct NavigationItem {
    std::string_view caption;
    void (MainWindow::*handler)();  // nullptr: the button does nothing in this build
  };
  static std::span<const NavigationItem> Navigation();

  void WireEvents();
  void Dress();
  void OnResized();
  void SetControlBalloonTips(int width);
  void ApplyEditionLayout();
  void OnAcceleratorClicked();
  void ApplyColumnWidthSlider();
  void SyncMenuControl();
  void SetTablePointers(HCURSOR menu_pointer, HCURSOR grid_pointer);
  bool RefuseWhileDownloading();
  // After "返回" rebuilt the shown history and the pool.
  void OnUpdateRebuilt(const stats::WorkerPause& pause, int shown_records);
  // The filter's boxes back to their first state, as the tables' inputs
  // and the filter-only tables of the menu: a rebuild has replaced the
  // shown history and the pool whole.
  void ForgetFilterRun(const stats::WorkerPause& pause);
  // The settings section of the chosen number type's classes and lists.
  std::string ClassSection() const;
  // The current table's stored group-number list key; empty outside the
  // class tables.
  std::string CurrentGroupListKey() const;
  // Writes one key of the class section; a failed write says so.
  void WriteClassSetting(std::string_view key, std::string_view value);
  // The text of 编辑框2 for the class tables' group: the three-way
  // listing for "Tav三分类", else the two-way one; empty for another group.
  std::string ClassListing(int group, int item) const;

  // The navigation bar's actions.
  void ShowTablesPage();
  void ShowSelectionPage();
  void ToggleUpdatePanel();
  void ToggleConsole();
  void PrintTable();
  void OpenChat();
  void ShowAbout();
  void HideToTray();
  // "还原窗口", and a left click on the tray icon while the window is hidden.
  void RestoreFromTray();

  Program& program_;
  stats::TableDriver& driver_;
  menu::MenuModel& table_menu_;
  std::unique_ptr<gui::Form> form_;
  gui::PictureBox& toolbar_;        // 工具条框: the navigation bar's host
  gui::PictureBox& banner_;         // 广告图片框
  gui::ProgressBar& progress_bar_;  // 进度条1: the background builder's progress
  gui::Timer& timer_;               // 时钟1: the background builder's timer
  gui::BalloonTip& tips_;           // 气球提示框1
  gui::TabControl& tabs_;           // 选择夹1
  gui::EditBox& draw_count_;        // 编辑框1
  gui::Control& menu_box_;       // 卷帘式菜单1
  rolldown::RollDownMenu& menu_;  // its menu, while menu_box_ exists
  gui::EditBox& class_members_;   // 编辑框2
  gui::Control& grid_box_;       // 表格1
  gridview::GridView& grid_;     // its grid, while grid_box_ exists
  gui::PictureBox& build_strip_;  // 表格进度图框
  ConsolePanel console_;
  UpdatePanel update_;
  HistoryOptions history_options_;
  std::unique_ptr<DownloadPanel> download_;
  SelectionPageHost selection_;

  std::string background_;
  std::unique_ptr<controls::NavBarControl> nav_bar_;
  std::unique_ptr<controls::SkinPanel> tabs_skin_;
  HIMAGELIST menu_icons_ = nullptr;
  std::unique_ptr<UiTimer> builder_timer_;
  std::unique_ptr<UiProgress> builder_progress_;
  std::vector<int> shown_column_widths_;  // ColumnWidths at the last display
  bool showing_table_ = false;
  bool filtering_ = false;  // a filter run is in work (its events may run handlers)
  bool custom_class_criterion_ = false;  // CustomClassCriterionFlag
  int group_list_position_ = 0;          // GroupNumberListPosition
  bool tray_shown_ = false;
  bool shut_down_ = false;
  bool gone_ = false;  // being destroyed: the driver may be gone already
  double first_activation_ms_ = 0;
  StepClock click_steps_;
};

}  // namespace app
