// libFuzzer target for a condition set as the window's slots and select-run
// take it (the native build runs it). Each input is tried on the panel of
// each edition, in one of two forms, by its first byte:
//   0xFF   the rest builds a panel: the selected radio buttons, the ticked
//          check boxes, the page and banker position, up to 31 ticked
//          option boxes, then the edit boxes' texts separated by "\n";
//          the panel is captured to a set and restored from it;
//   other  the whole input is the set's text, restored onto an empty
//          panel.
// The restored panel is run as 选 号 runs it and reported as a plain list
// and grouped by an item of 分类框.
//
// What must hold: a text that is not a condition set leaves the panel as
// it was; a captured panel restores to the same panel, and a restored one
// captures to a set that restores it again; the run's numbers are sorted
// three-character numbers, its text is those numbers each followed by one
// blank, and with 条件随机 ticked no more of them remain than the random
// count allows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/number_format.hpp"
#include "selection/core/condition_set.hpp"
#include "selection/core/condition_table.hpp"
#include "selection/core/report.hpp"
#include "selection/core/selection_run.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/random.hpp"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const stats::DigitClasses& Classes() {
  static const stats::DigitClasses classes = [] {
    stats::DigitClasses c;
    c.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB, stats::kDefaultCustomClassC);
    return c;
  }();
  return classes;
}

void CheckRun(const selection::PanelState& state, const selection::SelectionRun& run) {
  const std::vector<std::string>& numbers = run.result.numbers;
  std::string text;
  for (const std::string& n : numbers) {
    Check(n.size() == 3 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }));
    text.append(n).push_back(' ');
  }
  Check(std::is_sorted(numbers.begin(), numbers.end()));
  Check(run.result.text == text);
  if (state.Checked(selection::check::kRandomPick)) {
    const double requested = text::ReadNumber(state.Text(selection::edit::kRandomCount));
    Check(numbers.empty() || static_cast<double>(numbers.size()) - requested <= 1e-7);
  }
}

// Reads the bytes of the built form one at a time; past the end, zeros.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  unsigned Next() {
    if (at_ >= data_.size()) return 0;
    return static_cast<unsigned char>(data_[at_++]);
  }
  std::string_view Rest() const { return data_.substr(std::min(at_, data_.size())); }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
};

selection::PanelState BuildPanel(std::string_view data, const selection::ConditionTable& table) {
  namespace radio = selection::radio;
  Bytes in(data);
  selection::PanelState state;
  const unsigned radios = in.Next();
  state.Select(radio::kDirect + static_cast<int>(radios % 6));
  state.Select(radio::kPositional + static_cast<int>(radios / 6 % 4));
  if (radios >= 6 * 4 * 2) state.Select(radios % 2 == 0 ? radio::kMethodOne : radio::kMethodTwo);
  const unsigned checks = in.Next() | in.Next() << 8;
  for (int tag = selection::check::kFirst; tag <= selection::check::kLast; ++tag) {
    state.SetChecked(tag, (checks >> (tag - selection::check::kFirst) & 1) != 0);
  }
  const unsigned places = in.Next();
  state.page = static_cast<int>(places % selection::kPageCount);
  state.banker_position = static_cast<int>(places / selection::kPageCount % selection::kBankerPositionCount);
  for (unsigned boxes = in.Next() % 32; boxes > 0; --boxes) {
    const unsigned pick = in.Next() << 8 | in.Next();
    state.SetTicked(static_cast<int>(pick % static_cast<unsigned>(table.last_tag())) + 1, true);
  }
  std::string_view texts = in.Rest();
  for (int tag = selection::edit::kFirst; tag <= selection::edit::kLast && !texts.empty(); ++tag) {
    const std::size_t end = std::min(texts.find('\n'), texts.size());
    state.SetText(tag, texts.substr(0, end));
    texts.remove_prefix(std::min(end + 1, texts.size()));
  }
  return state;
}

// The panel the input gives on `table`, or nothing when it is not a
// condition set of that panel.
std::optional<selection::PanelState> Restored(std::string_view input, const selection::ConditionTable& table) {
  selection::PanelState state;
  if (!input.empty() && static_cast<unsigned char>(input[0]) == 0xFF) {
    const selection::PanelState built = BuildPanel(input.substr(1), table);
    Check(selection::RestoreConditionSet(state, selection::CaptureConditionSet(built), table).ok);
    Check(state == built);
    return state;
  }
  if (!selection::RestoreConditionSet(state, input, table).ok) {
    Check(state == selection::PanelState{});
    return std::nullopt;
  }
  selection::PanelState again;
  Check(selection::RestoreConditionSet(again, selection::CaptureConditionSet(state), table).ok);
  Check(again == state);
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const stats::Edition edition : {stats::Edition::kZorbin, stats::Edition::kTavrin}) {
    const selection::ConditionTable& table = selection::StandardConditionTable(edition);
    std::optional<selection::PanelState> restored = Restored(input, table);
    if (!restored) continue;
    selection::PanelState& state = *restored;

    stats::RandomGenerator generator(static_cast<std::uint32_t>(size));
    const selection::SelectionRun run = selection::RunSelection(state, table, Classes(), generator);
    CheckRun(state, run);
    // 排除期数's text stands in for the last issue, so that the forecast
    // meets any text too.
    const selection::ProductTexts product = {"3D", "V3.62", std::string(stats::EditionWord(edition)),
                                             std::string(state.Text(selection::edit::kExcludedPeriods))};
    // The plain list with the conditions, and one grouping (which one
    // follows the input's length: every grouping, over the corpus).
    const int grouping = 1 + static_cast<int>(size % (selection::kResultCategoryCount - 1));
    for (const selection::ReportOptions options : {selection::ReportOptions{true, 0, 2026},
                                                   selection::ReportOptions{false, grouping, 2026}}) {
      Check(!selection::WriteSelectionReport(state, table, run, product, options, Classes()).empty());
    }
  }
  return 0;
}
