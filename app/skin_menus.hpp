#pragma once
// The program's skinned popup menus: menus whose items the window skin
// measures and draws itself (skin/owner_draw.hpp, skin/popup_menu.hpp), and
// whose chosen item the skinned owner window hands to the menu's command
// routine with the item's place. The items are kept in a table apart from
// the windows (app/core/popup_menus.hpp), which the system menus and the
// skin's menu table follow after every change. Menus and items are
// numbered from 1. The owner a menu pops up for must be a skinned window:
// its skin measures and draws the items and routes the command. Texts are
// GBK. UI thread only.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A new empty menu (a released entry is taken over first); its number, 0
// when the system gives no menu. Items are `item_width` wide and
// `item_height` high (separators 12).
int CreateSkinPopupMenu(std::optional<int> item_width = std::nullopt, std::optional<int> item_height = std::nullopt);

struct SkinMenuItemOptions {
  std::string picture{};  // picture file bytes shown beside the text; empty: none
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  int submenu = 0;                    // the number of another menu in use the item opens; 0: none
  std::optional<int> position{};      // insert before this item (1 to one past the last); none: at the end
};
// Adds an item and renumbers the menu; false, and nothing changes, for a
// menu not in use, a place outside it or a submenu that is no other menu
// in use.
bool AddSkinMenuItem(int menu, std::string_view text, const SkinMenuItemOptions& options = {});

// The routine a chosen item of the menu runs, with the item's place.
bool SetSkinMenuHandler(int menu, std::function<void(int position)> routine);

// Shows the menu for `owner` at x, y (screen) and returns when it closes;
// the chosen item reaches `owner` as a menu command afterwards. False, and
// nothing shows, for a menu not in use (released, or never made) and for
// one whose commands do not fit the 16 bits a command arrives in (menus
// from 7 on, or menu 6 beyond its item 5535).
bool PopUpSkinMenu(int menu, HWND owner, int x, int y);

bool IsSkinMenuItemChecked(int menu, int position);
bool CheckSkinMenuItem(int menu, int position, bool checked);
std::string GetSkinMenuItemText(int menu, int position);  // "" outside the menu

// With `only_this`, the menu goes and its number is free for the next menu
// made (false when it is not in use: a second release does nothing);
// without, every menu goes.
bool ReleaseSkinMenu(int menu, bool only_this);

// The system menu behind a menu in use; nullptr otherwise (for tests).
HMENU SkinMenuHandle(int menu);

}  // namespace app
