#pragma once
// The rules of skinned list-type controls that need no window: which
// controls are taken over, the border styles stripped from a combo box's
// drop-down list, the colour of the one-pixel border and how a WM_PAINT is
// answered. Portable: no window code.

#include <cstdint>

#include "skin/core/colour.hpp"

namespace skin::core {

enum class ListKind { kListBox, kComboList, kListView, kTreeView, kIpAddress, kDateTime };

// LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE: the list box paints its own items.
constexpr bool IsOwnerDrawnListBoxStyle(std::uint32_t style) { return (style & 0x30) != 0; }
// A list view that sorts ascending (bit 0x10) keeps its plain look.
constexpr bool SkinsListViewStyle(std::uint32_t style) { return (style & 0x10) == 0; }
// A combo box's drop-down list that is owner-drawn with fixed heights is left alone.
constexpr bool SkinsComboListStyle(std::uint32_t style) { return (style & 0x10) == 0; }

// The styles of a drop-down list without its frames: WS_BORDER off (the
// style is written back only when it had it), the window-edge, client-edge
// and modal-frame extended styles off (always written back).
struct ListBorderStyles {
  std::uint32_t style = 0, ex_style = 0;
  bool write_style = false;
};
constexpr ListBorderStyles StripListBorderStyles(std::uint32_t style, std::uint32_t ex_style) {
  constexpr std::uint32_t kBorder = 0x800000, kEdges = 0x100 | 0x200 | 0x1;
  return {style & ~kBorder, ex_style & ~kEdges, (style & kBorder) != 0};
}

// The pen of the border: the accent while the mouse is over the control or
// it has the focus, else a faint black.
constexpr Argb ListBorderArgb(bool hovered, bool focused, ColorRef accent) {
  return hovered || focused ? ColorRefToArgb(accent, 200) : ColorRefToArgb(0, 90);
}

// How a skinned list-type control answers WM_PAINT.
enum class ListPaint {
  kFromComposite,  // its last picture comes back from the window's composition
  kTreePainter,    // the skin draws the tree's items itself
  kValidateOnly,   // a list view waits for the window's next composition
  kIntoMemory,     // the control paints itself over the background behind it
  kOwn,            // the control's own painting
};
struct ListPaintInput {
  ListKind kind = ListKind::kListBox;
  bool owner_drawn = false;  // an owner-drawn list box
  bool transparent = false;  // the module's transparent controls
  bool needs_repaint = true;
  bool window_moving = false;
  bool mouse_hovering = false;
  bool list_views_stale = false;
};
// Also says whether the record's repaint flag is set on the way in (a
// moving window or a hovering mouse paints in full).
struct ListPaintChoice {
  ListPaint paint = ListPaint::kOwn;
  bool needs_repaint = true;  // the flag after the paint
};
ListPaintChoice ChooseListPaint(const ListPaintInput& in);

// WM_ERASEBKGND: true when the skin only makes the DC transparent instead
// of letting the control erase.
constexpr bool ListErasesTransparent(bool transparent, bool owner_drawn) { return transparent && !owner_drawn; }

}  // namespace skin::core
