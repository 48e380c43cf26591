// The condition filter's run over the full shipped 福彩3D history and the
// 1,000-number pool, all file steps included (the working files are read
// and written in a temporary run directory as the program does): the number
// type, a period, two stages and both exclusions.
//
// The same two runs through tools/filter-run as the tool runs them (its
// arguments read, the sources copied into its own folder and the history
// checked, the kept draws and pool printed into its output), all but the
// process's start and exit.
//
// The history is the published one (SHIPPED_DATA_DIR/fc3d.csv, as
// tools/make-data writes it); without it the benchmarks are skipped.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/config/product_config.hpp"
#include "app/core/working_files.hpp"
#include "filter/criteria/catalogue.hpp"
#include "filter/filter_run.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/driver/worker_control.hpp"
#include "tools/filter-run/filter_run_tool.hpp"
#include "tools/make-data/make_data.hpp"

namespace {

namespace fs = std::filesystem;

// The run directory with the working files prepared, made once; empty
// when the published history is not there.
const std::optional<fs::path>& RunDirectory() {
  static const std::optional<fs::path> dir = []() -> std::optional<fs::path> {
    const std::optional<std::string> csv = fileio::ReadWholeFile(fs::path(SHIPPED_DATA_DIR) / "fc3d.csv");
    if (!csv) return std::nullopt;
    const fs::path d = fs::temp_directory_path() / "filter-bench";
    fs::remove_all(d);
    fs::create_directories(d);
    if (make_data::WriteHistoryFromCsv(*csv, d / "3d.dat").exit_code != 0) return std::nullopt;
    if (make_data::WriteAllNumbers(d / "all.dat").exit_code != 0) return std::nullopt;
    stats::WorkerControl worker;
    std::string error;
    if (!shell::PrepareWorkingDatabases(worker.Pause(), d, config::Game::kThreeD, &error)) return std::nullopt;
    return d;
  }();
  return dir;
}

filter::StageChoice Stage(std::string_view criterion, std::string value, std::string typed, int position) {
  filter::StageChoice choice;
  const auto list = filter::FilterCriterionList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == criterion) choice.criterion_index = static_cast<int>(i);
  }
  choice.criterion = std::string(criterion);
  choice.value = std::move(value);
  choice.value_index = choice.value.empty() ? -1 : 0;
  choice.typed = std::move(typed);
  choice.position_index = position;
  choice.exclude = true;
  return choice;
}

// 全部 with a period (every third draw), then 胆码 and 范围胆, each
// excluded.
filter::FilterChoices PeriodTwoStagesExcluded() {
  filter::FilterChoices choices;
  choices.period = "除3余1期";
  choices.first = Stage("胆码", "5", "", 0);
  choices.second_stage = true;
  choices.second = Stage("  范围胆", "奇", "", 2);
  return choices;
}

// 组六 (the period item is then ignored), 自定义胆 and 胆码, each excluded.
filter::FilterChoices GroupSixTwoStagesExcluded() {
  filter::FilterChoices choices;
  choices.type = filter::NumberType::kGroupSix;
  choices.period = "奇期数";
  choices.first = Stage("  自定义胆", "", "13", 0);
  choices.second_stage = true;
  choices.second = Stage("胆码", "0", "", 3);
  return choices;
}

void BM_FilterRun(benchmark::State& state, const filter::FilterChoices& choices) {
  if (!RunDirectory()) {
    state.SkipWithError("no published history at " SHIPPED_DATA_DIR "/fc3d.csv");
    return;
  }
  stats::WorkerControl worker;
  const stats::WorkerPause pause = worker.Pause();
  filter::FilterRunInput input{*RunDirectory(), config::BuildDatabasePassword(), choices, {}};
  input.classes.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB,
                                      stats::kDefaultCustomClassC);
  int history = 0;
  for (auto _ : state) {
    const filter::FilterRunResult result = filter::RunFilter(pause, input);
    if (!result.ok) {
      state.SkipWithError("the run failed");
      return;
    }
    history = result.history_count;
    benchmark::DoNotOptimize(result.pool_count);
  }
  state.counters["history"] = history;
}
BENCHMARK_CAPTURE(BM_FilterRun, PeriodTwoStagesExcluded, PeriodTwoStagesExcluded())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterRun, GroupSixTwoStagesExcluded, GroupSixTwoStagesExcluded())->Unit(benchmark::kMillisecond);

// A folder with the shipped files only, as the tool is given one.
const std::optional<fs::path>& ShippedFolder() {
  static const std::optional<fs::path> dir = []() -> std::optional<fs::path> {
    if (!RunDirectory()) return std::nullopt;
    const fs::path d = fs::temp_directory_path() / "filter-bench-shipped";
    fs::remove_all(d);
    fs::create_directories(d);
    for (const char* name : {"3d.dat", "all.dat"}) fs::copy_file(*RunDirectory() / name, d / name);
    return d;
  }();
  return dir;
}

// The tool's arguments after RUN_DIR for the choices of the cases above.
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
