/*
 * Works out column header hits, hover changes and paint extents from plain numbers; the caller
 * keeps the HeaderHover that successive mouse moves update.
 */
#include "skin/core/list_header_layout.hpp"

namespace skin::core {

int HitTestHeaderItems(std::span<const HeaderItemSpan> items, int x) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Both ends count: an item from 0 to 100 is hit from 5 to 95, and one narrower than 10 is
    // never hit.
    if (items[i].left + kHeaderDividerZone <= x && x <= items[i].right - kHeaderDividerZone)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

bool HeaderMouseMove(HeaderHover& state, int hot_item) {
  state.hover = true;
  state.hot_item = hot_item;
  // A pressed move onto an item leaves painted_hot_item alone, so the first move after release can
  // still repaint.
  if (hot_item != state.painted_hot_item && hot_item > 0 && !state.pressed) {
    state.painted_hot_item = hot_item;
    return true;
  }
  if (hot_item == 0) {
    HeaderMouseLeave(state);
    return true;
  }
  return false;
}

void HeaderMouseLeave(HeaderHover& state) {
  state.painted_hot_item = 0;
  state.hot_item = 0;
  state.hover = false;
}

int HeaderContentX(int format, int width, int icon_width, int margin, int text_width) {
  const bool fits = icon_width + margin + text_width < width;
  if ((format & kHeaderAlignRight) != 0) return fits ? width - icon_width - text_width : margin;
  if ((format & kHeaderAlignCenter) != 0) return fits ? (width - icon_width - margin - text_width) / 2 : margin;
  return margin;
}

int HeaderPaintWidth(bool last_in_list_view, int left, int right, int list_client_right) {
  if (last_in_list_view && right < list_client_right) return list_client_right - left;
  return right - left;
}

}  // namespace skin::core
