// Every statistics table that exists, built by the driver's own build steps
// (frame, header, retitles, rows, statistics, the edition's column removal
// in the default edition and the finished layout) over a 10,000-draw
// history with the full candidate pool of 1,000 numbers, 60 draws shown.
// One benchmark a table, named by its number; the tables come from the
// driver's dispatch table, so a new table is measured as soon as it is
// wired in. The class tables see the default digit classes, the identity
// permutation and, for "Tav 二 码", the stage-1 choice "奇偶比例" "2:1".
//
// TABLES_BENCH_ITERATIONS=n runs every table exactly n times, so that two
// runs under callgrind with different counts (collecting BuildOnce) give the
// cost of one build apart from the one-time setup.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/driver/table_build.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "stats/tables/feature_tables/stage1_choice.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kDraws = 10000;
constexpr int kShown = 60;
const std::string kPassword = "bench-pool";

// The run directory with "03.dat" and "tj.dat", written once. Named by the
// process, so that two runs at once (a profile beside a timing run) never
// rewrite each other's databases midway.
const fs::path& RunDirectory() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("tables-bench-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    const fs::path history = d / "03.dat";
    recorddb::CreateDatabase(history, {"试机号", "期号", "开奖号", "机", "球"}, kPassword);
    recorddb::OpenDatabase(history, kPassword);
    char number[8];
    for (int i = 0; i < kDraws; ++i) {
      // A fixed, well-mixed sequence over all numbers.
      std::snprintf(number, sizeof number, "%03d", (i * 7919 + i / 1000 * 37) % 1000);
      recorddb::AddRecord({number, std::to_string(2002001 + i), number, "1", "1"});
    }
    recorddb::CloseDatabase(history);
    const fs::path pool = d / "tj.dat";
    recorddb::CreateDatabase(pool, {"开奖号"}, kPassword);
    recorddb::OpenDatabase(pool, kPassword);
    for (int i = 0; i < 1000; ++i) {
      std::snprintf(number, sizeof number, "%03d", i);
      recorddb::AddRecord({number});
    }
    recorddb::CloseDatabase(pool);
    // Written a while before the builds, as start-up writes them before the
    // first table is clicked.
    for (const fs::path& file : {history, pool}) {
      fs::last_write_time(file, fs::last_write_time(file) - std::chrono::minutes(1));
    }
    return d;
  }();
  // Removed again when the run ends.
  static const struct Remove {
    ~Remove() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } remove;
  return dir;
}

// One whole build, out of line so that a profile can collect it alone
// (callgrind --toggle-collect='*BuildOnce*'), apart from the setup.
[[gnu::noinline]] bool BuildOnce(const fs::path& history, stats::TableContext& table, const stats::TableEntry& entry) {
  table.declared.reset();
  recorddb::OpenDatabase(history, kPassword);
  const stats::TableGridBuild build = stats::BuildTableGrid(table, &entry, entry.group, entry.item);
  return build.fault == stats::TableGridFault::kNone && build.result == stats::BuildResult::kDone;
}

// `keep`: a build may reuse what the last build with the same inputs over
// the same history kept (a table shown again); without it every build is a
// first build (the first showing, or the first after the history changed).
void BuildTable(benchmark::State& state, const stats::TableEntry& entry, bool keep) {
  const bool kept_before = stats::KeepDeclaredResults(keep);
  const fs::path history = RunDirectory() / "03.dat";
  std::atomic<int> stop{0};
  grid::GridModel grid;
  stats::TableContext table;
  table.grid = &grid;
  table.shown_draws = kShown;
  table.first_shown_record = kDraws - kShown + 1;
  table.run_directory = RunDirectory();
  table.pool_password = kPassword;
  table.stop = &stop;
  // The class inputs as the main window hands them over before a build.
  table.digit_classes.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB,
                                            stats::kDefaultCustomClassC);
  table.digit_classes.SetShuffledDigits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  table.stage1 = {"奇偶比例", "2:1", false};
  for (auto _ : state) {
    if (!BuildOnce(history, table, entry)) state.SkipWithError("the build did not complete");
    benchmark::DoNotOptimize(grid.ReadCell(grid.RowCount() - 2, 5).data());
  }
  recorddb::CloseAllDatabases();
  stats::KeepDeclaredResults(kept_before);
}

const bool registered = [] {
  const char* iterations = std::getenv("TABLES_BENCH_ITERATIONS");
  for (const stats::TableEntry& entry : stats::StandardTableDispatch().Entries()) {
    if (!entry.routines.header || !entry.routines.rows || !entry.routines.statistics) continue;
    for (const bool keep : {true, false}) {
      const std::string name = (keep ? "BM_Table/" : "BM_TableFirstBuild/") + std::to_string(entry.number);
      auto* bench = benchmark::RegisterBenchmark(
          name.c_str(), [&entry, keep](benchmark::State& state) { BuildTable(state, entry, keep); });
      bench->Unit(benchmark::kMicrosecond);
      if (iterations) bench->Iterations(std::atoll(iterations));
    }
  }
  return true;
}();

}  // namespace
