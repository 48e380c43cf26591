#pragma once
// Owner-drawn items of skinned windows: the WM_DRAWITEM that a skinned
// window or container receives goes to DrawOwnerDrawnItem, which sends a
// skinned push button to its kind's painter and paints the items of the
// skinned menus listed in SkinMenuTable (menu_table.hpp) itself (background, icon column,
// highlight, check mark, text, icon), each composed off-screen and copied
// to the menu's DC in one blit. UI thread only.

#include <windows.h>

#include "skin/core/owner_draw_layout.hpp"
#include "skin/menu_table.hpp"

namespace skin::core {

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
