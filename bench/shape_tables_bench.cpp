// Building each of the span, two-way class, mod-3 and big/middle/small
// tables as the driver does (frame, header, rows, statistics) over a
// 10,000-draw history with the full candidate pool of 1,000 numbers, 60
// draws shown.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/grid/grid.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"

namespace {

namespace fs = std::filesystem;

// RunDirectory writes this many records and BuildTable counts back from it to find the first shown
// one.
constexpr int kDraws = 10000;
constexpr int kShown = 60;
const std::string kPassword = "bench-pool";

// The run directory with "03.dat" and "tj.dat", written once.
const fs::path& RunDirectory() {
  // Initialising a static through a lambda makes the files once per process, however often the
  // benchmark library calls a benchmark to settle its iteration count. The folder has its own
  // name, apart from those of the other benchmarks.
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "shape-tables-bench";
    fs::remove_all(d);
    fs::create_directories(d);
    const fs::path history = d / "03.dat";
    recorddb::CreateDatabase(history, {"试机号", "期号", "开奖号", "机", "球"}, kPassword);
    recorddb::OpenDatabase(history, kPassword);
    char number[8];
    // The multiplier 7919 and the modulus 1000 have no common factor, so any 1000 draws in one
    // block are all different. Draw 2 gives 15838 % 1000 = 838; draw 2000 starts the third block
    // with a shift of 2 * 37 = 74 and gives "074".
    for (int i = 0; i < kDraws; ++i) {
      // A fixed, well-mixed sequence over all numbers.
      std::snprintf(number, sizeof number, "%03d", (i * 7919 + i / 1000 * 37) % 1000);
      recorddb::AddRecord({number, std::to_string(2002001 + i), number, "1", "1"});
    }
    // Closing the history ends the writes to it before the pool becomes the database that
    // AddRecord fills.
    recorddb::CloseDatabase(history);
    const fs::path pool = d / "tj.dat";
    recorddb::CreateDatabase(pool, {"开奖号"}, kPassword);
    recorddb::OpenDatabase(pool, kPassword);
    // The pool holds each number from "000" to "999" once, in rising order.
    for (int i = 0; i < 1000; ++i) {
      std::snprintf(number, sizeof number, "%03d", i);
      recorddb::AddRecord({number});
    }
    recorddb::CloseDatabase(pool);
    return d;
  }();
  return dir;
}

// The number of fixed columns is a parameter because the tables differ in it. It goes to the
// frame, which is laid out before the header and rows are written, so it has to suit the routines
// passed with it.
void BuildTable(benchmark::State& state, const stats::TableRoutines& routines, int fixed_columns) {
  const fs::path history = RunDirectory() / "03.dat";
  std::atomic<int> stop{0};
  grid::GridModel grid;
  stats::TableContext table;
  table.grid = &grid;
  table.shown_draws = kShown;
  // With 10,000 draws and 60 shown, this is record 9941, counted from 1.
  table.first_shown_record = kDraws - kShown + 1;
  table.run_directory = RunDirectory();
  table.pool_password = kPassword;
  table.stop = &stop;
  for (auto _ : state) {
    grid.Reset();
    stats::LayOutTableFrame(grid, kShown, fixed_columns, kShown);
    // Opening the history and moving to the first shown record are inside the loop, so their cost
    // belongs to the measured build.
    recorddb::OpenDatabase(history, kPassword);
    recorddb::GoToRecord(table.first_shown_record);
    routines.header(table);
    routines.rows(table);
    // A result other than kDone marks the benchmark as failed, so the time of an incomplete table
    // is not reported as a valid one.
    if (routines.statistics(table) != stats::BuildResult::kDone) state.SkipWithError("the build did not complete");
    benchmark::DoNotOptimize(grid.ReadCell(grid.RowCount() - 2, 5).data());
  }
  // The databases are closed after timing, so none stays open for the next benchmark.
  recorddb::CloseAllDatabases();
}

void BM_SpanTable(benchmark::State& state) {
  BuildTable(state, {stats::BuildSpanTableHeader, stats::FillSpanTableRows, stats::ComputeSpanTableStatistics}, 3);
}
BENCHMARK(BM_SpanTable)->Unit(benchmark::kMicrosecond);

// This table is framed with two fixed columns, where the other three here have three.
void BM_BinaryClassTable(benchmark::State& state) {
  BuildTable(state,
             {stats::BuildBinaryClassTableHeader, stats::FillBinaryClassTableRows,
              stats::ComputeBinaryClassTableStatistics},
             2);
}
BENCHMARK(BM_BinaryClassTable)->Unit(benchmark::kMicrosecond);

void BM_Mod3Table(benchmark::State& state) {
  BuildTable(state, {stats::BuildMod3TableHeader, stats::FillMod3TableRows, stats::ComputeMod3TableStatistics}, 3);
}
BENCHMARK(BM_Mod3Table)->Unit(benchmark::kMicrosecond);

void BM_BigMiddleSmallTable(benchmark::State& state) {
  BuildTable(state,
             {stats::BuildBigMiddleSmallTableHeader, stats::FillBigMiddleSmallTableRows,
              stats::ComputeBigMiddleSmallTableStatistics},
             3);
}
BENCHMARK(BM_BigMiddleSmallTable)->Unit(benchmark::kMicrosecond);

}  // namespace
