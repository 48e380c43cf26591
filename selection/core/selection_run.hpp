#pragma once
// A selection run ("选 号"): the candidate base set of the chosen method,
// reduced by the ticked conditions, filtered by the result type, thinned
// at random down to "选择注数" while "条件随机" is ticked, and sorted.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "selection/core/condition_table.hpp"
#include "selection/core/panel_state.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/random.hpp"

namespace selection {

// The result of the last run: the numbers in ascending order, and the same
// numbers each followed by one blank (empty when there are none).
struct SelectionResult {
  std::vector<std::string> numbers;
  std::string text;

  friend bool operator==(const SelectionResult&, const SelectionResult&) = default;
};

struct SelectionRun {
  SelectionResult result;
  std::vector<std::int64_t> markers;  // which rows took part (the report lists them)
  std::string imported_text;          // 大底导入: the groups read from 大底框
};

// True when the state's result type drops `number`, given the numbers
// already accepted, each followed by one blank.
bool RejectByResultType(const PanelState& state, std::string_view number, std::string_view accepted);

// Removes numbers drawn uniformly from `generator` until at most
// `requested` remain; the order of the rest is kept. A count below one, or
// one that is not a number, removes every number.
void ThinAtRandom(std::vector<std::string>& numbers, double requested, stats::RandomGenerator& generator);

// The numbers as whole numbers in ascending order, written back three
// characters wide.
void SortResultNumbers(std::vector<std::string>& numbers);

// The whole run. Rewrites the digit boxes of `state` in normalised form
// (the window shows them so); `generator` is the process's one generator
// in the program (stats::ProcessRandomGenerator), a seeded one in tests.
SelectionRun RunSelection(PanelState& state, const ConditionTable& table, const stats::DigitClasses& classes,
                          stats::RandomGenerator& generator);

}  // namespace selection
