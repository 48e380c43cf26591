/*
 * Works out the digit-class console's decisions from plain texts and numbers, and leaves storing
 * and showing to the caller. A stored-group click runs through two functions: TakeNextStoredGroup
 * yields a 0-based index, and ChooseTransformGroup with an empty box adds 1 to it to give the
 * group. The list position is the caller's to keep between clicks.
 */
#include "app/core/class_console.hpp"

#include <algorithm>

#include "platform/settings/settings.hpp"
#include "stats/core/digit_classes.hpp"

namespace shell {

// With an empty box 40 gives 41 and 41 gives 1, as 3 * 41 reaches kFiveDigitSetCount; the product
// is formed in long long so that a large number cannot overflow.
TransformGroupChoice ChooseTransformGroup(std::string_view box_text, int current_number) {
  if (box_text.empty()) {
    // Groups run 1, 2, ..., 41, 1, ...; a number past the last (a stored
    // index above 40) wraps as well.
    if (current_number < 0 || 3LL * current_number >= stats::kFiveDigitSetCount) return {1, {}};
    return {current_number + 1, {}};
  }
  // Only a whole item matches. A lone "乐" goes on to the number check and is refused there.
  if (std::ranges::find(kClassChoiceItems, box_text) != std::end(kClassChoiceItems)) return {1, {}};
  const long long v = settings::TextToWholeNumber(box_text);
  if (v < 1 || v > stats::kTransformGroupCount) {
    return {.number = 0, .notice = "组号应为 1 到 41 之间的数字，请重新输入。  "};
  }
  return {static_cast<int>(v), {}};
}

std::string GroupIndexText(int index) { return (index >= 0 && index < 10 ? "0" : "") + std::to_string(index); }

std::string GroupListKey(std::string_view table_text) { return std::string(table_text) + "组"; }

// Empty pieces are kept, so "04--" gives "04", "" and "".
std::vector<std::string> SplitGroupNumberList(std::string_view list) {
  std::vector<std::string> entries;
  if (list.empty()) return entries;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = list.find('-', start);
    entries.emplace_back(list.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  return entries;
}

// Entries are compared as text: a list "4" does not hold index 4, and becomes "4-04".
std::optional<std::string> ListWithGroupIndex(std::string_view list, int index) {
  const std::string entry = GroupIndexText(index);
  const std::vector<std::string> entries = SplitGroupNumberList(list);
  if (std::ranges::find(entries, entry) != entries.end()) return std::nullopt;
  return list.empty() ? entry : std::string(list) + "-" + entry;
}

// `position` counts the entries taken so far in this round. For "04-17" and position 1 it returns
// position 2 and number 17; the next call finds 2 >= 2 and starts again at "04".
StoredGroupTake TakeNextStoredGroup(std::string_view list, int position) {
  const std::vector<std::string> entries = SplitGroupNumberList(list);
  if (entries.empty()) return {};
  const int count = static_cast<int>(entries.size());
  if (position < 0 || position >= count) position = 0;
  ++position;
  // Kept within a small range: the step wraps anything past the last group.
  const long long v = settings::TextToWholeNumber(entries[static_cast<std::size_t>(position - 1)]);
  return {.position = position, .group_number = static_cast<int>(std::clamp<long long>(v, 0, 1000))};
}

std::string_view ClassSourceLabel(std::string_view own, std::string_view chosen_item) {
  if (chosen_item.empty()) return own;
  for (std::string_view label : {stats::kCustomClassAKey, stats::kCustomClassBKey, stats::kCustomClassCKey}) {
    if (chosen_item.starts_with(label)) return label;
  }
  return own;
}

// The size test comes first because the loop reads digit and blank in pairs up to index 9.
// Strictly rising digits rule out duplicates too: "0 2 2 4 9 " fails at its third digit.
bool IsStorableClassText(std::string_view digits) {
  if (digits.size() != 10) return false;
  for (std::size_t i = 0; i < 10; i += 2) {
    if (digits[i] < '0' || digits[i] > '9' || digits[i + 1] != ' ') return false;
    if (i > 0 && digits[i] <= digits[i - 2]) return false;
  }
  return true;
}

// The defaults end without a blank ("0 2 3 4 9"), so IsStorableClassText would refuse them.
std::string_view DefaultClassText(std::string_view key) {
  if (key == stats::kCustomClassAKey) return stats::kDefaultCustomClassA;
  if (key == stats::kCustomClassBKey) return stats::kDefaultCustomClassB;
  if (key == stats::kCustomClassCKey) return stats::kDefaultCustomClassC;
  return {};
}

}  // namespace shell
