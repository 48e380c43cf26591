// The condition filter's run over the full shipped 福彩3D history and the
// 1,000-number pool, all file steps included (the working files are read
// and written in a temporary run directory as the program does): the number
// type, a period, two stages and both exclusions.
//
// The same two runs as tools/filter-run makes them are in
// filter_run_tool_bench.cpp.
//
// The history is the published one (SHIPPED_DATA_DIR/fc3d.csv, as
// tools/make-data writes it); without it the benchmarks are skipped.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/config/product_config.hpp"
#include "app/core/working_files.hpp"
#include "bench/published_history.hpp"
#include "filter/criteria/catalogue.hpp"
#include "filter/filter_run.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/driver/worker_control.hpp"

namespace {

namespace fs = std::filesystem;

// The run directory with the working files prepared, made once; empty
// when the published history is not there.
const std::optional<fs::path>& RunDirectory() {
  static const std::optional<fs::path> dir = []() -> std::optional<fs::path> {
    const fs::path d = fs::temp_directory_path() / "filter-bench";
    if (!bench::WritePublishedFiles(d)) return std::nullopt;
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

}  // namespace
