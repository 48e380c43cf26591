/*
 * Runs the preparation and the shut-down on real database files in a temporary folder. The fixture
 * generates two kept histories and the number pool, a test prepares the working files from them,
 * and Dump turns databases into text rows for comparison. The open databases and the current one
 * are state of recorddb shared by all this code, so Dump restores what it changes and each test
 * ends by closing everything. The calls under test take pause_, which the fixture holds for its
 * whole life.
 */
#include "app/core/working_files.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/startup.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using config::Game;
using text::Gbk;

class WorkingFiles : public ::testing::Test {
 protected:
  // Also called by TheFailedStepIsNamed before each case, to replace the shipped files the case
  // before has spoiled.
  void SetUp() override {
    // The two histories differ in fields, length and last issue (2026003 and 2026102), so a
    // working set made from the wrong game's file cannot pass.
    WriteHistory("3d.dat", "issue,number,test,machine,ball\n2026001,123,456,1,2\n2026002,007,111,1,1\n"
                           "2026003,999,000,2,2\n");
    WriteHistory("p3.dat", "issue,number\n2026101,555\n2026102,556\n");
    ASSERT_EQ(make_data::WriteAllNumbers(dir_ / "all.dat").exit_code, 0);
  }
  // Runs before the fixture's members are destroyed, so the databases are closed while folder_
  // still exists.
  void TearDown() override { recorddb::CloseAllDatabases(); }

  void WriteHistory(const std::string& name, std::string_view csv) {
    const make_data::Result r = make_data::WriteHistoryFromCsv(csv, dir_ / name);
    ASSERT_EQ(r.exit_code, 0) << r.message;
  }

  // Every record of an open or closed database as "field|field|...", and
  // its field names first.
  std::vector<std::string> Dump(const fs::path& file) {
    // Noted before OpenDatabase changes them. The file is closed again only if it was closed
    // before, and the former current database is selected last, so checks after a dump still see
    // the state the preparation left.
    const fs::path current = recorddb::GetCurrentDatabase();
    const bool was_open = recorddb::IsDatabaseOpen(file);
    std::vector<std::string> rows;
    EXPECT_TRUE(recorddb::OpenDatabase(file, config::BuildDatabasePassword()));
    std::string names;
    for (const std::string& name : recorddb::FieldNames()) names += name + "|";
    rows.push_back(names);
    for (recorddb::FirstRecord(); !recorddb::AfterLast(); recorddb::Skip()) {
      std::string row;
      // Field numbers start at 1, so the last one equals FieldCount().
      for (int f = 1; f <= recorddb::FieldCount(); ++f) row += std::string(recorddb::ReadField(f)) + "|";
      rows.push_back(row);
    }
    if (!was_open) recorddb::CloseDatabase(file);
    if (!current.empty()) recorddb::SetCurrentDatabase(current);
    return rows;
  }

  testsupport::TempFolder folder_{"app-core"};
  const fs::path dir_ = folder_.path();
  // No table worker runs here; the preparation still wants it held.
  stats::WorkerControl worker_;
  // Declared after worker_, so it is made after it and released before it.
  stats::WorkerPause pause_ = worker_.Pause();
};

TEST_F(WorkingFiles, ThreeDimensionalGameMakesTheWorkingSetFromItsHistory) {
  std::string error;
  const std::optional<WorkingDatabases> w = PrepareWorkingDatabases(pause_, dir_, Game::kThreeD, &error);
  ASSERT_TRUE(w.has_value()) << Gbk(error);
  EXPECT_EQ(w->last_issue_number, "2026003");
  // "03.dat" is open and current; the pool and the working history stay open.
  EXPECT_EQ(recorddb::GetCurrentDatabase(), dir_ / "03.dat");
  EXPECT_TRUE(recorddb::IsDatabaseOpen(dir_ / "all.dat"));
  EXPECT_TRUE(recorddb::IsDatabaseOpen(dir_ / "pl3.dat"));

  const std::vector<std::string> history = Dump(dir_ / "3d.dat");
  // One row of field names and three records.
  EXPECT_EQ(history.size(), 4u);
  EXPECT_EQ(Dump(dir_ / "pl3.dat"), history);
  EXPECT_EQ(Dump(dir_ / "03.dat"), history);
  EXPECT_EQ(Gbk(history[0]), Gbk("试机号|期号|开奖号|机|球|"));
  const std::vector<std::string> pool = Dump(dir_ / "tj.dat");
  // The field name row and the thousand numbers from 000 to 999, which puts number n at index n +
  // 1.
  ASSERT_EQ(pool.size(), 1001u);
  EXPECT_EQ(Gbk(pool[0]), Gbk("开奖号|"));
  EXPECT_EQ(pool[1], "000|");
  EXPECT_EQ(pool[1000], "999|");
}

TEST_F(WorkingFiles, PickThreeMakesTheWorkingSetFromItsHistory) {
  std::string error;
  const std::optional<WorkingDatabases> w = PrepareWorkingDatabases(pause_, dir_, Game::kPickThree, &error);
  ASSERT_TRUE(w.has_value()) << Gbk(error);
  EXPECT_EQ(w->last_issue_number, "2026102");
  EXPECT_EQ(Dump(dir_ / "pl3.dat"), Dump(dir_ / "p3.dat"));
  EXPECT_EQ(Dump(dir_ / "03.dat"), Dump(dir_ / "p3.dat"));
}

// A filter run outside the window makes the working history alone, from a
// kept history of another folder, which stays as it was.
TEST_F(WorkingFiles, TheWorkingHistoryAloneComesFromAKeptHistoryElsewhere) {
  const fs::path run = dir_ / "run";
  fs::create_directories(run);
  const std::vector<std::string> kept = Dump(dir_ / "p3.dat");
  std::string error;
  // Starts at a failure value, so kNone below proves that a successful call resets it.
  PrepareStep step = PrepareStep::kCheckHistory;
  const std::optional<WorkingDatabases> w = PrepareWorkingHistory(pause_, dir_ / "p3.dat", run, &error, &step);
  ASSERT_TRUE(w.has_value()) << Gbk(error);
  EXPECT_EQ(step, PrepareStep::kNone);
  EXPECT_EQ(w->last_issue_number, "2026102");
  EXPECT_EQ(recorddb::GetCurrentDatabase(), run / "pl3.dat");
  EXPECT_EQ(Dump(run / "pl3.dat"), kept);
  EXPECT_EQ(Dump(dir_ / "p3.dat"), kept);
  std::vector<std::string> made;
  for (const fs::directory_entry& e : fs::directory_iterator(run)) made.push_back(e.path().filename().string());
  // The exact listing also shows that neither "tj.dat" nor "03.dat" was made.
  EXPECT_EQ(made, std::vector<std::string>{"pl3.dat"});
}

TEST_F(WorkingFiles, AnEmptyHistoryHasNoLastIssue) {
  // A history without records passes the history check: the preparation succeeds with an empty
  // issue, so a caller tells it from a failure by has_value() and not by the text.
  ASSERT_EQ(make_data::WriteEmptyHistory(dir_ / "3d.dat").exit_code, 0);
  std::string error;
  const std::optional<WorkingDatabases> w = PrepareWorkingDatabases(pause_, dir_, Game::kThreeD, &error);
  ASSERT_TRUE(w.has_value()) << Gbk(error);
  EXPECT_EQ(w->last_issue_number, "");
  EXPECT_EQ(recorddb::RecordCount(), 0);
}

TEST_F(WorkingFiles, TheFailedStepIsNamed) {
  const std::string password = config::BuildDatabasePassword();
  struct Case {
    const char* what;
    // Runs after SetUp has made sound files, and damages just what its case is about.
    std::function<void()> spoil;
    PrepareStep step;
    const char* message;
    // Whether the step is one of the working history's alone, which then
    // fails there in the same way.
    bool of_history = false;
  };
  const Case cases[] = {
      {"no game history", [&] { fs::remove(dir_ / "3d.dat"); }, PrepareStep::kCopyGameHistory,
       "无法把 3d.dat 复制为 pl3.dat", true},
      // An old working history that start-up could not delete is not taken
      // for this run's.
      {"no game history, an old working one",
       [&] {
         // The old file is a sound history that would open and pass the check. Only stopping at
         // the failed copy keeps its draws out of this run.
         fs::copy_file(dir_ / "p3.dat", dir_ / "pl3.dat");
         fs::remove(dir_ / "3d.dat");
       },
       PrepareStep::kCopyGameHistory, "无法把 3d.dat 复制为 pl3.dat", true},
      {"no number pool", [&] { fs::remove(dir_ / "all.dat"); }, PrepareStep::kOpenAllNumbers,
       "无法打开数据文件 all.dat：数据文件不存在"},
      {"pool with another password",
       [&] { ASSERT_TRUE(recorddb::CreateDatabase(dir_ / "all.dat", {"开奖号"}, "other")); },
       PrepareStep::kOpenAllNumbers, "无法打开数据文件 all.dat：数据文件密码错误"},
      {"pool without its field",
       [&] { ASSERT_TRUE(recorddb::CreateDatabase(dir_ / "all.dat", {"号码"}, password)); },
       PrepareStep::kWritePool, "无法写入数据文件 tj.dat"},
      {"damaged history", [&] { ASSERT_TRUE(fileio::WriteFileAtomically(dir_ / "3d.dat", "TDRECDB\x1A junk")); },
       PrepareStep::kOpenWorkingHistory, "无法打开数据文件 pl3.dat：数据文件已损坏", true},
      // Databases of another kind open like a history; the check refuses
      // them and names the file.
      {"the numbers over the history", [&] { ASSERT_TRUE(fileio::CopyFileReplacing(dir_ / "all.dat", dir_ / "3d.dat")); },
       PrepareStep::kCheckHistory, "数据文件 3d.dat 不是本游戏的开奖数据（历史数据缺少字段“试机号”），程序没有使用它",
       true},
      {"a five-digit history",
       [&] {
         // Made under another name and then copied over "3d.dat", so the file is a well-formed
         // database whose five-digit numbers are what gets it refused.
         WriteHistory("five.dat", "issue,number\n2026001,12345\n");
         ASSERT_TRUE(fileio::CopyFileReplacing(dir_ / "five.dat", dir_ / "3d.dat"));
       },
       PrepareStep::kCheckHistory,
       "数据文件 3d.dat 不是本游戏的开奖数据（第1条记录：开奖号“12345”不是3位数字），程序没有使用它", true},
      {"shown history cannot be written", [&] { fs::create_directories(dir_ / "03.dat" / "inside"); },
       PrepareStep::kWriteShownHistory, "无法写入数据文件 03.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.spoil();
    // Taken after the spoiling, so the later comparisons show that the preparation left even a bad
    // history untouched. It is empty where the case removed the file, which must then stay absent.
    const std::optional<std::string> kept = fileio::ReadWholeFile(dir_ / "3d.dat");
    std::string error;
    PrepareStep step = PrepareStep::kNone;
    EXPECT_FALSE(PrepareWorkingDatabases(pause_, dir_, Game::kThreeD, &error, &step).has_value());
    EXPECT_EQ(step, c.step);
    EXPECT_EQ(Gbk(error), Gbk(c.message));
    EXPECT_EQ(fileio::ReadWholeFile(dir_ / "3d.dat"), kept);
    recorddb::CloseAllDatabases();
    DeleteWorkingFiles(dir_);
    // The last case puts a folder with content at this path, which takes remove_all to clear; an
    // absent path is no error.
    fs::remove_all(dir_ / "03.dat");
    if (c.of_history) {
      // An old working history there is not taken for this run's either.
      const fs::path run = dir_ / "run";
      fs::create_directories(run);
      // A sound old "pl3.dat" is planted for each of these cases, so success here would mean that
      // its draws had been used.
      ASSERT_TRUE(fileio::CopyFileReplacing(dir_ / "p3.dat", run / "pl3.dat"));
      error.clear();
      // Cleared together with the message, so that the results of the first call cannot satisfy
      // the checks of the second.
      step = PrepareStep::kNone;
      EXPECT_FALSE(PrepareWorkingHistory(pause_, dir_ / "3d.dat", run, &error, &step).has_value());
      EXPECT_EQ(step, c.step);
      EXPECT_EQ(Gbk(error), Gbk(c.message));
      EXPECT_EQ(fileio::ReadWholeFile(dir_ / "3d.dat"), kept);
      recorddb::CloseAllDatabases();
      fs::remove_all(run);
    }
  }
}

TEST_F(WorkingFiles, ShutDownClosesEverythingAndLeavesOnlyTheShippedFiles) {
  ASSERT_TRUE(PrepareWorkingDatabases(pause_, dir_, Game::kThreeD, nullptr).has_value());
  // The preparation does not make these three, so they are planted; otherwise finding them gone
  // would prove nothing.
  for (const char* stage : {"tmp.dat", "tjtp.dat", "swp.dat"}) {
    ASSERT_TRUE(fileio::WriteFileAtomically(dir_ / stage, "x"));
  }
  // An empty answer means that no working file resisted deletion.
  EXPECT_TRUE(CloseAndDeleteWorkingFiles(pause_, dir_).empty());
  EXPECT_TRUE(recorddb::GetCurrentDatabase().empty());
  for (std::string_view name : kWorkingFiles) EXPECT_FALSE(fs::exists(dir_ / std::string(name))) << name;
  for (const char* shipped : {"3d.dat", "p3.dat", "all.dat"}) EXPECT_TRUE(fs::exists(dir_ / shipped)) << shipped;
}

}  // namespace
}  // namespace shell
