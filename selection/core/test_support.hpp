#pragma once
// Shared by the tests of the selection core, select-run and the bench: a
// panel state with boxes ticked by row and caption, and a run with the
// default digit classes and a fixed seed.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "selection/core/condition_table.hpp"
#include "selection/core/panel_state.hpp"
#include "selection/core/selection_run.hpp"
#include "stats/core/digit_classes.hpp"

namespace selection::fixture {

inline const stats::DigitClasses& DefaultClasses() {
  static const stats::DigitClasses classes = [] {
    stats::DigitClasses c;
    c.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB, stats::kDefaultCustomClassC);
    return c;
  }();
  return classes;
}

inline const ConditionTable& Tavrin() { return StandardConditionTable(stats::Edition::kTavrin); }

// Ticks the boxes of row `name` whose captions are given.
inline void Tick(PanelState& state, std::string_view name, std::initializer_list<std::string_view> captions,
                 const ConditionTable& table = Tavrin()) {
  const int index = table.FindByName(name);
  ASSERT_GE(index, 0) << name;
  const ConditionRow& row = table.row(index);
  for (std::string_view caption : captions) {
    bool found = false;
    for (int tag = row.first_tag; tag <= row.last_tag; ++tag) {
      if (row.Caption(tag) == caption) {
        state.SetTicked(tag, true);
        found = true;
      }
    }
    ASSERT_TRUE(found) << name << " " << caption;
  }
}

// 直 选 号 over 定位 with nothing ticked: the 1000 numbers.
inline PanelState Positional() {
  PanelState s;
  s.selected_radios = {radio::kDirect, radio::kPositional, radio::kMethodOne};
  return s;
}

inline SelectionRun RunOf(PanelState state, const ConditionTable& table = Tavrin()) {
  stats::RandomGenerator generator(17);
  return RunSelection(state, table, DefaultClasses(), generator);
}

inline std::size_t Count(const PanelState& state) { return RunOf(state).result.numbers.size(); }

inline bool Kept(const SelectionRun& run, std::string_view number) {
  for (const std::string& n : run.result.numbers) {
    if (n == number) return true;
  }
  return false;
}

}  // namespace selection::fixture
