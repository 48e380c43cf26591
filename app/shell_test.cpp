// The shell driven as a user drives it: real windows, real clicks, over a
// copy of the run directory the build lays out.
#include "app/shell.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/instance_lock.hpp"
#include "app/notice_box.hpp"
#include "controls/controls.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "tools/make-data/make_data.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/settings/settings.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/wide.hpp"
#include "skin/skin.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_driver.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

constexpr const char* kWorkingFiles[] = {"03.dat", "tj.dat", "pl3.dat", "tmp.dat", "tjtp.dat", "swp.dat"};

// A run directory of the test's own: the shipped databases and pictures.
class RunDirectory {
 public:
  RunDirectory() : folder_("shell") {
    for (const auto& entry : fs::directory_iterator(RUN_DIRECTORY)) {
      const fs::path name = entry.path().filename();
      if (entry.path().extension() == ".dat" || name == "res") {
        fs::copy(entry.path(), folder_.path() / name, fs::copy_options::recursive);
      }
    }
    // A build without the published histories ships an empty one; the
    // tests then run over a history of their own.
    if (HistoryRecords() == 0) {
      std::string csv = "issue,number,test\n";
      for (int r = 1; r <= 400; ++r) {
        const int n = (r * 389 + 17) % 1000;
        const std::string digits = std::to_string(1000 + n).substr(1);
        csv += std::to_string(2025000 + r) + "," + digits + "," + digits + "\n";
      }
      make_data::WriteHistoryFromCsv(csv, folder_.path() / "3d.dat");
    }
  }
  int HistoryRecords() const {
    const fs::path file = folder_.path() / "3d.dat";
    if (!recorddb::OpenDatabase(file, config::BuildDatabasePassword())) return 0;
    const int records = recorddb::RecordCount();
    recorddb::CloseDatabase(file);
    return records;
  }
  const fs::path& path() const { return folder_.path(); }
  // The program beside its data, as it is installed.
  fs::path WithProgram() const {
    const fs::path exe = folder_.path() / "lottery.exe";
    fs::copy_file(fs::path(RUN_DIRECTORY) / "lottery.exe", exe, fs::copy_options::overwrite_existing);
    return exe;
  }

 private:
  testsupport::TempFolder folder_;
};

ShellOptions OptionsFor(const fs::path& run) {
  ShellOptions o;
  o.run_directory = run;
  o.end_process = [](int) {};  // recorded by the shell; the test goes on
  return o;
}

void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

// Presses a button of the next notice box as soon as it shows, and keeps
// its caption and text.
struct NoticeAnswer {
  static inline std::string button;
  static inline std::string caption;
  static inline std::string text;
  static inline int seen = 0;
  static void Arm(std::string which) {
    button = std::move(which);
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
      gui::Form* notice = OpenNoticeWindow();
      if (!notice || !IsWindowVisible(notice->Hwnd())) return;
      KillTimer(nullptr, id);
      ++seen;
      caption = notice->Caption();
      text = notice->Get("透明标签1").Text();
      if (button == "close") {
        PostMessageW(notice->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        Click(notice->Get(button).Hwnd());
      }
    });
  }
};

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

TEST(NoticeBox, AnswersWhichButtonClosedIt) {
  gui::StartRunTime();
  SetNoticeEdition(stats::Edition::kZorbin);
  struct Case {
    const char* button;
    int answer;
  };
  std::set<int> effects;
  for (const Case& c : {Case{"按钮1", 1}, Case{"按钮2", 0}, Case{"close", 0}, Case{"按钮1", 1}, Case{"按钮2", 0}}) {
    NoticeAnswer::Arm(c.button);
    EXPECT_EQ(ShowNoticeBox(nullptr, "", "测试通知", ""), c.answer) << c.button;
    EXPECT_EQ(Gbk(NoticeAnswer::caption), Gbk("Zorbin友情提示"));
    EXPECT_EQ(Gbk(NoticeAnswer::text), Gbk("测试通知"));
    effects.insert(LastNoticeCloseEffect());
  }
  for (int e : effects) EXPECT_TRUE(e == 4 || e == 9 || e == 1 || e == 3) << e;

  NoticeAnswer::Arm("按钮1");
  EXPECT_EQ(ShowNoticeBox(nullptr, "下载", "完成", ""), 1);
  EXPECT_EQ(Gbk(NoticeAnswer::caption), Gbk("Zorbin下载"));

  // Switched off: nothing shows, the answer is 0.
  const int seen = NoticeAnswer::seen;
  EXPECT_EQ(ShowNoticeBox(nullptr, "", "不显示", "", 1), 0);
  guitest::Pump();
  EXPECT_EQ(NoticeAnswer::seen, seen);
  KillTimer(nullptr, 0);
}

TEST(StartUp, StartWindowTextsPlaceAndWorkingFiles) {
  RunDirectory run;
  // Left over by a run that crashed.
  for (const char* f : kWorkingFiles) ASSERT_TRUE(fileio::WriteFileAtomically(run.path() / f, "old"));
  fs::create_directories(run.path() / "tmp");
  ASSERT_TRUE(fileio::WriteFileAtomically(run.path() / "tmp" / "2", "old"));

  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(shell.LoadStartWindow());
  gui::Form& start = *shell.StartWindow();
  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_TRUE(guitest::PumpUntil([&] { return start.Visible() && start.Left() == sw / 4; }));
  EXPECT_EQ(start.Top(), sh / 4);
  EXPECT_EQ(start.Width(), sw / 2);
  EXPECT_EQ(start.Height(), sh / 2);
  EXPECT_EQ(Gbk(start.Get("透明标签1").Text()), Gbk("欢迎使用福彩3DZorbin"));
  EXPECT_EQ(Gbk(start.Get("透明标签2").Text()), Gbk("版本  V3.62"));
  EXPECT_EQ(start.Find("按钮3"), nullptr);  // the test button is gone
  // Cancel sits at the bottom right, start left of it.
  EXPECT_EQ(start.Get("按钮2").Left(), start.Width() - 75 - 16);
  EXPECT_EQ(start.Get("按钮1").Left(), start.Width() - 75 - 75 - 32);
  EXPECT_FALSE(start.Get("透明标签3").Visible());

  for (const char* f : kWorkingFiles) EXPECT_FALSE(Exists(run.path() / f)) << f;
  EXPECT_TRUE(fs::is_empty(run.path() / "tmp" / "vxk"));
  EXPECT_FALSE(Exists(run.path() / "tmp" / "2"));
  const DWORD lock = GetFileAttributesW((run.path() / "plomek").wstring().c_str());
  ASSERT_NE(lock, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(lock & FILE_ATTRIBUTE_HIDDEN);

  // A second copy over the same folder ends before it shows anything.
  {
    Shell second(OptionsFor(run.path()));
    EXPECT_FALSE(second.LoadStartWindow());
    EXPECT_TRUE(second.EndRequested());
    EXPECT_EQ(second.EndCode(), 0);
    ASSERT_NE(second.StartWindow(), nullptr);
    EXPECT_FALSE(second.StartWindow()->Visible());
  }

  // Cancel before start closes the start window; the process is not ended.
  Click(start.Get("按钮2").Hwnd());
  EXPECT_TRUE(guitest::PumpUntil([&] { return !start.IsOpen(); }));
  EXPECT_FALSE(shell.EndRequested());
}

// Copies started at the same moment: exactly one gets the lock, none of the
// others mistakes the moment for a folder it cannot write to.
TEST(StartUp, OneOfManyCopiesStartingTogetherTakesTheLock) {
  testsupport::TempFolder folder("lock");
  const fs::path file = folder.path() / "plomek";
  constexpr int kCopies = 8;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    std::error_code ec;
    fs::remove(file, ec);
    std::vector<InstanceLock> locks(kCopies);
    std::atomic<int> waiting{kCopies};
    std::vector<std::thread> copies;
    for (int i = 0; i < kCopies; ++i) {
      copies.emplace_back([&, i] {
        --waiting;
        while (waiting.load() > 0) std::this_thread::yield();
        locks[static_cast<std::size_t>(i)] = InstanceLock::Take(file, "copy " + std::to_string(i));
      });
    }
    for (std::thread& t : copies) t.join();
    int held = 0, other = 0;
    for (const InstanceLock& lock : locks) {
      held += lock.GetState() == InstanceLock::State::kHeld;
      other += lock.GetState() == InstanceLock::State::kHeldByAnotherCopy;
    }
    EXPECT_EQ(held, 1);
    EXPECT_EQ(other, kCopies - 1);
  }
  // The holder ends as a crashed run does: its lock file stays, is held by
  // no one and the next copy takes it with its content unchanged.
  const DWORD attributes = GetFileAttributesW(file.wstring().c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
  const std::string content = fileio::ReadWholeFile(file).value_or("");
  EXPECT_EQ(content.rfind("copy ", 0), 0u) << content;
  const InstanceLock next = InstanceLock::Take(file, "next");
  EXPECT_EQ(next.GetState(), InstanceLock::State::kHeld);
  EXPECT_EQ(InstanceLock::Take(file, "third").GetState(), InstanceLock::State::kHeldByAnotherCopy);
  EXPECT_EQ(fileio::ReadWholeFile(file).value_or("?"), "?") << "held: not even readable";
}

TEST(StartUp, LockFileThatCannotBeOpenedIsReportedNotTakenForASecondCopy) {
  RunDirectory run;
  fs::create_directories(run.path() / "plomek");  // no file can be opened there
  NoticeAnswer::Arm("按钮1");
  const int seen = NoticeAnswer::seen;
  Shell shell(OptionsFor(run.path()));
  EXPECT_TRUE(shell.LoadStartWindow());
  EXPECT_EQ(NoticeAnswer::seen, seen + 1);
  EXPECT_NE(NoticeAnswer::text.find("plomek"), std::string::npos) << Gbk(NoticeAnswer::text);
  EXPECT_FALSE(shell.EndRequested());
}

TEST(StartUp, InstallerIsHandedOverOnceFromTheRunDirectory) {
  RunDirectory run;
  const fs::path installer = run.path() / "mysetup.exe";
  ASSERT_TRUE(fileio::WriteFileAtomically(installer, "MZ"));
  fs::path started;
  {
    ShellOptions o = OptionsFor(run.path());
    o.start_installer = [&](const fs::path& p) {
      started = p;
      return true;
    };
    Shell shell(o);
    EXPECT_FALSE(shell.LoadStartWindow());
    EXPECT_EQ(shell.EndCode(), 0);
  }
  EXPECT_TRUE(fs::equivalent(started, installer));
  EXPECT_TRUE(started.is_absolute());
  EXPECT_TRUE(Exists(run.path() / "setup"));
  {
    Shell shell(OptionsFor(run.path()));
    EXPECT_TRUE(shell.LoadStartWindow());
  }
  EXPECT_FALSE(Exists(run.path() / "setup"));
  EXPECT_FALSE(Exists(installer));
}

// The program's own top-level window that is visible, of one process.
HWND VisibleWindowOf(DWORD process_id) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process_id, nullptr};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == s->process && IsWindowVisible(w)) {
          s->found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct Process {
  PROCESS_INFORMATION info{};
  bool Start(const fs::path& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring command = L"\"" + exe.wstring() + L"\"";
    const std::wstring folder = exe.parent_path().wstring();
    return CreateProcessW(exe.wstring().c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &info) != 0;
  }
  // Bounded: a hanging program fails the test instead of hanging it.
  bool WaitForEnd(DWORD* code) {
    if (WaitForSingleObject(info.hProcess, 60000) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(info.hProcess, code) != 0;
  }
  ~Process() {
    if (!info.hProcess) return;
    if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
};

TEST(Program, ASecondCopyEndsWhileTheFirstRuns) {
  RunDirectory run;
  const fs::path exe = run.WithProgram();
  Process first;
  ASSERT_TRUE(first.Start(exe));
  HWND start = nullptr;
  ASSERT_TRUE(guitest::PumpUntil([&] { return (start = VisibleWindowOf(first.info.dwProcessId)) != nullptr; }, 3000));

  Process second;
  ASSERT_TRUE(second.Start(exe));
  DWORD code = 99;
  ASSERT_TRUE(second.WaitForEnd(&code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(WaitForSingleObject(first.info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the first copy runs on";

  // The first copy's start window closes and the program ends.
  PostMessageW(start, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(first.WaitForEnd(&code));
  EXPECT_EQ(code, 0u);
}

// Clicks a menu item as the user does: on its row.
void ClickMenuItem(rolldown::RollDownMenu& menu, int group, int item) {
  const std::optional<RECT> r = menu.RowRect(menu::MenuRow{group, item});
  ASSERT_TRUE(r.has_value()) << group << "," << item;
  const LPARAM at = MAKELPARAM((r->left + r->right) / 2, (r->top + r->bottom) / 2);
  SendMessageW(menu.Window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(menu.Window(), WM_LBUTTONUP, 0, at);
}

// Watches the main window become visible: what the user sees first must be
// the window laid out for its edition, with its first table.
struct FirstShowWatch {
  static inline const Shell* shell = nullptr;
  static inline bool seen = false;
  static inline bool laid_out = false;
  static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
    const bool showing = (m->message == WM_SHOWWINDOW && m->wParam) ||
                         (m->message == WM_WINDOWPOSCHANGING &&
                          (reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags & SWP_SHOWWINDOW));
    if (code == HC_ACTION && showing && !seen && shell->MainWindow() && m->hwnd == shell->MainWindow()->Hwnd()) {
      seen = true;
      const gridview::GridView* grid = shell->VisibleGrid();
      laid_out = shell->TableMenu().GroupCount() == 4 && shell->NavigationBar() &&
                 shell->NavigationBar()->IsButtonCollapsed(4) && grid && grid->Model().RowCount() > 0;
    }
    return CallNextHookEx(nullptr, code, w, l);
  }
};

TEST(MainRoad, StartShowTablesFromTheCacheAndShutDown) {
  RunDirectory run;
  ASSERT_TRUE(settings::WriteSetting(run.path() / "user.ini", "基本配置", "显示期数", "30"));
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(shell.LoadStartWindow());
  gui::Form& start = *shell.StartWindow();
  ASSERT_TRUE(guitest::PumpUntil([&] { return start.Visible(); }));

  // Enter on the start button starts as a click does.
  FirstShowWatch::shell = &shell;
  HHOOK watch = SetWindowsHookExW(WH_CALLWNDPROC, FirstShowWatch::Hook, nullptr, GetCurrentThreadId());
  ASSERT_NE(watch, nullptr);
  SendMessageW(start.Get("按钮1").Hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageW(start.Get("按钮1").Hwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
  UnhookWindowsHookEx(watch);
  EXPECT_TRUE(FirstShowWatch::seen);
  EXPECT_TRUE(FirstShowWatch::laid_out) << "the main window showed before its edition layout";
  ASSERT_NE(shell.MainWindow(), nullptr);
  gui::Form& main = *shell.MainWindow();
  gridview::GridView* grid = shell.VisibleGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(guitest::PumpUntil([&] { return grid->Model().RowCount() > 0; }));
  std::cout << "[ log      ] first activation to first table: " << shell.FirstActivationMilliseconds() << " ms\n";
  EXPECT_TRUE(guitest::PumpUntil([&] { return !start.IsOpen(); }));

  // The work area less one pixel.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(main.Left(), 0);
  EXPECT_EQ(main.Top(), 0);
  EXPECT_EQ(main.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(main.Height(), work.bottom - 1);
  EXPECT_EQ(Gbk(main.Caption()), Gbk("福彩3DZorbin"));
  EXPECT_EQ(main.Get("编辑框1").Text(), "30");
  EXPECT_FALSE(shell.LastIssueNumber().empty());

  // Zorbin: four groups, no console, no toolbox.
  const menu::MenuModel& m = shell.TableMenu();
  EXPECT_EQ(m.GroupCount(), 4);
  EXPECT_TRUE(m.IsItemHidden(3, 5));
  EXPECT_EQ(main.Find("加速器"), nullptr);
  EXPECT_EQ(main.Find("外形框4"), nullptr);

  // The composite table first, then the sum table by a click.
  rolldown::RollDownMenu* menu = shell.TableMenuControl();
  ASSERT_NE(menu, nullptr);
  const int shown = shell.Driver()->ShownDrawCount();
  EXPECT_EQ(shown, 30);
  ClickMenuItem(*menu, 0, 1);
  ASSERT_TRUE(guitest::PumpUntil([&] { return grid->Model().ColumnCount() == 80; }));
  EXPECT_EQ(grid->Model().RowCount(), shown + 10);
  const fs::path cache = run.path() / "tmp" / "2";
  ASSERT_TRUE(Exists(cache));

  // Meanwhile the background builder fills the cache, one table at a time.
  EXPECT_TRUE(guitest::PumpUntil([&] { return Exists(run.path() / "tmp" / "7"); }, 3000));
  EXPECT_EQ(menu->Model().ItemIcon(0, 1), 1);
  EXPECT_EQ(menu->Model().ItemIcon(0, 0), 2);

  // The second time comes from the cache file: a mark put into the file shows.
  grid::GridModel cached;
  ASSERT_EQ(cached.LoadFromFile(cache), grid::CacheLoadResult::kLoaded);
  cached.WriteCell(2, 0, "cached");
  ASSERT_TRUE(cached.SaveToFile(cache));
  ClickMenuItem(*menu, 0, 0);
  ASSERT_TRUE(guitest::PumpUntil([&] { return grid->Model().ColumnCount() != 80; }));
  ClickMenuItem(*menu, 0, 1);
  ASSERT_TRUE(guitest::PumpUntil([&] { return grid->Model().ColumnCount() == 80; }));
  EXPECT_EQ(grid->Model().ReadCell(2, 0), "cached");

  // A group opened for the first time shows its items' bullets (none
  // selected) before any of them is clicked; the table stays.
  ClickMenuItem(*menu, 1, -1);
  ASSERT_EQ(menu->Model().OpenGroup(), 1);
  ASSERT_GT(menu->Model().ItemCount(1), 0);
  for (int i = 0; i < menu->Model().ItemCount(1); ++i) EXPECT_EQ(menu->Model().ItemIcon(1, i), 2) << i;
  EXPECT_EQ(shell.TableMenu().CurrentGroup(), 1);
  EXPECT_EQ(grid->Model().ReadCell(2, 0), "cached");
  ClickMenuItem(*menu, 0, -1);
  EXPECT_EQ(menu->Model().ItemIcon(0, 0), 2);

  // A readable picture of the main window with a table, above the windows
  // of tests that run at the same time.
  SetWindowPos(main.Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  guitest::Pump();
  testpictures::Pixels shot = testpictures::ReadScreen(main.Hwnd());
  std::set<std::uint32_t> colours(shot.rgb.begin(), shot.rgb.end());
  EXPECT_GT(colours.size(), 30u) << "a blank capture";
  if (const char* path = std::getenv("APP_SCREENSHOT"); path && *path) testpictures::SavePng(shot, path);

  // A double click on the table shows the omission counts in its empty
  // cells, the next one takes them away again.
  const std::optional<RECT> cell = grid->CellRect(grid->Model().RowCount() - 9, 4);
  ASSERT_TRUE(cell.has_value());
  const LPARAM at = MAKELPARAM((cell->left + cell->right) / 2, (cell->top + cell->bottom) / 2);
  const int last_draw_row = shown + 1;
  const auto omission_cells = [&] {
    int n = 0;
    for (int c = 2; c < grid->Model().ColumnCount(); ++c) n += grid->Model().TextColour(last_draw_row, c) == 0x800000;
    return n;
  };
  SendMessageW(grid->Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  EXPECT_GT(omission_cells(), 10);
  EXPECT_FALSE(grid->Model().ReadCell(last_draw_row, 4).empty());
  SendMessageW(grid->Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  for (int c = 2; c < grid->Model().ColumnCount(); ++c) {
    if (grid->Model().TextColour(last_draw_row, c) == 0x800000) {
      EXPECT_EQ(grid->Model().ReadCell(last_draw_row, c), "") << c;
    }
  }

  // The status bar's version field answers with a notice.
  HWND status = skin::SkinStatusBarWindow(main.Hwnd());
  ASSERT_NE(status, nullptr);
  NoticeAnswer::Arm("按钮1");
  SendMessageW(status, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 8));
  SendMessageW(status, WM_LBUTTONUP, 0, MAKELPARAM(40, 8));
  ASSERT_TRUE(guitest::PumpUntil([&] { return NoticeAnswer::text.find("最新版本") != std::string::npos; }));
  EXPECT_EQ(Gbk(NoticeAnswer::text), Gbk("  您目前使用的是最新版本，无需更新。 "));

  // The navigation bar: "缩   水" and "数据走势" switch the pages, "更新数据"
  // toggles the update panel and clears its choices only when it opens.
  controls::NavBarControl& nav = *shell.NavigationBar();
  const auto press = [&](int number) {
    HWND b = nav.ButtonWindow(number);
    ASSERT_NE(b, nullptr) << number;
    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  };
  EXPECT_TRUE(nav.IsButtonCollapsed(4));  // "控 制 台"
  EXPECT_TRUE(nav.IsButtonCollapsed(5));  // "工 具 箱"
  press(2);
  EXPECT_EQ(main.Get("选择夹1").CurrentPage(), 1);
  press(1);
  EXPECT_EQ(main.Get("选择夹1").CurrentPage(), 0);
  gui::Control& update = main.Get("更新框");
  EXPECT_EQ(update.Left(), 111);  // the default place
  press(3);
  EXPECT_TRUE(update.Visible());
  main.Get("单选框9").SetChecked(true);
  press(3);
  EXPECT_FALSE(update.Visible());
  EXPECT_TRUE(main.Get("单选框9").Checked());
  press(3);
  EXPECT_TRUE(update.Visible());
  EXPECT_FALSE(main.Get("单选框9").Checked());
  EXPECT_EQ(main.Get("提示标签").Text(), "");

  // "退   出" hides the window to the tray; a left click on the icon brings it back.
  press(10);
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(main.IsOpen());
  shell.OnMainWindowTrayEvent(1);
  EXPECT_TRUE(main.Visible());
  main.SetState(gui::WindowState::Normal);

  // It cannot be made smaller than three quarters of the screen.
  main.Move(0, 0, 100, 100);
  EXPECT_GE(main.Width(), GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
  EXPECT_GE(main.Height(), GetSystemMetrics(SM_CYSCREEN) * 3 / 4);

  // The tray item "结    束": working files gone, the settings written in GBK.
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
  for (const char* f : kWorkingFiles) EXPECT_FALSE(Exists(run.path() / f)) << f;
  const std::string ini = fileio::ReadWholeFile(run.path() / "user.ini").value_or("");
  EXPECT_NE(ini.find("[基本配置]"), std::string::npos);
  EXPECT_NE(ini.find("显示期数=30"), std::string::npos);
  EXPECT_NE(ini.find("软件名称=福彩3DZorbin"), std::string::npos);
  EXPECT_NE(ini.find("版本号=V3.62"), std::string::npos);
  EXPECT_NE(ini.find("显示选号条件=假"), std::string::npos);
  EXPECT_EQ(ini.find("列宽"), std::string::npos);  // Tavrin keys are not written
}

// The other edition keeps its console and restores its options.
TEST(MainRoad, TavrinEditionRestoresAndSavesItsConsole) {
  RunDirectory run;
  const fs::path ini = run.path() / "user.ini";
  for (const auto& [key, value] : {std::pair{"控制台左", "200"}, std::pair{"控制台顶", "12"},
                                   std::pair{"加速器", "真"}, std::pair{"遗漏值", "true"},
                                   std::pair{"更新左", "150"}}) {
    ASSERT_TRUE(settings::WriteSetting(ini, "基本配置", key, value));
  }
  ShellOptions o = OptionsFor(run.path());
  o.product.edition = stats::Edition::kTavrin;
  Shell shell(o);
  ASSERT_TRUE(shell.LoadStartWindow());
  EXPECT_EQ(Gbk(shell.StartWindow()->Get("透明标签1").Text()), Gbk("欢迎使用福彩3DTavrin"));
  shell.OnStartButtonClicked();
  ASSERT_NE(shell.MainWindow(), nullptr);
  gui::Form& main = *shell.MainWindow();
  ASSERT_TRUE(guitest::PumpUntil([&] { return shell.VisibleGrid()->Model().RowCount() > 0; }));

  EXPECT_EQ(main.Get("控制台").Left(), 200);
  EXPECT_EQ(main.Get("控制台").Top(), 12);
  EXPECT_EQ(main.Get("更新框").Left(), 150);
  EXPECT_TRUE(main.Get("加速器").Checked());
  EXPECT_FALSE(main.Get("遗漏值框").Checked());  // only exactly "真" checks a box
  EXPECT_TRUE(shell.Driver()->AcceleratorChecked());
  EXPECT_EQ(shell.TableMenu().GroupCount(), 6);
  EXPECT_FALSE(shell.TableMenu().IsItemHidden(4, 9));
  EXPECT_TRUE(shell.TableMenu().IsItemHidden(4, 10));
  EXPECT_NE(main.Find("外形框6"), nullptr);  // the 3D game's test-number options
  EXPECT_EQ(main.Find("外形框7"), nullptr);
  EXPECT_FALSE(shell.NavigationBar()->IsButtonCollapsed(4));  // "控 制 台"
  EXPECT_TRUE(shell.NavigationBar()->IsButtonCollapsed(5));
  // The accelerator builds in the background.
  EXPECT_TRUE(guitest::PumpUntil([&] { return Exists(run.path() / "tmp" / "3"); }, 3000));

  main.Get("控制台").Move(230, 20, main.Get("控制台").Width(), main.Get("控制台").Height());
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
  EXPECT_EQ(settings::ReadSetting(ini, "基本配置", "控制台左", ""), "230");
  EXPECT_EQ(settings::ReadSetting(ini, "基本配置", "控制台顶", ""), "20");
  EXPECT_EQ(settings::ReadSetting(ini, "基本配置", "更新左", ""), "150");
  EXPECT_EQ(Gbk(settings::ReadSetting(ini, "基本配置", "加速器", "")), Gbk("真"));
  EXPECT_EQ(Gbk(settings::ReadSetting(ini, "基本配置", "遗漏值", "")), Gbk("假"));
  EXPECT_EQ(settings::ReadSetting(ini, "基本配置", "列宽", "?"), "0");
}

}  // namespace
}  // namespace app
