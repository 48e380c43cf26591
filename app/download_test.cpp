// The program's download against native data servers on 127.0.0.1 over
// real HTTP (scripts/lib/with-data-servers starts them): a download brings
// the new draws and the notice; "中止" during a slow reply ends it at once
// and changes no file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "app/core/downloaded_history.hpp"
#include "app/notice_box.hpp"
#include "app/shell.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

// The run directory's shipped files and pictures, with an information
// database that lists `server`.
class ServedRun {
 public:
  explicit ServedRun(const std::string& server) : folder_("download") {
    for (const auto& entry : fs::directory_iterator(RUN_DIRECTORY)) {
      const fs::path name = entry.path().filename();
      if (entry.path().extension() == ".dat" || name == "res") {
        fs::copy(entry.path(), folder_.path() / name, fs::copy_options::recursive);
      }
    }
    const make_data::Result info = make_data::WriteInfo("V3.62\nfc3d\n" + server + "\n", folder_.path() / "vxkwz.dat");
    EXPECT_EQ(info.exit_code, 0) << info.message;
  }
  const fs::path& path() const { return folder_.path(); }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      if (entry.is_regular_file()) {
        files[entry.path().filename().string()] = fileio::ReadWholeFile(entry.path()).value_or("unreadable");
      }
    }
    return files;
  }
  int Draws(const std::string& name) const {
    return static_cast<int>(shell::DrawsInHistoryFile(folder_.path() / name).value_or(0));
  }

 private:
  testsupport::TempFolder folder_;
};

ShellOptions OptionsFor(const fs::path& run) {
  ShellOptions o;
  o.run_directory = run;
  o.end_process = [](int) {};
  return o;
}

// The program started over a run that lists one data server, with its main
// window up.
class ServedProgram {
 public:
  explicit ServedProgram(const std::string& server) : run_(server), shell_(OptionsFor(run_.path())) {}
  bool Start() {
    if (!shell_.LoadStartWindow()) return false;
    shell_.OnStartButtonClicked();
    return guitest::PumpUntil([&] { return shell_.MainWindow() && shell_.MainWindow()->Visible(); }, 3000);
  }
  const ServedRun& Run() const { return run_; }
  Shell& TheShell() { return shell_; }
  gui::Form& Main() const { return *shell_.MainWindow(); }
  DownloadPanel& Download() const { return shell_.Main()->Download(); }
  // The update panel's DataChangedFlag, which a replacing download raises.
  bool UpdateFlag() const { return shell_.Main()->Update().DataChanged(); }
  std::string Label() const { return Main().Get<gui::Label>("提示标签").Text(); }
  // Starts a download and waits until it talks to the server.
  bool StartDownload() {
    Download().OnDownloadButtonClicked();
    return guitest::PumpUntil([&] { return Label() == "开始连接服务器"; });
  }
  void Exit() {
    gui::Form& main = Main();
    shell_.OnExitMenuSelected();
    EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
  }

 private:
  ServedRun run_;
  Shell shell_;
};

// Closes the next notice box with its caption's close button as soon as it
// shows, keeping its text and what its picture box shows.
testpictures::Pixels g_notice_picture;
std::string CloseNextNotice(const std::function<void()>& show) {
  static std::string seen;
  static int ticks_shown = 0;
  seen.clear();
  ticks_shown = 0;
  g_notice_picture = {};
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    gui::Form* notice = OpenNoticeWindow();
    // Read a few ticks after it showed, when it is painted.
    if (!notice || !IsWindowVisible(notice->Hwnd()) || !seen.empty() || ++ticks_shown < 10) return;
    seen = notice->Get<gui::Label>("透明标签1").Text();
    const gui::PictureBox& picture = notice->Get<gui::PictureBox>("图片框1");
    RedrawWindow(notice->Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    g_notice_picture = testpictures::ReadScreen(picture.Hwnd());
    PostMessageW(notice->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  show();
  KillTimer(nullptr, timer);
  return seen;
}

const char* Server(const char* variable) {
  const char* base = std::getenv(variable);
  return base && *base ? base : nullptr;
}

TEST(Download, BringsTheNewDrawsAndTheNoticeIntoTheWorkingHistory) {
  const char* base = Server("DATA_SERVER_BASE");
  if (!base) GTEST_SKIP() << "no data server (scripts/lib/with-data-servers starts one)";
  ServedProgram program(base);
  const int kept = program.Run().Draws("3d.dat");
  ASSERT_GT(kept, 0);
  ASSERT_TRUE(program.Start());
  ASSERT_EQ(program.TheShell().DataServers().size(), 1u);
  DownloadPanel& download = program.Download();
  const std::string kept_bytes = program.Run().Files()["3d.dat"];

  EXPECT_EQ(download.Button().Text(), "下载");
  download.OnDownloadButtonClicked();
  EXPECT_EQ(download.Button().Text(), "中止");
  EXPECT_TRUE(download.Running());
  ASSERT_TRUE(guitest::PumpUntil([&] { return program.Label() == "下载完毕！"; }, 3000)) << Gbk(program.Label());
  EXPECT_TRUE(guitest::PumpUntil([&] { return !download.Running(); }));
  EXPECT_EQ(Gbk(program.Main().Get<gui::EditBox>("编辑框2").Text()), Gbk("今日公告：新一期数据已更新"));
  EXPECT_FALSE(download.Button().Visible());
  EXPECT_EQ(download.Button().Text(), "下载");
  EXPECT_TRUE(program.UpdateFlag());
  EXPECT_EQ(program.Run().Draws("pl3.dat"), kept + 3);
  // The kept history changes only when the user leaves the panel.
  EXPECT_EQ(program.Run().Files()["3d.dat"], kept_bytes);
  EXPECT_FALSE(fs::exists(program.Run().path() / "swp.dat"));

  // Leaving the panel keeps the downloaded history and shows the first
  // table over it, ending on the server's last draw (its third new one).
  program.TheShell().Main()->Update().OnBackClicked();
  EXPECT_FALSE(program.UpdateFlag());
  EXPECT_EQ(program.Run().Draws("3d.dat"), kept + 3);
  EXPECT_EQ(program.TheShell().TableMenu().CurrentGroup(), 0);
  EXPECT_EQ(program.TheShell().TableMenu().CurrentItem(), 0);
  const std::string& last_issue = program.TheShell().LastIssueNumber();
  ASSERT_EQ(last_issue.size(), 7u);
  const grid::GridModel& shown = program.TheShell().VisibleGrid()->Model();
  const int last_row = program.TheShell().Driver()->ShownDrawCount() + 1;
  EXPECT_EQ(shown.ReadCell(last_row, 0), last_issue.substr(2));
  EXPECT_EQ(shown.ReadCell(last_row, 1), "369");
  program.Exit();
}

TEST(Download, AbortDuringASlowReplyEndsAtOnceAndChangesNothing) {
  const char* base = Server("DATA_SERVER_SLOW_BASE");
  if (!base) GTEST_SKIP() << "no data server (scripts/lib/with-data-servers starts one)";
  ServedProgram program(base);
  ASSERT_TRUE(program.Start());
  gui::PictureBox& progress = program.Main().Get<gui::PictureBox>("更新进度框");
  DownloadPanel& download = program.Download();
  const auto before = program.Run().Files();

  ASSERT_TRUE(program.StartDownload());
  EXPECT_TRUE(progress.Visible());
  EXPECT_TRUE(progress.Animating());
  // The server test has passed by now; the history reply is a minute away.
  guitest::PumpUntil([] { return false; }, 50);
  ASSERT_TRUE(download.Running());
  // Meanwhile "更新数据" (the navigation bar's third item) is refused.
  gui::PictureBox& panel = program.Main().Get<gui::PictureBox>("更新框");
  const bool shown = panel.Visible();
  EXPECT_EQ(Gbk(CloseNextNotice([&] { program.TheShell().Main()->DispatchNavigationItem(3); })),
            Gbk("正在更新数据中，请稍候  "));
  EXPECT_EQ(panel.Visible(), shown);
  ASSERT_TRUE(download.Running());
  const ULONGLONG start = GetTickCount64();
  download.OnDownloadButtonClicked();
  EXPECT_EQ(download.Button().Text(), "下载");
  EXPECT_EQ(program.Label(), "");
  EXPECT_FALSE(progress.Visible());
  EXPECT_FALSE(download.Running());
  // The worker's GET was cut off under it: its thread ends at once.
  download.StopAndWait();
  EXPECT_LT(GetTickCount64() - start, 3000u) << "the aborted download's thread ran on";
  guitest::Pump();
  EXPECT_FALSE(program.UpdateFlag());
  EXPECT_EQ(program.Label(), "");
  EXPECT_TRUE(program.Run().Files() == before);

  // The end of the program in the middle of a download waits for it, and
  // not for the server.
  ASSERT_TRUE(program.StartDownload());
  guitest::PumpUntil([] { return false; }, 50);
  ASSERT_TRUE(download.Running());
  const ULONGLONG end = GetTickCount64();
  program.Exit();
  EXPECT_LT(GetTickCount64() - end, 5000u);
  for (const char* f : {"03.dat", "tj.dat", "pl3.dat", "swp.dat"}) {
    EXPECT_FALSE(fs::exists(program.Run().path() / f)) << f;
  }
  EXPECT_EQ(program.Run().Files()["3d.dat"], before.at("3d.dat"));
}

TEST(Download, AServerThatNeverAnswersOrNoServerAtAllIsSaidAndChangesNothing) {
  const char* silent = Server("DATA_SERVER_SILENT_BASE");
  if (!silent) GTEST_SKIP() << "no data server (scripts/lib/with-data-servers starts one)";
  struct Case {
    std::string server;
    const char* label;
  } cases[] = {
      // Ends at the client's own time-out.
      {silent, "数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！"},
      // Nothing listens on port 1 of this machine: the history request then reaches no server.
      {"http://127.0.0.1:1", "数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！"},
  };
  for (const Case& c : cases) {
    ServedProgram program(c.server);
    ASSERT_TRUE(program.Start());
    DownloadPanel& download = program.Download();
    const auto before = program.Run().Files();
    download.OnDownloadButtonClicked();
    // The program stays responsive meanwhile: its window events run here.
    const ULONGLONG start = GetTickCount64();
    ASSERT_TRUE(guitest::PumpUntil([&] { return !download.Running(); }, 4000)) << c.server;
    std::cout << "[ log      ] " << c.server << ": the download ended after " << GetTickCount64() - start << " ms\n";
    guitest::Pump();
    EXPECT_EQ(Gbk(program.Label()), Gbk(c.label)) << c.server;
    EXPECT_EQ(download.Button().Text(), "下载");
    EXPECT_TRUE(download.Button().Visible());
    EXPECT_FALSE(program.UpdateFlag());
    EXPECT_TRUE(program.Run().Files() == before) << c.server;
    program.Exit();
  }
}

TEST(Download, AHistoryThatRewritesAKeptDrawIsRefusedByNameAndChangesNoByte) {
  const char* base = Server("DATA_SERVER_REWRITTEN_BASE");
  const char* issue = Server("DATA_SERVER_REWRITTEN_ISSUE");
  if (!base || !issue) GTEST_SKIP() << "no data server (scripts/lib/with-data-servers starts one)";
  ServedProgram program(base);
  ASSERT_TRUE(program.Start());
  DownloadPanel& download = program.Download();
  const auto before = program.Run().Files();
  download.OnDownloadButtonClicked();
  ASSERT_TRUE(guitest::PumpUntil([&] { return !download.Running(); }, 4000));
  guitest::Pump();
  EXPECT_EQ(Gbk(program.Label()),
            Gbk("下载失败：服务器第" + std::string(issue) + "期的数据与本机不同，本机数据未改动。"));
  EXPECT_TRUE(download.Button().Visible());
  EXPECT_FALSE(program.UpdateFlag());
  EXPECT_TRUE(program.Run().Files() == before);
  program.Exit();
}

TEST(Download, AServerTextAskingForAnUpgradeIsOfferedInTheNoticeBox) {
  const char* base = Server("DATA_SERVER_UPGRADE_BASE");
  if (!base) GTEST_SKIP() << "no data server (scripts/lib/with-data-servers starts one)";
  ServedProgram program(base);
  ASSERT_TRUE(program.Start());
  DownloadPanel& download = program.Download();
  const auto before = program.Run().Files();
  // Declined: the panel is idle again, nothing changed.
  const std::string offer = CloseNextNotice([&] {
    download.OnDownloadButtonClicked();
    guitest::PumpUntil([&] { return !download.Running() && !OpenNoticeWindow(); }, 3000);
  });
  // The text less "友情提示：", wrapped by 40 bytes.
  EXPECT_EQ(Gbk(offer), Gbk("本软件有新版本，请立刻升级后再下载数据   \r\n"));
  // The offer shows its own picture, not the notice's default one.
  const testpictures::Pixels offer_picture = g_notice_picture;
  if (const char* folder = std::getenv("SKIN_SHOTS")) {
    testpictures::SavePng(offer_picture, fs::path(folder) / "upgrade_offer_picture.png");
  }
  CloseNextNotice([&] { ShowNoticeBox(&program.Main(), "", "x", ""); });
  const testpictures::Pixels plain_picture = g_notice_picture;
  ASSERT_GT(offer_picture.rgb.size(), 1000u);
  ASSERT_EQ(offer_picture.rgb.size(), plain_picture.rgb.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < offer_picture.rgb.size(); ++i) {
    differing += !testpictures::Near(offer_picture.rgb[i], plain_picture.rgb[i], 40);
  }
  EXPECT_GT(differing, offer_picture.rgb.size() / 20) << "the upgrade offer's picture";
  EXPECT_EQ(program.Label(), "");
  EXPECT_EQ(download.Button().Text(), "下载");
  EXPECT_FALSE(program.Main().Get<gui::PictureBox>("更新进度框").Visible());
  EXPECT_FALSE(program.UpdateFlag());
  EXPECT_TRUE(program.Run().Files() == before);
  program.Exit();
}

}  // namespace
}  // namespace app
