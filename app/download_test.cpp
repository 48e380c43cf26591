// The program's download against native data servers on 127.0.0.1 over
// real HTTP (scripts/lib/with-data-servers starts them): a download brings
// the new draws and the notice; "中止" during a slow reply ends it at once
// and changes no file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "app/config/product_config.hpp"
#include "app/shell.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/recorddb/database_file.hpp"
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
  // Draws of a history file, read without the record database's cursor.
  int Draws(const std::string& name) const {
    const std::string bytes = fileio::ReadWholeFile(folder_.path() / name).value_or("");
    recorddb::RecordTable table;
    recorddb::Credentials credentials;
    const std::string password = config::BuildDatabasePassword();
    const std::string_view view = password;
    if (recorddb::DecodeDatabase(bytes, &view, table, credentials) != recorddb::OpenError::kNone) return -1;
    return static_cast<int>(table.record_count());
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

// The main window up over `run`.
bool StartMainWindow(Shell& shell) {
  if (!shell.LoadStartWindow()) return false;
  shell.OnStartButtonClicked();
  return guitest::PumpUntil([&] { return shell.MainWindow() && shell.MainWindow()->Visible(); }, 3000);
}

const char* Server(const char* variable) {
  const char* base = std::getenv(variable);
  return base && *base ? base : nullptr;
}

TEST(Download, BringsTheNewDrawsAndTheNoticeIntoTheWorkingHistory) {
  const char* base = Server("DATA_SERVER_BASE");
  if (!base) GTEST_SKIP() << "no data server (scripts/lib/with-data-servers starts one)";
  ServedRun run(base);
  const int kept = run.Draws("3d.dat");
  ASSERT_GT(kept, 0);
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartMainWindow(shell));
  ASSERT_EQ(shell.DataServers().size(), 1u);
  gui::Form& main = *shell.MainWindow();
  DownloadPanel& download = shell.Main()->Download();
  const std::string kept_bytes = run.Files()["3d.dat"];

  EXPECT_EQ(download.Button().Text(), "下载");
  download.OnDownloadButtonClicked();
  EXPECT_EQ(download.Button().Text(), "中止");
  EXPECT_TRUE(download.Running());
  ASSERT_TRUE(guitest::PumpUntil([&] { return main.Get("提示标签").Text() == "下载完毕！"; }, 3000))
      << Gbk(main.Get("提示标签").Text());
  EXPECT_TRUE(guitest::PumpUntil([&] { return !download.Running(); }));
  EXPECT_EQ(Gbk(main.Get("编辑框2").Text()), Gbk("今日公告：新一期数据已更新"));
  EXPECT_FALSE(download.Button().Visible());
  EXPECT_EQ(download.Button().Text(), "下载");
  EXPECT_TRUE(download.DataChanged());
  EXPECT_EQ(run.Draws("pl3.dat"), kept + 3);
  // The kept history changes only when the user leaves the panel.
  EXPECT_EQ(run.Files()["3d.dat"], kept_bytes);
  EXPECT_FALSE(fs::exists(run.path() / "swp.dat"));

  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
}

TEST(Download, AbortDuringASlowReplyEndsAtOnceAndChangesNothing) {
  const char* base = Server("DATA_SERVER_SLOW_BASE");
  if (!base) GTEST_SKIP() << "no data server (scripts/lib/with-data-servers starts one)";
  ServedRun run(base);
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartMainWindow(shell));
  gui::Form& main = *shell.MainWindow();
  DownloadPanel& download = shell.Main()->Download();
  const auto before = run.Files();

  download.OnDownloadButtonClicked();
  ASSERT_TRUE(guitest::PumpUntil([&] { return main.Get("提示标签").Text() == "开始连接服务器"; }));
  EXPECT_TRUE(main.Get("更新进度框").Visible());
  EXPECT_TRUE(main.Get("更新进度框").Animating());
  // The server test has passed by now; the history reply is a minute away.
  guitest::PumpUntil([] { return false; }, 50);
  ASSERT_TRUE(download.Running());
  const ULONGLONG start = GetTickCount64();
  download.OnDownloadButtonClicked();
  EXPECT_EQ(download.Button().Text(), "下载");
  EXPECT_EQ(main.Get("提示标签").Text(), "");
  EXPECT_FALSE(main.Get("更新进度框").Visible());
  EXPECT_FALSE(download.Running());
  // The worker's GET was cut off under it: its thread ends at once.
  download.StopAndWait();
  const ULONGLONG waited = GetTickCount64() - start;
  EXPECT_LT(waited, 3000u) << "the aborted download's thread ran on";
  guitest::Pump();
  EXPECT_FALSE(download.DataChanged());
  EXPECT_EQ(main.Get("提示标签").Text(), "");
  EXPECT_TRUE(run.Files() == before);

  // The end of the program in the middle of a download waits for it, and
  // not for the server.
  download.OnDownloadButtonClicked();
  ASSERT_TRUE(guitest::PumpUntil([&] { return main.Get("提示标签").Text() == "开始连接服务器"; }));
  guitest::PumpUntil([] { return false; }, 50);
  ASSERT_TRUE(download.Running());
  const ULONGLONG end = GetTickCount64();
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
  EXPECT_LT(GetTickCount64() - end, 5000u);
  for (const char* f : {"03.dat", "tj.dat", "pl3.dat", "swp.dat"}) EXPECT_FALSE(fs::exists(run.path() / f)) << f;
  EXPECT_EQ(run.Files()["3d.dat"], before.at("3d.dat"));
}

TEST(Download, AServerThatNeverAnswersEndsAtTheReceiveTimeOutAndChangesNothing) {
  const char* base = Server("DATA_SERVER_SILENT_BASE");
  if (!base) GTEST_SKIP() << "no data server (scripts/lib/with-data-servers starts one)";
  ServedRun run(base);
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartMainWindow(shell));
  gui::Form& main = *shell.MainWindow();
  DownloadPanel& download = shell.Main()->Download();
  const auto before = run.Files();
  download.OnDownloadButtonClicked();
  // The program stays responsive meanwhile: its window events run here.
  const ULONGLONG start = GetTickCount64();
  ASSERT_TRUE(guitest::PumpUntil([&] { return !download.Running(); }, 4000));
  std::cout << "[ log      ] the silent server's download ended after " << GetTickCount64() - start << " ms\n";
  guitest::Pump();
  EXPECT_EQ(Gbk(main.Get("提示标签").Text()),
            Gbk("数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！"));
  EXPECT_EQ(download.Button().Text(), "下载");
  EXPECT_FALSE(download.DataChanged());
  EXPECT_TRUE(run.Files() == before);
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
}

TEST(Download, NoServerReachedSaysSoAndChangesNothing) {
  // Nothing listens on port 1 of this machine.
  ServedRun run("http://127.0.0.1:1");
  Shell shell(OptionsFor(run.path()));
  ASSERT_TRUE(StartMainWindow(shell));
  gui::Form& main = *shell.MainWindow();
  DownloadPanel& download = shell.Main()->Download();
  const auto before = run.Files();
  download.OnDownloadButtonClicked();
  ASSERT_TRUE(guitest::PumpUntil([&] { return !download.Running(); }, 3000));
  guitest::Pump();
  EXPECT_EQ(Gbk(main.Get("提示标签").Text()), Gbk("错误！暂时无法连接数据服务器，请稍候再试...  "));
  EXPECT_EQ(download.Button().Text(), "下载");
  EXPECT_TRUE(download.Button().Visible());
  EXPECT_FALSE(download.DataChanged());
  EXPECT_TRUE(run.Files() == before);
  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
}

}  // namespace
}  // namespace app
