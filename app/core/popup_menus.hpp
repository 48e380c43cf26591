#pragma once
// The table of the program's skinned popup menus, apart from their windows:
// each menu's items (text, picture, separator, greyed, checked, submenu) in
// menu order, the item size the skin measures them with, and which entries
// are free for the next menu made. Menus and items are numbered from 1: a
// menu by its place in the table, an item by its place in its menu. An
// item's command identifier and item data always follow its current place
// (skin/core/menu_command.hpp, skin/core/owner_draw_layout.hpp), so an
// insertion renumbers the items behind it. Portable: no window code.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

inline constexpr int kDefaultMenuItemWidth = 150;
inline constexpr int kDefaultMenuItemHeight = 22;
// An item's place is written with four digits in its command identifier.
inline constexpr int kMaxMenuItems = 9999;

struct PopupMenuItem {
  std::string text{};     // GBK
  std::string picture{};  // picture file bytes; empty: none
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  int submenu = 0;  // the menu number of the menu it opens; 0: none
  friend bool operator==(const PopupMenuItem&, const PopupMenuItem&) = default;
};

struct PopupMenuEntry {
  bool free = false;  // released: the next menu made takes the entry over
  int item_width = kDefaultMenuItemWidth;
  int item_height = kDefaultMenuItemHeight;  // a separator is measured 12 high whatever this says
  std::vector<PopupMenuItem> items{};
};

class PopupMenuTable {
 public:
  // A new empty menu in the first free entry, else in one appended; its
  // number.
  int Create(std::optional<int> item_width = std::nullopt, std::optional<int> item_height = std::nullopt);
  // A menu made and not released.
  bool InUse(int menu) const;
  // Adds `item` before `position` (1 to one past the last item; none: at
  // the end). False, and nothing changes, for a menu not in use, a place
  // outside the menu, a menu full, or a submenu that is no other menu in
  // use.
  bool Add(int menu, PopupMenuItem item, std::optional<int> position = std::nullopt);
  // The item at `position` of a menu in use; nullptr outside.
  const PopupMenuItem* Item(int menu, int position) const;
  int ItemCount(int menu) const;  // 0 for a menu not in use
  bool SetChecked(int menu, int position, bool checked);
  bool IsChecked(int menu, int position) const;
  std::string Text(int menu, int position) const;  // "" outside
  // Frees the entry, and no item opens it any more; false when the menu is
  // not in use (released before, or never made), and then nothing changes.
  bool Release(int menu);
  void ReleaseAll();
  // The entry with that number, free or not; nullptr outside the table.
  const PopupMenuEntry* Entry(int menu) const;
  int Size() const { return static_cast<int>(entries_.size()); }
  // Whether an item of another menu in use opens `menu`.
  bool OpenedByMenuInUse(int menu) const;

 private:
  PopupMenuEntry* Used(int menu);
  std::vector<PopupMenuEntry> entries_;
};

// The command identifier and the item data of the item at `position` of
// `menu`.
std::uint64_t PopupMenuCommandId(int menu, int position);
std::uint64_t PopupMenuItemData(int menu, int position);
// A chosen item reaches its window as a 16-bit command: whether every item
// of a menu of that many items can.
bool MenuCommandsArrive(int menu, int item_count);

}  // namespace shell
