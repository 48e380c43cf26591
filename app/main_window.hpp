#pragma once
// The main window: the navigation bar, the tables page (the roll-down
// menu and the grid) with its panels (console, data update), the selection
// page, the tray icon and the shut-down. It is made hidden and shown only
// once laid out for the edition, with the first table in its grid.

#include <windows.h>
#include <commctrl.h>

#include <functional>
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
#include "app/tables_page.hpp"
#include "app/update_panel.hpp"
#include "app/video_window.hpp"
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

// The control names the main window's lists work on: the console
// controls the Zorbin edition removes and the controls of every game's
// balloon tips. Each must be declared by the window's form.
std::vector<std::string> NamedControlLists();
// Reports (gui::ReportFault, through Form::Get) every name of `names` that
// `form` does not declare. The main window checks its lists so when it is
// made: a misspelt name is a fault there, not a row skipped later.
void RequireDeclared(const gui::Form& form, const std::vector<std::string>& names);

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
  // Shows the laid-out window; the tray icon and the hidden 缩水 page come
  // after, from the message loop.
  void Show();

  gui::Form& Form() const { return *form_; }
  gui::Form* SelectionWindow() const { return selection_.Window(); }
  SelectionPageHost& Selection() { return selection_; }
  gridview::GridView* Grid() const { return tables_.Grid(); }
  rolldown::RollDownMenu* MenuControl() const { return tables_.MenuControl(); }
  controls::NavBarControl* NavigationBar() const { return nav_bar_.get(); }
  TablesPage& Tables() { return tables_; }
  ConsolePanel& Console() { return console_; }
  UpdatePanel& Update() { return update_; }
  DownloadPanel& Download() { return *download_; }
  // The video window, while one was opened (open or closed since).
  VideoWindow* Video() const { return video_.get(); }
  // What the video windows opened from now on are made with.
  void SetVideoWindowOptions(VideoWindowOptions options) { video_options_ = std::move(options); }
  // The tray's menu (a skinned popup menu), 0 before it first pops up.
  int TrayMenu() const { return tray_menu_; }

  // The handlers (the tests call some of them directly).
  void DispatchNavigationItem(int number);
  void OnTrayEvent(int type);
  void OnExitMenuSelected();
  // "软件升级": starts the updater beside the program and ends the program.
  void OnUpgradeMenuSelected();
  void ShutDown();

  // Time of PrepareRun, for the test log.
  double FirstActivationMilliseconds() const { return first_activation_ms_; }
  // The steps of the last table menu click, for the test log.
  const StepClock& LastClickSteps() const { return tables_.LastClickSteps(); }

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
  bool RefuseWhileDownloading();
  // After "返回" rebuilt the shown history and the pool.
  void OnUpdateRebuilt(const stats::WorkerPause& pause, int shown_records);

  // The navigation bar's actions.
  void ShowTablesPage();
  void ShowSelectionPage();
  // Makes the 缩水 page's tool, once.
  void MakeSelectionPage();
  // The tray icon and the 缩水 page, after the first show.
  void AfterFirstShow();
  void ToggleUpdatePanel();
  void ToggleConsole();
  void PrintTable();
  void OpenChat();
  void ShowAbout();
  // "视频教程": the video window, brought to the front when it is open.
  void OpenVideo();
  void HideToTray();
  // "还原窗口", and a left click on the tray icon while the window is hidden.
  void RestoreFromTray();
  void PopUpTrayMenu();

  Program& program_;
  stats::TableDriver& driver_;
  menu::MenuModel& table_menu_;
  std::unique_ptr<gui::Form> form_;
  gui::PictureBox& toolbar_;        // 工具条框: the navigation bar's host
  gui::PictureBox& banner_;         // 广告图片框
  gui::ProgressBar& progress_bar_;   // 进度条1: the background builder's progress
  gui::Timer& timer_;          // 时钟1: the background builder's timer
  gui::BalloonTip& tips_;           // 气球提示框1
  gui::TabControl& tabs_;           // 选择夹1
  TablesPage tables_;
  UpdatePanel update_;
  ConsolePanel console_;
  std::unique_ptr<DownloadPanel> download_;
  SelectionPageHost selection_;
  // This window while it lives, for work it posts to run later.
  std::shared_ptr<MainWindow*> self_ = std::make_shared<MainWindow*>(this);

  std::string background_;
  std::unique_ptr<controls::NavBarControl> nav_bar_;
  std::unique_ptr<controls::SkinPanel> tabs_skin_;
  VideoWindowOptions video_options_;
  std::unique_ptr<VideoWindow> video_;
  int tray_menu_ = 0;
  std::vector<std::function<void()>> tray_actions_;  // of the tray menu's items, in order
  HIMAGELIST menu_icons_ = nullptr;
  std::unique_ptr<UiTimer> builder_timer_;
  std::unique_ptr<UiProgress> builder_progress_;
  bool tray_shown_ = false;
  bool shut_down_ = false;
  bool gone_ = false;  // being destroyed: the driver may be gone already
  double first_activation_ms_ = 0;
};

}  // namespace app
