#pragma once
// The program's shell: the start window with the start-up sequence behind
// it, the main window with the tables, the tray and the shut-down.
//
// One Shell object is the program's set of globals. ProgramEntry makes it,
// runs the message loop and frees it; tests make one over a run directory
// of their own and drive its windows with real messages.

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/product_config.hpp"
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

struct ShellOptions {
  // The folder of the program and its data files; the program's own
  // folder when empty.
  std::filesystem::path run_directory;
  // The product as this build configures it.
  config::ProductConfig product;
  // Ends the process at once with the exit code, no shut-down step run.
  // The default ends it through its own process handle.
  std::function<void(int)> end_process;
  // Starts the installer found at start-up (a full path) without waiting
  // for it; true when it started.
  std::function<bool(const std::filesystem::path&)> start_installer;
};

class Shell {
 public:
  explicit Shell(ShellOptions options);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Loads the start window: the start-up sequence, then the skin and the
  // texts, then shows it. False when the start-up sequence ended the
  // process (the end_process hook has been called).
  bool LoadStartWindow();

  // The start window's handlers, also reachable by clicking its buttons.
  void OnStartButtonClicked();
  void OnStartCancelClicked();

  // Whether end_process was called, and with which code.
  bool EndRequested() const { return end_code_ >= 0; }
  int EndCode() const { return end_code_; }

  const std::filesystem::path& RunDirectory() const { return run_directory_; }
  const config::ProductConfig& Product() const { return product_; }
  const std::string& ProductFullName() const { return full_name_; }
  const std::string& LastIssueNumber() const { return last_issue_number_; }
  const std::vector<std::string>& DataServers() const { return data_servers_; }

  gui::Form* StartWindow() const { return start_window_.get(); }
  gui::Form* MainWindow() const { return main_window_.get(); }
  gui::Form* SelectionWindow() const { return selection_window_.get(); }
  stats::TableDriver* Driver() const { return driver_.get(); }
  gridview::GridView* VisibleGrid() const;
  rolldown::RollDownMenu* TableMenuControl() const;
  controls::NavBarControl* NavigationBar() const { return nav_bar_.get(); }
  const menu::MenuModel& TableMenu() const { return table_menu_; }

  // The main window's handlers (the tests call some of them directly).
  void OnTableMenuItemClicked(int group, int item);
  void DispatchNavigationItem(int number);
  void OnMainWindowTrayEvent(int type);
  void OnExitMenuSelected();
  void OnMainWindowDestroying();
  void OnTableDoubleClicked();
  int ShowOmissionValues(int mode);

  // Time of the first activation's steps, for the test log.
  double FirstActivationMilliseconds() const { return first_activation_ms_; }

 private:
  bool RunStartupSequence();
  void EndProcess(int code);
  void OnStartWindowCreated();
  void OnStartWindowFirstActivated();

  void LoadMainWindow();
  void OnMainWindowCreated();
  void OnMainWindowResized();
  void OnMainWindowFirstActivated();
  void SetControlBalloonTips(int width);
  void ApplyEditionLayout();
  void OnTableAcceleratorClicked();
  std::string GetSelectedGroupType() const;
  void SyncMenuControl();
  void SetTablePointers(HCURSOR menu_pointer, HCURSOR grid_pointer);
  std::string ResourcePicture(std::string_view name) const;

  ShellOptions options_;
  std::filesystem::path run_directory_;
  config::ProductConfig product_;
  std::string full_name_;
  HANDLE lock_file_ = INVALID_HANDLE_VALUE;
  int end_code_ = -1;
  std::string software_name_;
  std::vector<std::string> data_servers_;
  std::string last_issue_number_;

  bool start_once_ = false;
  bool start_loading_ = false;

  std::unique_ptr<gui::Form> start_window_;
  std::unique_ptr<gui::Form> main_window_;
  std::unique_ptr<gui::Form> selection_window_;

  // The main window's parts.
  std::string main_background_;
  std::string update_panel_picture_;
  std::unique_ptr<controls::NavBarControl> nav_bar_;
  std::unique_ptr<controls::SkinPanel> tab_panel_1_;
  std::unique_ptr<controls::SkinPanel> update_box_panel_;
  std::unique_ptr<controls::SkinPanel> tab_panel_2_;
  HIMAGELIST menu_icons_ = nullptr;
  menu::MenuModel table_menu_;
  std::unique_ptr<UiTimer> timer_;
  std::unique_ptr<UiProgress> progress_;
  std::unique_ptr<stats::TableDriver> driver_;
  std::vector<int> shown_column_widths_;  // ColumnWidths at the last display
  bool showing_table_ = false;
  bool shut_down_ = false;
  double first_activation_ms_ = 0;
};

// The program: the start window, the message loop, the end. Returns the
// process's exit code.
int ProgramEntry(ShellOptions options);

// The folder the running program lies in.
std::filesystem::path ProgramFolder();

}  // namespace app
