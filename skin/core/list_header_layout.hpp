#pragma once
// The rules of skinned column headers that need no window: which item lies
// under the mouse (the five pixels either side of a divider belong to
// none), when a mouse move repaints the hover look, where an item's text
// starts and how far the last column of a list view is painted.
// Portable: no window code.

#include <cmath>
#include <span>

namespace skin::core {

inline constexpr int kHeaderDividerZone = 5;

struct HeaderItemSpan {
  int left = 0, right = 0;
};
// 1-based index of the item under x, 0 none.
int HitTestHeaderItems(std::span<const HeaderItemSpan> items, int x);

// The hover state of one header.
struct HeaderHover {
  bool hover = false;
  int hot_item = 0;          // 1-based, 0 none
  int painted_hot_item = 0;  // the hot item of the last hover repaint
  bool pressed = false;      // the left button is down
};
// A mouse move onto `hot_item`: true when the header must be repainted.
// Moves within one item do not repaint; moves over a divider zone or empty
// header area always do (and end the hover look).
bool HeaderMouseMove(HeaderHover& state, int hot_item);
// The mouse left: the hover look ends and the header is repainted.
void HeaderMouseLeave(HeaderHover& state);

// Text alignment bits of a header item (HDF_RIGHT, HDF_CENTER).
inline constexpr int kHeaderAlignRight = 0x1;
inline constexpr int kHeaderAlignCenter = 0x2;
// The x of an item's icon and text: right or centre alignment only when
// icon, margin and text fit the item, else the margin as for left alignment.
int HeaderContentX(int format, int width, int icon_width, int margin, int text_width);

// The width the item is painted with: the last item of a header in a list
// view reaches the list view's right edge when it ends short of it.
int HeaderPaintWidth(bool last_in_list_view, int left, int right, int list_client_right);

// A measured text's width in whole pixels: floor of the box, plus one.
inline int MeasuredTextWidth(float box_width) { return static_cast<int>(std::floor(box_width)) + 1; }

}  // namespace skin::core
