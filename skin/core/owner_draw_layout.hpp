#pragma once
// The rules of owner-drawn items that need no window: which painter a
// skinned button of each kind goes to, how a skinned menu item's data names
// its menu and item, and what a menu item shows (separator, highlight,
// check mark, icon, text colour). Portable: no window code.

#include <cstdint>

#include "skin/core/colour.hpp"

namespace skin::core {

// A skinned menu item's data: the 1-based menu-table index in the high word
// and the 1-based item index in the low word, each a signed 16-bit value.
struct MenuItemRef {
  int menu = 0, item = 0;
  friend bool operator==(const MenuItemRef&, const MenuItemRef&) = default;
};
constexpr MenuItemRef DecodeMenuItemData(std::uint64_t data) {
  return {static_cast<std::int16_t>((data >> 16) & 0xFFFF), static_cast<std::int16_t>(data & 0xFFFF)};
}
constexpr std::uint64_t EncodeMenuItemData(int menu, int item) {
  return (static_cast<std::uint64_t>(menu & 0xFFFF) << 16) | static_cast<std::uint64_t>(item & 0xFFFF);
}

// A menu's highlight colour; -1 means the skin's accent.
inline constexpr ColorRef kNoMenuColor = 0xFFFFFFFF;
constexpr ColorRef MenuHighlightColor(ColorRef menu_color, ColorRef accent) {
  return menu_color == kNoMenuColor ? accent : menu_color;
}

inline constexpr ColorRef kDisabledMenuTextColor = 0x808080;
inline constexpr int kMenuIconColumnWidth = 20;
inline constexpr int kMenuTextLeft = 22;

// What one menu item shows.
struct MenuItemLook {
  bool separator = false;  // only the three lines: nothing below applies
  bool highlight = false;
  bool check_mark = false;
  bool icon = false;  // never together with the check mark
  ColorRef text_color = 0;
};
// fState: the item's menu state (MFS_HILITE 0x80, MFS_CHECKED 0x8);
// item_state: the owner-draw state (ODS_DISABLED 0x4).
MenuItemLook PlanMenuItem(bool separator, unsigned menu_state, unsigned item_state, bool has_icon,
                          ColorRef item_text_color);

}  // namespace skin::core
