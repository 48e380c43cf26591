// The shipped program's 缩水 page as a user meets it, watched and worked
// from a process of its own: the program (the product configuration named
// by APP_PRODUCT, its file PROGRAM_FILE) starts from a copy of its run
// directory RUN_DIRECTORY; this process finds the program's windows by
// enumerating them, reads their texts with the system's own messages and
// clicks with posted mouse messages, as nothing inside the program helps
// it. When SKIN_SHOTS names a folder, the page is saved there as a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/product_config.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/wide.hpp"
#include "selection/core/condition_table.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

std::optional<std::wstring> Environment(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  if (length == 0 || length >= 1024) return std::nullopt;
  return std::wstring(value, length);
}

// Waits in bounded rounds for the program, which runs on its own.
bool Await(const std::function<bool()>& done, int rounds = 600) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

// The text of a window of another process: its caption as the system
// keeps it (buttons, labels, windows), which asks nothing of the program.
std::string CaptionOf(HWND window) {
  wchar_t text[256] = {};
  const int length = GetWindowTextW(window, text, 256);
  return win32::Narrow(std::wstring_view(text, static_cast<std::size_t>(std::max(length, 0))));
}

// What an edit box of another process holds: only its own window procedure
// knows, so the question goes to the program.
std::string ContentOf(HWND edit) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000,
                           &copied)) {
    return {};
  }
  text.resize(copied);
  return win32::Narrow(text);
}

bool IsOfClass(HWND window, const wchar_t* window_class) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return _wcsicmp(name, window_class) == 0;
}

std::vector<HWND> Descendants(HWND root) {
  std::vector<HWND> found;
  EnumChildWindows(
      root,
      [](HWND w, LPARAM into) {
        reinterpret_cast<std::vector<HWND>*>(into)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The program's top-level windows and everything inside them.
std::vector<HWND> WindowsOf(DWORD process) {
  struct Search {
    DWORD process;
    std::vector<HWND> tops;
  } search{process, {}};
  EnumWindows(
      [](HWND w, LPARAM into) {
        auto& s = *reinterpret_cast<Search*>(into);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == s.process) s.tops.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  std::vector<HWND> all;
  for (HWND top : search.tops) {
    all.push_back(top);
    for (HWND w : Descendants(top)) all.push_back(w);
  }
  return all;
}

// One look at windows: what is on screen (visible, with a size) and with
// which caption.
struct Seen {
  HWND hwnd;
  std::string caption;
};

std::vector<Seen> OnScreen(const std::vector<HWND>& windows) {
  std::vector<Seen> seen;
  for (HWND w : windows) {
    RECT r{};
    if (IsWindowVisible(w) && GetWindowRect(w, &r) && r.right > r.left && r.bottom > r.top) {
      seen.push_back({w, CaptionOf(w)});
    }
  }
  return seen;
}

HWND Find(const std::vector<Seen>& seen, std::string_view caption, const wchar_t* window_class = nullptr) {
  for (const Seen& s : seen) {
    if (s.caption == caption && (!window_class || IsOfClass(s.hwnd, window_class))) return s.hwnd;
  }
  return nullptr;
}

// A press and a release at a point of the window's client area, after the
// pointer came over it, as the mouse would send them.
void ClickAt(HWND window, int x, int y) {
  const LPARAM at = MAKELPARAM(x, y);
  PostMessageW(window, WM_MOUSEMOVE, 0, at);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}

// The same in the middle of the window.
void Click(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  ClickAt(window, r.right / 2, r.bottom / 2);
}

// The navigation bar's host: its buttons are no windows of their own.
HWND FindNavigationBar(const std::vector<Seen>& seen) {
  for (const Seen& s : seen) {
    RECT r{};
    GetClientRect(s.hwnd, &r);
    if (r.right == 717 && r.bottom == 70 && GetParent(s.hwnd) != nullptr) return s.hwnd;
  }
  return nullptr;
}

// The program started from its own folder; ended when the test is done,
// by its window's close or, when that does not end it, by its handle.
class RunningProgram {
 public:
  RunningProgram(const fs::path& program, const fs::path& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring command = L"\"" + program.wstring() + L"\"";
    started_ = CreateProcessW(program.wstring().c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder.wstring().c_str(), &startup, &info_);
  }
  ~RunningProgram() {
    if (!started_) return;
    for (HWND w : WindowsOf(info_.dwProcessId)) {
      if (!GetParent(w)) PostMessageW(w, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(info_.hProcess, 20000) != WAIT_OBJECT_0) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 10000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return started_; }
  bool Running() const { return started_ && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
  std::vector<HWND> Windows() const { return WindowsOf(info_.dwProcessId); }

 private:
  bool started_ = false;
  PROCESS_INFORMATION info_{};
};

// The numbers 000-999 whose digits add up to `sum`, counted here.
std::set<std::string> NumbersOfSum(int sum) {
  std::set<std::string> numbers;
  for (int n = 0; n < 1000; ++n) {
    if (n / 100 + n / 10 % 10 + n % 10 == sum)
      numbers.insert(std::string{char('0' + n / 100), char('0' + n / 10 % 10), char('0' + n % 10)});
  }
  return numbers;
}

// The three-digit numbers a report lists after its count line.
std::set<std::string> ReportedNumbers(const std::string& report) {
  std::set<std::string> numbers;
  const std::size_t body = report.rfind("注：");
  if (body == std::string::npos) return numbers;
  std::string token;
  for (std::size_t i = body; i <= report.size(); ++i) {
    const char c = i < report.size() ? report[i] : ' ';
    if (c >= '0' && c <= '9') {
      token += c;
      continue;
    }
    if (token.size() == 3) numbers.insert(token);
    token.clear();
  }
  return numbers;
}

TEST(SelectionProbe, TheShippedProgramsReductionPageShowsItsControlsAndRunsTheTickedCondition) {
  const std::optional<std::wstring> product_name = Environment(L"APP_PRODUCT");
  const std::optional<std::wstring> program_file = Environment(L"PROGRAM_FILE");
  const std::optional<std::wstring> run_directory = Environment(L"RUN_DIRECTORY");
  ASSERT_TRUE(product_name && program_file && run_directory) << "APP_PRODUCT, PROGRAM_FILE and RUN_DIRECTORY";
  const std::optional<config::ProductConfig> product = config::ProductConfigNamed(win32::Narrow(*product_name));
  ASSERT_TRUE(product.has_value()) << "APP_PRODUCT names no product configuration";
  const bool tavrin = product->edition == stats::Edition::kTavrin;

  // The run directory as the build lays it out, with this configuration's
  // program in it.
  testsupport::TempFolder folder("probe-" + std::string(config::GameCode(product->game)) + "-" +
                                 std::string(stats::EditionWord(product->edition)));
  for (const auto& entry : fs::directory_iterator(fs::path(*run_directory))) {
    if (entry.path().extension() == ".dat" || entry.path().filename() == "res") {
      fs::copy(entry.path(), folder.path() / entry.path().filename(), fs::copy_options::recursive);
    }
  }
  const fs::path program = folder.path() / fs::path(*program_file).filename();
  fs::copy_file(fs::path(*program_file), program);

  RunningProgram running(program, folder.path());
  ASSERT_TRUE(running.Started()) << "the program did not start";
  HWND start = nullptr;
  ASSERT_TRUE(Await([&] { return (start = Find(OnScreen(running.Windows()), "开 始", L"Button")) != nullptr; }))
      << "no 开 始 on screen";
  Click(start);
  // The navigation bar paints its buttons into its host, a 717 x 70 box
  // below the main window's caption; "缩   水" is its second button.
  HWND navigation = nullptr;
  ASSERT_TRUE(Await([&] { return (navigation = FindNavigationBar(OnScreen(running.Windows()))) != nullptr; }))
      << "no navigation bar on screen";
  ClickAt(navigation, 65 + 30, 30);

  // The tool's window, and what of it is on screen once the page shows.
  HWND tool = nullptr;
  ASSERT_TRUE(Await([&] { return (tool = Find(OnScreen(running.Windows()), "选号工具")) != nullptr; }))
      << "the 缩水 page never showed the selection tool";
  const auto shown = [&] { return OnScreen(Descendants(tool)); };

  // The controls a user works with, each on screen with its text. 导 入
  // stands on the method page of 大底导入, which that method shows.
  const std::vector<std::string> expected = {
      "直 选 号", "组六直选", "组三直选", "组 选 号", "组六组选", "组三组选",               // the type bar
      "定  位",   "不定位",   "胆  拖",   "大底导入", "排除方式", "条件随机", "启用Tav选",  // the method bar
      "选 号",    "重 置",    "保 存",    "清除暂存", "送入排除", "送入大底", "显示条件",
      "暂存 1",   "暂存 2",   "暂存 3",   "暂存 4",   "暂存 5"};
  const auto missing = [&] {
    const std::vector<Seen> seen = shown();
    std::string list;
    for (const std::string& caption : expected) {
      if (!Find(seen, caption)) list += "\"" + caption + "\" ";
    }
    return list;
  };
  std::string not_shown;
  Await([&] { return (not_shown = missing()).empty(); }, 300);
  EXPECT_EQ(Gbk(not_shown), Gbk("")) << "not on screen";

  std::vector<Seen> seen = shown();
  const HWND run = Find(seen, "选 号");
  const HWND right_side = run ? GetParent(run) : nullptr;
  HWND result_box = nullptr;
  HWND scroll_bar = nullptr;
  for (const Seen& s : seen) {
    const LONG style = GetWindowLongW(s.hwnd, GWL_STYLE);
    if (right_side && GetParent(s.hwnd) == right_side && IsOfClass(s.hwnd, L"Edit") && (style & ES_MULTILINE)) {
      result_box = s.hwnd;
    }
    if (IsOfClass(s.hwnd, L"ScrollBar") && (style & SBS_VERT)) scroll_bar = s.hwnd;
  }
  EXPECT_NE(scroll_bar, nullptr) << "no scroll bar of the condition panel on screen";
  ASSERT_NE(result_box, nullptr) << "no 结果框 on screen beside 选 号";

  // 大底导入 shows its page with 导 入; 定  位 hides it again.
  if (HWND base_set = Find(seen, "大底导入")) {
    Click(base_set);
    EXPECT_TRUE(Await([&] { return Find(shown(), "导 入") != nullptr; }, 100)) << "导 入 after 大底导入";
  }
  if (HWND positional = Find(seen, "定  位")) {
    Click(positional);
    EXPECT_TRUE(Await([&] { return Find(shown(), "导 入") == nullptr; }, 100)) << "导 入 after 定  位";
  }

  // The condition panel holds its edition's rows and no more: 38 rows with
  // 473 option boxes and 36 select-all buttons, 1091 pixels high; in Tavrin
  // 59 rows with 654 and 53, 1591 high (the rows from 39 on are Tavrin's
  // alone). The rows' mode boxes are check boxes of their own.
  const HWND select_all = Find(seen, "全选");
  ASSERT_NE(select_all, nullptr) << "no row's 全选 on screen";
  const HWND panel = GetParent(select_all);
  int option_boxes = 0, select_alls = 0;
  for (const Seen& s : OnScreen(Descendants(panel))) {
    if (GetParent(s.hwnd) != panel || !IsOfClass(s.hwnd, L"Button")) continue;
    if ((GetWindowLongW(s.hwnd, GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW) continue;
    ++(s.caption == "全选" ? select_alls : option_boxes);
  }
  EXPECT_EQ(option_boxes, tavrin ? 654 : 473);
  EXPECT_EQ(select_alls, tavrin ? 53 : 36);
  RECT panel_rect{};
  GetWindowRect(panel, &panel_rect);
  EXPECT_EQ(panel_rect.bottom - panel_rect.top, tavrin ? 1591 : 1091);

  // 和值 10 ticked (the box where the panel's layout puts tag 91) and 选 号
  // clicked: the 63 numbers whose digits add up to 10.
  const selection::ConditionTable& table = selection::StandardConditionTable(product->edition);
  std::optional<POINT> at;
  for (const selection::BoxPlace& place : selection::LayOutConditionPanel(table).boxes) {
    if (place.tag == 91) at = POINT{place.at.x, place.at.y};
  }
  ASSERT_TRUE(at.has_value());
  HWND sum_ten = nullptr;
  for (HWND w : Descendants(panel)) {
    POINT corner{0, 0};
    MapWindowPoints(w, panel, &corner, 1);
    if (GetParent(w) == panel && corner.x == at->x && corner.y == at->y) sum_ten = w;
  }
  ASSERT_NE(sum_ten, nullptr) << "no option box at " << at->x << "," << at->y;
  EXPECT_EQ(CaptionOf(sum_ten), "10");
  Click(sum_ten);
  ASSERT_NE(run, nullptr);
  Click(run);
  // The report is written in pieces: it is read once two reads 50 ms apart
  // agree and it holds its count.
  std::string report;
  EXPECT_TRUE(Await(
      [&] {
        const std::string now = ContentOf(result_box);
        const bool settled = now == report && now.find("共有") != std::string::npos;
        report = now;
        return settled;
      },
      200))
      << Gbk(report);
  EXPECT_NE(report.find("共有 63"), std::string::npos) << Gbk(report);
  const std::set<std::string> kept = NumbersOfSum(10);
  EXPECT_EQ(kept.size(), 63u);
  EXPECT_EQ(ReportedNumbers(report), kept) << Gbk(report);

  // The set kept in slot 1, cleared by 重 置 and taken back: the same run.
  HWND slot = Find(seen, "暂存 1");
  ASSERT_NE(slot, nullptr);
  Click(slot);
  EXPECT_TRUE(Await([&] { return CaptionOf(slot) == "取暂存 1"; }, 100)) << Gbk(CaptionOf(slot));
  if (HWND reset = Find(seen, "重 置")) {
    Click(reset);
    EXPECT_TRUE(Await([&] { return ContentOf(result_box).empty(); }, 100)) << Gbk(ContentOf(result_box));
  }
  Click(slot);
  Click(run);
  EXPECT_TRUE(Await([&] { return ContentOf(result_box) == report; }, 200)) << Gbk(ContentOf(result_box));

  // The page as it stands, and with its panel turned by the wheel to its
  // last rows (in Zorbin 散度, with nothing of Tavrin's below it).
  if (const char* shots = std::getenv("SKIN_SHOTS")) {
    const HWND main = GetAncestor(tool, GA_ROOT);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const std::string name = "selection-page-" + std::string(config::GameCode(product->game)) + "-" +
                             std::string(stats::EditionWord(product->edition));
    // With a method that has a page: the method pages are in the picture.
    if (HWND unplaced = Find(seen, "不定位")) Click(unplaced);
    for (const char* end : {"", "-last-rows"}) {
      if (*end) PostMessageW(panel, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-100 * WHEEL_DELTA)), 0);
      RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      Sleep(1000);  // the program paints on its own
      EXPECT_TRUE(testpictures::SavePng(testpictures::ReadScreen(main), fs::path(shots) / (name + end + ".png")));
    }
  }
  EXPECT_TRUE(running.Running()) << "the program ended during the test";
}

}  // namespace
}  // namespace app
