#pragma once
// The roll-down menu: the portable model behind the table menu. Groups with
// captions hold items with texts and icon indexes. One group at a time is
// open (its items are shown under its caption); the current group and item
// are the menu's selection, which the table driver turns into a table
// number. The Win32 view lays out VisibleRows(), draws them and reports
// clicks; it holds no state of its own beyond geometry.
//
// Groups and items count from 0 and are always addressed (group, item).
// Addresses outside the menu are never touched: setters return false,
// queries give false, -1 or the empty text.
//
// Each item has two independent states:
// - hidden: takes no room in its group and cannot be hit (it is left out
//   of VisibleRows and VisibleItems);
// - disabled: still shown and still hit, drawn in the disabled text colour;
//   what a click on it means is the caller's business.
//
// Not synchronised: the UI thread changes it; the table builder only reads
// it while the UI waits (the program's stop-and-wait rule).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menu {

inline constexpr int kNoIcon = -1;

struct ItemPosition {
  int group = 0;
  int item = 0;
  friend bool operator==(const ItemPosition&, const ItemPosition&) = default;
};

// One line of the shown menu, top to bottom: a group caption (item -1)
// or an item of the open group.
struct MenuRow {
  int group = 0;
  int item = -1;
  bool IsCaption() const { return item < 0; }
  friend bool operator==(const MenuRow&, const MenuRow&) = default;
};

class MenuModel {
 public:
  // --- Building ------------------------------------------------------------
  // Appends a group and returns its index. The first group of a menu
  // becomes the open and the current group.
  int AddGroup(std::string_view caption);
  // Appends an item (visible, enabled) and returns its index, or -1 for a
  // group outside the menu. The first item of the current group becomes
  // the current item when there was none.
  int AddItem(int group, std::string_view text, int icon = kNoIcon);
  // Deletes a group with its items; the groups after it move up by one, and
  // the open and current groups keep pointing at the same groups. Deleting
  // the open group opens another visible one (OpenGroup); deleting the
  // current group makes the open group current, with its first visible
  // item.
  bool DeleteGroup(int group);

  // --- Groups --------------------------------------------------------------
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  std::string_view GroupCaption(int group) const;
  bool IsGroupHidden(int group) const;
  // Hiding the open group opens the next visible group after it, else the
  // nearest one before it, else none (-1). The selection is not changed.
  bool SetGroupHidden(int group, bool hidden);

  // The group whose items are shown; -1 when no group is visible.
  int OpenGroup() const { return open_group_; }
  // Only a visible group can be opened.
  bool SetOpenGroup(int group);

  // --- Items ---------------------------------------------------------------
  int ItemCount(int group) const;  // hidden items included; 0 outside
  std::string_view ItemText(int group, int item) const;
  int ItemIcon(int group, int item) const;  // kNoIcon outside
  bool SetItemIcon(int group, int item, int icon);
  bool IsItemHidden(int group, int item) const;
  bool IsItemDisabled(int group, int item) const;
  bool SetItemHidden(int group, int item, bool hidden);
  bool SetItemDisabled(int group, int item, bool disabled);

  // --- Selection -----------------------------------------------------------
  // -1 when there is none (an empty menu, a group without items).
  int CurrentGroup() const { return current_group_; }
  int CurrentItem() const { return current_item_; }
  // Any existing item may be made current, hidden or disabled alike: a
  // click can reach only visible items, the program may choose any. The
  // open group is not changed.
  bool SetCurrent(int group, int item);
  bool SetCurrentItem(int item);  // within the current group

  // --- Numbering -----------------------------------------------------------
  // The running number of an item, from 1: the items of all earlier groups
  // (hidden ones and those of hidden groups included) plus the item's
  // index plus 1. This is the table number of a table menu. 0 outside.
  int ItemNumber(int group, int item) const;
  // The item with a running number, if any.
  std::optional<ItemPosition> ItemAtNumber(int number) const;

  // --- What the view shows ------------------------------------------------
  std::vector<int> VisibleGroups() const;
  // The item indexes of a group that take room, in order (disabled ones
  // included); empty for a hidden group or one outside the menu.
  std::vector<int> VisibleItems(int group) const;
  // Every visible group's caption in order, with the visible items of the
  // open group after its caption: the rows to lay out and hit-test.
  std::vector<MenuRow> VisibleRows() const;

 private:
  struct Item {
    std::string text;
    int icon = kNoIcon;
    bool hidden = false;
    bool disabled = false;
  };
  struct Group {
    std::string caption;
    bool hidden = false;
    std::vector<Item> items;
  };

  const Item* FindItem(int group, int item) const;
  Item* FindItem(int group, int item);
  bool HasGroup(int group) const { return group >= 0 && group < GroupCount(); }
  int FirstVisibleItem(int group) const;
  // A visible group to open instead of `group`: the next one after it,
  // else the nearest before it, else -1.
  int VisibleGroupNear(int group) const;

  std::vector<Group> groups_;
  int open_group_ = -1;
  int current_group_ = -1;
  int current_item_ = -1;
};

}  // namespace menu
