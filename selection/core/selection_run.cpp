/*
 * Runs a selection from the panel to the finished list. RunSelection builds the candidate numbers,
 * applies the marked conditions, filters by result type, optionally thins at random, then sorts
 * and writes the text. The type filter depends on what was accepted before it, so candidates are
 * handled one at a time, in order.
 */
#include "selection/core/selection_run.hpp"

#include "platform/text/number_format.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "selection/core/candidate_base.hpp"
#include "selection/core/conditions.hpp"
#include "stats/core/digits.hpp"

namespace selection {

namespace {

// The checked radio of the type bar, read once per run.
enum class ResultType { kDirect, kGroupSixDirect, kGroupThreeDirect, kGroupPick, kGroupSixPick, kGroupThreePick };

ResultType ResultTypeOf(const PanelState& state) {
  // Tested in the order the window tests them; none checked keeps everything.
  if (state.Selected(radio::kGroupSixDirect)) return ResultType::kGroupSixDirect;
  if (state.Selected(radio::kGroupThreeDirect)) return ResultType::kGroupThreeDirect;
  if (state.Selected(radio::kGroupPick)) return ResultType::kGroupPick;
  if (state.Selected(radio::kGroupSixPick)) return ResultType::kGroupSixPick;
  if (state.Selected(radio::kGroupThreePick)) return ResultType::kGroupThreePick;
  return ResultType::kDirect;
}

// Accepted holds the digits of earlier numbers, sorted and each followed by a blank. The blank
// keeps a search for three digits from matching across two neighbours.
bool Reject(ResultType result_type, std::string_view number, std::string_view accepted) {
  if (result_type == ResultType::kDirect) return false;
  const std::string_view type = stats::GetGroupType(number);
  // Runs only after the type test has passed. With "001 " accepted, 010 and 100 both sort to 001
  // and count as repeats.
  const auto already = [&] { return accepted.find(stats::GetSortedDigits(number).view()) != std::string_view::npos; };
  switch (result_type) {
    case ResultType::kGroupSixDirect: return type != "组六";
    case ResultType::kGroupThreeDirect: return type != "组三";
    case ResultType::kGroupPick: return type == "豹子" || already();
    case ResultType::kGroupSixPick: return type != "组六" || already();
    case ResultType::kGroupThreePick: return type != "组三" || already();
    case ResultType::kDirect: break;
  }
  return false;
}

}  // namespace

// Looks up the result type on each call, whereas RunSelection looks it up once for the whole list.
bool RejectByResultType(const PanelState& state, std::string_view number, std::string_view accepted) {
  return Reject(ResultTypeOf(state), number, accepted);
}

// A fractional count rounds down: with 2.5 requested, 3 numbers are one too many and 2 remain. The
// small tolerance absorbs rounding error in the count.
void ThinAtRandom(std::vector<std::string>& numbers, double requested, stats::RandomGenerator& generator) {
  // Written so that a count that is not a number keeps nothing, as a count
  // below one does; whatever the count, the list cannot shrink below empty.
  while (!numbers.empty() && !(static_cast<double>(numbers.size()) - requested <= 1e-7)) {
    // Both bounds are inclusive, hence the minus one; the loop condition ensures the list is not
    // empty here.
    std::uniform_int_distribution<std::size_t> pick(0, numbers.size() - 1);
    numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(pick(generator)));
  }
}

// Sorts by numeric value and writes every entry back as three digits, so 012 passes through 12.
// Repeats are kept.
void SortResultNumbers(std::vector<std::string>& numbers) {
  const auto value = [](const std::string& n) {
    const bool digits = n.size() == 3 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? (n[0] - '0') * 100 + (n[1] - '0') * 10 + (n[2] - '0') : std::atoi(n.c_str());
  };
  std::vector<int> values;
  values.reserve(numbers.size());
  for (const std::string& n : numbers) values.push_back(value(n));
  std::sort(values.begin(), values.end());
  for (std::size_t i = 0; i < values.size(); ++i) numbers[i] = ThreeDigitText(values[i]);
}

// Changes the caller's panel, because the digit boxes are normalised in place before anything
// reads them.
SelectionRun RunSelection(PanelState& state, const ConditionTable& table, const stats::DigitClasses& classes,
                          stats::RandomGenerator& generator) {
  SelectionRun run;
  NormaliseDigitBoxes(state);
  CandidateBase base = BuildCandidateBaseSet(state);
  run.imported_text = std::move(base.imported_text);
  run.markers = ComputeConditionMarkers(table, state);
  ApplySelectionConditions(table, state, run.markers, classes, base.numbers);

  // Must be true for the group picks, as it is what fills accepted; without that, Reject would
  // find no repeats.
  const bool group_form = state.PicksGroupForms();
  const ResultType result_type = ResultTypeOf(state);
  std::string accepted;
  run.result.numbers.reserve(base.numbers.size());
  for (std::string& candidate : base.numbers) {
    if (Reject(result_type, candidate, accepted)) continue;
    if (group_form) {
      // Only the group picks search what was accepted.
      candidate = stats::GetSortedDigits(candidate).str();
      accepted.append(candidate).push_back(' ');
    }
    // The move comes last because it empties candidate, which the lines above still read.
    run.result.numbers.push_back(std::move(candidate));
  }
  if (state.Checked(check::kRandomPick)) {
    // Thinning precedes sorting and the text, so the text lists exactly the numbers that remain.
    ThinAtRandom(run.result.numbers, text::ReadNumber(state.Text(edit::kRandomCount)), generator);
  }
  SortResultNumbers(run.result.numbers);
  // Four characters per number: three digits and a blank.
  run.result.text.reserve(run.result.numbers.size() * 4);
  for (const std::string& n : run.result.numbers) run.result.text.append(n).push_back(' ');
  return run;
}

}  // namespace selection
