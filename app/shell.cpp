// Program entry, the start-up sequence and the start window.
#include "app/shell.hpp"

#include <windows.h>

#include <string>
#include <utility>

#include "app/core/startup.hpp"
#include "app/core/user_settings.hpp"
#include "app/main_window.hpp"
#include "app/notice_box.hpp"
#include "app/start_window.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/win32/wide.hpp"
#include "skin/container.hpp"
#include "skin/skin_module.hpp"
#include "stats/core/random.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "stats/driver/table_driver.hpp"

namespace app {
namespace fs = std::filesystem;

namespace {

bool StartInstallerByFullPath(const fs::path& installer) {
  std::wstring command = L"\"" + installer.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  const std::wstring folder = installer.parent_path().wstring();
  if (!CreateProcessW(installer.wstring().c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void MarkHiddenAndArchive(const fs::path& file) {
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
}

}  // namespace

fs::path Program::SettingsFile() const { return shell::UserSettingsPath(run_directory); }

std::string Program::ResourcePicture(std::string_view name) const {
  return fileio::ReadWholeFile(run_directory / "res" / fs::path(win32::Wide(name))).value_or(std::string());
}

fs::path ProgramFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return fs::current_path();
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  return fs::path(buffer).parent_path();
}

Shell::Shell(ShellOptions options) : options_(std::move(options)) {
  program_.run_directory = options_.run_directory.empty() ? ProgramFolder() : options_.run_directory;
  program_.end_process = options_.end_process;
  if (!program_.end_process) {
    program_.end_process = [](int code) { TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code)); };
  }
  if (!options_.start_installer) options_.start_installer = StartInstallerByFullPath;
  // The module initialisers: the one random generator (seeded from the
  // clock) and the skin.
  stats::ProcessRandomGenerator();
  gui::StartRunTime();
  skin::core::InitSkinModule();
  // Transparent labels on a skinned form show the skin's picture behind them.
  gui::SetChildBackgroundSource(skin::core::MakeChildBackgroundBrush);
}

Shell::~Shell() {
  driver_.reset();  // the worker ends before the windows go
  main_window_.reset();
  start_window_.reset();
  recorddb::CloseAllDatabases();
}

gui::Form* Shell::StartWindow() const { return start_window_ ? &start_window_->Form() : nullptr; }
gui::Form* Shell::MainWindow() const { return main_window_ ? &main_window_->Form() : nullptr; }
gui::Form* Shell::SelectionWindow() const { return main_window_ ? main_window_->SelectionWindow() : nullptr; }
gridview::GridView* Shell::VisibleGrid() const { return main_window_ ? main_window_->Grid() : nullptr; }
rolldown::RollDownMenu* Shell::TableMenuControl() const {
  return main_window_ ? main_window_->MenuControl() : nullptr;
}
controls::NavBarControl* Shell::NavigationBar() const {
  return main_window_ ? main_window_->NavigationBar() : nullptr;
}
double Shell::FirstActivationMilliseconds() const {
  return main_window_ ? main_window_->FirstActivationMilliseconds() : 0;
}

void Shell::OnMainWindowTrayEvent(int type) {
  if (main_window_) main_window_->OnTrayEvent(type);
}

void Shell::OnExitMenuSelected() {
  if (main_window_) main_window_->OnExitMenuSelected();
}

// --- Start-up ------------------------------------------------------------------

bool Shell::RunStartupSequence() {
  shell::RandomSource& random = shell::ProcessRandomSource();

  // 1. One copy at a time: the lock file stays open, shared with nobody,
  // for the whole run.
  lock_ = InstanceLock::Take(program_.run_directory / "plomek", shell::MakeRandomText(random, 30));
  switch (lock_.GetState()) {
    case InstanceLock::State::kHeld:
      break;
    case InstanceLock::State::kHeldByAnotherCopy:
      program_.EndProcess(0);
      return false;
    case InstanceLock::State::kCannotCreate:
    case InstanceLock::State::kCannotOpen: {
      // A folder the program may not write to is no second copy: say so and
      // go on without the guard.
      const std::string problem =
          lock_.GetState() == InstanceLock::State::kCannotCreate ? "无法建立文件 plomek" : "无法打开文件 plomek";
      ShowNoticeBox(nullptr, "", "  " + problem + "（错误 " + std::to_string(lock_.Error()) +
                                     "），无法防止同时运行两个本程序。请检查程序文件夹是否可写。  ",
                    "");
      break;
    }
  }

  // 2. An installer delivered beside the program takes over once.
  const shell::InstallerHandOff hand_off =
      shell::DecideInstallerHandOff(program_.run_directory, random, MarkHiddenAndArchive);
  if (hand_off.action == shell::InstallerAction::kRunInstaller) {
    options_.start_installer(hand_off.installer);
    program_.EndProcess(0);
    return false;
  }

  // 3-4. What a previous run left behind.
  shell::DeleteWorkingFiles(program_.run_directory);
  stats::ResetTableCacheFolders(program_.run_directory, 1);

  // 5-7. The product configuration (the grid colours are constants).
  program_.product = options_.product;
  program_.full_name = config::ProductFullName(program_.product);
  SetNoticeEdition(program_.product.edition);

  // The tables' routines: a registration that does not fit its menu item
  // is a fault of the program, which refuses to start over it.
  try {
    stats::StandardTableDispatch();
  } catch (const stats::TableRegistrationError& e) {
    ShowNoticeBox(nullptr, "", std::string("  统计表登记有误，程序无法启动：") + e.what() + "  ", "");
    program_.EndProcess(0);
    return false;
  }

  // 8. The test button is not part of the product.
  start_window_->RemoveTestButton();

  // 9. The data files.
  std::string data_error;
  const std::optional<shell::DataFilesSetup> setup = shell::SetUpDataFiles(program_.run_directory, &data_error);
  if (!setup) {
    ShowNoticeBox(nullptr, "", "  " + data_error + "  ", "");
    program_.EndProcess(0);
    return false;
  }
  software_name_ = setup->software_name;
  data_servers_ = setup->data_servers;
  program_.data_servers = data_servers_;
  return true;
}

// --- The start window ------------------------------------------------------------

bool Shell::LoadStartWindow() {
  start_window_ = app::StartWindow::Create({.start = [this] { OnStartButtonClicked(); },
                                            .cancel = [this] { OnStartCancelClicked(); }});
  if (!start_window_) return false;
  OnStartWindowCreated();
  return !EndRequested();
}

void Shell::OnStartWindowCreated() {
  if (!RunStartupSequence()) return;
  start_window_->Dress(program_);
}

void Shell::OnStartButtonClicked() {
  if (start_once_) return;
  start_once_ = true;
  start_loading_ = true;
  program_.start_steps.Start();
  start_window_->ShowLoading();
  // The loading picture is on screen before the main window's load holds the thread.
  gui::DoEvents();
  program_.start_steps.Mark("loading shown");
  LoadMainWindow();
  if (EndRequested()) return;
  start_window_->CloseCovered();
  program_.start_steps.Mark("start window closed");
}

void Shell::OnStartCancelClicked() {
  if (start_loading_) {
    program_.EndProcess(0);
    return;
  }
  recorddb::CloseAllDatabases();
  start_window_->Close();
}

// --- The main window -------------------------------------------------------------

void Shell::LoadMainWindow() {
  stats::BuildTableMenu(table_menu_);
  stats::DriverSettings settings;
  settings.run_directory = program_.run_directory;
  settings.edition = program_.product.edition;
  settings.database_password = config::BuildDatabasePassword();
  driver_ = std::make_unique<stats::TableDriver>(std::move(settings), stats::StandardTableDispatch(), table_menu_);
  program_.start_steps.Mark("menu and driver");

  std::string error;
  main_window_ = app::MainWindow::Create(program_, *driver_, table_menu_, &error);
  if (!main_window_) {
    ShowNoticeBox(&start_window_->Form(), "", "  主窗口无法建立：" + error + "  ", "");
    return;
  }
  program_.start_steps.Mark("main window made");
  if (EndRequested() || !main_window_->Form().IsOpen()) return;
  // The window appears only once it is laid out for the edition, with the
  // first table in its grid: never its full set of buttons and groups.
  if (!main_window_->PrepareRun()) return;
  main_window_->Show();
}

// --- The program -----------------------------------------------------------------

int ProgramEntry(ShellOptions options) {
  int code = 0;
  {
    Shell shell(std::move(options));
    if (shell.LoadStartWindow()) code = gui::RunMessageLoop();
    if (shell.EndRequested()) code = shell.EndCode();
  }
  // Every window is gone and nothing paints any more: only now may GDI+ stop.
  skin::core::ShutdownSkinModule();
  return code;
}

}  // namespace app
