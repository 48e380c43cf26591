#include "selection/core/selection_run.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "selection/core/candidate_base.hpp"
#include "selection/core/conditions.hpp"
#include "stats/core/digits.hpp"

namespace selection {

bool RejectByResultType(const PanelState& state, std::string_view number, std::string_view accepted) {
  const std::string_view type = stats::GetGroupType(number);
  const auto already = [&] { return accepted.find(stats::GetSortedDigits(number).view()) != std::string_view::npos; };
  if (state.Selected(radio::kGroupSixDirect) && type != "组六") return true;
  if (state.Selected(radio::kGroupThreeDirect) && type != "组三") return true;
  if (state.Selected(radio::kGroupPick) && (type == "豹子" || already())) return true;
  if (state.Selected(radio::kGroupSixPick) && (type != "组六" || already())) return true;
  if (state.Selected(radio::kGroupThreePick) && (type != "组三" || already())) return true;
  return false;
}

double ReadLeadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::size_t end = at;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  bool digits = false, point = false;
  for (; end < text.size(); ++end) {
    if (std::isdigit(static_cast<unsigned char>(text[end]))) {
      digits = true;
    } else if (text[end] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  return std::strtod(std::string(text.substr(at, end - at)).c_str(), nullptr);
}

void ThinAtRandom(std::vector<std::string>& numbers, double requested, stats::RandomGenerator& generator) {
  while (static_cast<double>(numbers.size()) - requested > 1e-7) {
    std::uniform_int_distribution<std::size_t> pick(0, numbers.size() - 1);
    numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(pick(generator)));
  }
}

void SortResultNumbers(std::vector<std::string>& numbers) {
  std::vector<int> values;
  values.reserve(numbers.size());
  for (const std::string& n : numbers) values.push_back(std::atoi(n.c_str()));
  std::sort(values.begin(), values.end());
  numbers.clear();
  for (int v : values) {
    std::string text = std::to_string(v);
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    numbers.push_back(std::move(text));
  }
}

SelectionRun RunSelection(PanelState& state, const ConditionTable& table, const stats::DigitClasses& classes,
                          stats::RandomGenerator& generator) {
  SelectionRun run;
  NormaliseDigitBoxes(state);
  CandidateBase base = BuildCandidateBaseSet(state);
  run.imported_text = std::move(base.imported_text);
  run.markers = ComputeConditionMarkers(table, state);
  ApplySelectionConditions(table, state, run.markers, classes, base.numbers);

  const bool group_form = state.PicksGroupForms();
  std::string accepted;
  for (const std::string& candidate : base.numbers) {
    if (RejectByResultType(state, candidate, accepted)) continue;
    std::string number = group_form ? stats::GetSortedDigits(candidate).str() : candidate;
    accepted += number + " ";
    run.result.numbers.push_back(std::move(number));
  }
  if (state.Checked(check::kRandomPick)) {
    ThinAtRandom(run.result.numbers, ReadLeadingNumber(state.Text(edit::kRandomCount)), generator);
  }
  SortResultNumbers(run.result.numbers);
  for (const std::string& n : run.result.numbers) run.result.text += n + " ";
  return run;
}

}  // namespace selection
