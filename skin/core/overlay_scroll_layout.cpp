/*
 * Turns one reading of the real scroll bar into whole-number part rectangles for the hit test and
 * real-valued shapes for the painter. Nothing is stored here: the hit test works on the rectangles
 * it is handed, so these must come from the layout that is on screen.
 */
#include "skin/core/overlay_scroll_layout.hpp"

namespace skin::core {

OverlayPartRects LayOutOverlayParts(ScrollAxis axis, int w, int h, const ScrollBarReading& bar) {
  const int dxy = bar.line_button;
  if (axis == ScrollAxis::kVertical) {
    return {{1, 1, w - 2, 17}, {1, h - 17, w - 2, h - 1}, {1, bar.thumb_start, dxy + 1, bar.thumb_end}};
  }
  // The second arrow's rectangle stops four pixels before the right edge.
  return {{1, 1, 17, h - 2}, {w - 17, 1, w - 4, h - 1}, {bar.thumb_start, 1, bar.thumb_end, dxy + 1}};
}

OverlayPart HitTestOverlayParts(const OverlayPartRects& parts, int x, int y) {
  if (parts.first_arrow.Contains(x, y)) return OverlayPart::kFirstArrow;
  // Asked before the thumb, so the second arrow wins a shared row: at height 200 a vertical thumb
  // ending at 183 loses row 183.
  if (parts.second_arrow.Contains(x, y)) return OverlayPart::kSecondArrow;
  if (parts.thumb.Contains(x, y)) return OverlayPart::kThumb;
  return OverlayPart::kNone;
}

OverlayShapes LayOutOverlayShapes(ScrollAxis axis, int w, int h, const ScrollBarReading& bar, int gw, int gh) {
  OverlayShapes s;
  const int dxy = bar.line_button;
  // May be zero or negative; both count as no thumb below. The shapes are filled in regardless, so
  // check paint and thumb before using them.
  const int len = bar.thumb_end - bar.thumb_start;
  const float fd = static_cast<float>(dxy), fs = static_cast<float>(bar.thumb_start);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), flen = static_cast<float>(len);
  // Without arrow buttons there is no bar to draw. A bar without a thumb
  // still shows its track and arrows, except that an enabled vertical one
  // keeps its last picture then.
  s.paint = dxy >= 1 && (axis == ScrollAxis::kHorizontal || len >= 1 || bar.disabled);
  s.thumb = s.paint && !bar.disabled && len >= 1;
  if (axis == ScrollAxis::kVertical) {
    // Centred across the overlay in real arithmetic: width 18 and button 17 give 1.5. The arrows
    // stay at 1.
    s.thumb_path = {(fw - fd) / 2 + 1, fs, fd - 3, flen - 1};
    s.thumb_from = {1, fs};
    s.thumb_to = {fd - 2, fs};
    s.first_arrow = {1, 1, fd - 3, 15};
    s.second_arrow = {1, fh - 17, fd - 3, 15};
    s.first_from = {1, 1};
    s.first_to = {fd - 2, 1};
    s.second_from = {1, fh - 17};
    s.second_to = {fd - 2, fh - 17};
    // Across the bar the division is already whole, (17 - 14) / 2 = 1; along it the sum is cut
    // afterwards, 0.5 + 2 giving 2.
    s.first_glyph = {static_cast<float>((dxy - gw) / 2), static_cast<float>(static_cast<int>((15 - gh) / 2.0f + 2))};
    s.second_glyph = {static_cast<float>((dxy - gw) / 2),
                      static_cast<float>(static_cast<int>(h - 15 + (15 - gh) / 2.0f))};
  } else {
    s.thumb_path = {fs, (fh - fd) / 2 + 1, flen - 1, fd - 3};
    s.thumb_from = {fs, 1};
    s.thumb_to = {fs, fd - 2};
    s.first_arrow = {1, 1, 15, fd - 3};
    s.second_arrow = {fw - 17, 1, 15, fd - 3};
    s.first_from = {1, 1};
    s.first_to = {1, fd - 2};
    s.second_from = {fw - 17, 1};
    s.second_to = {fw - 17, fd - 2};
    s.first_glyph = {static_cast<float>(static_cast<int>((15 - gw) / 2.0f + 1)), static_cast<float>((dxy - gh) / 2)};
    s.second_glyph = {static_cast<float>(static_cast<int>(w - 17 + (15 - gw) / 2.0f + 1)),
                      static_cast<float>((dxy - gh) / 2)};
  }
  return s;
}

}  // namespace skin::core
