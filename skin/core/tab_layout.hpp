#pragma once
// The geometry of skinned tab controls and group boxes: which side holds
// the tabs, the page frame and the band that joins the selected tab to its
// page, each tab's outlines and gradient, the path pieces of the tab shapes
// and where a group box puts its caption. Portable: paths go through the
// graphics layer, no window code.

#include "graphics/gfx.hpp"
#include "skin/core/control_paint_rules.hpp"

namespace skin::core {

// The side that holds the tabs, from the control's style.
enum class TabSide : int { kTop = 0, kLeft = 1, kRight = 2, kBottom = 3 };
inline constexpr unsigned kTabStyleRight = 0x2;  // TCS_RIGHT, also TCS_BOTTOM
inline constexpr unsigned kTabStyleVertical = 0x80;
constexpr TabSide TabSideOf(unsigned style) {
  if ((style & kTabStyleVertical) && (style & kTabStyleRight)) return TabSide::kRight;
  if (style & kTabStyleRight) return TabSide::kBottom;
  if (style & kTabStyleVertical) return TabSide::kLeft;
  return TabSide::kTop;
}
constexpr bool IsVerticalTabSide(TabSide side) { return side == TabSide::kLeft || side == TabSide::kRight; }

// The page: the client area less the rows of tabs on their side, each
// row as high (or, on the left and right, as wide) as the first tab, and
// one pixel of edge.
constexpr EdgeRect TabPageRect(TabSide side, int client_right, int client_bottom, int rows, int tab_width,
                               int tab_height) {
  switch (side) {
    case TabSide::kRight:
      return {0, 0, client_right - rows * tab_width - 1, client_bottom};
    case TabSide::kBottom:
      return {0, 0, client_right, client_bottom - rows * tab_height - 1};
    case TabSide::kLeft:
      return {rows * tab_width + 1, 0, client_right, client_bottom};
    default:
      return {0, rows * tab_height + 1, client_right, client_bottom};
  }
}

// The page frame A and the join band J of a control whose client area is
// client_right x client_bottom, whose selected tab is `selected` (all zero
// without a selection) and which shows `rows` rows of tabs.
struct TabPageLayout {
  EdgeRect page;
  EdgeRect join;
};
TabPageLayout LayOutTabPage(TabSide side, int client_right, int client_bottom, const EdgeRect& selected, int rows);

// The two rounded rectangles that frame the page (outer dark, inner light).
struct FrameRect {
  float x = 0, y = 0, width = 0, height = 0;
  int corner = 0;
  friend bool operator==(const FrameRect&, const FrameRect&) = default;
};
struct TabPageFrame {
  FrameRect outer, inner;
};
TabPageFrame TabPageFrameOf(const EdgeRect& page);

// One tab's outline (and, selected, its inner outline) as the shape's
// rectangle and corner; the shape kind follows the side.
struct TabShape {
  int x = 0, y = 0, width = 0, height = 0, corner = 0;
  friend bool operator==(const TabShape&, const TabShape&) = default;
};
TabShape TabOutline(TabSide side, const EdgeRect& item);
TabShape TabInnerOutline(TabSide side, const EdgeRect& item);

// The gradient across a tab: from the first point to the second; `outer_first`
// says the tab's outer edge (away from the page) is at the first point.
struct TabGradient {
  graphics::GfxPointF from, to;
  bool outer_first = true;
};
TabGradient TabFillGradient(TabSide side, const EdgeRect& item, bool selected);

// Appends the outline of one tab shape to the path's current figure; the
// side touching the page stays open.
void AddTabShapePath(graphics::GfxGraphicsPath& path, TabSide side, const TabShape& shape);
// Rounded top corners, open at the bottom.
void AddTopRoundedRectPath(graphics::GfxGraphicsPath& path, int x, int y, int width, int height, int r);
// Chamfered left corners (cut c / 2), open at the right.
void AddLeftTabPath(graphics::GfxGraphicsPath& path, int x, int y, int width, int height, int c);
// Chamfered bottom corners, open at the top.
void AddBottomTabPath(graphics::GfxGraphicsPath& path, int x, int y, int width, int height, int c);
// Rounded right corners, open at the left.
void AddRightTabPath(graphics::GfxGraphicsPath& path, int x, int y, int width, int height, int r);

// The rectangle tab text is centred in.
constexpr graphics::GfxRectF TabTextRect(const EdgeRect& item) {
  return {static_cast<float>(item.left), static_cast<float>(item.top + 3), static_cast<float>(item.right - item.left),
          static_cast<float>(item.bottom - item.top - 2)};
}

// A group box's caption x from its style's alignment bits: centred with
// both BS_LEFT and BS_RIGHT (BS_CENTER), at the left with BS_LEFT alone,
// else at the right.
inline constexpr unsigned kButtonStyleLeft = 0x100, kButtonStyleRight = 0x200;
constexpr int GroupBoxCaptionX(unsigned style, int client_right, int text_width) {
  if ((style & kButtonStyleLeft) && (style & kButtonStyleRight)) return (client_right - text_width) / 2;
  if (!(style & kButtonStyleLeft)) return client_right - text_width - 10;
  return 10;
}
// The group box's frame lines (outer dark, inner light).
TabPageFrame GroupBoxFrameOf(int client_right, int client_bottom);
// A framed panel's frame lines.
TabPageFrame PanelFrameOf(int client_right, int client_bottom);

}  // namespace skin::core
