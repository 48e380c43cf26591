// The shell driven as a user drives it: real windows, real clicks, over a
// copy of the run directory the build lays out.
#include "app/shell.hpp"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/about_window.hpp"
#include "app/core/about_texts.hpp"
#include "app/core/history_upkeep.hpp"
#include "app/instance_lock.hpp"
#include "app/main_window.hpp"
#include "app/movie_host.hpp"
#include "app/notice_box.hpp"
#include "app/recommendation_list.hpp"
#include "app/skin_menus.hpp"
#include "app/testing/movie_control.hpp"
#include "app/video_window.hpp"
#include "controls/base/control_base.hpp"
#include "controls/grouplist/skin_group_list.hpp"
#include "controls/navbar/nav_bar.hpp"
#include "controls/panel/skin_panel.hpp"
#include "filter/criteria/catalogue.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/gui/controls.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/win32/clipboard.hpp"
#include "platform/win32/property_names.hpp"
#include "tools/make-data/make_data.hpp"
#include "tools/table-dump/table_dump.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/internal.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/wide.hpp"
#include "selection/core/condition_table.hpp"
#include "skin/background_painter.hpp"
#include "skin/button_record.hpp"
#include "skin/close_effects.hpp"
#include "skin/common_control.hpp"
#include "skin/container_record.hpp"
#include "skin/owner_draw.hpp"
#include "skin/popup_menu.hpp"
#include "skin/push_button.hpp"
#include "skin/shell_binding.hpp"
#include "skin/skin_button.hpp"
#include "skin/toolbar.hpp"
#include "skin/window_records.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/driver/pause.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_driver.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"
#include "tools/table-dump/table_dump.hpp"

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

// What the skin holds of the notice window while it shows.
struct NoticeSkin {
  bool record = false;
  int caption_height = 0;
  bool framed = false, resizable = true, show_caption = false, has_close_button = false;
  bool background = false;
  skin::core::BackgroundMode background_mode{};
  std::uint32_t caption_text_color = 0;
  int close_effect = -1;
  bool layered_as_asked = true;  // colour key magenta and alpha 255 once it is layered
};

// The skinned form as the skin composed it: its frame buffer, in client
// coordinates. When SKIN_SHOTS names a folder, the window as it is on the
// screen is also saved there under `name`, for a look by eye.
testpictures::Pixels ComposedForm(HWND window, const char* name) {
  testpictures::Pixels pixels;
  const skin::core::SkinWindowRecord* r = skin::core::SkinRecordOf(window);
  if (!r || !r->frame_buffer_dc) return pixels;
  RECT client{};
  GetClientRect(window, &client);
  pixels.width = client.right;
  pixels.height = client.bottom;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const COLORREF c = GetPixel(r->frame_buffer_dc, x, y);
      pixels.rgb.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  }
  if (const char* folder = std::getenv("SKIN_SHOTS")) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);  // what waits to be painted, painted
    testpictures::SavePng(testpictures::ReadScreen(window), fs::path(folder) / (std::string(name) + ".png"));
  }
  return pixels;
}

// How many colours a rectangle of the picture holds: 1 for a bare fill.
std::size_t ColoursIn(const testpictures::Pixels& p, const skin::core::Rect& r) {
  std::set<std::uint32_t> colours;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, p.height); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, p.width); ++x) colours.insert(p.at(x, y));
  }
  return colours.size();
}

// What the frame shows of any skinned form: the rounded region that leaves
// the corner out, each caption button's glyph, the caption title, the status
// bar's first item when it has text; with `hover`, a caption button lights up
// under the mouse (that pumps messages: not for a window read from inside its
// own modal loop).
void ExpectSkinnedFrame(HWND window, const char* name, bool hover = true) {
  SCOPED_TRACE(name);
  const skin::core::SkinWindowRecord* r = skin::core::SkinRecordOf(window);
  ASSERT_NE(r, nullptr);
  if (hover) {
    ASSERT_TRUE(guitest::PumpUntil([&] { return r->frame_buffer_dc != nullptr && !r->recompose_needed; }));
  }
  ASSERT_NE(r->frame_buffer_dc, nullptr) << "composed when it showed";
  const testpictures::Pixels before = ComposedForm(window, name);
  ASSERT_GT(before.width, 0);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0)) << "the rounded corner";
  EXPECT_TRUE(PtInRegion(region, before.width / 2, before.height / 2));
  DeleteObject(region);
  for (const skin::core::CaptionButtonRecord& button : r->caption_buttons) {
    EXPECT_GT(ColoursIn(before, button.bounds), 2u) << "caption button " << static_cast<int>(button.kind);
  }
  if (r->show_caption) {
    EXPECT_GT(ColoursIn(before, {30, 0, 150, r->caption_height}), 2u) << "the caption title";
  }
  if (r->status_bar_height > 0 && !r->status_items.empty() && !r->status_items[0].text.empty()) {
    EXPECT_GT(ColoursIn(before, r->status_bar.items[0]), 2u) << "the status bar's first item";
  }
  if (!hover || r->caption_buttons.empty()) return;
  // Hover: the last caption button (close) fades into its hover look.
  const skin::core::Rect close = r->caption_buttons.back().bounds;
  POINT centre{close.x + close.width / 2, close.y + close.height / 2};
  const LPARAM over = MAKELPARAM(centre.x, centre.y);
  // The pointer itself goes there too: the hover asks for a leave notice,
  // which comes at once while the pointer is elsewhere and ends the fade.
  ClientToScreen(window, &centre);
  SetCursorPos(centre.x, centre.y);
  SendMessageW(window, WM_MOUSEMOVE, 0, over);
  guitest::PumpUntil([&] { return r->fade_in.step >= 8; });
  const testpictures::Pixels lit = ComposedForm(window, "hover");
  int changed = 0;
  for (int y = close.y; y < close.y + close.height; ++y) {
    for (int x = close.x; x < close.x + close.width; ++x) changed += lit.at(x, y) != before.at(x, y);
  }
  EXPECT_GT(changed, close.width * close.height / 4) << "the close button's hover look";
  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  guitest::PumpUntil([&] { return !r->hover_timer_on; });
}

// Presses a button of the next notice box as soon as it shows, and keeps
// its caption and text.
struct NoticeAnswer {
  static inline std::string button;
  static inline std::string caption;
  static inline std::string text;
  static inline int seen = 0;
  static inline UINT_PTR timer = 0;
  using Skinned = NoticeSkin;

  static inline Skinned skinned{};
  // Looks at the notice while it shows, before the button is pressed.
  static inline std::function<void(gui::Form&)> inspect;
  static void ReadSkin(HWND window) {
    skinned = {};
    const skin::core::SkinWindowRecord* r = skin::core::SkinRecordOf(window);
    if (!r) return;
    skinned.record = true;
    skinned.caption_height = r->caption_height;
    skinned.framed = r->framed;
    skinned.resizable = r->resizable;
    skinned.show_caption = r->show_caption;
    skinned.has_close_button = r->has_close_button;
    skinned.background = !r->background.empty();
    skinned.background_mode = r->background_mode;
    skinned.caption_text_color = r->caption_style.text_color;
    skinned.close_effect = static_cast<int>(r->close_effect);
    if (skin::core::HasLayeredStyle(window)) {
      COLORREF key = 0;
      BYTE alpha = 0;
      DWORD flags = 0;
      skinned.layered_as_asked = GetLayeredWindowAttributes(window, &key, &alpha, &flags) &&
                                 key == RGB(0xFF, 0x00, 0xFF) && alpha == 255 &&
                                 flags == (LWA_COLORKEY | LWA_ALPHA);
    }
  }
  static void Arm(std::string which) {
    button = std::move(which);
    timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
      gui::Form* notice = OpenNoticeWindow();
      if (!notice || !IsWindowVisible(notice->Hwnd())) return;
      KillTimer(nullptr, id);
      timer = 0;
      ++seen;
      caption = notice->Caption();
      text = notice->Get<gui::Label>("透明标签1").Text();
      ReadSkin(notice->Hwnd());
      ExpectSkinnedFrame(notice->Hwnd(), "notice_box", false);
      if (inspect) inspect(*notice);
      if (button == "close") {
        PostMessageW(notice->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        Click(notice->Get(button).Hwnd());
      }
    });
  }
  // No notice is awaited any more.
  static void Disarm() {
    if (timer) KillTimer(nullptr, timer);
    timer = 0;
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
    const NoticeAnswer::Skinned& skinned = NoticeAnswer::skinned;
    ASSERT_TRUE(skinned.record);
    EXPECT_EQ(skinned.caption_height, 36);
    EXPECT_TRUE(skinned.framed && skinned.show_caption && skinned.has_close_button);
    EXPECT_FALSE(skinned.resizable);
    EXPECT_TRUE(skinned.background);
    EXPECT_EQ(skinned.background_mode, skin::core::BackgroundMode::kStretched);
    EXPECT_EQ(skinned.caption_text_color, 0xFFFFFFu);
    EXPECT_TRUE(skinned.layered_as_asked);
    EXPECT_EQ(skinned.close_effect, LastNoticeCloseEffect());
    effects.insert(skinned.close_effect);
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

// The main window's lists of control names (the console controls the
// Zorbin edition removes, the balloon tips of both games) are checked when
// the window is made: a name its form does not declare is a fault there.
TEST(MainWindowNames, AListedNameTheFormDoesNotDeclareIsAFault) {
  gui::StartRunTime();
  const std::vector<std::string> listed = NamedControlLists();
  // One of the Zorbin layout's, of the 3D tips', of the Pick-3 tips', of the closing tips'.
  for (const char* name : {"外形框5", "加速器", "选择框21", "单选框16", "启用变换"}) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << Gbk(name);
  }
  gui::FormSpec decl{.caption = "名单", .width = 200, .height = 100};
  for (const char* name : {"按钮9", "加速器", "选择框21"}) {
    decl.controls.push_back({.name = name, .kind = gui::Kind::CheckBox, .width = 40, .height = 16});
  }
  std::unique_ptr<gui::Form> form = gui::Form::Create(decl);
  ASSERT_NE(form, nullptr);
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> faulty;  // in the order reported
  };
  const Case cases[] = {
      {{"按钮9", "加速器", "选择框21"}, {}},
      {{"按钮9", "按钮99", "选择框21"}, {"按钮99"}},
      {{"加速器 ", "选择框2l", "加速器"}, {"加速器 ", "选择框2l"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> reports;
    const gui::FaultHook strict = gui::SetFaultHook([&](const std::string& r) { reports.push_back(r); });
    RequireDeclared(*form, c.names);
    gui::SetFaultHook(strict);
    ASSERT_EQ(reports.size(), c.faulty.size()) << Gbk(c.names[1]);
    for (std::size_t i = 0; i < reports.size(); ++i) {
      EXPECT_NE(reports[i].find("\"" + c.faulty[i] + "\""), std::string::npos) << Gbk(reports[i]);
    }
  }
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
  EXPECT_EQ(Gbk(start.Get<gui::Label>("透明标签1").Text()), Gbk("欢迎使用福彩3DZorbin"));
  EXPECT_EQ(Gbk(start.Get<gui::Label>("透明标签2").Text()), Gbk("版本  V3.62"));
  EXPECT_EQ(start.Find<gui::Button>("按钮3"), nullptr);  // the test button is gone
  // Cancel sits at the bottom right, start left of it.
  EXPECT_EQ(start.Get<gui::Button>("按钮2").Left(), start.Width() - 75 - 16);
  EXPECT_EQ(start.Get<gui::Button>("按钮1").Left(), start.Width() - 75 - 75 - 32);
  EXPECT_FALSE(start.Get<gui::Label>("透明标签3").Visible());
  // In the skin: the least caption, no drawn caption text or close button,
  // not sizable, its picture stretched, and both buttons in the skin's own
  // look with their pictures beside the text and their bodies shown.
  ExpectSkinnedFrame(start.Hwnd(), "start_window");
  const skin::core::SkinWindowRecord* skinned = skin::core::SkinRecordOf(start.Hwnd());
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->caption_height, 25);
  EXPECT_TRUE(skinned->framed);
  EXPECT_FALSE(skinned->has_close_button || skinned->resizable || skinned->show_caption ||
               skinned->tint_below_caption);
  EXPECT_EQ(skinned->status_bar_height, 0);
  EXPECT_FALSE(skinned->background.empty()) << "qdzqv.jpg";
  EXPECT_EQ(skinned->background_mode, skin::core::BackgroundMode::kStretched);
  EXPECT_EQ(skinned->close_effect, skin::core::CloseEffect::kShrinkAndRestore);
  for (const char* name : {"按钮1", "按钮2"}) {
    const skin::core::SkinButtonRecord* button = skin::core::FindSkinButton(start.Get(name).Hwnd());
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->kind, skin::core::SkinButtonKind::kStandard) << name;
    EXPECT_FALSE(button->icon.empty()) << name;
    EXPECT_TRUE(button->icon_beside && button->idle_body) << name;
    EXPECT_EQ(skin::core::SkinButtonTipText(start.Get(name).Hwnd()), "") << name;
  }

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
  Click(start.Get<gui::Button>("按钮2").Hwnd());
  EXPECT_TRUE(guitest::PumpUntil([&] { return !start.IsOpen(); }));
  EXPECT_FALSE(shell.EndRequested());
}

// Copies started at the same moment: exactly one gets the lock, none of the
// others mistakes the moment for a folder it cannot write to.
// A kept history of another kind stops the start: a notice names the file
// before the program ends, and the file stays as it was.
TEST(StartUp, HistoryOfAnotherKindIsNamedBeforeTheProgramEnds) {
  RunDirectory run;
  ASSERT_TRUE(fileio::CopyFileReplacing(run.path() / "all.dat", run.path() / "3d.dat"));
  const std::optional<std::string> copied = fileio::ReadWholeFile(run.path() / "3d.dat");
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(shell.LoadStartWindow());
  ASSERT_TRUE(guitest::PumpUntil([&] { return shell.StartWindow()->Visible(); }));
  const int before = NoticeAnswer::seen;
  NoticeAnswer::Arm("按钮1");
  shell.OnStartButtonClicked();
  ASSERT_TRUE(guitest::PumpUntil([&] { return shell.EndRequested(); }, 5000));
  NoticeAnswer::Disarm();
  EXPECT_EQ(NoticeAnswer::seen, before + 1) << "no notice before the end";
  EXPECT_NE(NoticeAnswer::text.find("3d.dat"), std::string::npos) << Gbk(NoticeAnswer::text);
  EXPECT_NE(NoticeAnswer::text.find("缺少字段"), std::string::npos) << Gbk(NoticeAnswer::text);
  EXPECT_EQ(shell.EndCode(), 0);
  EXPECT_EQ(fileio::ReadWholeFile(run.path() / "3d.dat"), copied);
}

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
  static inline bool notice_shown = false;
  static inline int notice_text_height = 0, notice_height = 0, notice_bottom = 0, strip_top = 0;
  // The share of black on the window's surface the moment it became
  // visible, before any of its parts painted: what the screen shows first.
  static inline double black_when_visible = -1;
  static LRESULT CALLBACK AfterHook(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(l);
    if (code == HC_ACTION && black_when_visible < 0 && m->message == WM_WINDOWPOSCHANGED && shell->MainWindow() &&
        m->hwnd == shell->MainWindow()->Hwnd() && (reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags & SWP_SHOWWINDOW)) {
      const testpictures::Pixels surface = testpictures::ReadWindow(m->hwnd);
      const auto black = std::count(surface.rgb.begin(), surface.rgb.end(), 0u);
      black_when_visible = surface.rgb.empty() ? 1.0 : static_cast<double>(black) / surface.rgb.size();
    }
    return CallNextHookEx(nullptr, code, w, l);
  }
  static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
    const bool showing = (m->message == WM_SHOWWINDOW && m->wParam) ||
                         (m->message == WM_WINDOWPOSCHANGING &&
                          (reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags & SWP_SHOWWINDOW));
    if (code == HC_ACTION && showing && !seen && shell->MainWindow() && m->hwnd == shell->MainWindow()->Hwnd()) {
      seen = true;
      const gridview::GridView* grid = shell->VisibleGrid();
      laid_out = shell->TableMenu().GroupCount() == 4 && shell->NavigationBar() &&
                 shell->NavigationBar()->IsButtonHidden(4) && grid && grid->Model().RowCount() > 0;
      // The start window's loading notice, still on the screen.
      const gui::Label& notice = shell->StartWindow()->Get<gui::Label>("透明标签3");
      notice_shown = notice.Visible();
      const HWND label = notice.Hwnd();
      HDC dc = GetDC(label);
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
      const std::wstring text = win32::Wide(notice.Text());
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      ReleaseDC(label, dc);
      notice_text_height = size.cy;
      notice_height = notice.Height();
      notice_bottom = notice.Top() + notice.Height();
      strip_top = shell->StartWindow()->Get<gui::PictureBox>("图片框1").Top();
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

  // Enter on the start button starts as a click does. The start window,
  // covered by the main window by then, goes without playing its close
  // effect, which would show a stale picture in front of the tables.
  int effect_steps = 0;
  skin::core::SetCloseEffectPause([&](int) { ++effect_steps; });
  FirstShowWatch::shell = &shell;
  HHOOK watch = SetWindowsHookExW(WH_CALLWNDPROC, FirstShowWatch::Hook, nullptr, GetCurrentThreadId());
  HHOOK watch_after = SetWindowsHookExW(WH_CALLWNDPROCRET, FirstShowWatch::AfterHook, nullptr, GetCurrentThreadId());
  ASSERT_NE(watch, nullptr);
  ASSERT_NE(watch_after, nullptr);
  SendMessageW(start.Get<gui::Button>("按钮1").Hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageW(start.Get<gui::Button>("按钮1").Hwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
  UnhookWindowsHookEx(watch);
  UnhookWindowsHookEx(watch_after);
  EXPECT_TRUE(FirstShowWatch::seen);
  EXPECT_TRUE(FirstShowWatch::laid_out) << "the main window showed before its edition layout";
  EXPECT_GE(FirstShowWatch::black_when_visible, 0.0) << "never seen becoming visible";
  EXPECT_LT(FirstShowWatch::black_when_visible, 0.05) << "the main window appeared black, its picture not yet on it";
  // Meanwhile the loading notice showed whole, above the progress strip.
  EXPECT_TRUE(FirstShowWatch::notice_shown);
  EXPECT_GE(FirstShowWatch::notice_height, FirstShowWatch::notice_text_height) << "the notice's text is cut";
  EXPECT_LE(FirstShowWatch::notice_bottom, FirstShowWatch::strip_top);
  ASSERT_NE(shell.MainWindow(), nullptr);
  gui::Form& main = *shell.MainWindow();
  gridview::GridView* grid = shell.VisibleGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(guitest::PumpUntil([&] { return grid->Model().RowCount() > 0; }));
  std::cout << "[ log      ] first activation to first table: " << shell.FirstActivationMilliseconds() << " ms\n";
  EXPECT_TRUE(guitest::PumpUntil([&] { return !start.IsOpen(); }));
  EXPECT_EQ(effect_steps, 0) << "the start window's close effect played over the main window";
  skin::core::SetCloseEffectPause(nullptr);

  // The work area less one pixel.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(main.Left(), 0);
  EXPECT_EQ(main.Top(), 0);
  EXPECT_EQ(main.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(main.Height(), work.bottom - 1);
  EXPECT_EQ(Gbk(main.Caption()), Gbk("福彩3DZorbin"));
  EXPECT_EQ(main.Get<gui::EditBox>("编辑框1").Text(), "30");
  EXPECT_FALSE(shell.LastIssueNumber().empty());

  // Zorbin: four groups, no console, no toolbox.
  const menu::MenuModel& m = shell.TableMenu();
  EXPECT_EQ(m.GroupCount(), 4);
  EXPECT_TRUE(m.IsItemHidden(3, 5));
  EXPECT_EQ(main.Find<gui::CheckBox>("加速器"), nullptr);
  EXPECT_EQ(main.Find<gui::PictureBox>("外形框4"), nullptr);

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

  // The window in the skin: drawn by the skin's frame, with its caption,
  // status bar, background and close effect as the window was dressed.
  ExpectSkinnedFrame(main.Hwnd(), "main_window");
  const skin::core::SkinWindowRecord* skinned = skin::core::SkinRecordOf(main.Hwnd());
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->caption_height, 26);
  EXPECT_TRUE(skinned->framed);
  EXPECT_TRUE(skinned->resizable);
  EXPECT_TRUE(skinned->show_caption);
  EXPECT_TRUE(skinned->tint_below_caption);
  EXPECT_TRUE(skinned->has_close_button);
  EXPECT_FALSE(skinned->has_help_button || skinned->has_menu_button);
  EXPECT_FALSE(skinned->background.empty()) << "sj01zqv.jpg";
  EXPECT_EQ(skinned->background_mode, skin::core::BackgroundMode::kStretched);
  EXPECT_EQ(skinned->close_effect, skin::core::CloseEffect::kShrinkAndRestore);
  EXPECT_EQ(Gbk(skinned->caption_style.font_name), Gbk("宋体"));
  EXPECT_EQ(skinned->caption_style.font_size, 12);
  EXPECT_EQ(skinned->caption_style.text_color, 0x000000u);
  EXPECT_EQ(skinned->caption_style.glow_color, 0xFFFFFFFFu);
  EXPECT_EQ(skinned->caption_style.font_style, 1);
  EXPECT_FALSE(skinned->caption_style.glow_text);
  EXPECT_EQ(skinned->status_bar_height, 22);
  ASSERT_EQ(skinned->status_items.size(), 3u);
  EXPECT_EQ(skinned->status_items[0].width, 189);
  EXPECT_EQ(Gbk(skinned->status_items[0].text), Gbk("目前的最新版本:V3.62"));
  for (int i : {1, 2}) {
    EXPECT_EQ(skinned->status_items[static_cast<std::size_t>(i)].width, 0) << i;
    EXPECT_EQ(skinned->status_items[static_cast<std::size_t>(i)].text, "") << i;
  }

  // The status bar's version field answers with a notice, its other fields
  // with nothing; no routine for the right button or the double click.
  ASSERT_TRUE(skinned->status_item_click);
  EXPECT_FALSE(skinned->status_item_right_click);
  EXPECT_FALSE(skinned->status_item_double_click);
  const int notices = NoticeAnswer::seen;
  NoticeAnswer::Arm("按钮1");
  skinned->status_item_click(2);
  skinned->status_item_click(3);
  guitest::Pump();
  EXPECT_EQ(NoticeAnswer::seen, notices);
  skinned->status_item_click(1);
  ASSERT_TRUE(guitest::PumpUntil([&] { return NoticeAnswer::text.find("最新版本") != std::string::npos; }));
  EXPECT_EQ(Gbk(NoticeAnswer::text), Gbk("  您目前使用的是最新版本，无需更新。 "));

  // The navigation bar: "缩   水" and "数据走势" switch the pages, "更新数据"
  // toggles the update panel and clears its choices only when it opens.
  controls::NavBarControl& nav = *shell.NavigationBar();
  const auto press = [&](int number) {
    const RECT r = nav.GetButtonRect(number);
    ASSERT_GT(r.right, r.left) << number;
    const LPARAM at = MAKELPARAM(r.left + 10, r.top + 10);
    SendMessageW(nav.Host(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(nav.Host(), WM_LBUTTONUP, 0, at);
  };
  EXPECT_TRUE(nav.IsButtonHidden(4));  // "控 制 台"
  EXPECT_TRUE(nav.IsButtonHidden(5));  // "工 具 箱"
  {
    // The bar as the program shows it, at rest, hovered and pressed (kept
    // under test-results/navbar/); hovering darkens the first button's
    // edge, which at rest is the skin behind it.
    const fs::path folder = fs::current_path() / "test-results" / "navbar";
    fs::create_directories(folder);
    HWND host = nav.Host();
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto edge = [&] {
      const COLORREF c = GetPixel(nav.GetBufferDc(), 0, 30);
      return GetRValue(c) + GetGValue(c) + GetBValue(c);
    };
    const int resting = edge();
    testpictures::SavePng(testpictures::ReadWindow(host), folder / "main-window-bar.png");
    SendMessageW(host, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    SendMessageW(host, WM_MOUSEHOVER, 0, MAKELPARAM(30, 30));
    for (int step = 0; step < 8; ++step) SendMessageW(host, WM_TIMER, reinterpret_cast<WPARAM>(host), 0);
    EXPECT_LT(edge(), resting) << "the hover outline";
    testpictures::SavePng(testpictures::ReadWindow(host), folder / "main-window-bar-hovered.png");
    SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(95, 30));
    testpictures::SavePng(testpictures::ReadWindow(host), folder / "main-window-bar-pressed.png");
    SendMessageW(host, WM_MOUSELEAVE, 0, 0);
    SendMessageW(host, WM_LBUTTONUP, 0, MAKELPARAM(95, 30));  // no click: the press left the bar
    EXPECT_EQ(main.Get<gui::TabControl>("选择夹1").CurrentPage(), 0);
  }
  press(2);
  EXPECT_EQ(main.Get<gui::TabControl>("选择夹1").CurrentPage(), 1);
  press(1);
  EXPECT_EQ(main.Get<gui::TabControl>("选择夹1").CurrentPage(), 0);
  gui::PictureBox& update = main.Get<gui::PictureBox>("更新框");
  EXPECT_EQ(update.Left(), 111);  // the default place
  press(3);
  EXPECT_TRUE(update.Visible());
  main.Get<gui::RadioButton>("单选框9").SetChecked(true);
  press(3);
  EXPECT_FALSE(update.Visible());
  EXPECT_TRUE(main.Get<gui::RadioButton>("单选框9").Checked());
  press(3);
  EXPECT_TRUE(update.Visible());
  EXPECT_FALSE(main.Get<gui::RadioButton>("单选框9").Checked());
  EXPECT_EQ(main.Get<gui::Label>("提示标签").Text(), "");

  // "退   出" hides the window to the tray; a left click on the icon (the
  // icon's callback message with the button's release) brings it back
  // whole, at the size it had, not as a minimised strip. While the window
  // shows, the click does nothing.
  RECT before_tray{};
  GetWindowRect(main.Hwnd(), &before_tray);
  press(10);
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(main.IsOpen());
  for (int click = 0; click < 2; ++click) {
    SCOPED_TRACE(click);
    SendMessageW(main.Hwnd(), gui::detail::kTrayMessage, 1, WM_LBUTTONUP);
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(IsIconic(main.Hwnd()));
    EXPECT_EQ(main.State(), gui::WindowState::Normal);
    RECT after_tray{};
    GetWindowRect(main.Hwnd(), &after_tray);
    EXPECT_EQ(after_tray.right - after_tray.left, before_tray.right - before_tray.left);
    EXPECT_EQ(after_tray.bottom - after_tray.top, before_tray.bottom - before_tray.top);
  }

  // It cannot be sized smaller than three quarters of the screen: the skin
  // answers the system's sizing with those limits, the maximum the screen.
  main.Move(0, 0, main.Width(), main.Height() - 1);
  MINMAXINFO limits{};
  SendMessageW(main.Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_TRUE(skinned->size_limits_set);
  EXPECT_EQ(limits.ptMinTrackSize.x, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
  EXPECT_EQ(limits.ptMinTrackSize.y, GetSystemMetrics(SM_CYSCREEN) * 3 / 4);
  EXPECT_EQ(limits.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(limits.ptMaxTrackSize.y, GetSystemMetrics(SM_CYSCREEN));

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
  EXPECT_EQ(Gbk(shell.StartWindow()->Get<gui::Label>("透明标签1").Text()), Gbk("欢迎使用福彩3DTavrin"));
  shell.OnStartButtonClicked();
  ASSERT_NE(shell.MainWindow(), nullptr);
  gui::Form& main = *shell.MainWindow();
  ASSERT_TRUE(guitest::PumpUntil([&] { return shell.VisibleGrid()->Model().RowCount() > 0; }));

  EXPECT_EQ(main.Get<gui::PictureBox>("控制台").Left(), 200);
  EXPECT_EQ(main.Get<gui::PictureBox>("控制台").Top(), 12);
  EXPECT_EQ(main.Get<gui::PictureBox>("更新框").Left(), 150);
  EXPECT_TRUE(main.Get<gui::CheckBox>("加速器").Checked());
  EXPECT_FALSE(main.Get<gui::CheckBox>("遗漏值框").Checked());  // only exactly "真" checks a box
  EXPECT_TRUE(shell.Driver()->AcceleratorChecked());
  EXPECT_EQ(shell.TableMenu().GroupCount(), 6);
  EXPECT_FALSE(shell.TableMenu().IsItemHidden(4, 9));
  EXPECT_TRUE(shell.TableMenu().IsItemHidden(4, 10));
  EXPECT_NE(main.Find<gui::PictureBox>("外形框6"), nullptr);  // the 3D game's test-number options
  EXPECT_EQ(main.Find<gui::PictureBox>("外形框7"), nullptr);
  EXPECT_FALSE(shell.NavigationBar()->IsButtonHidden(4));  // "控 制 台"
  EXPECT_TRUE(shell.NavigationBar()->IsButtonHidden(5));
  // The accelerator builds in the background.
  EXPECT_TRUE(guitest::PumpUntil([&] { return Exists(run.path() / "tmp" / "3"); }, 3000));

  main.Get<gui::PictureBox>("控制台").Move(230, 20, main.Get<gui::PictureBox>("控制台").Width(),
                                           main.Get<gui::PictureBox>("控制台").Height());
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
  EXPECT_EQ(settings::ReadSetting(ini, "基本配置", "控制台左", ""), "230");
  EXPECT_EQ(settings::ReadSetting(ini, "基本配置", "控制台顶", ""), "20");
  EXPECT_EQ(settings::ReadSetting(ini, "基本配置", "更新左", ""), "150");
  EXPECT_EQ(Gbk(settings::ReadSetting(ini, "基本配置", "加速器", "")), Gbk("真"));
  EXPECT_EQ(Gbk(settings::ReadSetting(ini, "基本配置", "遗漏值", "")), Gbk("假"));
  EXPECT_EQ(settings::ReadSetting(ini, "基本配置", "列宽", "?"), "0");
}

// Starts the program as the user does, to its first table on screen.
bool StartToFirstTable(Shell& shell) {
  if (!shell.LoadStartWindow()) return false;
  shell.OnStartButtonClicked();
  return shell.Main() && guitest::PumpUntil([&] { return shell.VisibleGrid()->Model().RowCount() > 0; });
}

// The navigation bar's button of that caption, 0 when none.
int ButtonNumber(controls::NavBarControl& bar, const std::string& caption) {
  for (int n = 1; n <= bar.ButtonCount(); ++n) {
    if (bar.GetButtonCaption(n) == caption) return n;
  }
  return 0;
}

// --- The about window ------------------------------------------------------------------

// Reads the about window as soon as it shows, then closes it one way or
// the other.
struct AboutAnswer {
  static inline bool by_button = true;
  static inline int seen = 0;
  static inline std::string caption;
  static inline std::vector<std::string> texts;  // 透明标签5, 6, 4, 版本标签, 超级链接框2, 超级链接框1, 透明标签3
  static inline bool owner_disabled = false;
  static inline int dark_text_pixels = 0;  // in the product line's place
  static inline int light_pixels = 0;
  // What the skin holds of the window while it shows.
  static inline bool skinned = false;
  static inline int caption_height = 0, close_effect = -1, links_attached = 0;
  static inline bool caption_style = false;
  static inline bool ok_in_skin = false;
  static void ReadSkin(gui::Form& about) {
    const skin::core::SkinWindowRecord* r = skin::core::SkinRecordOf(about.Hwnd());
    skinned = r != nullptr;
    if (!r) return;
    caption_height = r->caption_height;
    close_effect = static_cast<int>(r->close_effect);
    const skin::core::CaptionStyleValues& c = r->caption_style;
    caption_style = c.font_size == 12 && c.text_color == 0 && c.glow_color == 0xFFFFFFFF && c.font_style == 1 &&
                    !c.glow_text && c.font_name == "宋体" && r->has_close_button && !r->resizable && r->show_caption &&
                    !r->background.empty();
    links_attached = 0;
    for (const char* name : {"超级链接框1", "超级链接框2"}) {
      links_attached += skin::core::FindSkinCommonControl(about.Get(name).Hwnd()) != nullptr;
    }
    const skin::core::SkinButtonRecord* ok = skin::core::FindSkinButton(about.Get<gui::Button>("按钮1").Hwnd());
    ok_in_skin = ok && ok->kind == skin::core::SkinButtonKind::kStandard && !ok->icon.empty() && ok->icon_beside &&
                 ok->idle_body;
  }
  static void Arm(bool button) {
    by_button = button;
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
      gui::Form* about = OpenAboutWindow();
      if (!about || !IsWindowVisible(about->Hwnd())) return;
      KillTimer(nullptr, id);
      ++seen;
      caption = about->Caption();
      texts.clear();
      for (const char* name : {"透明标签5", "透明标签6", "透明标签4", "版本标签", "超级链接框2", "超级链接框1", "透明标签3"}) {
        texts.push_back(about->Get(name).Text());
      }
      owner_disabled = !IsWindowEnabled(GetWindow(about->Hwnd(), GW_OWNER));
      ReadSkin(*about);
      ExpectSkinnedFrame(about->Hwnd(), "about_window", false);
      // The product line is drawn in dark text over a light background.
      RedrawWindow(about->Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      const testpictures::Pixels pixels = testpictures::ReadScreen(about->Hwnd());
      const gui::Label& line = about->Get<gui::Label>("透明标签6");
      dark_text_pixels = light_pixels = 0;
      for (int y = line.Top(); y < line.Top() + line.Height() && y < pixels.height; ++y) {
        for (int x = line.Left(); x < line.Left() + line.Width() && x < pixels.width; ++x) {
          const std::uint32_t p = pixels.at(x, y);
          const int luma = ((p >> 16 & 0xFF) * 3 + (p >> 8 & 0xFF) * 6 + (p & 0xFF)) / 10;
          if (luma < 90) ++dark_text_pixels;
          if (luma > 200) ++light_pixels;
        }
      }
      if (by_button) {
        Click(about->Get<gui::Button>("按钮1").Hwnd());
      } else {
        PostMessageW(about->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    });
  }
};

TEST(About, OpensFromTheNavigationBarAndTheTrayAndClosesBothWays) {
  RunDirectory run;
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartToFirstTable(shell));
  const int about_button = ButtonNumber(*shell.NavigationBar(), "关   于");
  ASSERT_EQ(about_button, 9);

  // From the navigation bar, closed by "确 定".
  AboutAnswer::Arm(true);
  shell.Main()->DispatchNavigationItem(about_button);
  ASSERT_EQ(AboutAnswer::seen, 1) << "the window is modal: it has come and gone";
  EXPECT_EQ(OpenAboutWindow(), nullptr);
  EXPECT_EQ(Gbk(AboutAnswer::caption), Gbk("关于福彩3DZorbin"));
  const std::vector<std::string> expected = {"感谢您使用我们的产品", "品 名： 福彩3DZorbin", "版 本： ", "V3.62", "", "",
                                             std::string(shell::kAboutCredit)};
  ASSERT_EQ(AboutAnswer::texts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Gbk(AboutAnswer::texts[i]), Gbk(expected[i])) << i;
  EXPECT_TRUE(AboutAnswer::owner_disabled);
  EXPECT_TRUE(AboutAnswer::skinned);
  EXPECT_EQ(AboutAnswer::caption_height, 26);
  EXPECT_EQ(AboutAnswer::close_effect, 1);
  EXPECT_TRUE(AboutAnswer::caption_style) << "12-pixel bold black caption, close button, fixed size, picture";
  EXPECT_EQ(AboutAnswer::links_attached, 2);
  EXPECT_TRUE(AboutAnswer::ok_in_skin);
  EXPECT_GT(AboutAnswer::dark_text_pixels, 20);
  EXPECT_GT(AboutAnswer::light_pixels, AboutAnswer::dark_text_pixels);
  EXPECT_TRUE(IsWindowEnabled(shell.MainWindow()->Hwnd()));

  // From the tray's menu ("关于与注册", its sixth item), closed by the caption.
  AboutAnswer::Arm(false);
  const HWND main = shell.MainWindow()->Hwnd();
  // The menu opens at the pointer: near the top left it opens down and to
  // the right of it, so the pointer rests on no item and only the keys
  // choose one (wherever an earlier test left the pointer).
  SetCursorPos(10, 10);
  for (int i = 0; i < 6; ++i) PostMessageW(main, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(main, WM_KEYDOWN, VK_RETURN, 0);
  shell.OnMainWindowTrayEvent(3);
  // The chosen item reaches the window as a command once the menu closed.
  EXPECT_TRUE(guitest::PumpUntil([] { return AboutAnswer::seen == 2; }));
  EXPECT_EQ(OpenAboutWindow(), nullptr);
  EXPECT_TRUE(shell.MainWindow()->IsOpen());
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !shell.MainWindow()->IsOpen(); }));
}

// The links show the configured addresses and open only through the given
// opener; the Tavrin edition has its own background.
TEST(About, LinksOpenTheirConfiguredAddresses) {
  RunDirectory run;
  gui::StartRunTime();
  Program program;
  program.run_directory = run.path();
  program.product.edition = stats::Edition::kTavrin;
  program.product.home_page_address = "https://example.com/";
  program.product.mail_address = "maker@example.com";
  program.full_name = "福彩3DTavrin";
  std::vector<std::string> opened;
  static std::vector<std::string> shown;
  shown.clear();
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
    gui::Form* about = OpenAboutWindow();
    if (!about || !IsWindowVisible(about->Hwnd())) return;
    KillTimer(nullptr, id);
    for (const char* name : {"超级链接框2", "超级链接框1"}) {
      gui::Control& link = about->Get(name);
      shown.push_back(link.Text());
      SendMessageW(link.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
      SendMessageW(link.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }
    PostMessageW(about->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  ShowAboutWindow(nullptr, program, [&](const std::string& link) { opened.push_back(link); });
  EXPECT_EQ(shown, (std::vector<std::string>{"https://example.com/", "maker@example.com"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/", "mailto:maker@example.com"}));
  EXPECT_EQ(Gbk(shell::AboutWindowTexts(program.product, program.full_name).background), Gbk("about.jpg"));
  EXPECT_FALSE(program.ResourcePicture("about.jpg").empty());
}

// --- The console's filter (Tavrin edition) -------------------------------------------

// A Tavrin shell over a run directory of the test's own, its first table on
// screen.
struct TavrinRun {
  RunDirectory run;
  std::unique_ptr<Shell> shell;
  gui::Form* main = nullptr;
  // `prepare` changes the run directory before the program starts.
  explicit TavrinRun(std::string_view requested_draws = "30",
                     const std::function<void(const fs::path&)>& prepare = {}, config::Game game = config::Game::kThreeD) {
    if (prepare) prepare(run.path());
    EXPECT_TRUE(settings::WriteSetting(run.path() / "user.ini", "基本配置", "显示期数", std::string(requested_draws)));
    ShellOptions o = OptionsFor(run.path());
    o.product.edition = stats::Edition::kTavrin;
    o.product.game = game;
    shell = std::make_unique<Shell>(o);
    EXPECT_TRUE(shell->LoadStartWindow());
    shell->OnStartButtonClicked();
    main = shell->MainWindow();
    EXPECT_NE(main, nullptr);
    EXPECT_TRUE(guitest::PumpUntil([&] { return shell->VisibleGrid()->Model().RowCount() > 0; }));
  }
  ~TavrinRun() {
    shell->OnExitMenuSelected();
    guitest::PumpUntil([&] { return !main->IsOpen(); });
  }
  template <typename T = gui::Control>
  T& Get(std::string_view name) const {
    return main->Get<T>(name);
  }
  ConsolePanel& Console() const { return shell->Main()->Console(); }
  // The filter's one-second guard counts from the last table display.
  void WaitPastGuard() const {
    const std::optional<long long> shown = shell->Driver()->LastTableShownTime();
    if (shown) {
      guitest::PumpUntil([&] { return stats::SteadyMilliseconds() - *shown >= 1100; }, 300);
    }
  }
};

std::vector<std::string> Items(const gui::ComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.ItemCount(); ++i) items.push_back(box.ItemText(i));
  return items;
}

// Chooses an item of a combo box as the user does: the list's selection,
// then the box's notice to its container.
void Choose(gui::ComboBox& box, std::string_view text) {
  int index = -1;
  for (int i = 0; i < box.ItemCount(); ++i) {
    if (box.ItemText(i) == text) index = i;
  }
  ASSERT_GE(index, 0) << Gbk(std::string(text));
  box.SetCurrentItem(index);
  const HWND h = box.Hwnd();
  SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}

// Types into an editable combo box's edit field, replacing its text.
void TypeInto(gui::Control& box, std::string_view ascii) {
  const HWND edit = FindWindowExW(box.Hwnd(), nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (char ch : ascii) SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(ch), 0);
}

void RightClick(HWND control) {
  SendMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  SendMessageW(control, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST(Console, IsSkinnedWhenItFirstShowsAndNoneOfItsWindowsIsMadeBefore) {
  TavrinRun t;
  const auto made = [](const gui::Control& c) { return gui::detail::StateOf(c).hwnd != nullptr; };
  for (std::string_view name : {"控制台", "外形框4", "按钮6", "笑钮", "Tav变换钮", "外形框6"}) {
    EXPECT_FALSE(made(t.Get(name))) << Gbk(std::string(name)) << " was made at start";
  }
  for (std::string_view name : {"按钮1", "按钮2", "按钮3"}) {  // the hidden update panel's
    EXPECT_FALSE(made(t.Get(name))) << Gbk(std::string(name)) << " was made at start";
  }

  t.shell->Main()->DispatchNavigationItem(4);  // "控 制 台"
  guitest::Pump();
  ASSERT_TRUE(t.Get<gui::PictureBox>("控制台").Visible());
  const HWND main = t.main->Hwnd();
  const int record = skin::core::FindSkinnedAncestorIndex(main);
  ASSERT_GT(record, 0);
  for (std::string_view name :
       {"按钮6", "按钮7", "按钮9", "笑钮", "乐钮", "顺钮", "存组号钮", "取组号钮", "Tav变换钮"}) {
    const HWND button = t.Get(name).Hwnd();
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << Gbk(std::string(name));
    EXPECT_GT(skin::core::FindSkinButtonIndex(record, button), 0) << Gbk(std::string(name));
  }
  for (std::string_view name : {"控制台", "外形框4", "外形框5", "外形框6"}) {
    EXPECT_NE(skin::core::FindSkinContainer(t.Get(name).Hwnd()), nullptr) << Gbk(std::string(name));
  }
  // Every item of the period and criterion lists fits its open list, and
  // each period item fits the closed box, in the fonts the system gives.
  for (const auto& [name, closed_too] : {std::pair{"组合框7", true}, {"组合框1", false}, {"组合框4", false}}) {
    SCOPED_TRACE(Gbk(name));
    gui::ComboBox& box = t.Get<gui::ComboBox>(name);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box.Hwnd(), &info));
    SendMessageW(box.Hwnd(), CB_SHOWDROPDOWN, TRUE, 0);
    RECT list{};
    GetClientRect(info.hwndList, &list);
    SendMessageW(box.Hwnd(), CB_SHOWDROPDOWN, FALSE, 0);
    HDC dc = GetDC(box.Hwnd());
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box.Hwnd(), WM_GETFONT, 0, 0)));
    ASSERT_GT(box.ItemCount(), 10);
    for (const std::string& item : Items(box)) {
      const std::wstring wide = win32::Wide(item);
      SIZE text{};
      GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &text);
      EXPECT_LE(text.cx + 2, list.right) << Gbk(item) << " in the list";
      if (closed_too) {
        EXPECT_LE(text.cx, info.rcItem.right - info.rcItem.left) << Gbk(item) << " in the box";
      }
    }
    ReleaseDC(box.Hwnd(), dc);
  }
  // The buttons' tips came with them, each with its text (those without a
  // tip have none), and the buttons that show their body while idle.
  struct ButtonSkin {
    const char* name;
    const char* tip;
    bool idle_body;
  };
  const auto check_buttons = [&t](std::span<const ButtonSkin> buttons) {
    for (const ButtonSkin& b : buttons) {
      const HWND button = t.Get(b.name).Hwnd();
      const skin::core::SkinButtonRecord* entry = skin::core::FindSkinButton(button);
      ASSERT_NE(entry, nullptr) << Gbk(std::string(b.name));
      EXPECT_EQ(entry->kind, skin::core::SkinButtonKind::kStandard) << Gbk(std::string(b.name));
      EXPECT_TRUE(entry->icon_beside && !entry->icon.empty()) << Gbk(std::string(b.name));
      EXPECT_EQ(entry->idle_body, b.idle_body) << Gbk(std::string(b.name));
      EXPECT_EQ(Gbk(skin::core::SkinButtonTipText(button)), Gbk(b.tip)) << Gbk(std::string(b.name));
    }
  };
  const ButtonSkin console_buttons[] = {
      {"笑钮", "存为笑眯/默认", false}, {"乐钮", "存为乐呵/默认", false}, {"顺钮", "存为顺利/默认", false},
      {"存组号钮", "存储/清除组号", false}, {"取组号钮", "取组号", false}, {"按钮6", "过滤/通常", true},
      {"Tav变换钮", "变换/复位", true}, {"按钮7", "", true}, {"按钮9", "", true}};
  check_buttons(console_buttons);
  // The console's panels are filled with the console's colour, the shape
  // boxes framed.
  const COLORREF back = t.Get<gui::PictureBox>("控制台").BackColour();
  for (const auto& [name, framed] : {std::pair{"控制台", false}, {"外形框4", true}, {"外形框5", true}, {"外形框6", true}}) {
    const skin::core::SkinContainerRecord* c = skin::core::FindSkinContainer(t.Get(name).Hwnd());
    ASSERT_NE(c, nullptr) << Gbk(std::string(name));
    EXPECT_EQ(c->background_color, back) << Gbk(std::string(name));
    EXPECT_EQ(c->background_alpha, 255) << Gbk(std::string(name));
    EXPECT_EQ(c->framed, framed) << Gbk(std::string(name));
  }

  // The update panel's buttons come with the panel, without tips.
  t.shell->Main()->DispatchNavigationItem(3);  // "更新数据"
  guitest::Pump();
  ASSERT_TRUE(t.Get<gui::PictureBox>("更新框").Visible());
  const ButtonSkin update_buttons[] = {{"按钮3", "", true}, {"按钮2", "", true}, {"按钮1", "", true}};
  check_buttons(update_buttons);
}

TEST(Console, ChoosersFillTheBoxesOfTheirOwnRowAndTheRightClickOnFilterResetsThem) {
  TavrinRun t;
  gui::ComboBox& criterion_1 = t.Get<gui::ComboBox>("组合框1");
  gui::ComboBox& value_1 = t.Get<gui::ComboBox>("组合框2");
  gui::ComboBox& position_1 = t.Get<gui::ComboBox>("组合框3");
  gui::ComboBox& criterion_2 = t.Get<gui::ComboBox>("组合框4");
  gui::ComboBox& value_2 = t.Get<gui::ComboBox>("组合框5");
  gui::ComboBox& position_2 = t.Get<gui::ComboBox>("组合框6");

  // Both lists: the empty item and the 66 criteria, from the catalogue.
  const std::span<const std::string_view> catalogue = filter::FilterCriterionList();
  const std::vector<std::string> offered(catalogue.begin(), catalogue.begin() + 67);
  EXPECT_EQ(Items(criterion_1), offered);
  EXPECT_EQ(Items(criterion_2), offered);
  EXPECT_EQ(Gbk(criterion_1.ItemText(66)), Gbk("三分类双位"));

  // A list criterion: its values and positions, item 0 current in both.
  Choose(criterion_1, "胆码");
  EXPECT_EQ(Items(value_1), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(Items(position_1), (std::vector<std::string>{"不定位", "百 位", "十 位", "个 位"}));
  EXPECT_EQ(value_1.CurrentItem(), 0);
  EXPECT_EQ(position_1.CurrentItem(), 0);
  EXPECT_TRUE(position_1.Enabled());
  // The second row is its own: its boxes stay empty, "再滤" unticked.
  EXPECT_EQ(value_2.ItemCount(), 0);
  EXPECT_FALSE(t.Get<gui::CheckBox>("选择框6").Checked());

  // A typed value: no items, at most five bytes typed; the limit stays
  // when a list criterion is chosen next.
  Choose(criterion_1, "  自定义胆");
  EXPECT_EQ(value_1.ItemCount(), 0);
  EXPECT_EQ(position_1.ItemCount(), 4);
  TypeInto(value_1, "1234567");
  EXPECT_EQ(t.Console().FilterChoices().first.typed, "12345");
  Choose(criterion_1, "胆码");
  TypeInto(value_1, "9876543");
  EXPECT_EQ(value_1.Text(), "98765");

  // An item without a criterion empties both boxes and leaves the position
  // box enabled.
  position_1.SetEnabled(false);
  Choose(criterion_1, "");
  EXPECT_EQ(value_1.ItemCount(), 0);
  EXPECT_EQ(position_1.ItemCount(), 0);
  EXPECT_TRUE(position_1.Enabled());
  EXPECT_EQ(value_1.CurrentItem(), -1);

  // The second row's chooser, and what a run would read of both rows.
  Choose(criterion_1, "胆码");
  Choose(value_1, "3");
  Choose(position_1, "百 位");
  Choose(criterion_2, "  范围胆");
  EXPECT_GT(value_2.ItemCount(), 0);
  EXPECT_EQ(Items(position_2), (std::vector<std::string>{"百 位", "十 位", "个 位"}));
  Choose(value_2, "偶");
  t.Get<gui::RadioButton>("单选框14").SetChecked(true);
  t.Get<gui::RadioButton>("单选框13").SetChecked(false);
  t.Get<gui::CheckBox>("选择框6").SetChecked(true);
  t.Get<gui::CheckBox>("选择框11").SetChecked(true);
  const filter::FilterChoices chosen = t.Console().FilterChoices();
  EXPECT_EQ(chosen.type, filter::NumberType::kGroupSix);
  EXPECT_EQ(Gbk(chosen.first.criterion), Gbk("胆码"));
  EXPECT_EQ(chosen.first.criterion_index, 1);
  EXPECT_EQ(chosen.first.value, "3");
  EXPECT_EQ(chosen.first.value_index, 3);
  EXPECT_EQ(Gbk(chosen.first.position), Gbk("百 位"));
  EXPECT_EQ(chosen.first.position_index, 1);
  EXPECT_FALSE(chosen.first.exclude);
  EXPECT_TRUE(chosen.second_stage);
  EXPECT_EQ(Gbk(chosen.second.criterion), Gbk("  范围胆"));
  EXPECT_EQ(Gbk(chosen.second.value), Gbk("偶"));
  EXPECT_EQ(Gbk(chosen.second.position), Gbk("百 位"));
  EXPECT_TRUE(chosen.second.exclude);

  // The right click on "过滤": every box back, both rows empty but
  // enabled; it runs nothing and changes no file.
  t.Get<gui::CheckBox>("选择框10").SetChecked(true);
  position_2.SetEnabled(false);
  value_1.SetEnabled(false);
  const std::string shown = fileio::ReadWholeFile(t.run.path() / "03.dat").value_or("");
  const int rows = t.shell->VisibleGrid()->Model().RowCount();
  RightClick(t.Get<gui::Button>("按钮6").Hwnd());
  EXPECT_TRUE(t.Get<gui::RadioButton>("单选框13").Checked());
  for (const char* box : {"单选框14", "单选框15", "选择框6", "选择框10", "选择框11"}) {
    EXPECT_FALSE(t.Get<gui::Checkable>(box).Checked()) << box;
  }
  for (const char* box : {"组合框1", "组合框4"}) EXPECT_EQ(t.Get<gui::ComboBox>(box).CurrentItem(), 0) << box;
  EXPECT_EQ(t.Get<gui::ComboBox>("组合框7").CurrentItem(), t.Get<gui::ComboBox>("组合框7").ItemCount() > 0 ? 0 : -1);
  for (gui::ComboBox* box : {&value_1, &position_1, &value_2, &position_2}) {
    EXPECT_EQ(box->ItemCount(), 0) << box->Name();
    EXPECT_TRUE(box->Enabled()) << box->Name();
  }
  const filter::FilterChoices reset = t.Console().FilterChoices();
  EXPECT_EQ(reset.type, filter::NumberType::kAll);
  EXPECT_EQ(reset.first, (filter::StageChoice{.criterion = "", .criterion_index = 0, .value = "", .value_index = -1,
                                              .typed = "", .position = "", .position_index = -1, .exclude = false}));
  EXPECT_EQ(reset.second, reset.first);
  EXPECT_FALSE(reset.second_stage);
  EXPECT_EQ(fileio::ReadWholeFile(t.run.path() / "03.dat").value_or("?"), shown);
  EXPECT_EQ(t.shell->VisibleGrid()->Model().RowCount(), rows);
}

// The criteria whose position box follows the chosen value.
TEST(Console, ValueChoiceRebuildsOrDisablesThePositionBox) {
  TavrinRun t;
  for (const auto& [criterion, value, position] :
       {std::tuple{"组合框1", "组合框2", "组合框3"}, std::tuple{"组合框4", "组合框5", "组合框6"}}) {
    SCOPED_TRACE(criterion);
    gui::ComboBox& c = t.Get<gui::ComboBox>(criterion);
    gui::ComboBox& v = t.Get<gui::ComboBox>(value);
    gui::ComboBox& p = t.Get<gui::ComboBox>(position);
    Choose(c, "是否连号");
    EXPECT_FALSE(p.Enabled());
    for (const char* no_pair : {"无连", "三连"}) {
      Choose(v, no_pair);
      EXPECT_FALSE(p.Enabled()) << no_pair;
      EXPECT_EQ(p.CurrentItem(), -1) << no_pair;
    }
    Choose(v, "连号");
    EXPECT_TRUE(p.Enabled());

    Choose(c, "跨度");
    Choose(v, "3");
    std::vector<std::string> items = Items(p);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(Gbk(items[items.size() - 2] + items.back()), Gbk("奇偶偶奇"));
    Choose(p, "高低");
    Choose(v, "4");
    items = Items(p);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(Gbk(items[items.size() - 2] + items.back()), Gbk("偶偶奇奇"));
    EXPECT_EQ(p.CurrentItem(), 0);
  }
  // Each row keeps the list of its own value.
  Choose(t.Get<gui::ComboBox>("组合框2"), "3");
  EXPECT_EQ(Gbk(Items(t.Get<gui::ComboBox>("组合框3")).back()), Gbk("偶奇"));
  EXPECT_EQ(Gbk(Items(t.Get<gui::ComboBox>("组合框6")).back()), Gbk("奇奇"));
}

struct Draw {
  std::string issue;
  std::string number;
};

// The draws of a history file, oldest first.
std::vector<Draw> ReadDraws(const fs::path& file) {
  std::vector<Draw> draws;
  if (!recorddb::OpenDatabase(file, config::BuildDatabasePassword())) return draws;
  for (recorddb::FirstRecord(); !recorddb::AfterLast(); recorddb::Skip()) {
    draws.push_back({std::string(recorddb::ReadField("期号")), std::string(recorddb::ReadField("开奖号"))});
  }
  recorddb::CloseDatabase(file);
  return draws;
}

template <typename Keep>
std::vector<Draw> DrawsWhere(const std::vector<Draw>& draws, Keep keep) {
  std::vector<Draw> out;
  for (const Draw& d : draws) {
    if (keep(d.number)) out.push_back(d);
  }
  return out;
}

int ShownRecords(const fs::path& run) {
  const fs::path file = run / "03.dat";
  if (!recorddb::IsDatabaseOpen(file)) return -1;
  const fs::path current = recorddb::GetCurrentDatabase();
  recorddb::SetCurrentDatabase(file);
  const int n = recorddb::RecordCount();
  if (!current.empty()) recorddb::SetCurrentDatabase(current);
  return n;
}

// --- The update panel's hand entry and "返回" -----------------------------------------------

// The draws of the kept history, read with the shown history current again
// afterwards (the tables read it through the one current database).
std::vector<Draw> KeptDraws(const fs::path& run, std::string_view file = "3d.dat") {
  const std::vector<Draw> draws = ReadDraws(run / file);
  if (recorddb::IsDatabaseOpen(run / "03.dat")) recorddb::SetCurrentDatabase(run / "03.dat");
  return draws;
}

// A click of the left button on a tab control's tab, as the mouse gives it.
void ClickTab(HWND tabs, int index) {
  RECT tab{};
  ASSERT_TRUE(TabCtrl_GetItemRect(tabs, index, &tab));
  const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

// The manual page of the opened update panel.
void OpenManualPage(const TavrinRun& t) {
  t.shell->Main()->DispatchNavigationItem(3);  // "更新数据"
  ASSERT_TRUE(t.Get<gui::PictureBox>("更新框").Visible());
  Click(t.Get<gui::RadioButton>("单选框10").Hwnd());
  ASSERT_EQ(t.Get<gui::TabControl>("选择夹2").CurrentPage(), 1);
}

// The last draw's row of the shown table: its issue (shown without the
// century) and number.
bool LastDrawRowShows(const Shell& shell, std::string_view issue, std::string_view number) {
  const grid::GridModel& m = shell.VisibleGrid()->Model();
  const int row = shell.Driver()->ShownDrawCount() + 1;
  return m.ColumnCount() > 1 && m.ReadCell(row, 0) == issue.substr(2) && m.ReadCell(row, 1) == number;
}

// Types `number` on the manual page and clicks "添 加", which must refuse it
// with a notice: the notice's text.
std::string RefusedEntryNotice(const TavrinRun& t, std::string_view number) {
  t.Get<gui::EditBox>("奖号编辑框").SetText(number);
  const int seen = NoticeAnswer::seen;
  NoticeAnswer::Arm("按钮1");
  Click(t.Get<gui::Button>("按钮2").Hwnd());
  NoticeAnswer::Disarm();
  EXPECT_EQ(NoticeAnswer::seen, seen + 1) << "no notice";
  return NoticeAnswer::seen == seen + 1 ? NoticeAnswer::text : std::string();
}

int CurrentYear() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear;
}

TEST(UpdatePanel, HandEntryAddsTheNextIssueAndReturnShowsItInTheFirstTable) {
  TavrinRun t;
  const fs::path run = t.run.path();
  const std::vector<Draw> kept = KeptDraws(run);
  ASSERT_FALSE(kept.empty());
  const std::string kept_bytes = fileio::ReadWholeFile(run / "3d.dat").value_or("");
  OpenManualPage(t);
  EXPECT_EQ(t.Get<gui::Label>("期号内容标签").Text(), kept.back().issue);
  EXPECT_EQ(t.Get<gui::EditBox>("奖号编辑框").Text(), kept.back().number);

  // A number that is not three digits is refused with a notice.
  EXPECT_FALSE(RefusedEntryNotice(t, "12").empty());
  EXPECT_FALSE(t.shell->Main()->Update().DataChanged());

  const std::string issue = stats::NextIssueNumber(kept.back().issue, CurrentYear());
  t.Get<gui::EditBox>("奖号编辑框").SetText("507");
  t.Get<gui::EditBox>("试机号编辑框").SetText("123");
  Click(t.Get<gui::Button>("按钮2").Hwnd());
  EXPECT_EQ(t.Get<gui::Label>("期号内容标签").Text(), issue);
  EXPECT_TRUE(t.shell->Main()->Update().DataChanged());
  EXPECT_EQ(fileio::ReadWholeFile(run / "3d.dat").value_or(""), kept_bytes) << "kept only by 返回";
  // The network page waits for "返回" after a hand entry, whether its radio
  // button or its tab is clicked.
  using Way = std::pair<const char*, std::function<void()>>;
  for (const auto& [way, choose] : {Way{"radio", [&] { Click(t.Get<gui::RadioButton>("单选框9").Hwnd()); }},
                                    Way{"tab", [&] { ClickTab(t.Get<gui::TabControl>("选择夹2").Hwnd(), 0); }}}) {
    SCOPED_TRACE(way);
    choose();
    EXPECT_EQ(t.Get<gui::TabControl>("选择夹2").CurrentPage(), 1);
    EXPECT_EQ(TabCtrl_GetCurSel(t.Get<gui::TabControl>("选择夹2").Hwnd()), 1);
    EXPECT_TRUE(t.Get<gui::RadioButton>("单选框10").Checked());
    EXPECT_FALSE(t.Get<gui::RadioButton>("单选框9").Checked());
  }

  t.WaitPastGuard();
  Click(t.Get<gui::Button>("按钮3").Hwnd());
  EXPECT_FALSE(t.Get<gui::PictureBox>("更新框").Visible());
  EXPECT_EQ(t.shell->LastIssueNumber(), issue);
  EXPECT_EQ(t.shell->TableMenu().CurrentGroup(), 0);
  EXPECT_EQ(t.shell->TableMenu().CurrentItem(), 0);
  EXPECT_TRUE(LastDrawRowShows(*t.shell, issue, "507"));
  const std::vector<Draw> now = KeptDraws(run);
  ASSERT_EQ(now.size(), kept.size() + 1);
  EXPECT_EQ(now.back().issue, issue);
  EXPECT_EQ(now.back().number, "507");
  EXPECT_EQ(ShownRecords(run), static_cast<int>(kept.size() + 1));
}

// "返回" over a working history that no longer opens cannot go on: the
// notice says why before the program ends.
TEST(UpdatePanel, ReturnOverAWorkingHistoryThatDoesNotOpenSaysWhyBeforeTheEnd) {
  TavrinRun t;
  const fs::path run = t.run.path();
  OpenManualPage(t);
  t.Get<gui::EditBox>("奖号编辑框").SetText("507");
  Click(t.Get<gui::Button>("按钮2").Hwnd());
  ASSERT_TRUE(t.shell->Main()->Update().DataChanged());
  {
    // Damaged behind the program's back.
    auto pause = t.shell->Driver()->PauseWorker();
    ASSERT_TRUE(recorddb::CloseDatabase(run / "pl3.dat"));
    ASSERT_TRUE(fileio::WriteFileAtomically(run / "pl3.dat", "TDRECDB\x1A junk"));
  }
  const int before = NoticeAnswer::seen;
  NoticeAnswer::Arm("按钮1");
  t.WaitPastGuard();
  Click(t.Get<gui::Button>("按钮3").Hwnd());
  ASSERT_TRUE(guitest::PumpUntil([&] { return t.shell->EndRequested(); }, 5000));
  NoticeAnswer::Disarm();
  EXPECT_EQ(NoticeAnswer::seen, before + 1) << "no notice before the end";
  EXPECT_NE(NoticeAnswer::text.find("pl3.dat"), std::string::npos) << Gbk(NoticeAnswer::text);
  EXPECT_EQ(t.shell->EndCode(), 0);
}

// The kept history never takes the console's reshaped working history: a
// draw added after "合并试机号" is kept on the history as it was.
TEST(UpdatePanel, ReshapedWorkingHistoryIsNeverKept) {
  TavrinRun t;
  const fs::path run = t.run.path();
  const std::vector<Draw> kept = KeptDraws(run);
  t.Get<gui::CheckBox>("选择框12").SetChecked(true);
  t.WaitPastGuard();
  Click(t.Get<gui::Button>("按钮9").Hwnd());
  EXPECT_GT(ShownRecords(run), static_cast<int>(kept.size())) << "the test numbers stand as draws";
  EXPECT_TRUE(t.shell->Main()->Update().WorkingHistoryReshaped());

  OpenManualPage(t);
  EXPECT_EQ(t.Get<gui::Label>("期号内容标签").Text(), kept.back().issue) << "the kept history's last draw";
  t.Get<gui::EditBox>("奖号编辑框").SetText("246");
  Click(t.Get<gui::Button>("按钮2").Hwnd());
  t.WaitPastGuard();
  Click(t.Get<gui::Button>("按钮3").Hwnd());
  const std::vector<Draw> now = KeptDraws(run);
  ASSERT_EQ(now.size(), kept.size() + 1);
  for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(now[i].number, kept[i].number) << i;
  EXPECT_EQ(now.back().number, "246");
  EXPECT_EQ(ShownRecords(run), static_cast<int>(kept.size() + 1));
  EXPECT_TRUE(LastDrawRowShows(*t.shell, now.back().issue, "246"));
}

// A draw added by hand and not kept by "返回" before the program ends is
// kept all the same.
TEST(UpdatePanel, HandEntryNotYetKeptIsKeptAtTheEnd) {
  TavrinRun t;
  const fs::path run = t.run.path();
  const std::vector<Draw> kept = KeptDraws(run);
  OpenManualPage(t);
  t.Get<gui::EditBox>("奖号编辑框").SetText("135");
  Click(t.Get<gui::Button>("按钮2").Hwnd());
  ASSERT_TRUE(t.shell->Main()->Update().DataChanged());
  t.shell->OnExitMenuSelected();
  guitest::PumpUntil([&] { return !t.main->IsOpen(); });
  const std::vector<Draw> now = ReadDraws(run / "3d.dat");
  ASSERT_EQ(now.size(), kept.size() + 1);
  EXPECT_EQ(now.back().number, "135");
}

// 排列3Tavrin: five digits typed go into "pl5.dat" at once (with the undo
// record the next start replays should the run end before "返回") and
// their first three into the Pick-3 history at "返回"; "125排3" then
// derives the shown draws from the "排列5" history, and the kept Pick-3
// history stays.
TEST(UpdatePanel, PickFiveEntryAndADerivedPickThreeSource) {
  TavrinRun t("30", {}, config::Game::kPickThree);
  const fs::path run = t.run.path();
  const std::vector<Draw> kept = KeptDraws(run, "p3.dat");
  const std::vector<Draw> five = KeptDraws(run, "pl5.dat");
  ASSERT_FALSE(kept.empty());
  ASSERT_FALSE(five.empty());
  OpenManualPage(t);
  EXPECT_EQ(t.Get<gui::Label>("期号内容标签").Text(), five.back().issue);
  EXPECT_FALSE(t.Get<gui::EditBox>("试机号编辑框").Visible());

  EXPECT_EQ(Gbk(RefusedEntryNotice(t, "123")), Gbk("   您需要输入排列5的号码才可以正常输入。"));
  EXPECT_EQ(KeptDraws(run, "pl5.dat").size(), five.size());

  t.Get<gui::EditBox>("奖号编辑框").SetText("12345");
  Click(t.Get<gui::Button>("按钮2").Hwnd());
  const std::string issue = t.Get<gui::Label>("期号内容标签").Text();
  EXPECT_EQ(KeptDraws(run, "pl5.dat").back().number, "12345");
  EXPECT_TRUE(fs::exists(run / "pl5.undo")) << "the undo until the Pick-3 history takes the draw";
  t.WaitPastGuard();
  Click(t.Get<gui::Button>("按钮3").Hwnd());
  EXPECT_FALSE(fs::exists(run / "pl5.undo"));
  const std::vector<Draw> now = KeptDraws(run, "p3.dat");
  ASSERT_EQ(now.size(), kept.size() + 1);
  EXPECT_EQ(now.back().issue, issue);
  EXPECT_EQ(now.back().number, "123");
  EXPECT_TRUE(LastDrawRowShows(*t.shell, issue, "123"));

  const std::string kept_bytes = fileio::ReadWholeFile(run / "p3.dat").value_or("");
  Click(t.Get<gui::RadioButton>("单选框20").Hwnd());
  ASSERT_TRUE(t.Get<gui::RadioButton>("单选框20").Checked());
  t.WaitPastGuard();
  Click(t.Get<gui::Button>("按钮9").Hwnd());
  EXPECT_TRUE(LastDrawRowShows(*t.shell, issue, "125"));
  EXPECT_TRUE(t.shell->Main()->Update().WorkingHistoryReshaped());
  EXPECT_EQ(fileio::ReadWholeFile(run / "p3.dat").value_or(""), kept_bytes);
}

TEST(UpdatePanel, DeletionStopsAtItsFloor) {
  constexpr int kFloor = 3900;
  TavrinRun t("30", [](const fs::path& run) {
    std::string csv = "issue,number,test\n";
    for (int r = 0; r < kFloor + 2; ++r) {
      const std::string digits = std::to_string(1000 + (r * 389 + 17) % 1000).substr(1);
      csv += std::to_string((2000 + r / 300) * 1000 + r % 300 + 1) + "," + digits + "," + digits + "\n";
    }
    ASSERT_EQ(make_data::WriteHistoryFromCsv(csv, run / "3d.dat").exit_code, 0);
  });
  const fs::path run = t.run.path();
  const std::vector<Draw> kept = KeptDraws(run);
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(kFloor + 2));
  OpenManualPage(t);
  for (int click = 0; click < 4; ++click) RightClick(t.Get<gui::Button>("按钮2").Hwnd());
  EXPECT_EQ(t.Get<gui::Label>("期号内容标签").Text(), kept[kFloor - 1].issue);
  EXPECT_EQ(t.Get<gui::EditBox>("奖号编辑框").Text(), kept[kFloor - 1].number);
  t.WaitPastGuard();
  Click(t.Get<gui::Button>("按钮3").Hwnd());
  EXPECT_EQ(KeptDraws(run).size(), static_cast<std::size_t>(kFloor));
  EXPECT_EQ(ShownRecords(run), kFloor);
}

TEST(UpdatePanel, EnterInTheDrawCountBoxShowsThatManyDraws) {
  TavrinRun t;
  gui::EditBox& box = t.Get<gui::EditBox>("编辑框1");
  box.SetText("45");
  t.WaitPastGuard();
  SendMessageW(box.Hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageW(box.Hwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
  EXPECT_EQ(t.shell->Driver()->RequestedDrawCount(), 45);
  EXPECT_EQ(t.shell->Driver()->ShownDrawCount(), 45);
  EXPECT_EQ(t.shell->VisibleGrid()->Model().RowCount() > 45, true);
  // Right after a table display the key is ignored.
  box.SetText("20");
  SendMessageW(box.Hwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
  EXPECT_EQ(t.shell->Driver()->RequestedDrawCount(), 45);
  // No number, or a negative one: no draw row, the summary rows still.
  for (std::string_view typed : {"abc", "-7"}) {
    SCOPED_TRACE(typed);
    box.SetText(typed);
    t.WaitPastGuard();
    SendMessageW(box.Hwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
    EXPECT_EQ(t.shell->Driver()->RequestedDrawCount(), 0);
    EXPECT_EQ(t.shell->Driver()->ShownDrawCount(), 0);
    EXPECT_GT(t.shell->VisibleGrid()->Model().RowCount(), 2);
  }
}

// The panel's picture buttons are drawn from the start: before the mouse
// has been near them, each shows a look of its own where it lies, neither
// the table behind the panel nor the panel's bare picture; a click on
// "下载" (no server answers) leaves it drawn as whole as before.
TEST(UpdatePanel, ButtonsAreDrawnBeforeTheMouseComesAndAfterADownload) {
  TavrinRun t;
  SetWindowPos(t.main->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  gui::PictureBox& panel = t.Get<gui::PictureBox>("更新框");
  MainWindow& window = *t.shell->Main();
  window.DispatchNavigationItem(3);
  window.DispatchNavigationItem(3);
  ASSERT_FALSE(panel.Visible());
  guitest::Pump();
  const testpictures::Pixels behind = testpictures::ReadScreen(panel.Hwnd());
  window.DispatchNavigationItem(3);
  ASSERT_TRUE(panel.Visible());
  Click(t.Get<gui::RadioButton>("单选框9").Hwnd());
  guitest::Pump();
  const auto screen = [&] {
    RedrawWindow(panel.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::Pump();
    return testpictures::ReadScreen(panel.Hwnd());
  };
  const testpictures::Pixels shown = screen();
  if (const char* folder = std::getenv("SKIN_SHOTS")) testpictures::SavePng(shown, fs::path(folder) / "update_panel.png");

  // The share of the button's pixels that `look` holds as `other` does.
  const auto same_share = [&](const testpictures::Pixels& look, const testpictures::Pixels& other, HWND button) {
    RECT r{};
    GetWindowRect(button, &r);
    MapWindowPoints(HWND_DESKTOP, panel.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    int same = 0, all = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        ++all;
        same += testpictures::Near(look.at(x, y), other.at(x, y), 8);
      }
    }
    return all ? static_cast<double>(same) / all : 1.0;
  };
  const auto expect_drawn = [&](const testpictures::Pixels& look, const char* name) {
    SCOPED_TRACE(name);
    const HWND button = t.Get(name).Hwnd();
    ASSERT_TRUE(IsWindowVisible(button));
    EXPECT_LT(same_share(look, behind, button), 0.2) << "the table behind the panel shows through";
    ShowWindow(button, SW_HIDE);
    const testpictures::Pixels bare = screen();
    ShowWindow(button, SW_SHOWNA);
    EXPECT_LT(same_share(look, bare, button), 0.8) << "nothing of the button over the panel's picture";
  };
  expect_drawn(shown, "按钮3");  // 返回
  expect_drawn(shown, "按钮1");  // 下载

  Click(t.Get<gui::Button>("按钮1").Hwnd());
  EXPECT_TRUE(guitest::PumpUntil([&] { return !window.Download().Running(); }, 2000));
  const testpictures::Pixels after = screen();
  if (const char* folder = std::getenv("SKIN_SHOTS")) {
    testpictures::SavePng(after, fs::path(folder) / "update_panel_after_download.png");
  }
  EXPECT_GT(same_share(after, shown, t.Get<gui::Button>("按钮1").Hwnd()), 0.95)
      << "下载 not drawn whole after its click";
  expect_drawn(after, "按钮1");

  Click(t.Get<gui::RadioButton>("单选框10").Hwnd());
  ASSERT_EQ(t.Get<gui::TabControl>("选择夹2").CurrentPage(), 1);
  expect_drawn(screen(), "按钮2");  // 添 加
}

TEST(Console, FilterNarrowsTheShownHistoryAndRedrawsTheCurrentTable) {
  constexpr int kRequested = 200;
  TavrinRun t(std::to_string(kRequested));
  const fs::path kept = t.run.path() / "3d.dat";
  const std::string kept_bytes = fileio::ReadWholeFile(kept).value_or("");
  ASSERT_FALSE(kept_bytes.empty());
  // The working history the run selects from is the kept one as it was
  // prepared at start.
  const std::vector<Draw> all = ReadDraws(kept);
  const std::string working_bytes = fileio::ReadWholeFile(t.run.path() / "pl3.dat").value_or("");
  ASSERT_GT(all.size(), 100u);
  gridview::GridView& grid = *t.shell->VisibleGrid();
  rolldown::RollDownMenu& menu = *t.shell->TableMenuControl();
  gui::Button& filter_button = t.Get<gui::Button>("按钮6");
  // A run that succeeds shows no notice; one that would is answered and
  // counted instead of waiting for a user.
  const int notices = NoticeAnswer::seen;
  const auto run_filter = [&] {
    NoticeAnswer::Arm("按钮1");
    Click(filter_button.Hwnd());
    NoticeAnswer::Disarm();
    EXPECT_EQ(NoticeAnswer::seen, notices) << Gbk(NoticeAnswer::text);
  };

  // The sum table on screen: draw rows 2 .. shown + 1, issue and number in
  // columns 0 and 1.
  ClickMenuItem(menu, 0, 1);
  const auto expect_table_over = [&](const std::vector<Draw>& draws) {
    const int shown = std::min(static_cast<int>(draws.size()), kRequested);
    EXPECT_EQ(ShownRecords(t.run.path()), static_cast<int>(draws.size()));
    EXPECT_EQ(t.Get<gui::EditBox>("编辑框1").Text(), std::to_string(shown));
    EXPECT_EQ(grid.Model().RowCount(), shown + 10);
    for (int r = 0; r < shown; ++r) {
      const Draw& d = draws[draws.size() - static_cast<std::size_t>(shown - r)];
      // The issue shows its last five digits.
      ASSERT_EQ(grid.Model().ReadCell(2 + r, 0), d.issue.substr(d.issue.size() > 5 ? d.issue.size() - 5 : 0)) << r;
      ASSERT_EQ(grid.Model().ReadCell(2 + r, 1), d.number) << r;
    }
    EXPECT_EQ(fileio::ReadWholeFile(kept).value_or("?"), kept_bytes) << "the kept history changed";
  };
  expect_table_over(all);

  // 胆码 3 at the hundreds.
  Choose(t.Get<gui::ComboBox>("组合框1"), "胆码");
  Choose(t.Get<gui::ComboBox>("组合框2"), "3");
  Choose(t.Get<gui::ComboBox>("组合框3"), "百 位");
  // Less than a second after a table display the click is not taken.
  const std::string shown_before = fileio::ReadWholeFile(t.run.path() / "03.dat").value_or("");
  run_filter();
  EXPECT_EQ(fileio::ReadWholeFile(t.run.path() / "03.dat").value_or("?"), shown_before);
  expect_table_over(all);

  t.WaitPastGuard();
  run_filter();
  const std::vector<Draw> hundreds_3 = DrawsWhere(all, [](std::string_view n) { return n[0] == '3'; });
  ASSERT_GT(static_cast<int>(hundreds_3.size()), kRequested);
  expect_table_over(hundreds_3);
  EXPECT_EQ(t.shell->TableMenu().CurrentItem(), 1);

  // "再滤": 3 at the tens as well, fewer draws than requested.
  t.Get<gui::CheckBox>("选择框6").SetChecked(true);
  Choose(t.Get<gui::ComboBox>("组合框4"), "胆码");
  Choose(t.Get<gui::ComboBox>("组合框5"), "3");
  Choose(t.Get<gui::ComboBox>("组合框6"), "十 位");
  t.WaitPastGuard();
  run_filter();
  const std::vector<Draw> both_3 = DrawsWhere(all, [](std::string_view n) { return n[0] == '3' && n[1] == '3'; });
  ASSERT_LT(static_cast<int>(both_3.size()), kRequested);
  ASSERT_GT(both_3.size(), 0u);
  expect_table_over(both_3);

  // The reset, then a run over every draw again.
  RightClick(filter_button.Hwnd());
  t.WaitPastGuard();
  run_filter();
  expect_table_over(all);

  // "组六特征" is offered only under 组六; shown, then taken away by a run
  // under 全部, the run shows the first table of its group instead.
  const menu::MenuModel& model = t.shell->TableMenu();
  EXPECT_TRUE(model.IsItemDisabled(3, 5));
  t.Get<gui::RadioButton>("单选框13").SetChecked(false);
  t.Get<gui::RadioButton>("单选框14").SetChecked(true);
  t.WaitPastGuard();
  run_filter();
  EXPECT_FALSE(model.IsItemDisabled(3, 5));
  EXPECT_TRUE(model.IsItemDisabled(3, 6));
  EXPECT_FALSE(menu.Model().IsItemDisabled(3, 5)) << "the menu on screen draws what the run left";
  const std::vector<Draw> group_six = DrawsWhere(all, [](std::string_view n) {
    return n[0] != n[1] && n[1] != n[2] && n[0] != n[2];
  });
  EXPECT_EQ(ShownRecords(t.run.path()), static_cast<int>(group_six.size()));
  ClickMenuItem(menu, 3, -1);
  ClickMenuItem(menu, 3, 5);
  ASSERT_EQ(model.CurrentGroup(), 3);
  ASSERT_EQ(model.CurrentItem(), 5);
  RightClick(filter_button.Hwnd());
  t.WaitPastGuard();
  run_filter();
  EXPECT_TRUE(model.IsItemDisabled(3, 5));
  EXPECT_TRUE(menu.Model().IsItemDisabled(3, 5));
  EXPECT_EQ(model.CurrentGroup(), 3);
  EXPECT_EQ(model.CurrentItem(), 0);
  EXPECT_EQ(menu.Model().ItemIcon(3, 0), 1);
  EXPECT_EQ(fileio::ReadWholeFile(kept).value_or("?"), kept_bytes);

  // A two-way ratio offers "Tav 二 码", and the class tables read the
  // choice of the run.
  Choose(t.Get<gui::ComboBox>("组合框1"), "奇偶比例");
  Choose(t.Get<gui::ComboBox>("组合框2"), "2:1");
  t.WaitPastGuard();
  run_filter();
  EXPECT_FALSE(model.IsItemDisabled(4, 8));
  EXPECT_EQ(t.shell->Driver()->GetStage1Choice(),
            (stats::Stage1Choice{.criterion = "奇偶比例", .value = "2:1", .exclude = false}));
  EXPECT_EQ(Gbk(t.shell->Driver()->FilterChoices().criterion1), Gbk("奇偶比例"));
  EXPECT_EQ(t.shell->Driver()->FilterChoices().value1, "2:1");
  RightClick(filter_button.Hwnd());

  // A period item selects from the whole working history every time.
  Choose(t.Get<gui::ComboBox>("组合框7"), "奇期数");
  std::vector<Draw> odd;
  for (std::size_t i = 0; i < all.size(); i += 2) odd.push_back(all[i]);
  for (int round = 0; round < 2; ++round) {
    t.WaitPastGuard();
    run_filter();
    EXPECT_EQ(ShownRecords(t.run.path()), static_cast<int>(odd.size())) << round;
  }
  EXPECT_EQ(fileio::ReadWholeFile(t.run.path() / "pl3.dat").value_or("?"), working_bytes);

  // A choice that reaches no test passes the history through and the run
  // says so after the table is on screen.
  RightClick(filter_button.Hwnd());
  Choose(t.Get<gui::ComboBox>("组合框1"), "组三单号");
  t.WaitPastGuard();
  NoticeAnswer::Arm("按钮1");
  Click(filter_button.Hwnd());
  NoticeAnswer::Disarm();
  EXPECT_EQ(NoticeAnswer::seen, notices + 1);
  EXPECT_NE(NoticeAnswer::text.find("组三单号"), std::string::npos) << Gbk(NoticeAnswer::text);
  expect_table_over(all);
}

// "  自定义和值" says how its value is typed before the box takes it.
TEST(Console, CustomSumCriterionShowsItsNoticeAndTakesALongerValue) {
  const filter::FilterCriterion* custom_sum = filter::FindCriterionForChooser("  自定义和值");
  ASSERT_NE(custom_sum, nullptr);
  ASSERT_FALSE(custom_sum->lists().notice.empty());
  TavrinRun t;
  for (const char* row : {"组合框1", "组合框4"}) {
    SCOPED_TRACE(row);
    const int seen = NoticeAnswer::seen;
    NoticeAnswer::Arm("按钮1");
    Choose(t.Get<gui::ComboBox>(row), "  自定义和值");
    EXPECT_EQ(NoticeAnswer::seen, seen + 1);
    EXPECT_EQ(Gbk(NoticeAnswer::text), Gbk(custom_sum->lists().notice));
  }
  gui::ComboBox& value = t.Get<gui::ComboBox>("组合框2");
  EXPECT_EQ(value.ItemCount(), 0);
  TypeInto(value, std::string(60, '1'));
  EXPECT_EQ(t.Console().FilterChoices().first.typed, std::string(50, '1'));
}

// "变换" steps through the transform groups; while the last run chose a
// criterion over the user's classes, each step runs the filter again.
TEST(Console, TransformStepRunsTheFilterAgainOnlyForACustomClassCriterion) {
  TavrinRun t;
  gui::EditBox& members = t.Get<gui::EditBox>("编辑框2");
  gui::Button& step = t.Get<gui::Button>("Tav变换钮");
  const menu::MenuModel& model = t.shell->TableMenu();
  stats::TableDriver& driver = *t.shell->Driver();

  // Without 启用变换 the button does nothing.
  Click(step.Hwnd());
  EXPECT_EQ(model.CurrentGroup(), 0);
  EXPECT_EQ(driver.GetDigitClasses().TransformGroupNumber(), 0);

  t.Get<gui::CheckBox>("启用变换").SetChecked(true);
  const auto ends_with = [](const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  Click(step.Hwnd());
  // The class tables: their first one on screen, group 1 in force.
  EXPECT_EQ(model.CurrentGroup(), 4);
  EXPECT_EQ(model.CurrentItem(), 0);
  EXPECT_EQ(driver.GetDigitClasses().TransformMode(), 1);
  EXPECT_EQ(driver.GetDigitClasses().TransformGroupIndex(), 0);
  EXPECT_TRUE(ends_with(members.Text(), "\r\nTavrin第 1 组")) << Gbk(members.Text());
  Click(step.Hwnd());
  EXPECT_EQ(driver.GetDigitClasses().TransformGroupIndex(), 1);
  EXPECT_TRUE(ends_with(members.Text(), "Tavrin第 2 组")) << Gbk(members.Text());
  EXPECT_FALSE(t.Console().CustomClassCriterionFlag());

  // Switched off, the transform is gone and the table redrawn; a click
  // within a second of that display is undone.
  gui::CheckBox& enable = t.Get<gui::CheckBox>("启用变换");
  t.WaitPastGuard();
  Click(enable.Hwnd());
  EXPECT_FALSE(enable.Checked());
  EXPECT_EQ(driver.GetDigitClasses().TransformMode(), 0);
  Click(enable.Hwnd());
  EXPECT_FALSE(enable.Checked());
  EXPECT_EQ(driver.GetDigitClasses().TransformMode(), 0);
  t.WaitPastGuard();
  Click(enable.Hwnd());
  EXPECT_TRUE(enable.Checked());
  EXPECT_EQ(driver.GetDigitClasses().TransformMode(), 1);

  // A run with a class criterion: the flag is set, and a step starts a run
  // that goes on from the group in force.
  Choose(t.Get<gui::ComboBox>("组合框1"), "笑眯形态");
  Choose(t.Get<gui::ComboBox>("组合框2"), t.Get<gui::ComboBox>("组合框2").ItemText(1));
  t.WaitPastGuard();
  NoticeAnswer::Arm("按钮1");
  Click(t.Get<gui::Button>("按钮6").Hwnd());
  NoticeAnswer::Disarm();
  ASSERT_TRUE(t.Console().CustomClassCriterionFlag());
  // The run from "过滤" started the groups again.
  EXPECT_EQ(driver.GetDigitClasses().TransformGroupNumber(), 0);
  for (int group = 1; group <= 2; ++group) {
    SCOPED_TRACE(group);
    const std::optional<long long> before = driver.LastTableShownTime();
    t.WaitPastGuard();
    Click(step.Hwnd());
    EXPECT_NE(driver.LastTableShownTime(), before) << "the step redrew the table through a run";
    // The run a step starts keeps the step's group: the next goes on from it.
    EXPECT_EQ(driver.GetDigitClasses().TransformGroupNumber(), group);
    EXPECT_EQ(driver.GetDigitClasses().TransformGroupIndex(), group - 1);
    EXPECT_TRUE(ends_with(members.Text(), "Tavrin第 " + std::to_string(group) + " 组")) << Gbk(members.Text());
  }
}

// The class buttons store classes and group numbers in the chosen number
// type's section; the take button brings a stored group back; switched off,
// the transform recalls the stored classes.
TEST(Console, ClassButtonsStoreAndRecallClassesAndTransformGroups) {
  TavrinRun t;
  const fs::path ini = t.run.path() / "user.ini";
  stats::TableDriver& driver = *t.shell->Driver();
  const menu::MenuModel& model = t.shell->TableMenu();
  rolldown::RollDownMenu& menu = *t.shell->TableMenuControl();
  gridview::GridView& grid = *t.shell->VisibleGrid();
  gui::EditBox& members = t.Get<gui::EditBox>("编辑框2");
  gui::CheckBox& enable = t.Get<gui::CheckBox>("启用变换");
  gui::Button& step = t.Get<gui::Button>("Tav变换钮");
  gui::Button& smile = t.Get<gui::Button>("笑钮");
  gui::Button& joy = t.Get<gui::Button>("乐钮");
  gui::Button& store = t.Get<gui::Button>("存组号钮");
  gui::Button& fetch = t.Get<gui::Button>("取组号钮");
  gui::ComboBox& choice = t.Get<gui::ComboBox>("组合框8");
  const auto read = [&](const char* section, const char* key) {
    return settings::ReadSetting(ini, section, key, "(none)");
  };
  const auto group_index = [&] { return driver.GetDigitClasses().TransformGroupIndex(); };
  const auto notices_during = [&](auto&& action) {
    const int seen = NoticeAnswer::seen;
    NoticeAnswer::Arm("按钮1");
    action();
    NoticeAnswer::Disarm();
    return NoticeAnswer::seen - seen;
  };

  // Transform off: its controls hidden, 禁用Tav类型 shown.
  for (gui::Control* c :
       std::initializer_list<gui::Control*>{&smile, &joy, &t.Get<gui::Button>("顺钮"), &store, &fetch, &choice})
    EXPECT_FALSE(c->Visible()) << c->Name();
  EXPECT_TRUE(t.Get<gui::CheckBox>("固定Tav数").Visible());
  EXPECT_EQ(Items(choice), (std::vector<std::string>{"笑眯", "乐呵", "顺利"}));

  // Opening the class tables' group lists the classes, another group empties the list.
  ClickMenuItem(menu, 4, -1);
  EXPECT_EQ(Gbk(members.Text()),
            Gbk("笑：0 2 3 4 9 \r\n眯：1 5 6 7 8 \r\n乐：1 2 5 6 9 \r\n呵：0 3 4 7 8 \r\n顺：1 2 4 6 8 \r\n利：0 3 5 7 9 "));
  ClickMenuItem(menu, 0, -1);
  EXPECT_EQ(members.Text(), "");

  // Switched on: the transform's controls instead of 禁用Tav类型.
  t.WaitPastGuard();
  Click(enable.Hwnd());
  ASSERT_TRUE(enable.Checked());
  for (gui::Control* c : std::initializer_list<gui::Control*>{&smile, &store, &fetch, &choice})
    EXPECT_TRUE(c->Visible()) << c->Name();
  EXPECT_FALSE(t.Get<gui::CheckBox>("固定Tav数").Visible());

  // Outside the class tables' group the buttons do nothing.
  Click(smile.Hwnd());
  RightClick(smile.Hwnd());
  Click(store.Hwnd());
  EXPECT_EQ(read("Tavrin", "笑"), "(none)");
  EXPECT_EQ(read("Tavrin", "Tav二分类组"), "(none)");
  ClickMenuItem(menu, 4, -1);
  ClickMenuItem(menu, 4, 0);
  ASSERT_EQ(model.CurrentGroup(), 4);

  // A right click stores the default under the chosen type only.
  t.Get<gui::RadioButton>("单选框13").SetChecked(false);
  t.Get<gui::RadioButton>("单选框14").SetChecked(true);
  RightClick(smile.Hwnd());
  EXPECT_EQ(read("组六Tavrin", "笑"), "0 2 3 4 9");
  EXPECT_EQ(read("Tavrin", "笑"), "(none)");
  EXPECT_EQ(read("组三Tavrin", "笑"), "(none)");
  t.Get<gui::RadioButton>("单选框14").SetChecked(false);
  t.Get<gui::RadioButton>("单选框13").SetChecked(true);

  // Group 5 typed, then stored twice: "04" once.
  TypeInto(choice, "5");
  Click(step.Hwnd());
  EXPECT_EQ(group_index(), 4);
  EXPECT_EQ(choice.Text(), "");
  const grid::GridModel group_5 = grid.Model();
  Click(store.Hwnd());
  Click(store.Hwnd());
  EXPECT_EQ(read("Tavrin", "Tav二分类组"), "04");
  TypeInto(choice, "18");
  Click(step.Hwnd());
  EXPECT_EQ(group_index(), 17);
  EXPECT_FALSE(grid.Model() == group_5) << "the class table follows the group";
  Click(store.Hwnd());
  EXPECT_EQ(read("Tavrin", "Tav二分类组"), "04-17");
  {
    // The table on screen is the one the dump tool builds for group 18.
    testsupport::TempFolder copy("dump");
    for (const char* f : {"03.dat", "tj.dat"}) fs::copy_file(t.run.path() / f, copy.path() / f);
    table_dump::Options o;
    o.run_directory = copy.path();
    o.table = "32";
    o.draws = 30;
    o.edition = stats::Edition::kTavrin;
    o.transform_group = 18;
    const table_dump::Result dumped = table_dump::DumpTable(o);
    ASSERT_EQ(dumped.exit_code, 0) << dumped.message;
    EXPECT_EQ(table_dump::GridToText(grid.Model()), dumped.output);
  }

  // A group number outside 1-41 is refused: no step.
  for (const char* typed : {"42", "0", "x"}) {
    TypeInto(choice, typed);
    EXPECT_EQ(notices_during([&] { Click(step.Hwnd()); }), 1) << typed;
    EXPECT_EQ(group_index(), 17) << typed;
  }
  choice.SetText("");

  // 笑钮 with "乐呵" chosen stores the 乐 class in force (group 18's) as 笑.
  const std::string joy_digits(stats::GetClassDigits(driver.GetDigitClasses(), "乐"));
  Choose(choice, "乐呵");
  Click(smile.Hwnd());
  EXPECT_EQ(read("Tavrin", "笑"), joy_digits);
  EXPECT_EQ(choice.CurrentItem(), -1);
  // 乐钮 with nothing chosen stores its own.
  Click(joy.Hwnd());
  EXPECT_EQ(read("Tavrin", "乐"), joy_digits);

  // The take button walks the stored groups: 5, 18, 5; group 5 shows as before.
  for (int expected : {4, 17, 4}) {
    Click(fetch.Hwnd());
    EXPECT_EQ(group_index(), expected);
    EXPECT_TRUE(members.Text().ends_with("Tavrin第 " + std::to_string(expected + 1) + " 组")) << Gbk(members.Text());
  }
  EXPECT_TRUE(grid.Model() == group_5);

  // The right click on "变换": group 1 in force, nothing redrawn.
  RightClick(step.Hwnd());
  EXPECT_EQ(group_index(), 0);
  EXPECT_TRUE(grid.Model() == group_5);
  // Another number type starts the steps and the list walk again.
  Click(t.Get<gui::RadioButton>("单选框13").Hwnd());
  EXPECT_EQ(driver.GetDigitClasses().TransformGroupNumber(), 0);
  Click(fetch.Hwnd());
  EXPECT_EQ(group_index(), 4);

  // Switched off, the stored classes are recalled and listed.
  t.WaitPastGuard();
  Click(enable.Hwnd());
  ASSERT_FALSE(enable.Checked());
  EXPECT_EQ(driver.GetDigitClasses().TransformMode(), 0);
  EXPECT_TRUE(stats::GetClassDigits(driver.GetDigitClasses(), "笑") == joy_digits);
  EXPECT_TRUE(members.Text().starts_with("笑：" + joy_digits + "\r\n")) << Gbk(members.Text());
  EXPECT_FALSE(smile.Visible());
  EXPECT_TRUE(t.Get<gui::CheckBox>("固定Tav数").Visible());
  // The right click empties the current table's list; the file is GBK.
  RightClick(store.Hwnd());
  EXPECT_EQ(read("Tavrin", "Tav二分类组"), "");
  const std::string bytes = fileio::ReadWholeFile(ini).value_or("");
  EXPECT_NE(bytes.find("[组六Tavrin]"), std::string::npos);
  EXPECT_NE(bytes.find("笑=" + joy_digits), std::string::npos);

  // "合并试机号" and "只看试机号": at most one is checked.
  gui::CheckBox& merge = t.Get<gui::CheckBox>("选择框12");
  gui::CheckBox& only = t.Get<gui::CheckBox>("选择框20");
  Click(only.Hwnd());
  Click(merge.Hwnd());
  EXPECT_TRUE(merge.Checked());
  EXPECT_FALSE(only.Checked());
  Click(only.Hwnd());
  EXPECT_TRUE(only.Checked());
  EXPECT_FALSE(merge.Checked());
}

// While a console run redraws its table (the build lets the events run),
// the buttons that would start another run are disabled, and come back
// once it is over; a transform step's filter run keeps them so until the
// step ends.
TEST(Console, ButtonsThatWouldStartAnotherRunAreDisabledWhileOneWorks) {
  TavrinRun t;
  constexpr const char* kStarters[] = {"按钮6", "Tav变换钮", "启用变换", "取组号钮", "按钮9"};
  struct Case {
    const char* what;
    const char* clicked;
    bool transform;
  };
  for (const Case& c : {Case{"filter run", "按钮6", false}, Case{"transform step", "Tav变换钮", true}}) {
    if (c.transform && !t.Get<gui::CheckBox>("启用变换").Checked()) {
      t.WaitPastGuard();
      Click(t.Get<gui::CheckBox>("启用变换").Hwnd());
      ASSERT_TRUE(t.Get<gui::CheckBox>("启用变换").Checked());
    }
    // The step's table and the run's are built anew: their build lets the
    // events run, the posted check among them.
    t.WaitPastGuard();
    bool checked = false;
    std::vector<std::string> enabled_meanwhile;
    ASSERT_TRUE(gui::PostToUiThread([&] {
      checked = true;
      for (const char* name : kStarters) {
        if (t.Get(name).Enabled()) enabled_meanwhile.push_back(name);
      }
    }));
    NoticeAnswer::Arm("按钮1");
    Click(t.Get(c.clicked).Hwnd());
    NoticeAnswer::Disarm();
    ASSERT_TRUE(checked) << c.what << ": no event ran during it";
    EXPECT_TRUE(enabled_meanwhile.empty()) << c.what << ": " << Gbk(enabled_meanwhile.front());
    for (const char* name : kStarters) EXPECT_TRUE(t.Get(name).Enabled()) << c.what << " " << Gbk(name);
  }
}

// A table asked for while another is being built (its build lets the
// events run) follows it: the grid ends with the one asked for last, not
// with the one in work, and the menu agrees.
TEST(MainRoad, ATableAskedForWhileOneIsBuiltFollowsIt) {
  TavrinRun t;
  gridview::GridView& grid = *t.shell->VisibleGrid();
  rolldown::RollDownMenu& menu = *t.shell->TableMenuControl();
  const menu::MenuModel& model = t.shell->TableMenu();
  // The head rows of the table on screen.
  const auto head = [&] {
    std::string text;
    for (int r = 0; r < std::min(2, grid.Model().RowCount()); ++r) {
      for (int c = 0; c < grid.Model().ColumnCount(); ++c) text += std::string(grid.Model().ReadCell(r, c)) + "|";
    }
    return text;
  };
  ClickMenuItem(menu, 0, 2);
  const std::string second = head();
  ClickMenuItem(menu, 0, 0);
  ASSERT_NE(head(), second);
  // Table 1 is built anew; table 2 is asked for during its build.
  {
    const stats::WorkerPause pause = t.shell->Driver()->PauseWorker();
    fs::remove(stats::TableCacheFile(t.run.path(), 0, model.ItemNumber(0, 1)));
  }
  bool asked_while_showing = false;
  ASSERT_TRUE(gui::PostToUiThread([&] {
    asked_while_showing = t.shell->Main()->Tables().Showing();
    ClickMenuItem(menu, 0, 2);
  }));
  ClickMenuItem(menu, 0, 1);
  ASSERT_TRUE(asked_while_showing) << "no event ran during the build";
  EXPECT_EQ(Gbk(head()), Gbk(second));
  EXPECT_EQ(model.CurrentItem(), 2);
  EXPECT_FALSE(t.shell->Main()->Tables().Showing());
}

// A run whose file step fails says so and leaves everything on screen and
// on disk as the last run left it.
TEST(Console, FailedFilterRunKeepsTheShownDataAndSaysWhy) {
  TavrinRun t;
  gridview::GridView& grid = *t.shell->VisibleGrid();
  const menu::MenuModel& model = t.shell->TableMenu();
  // The history stage file cannot be written where a folder stands.
  fs::create_directories(t.run.path() / "tmp.dat" / "x");
  const std::string shown = fileio::ReadWholeFile(t.run.path() / "03.dat").value_or("");
  const std::string pool = fileio::ReadWholeFile(t.run.path() / "tj.dat").value_or("");
  const std::string draw_count = t.Get<gui::EditBox>("编辑框1").Text();
  const int rows = grid.Model().RowCount();
  const stats::Stage1Choice stage1 = t.shell->Driver()->GetStage1Choice();
  ASSERT_TRUE(fileio::WriteFileAtomically(t.run.path() / "tmp" / "5", "cached"));

  t.Get<gui::RadioButton>("单选框13").SetChecked(false);
  t.Get<gui::RadioButton>("单选框14").SetChecked(true);
  Choose(t.Get<gui::ComboBox>("组合框1"), "胆码");
  t.WaitPastGuard();
  const int seen = NoticeAnswer::seen;
  NoticeAnswer::Arm("按钮1");
  Click(t.Get<gui::Button>("按钮6").Hwnd());
  NoticeAnswer::Disarm();
  ASSERT_EQ(NoticeAnswer::seen, seen + 1);
  EXPECT_FALSE(NoticeAnswer::text.empty());
  EXPECT_EQ(fileio::ReadWholeFile(t.run.path() / "03.dat").value_or("?"), shown);
  EXPECT_EQ(fileio::ReadWholeFile(t.run.path() / "tj.dat").value_or("?"), pool);
  EXPECT_EQ(t.Get<gui::EditBox>("编辑框1").Text(), draw_count);
  EXPECT_EQ(grid.Model().RowCount(), rows);
  EXPECT_TRUE(model.IsItemDisabled(3, 5)) << "the menu is that of the last run";
  EXPECT_EQ(t.shell->Driver()->GetStage1Choice(), stage1);
  EXPECT_TRUE(Exists(t.run.path() / "tmp" / "5")) << "the cached tables still match the data";

  // With the folder gone the same choice runs.
  fs::remove_all(t.run.path() / "tmp.dat");
  t.WaitPastGuard();
  NoticeAnswer::Arm("按钮1");
  Click(t.Get<gui::Button>("按钮6").Hwnd());
  NoticeAnswer::Disarm();
  EXPECT_EQ(NoticeAnswer::seen, seen + 1) << Gbk(NoticeAnswer::text);
  EXPECT_FALSE(model.IsItemDisabled(3, 5));
  EXPECT_FALSE(Exists(t.run.path() / "tmp" / "5"));
  EXPECT_EQ(Gbk(t.shell->Driver()->GetStage1Choice().criterion), Gbk("胆码"));
}

// The 缩水 page is hidden at start: its tool is made once the first table
// is on screen, in its host and sized to it, still hidden; the tray icon
// comes then too. A run that ends before the page is made keeps the tool's
// saved "显示选号条件" as it was.
TEST(SelectionPage, IsMadeAfterTheFirstTableAndARunEndedBeforeKeepsItsSetting) {
  {
    RunDirectory run;
    Shell shell(OptionsFor(run.path()));
    ASSERT_TRUE(shell.LoadStartWindow());
    shell.OnStartButtonClicked();
    ASSERT_NE(shell.Main(), nullptr);
    EXPECT_GT(shell.VisibleGrid()->Model().RowCount(), 0);
    EXPECT_EQ(shell.SelectionWindow(), nullptr) << "made before the first table was on screen";
    ASSERT_TRUE(guitest::PumpUntil([&] { return shell.SelectionWindow() != nullptr; }));
    const gui::PictureBox& host = shell.MainWindow()->Get<gui::PictureBox>("缩水底图框");
    const HWND tool = shell.SelectionWindow()->Hwnd();
    EXPECT_EQ(GetParent(tool), host.Hwnd());
    RECT r{};
    GetWindowRect(tool, &r);
    EXPECT_EQ(r.right - r.left, host.Width());
    EXPECT_EQ(r.bottom - r.top, host.Height());
    EXPECT_GT(host.Width(), 800);  // the host fills the maximised window's page
    EXPECT_FALSE(IsWindowVisible(tool));
    // The form's one tray icon (number 1) is there: the shell changes only an icon it has.
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = shell.MainWindow()->Hwnd();
    icon.uID = 1;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &icon)) << "no tray icon";
    shell.OnExitMenuSelected();
  }
  RunDirectory run;
  const fs::path ini = run.path() / "user.ini";
  ASSERT_TRUE(settings::WriteSetting(ini, "基本配置", "显示选号条件", "真"));
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(shell.LoadStartWindow());
  shell.OnStartButtonClicked();
  ASSERT_NE(shell.Main(), nullptr);
  ASSERT_EQ(shell.SelectionWindow(), nullptr);
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !shell.MainWindow()->IsOpen(); }));
  EXPECT_EQ(Gbk(settings::ReadSetting(ini, "基本配置", "显示选号条件", "")), Gbk("真"));
}

// The 缩水 page as the user works it: conditions ticked, a run, a set kept
// in a slot and taken back after a reset, the report saved and imported
// back as the base set.
TEST(SelectionPage, RunsStoresRestoresSavesAndImportsOnTheReductionPage) {
  RunDirectory run;
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartToFirstTable(shell));
  gui::Form& main = *shell.MainWindow();
  shell.Main()->DispatchNavigationItem(2);
  EXPECT_EQ(main.Get<gui::TabControl>("选择夹1").CurrentPage(), 1);
  gui::Form* tool = shell.SelectionWindow();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(GetParent(tool->Hwnd()), main.Get<gui::PictureBox>("缩水底图框").Hwnd());
  EXPECT_TRUE(IsWindowVisible(tool->Hwnd()));
  // The page as the system lists its windows: asking the form for a control
  // would make the control's window, and so hide a page left without them.
  std::set<std::string> on_screen;
  EnumChildWindows(
      tool->Hwnd(),
      [](HWND w, LPARAM into) {
        wchar_t caption[64] = {};
        if (IsWindowVisible(w) && GetWindowTextW(w, caption, 64) > 0) {
          reinterpret_cast<std::set<std::string>*>(into)->insert(win32::Narrow(caption));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&on_screen));
  for (const char* caption : {"直 选 号", "定  位", "启用Tav选", "选 号", "重 置", "保 存", "暂存 1", "暂存 5", "全选"}) {
    EXPECT_TRUE(on_screen.contains(caption)) << Gbk(std::string(caption));
  }

  // The tool's window in the skin: no caption, frame or close button, its
  // left picture stretched behind a white caption band of alpha 11; its
  // bars and slot box registered as framed containers, the slot box's
  // background transparent; its push buttons in the skin's own look.
  const skin::core::SkinWindowRecord* skinned = skin::core::SkinRecordOf(tool->Hwnd());
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->caption_height, 25);
  EXPECT_FALSE(skinned->framed || skinned->resizable || skinned->show_caption || skinned->has_close_button);
  EXPECT_TRUE(skinned->caption_buttons.empty());
  EXPECT_EQ(skinned->tint_color, std::optional<skin::core::ColorRef>(0xFFFFFF));
  EXPECT_EQ(skinned->tint_alpha, 11);
  EXPECT_FALSE(skinned->background.empty()) << "xhleft.jpg";
  EXPECT_EQ(skinned->background_mode, skin::core::BackgroundMode::kStretched);
  EXPECT_EQ(skinned->status_bar_height, 0);
  for (const auto& [name, alpha] : {std::pair{"画板0", 255}, {"画板1", 255}, {"暂存图片框", 0}}) {
    const skin::core::SkinContainerRecord* c = skin::core::FindSkinContainer(tool->Get(name).Hwnd());
    ASSERT_NE(c, nullptr) << Gbk(std::string(name));
    EXPECT_TRUE(c->framed) << Gbk(std::string(name));
    EXPECT_EQ(c->background_alpha, alpha) << Gbk(std::string(name));
  }
  for (const char* name : {"选号夹", "画板3"}) {
    EXPECT_EQ(GetPropW(tool->Get(name).Hwnd(), win32::property::kShapeBox), reinterpret_cast<HANDLE>(1))
        << Gbk(std::string(name));
  }
  const std::pair<const char*, const char*> tool_buttons[] = {
      {"按钮2", "将结果送入大底"}, {"按钮1", "将结果送入排除"}, {"重置", "重置/恢复"}, {"保存", ""},
      {"选号", ""},             {"导入大底", ""},             {"清暂存", ""}};
  for (const auto& [name, tip] : tool_buttons) {
    const skin::core::SkinButtonRecord* entry = skin::core::FindSkinButton(tool->Get(name).Hwnd());
    ASSERT_NE(entry, nullptr) << Gbk(std::string(name));
    EXPECT_EQ(entry->kind, skin::core::SkinButtonKind::kStandard) << Gbk(std::string(name));
    EXPECT_TRUE(entry->icon_beside && entry->idle_body && !entry->icon.empty()) << Gbk(std::string(name));
    EXPECT_EQ(Gbk(skin::core::SkinButtonTipText(tool->Get(name).Hwnd())), Gbk(tip)) << Gbk(std::string(name));
  }

  const selection::ConditionTable& table = selection::StandardConditionTable(stats::Edition::kZorbin);
  auto box = [&](std::string_view row_name, std::string_view caption) -> gui::SuperButton& {
    const selection::ConditionRow& row = table.row(table.FindByName(row_name));
    for (int tag = row.first_tag; tag <= row.last_tag; ++tag) {
      if (row.Caption(tag) == caption) return *tool->FindByTag(tag)->As<gui::SuperButton>();
    }
    ADD_FAILURE() << Gbk(row_name) << " " << Gbk(caption);
    return *tool->FindByTag(row.first_tag)->As<gui::SuperButton>();
  };
  gui::EditBox& result = tool->Get<gui::EditBox>("结果框");
  Click(box("和值", "10").Hwnd());
  Click(box("和值", "11").Hwnd());
  Click(tool->Get<gui::Button>("选号").Hwnd());
  const std::string report = result.Text();
  EXPECT_EQ(report.rfind("《" + shell.ProductFullName() + "》V3.62版选号缩水工具  \r\n", 0), 0u) << Gbk(report);
  EXPECT_NE(report.find("共有 132 注："), std::string::npos) << Gbk(report);
  EXPECT_NE(report.find("019 028 029 037 038 "), std::string::npos) << Gbk(report);

  // Kept in slot 1, cleared by 重 置, taken back: the same report.
  gui::Control& slot = *tool->FindByTag(5001);
  Click(slot.Hwnd());
  EXPECT_EQ(Gbk(slot.Text()), Gbk("取暂存 1"));
  Click(tool->Get<gui::Button>("重置").Hwnd());
  EXPECT_FALSE(box("和值", "10").Checked());
  EXPECT_EQ(result.Text(), "");
  Click(slot.Hwnd());
  EXPECT_TRUE(box("和值", "10").Checked() && box("和值", "11").Checked());
  Click(tool->Get<gui::Button>("选号").Hwnd());
  EXPECT_EQ(Gbk(result.Text()), Gbk(report));

  // Saved to a file of the user's choice, then imported into 大底框.
  const fs::path file = run.path() / "结果.txt";
  std::thread save = guitest::AnswerFileDialog(file.wstring(), true);
  Click(tool->Get<gui::Button>("保存").Hwnd());
  save.join();
  const std::optional<std::string> saved = fileio::ReadWholeFile(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->rfind("《" + shell.ProductFullName() + "》选号缩水工具   V3.62 版\r\n\r\n※※※※※   ", 0), 0u)
      << Gbk(*saved);
  EXPECT_TRUE(saved->ends_with(report + "\r\n"));
  Click(tool->Get<gui::RadioButton>("大底导入单选框").Hwnd());
  std::thread import = guitest::AnswerFileDialog(file.wstring(), true);
  Click(tool->Get<gui::Button>("导入大底").Hwnd());
  import.join();
  EXPECT_EQ(tool->Get<gui::EditBox>("大底框").Text(), *saved);
  // The imported numbers are the base of the next run.
  Click(tool->Get<gui::Button>("选号").Hwnd());
  EXPECT_NE(result.Text().find("019 028 029 037 038 "), std::string::npos) << Gbk(result.Text());
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
}

// The recommendation list on the result side: four groups (11, 10, 10 and
// 10 items), the first open; opening a chat group closes the other two
// and leaves the web sites alone, opening the web sites closes all three;
// a double click on a chat group's item copies the last piece of its
// title, and a title with nothing after its last blank leaves the
// clipboard as it was.
TEST(SelectionPage, RecommendationListKeepsOneChatGroupOpenAndCopiesNumbers) {
  RunDirectory run;
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartToFirstTable(shell));
  shell.Main()->DispatchNavigationItem(2);
  gui::Form* tool = shell.SelectionWindow();
  ASSERT_NE(tool, nullptr);
  RecommendationList* recommendations = shell.Main()->Selection().Recommendations();
  ASSERT_NE(recommendations, nullptr);
  controls::grouplist::GroupList& list = recommendations->Control().List();

  const bool three_d = shell.ProductFullName().rfind("福彩3D", 0) == 0;
  const std::string game = three_d ? "福彩3D" : "体彩排列3";
  const std::pair<std::string, int> groups[] = {
      {game + "彩民交流群", 11}, {game + "专家推荐", 10}, {game + "合买群推荐", 10}, {"彩票官方网站", 10}};
  ASSERT_EQ(list.GroupCount(), 4);
  for (int g = 1; g <= 4; ++g) {
    EXPECT_EQ(Gbk(list.GetItemText(g)), Gbk(groups[g - 1].first));
    EXPECT_EQ(list.ItemCount(g), groups[g - 1].second) << g;
    EXPECT_EQ(list.IsGroupExpanded(g), g == 1 ? 1 : 0) << g;
    EXPECT_FALSE(list.Item(g, 1)->icon.empty()) << g;
  }
  EXPECT_EQ(Gbk(list.GetItemText(1, 3)), Gbk(three_d ? "3D交流三群 虚位以待" : "排列3交流三群 虚位以待"));
  EXPECT_EQ(list.GetItemText(4, 1), three_d ? "https://www.cwl.gov.cn" : "https://www.lottery.gov.cn");
  EXPECT_FALSE(list.GetItemSubText(4, 1).empty());
  // Made with 50-pixel items over the waiting picture's colour, opaque,
  // bordered, with orange hover and press marks.
  EXPECT_EQ(list.GetItemHeight(), 50);
  EXPECT_EQ(list.GetGroupHeaderHeight(), 26);
  const controls::grouplist::GroupList::Options& o = list.options();
  EXPECT_EQ(o.background, static_cast<controls::grouplist::Colour>(tool->Get<gui::PictureBox>("选号等待框").BackColour()));
  EXPECT_EQ(o.background_alpha, 255);
  EXPECT_EQ(o.border, 1);
  EXPECT_EQ(o.hover_colour, 0xFF8800);
  EXPECT_EQ(o.hover_alpha, 10);
  EXPECT_EQ(o.press_colour, 0xFF8800);
  EXPECT_EQ(o.press_alpha, 30);
  // The waiting picture over whose colour the list lies moves while a run works.
  EXPECT_GE(tool->Get<gui::PictureBox>("选号等待框").FrameCount(), 8) << "xhtree.gif";

  // The list is the control bound on its canvas, and the pointer works it:
  // a click on a closed header opens that group, a double click on an item
  // is the item's click.
  const HWND host = tool->Get<gui::Canvas>("推荐QQ框").Hwnd();
  EXPECT_EQ(controls::ControlOf<controls::SkinGroupList>(host), &recommendations->Control());
  const auto at = [](const controls::grouplist::Rect& r) { return MAKELPARAM(r.left + 100, (r.top + r.bottom) / 2); };
  auto open = [&](int group) {
    const LPARAM point = at(list.Group(group)->header);
    SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(host, WM_LBUTTONUP, 0, point);
  };
  auto expanded = [&] {
    std::vector<int> flags;
    for (int g = 1; g <= 4; ++g) flags.push_back(list.IsGroupExpanded(g));
    return flags;
  };
  open(4);
  EXPECT_EQ(expanded(), (std::vector<int>{0, 0, 0, 1}));
  open(2);
  EXPECT_EQ(expanded(), (std::vector<int>{0, 1, 0, 1}));
  open(1);
  EXPECT_EQ(expanded(), (std::vector<int>{1, 0, 0, 1}));
  open(3);
  EXPECT_EQ(expanded(), (std::vector<int>{0, 0, 1, 1}));
  open(1);

  ASSERT_TRUE(list.handlers().item);
  ASSERT_TRUE(win32::CopyTextToClipboard(nullptr, "剪贴板原样"));
  SendMessageW(host, WM_LBUTTONDBLCLK, MK_LBUTTON, at(list.Item(1, 3)->rect));
  EXPECT_EQ(Gbk(win32::ClipboardText().value_or("")), Gbk("虚位以待"));
  // The title as the list holds it at the click.
  list.SetItem(2, 4, std::string("专家 示例 AB12"));
  list.handlers().item(2, 4);
  EXPECT_EQ(Gbk(win32::ClipboardText().value_or("")), Gbk("AB12"));
  // Nothing after the last blank, a header, a web site's offered place:
  // nothing copied, nothing cleared.
  list.SetItem(3, 1, std::string("合买群 "));
  for (const auto& [group, item] : {std::pair{3, 1}, std::pair{1, 0}, std::pair{4, 10}}) {
    list.handlers().item(group, item);
    EXPECT_EQ(Gbk(win32::ClipboardText().value_or("")), Gbk("AB12")) << group << "," << item;
  }
}

// --- The video window ----------------------------------------------------------------

// A picture for a look by eye, when SKIN_SHOTS names a folder.
void KeepShot(const testpictures::Pixels& shot, const char* name) {
  if (const char* folder = std::getenv("SKIN_SHOTS")) testpictures::SavePng(shot, fs::path(folder) / name);
}

void WriteFile(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "movie";
}

// The movies of a run: "a.swf" and "b.swf" in "video" with what is no movie
// beside them, and the day's movie of `issue` in "dayvideo".
void AddMovies(const fs::path& run, const std::string& issue) {
  for (const char* name : {"a.swf", "b.swf", "notes.txt"}) WriteFile(run / "video" / name);
  fs::create_directories(run / "video" / "folder.swf");
  WriteFile(run / "dayvideo" / (issue + ".swf"));
}

std::vector<std::string> MenuTexts(int menu) {
  std::vector<std::string> texts;
  for (int p = 1; p <= GetMenuItemCount(SkinMenuHandle(menu)); ++p) texts.push_back(GetSkinMenuItemText(menu, p));
  return texts;
}

HWND OpenMenuWindow() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND w, LPARAM out) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(w, name, 16);
        if (std::wstring_view(name) != L"#32768" || !IsWindowVisible(w)) return TRUE;
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Answers the next popup menu as soon as it shows: keeps its picture and
// place, then chooses the item `downs` presses of the down key reach (none:
// the menu is closed).
struct MenuAnswer {
  static inline int downs = 0;
  static inline int seen = 0;
  static inline RECT place{};
  static inline testpictures::Pixels shot;
  static inline int ticks_shown = 0;
  static inline UINT_PTR timer = 0;
  static void Arm(int down_presses) {
    downs = down_presses;
    ticks_shown = 0;
    timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
      const HWND menu = OpenMenuWindow();
      // A few ticks after it showed: its items are painted by then.
      if (!menu || ++ticks_shown < 3) return;
      KillTimer(nullptr, id);
      timer = 0;
      ++seen;
      RedrawWindow(menu, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
      GetWindowRect(menu, &place);
      shot = testpictures::ReadScreen(menu);
      for (int i = 0; i < downs; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(menu, WM_KEYDOWN, downs > 0 ? VK_RETURN : VK_ESCAPE, 0);
    });
  }
  // No menu is awaited any more.
  static void Disarm() {
    if (timer) KillTimer(nullptr, timer);
    timer = 0;
  }
};

// The movie path as the test's movie control logs it.
std::string LoggedPath(const fs::path& file) {
  const std::wstring wide = file.wstring();
  return std::string(wide.begin(), wide.end());
}

bool Logged(const std::string& call) {
  const std::vector<std::string>& calls = apptest::MovieControlLog().calls;
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The item at `position` of the system menu behind skinned menu `menu`,
// whose identifier and data name its place.
MENUITEMINFOW ExpectNumberedItem(HMENU handle, int menu, int position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_ID | MIIM_DATA | MIIM_FTYPE | MIIM_STATE;
  EXPECT_TRUE(GetMenuItemInfoW(handle, static_cast<UINT>(position - 1), TRUE, &info));
  EXPECT_EQ(info.wID, static_cast<UINT>(menu * 10000 + position));
  EXPECT_EQ(info.dwItemData, static_cast<ULONG_PTR>(menu * 65536 + position));
  return info;
}

void ChooseMenuItem(HWND owner, int menu, int position) {
  PostMessageW(owner, WM_COMMAND, static_cast<WPARAM>(menu * 10000 + position), 0);
}

TEST(Video, OpensFullScreenListsTheMoviesAndPlaysTheChosenOne) {
  ASSERT_TRUE(InitFlashHostModule());
  ASSERT_TRUE(apptest::RegisterTestMovieControl());
  RunDirectory run;
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartToFirstTable(shell));
  const std::string issue = shell.LastIssueNumber();
  ASSERT_EQ(issue.size(), 7u);
  AddMovies(run.path(), issue);
  shell.Main()->SetVideoWindowOptions({.movie_control = apptest::kTestMovieId});
  apptest::MovieControlLog() = {};

  // "视频教程" of the navigation bar, the seventh button.
  controls::NavBarControl& bar = *shell.NavigationBar();
  ASSERT_EQ(ButtonNumber(bar, "视频教程"), 7);
  shell.Main()->DispatchNavigationItem(7);
  VideoWindow* video = shell.Main()->Video();
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(video->IsOpen());
  gui::Form& window = video->Form();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(GetWindow(window.Hwnd(), GW_OWNER), shell.MainWindow()->Hwnd());
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(std::tuple(window.Left(), window.Top(), window.Width(), window.Height()), std::tuple(1, 1, sw - 2, sh - 2));
  gui::Label& area = window.Get<gui::Label>("标签1");
  EXPECT_EQ(std::tuple(area.Left(), area.Top(), area.Width(), area.Height()), std::tuple(48, 52, sw - 90, sh - 158));
  const gui::PictureBox& panel = window.Get<gui::PictureBox>("图片框1");
  EXPECT_EQ(std::tuple(panel.Left(), panel.Top()), std::tuple(window.Width() - 215 - 5, window.Height() - 67 - 13));
  // Three picture buttons of the skin, each with its tip.
  const std::pair<const char*, const char*> buttons[] = {{"按钮1", "节目菜单"}, {"按钮2", "全屏显示"}, {"按钮3", "退出视频"}};
  for (const auto& [name, tip] : buttons) {
    SCOPED_TRACE(name);
    const HWND button = window.Get<gui::Button>(name).Hwnd();
    const skin::core::SkinButtonRecord* record = skin::core::FindSkinButton(button);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, skin::core::SkinButtonKind::kAccent);
    EXPECT_FALSE(record->accent_pictures.normal.empty());
    EXPECT_NE(record->accent_pictures.hover, record->accent_pictures.normal);
    EXPECT_TRUE(record->stretch_images);
    EXPECT_EQ(Gbk(skin::core::SkinButtonTipText(button)), Gbk(tip));
  }
  EXPECT_TRUE(video->Player().IsValid()) << "the test's movie control is the player";
  // The cover shows over the player's area: the warm play mark of its
  // picture (drawn at its own size, the mark's triangle within 138-186 by
  // 62-116).
  gui::PictureBox& cover = window.Get<gui::PictureBox>("图片框2");
  EXPECT_TRUE(cover.Visible());
  RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const testpictures::Pixels cover_shot = testpictures::ReadScreen(cover.Hwnd());
  int warm = 0;
  for (int y = 75; y < 105 && y < cover_shot.height; ++y) {
    for (int x = 140; x < 160 && x < cover_shot.width; ++x) warm += testpictures::Near(cover_shot.at(x, y), 0xFF9B3D, 60);
  }
  EXPECT_GT(warm, 100) << "the cover picture";
  RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const testpictures::Pixels window_shot = testpictures::ReadScreen(window.Hwnd());
  KeepShot(window_shot, "video_window.png");
  const std::set<std::uint32_t> colours(window_shot.rgb.begin(), window_shot.rgb.end());
  EXPECT_GT(colours.size(), 30u) << "a blank capture";

  // The programme menu: the day's movie, the separator, the two movies
  // (in the folder's order); nothing that is no plain movie file.
  const int menu = video->ProgrammeMenu();
  ASSERT_GT(menu, 0);
  std::vector<std::string> texts = MenuTexts(menu);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(Gbk(texts[0]), Gbk(issue + "期实战点金"));
  EXPECT_EQ(Gbk(texts[1]), Gbk("分隔条"));
  EXPECT_EQ(std::set<std::string>(texts.begin() + 2, texts.end()), (std::set<std::string>{"a", "b"}));
  const HMENU handle = SkinMenuHandle(menu);
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    const MENUITEMINFOW info = ExpectNumberedItem(handle, menu, p);
    EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u);
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, p == 2);
  }

  // 按钮1 pops the menu up at the panel's place; choosing "a" by the keys
  // (the separator is passed over) loads the file of the video folder.
  const int a = texts[2] == "a" ? 3 : 4;
  // Under Wine without a window manager the window's activation reaches the
  // display a moment after it shows, raising it over a menu shown before.
  guitest::PumpUntil([] { return false; }, 250);
  MenuAnswer::Arm(a - 1);
  Click(window.Get<gui::Button>("按钮1").Hwnd());
  ASSERT_EQ(MenuAnswer::seen, 1);
  KeepShot(MenuAnswer::shot, "video_menu.png");
  // At the panel's left (the system lifts it where it would not fit below).
  EXPECT_EQ(MenuAnswer::place.left, panel.Left());
  // Four items measured by the skin: three of 22 pixels and the separator of 12.
  const int inner = MenuAnswer::place.bottom - MenuAnswer::place.top - (3 * 22 + 12);
  EXPECT_GE(inner, 0);
  EXPECT_LE(inner, 10);
  EXPECT_GE(MenuAnswer::place.right - MenuAnswer::place.left, 150);
  // The skin paints the items on its near-white (254, 254, 254).
  const auto skin_white = std::count(MenuAnswer::shot.rgb.begin(), MenuAnswer::shot.rgb.end(), 0xFEFEFEu);
  EXPECT_GT(skin_white, static_cast<long>(MenuAnswer::shot.rgb.size() / 4)) << "items drawn by the skin";
  const std::string a_path = LoggedPath(run.path() / "video" / "a.swf");
  ASSERT_TRUE(guitest::PumpUntil([&] { return Logged("LoadMovie(0," + a_path + ")"); }));
  EXPECT_FALSE(cover.Visible());
  EXPECT_TRUE(Logged("loop=True"));
  EXPECT_TRUE(Logged("StopPlay()"));

  // The first item plays the day's movie.
  ChooseMenuItem(window.Hwnd(), menu, 1);
  EXPECT_TRUE(guitest::PumpUntil(
      [&] { return Logged("LoadMovie(0," + LoggedPath(run.path() / "dayvideo" / (issue + ".swf")) + ")"); }));

  // 按钮2: the picture area and the player fill the window, then go back,
  // and the third click fills it again.
  const auto area_is = [&](int left, int top, int width, int height) {
    return std::tuple(area.Left(), area.Top(), area.Width(), area.Height()) == std::tuple(left, top, width, height) &&
           video->Player().Width() == width && video->Player().Height() == height;
  };
  Click(window.Get<gui::Button>("按钮2").Hwnd());
  EXPECT_TRUE(area_is(1, 1, sw - 2, sh - 2));
  Click(window.Get<gui::Button>("按钮2").Hwnd());
  EXPECT_TRUE(area_is(48, 52, sw - 90, sh - 158));
  Click(window.Get<gui::Button>("按钮2").Hwnd());
  EXPECT_TRUE(area_is(1, 1, sw - 2, sh - 2));
  Click(window.Get<gui::Button>("按钮2").Hwnd());

  // A right click on 按钮1 stops the movie: the cover shows, the player is
  // gone, and the next choice makes it again.
  const HWND programmes = window.Get<gui::Button>("按钮1").Hwnd();
  SendMessageW(programmes, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  SendMessageW(programmes, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(cover.Visible());
  EXPECT_FALSE(video->Player().IsValid());
  apptest::MovieControlLog().calls.clear();
  ChooseMenuItem(window.Hwnd(), menu, a);
  EXPECT_TRUE(guitest::PumpUntil([&] { return Logged("LoadMovie(0," + a_path + ")"); }));
  EXPECT_TRUE(video->Player().IsValid());

  // 按钮3 closes the window; its menu goes with it.
  Click(window.Get<gui::Button>("按钮3").Hwnd());
  ASSERT_TRUE(guitest::PumpUntil([&] { return !video->IsOpen(); }));
  EXPECT_EQ(video->ProgrammeMenu(), 0);
  EXPECT_EQ(GetSkinMenuItemText(menu, 1), "");
  EXPECT_FALSE(PopUpSkinMenu(menu, shell.MainWindow()->Hwnd(), 10, 10)) << "a released menu shows nothing";
  EXPECT_FALSE(ReleaseSkinMenu(menu, true)) << "released twice";
  EXPECT_TRUE(shell.MainWindow()->IsOpen());

  // "视频教程" of the tray's menu (its third item) opens it again, with a
  // menu of the same number.
  SetCursorPos(10, 10);
  MenuAnswer::Arm(3);
  shell.OnMainWindowTrayEvent(3);
  ASSERT_EQ(MenuAnswer::seen, 2);
  KeepShot(MenuAnswer::shot, "tray_menu.png");
  const auto tray_white = std::count(MenuAnswer::shot.rgb.begin(), MenuAnswer::shot.rgb.end(), 0xFEFEFEu);
  EXPECT_GT(tray_white, static_cast<long>(MenuAnswer::shot.rgb.size() / 4)) << "the tray's items drawn by the skin";
  EXPECT_EQ(MenuAnswer::place.bottom - MenuAnswer::place.top - 7 * 22, inner) << "seven items of 22 pixels";
  ASSERT_TRUE(guitest::PumpUntil([&] { return shell.Main()->Video() && shell.Main()->Video()->IsOpen(); }));
  EXPECT_EQ(shell.Main()->TrayMenu(), menu) << "the tray's menu took the released number";
  video = shell.Main()->Video();
  EXPECT_EQ(MenuTexts(video->ProgrammeMenu()).size(), 4u);

  // The end from the tray closes the open video window too.
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !shell.MainWindow()->IsOpen(); }));
  EXPECT_FALSE(video->IsOpen());
  apptest::RevokeTestMovieControl();
}

TEST(Video, WithoutAMovieControlNothingPlaysAndTheUserIsToldOnce) {
  RunDirectory run;
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartToFirstTable(shell));
  AddMovies(run.path(), shell.LastIssueNumber());

  shell.Main()->DispatchNavigationItem(7);
  VideoWindow* video = shell.Main()->Video();
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(video->IsOpen());
  EXPECT_FALSE(video->Player().IsValid()) << "no movie control is registered here";
  const int menu = video->ProgrammeMenu();
  ASSERT_EQ(MenuTexts(menu).size(), 4u);
  // A second "视频教程" brings the open window forward, no second one.
  shell.Main()->DispatchNavigationItem(7);
  EXPECT_EQ(shell.Main()->Video(), video);

  NoticeAnswer::seen = 0;
  NoticeAnswer::Arm("close");
  ChooseMenuItem(video->Form().Hwnd(), menu, 3);
  ASSERT_TRUE(guitest::PumpUntil([&] { return NoticeAnswer::seen == 1 && !OpenNoticeWindow(); }));
  EXPECT_FALSE(video->Form().Get<gui::PictureBox>("图片框2").Visible());
  NoticeAnswer::Arm("close");
  ChooseMenuItem(video->Form().Hwnd(), menu, 4);
  ChooseMenuItem(video->Form().Hwnd(), menu, 1);
  guitest::PumpUntil([] { return false; }, 100);
  NoticeAnswer::Disarm();
  EXPECT_EQ(NoticeAnswer::seen, 1) << "said once";
  Click(video->Form().Get<gui::Button>("按钮3").Hwnd());
  ASSERT_TRUE(guitest::PumpUntil([&] { return !video->IsOpen(); }));

  // Without movies the menu says so, and its one item plays nothing.
  fs::remove_all(run.path() / "video");
  shell.Main()->DispatchNavigationItem(7);
  video = shell.Main()->Video();
  ASSERT_TRUE(video && video->IsOpen());
  EXPECT_EQ(MenuTexts(video->ProgrammeMenu()), (std::vector<std::string>{"暂无视频，请下载更新"}));
  NoticeAnswer::Arm("close");
  ChooseMenuItem(video->Form().Hwnd(), video->ProgrammeMenu(), 1);
  guitest::PumpUntil([] { return false; }, 50);
  NoticeAnswer::Disarm();
  EXPECT_EQ(NoticeAnswer::seen, 1);
  EXPECT_FALSE(video->Form().Get<gui::PictureBox>("图片框2").Visible());
  Click(video->Form().Get<gui::Button>("按钮3").Hwnd());
  ASSERT_TRUE(guitest::PumpUntil([&] { return !video->IsOpen(); }));
  EXPECT_TRUE(shell.MainWindow()->IsOpen());
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !shell.MainWindow()->IsOpen(); }));
}

// The skinned popup menus over the system's menus: an item inserted before
// the others renumbers them, a chosen item reaches the menu's routine with
// its place through the skinned owner, and a released menu is gone.
TEST(Video, SkinnedMenusRenumberInsertionsRouteChoicesAndRelease) {
  RunDirectory run;
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartToFirstTable(shell));
  const HWND owner = shell.MainWindow()->Hwnd();
  const int m = CreateSkinPopupMenu(180, 30);
  ASSERT_GT(m, 0);
  for (const char* text : {"一", "二", "三"}) ASSERT_TRUE(AddSkinMenuItem(m, text));
  ASSERT_TRUE(AddSkinMenuItem(m, "新", {.checked = true, .position = 1}));
  ASSERT_TRUE(AddSkinMenuItem(m, "线", {.separator = true, .position = 5}));
  EXPECT_FALSE(AddSkinMenuItem(m, "外", {.position = 7}));
  EXPECT_FALSE(AddSkinMenuItem(m, "无", {.submenu = m}));
  const HMENU handle = SkinMenuHandle(m);
  ASSERT_EQ(GetMenuItemCount(handle), 5);
  EXPECT_EQ(MenuTexts(m), (std::vector<std::string>{"新", "一", "二", "三", "线"}));
  for (int p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    const MENUITEMINFOW info = ExpectNumberedItem(handle, m, p);
    EXPECT_EQ((info.fState & MFS_CHECKED) != 0, p == 1);
  }
  EXPECT_TRUE(IsSkinMenuItemChecked(m, 1));
  ASSERT_TRUE(CheckSkinMenuItem(m, 1, false));
  EXPECT_EQ(GetMenuState(handle, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_FALSE(CheckSkinMenuItem(m, 6, true));
  EXPECT_EQ(GetSkinMenuItemText(m, 0), "");
  // The skin measures the items with the menu's sizes, the separator 12 high.
  const std::pair<int, int> measured[] = {{1, 30}, {5, 12}};
  for (const auto& [p, height] : measured) {
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemData = static_cast<ULONG_PTR>(m * 65536 + p);
    skin::core::MeasureSkinMenuItem(owner, item);
    EXPECT_EQ(std::pair(static_cast<int>(item.itemWidth), static_cast<int>(item.itemHeight)), std::pair(180, height)) << p;
  }
  // The choice of the new first item runs the routine with 1.
  std::vector<int> chosen;
  ASSERT_TRUE(SetSkinMenuHandler(m, [&](int position) { chosen.push_back(position); }));
  ChooseMenuItem(owner, m, 1);
  ChooseMenuItem(owner, m, 4);
  ASSERT_TRUE(guitest::PumpUntil([&] { return chosen.size() == 2; }));
  EXPECT_EQ(chosen, (std::vector<int>{1, 4}));

  // Released, the menu is gone for every operation; its number comes again.
  ASSERT_TRUE(ReleaseSkinMenu(m, true));
  EXPECT_FALSE(IsMenu(handle));
  EXPECT_FALSE(ReleaseSkinMenu(m, true));
  EXPECT_FALSE(PopUpSkinMenu(m, owner, 10, 10));
  EXPECT_FALSE(AddSkinMenuItem(m, "x"));
  EXPECT_EQ(skin::core::FindSkinMenuIndex(handle), 0);
  ChooseMenuItem(owner, m, 1);
  guitest::Pump();
  EXPECT_EQ(chosen.size(), 2u) << "a released menu runs nothing";
  EXPECT_EQ(CreateSkinPopupMenu(), m);
  ASSERT_TRUE(ReleaseSkinMenu(m, true));

  // A menu whose commands would not fit 16 bits (70001 and on) never shows:
  // its choice would reach the window as another menu's item.
  std::vector<int> menus;
  while (menus.empty() || menus.back() < 7) menus.push_back(CreateSkinPopupMenu());
  ASSERT_TRUE(AddSkinMenuItem(7, "七"));
  MenuAnswer::seen = 0;
  MenuAnswer::Arm(0);
  EXPECT_FALSE(PopUpSkinMenu(7, owner, 10, 10));
  MenuAnswer::Disarm();
  EXPECT_EQ(MenuAnswer::seen, 0);
  for (int number : menus) ReleaseSkinMenu(number, true);
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !shell.MainWindow()->IsOpen(); }));
}

// --- The composite table's forecast marks -----------------------------------------------

// Clicks a cell of the grid as the user does, scrolled into view first.
void ClickCell(gridview::GridView& grid, int row, int column) {
  grid.EnsureVisible(row, column);
  const std::optional<RECT> r = grid.CellRect(row, column);
  ASSERT_TRUE(r.has_value()) << row << "," << column;
  const LPARAM at = MAKELPARAM((r->left + r->right) / 2, (r->top + r->bottom) / 2);
  SendMessageW(grid.Window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(grid.Window(), WM_LBUTTONUP, 0, at);
}

TEST(Forecast, ADigitCellOfAForecastRowIsMarkedByAClickAndClearedByTheNext) {
  RunDirectory run;
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartToFirstTable(shell));
  gridview::GridView& grid = *shell.VisibleGrid();
  const int shown = shell.Driver()->ShownDrawCount();
  // Two header rows, the draws, five forecast rows, eight summary rows.
  ASSERT_EQ(grid.Model().RowCount(), shown + 15);
  const int forecast = shown + 2;
  const auto cell = [&](int row, int column) {
    return std::pair(std::string(grid.Model().ReadCell(row, column)), grid.Model().BackColour(row, column));
  };

  struct Case {
    int row, column;
    const char* digit;
    grid::ColourRef band;
  };
  const Case cases[] = {
      {forecast, 3, "0", stats::kGridBandColourLight},      // 百位 0
      {forecast + 4, 22, "9", stats::kGridBandColour},      // 十位 9
      {forecast + 2, 27, "4", stats::kGridBandColourLight}, // 个位 4
      {forecast + 1, 33, "0", stats::kGridBandColour},      // 组选号 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    ASSERT_EQ(cell(c.row, c.column), std::pair(std::string(), c.band));
    ClickCell(grid, c.row, c.column);
    EXPECT_EQ(cell(c.row, c.column), std::pair(std::string(c.digit), stats::kMarkYellow));
    ClickCell(grid, c.row, c.column);
    EXPECT_EQ(cell(c.row, c.column), std::pair(std::string(), c.band));
  }

  // A draw row, the class columns, the title, a summary row change nothing.
  const std::pair<int, int> outside[] = {{2, 5}, {forecast, 43}, {forecast, 48}, {forecast, 1}, {forecast + 5, 5}, {shown + 1, 12}};
  for (const auto& [row, column] : outside) {
    SCOPED_TRACE(testing::Message() << row << "," << column);
    const auto before = cell(row, column);
    ClickCell(grid, row, column);
    EXPECT_EQ(cell(row, column), before);
  }

  // A mark goes with the next table shown: the composite table comes back
  // from its cache without it.
  ClickCell(grid, forecast, 5);
  ASSERT_EQ(cell(forecast, 5).second, stats::kMarkYellow);
  rolldown::RollDownMenu& menu = *shell.TableMenuControl();
  ClickMenuItem(menu, 0, 1);
  ASSERT_TRUE(guitest::PumpUntil([&] { return grid.Model().RowCount() == shown + 10; }));
  // Another table's cells are no forecast cells.
  const auto sum_cell = cell(forecast, 5);
  ClickCell(grid, forecast, 5);
  EXPECT_EQ(cell(forecast, 5), sum_cell);
  ClickMenuItem(menu, 0, 0);
  ASSERT_TRUE(guitest::PumpUntil([&] { return grid.Model().RowCount() == shown + 15; }));
  EXPECT_EQ(cell(forecast, 5), std::pair(std::string(), stats::kGridBandColourLight));
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !shell.MainWindow()->IsOpen(); }));
}

// The six skinned panels of the program as they are drawn, probed where
// their shape, border and gloss fix the colours: the border is black at
// alpha 150 with white at alpha 100 inside it, a rounded panel leaves its
// corner to what lies behind it, a panel with nothing to draw shows what
// lies behind, and the selection window's result panel is washed white at
// alpha 180. A button on a panel shows the panel's picture behind it. With
// SKIN_SHOTS set, each panel is saved as it is on the screen.
std::uint32_t DcPixel(HDC dc, int x, int y) {
  const COLORREF c = GetPixel(dc, x, y);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
HDC PanelPictureOf(HWND panel) { return static_cast<HDC>(GetPropW(panel, win32::property::kPanelBackground)); }
bool IsPanelHoldingControls(HWND w) { return reinterpret_cast<INT_PTR>(GetPropW(w, win32::property::kShapeBox)) == 1; }

// What lies behind (x, y) of the window's client area: the picture of the
// panel it lies on, or its skinned window's composed picture.
std::uint32_t Behind(HWND window, int x, int y) {
  RECT r{};
  GetWindowRect(window, &r);
  for (HWND p = GetParent(window); p; p = GetParent(p)) {
    RECT outer{};
    GetWindowRect(p, &outer);
    if (IsPanelHoldingControls(p) && PanelPictureOf(p)) {
      return DcPixel(PanelPictureOf(p), r.left - outer.left + x, r.top - outer.top + y);
    }
    if (const skin::core::SkinWindowRecord* skinned = skin::core::SkinRecordOf(p)) {
      return DcPixel(skinned->frame_buffer_dc, r.left - outer.left + x, r.top - outer.top + y);
    }
  }
  return 0;
}

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
bool EveryChannel(std::uint32_t rgb, const std::function<bool(int)>& holds) {
  return holds(Channel(rgb, 16)) && holds(Channel(rgb, 8)) && holds(Channel(rgb, 0));
}

struct PanelShot {
  HWND window = nullptr;
  int width = 0, height = 0;
  HDC picture = nullptr;
};
PanelShot ShotOf(HWND panel, const char* name) {
  PanelShot shot{panel};
  RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  guitest::PumpUntil([&] { return PanelPictureOf(panel) != nullptr; });
  guitest::Pump();
  RECT client{};
  GetClientRect(panel, &client);
  shot.width = client.right;
  shot.height = client.bottom;
  shot.picture = PanelPictureOf(panel);
  if (const char* folder = std::getenv("SKIN_SHOTS")) {
    // As on the screen (with the controls on it), and as the panel composed it.
    EXPECT_TRUE(testpictures::SavePng(testpictures::ReadScreen(panel), fs::path(folder) / (std::string(name) + ".png")));
    testpictures::Pixels composed{shot.width, shot.height, {}};
    for (int y = 0; y < shot.height && shot.picture; ++y) {
      for (int x = 0; x < shot.width; ++x) composed.rgb.push_back(DcPixel(shot.picture, x, y));
    }
    if (shot.picture) {
      EXPECT_TRUE(testpictures::SavePng(composed, fs::path(folder) / (std::string(name) + "-composed.png")));
    }
  }
  return shot;
}

// A black border at alpha 150 keeps at most 105 of 255 of any channel; the
// white line at alpha 100 inside it brings every channel to at least 100.
void ExpectBorder(const PanelShot& s) {
  const int y = s.height / 2;
  const std::uint32_t edge = DcPixel(s.picture, 0, y), inside = DcPixel(s.picture, 1, y);
  EXPECT_TRUE(EveryChannel(edge, [](int c) { return c <= 108; })) << std::hex << edge;
  EXPECT_TRUE(EveryChannel(inside, [](int c) { return c >= 97; })) << std::hex << inside;
}
// What the panel on the window was made with.
struct MadeWith {
  controls::PanelShape shape;
  bool border;
  COLORREF line_colour;
  bool picture;
  controls::PictureMode picture_mode;
  int gloss_mode = 0;
};
void ExpectMadeWith(HWND window, const MadeWith& made) {
  const controls::SkinPanel* panel = controls::ControlOf<controls::SkinPanel>(window);
  ASSERT_NE(panel, nullptr);
  const controls::PanelLook& look = panel->Look();
  EXPECT_EQ(look.shape, made.shape);
  EXPECT_EQ(look.border, made.border);
  EXPECT_EQ(look.line_colour, made.line_colour);
  EXPECT_EQ(!look.picture.empty(), made.picture);
  EXPECT_EQ(look.picture_mode, made.picture_mode);
  EXPECT_EQ(look.shadow_sides, 0) << "no panel has a shadow";
  EXPECT_FALSE(panel->HasNineGrid());
  EXPECT_EQ(look.gloss_mode, made.gloss_mode);
}
void ExpectRoundedCorner(const PanelShot& s) {
  EXPECT_TRUE(testpictures::Near(DcPixel(s.picture, 0, 0), Behind(s.window, 0, 0), 6))
      << std::hex << DcPixel(s.picture, 0, 0) << " over " << Behind(s.window, 0, 0);
}

TEST(SkinnedPanels, EachOfTheSixIsDrawnAsItIsMade) {
  TavrinRun t;
  SetWindowPos(t.main->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  MainWindow& window = *t.shell->Main();

  {
    SCOPED_TRACE("main window's tabs: rounded, bordered");
    const PanelShot s = ShotOf(t.Get<gui::TabControl>("选择夹1").Hwnd(), "panel-main-tabs");
    ASSERT_NE(s.picture, nullptr);
    ExpectMadeWith(s.window, {controls::PanelShape::kRoundedRectangle, true, 0, false, controls::PictureMode::kTopLeft});
    ExpectRoundedCorner(s);
    // The border over what lies behind: each channel times 105 / 255.
    const int y = s.height / 2;
    const std::uint32_t behind = Behind(s.window, 0, y), edge = DcPixel(s.picture, 0, y);
    for (int shift : {16, 8, 0}) {
      EXPECT_NEAR(Channel(edge, shift), Channel(behind, shift) * 105 / 255, 6) << std::hex << edge << " " << behind;
    }
  }

  window.DispatchNavigationItem(3);
  gui::PictureBox& update = t.Get<gui::PictureBox>("更新框");
  ASSERT_TRUE(update.Visible());
  {
    SCOPED_TRACE("update box: a rectangle, bordered, its picture stretched");
    const PanelShot s = ShotOf(update.Hwnd(), "panel-update-box");
    ASSERT_NE(s.picture, nullptr);
    ExpectMadeWith(s.window, {controls::PanelShape::kRectangle, true, 0, true, controls::PictureMode::kStretched});
    ExpectBorder(s);
    EXPECT_TRUE(EveryChannel(DcPixel(s.picture, 0, 0), [](int c) { return c <= 108; })) << "the corner is bordered too";
    EXPECT_EQ(GetPropW(update.Hwnd(), win32::property::kEnclosingShapeBox), t.Get("选择夹1").Hwnd());

    // The return button's corner, left to what lies behind it, shows the
    // update box's picture there.
    HWND back = t.Get<gui::Button>("按钮3").Hwnd();
    RedrawWindow(back, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    guitest::Pump();
    RECT b{}, p{};
    GetWindowRect(back, &b);
    GetWindowRect(update.Hwnd(), &p);
    HDC behind_button = skin::core::PaintParentBackground(back, RECT{0, 0, b.right - b.left, b.bottom - b.top});
    ASSERT_NE(behind_button, nullptr);
    for (const POINT at : {POINT{0, 0}, POINT{3, 3}}) {
      EXPECT_EQ(DcPixel(behind_button, at.x, at.y), DcPixel(s.picture, b.left - p.left + at.x, b.top - p.top + at.y));
    }
    skin::core::ReleaseMemoryDc(behind_button);
    const testpictures::Pixels on_screen = testpictures::ReadScreen(back);
    EXPECT_TRUE(testpictures::Near(on_screen.at(0, 0), DcPixel(s.picture, b.left - p.left, b.top - p.top), 8))
        << std::hex << on_screen.at(0, 0) << " " << DcPixel(s.picture, b.left - p.left, b.top - p.top);
  }
  {
    SCOPED_TRACE("update box's pages: nothing drawn over what lies behind");
    const PanelShot s = ShotOf(t.Get<gui::TabControl>("选择夹2").Hwnd(), "panel-update-pages");
    ASSERT_NE(s.picture, nullptr);
    ExpectMadeWith(s.window, {controls::PanelShape::kRectangle, false, 0, false, controls::PictureMode::kTopLeft});
    for (const POINT at : {POINT{0, 0}, POINT{s.width / 2, s.height / 2}, POINT{s.width - 1, s.height - 1}}) {
      EXPECT_TRUE(testpictures::Near(DcPixel(s.picture, at.x, at.y), Behind(s.window, at.x, at.y), 4))
          << at.x << "," << at.y;
    }
  }

  window.DispatchNavigationItem(2);
  gui::Form* tool = t.shell->SelectionWindow();
  ASSERT_NE(tool, nullptr);
  {
    SCOPED_TRACE("selection window's pages: a rectangle, bordered, its picture tiled");
    // The method pages show for a method that has one.
    Click(tool->Get<gui::RadioButton>("不定位单选框").Hwnd());
    ASSERT_TRUE(tool->Get<gui::TabControl>("选号夹").Visible());
    const PanelShot s = ShotOf(tool->Get<gui::TabControl>("选号夹").Hwnd(), "panel-selection-pages");
    ASSERT_NE(s.picture, nullptr);
    ExpectMadeWith(s.window, {controls::PanelShape::kRectangle, true, 0x80A080, true, controls::PictureMode::kTiled});
    ExpectBorder(s);
    // The page shown is the panel's body: it paints the panel's picture,
    // not a colour of its own over it.
    HWND page = nullptr;
    for (HWND c = FindWindowExW(s.window, nullptr, nullptr, nullptr); c; c = FindWindowExW(s.window, c, nullptr, nullptr)) {
      if (IsWindowVisible(c)) page = c;
    }
    ASSERT_NE(page, nullptr);
    RECT page_rect{}, panel_rect{}, page_client{};
    GetWindowRect(page, &page_rect);
    GetWindowRect(s.window, &panel_rect);
    GetClientRect(page, &page_client);
    HDC screen = GetDC(nullptr);
    HDC painted = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, page_client.right, page_client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(painted, bitmap);
    SendMessageW(page, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted), PRF_CLIENT);
    const int dx = page_rect.left - panel_rect.left, dy = page_rect.top - panel_rect.top;
    for (const POINT at : {POINT{page_client.right / 2, page_client.bottom / 2}, POINT{page_client.right - 4, 3},
                           POINT{3, page_client.bottom - 4}}) {
      EXPECT_TRUE(testpictures::Near(DcPixel(painted, at.x, at.y), DcPixel(s.picture, dx + at.x, dy + at.y), 3))
          << at.x << "," << at.y << ": " << std::hex << DcPixel(painted, at.x, at.y) << " over "
          << DcPixel(s.picture, dx + at.x, dy + at.y);
    }
    SelectObject(painted, old);
    DeleteObject(bitmap);
    DeleteDC(painted);
  }
  {
    SCOPED_TRACE("selection window's result panel: rounded, washed white at alpha 180");
    const PanelShot s = ShotOf(tool->Get<gui::Canvas>("画板3").Hwnd(), "panel-selection-result");
    ASSERT_NE(s.picture, nullptr);
    ExpectMadeWith(s.window,
                   {controls::PanelShape::kRoundedRectangle, false, 0, true, controls::PictureMode::kStretched, 5});
    const controls::PanelLook& look = controls::ControlOf<controls::SkinPanel>(s.window)->Look();
    EXPECT_EQ(look.gloss_colour_1, 0xFFFFFFu);
    EXPECT_EQ(look.gloss_colour_2, 0xFFFFFFu);
    EXPECT_EQ(look.gloss_alpha_1, 180);
    EXPECT_EQ(look.gloss_alpha_2, 180);
    ExpectRoundedCorner(s);
    // Whatever lies under the wash keeps at most 75 / 255: every channel at least 180.
    for (const POINT at : {POINT{s.width / 2, s.height / 2}, POINT{4, s.height / 2}, POINT{s.width - 5, s.height / 3}}) {
      const std::uint32_t seen = DcPixel(s.picture, at.x, at.y);
      EXPECT_TRUE(EveryChannel(seen, [](int c) { return c >= 178; })) << at.x << "," << at.y << ": " << std::hex << seen;
    }
  }

  bool notice_seen = false;
  NoticeAnswer::inspect = [&](gui::Form& notice) {
    SCOPED_TRACE("notice box: rounded, its picture stretched");
    notice_seen = true;
    const PanelShot s = ShotOf(notice.Get<gui::PictureBox>("图片框1").Hwnd(), "panel-notice");
    ASSERT_NE(s.picture, nullptr);
    ExpectMadeWith(s.window, {controls::PanelShape::kRoundedRectangle, false, 0, true, controls::PictureMode::kStretched});
    ExpectRoundedCorner(s);
  };
  NoticeAnswer::Arm("按钮1");
  ShowNoticeBox(t.main, "", "测试通知", "");
  NoticeAnswer::inspect = nullptr;
  EXPECT_TRUE(notice_seen);
}

}  // namespace
}  // namespace app
