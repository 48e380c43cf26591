#pragma once
// Geometry of an overlay scroll bar: the picture laid over a control's
// real scroll bar, kept in step with it. From the overlay's size and what
// the real bar reports (its arrow-button size, which the picture uses as
// the bar's thickness, and the thumb's two edges along the bar) come the
// three part rectangles that the hit test reads, and the shapes and glyph
// places of the painter. The horizontal bar is the vertical one's twin by
// axis, with its own small differences. Portable: no window code. Real to
// whole conversions truncate toward zero.

#include "graphics/gfx.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

enum class ScrollAxis { kVertical, kHorizontal };

// A part rectangle in the overlay's own coordinates; both bounds belong to it.
struct PartRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  friend bool operator==(const PartRect&, const PartRect&) = default;
};

// What the last paint laid out; all zero before the first one.
struct OverlayPartRects {
  PartRect first_arrow, second_arrow, thumb;
  friend bool operator==(const OverlayPartRects&, const OverlayPartRects&) = default;
};

// The part codes the painter's hot state and the hit test share.
enum class OverlayPart : int { kNone = 0, kThumb = 1, kFirstArrow = 3, kSecondArrow = 4 };

// What the real scroll bar reports, in the overlay's coordinates.
struct ScrollBarReading {
  int line_button = 0;  // the arrow-button size: the bar's thickness
  int thumb_start = 0;  // the thumb's top or left edge
  int thumb_end = 0;    // its bottom or right edge
  bool disabled = false;
};

OverlayPartRects LayOutOverlayParts(ScrollAxis axis, int width, int height, const ScrollBarReading& bar);

// The part under (x, y): the first arrow, then the second arrow, then the
// thumb (so the first arrow wins where it touches the thumb).
OverlayPart HitTestOverlayParts(const OverlayPartRects& parts, int x, int y);

// The painter's shapes for a width x height overlay.
struct OverlayShapes {
  bool paint =
      false;  // false: the real bar has no buttons, or an enabled vertical one no thumb; the last picture stays
  bool thumb = false;  // a thumb is drawn (not on a disabled bar, nor one without a thumb)
  RectF thumb_path;
  graphics::GfxPointF thumb_from, thumb_to;                          // the thumb's gradients run across the bar
  RectF first_arrow, second_arrow;                                   // rounded paths, corner 1
  graphics::GfxPointF first_from, first_to, second_from, second_to;  // the hot arrows' gradients
  graphics::GfxPointF first_glyph, second_glyph;                     // top-left of each glyph picture
};
OverlayShapes LayOutOverlayShapes(ScrollAxis axis, int width, int height, const ScrollBarReading& bar, int glyph_width,
                                  int glyph_height);

// A packed position (x in the low 16 bits, y in the high 16 bits, each
// signed), as mouse messages carry it.
struct PackedPoint {
  int x = 0, y = 0;
};
constexpr PackedPoint UnpackPoint(long long packed) {
  return {static_cast<short>(packed & 0xFFFF), static_cast<short>((packed >> 16) & 0xFFFF)};
}

}  // namespace skin::core
