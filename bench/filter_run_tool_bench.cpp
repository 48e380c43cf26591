// The condition filter's two runs of filter_bench.cpp as tools/filter-run
// makes them: its arguments read, the sources copied into its own folder
// and the history checked, the run, the kept draws and pool printed into
// its output; all but the process's start and exit (bench/filter-run-timing
// times the whole process).
//
// The history is the published one (SHIPPED_DATA_DIR/fc3d.csv, as
// tools/make-data writes it); without it the benchmarks are skipped.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/published_history.hpp"
#include "tools/filter-run/filter_run_tool.hpp"

namespace {

namespace fs = std::filesystem;

// A folder with the shipped files only, as the tool is given one.
const std::optional<fs::path>& ShippedFolder() {
  static const std::optional<fs::path> dir = []() -> std::optional<fs::path> {
    const fs::path d = fs::temp_directory_path() / "filter-run-tool-bench";
    if (!bench::WritePublishedFiles(d)) return std::nullopt;
    return d;
  }();
  return dir;
}

// The tool's arguments after RUN_DIR for the choices of filter_bench's cases.
const std::vector<std::string> kToolPeriodTwoStagesExcluded = {
    "--period", "除3余1期", "--criterion", "胆码", "--value", "5", "--exclude",
    "--then", "  范围胆", "--then-value", "奇", "--then-position", "个 位", "--then-exclude"};
const std::vector<std::string> kToolGroupSixTwoStagesExcluded = {
    "--type", "组六", "--period", "奇期数", "--criterion", "  自定义胆", "--value", "13", "--exclude",
    "--then", "胆码", "--then-value", "0", "--then-position", "个 位", "--then-exclude"};

void BM_FilterRunTool(benchmark::State& state, const std::vector<std::string>& options) {
  if (!ShippedFolder()) {
    state.SkipWithError("no published history at " SHIPPED_DATA_DIR "/fc3d.csv");
    return;
  }
  const std::string dir = ShippedFolder()->string();
  std::vector<const char*> argv = {"filter-run", dir.c_str()};
  for (const std::string& o : options) argv.push_back(o.c_str());
  std::size_t output = 0;
  for (auto _ : state) {
    const filter_run_tool::Result result = filter_run_tool::Run(static_cast<int>(argv.size()), argv.data());
    if (result.exit_code != 0) {
      state.SkipWithError("the tool failed");
      return;
    }
    output = result.output.size();
    benchmark::DoNotOptimize(result.output.data());
  }
  state.counters["output_bytes"] = static_cast<double>(output);
}
BENCHMARK_CAPTURE(BM_FilterRunTool, PeriodTwoStagesExcluded, kToolPeriodTwoStagesExcluded)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterRunTool, GroupSixTwoStagesExcluded, kToolGroupSixTwoStagesExcluded)
    ->Unit(benchmark::kMillisecond);

}  // namespace
