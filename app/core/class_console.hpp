#pragma once
// The console's digit-class controls (Tavrin edition) as no window work:
// which transform group a step puts in force, the stored group-number
// lists of the class tables, and which class a class button stores.
//
// The settings live in the section of the chosen number type
// (stats::CustomClassSection): the class keys "笑", "乐", "顺" and, per
// class table, a list key (the table's menu text + "组") holding the
// 0-based indexes of stored groups as two-digit texts joined by "-":
// "04-17".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The items of 组合框8: choosing one picks the class a class button stores.
inline constexpr std::string_view kClassChoiceItems[] = {"笑眯", "乐呵", "顺利"};

// What a transform step puts in force: the 1-based group number, or a
// notice when the typed group number is refused.
struct TransformGroupChoice {
  int number = 1;
  std::string notice;  // not empty: refused, nothing changes
};

// The group of the next step. `box_text` is the text of 组合框8: empty,
// the next group after `current_number` (1 after 41, and after any number
// at or past the last group); one of kClassChoiceItems, group 1; a typed
// group number 1-41, that group (a fraction cut off). Any other typed text
// is refused with a notice.
TransformGroupChoice ChooseTransformGroup(std::string_view box_text, int current_number);

// The two-digit text a group index is stored as: 4 -> "04".
std::string GroupIndexText(int index);

// The list key of a class table: its menu text + "组".
std::string GroupListKey(std::string_view table_text);

// The entries of a stored list (split at "-"); none for an empty list.
std::vector<std::string> SplitGroupNumberList(std::string_view list);

// The list with the group index appended, or nothing when the list holds
// it already.
std::optional<std::string> ListWithGroupIndex(std::string_view list, int index);

// One click on the take button: the new list position and the group
// number the step starts from (the step adds 1, so the stored index comes
// back into force). No number for an empty list (position 0). After the
// last entry the walk starts again from the first; an entry that is no
// number starts from 0 (group 1).
struct StoredGroupTake {
  int position = 0;
  std::optional<int> group_number;
};
StoredGroupTake TakeNextStoredGroup(std::string_view list, int position);

// The label (GBK "笑", "乐" or "顺") whose digits a class button with label
// `own` stores: `own`, or the first character of the item chosen in
// 组合框8 (`chosen_item`, empty when none).
std::string_view ClassSourceLabel(std::string_view own, std::string_view chosen_item);

// Whether `digits` is a class as a class button stores it: five different
// digits, ascending, each followed by one blank ("0 2 3 4 9 "). A class
// whose stored text gave fewer members is not stored again.
bool IsStorableClassText(std::string_view digits);

// The default class text of a class key ("笑", "乐" or "顺"); empty for
// another key.
std::string_view DefaultClassText(std::string_view key);

}  // namespace shell
