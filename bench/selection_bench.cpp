// A selection run ("选 号") over the 1000 numbers of 定位 with every
// condition row of the Tavrin panel taking part (启用Tav选 ticked), as one
// click does it: base set, conditions, result type, sort. Each row has all
// its boxes ticked but one, so that it takes part and keeps most numbers
// (废码 and 二码 only their last box: they drop what a ticked box names);
// 4 numbers are left after all 59 rows, and most rows see hundreds. The
// other benchmark applies each row alone to the whole pool, one run per
// row.

#include <benchmark/benchmark.h>

#include "selection/core/condition_table.hpp"
#include "selection/core/panel_state.hpp"
#include "selection/core/selection_run.hpp"
#include "stats/core/digit_classes.hpp"

namespace {

using namespace selection;

const ConditionTable& Table() { return StandardConditionTable(stats::Edition::kTavrin); }

stats::DigitClasses Classes() {
  stats::DigitClasses c;
  c.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB, stats::kDefaultCustomClassC);
  return c;
}

PanelState Positional() {
  PanelState s;
  s.selected_radios = {radio::kDirect, radio::kPositional, radio::kMethodOne};
  s.SetChecked(check::kExtendedPick, true);
  return s;
}

void TickRow(PanelState& s, const ConditionRow& row) {
  if (row.name == "废码" || row.name == "二码") {
    s.SetTicked(row.last_tag, true);
    return;
  }
  for (int tag = row.first_tag; tag < row.last_tag; ++tag) s.SetTicked(tag, true);
}

void BM_RunWithEveryRow(benchmark::State& state) {
  PanelState panel = Positional();
  for (const ConditionRow& row : Table().rows()) TickRow(panel, row);
  const stats::DigitClasses classes = Classes();
  stats::RandomGenerator generator(1);
  std::size_t kept = 0;
  for (auto _ : state) {
    PanelState s = panel;
    kept = RunSelection(s, Table(), classes, generator).result.numbers.size();
    benchmark::DoNotOptimize(kept);
  }
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_RunWithEveryRow)->Unit(benchmark::kMicrosecond);

void BM_EachRowAloneOverThePool(benchmark::State& state) {
  std::vector<PanelState> panels;
  for (const ConditionRow& row : Table().rows()) {
    panels.push_back(Positional());
    TickRow(panels.back(), row);
  }
  const stats::DigitClasses classes = Classes();
  stats::RandomGenerator generator(1);
  for (auto _ : state) {
    for (const PanelState& panel : panels) {
      PanelState s = panel;
      benchmark::DoNotOptimize(RunSelection(s, Table(), classes, generator).result.numbers.size());
    }
  }
  state.counters["rows"] = static_cast<double>(panels.size());
}
BENCHMARK(BM_EachRowAloneOverThePool)->Unit(benchmark::kMicrosecond);

}  // namespace
