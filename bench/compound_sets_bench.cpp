// Building each compound digit-set table as the driver does (frame, header,
// rows, statistics) over a 10,000-draw history with the full candidate pool
// of 1,000 numbers, 60 draws shown.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/tables/compound_sets/compound_sets.hpp"

namespace {

namespace fs = std::filesystem;

// The draw count feeds both the history's size and the first shown record, so the two stay in step
// when it changes.
constexpr int kDraws = 10000;
constexpr int kShown = 60;
const std::string kPassword = "bench-pool";

// The run directory with "03.dat" and "tj.dat", written once.
const fs::path& RunDirectory() {
  // The lambda initialises a static, so the files are written on the first call and later calls
  // get the same path. BuildTable makes that call before its timing loop, which keeps the writing
  // of 11,000 records out of the measured time.
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "compound-sets-bench";
    // Files left by an earlier run are removed first, so the databases are created in an empty
    // folder.
    fs::remove_all(d);
    fs::create_directories(d);
    const fs::path history = d / "03.dat";
    recorddb::CreateDatabase(history, {"试机号", "期号", "开奖号", "机", "球"}, kPassword);
    recorddb::OpenDatabase(history, kPassword);
    char number[8];
    // 7919 shares no factor with 1000, so each block of 1000 draws visits every number once, and i
    // / 1000 * 37 shifts the next block. Draw 1 gives 7919 % 1000 = 919, and draw 1000 gives
    // 7919037 % 1000 = 37, written "037". The largest product, 9999 * 7919, is about 79 million
    // and fits an int.
    for (int i = 0; i < kDraws; ++i) {
      // A fixed, well-mixed sequence over all numbers.
      std::snprintf(number, sizeof number, "%03d", (i * 7919 + i / 1000 * 37) % 1000);
      // The values follow the order of the field names given to CreateDatabase. The same number
      // fills the first and third fields, and the second runs from 2002001 to 2012000.
      recorddb::AddRecord({number, std::to_string(2002001 + i), number, "1", "1"});
    }
    // AddRecord takes no file, so it works on the database opened before it. The history is
    // therefore finished and closed before the pool is opened.
    recorddb::CloseDatabase(history);
    const fs::path pool = d / "tj.dat";
    recorddb::CreateDatabase(pool, {"开奖号"}, kPassword);
    recorddb::OpenDatabase(pool, kPassword);
    for (int i = 0; i < 1000; ++i) {
      std::snprintf(number, sizeof number, "%03d", i);
      recorddb::AddRecord({number});
    }
    recorddb::CloseDatabase(pool);
    return d;
  }();
  return dir;
}

// Shared body of the benchmarks below. The context is filled once, and each iteration then repeats
// the whole build on the same grid.
void BuildTable(benchmark::State& state, const stats::TableRoutines& routines) {
  const fs::path history = RunDirectory() / "03.dat";
  // The flag stays 0 for the whole run, so no stop is requested from a build.
  std::atomic<int> stop{0};
  grid::GridModel grid;
  stats::TableContext table;
  table.grid = &grid;
  table.shown_draws = kShown;
  // Records count from 1: 10000 - 60 + 1 = 9941, so records 9941 to 10000 are the 60 shown.
  table.first_shown_record = kDraws - kShown + 1;
  table.run_directory = RunDirectory();
  table.pool_password = kPassword;
  table.stop = &stop;
  for (auto _ : state) {
    // The grid outlives the iteration, so it is reset before the frame is laid out again.
    grid.Reset();
    stats::LayOutTableFrame(grid, kShown, 2, kShown);
    recorddb::OpenDatabase(history, kPassword);
    // The position must be set after opening and before the header and rows routines run.
    recorddb::GoToRecord(table.first_shown_record);
    routines.header(table);
    routines.rows(table);
    if (routines.statistics(table) != stats::BuildResult::kDone) state.SkipWithError("the build did not complete");
    benchmark::DoNotOptimize(grid.ReadCell(grid.RowCount() - 2, 5).data());
  }
  recorddb::CloseAllDatabases();
}

// Both four-digit tables use the same statistics routine and differ in their header and rows
// routines.
void BM_FourDigitSetTable1(benchmark::State& state) {
  BuildTable(state, {stats::BuildFourDigitSetTable1Header, stats::FillFourDigitSetTable1Rows,
                     stats::ComputeFourDigitSetTableStatistics});
}
BENCHMARK(BM_FourDigitSetTable1)->Unit(benchmark::kMicrosecond);

void BM_FourDigitSetTable2(benchmark::State& state) {
  BuildTable(state, {stats::BuildFourDigitSetTable2Header, stats::FillFourDigitSetTable2Rows,
                     stats::ComputeFourDigitSetTableStatistics});
}
BENCHMARK(BM_FourDigitSetTable2)->Unit(benchmark::kMicrosecond);

void BM_FiveDigitSetTable(benchmark::State& state) {
  BuildTable(state, {stats::BuildFiveDigitSetTableHeader, stats::FillFiveDigitSetTableRows,
                     stats::ComputeFiveDigitSetTableStatistics});
}
BENCHMARK(BM_FiveDigitSetTable)->Unit(benchmark::kMicrosecond);

void BM_SixDigitSetTable(benchmark::State& state) {
  BuildTable(state, {stats::BuildSixDigitSetTableHeader, stats::FillSixDigitSetTableRows,
                     stats::ComputeSixDigitSetTableStatistics});
}
BENCHMARK(BM_SixDigitSetTable)->Unit(benchmark::kMicrosecond);

void BM_SevenDigitSetTable(benchmark::State& state) {
  BuildTable(state, {stats::BuildSevenDigitSetTableHeader, stats::FillSevenDigitSetTableRows,
                     stats::ComputeSevenDigitSetTableStatistics});
}
BENCHMARK(BM_SevenDigitSetTable)->Unit(benchmark::kMicrosecond);

}  // namespace
