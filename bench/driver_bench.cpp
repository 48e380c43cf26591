// Every table that exists, built through the table driver as the
// background builder builds them: frame, routines, edition columns, the
// cache file. Over a history of 10,000 draws with the full pool of 1,000
// numbers, 60 draws shown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/menu/menu.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_driver.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kDraws = 10000;
constexpr std::string_view kPassword = "bench";

// Writes the last three decimal digits with leading zeros: 7 gives "007", and 1234 gives "234"
// because each digit is taken modulo 10.
std::string Number(unsigned value) {
  return {static_cast<char>('0' + value / 100 % 10), static_cast<char>('0' + value / 10 % 10),
          static_cast<char>('0' + value % 10)};
}

// A run directory with the history and the pool, removed at the end.
class RunDirectory {
 public:
  // Leaves the history open when it returns, so an object of this class stands for open databases
  // as well as files on disk.
  RunDirectory() : path_(fs::temp_directory_path() / "driver-bench") {
    fs::remove_all(path_);
    fs::create_directories(path_);
    const fs::path history = path_ / "03.dat";
    recorddb::CreateDatabase(history, {"试机号", "期号", "开奖号", "机", "球"}, kPassword);
    recorddb::OpenDatabase(history, kPassword);
    // A linear congruential generator with a fixed seed, so each run builds the same history.
    // Unsigned arithmetic wraps modulo 2^32 by definition. The upper 16 bits are used because the
    // low bits of such a generator repeat after short periods.
    unsigned x = 12345;
    for (int r = 0; r < kDraws; ++r) {
      x = x * 1103515245u + 12345u;
      const unsigned test = x >> 16;
      x = x * 1103515245u + 12345u;
      // The first and third fields come from two successive generator steps, so they differ in
      // general.
      recorddb::AddRecord({Number(test % 1000), std::to_string(2000001 + r), Number((x >> 16) % 1000), "1", "1"});
    }
    recorddb::CloseDatabase(history);
    const fs::path pool = path_ / "tj.dat";
    recorddb::CreateDatabase(pool, {"开奖号"}, kPassword);
    recorddb::OpenDatabase(pool, kPassword);
    for (unsigned n = 0; n < 1000; ++n) recorddb::AddRecord({Number(n)});
    recorddb::CloseDatabase(pool);
    recorddb::OpenDatabase(history, kPassword);
  }
  // Databases are closed before their files are removed, since some platforms refuse to delete an
  // open file. The error_code overload keeps a failed removal from throwing out of the destructor.
  ~RunDirectory() {
    recorddb::CloseAllDatabases();
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_BuildEveryTable(benchmark::State& state) {
  // Declared first and so destroyed last: the driver is gone before the databases are closed and
  // the folder is removed.
  RunDirectory run;
  menu::MenuModel menu;
  stats::BuildTableMenu(menu);
  stats::ApplyEditionMenuStates(menu, stats::Edition::kZorbin);
  const stats::TableDispatch& dispatch = stats::StandardTableDispatch();
  std::vector<int> tables;
  // Entries without routines are left out, as there is nothing to build for them.
  for (const stats::TableEntry& e : dispatch.Entries()) {
    if (e.HasRoutines()) tables.push_back(e.number);
  }
  stats::DriverSettings settings;
  settings.run_directory = run.path();
  settings.database_password = std::string(kPassword);
  stats::TableDriver driver(settings, dispatch, menu);
  driver.SetShownDrawCount(60);
  {
    // SetDigitClasses asks for a pause of the worker as its argument. The block ends that pause's
    // lifetime before the timed builds begin.
    stats::DigitClasses classes;
    classes.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB,
                                  stats::kDefaultCustomClassC);
    const stats::WorkerPause pause = driver.PauseWorker();
    driver.SetDigitClasses(pause, std::move(classes));
  }
  stats::ResetTableCacheFolders(run.path(), 1);
  stats::BuildOptions options;
  // With reuse on, a table saved in one iteration could be taken from its cache file in the next,
  // and the build itself would not be measured.
  options.reuse_cached = false;
  for (auto _ : state) {
    // One iteration covers the whole list, so the reported time is for all tables together;
    // dividing it by the "tables" counter gives the mean per table.
    for (int n : tables) {
      if (driver.BuildStatisticsTable(n, options) != stats::TableBuildOutcome::kSaved) {
        state.SkipWithError("a table was not built");
        return;
      }
    }
    benchmark::DoNotOptimize(driver.BuildGrid().RowCount());
  }
  state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_BuildEveryTable)->Unit(benchmark::kMillisecond);

}  // namespace
