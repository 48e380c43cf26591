#include "filter/filter_run.hpp"

namespace filter {

// Placeholder until the run is built: refuses every run.
FilterRunResult RunFilter(const stats::WorkerPause &, const FilterRunInput &) {
  FilterRunResult result;
  result.error = "过滤尚未完成";
  return result;
}

std::span<const std::string_view> PeriodSelectionList() { return {}; }

TableMenuUpdate UpdateTableMenuForFilter(const FilterChoices &) { return {}; }

}  // namespace filter
