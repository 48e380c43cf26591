#pragma once
// The statistics tables as the roll-down menu offers them: 43 menu items in
// six groups, each item's table number, its exact menu text, the rows and
// fixed columns of its frame and its three routines.
//
// A table is found by its number, the number of its menu item. A table
// whose routines do not exist yet has none: a request for it builds the
// bare frame, and the background builder passes it over.

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/menu/menu.hpp"
#include "stats/core/engine/table_context.hpp"

namespace stats {

inline constexpr int kTableCount = 43;
inline constexpr int kTableMenuGroupCount = 6;
// The menu group of the class tables, whose cache files have a folder of
// their own.
inline constexpr int kClassTableGroup = 4;

// Captions of the six menu groups and their item counts.
inline constexpr std::array<std::string_view, kTableMenuGroupCount> kTableMenuGroupCaptions = {
    "常 规 表", "双 位 表", "组 合 表", "功 能 表", "T a v r i n", "排 列 5"};
inline constexpr std::array<int, kTableMenuGroupCount> kTableMenuGroupItemCounts = {7, 8, 8, 8, 12, 0};

// A title the driver writes over the header builder's output.
struct TableRetitle {
  int row = 0;
  int column = 0;
  std::string_view text;
};

struct TableEntry {
  int number = 0;  // TableNumber, 1 to 43
  int group = 0;   // menu position, from 0
  int item = 0;
  std::string_view menu_text;
  int fixed_columns = 2;
  // Rows laid between the draws and the summary rows (the composite
  // table's forecast rows): the frame has ShownDrawCount + this many.
  int extra_draw_rows = 0;
  TableRoutines routines;
  std::span<const TableRetitle> retitles;

  bool HasRoutines() const { return routines.header || routines.rows || routines.statistics; }
};

class TableDispatch {
 public:
  // The 43 menu items without any routines.
  TableDispatch();

  std::span<const TableEntry> Entries() const { return entries_; }
  // The entry of a table number; null outside 1 to 43.
  const TableEntry* FindByNumber(int number) const;
  // Gives a table its routines; false for a number outside 1 to 43.
  bool SetRoutines(int number, const TableRoutines& routines);

 private:
  std::array<TableEntry, kTableCount> entries_;
};

// A table whose routines exist: its number, the text of its menu item (a
// check on the number: the two must agree) and its routines.
struct TableRegistration {
  int number = 0;
  std::string_view menu_text;
  TableRoutines routines;
};

// What is wrong with a list of registrations: a number no menu item has, a
// text that is not the item's, missing routines, a number twice. Empty
// when all is well.
std::vector<std::string> CheckTableRegistrations(std::span<const TableRegistration> registrations);

// Registrations that do not fit the menu: a fault of the program, which
// would otherwise show as a table that silently builds nothing, or the
// routines of one table under another's item.
class TableRegistrationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The dispatch table of `registrations`: every registered table with its
// routines. Throws TableRegistrationError, naming each registration at
// fault (CheckTableRegistrations), when any does not fit.
TableDispatch MakeTableDispatch(std::span<const TableRegistration> registrations);

// The program's registrations, in table order, and its dispatch table,
// made on the first call: a fault in them throws TableRegistrationError
// there, so that the program refuses to start instead of leaving a table
// without its routines (the start reports the error and ends).
std::span<const TableRegistration> TableRegistrations();
const TableDispatch& StandardTableDispatch();

// The menu as designed: the six groups with their captions and the 43
// items with their texts, every item visible, enabled and without icon.
// Replaces whatever `menu` held.
void BuildTableMenu(menu::MenuModel& menu);

// The edition's menu states, once per run after BuildTableMenu: group 5
// hidden; "Tav跨度表" to "重号和9差5" hidden; "组六特征", "组三特征",
// "连号特征" and "Tav 二 码" disabled (the filter enables them when its
// selection fits). The Tavrin edition shows "Tav跨度表" to "Tav 位 和"
// again; the Zorbin edition deletes groups 5 and 4 and also hides the
// three disabled items of group 3.
void ApplyEditionMenuStates(menu::MenuModel& menu, Edition edition);

// The table number of a menu position: the items of every earlier group,
// hidden ones included, plus the item's index plus 1; 0 outside the menu.
inline int TableNumber(const menu::MenuModel& menu, int group, int item) { return menu.ItemNumber(group, item); }

}  // namespace stats
