#pragma once
// The program's shell: the start-up sequence, the start window, the main
// window made when the user starts, and the end.
//
// The shell owns what is program-wide (the product configuration, the
// single-instance lock, the table driver and its menu) and hands it to the
// windows that need it; each window is a class of its own holding its
// controls. ProgramEntry makes one, runs the message loop and frees it;
// tests make one over a run directory of their own and drive its windows
// with real messages.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/instance_lock.hpp"
#include "app/main_window.hpp"
#include "app/program.hpp"
#include "app/start_window.hpp"

namespace app {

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
  bool EndRequested() const { return program_.EndRequested(); }
  int EndCode() const { return program_.end_code; }

  const std::filesystem::path& RunDirectory() const { return program_.run_directory; }
  const config::ProductConfig& Product() const { return program_.product; }
  const std::string& ProductFullName() const { return program_.full_name; }
  const std::string& LastIssueNumber() const { return program_.last_issue_number; }
  const std::vector<std::string>& DataServers() const { return data_servers_; }

  gui::Form* StartWindow() const;
  gui::Form* MainWindow() const;
  gui::Form* SelectionWindow() const;
  stats::TableDriver* Driver() const { return driver_.get(); }
  gridview::GridView* VisibleGrid() const;
  rolldown::RollDownMenu* TableMenuControl() const;
  controls::NavBarControl* NavigationBar() const;
  const menu::MenuModel& TableMenu() const { return table_menu_; }
  app::MainWindow* Main() const { return main_window_.get(); }

  // The main window's handlers (the tests call some of them directly).
  void OnMainWindowTrayEvent(int type);
  void OnExitMenuSelected();

  // Time of the run's preparation before the main window shows, for the test log.
  double FirstActivationMilliseconds() const;
  // The steps of the last start, from the start button to the main window shown.
  const StepClock& StartSteps() const { return program_.start_steps; }

 private:
  bool RunStartupSequence();
  void OnStartWindowCreated();
  void LoadMainWindow();

  ShellOptions options_;
  Program program_;
  InstanceLock lock_;
  std::vector<std::string> data_servers_;
  std::string software_name_;

  bool start_once_ = false;
  bool start_loading_ = false;

  std::unique_ptr<app::StartWindow> start_window_;
  menu::MenuModel table_menu_;
  std::unique_ptr<stats::TableDriver> driver_;
  std::unique_ptr<app::MainWindow> main_window_;
};

// The program: the start window, the message loop, the end. Returns the
// process's exit code.
int ProgramEntry(ShellOptions options);

// The folder the running program lies in.
std::filesystem::path ProgramFolder();

}  // namespace app
