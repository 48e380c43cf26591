/*
 * Turns tab, page and box rectangles into the numbers and path pieces needed to paint them,
 * without painting anything itself. For a tab, TabOutline or TabInnerOutline gives a rectangle and
 * corner, and AddTabShapePath turns that into path segments; it must get the same side, since the
 * side decides both the insets and how the corner is read. The page, its join band and the frames
 * are computed separately, and no state is kept between calls.
 */
#include "skin/core/tab_layout.hpp"

namespace skin::core {

namespace {

float F(int v) { return static_cast<float>(v); }

// The inner frame starts one pixel in and is two smaller, so it lies one pixel inside on each
// side: width 100 puts the right edges at x + 99 and x + 98.
TabPageFrame FrameOf(float x, float y, int width, int height, int inner_corner) {
  return {{x, y, F(width - 1), F(height - 1), 5}, {x + 1, y + 1, F(width - 3), F(height - 3), inner_corner}};
}

}  // namespace

// The selected tab's size stands for the thickness of each row. With top tabs 20 high in 2 rows
// the strip is 40 and the page starts at 41. The join band straddles the selected tab's page-side
// edge and stops one pixel short of the tab at either end.
TabPageLayout LayOutTabPage(TabSide side, int right, int bottom, const EdgeRect& s, int rows) {
  const int strip_height = (s.bottom - s.top) * rows, strip_width = (s.right - s.left) * rows;
  switch (side) {
    case TabSide::kTop:
      return {{0, strip_height + 1, right, bottom}, {s.left + 1, s.bottom - 1, s.right - 1, s.bottom + 2}};
    case TabSide::kBottom:
      return {{0, 0, right, bottom - strip_height - 1}, {s.left + 1, s.top - 1, s.right - 1, s.top + 1}};
    case TabSide::kLeft:
      return {{strip_width + 1, 0, right, bottom}, {s.right - 1, s.top + 1, s.right + 2, s.bottom - 1}};
    case TabSide::kRight:
      return {{0, 0, right - strip_width - 1, bottom}, {s.left - 1, s.top + 1, s.left + 2, s.bottom - 1}};
  }
  // Reached only with a value outside the four sides; the result is all zero.
  return {};
}

TabPageFrame TabPageFrameOf(const EdgeRect& a) {
  return FrameOf(F(a.left), F(a.top), a.right - a.left, a.bottom - a.top, 5);
}

// The top line sits at y 5, yet the frame still ends at bottom - 1: bottom 100 gives a height of
// 94 and an end at 99.
TabPageFrame GroupBoxFrameOf(int right, int bottom) {
  return {{0, 5, F(right - 1), F(bottom - 6), 5}, {1, 6, F(right - 3), F(bottom - 8), 3}};
}

TabPageFrame PanelFrameOf(int right, int bottom) { return FrameOf(0, 0, right, bottom, 3); }

TabShape TabOutline(TabSide side, const EdgeRect& r) {
  const int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
  if (side == TabSide::kRight) return {x + 1, y, w, h - 1, 5};
  return {x, y, w - 1, h - 1, 5};
}

// Top and left tabs run on to the item's page-side edge: a top tab starts at y + 1 with height h -
// 1 and so ends at y + h.
TabShape TabInnerOutline(TabSide side, const EdgeRect& r) {
  const int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
  switch (side) {
    case TabSide::kTop:
      return {x + 1, y + 1, w - 3, h - 1, 3};
    case TabSide::kLeft:
      return {x + 1, y + 1, w - 1, h - 3, 3};
    case TabSide::kBottom:
    case TabSide::kRight:
      return {x + 1, y + 1, w - 3, h - 3, 3};
  }
  return {};
}

// The points run left to right or top to bottom on each side, so only the flag tells which end is
// the outer edge.
TabGradient TabFillGradient(TabSide side, const EdgeRect& r, bool selected) {
  const float x = F(r.left), y = F(r.top), w = F(r.right - r.left), h = F(r.bottom - r.top);
  switch (side) {
    case TabSide::kTop:
      return {{x, y}, {x, y + h}, true};
    case TabSide::kBottom:
      return {{x, y}, {x, y + h}, false};
    case TabSide::kLeft:
      return {{x, y}, {x + w, y}, true};
    case TabSide::kRight:
      if (selected) return {{x, y}, {x + w, y}, false};
      return {{x + 1, y}, {x + w - 1, y}, false};
  }
  return {};
}

void AddTabShapePath(graphics::GfxGraphicsPath& path, TabSide side, const TabShape& s) {
  switch (side) {
    case TabSide::kTop:
      AddTopRoundedRectPath(path, s.x, s.y, s.width, s.height, s.corner);
      break;
    case TabSide::kLeft:
      AddLeftTabPath(path, s.x, s.y, s.width, s.height, s.corner);
      break;
    case TabSide::kBottom:
      AddBottomTabPath(path, s.x, s.y, s.width, s.height, s.corner);
      break;
    case TabSide::kRight:
      AddRightTabPath(path, s.x, s.y, s.width, s.height, s.corner);
      break;
  }
}

void AddTopRoundedRectPath(graphics::GfxGraphicsPath& path, int x, int y, int w, int h, int r) {
  path.AddLine(F(x), F(y + h), F(x), F(y + r));
  // r is the size of the arc's box, so the visible radius is r / 2, 2.5 for a corner of 5. The
  // path joins the arc to the neighbouring lines with straight pieces along the same edges.
  path.AddArc(F(x), F(y), F(r), F(r), 180.0f, 90.0f);
  path.AddLine(F(x + r), F(y), F(x + w - r), F(y));
  path.AddArc(F(x + w - r), F(y), F(r), F(r), 270.0f, 90.0f);
  path.AddLine(F(x + w), F(y + r), F(x + w), F(y + h));
}

// The chamfers are not added explicitly: the path connects the end of each line to the start of
// the next, so the order and direction of the lines matter.
void AddLeftTabPath(graphics::GfxGraphicsPath& path, int x, int y, int w, int h, int c) {
  const float half = F(c) / 2;
  path.AddLine(F(x + w), F(y), F(x) + half, F(y));
  path.AddLine(F(x), F(y) + half, F(x), F(y + h) - half);
  path.AddLine(F(x) + half, F(y + h), F(x + w), F(y + h));
}

void AddBottomTabPath(graphics::GfxGraphicsPath& path, int x, int y, int w, int h, int c) {
  const float half = F(c) / 2;
  path.AddLine(F(x), F(y), F(x), F(y + h) - half);
  path.AddLine(F(x) + half, F(y + h), F(x + w) - half, F(y + h));
  path.AddLine(F(x + w), F(y + h) - half, F(x + w), F(y));
}

void AddRightTabPath(graphics::GfxGraphicsPath& path, int x, int y, int w, int h, int r) {
  path.AddLine(F(x), F(y), F(x + w - r), F(y));
  path.AddArc(F(x + w - r), F(y), F(r), F(r), 270.0f, 90.0f);
  path.AddLine(F(x + w), F(y + r), F(x + w), F(y + h - r));
  // This arc's box is one pixel larger than the upper one, and the start moves back by the same
  // pixel, so it still touches x + w and y + h.
  path.AddArc(F(x + w - r - 1), F(y + h - r - 1), F(r + 1), F(r + 1), 0.0f, 90.0f);
  path.AddLine(F(x + w - r), F(y + h), F(x), F(y + h));
}

}  // namespace skin::core
