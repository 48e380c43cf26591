#pragma once
// What the driver's tests share: a run directory with a shown history and
// a pool, small tables of our own (a hundreds-digit table over the real
// statistics walk, and one that works until it is stopped), a timer and a
// progress bar that remember what they were told.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/menu/menu.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digits.hpp"
#include "stats/driver/pause.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_driver.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "tests/support/all_numbers.hpp"
#include "tests/support/temp_folder.hpp"

namespace stats::driver_test {

namespace fs = std::filesystem;

inline constexpr std::string_view kTestPassword = "driver-test";

// Calls of the hundreds table's routines, and whether the stoppable table
// is at work.
inline std::atomic<int> g_header_calls{0};
inline std::atomic<int> g_working{0};

// Ten columns "0".."9" after the fixed columns, one mark per draw.
inline void HundredsHeader(TableContext& t) {
  ++g_header_calls;
  t.grid->SetColumnCount(t.grid->FixedColumns() + 10);
  LayOutColumnGroup(*t.grid, {t.grid->FixedColumns(), "百    位", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
                              20, kGridBandColour});
}
inline void HundredsRows(TableContext& t) {
  for (int i = 1; i <= t.shown_draws; ++i) {
    if (t.StopRequested()) return;
    const std::string number(recorddb::ReadField(3));
    WriteDrawRowHeader(*t.grid, i, recorddb::ReadField(2), number);
    MarkCell(*t.grid, i + 1, t.grid->FixedColumns() + GetHundredsDigit(number), number.substr(0, 1));
    recorddb::Skip();
  }
}
inline BuildResult HundredsStatistics(TableContext& t) {
  StatGroup group = Columns(0, 10, std::make_shared<NumberLabelRule>(GetHundredsDigit));
  return ComputeTableStatistics(t.Walk(), std::span<const StatGroup>(&group, 1));
}
inline constexpr TableRoutines kHundredsTable = {HundredsHeader, HundredsRows, HundredsStatistics};

// Works until the stop flag is raised.
inline BuildResult WorkUntilStopped(TableContext& t) {
  g_working = 1;
  while (!t.StopRequested()) SleepMilliseconds(1);
  g_working = 0;
  return BuildResult::kStopped;
}
inline constexpr TableRoutines kStoppableTable = {HundredsHeader, nullptr, WorkUntilStopped};

class FakeTimer : public BuilderTimer {
 public:
  void SetPeriod(int milliseconds) override {
    period_ = milliseconds;
    ++calls_;
  }
  int Period() const { return period_; }
  int Calls() const { return calls_; }

 private:
  std::atomic<int> period_{0};
  std::atomic<int> calls_{0};
};

class FakeProgress : public BuilderProgress {
 public:
  void SetMaximum(int maximum) override { maximum_ = maximum; }
  void SetPosition(int position) override { position_ = position; }
  void SetVisible(bool visible) override { visible_ = visible ? 1 : 0; }
  std::atomic<int> maximum_{-1};
  std::atomic<int> position_{-1};
  std::atomic<int> visible_{-1};
};

inline void WaitForWorker(const TableDriver& driver) {
  while (driver.GetWorkerThreadState() == ThreadState::kRunning) SleepMilliseconds(1);
}

// A run directory with "03.dat" (draws "000".."999" cycling through the
// hundreds digit) and the full pool "tj.dat", a menu in the edition's
// states and a driver over a dispatch table the test fills.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_header_calls = 0;
    g_working = 0;
  }
  void TearDown() override {
    driver_.reset();
    recorddb::CloseAllDatabases();
  }

  void WriteHistory(int records) {
    const fs::path file = run_ / "03.dat";
    recorddb::CloseDatabase(file);
    ASSERT_TRUE(recorddb::CreateDatabase(file, {"试机号", "期号", "开奖号", "机", "球"}, kTestPassword));
    ASSERT_TRUE(recorddb::OpenDatabase(file, kTestPassword));
    for (int r = 1; r <= records; ++r) {
      const std::string number = std::to_string(r % 10) + "2" + std::to_string(r * 7 % 10);
      ASSERT_TRUE(recorddb::AddRecord({"", std::to_string(2026000 + r), number}));
    }
    ASSERT_TRUE(recorddb::CloseDatabase(file));
  }
  void WritePool() {
    const fs::path file = run_ / "tj.dat";
    ASSERT_TRUE(recorddb::CreateDatabase(file, {"开奖号"}, kTestPassword));
    ASSERT_TRUE(recorddb::OpenDatabase(file, kTestPassword));
    for (const std::string& n : testsupport::AllNumbers()) ASSERT_TRUE(recorddb::AddRecord({n}));
    ASSERT_TRUE(recorddb::CloseDatabase(file));
  }
  // The data, the menu and the driver; the shown history is opened as the
  // main window's first activation leaves it.
  void Start(Edition edition, int records = 80) {
    WriteHistory(records);
    WritePool();
    ASSERT_TRUE(recorddb::OpenDatabase(run_ / "03.dat", kTestPassword));
    BuildTableMenu(menu_);
    ApplyEditionMenuStates(menu_, edition);
    DriverSettings settings;
    settings.run_directory = run_;
    settings.edition = edition;
    settings.database_password = std::string(kTestPassword);
    settings.clock = [this] { return now_; };
    driver_ = std::make_unique<TableDriver>(settings, dispatch_, menu_);
    driver_->SetTimer(&timer_);
    driver_->SetProgress(&progress_);
    ResetTableCacheFolders(run_, 1);
  }
  TableDriver& driver() { return *driver_; }
  fs::path CacheFile(int group, int number) const { return TableCacheFile(run_, group, number); }
  bool Exists(const fs::path& file) const { return fs::exists(file); }

  testsupport::TempFolder folder_{"driver"};
  const fs::path run_ = folder_.path();
  TableDispatch dispatch_;
  menu::MenuModel menu_;
  FakeTimer timer_;
  FakeProgress progress_;
  long long now_ = 1'000'000;
  std::unique_ptr<TableDriver> driver_;
};

}  // namespace stats::driver_test
