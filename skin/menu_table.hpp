#pragma once
// The table of the skin's menus: each menu the skin draws, its items and
// their looks. An owner-drawn menu item's data names its menu and item
// 1-based (EncodeMenuItemData); the item painter and the popup menu's
// measuring read the table. UI thread only. Texts are GBK.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "skin/core/owner_draw_layout.hpp"

namespace skin::core {

struct SkinMenuItemRecord {
  std::string icon;  // picture bytes; empty: none
  std::string text;
  std::string font_name = "宋体";
  ColorRef text_color = 0;
  float font_size = 12;  // pixels
  int font_style = 0;    // GDI+ style bits
  bool separator = false;
};

struct SkinMenuRecord {
  HMENU menu = nullptr;
  ColorRef highlight_color = kNoMenuColor;  // kNoMenuColor: the skin's accent
  std::vector<SkinMenuItemRecord> items;    // an item's data names it 1-based
  // Runs the command of the item chosen (1-based, from the command id:
  // skin/core/menu_command.hpp); none: the menu's commands run nothing here.
  std::function<void(int item)> command_routine{};
  int item_width = 0, item_height = 0;      // reported on WM_MEASUREITEM (a separator is 12 high)
};

// The skinned menus; an item's data names its menu 1-based (EncodeMenuItemData).
std::vector<SkinMenuRecord>& SkinMenuTable();
// 1-based index of the first entry of that menu, 0 none.
int FindSkinMenuIndex(HMENU menu);

}  // namespace skin::core
