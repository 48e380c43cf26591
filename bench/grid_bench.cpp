/*
 * Measures a grid table's life in separate steps: filling it in memory, turning it into cache
 * bytes, parsing those bytes back, and saving and loading it as a file. FillTable supplies the
 * same content to each benchmark, so their times can be set side by side. Except where filling is
 * itself the subject, the table is made before the timing loop. The load and parse cases read into
 * a second grid that is kept across iterations, so later rounds replace a table already there. The
 * file cases use differently named files in the temporary directory and remove them afterwards.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/grid/grid.hpp"
#include "platform/grid/grid_cache.hpp"

namespace {

constexpr int kRows = 70;
constexpr int kColumns = 60;
constexpr int kFixed = 2;

// A statistics table of 70 rows and 60 columns, written the way the tables
// write it: the frame's fonts and colours, band colours, one typed write
// and a coloured mark per hit, typed summary values.
void FillTable(grid::GridModel& g) {
  // Reset comes first because the fill benchmark passes the same grid again and again. The sizes
  // are set next, before any cell is addressed.
  g.Reset();
  g.SetColumnCount(kColumns);
  g.SetRowCount(kRows);
  g.SetFixedRows(2);
  g.SetFixedColumns(kFixed);
  g.SetRowHeight(0, 22);
  // The two header rows are joined in this column, and the text is written to the top-left cell of
  // the merged area.
  g.MergeCells(0, 0, 1, 0);
  g.WriteCell(0, 0, "期号");
  g.MergeCells(0, 1, 1, 1);
  g.WriteCell(0, 1, "奖号");
  g.SetFontName(0, 0, kRows - 1, kColumns - 1, "仿宋");
  g.SetTextColour(0, 0, 1, kColumns - 1, 0xFFFFFF);
  g.SetTextColour(0, 0, kRows - 1, kFixed - 1, 0xFFFFFF);
  g.SetAlignment(0, 0, kRows - 1, kColumns - 1, grid::HorizontalAlignment::kCentre);
  g.SetFontHeight(0, 0, 0, kColumns - 1, 14);
  g.SetFontHeight(1, 0, kRows - 1, kColumns - 1, 12);
  g.SetFontStyle(0, 0, kRows - 1, kColumns - 1, grid::kFontBold);
  // Each band is ten columns wide and starts at 2, 12, 22 and so on; k alternates the background
  // colour between neighbours.
  for (int first = kFixed, k = 0; first < kColumns; first += 10, ++k) {
    g.MergeCells(0, first, 0, first + 9);
    g.WriteCell(0, first, "百    位");
    for (int d = 0; d < 10; ++d) {
      g.WriteCell(1, first + d, d);
      g.SetColumnWidth(first + d, 20);
    }
    g.SetBackColour(2, first, kRows - 1, first + 9, k % 2 ? 0xF0E0D0 : 0xFAF5F0);
  }
  const int draws = kRows - 10;
  for (int i = 1; i <= draws; ++i) {
    g.WriteCell(i + 1, 0, std::to_string(24000 + i));
    g.WriteCell(i + 1, 1, std::to_string(100 + i * 7));
    // The starting column moves with the draw, giving one hit in every tenth column. Draw 3 marks
    // columns 5, 15, 25, 35, 45 and 55; draw 8 starts at 10 and has five hits, since 60 is past
    // the last column.
    for (int c = kFixed + i % 10; c < kColumns; c += 10) {
      g.WriteCell(i + 1, c, c % 10);
      g.SetBackColour(i + 1, c, i + 1, c, 0x00FFFF);
    }
  }
  // The casts choose between the int, float and double forms of WriteCell, so values of each type
  // reach the cache format. Column 7 gets 7, 3.5, 2.333..., 0, 10.5, 7, 2 and 0.7 from top to
  // bottom.
  for (int c = kFixed; c < kColumns; ++c) {
    g.WriteCell(kRows - 9, c, c);
    g.WriteCell(kRows - 8, c, static_cast<float>(c) / 2);
    g.WriteCell(kRows - 7, c, static_cast<double>(c) / 3);
    g.WriteCell(kRows - 6, c, c % 7);
    g.WriteCell(kRows - 5, c, static_cast<double>(c) * 1.5);
    g.WriteCell(kRows - 4, c, static_cast<float>(c));
    g.WriteCell(kRows - 3, c, static_cast<float>(c % 5));
    g.WriteCell(kRows - 2, c, static_cast<double>(c) / 10);
    if (c % 4 == 0) g.SetBackColour(kRows - 2, c, kRows - 2, c, 0x0000FF);
  }
}

void BM_GridFillTable(benchmark::State& state) {
  grid::GridModel g;
  for (auto _ : state) {
    FillTable(g);
    benchmark::DoNotOptimize(g.ReadCell(kRows - 1, kColumns - 1).data());
  }
}
BENCHMARK(BM_GridFillTable);

void BM_GridSerialize(benchmark::State& state) {
  grid::GridModel g;
  FillTable(g);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The string is created and destroyed within the iteration, so its allocation is part of the
    // measured time.
    const std::string file = grid::SerializeTableCache(g);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GridSerialize);

void BM_GridParse(benchmark::State& state) {
  grid::GridModel g;
  FillTable(g);
  // The bytes are made once, so only parsing is timed.
  const std::string file = grid::SerializeTableCache(g);
  grid::GridModel loaded;
  for (auto _ : state) {
    if (grid::ParseTableCache(file, loaded) != grid::CacheLoadResult::kLoaded) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(loaded.RowCount());
  }
}
BENCHMARK(BM_GridParse);

// The whole road through the disk: atomic save (with its flush) and load.
void BM_GridSaveAndLoadFile(benchmark::State& state) {
  grid::GridModel g;
  FillTable(g);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "grid_bench_table";
  grid::GridModel loaded;
  for (auto _ : state) {
    // The load is tried only after a successful save, because the || stops at the first failure.
    if (!g.SaveToFile(file) || loaded.LoadFromFile(file) != grid::CacheLoadResult::kLoaded) {
      state.SkipWithError("save or load failed");
    }
    benchmark::DoNotOptimize(loaded.RowCount());
  }
  // The error_code overload does not throw, so a failed removal does not end the benchmark run.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_GridSaveAndLoadFile)->Unit(benchmark::kMicrosecond);

// The two halves apart: the save's cost is mostly the flush to disk that
// makes it crash-safe.
void BM_GridSaveToFile(benchmark::State& state) {
  grid::GridModel g;
  FillTable(g);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "grid_bench_save";
  for (auto _ : state) {
    if (!g.SaveToFile(file)) state.SkipWithError("save failed");
  }
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_GridSaveToFile)->Unit(benchmark::kMicrosecond);

void BM_GridLoadFromFile(benchmark::State& state) {
  grid::GridModel g;
  FillTable(g);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "grid_bench_load";
  // The file is written once ahead of the loop, which leaves the save and its flush out of the
  // load's time. Repeated reads of one small file are usually served from the system's file cache,
  // not from the disk.
  if (!g.SaveToFile(file)) state.SkipWithError("save failed");
  grid::GridModel loaded;
  for (auto _ : state) {
    if (loaded.LoadFromFile(file) != grid::CacheLoadResult::kLoaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded.RowCount());
  }
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_GridLoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
