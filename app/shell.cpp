// Program entry, the start-up sequence and the start window.
#include "app/shell.hpp"

#include <windows.h>

#include <cmath>
#include <utility>

#include "app/builder_ui.hpp"
#include "app/core/startup.hpp"
#include "app/notice_box.hpp"
#include "controls/controls.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/win32/wide.hpp"
#include "res/embedded.hpp"
#include "skin/skin.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_driver.hpp"
#include "stats/core/random.hpp"

namespace app {
namespace fs = std::filesystem;

namespace {

const gui::FormSpec& StartWindowDecl() {
  static const gui::FormSpec decl{
      .caption = "福彩3D",
      .left = 50,
      .top = 50,
      .width = 504,
      .height = 382,
      .frame = gui::Frame::None,
      .sizable = false,
      .controls = {
          {.name = "透明标签1", .kind = gui::Kind::TransparentLabel, .left = 72, .top = 132, .width = 392,
           .height = 33, .text = "欢迎使用"},
          {.name = "透明标签2", .kind = gui::Kind::TransparentLabel, .left = 179, .top = 205, .width = 131,
           .height = 30, .text = "版本 "},
          {.name = "透明标签3", .kind = gui::Kind::TransparentLabel, .left = 9, .top = 350, .width = 175,
           .height = 14, .text = "正在加载数据,请稍候...", .options = gui::option::Hidden},
          {.name = "图片框1", .kind = gui::Kind::PictureBox, .left = 8, .top = 368, .width = 195, .height = 9,
           .options = gui::option::Hidden},
          {.name = "按钮1", .kind = gui::Kind::Button, .left = 328, .top = 340, .width = 75, .height = 27,
           .text = "开 始"},
          {.name = "按钮2", .kind = gui::Kind::Button, .left = 416, .top = 340, .width = 75, .height = 27,
           .text = "取 消"},
          {.name = "按钮3", .kind = gui::Kind::Button, .left = 18, .top = 300, .width = 80, .height = 30,
           .text = "测试窗口"},
          {.name = "时钟16", .kind = gui::Kind::Timer},
      }};
  return decl;
}

void CloseWindowBySystemCommand(HWND window) {
  if (window) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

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

// Read-write, shared with nobody: a second copy cannot open it.
HANDLE OpenLockFile(const fs::path& file, DWORD* error) {
  HANDLE h = CreateFileW(file.wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  *error = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  return h;
}

bool HeldByAnotherCopy(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

}  // namespace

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
  run_directory_ = options_.run_directory.empty() ? ProgramFolder() : options_.run_directory;
  if (!options_.end_process) {
    options_.end_process = [](int code) { TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code)); };
  }
  if (!options_.start_installer) options_.start_installer = StartInstallerByFullPath;
  // The module initialisers: the one random generator (seeded from the
  // clock), the skin, the window classes of the grid and the menu.
  stats::ProcessRandomGenerator();
  gui::StartRunTime();
  skin::InitSkinModule();
  gridview::RegisterWindowClass();
  rolldown::RegisterWindowClass();
}

void Shell::EndProcess(int code) {
  end_code_ = code;
  options_.end_process(code);
}

std::string Shell::ResourcePicture(std::string_view name) const {
  return fileio::ReadWholeFile(run_directory_ / "res" / fs::path(win32::Wide(name))).value_or(std::string());
}

gridview::GridView* Shell::VisibleGrid() const {
  if (!main_window_) return nullptr;
  gui::Control* c = main_window_->Find("表格1");
  return c ? gridview::GridView::Attach(c->Hwnd()) : nullptr;
}

rolldown::RollDownMenu* Shell::TableMenuControl() const {
  if (!main_window_) return nullptr;
  gui::Control* c = main_window_->Find("卷帘式菜单1");
  return c ? rolldown::RollDownMenu::Attach(c->Hwnd()) : nullptr;
}

// --- Start-up ------------------------------------------------------------------

bool Shell::RunStartupSequence() {
  shell::RandomSource& random = shell::ProcessRandomSource();

  // 1. One copy at a time: the lock file stays open, shared with nobody,
  // for the whole run.
  const fs::path lock = run_directory_ / "plomek";
  DWORD error = 0;
  std::string lock_problem;
  std::error_code ec;
  if (!fs::exists(lock, ec)) {
    if (fileio::WriteFileAtomically(lock, shell::MakeRandomText(random, 30))) {
      MarkHiddenAndArchive(lock);
    } else {
      lock_problem = "无法建立文件 plomek";
    }
  }
  if (lock_problem.empty()) {
    lock_file_ = OpenLockFile(lock, &error);
    if (lock_file_ == INVALID_HANDLE_VALUE) {
      if (HeldByAnotherCopy(error)) {
        EndProcess(0);
        return false;
      }
      lock_problem = "无法打开文件 plomek";
    }
  }
  if (!lock_problem.empty()) {
    // A folder the program may not write to is no second copy: say so and
    // go on without the guard.
    ShowNoticeBox(nullptr, "", "  " + lock_problem + "（错误 " + std::to_string(error) +
                                   "），无法防止同时运行两个本程序。请检查程序文件夹是否可写。  ",
                  "");
  }

  // 2. An installer delivered beside the program takes over once.
  const shell::InstallerHandOff hand_off =
      shell::DecideInstallerHandOff(run_directory_, random, MarkHiddenAndArchive);
  if (hand_off.action == shell::InstallerAction::kRunInstaller) {
    options_.start_installer(hand_off.installer);
    EndProcess(0);
    return false;
  }

  // 3-4. What a previous run left behind.
  shell::DeleteWorkingFiles(run_directory_);
  stats::ResetTableCacheFolders(run_directory_, 1);

  // 5-7. The product configuration (the grid colours are constants).
  product_ = options_.product;
  full_name_ = config::ProductFullName(product_);
  SetNoticeEditionWord(product_.edition_word);

  // 8. The test button is not part of the product.
  start_window_->Get("按钮3").Destroy();

  // 9. The data files.
  std::string data_error;
  const std::optional<shell::DataFilesSetup> setup = shell::SetUpDataFiles(run_directory_, &data_error);
  if (!setup) {
    ShowNoticeBox(nullptr, "", "  " + data_error + "  ", "");
    EndProcess(0);
    return false;
  }
  software_name_ = setup->software_name;
  data_servers_ = setup->data_servers;
  return true;
}

// --- The start window ------------------------------------------------------------

bool Shell::LoadStartWindow() {
  start_window_ = gui::Form::Create(StartWindowDecl());
  if (!start_window_) return false;
  gui::Form& w = *start_window_;
  w.Get("按钮1").On(gui::EventKind::Click, [this](gui::Event&) { OnStartButtonClicked(); });
  w.Get("按钮1").On(gui::EventKind::KeyUp, [this](gui::Event& e) {
    if (e.key == 13) OnStartButtonClicked();
  });
  w.Get("按钮2").On(gui::EventKind::Click, [this](gui::Event&) { OnStartCancelClicked(); });
  w.Get("按钮3").On(gui::EventKind::Click, [](gui::Event&) {});
  w.On(gui::EventKind::FirstActivated, [this](gui::Event&) { OnStartWindowFirstActivated(); });
  OnStartWindowCreated();
  return !EndRequested();
}

void Shell::OnStartWindowCreated() {
  if (!RunStartupSequence()) return;
  gui::Form& w = *start_window_;
  const HWND window = w.Hwnd();

  const std::string picture =
      ResourcePicture(product_.edition_word == "Tavrin" ? "qd01.jpg" : "qdzqv.jpg");
  skin::NineGridImage background;
  skin::ResetNineGridImage(background);
  skin::WindowSkinOptions options;
  options.caption_height = 0;
  options.show_close = 1;
  options.resizable = 0;
  options.help_button = 0;
  options.main_menu_button = 0;
  options.option6 = 0;
  options.option7 = 0;
  options.status_bar_height = 0;
  options.background = picture;
  options.background_mode = 3;
  options.no_close_button = 1;
  options.background_nine_grid = &background;
  skin::ApplyWindowSkin(window, options);
  skin::SetSkinWindowCloseEffect(window, 2);

  w.Get("图片框1").SetPicture(ResourcePicture("pro.gif"));

  for (const auto& [name, picture_name] : {std::pair{"按钮1", res::kStartButton}, std::pair{"按钮2", res::kCancelButton}}) {
    skin::NineGridImage image;
    skin::ResetNineGridImage(image);
    skin::AttachSkinToButton(w.Get(name).Hwnd(), res::EmbeddedPicture(picture_name), 1, std::nullopt,
                             std::nullopt, std::nullopt, 1, image);
  }
  w.Get("按钮1").SetFocus();
  w.Get("透明标签1").SetFont(gui::Font{.name = "黑体", .size = 18, .bold = true});
  w.Get("透明标签2").SetFont(gui::Font{.name = "宋体", .size = 12});
  w.Get("透明标签2").SetText("版本  " + product_.version_text);
  w.Get("透明标签1").SetText("欢迎使用" + full_name_);
  w.Show();
}

void Shell::OnStartWindowFirstActivated() {
  gui::Form& w = *start_window_;
  const double sw = GetSystemMetrics(SM_CXSCREEN);
  const double sh = GetSystemMetrics(SM_CYSCREEN);
  const auto cut = [](double v) { return static_cast<int>(std::trunc(v)); };
  w.Move(cut(sw / 4), cut(sh / 4), cut(sw / 2), cut(sh / 2));
  const double W = w.Width();
  const double H = w.Height();
  gui::Control& welcome = w.Get("透明标签1");
  gui::Control& version = w.Get("透明标签2");
  gui::Control& strip = w.Get("图片框1");
  gui::Control& loading = w.Get("透明标签3");
  gui::Control& start = w.Get("按钮1");
  gui::Control& cancel = w.Get("按钮2");
  welcome.Move(cut(W / 2 - welcome.Width() / 2.0), cut(H / 3), welcome.Width(), welcome.Height());
  version.Move(cut(W / 2 - version.Width() / 2.0), welcome.Top() + welcome.Height() + 30, version.Width(),
               version.Height());
  strip.Move(4, cut(H - strip.Height() - 5), strip.Width(), strip.Height());
  loading.Move(4, strip.Top() - loading.Height(), loading.Width(), loading.Height());
  cancel.Move(cut(W - cancel.Width() - 16), cut(H - cancel.Height() - 10), cancel.Width(), cancel.Height());
  start.Move(cut(W - cancel.Width() - start.Width() - 32), cancel.Top(), start.Width(), start.Height());
}

void Shell::OnStartButtonClicked() {
  if (start_once_) return;
  start_once_ = true;
  start_loading_ = true;
  gui::Form& w = *start_window_;
  w.Get("透明标签3").SetVisible(true);
  w.Get("图片框1").SetVisible(true);
  gui::DoEvents();
  LoadMainWindow();
  if (EndRequested()) return;
  CloseWindowBySystemCommand(w.Hwnd());
}

void Shell::OnStartCancelClicked() {
  if (start_loading_) {
    EndProcess(0);
    return;
  }
  recorddb::CloseAllDatabases();
  CloseWindowBySystemCommand(start_window_->Hwnd());
}

// --- The program -----------------------------------------------------------------

int ProgramEntry(ShellOptions options) {
  int code = 0;
  {
    Shell shell(std::move(options));
    if (shell.LoadStartWindow()) code = gui::RunMessageLoop();
    if (shell.EndRequested()) code = shell.EndCode();
  }
  return code;
}

}  // namespace app
