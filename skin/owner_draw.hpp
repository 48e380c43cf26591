#pragma once
// Owner-drawn items of skinned windows: the WM_DRAWITEM that a skinned
// window or container receives goes to DrawOwnerDrawnItem, which sends a
// skinned push button to its kind's painter and paints the items of the
// skinned menus listed in SkinMenuTable itself (background, icon column,
// highlight, check mark, text, icon), each composed off-screen and copied
// to the menu's DC in one blit. UI thread only.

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

// Paints one owner-drawn item for the skinned window with that index; false
// when the item is none the skin paints (the caller passes the message on).
bool DrawOwnerDrawnItem(int window_index, const DRAWITEMSTRUCT& item);
// One menu item of a skinned menu; nothing for an item whose data names no
// menu or item of the table.
void PaintSkinMenuItem(HWND owner, const DRAWITEMSTRUCT& item);
// Separator, or highlight, check mark, text and icon, into the item's
// memory DC (origin at the item's top left corner).
void PaintSkinMenuItemContent(const DRAWITEMSTRUCT& item, HDC memory);

}  // namespace skin::core
