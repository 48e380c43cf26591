#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/recorddb/recorddb.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kPassword = "bench";

fs::path HistoryFile(int records) {
  fs::path file = fs::temp_directory_path() / ("recorddb-bench-" + std::to_string(records) + ".dat");
  recorddb::CreateDatabase(file, {"试机号", "期号", "开奖号", "机", "球"}, kPassword);
  recorddb::OpenDatabase(file, kPassword);
  char number[8];
  for (int i = 0; i < records; ++i) {
    std::snprintf(number, sizeof number, "%03d", i * 7919 % 1000);
    recorddb::AddRecord({number, std::to_string(2002001 + i), number, "1", "1"});
  }
  recorddb::CloseDatabase(file);
  return file;
}

// Opening a history and walking it by field number, as every table does.
void BM_OpenAndWalkHistory(benchmark::State& state) {
  const fs::path file = HistoryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    recorddb::OpenDatabase(file, kPassword);
    int sum = 0;
    for (recorddb::FirstRecord(); !recorddb::AfterLast(); recorddb::Skip()) {
      std::string_view n = recorddb::ReadField(3);
      sum += n[0] + n[1] + n[2];
    }
    benchmark::DoNotOptimize(sum);
    recorddb::CloseDatabase(file);
  }
  fs::remove(file);
}
BENCHMARK(BM_OpenAndWalkHistory)->Arg(10000)->Unit(benchmark::kMillisecond);

// A count over the candidate pool through a condition routine.
void BM_CountWherePool(benchmark::State& state) {
  const fs::path file = HistoryFile(1000);
  recorddb::OpenDatabase(file, kPassword);
  for (auto _ : state) {
    int n = recorddb::CountWhere([] { return recorddb::ReadField(3)[0] == '5'; });
    benchmark::DoNotOptimize(n);
  }
  recorddb::CloseDatabase(file);
  fs::remove(file);
}
BENCHMARK(BM_CountWherePool)->Unit(benchmark::kMicrosecond);

// The candidate pool opened and closed again, as every table build does.
// Unchanged, it is neither read nor decoded again.
void BM_ReopenPool(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / "recorddb-bench-pool.dat";
  recorddb::CreateDatabase(file, {"开奖号"}, kPassword);
  recorddb::OpenDatabase(file, kPassword);
  char number[8];
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(number, sizeof number, "%03d", i);
    recorddb::AddRecord({number});
  }
  recorddb::CloseDatabase(file);
  // Written a while before, as the pool is by the time a table is clicked.
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::minutes(1));
  for (auto _ : state) {
    recorddb::OpenDatabase(file, kPassword);
    benchmark::DoNotOptimize(recorddb::RecordCount());
    recorddb::CloseDatabase(file);
  }
  fs::remove(file);
}
BENCHMARK(BM_ReopenPool)->Unit(benchmark::kMicrosecond);

}  // namespace
