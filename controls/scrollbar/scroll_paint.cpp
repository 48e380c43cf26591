/*
 * Paints a scroll bar from back to front: optional background colour, track gradient, thumb, then
 * the up and down arrows. The fills are blended over one another, so their order decides what
 * shines through. Geometry comes from the model alone, and look.hot selects which part, if any, is
 * drawn lit.
 */
#include "controls/scrollbar/scroll_paint.hpp"

#include <cmath>

#include "skin/core/arrow_glyphs.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/shape_paint.hpp"

namespace controls {

namespace {

using graphics::ARGB;
using graphics::GfxGraphics;
using skin::core::ColorRefToArgb;

constexpr ARGB White(std::uint8_t alpha) { return ColorRefToArgb(0xFFFFFF, alpha); }
constexpr ARGB Black(std::uint8_t alpha) { return ColorRefToArgb(0x000000, alpha); }

// The path of a part: one pixel short of its width and height.
graphics::GfxGraphicsPath PartPath(const ScrollRect& r, int corner) {
  // An outline along this path ends on the part's last column and row: a thumb at x 283, 15 wide,
  // spans 283 to 297, and its pixel rectangle ends at 298.
  return skin::core::RoundPath({r.x, r.y, r.width - 1, r.height - 1}, corner);
}

void FillRect(GfxGraphics& g, const graphics::GfxBrush& brush, const PixelRect& r) {
  // PixelRect holds edges while the call takes a size: {282, 2, 299, 202} fills 17 by 200.
  g.FillRectangle(brush, static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                  static_cast<float>(r.bottom - r.top));
}

void PaintThumb(GfxGraphics& g, const ScrollRect& t, bool hot, std::uint32_t accent) {
  const graphics::GfxGraphicsPath path = PartPath(t, 2);
  // The gradient runs left to right and reaches one pixel beyond the path on both sides, so the
  // path lies wholly within its span.
  const graphics::GfxPointF from{t.x - 1, t.y}, to{t.x + t.width, t.y};
  if (hot) {
    skin::core::FillSolid(g, path, White(100));
    skin::core::FillLinear(g, path, from, to, White(100), ColorRefToArgb(accent, 150));
  } else {
    // At rest the accent has a third of the lit thumb's strength (alpha 50 against 150), under a
    // white sheen growing to the right.
    skin::core::FillLinear(g, path, from, to, White(50), ColorRefToArgb(accent, 50));
    skin::core::FillLinear(g, path, from, to, White(0), White(150));
  }
  skin::core::Outline(g, path, Black(60));
}

void PaintArrow(GfxGraphics& g, const ScrollRect& r, bool hot, std::uint32_t accent,
                skin::core::ArrowDirection direction) {
  const graphics::GfxGraphicsPath path = PartPath(r, 1);
  if (hot) {
    skin::core::FillSolid(g, path, White(180));
    skin::core::FillLinear(g, path, {r.x, r.y}, {r.x, r.y + r.height}, ColorRefToArgb(accent, 20),
                           ColorRefToArgb(accent, 80));
    skin::core::Outline(g, path, Black(80));
  }
  // A lit arrow gets this outline over its darker one; an idle arrow has no fill, so the track
  // shows through.
  skin::core::Outline(g, path, Black(30));
  constexpr float kGlyph = skin::core::kArrowGlyphSize;
  // Truncating the centred position puts the picture on whole pixels.
  skin::core::DrawPicture(g, skin::core::ArrowGlyphPng(direction), std::trunc(r.x + (r.width - kGlyph) / 2),
                          std::trunc(r.y + (r.height - kGlyph) / 2));
}

}  // namespace

void PaintScrollBar(GfxGraphics& g, const ScrollModel& model, const ScrollLook& look) {
  if (!model.Shown()) return;
  g.SetInterpolationMode(6);   // high-quality bilinear
  g.SetCompositingQuality(3);  // gamma corrected
  const PixelRect bar = ToPixels(model.Bar());
  // Since 0 means no background, COLORREF black cannot be chosen here.
  if (look.back_colour != 0) {
    graphics::GfxSolidBrush back;
    if (back.Create(ColorRefToArgb(look.back_colour, look.back_alpha))) FillRect(g, back, bar);
  }
  graphics::GfxLinearGradientBrush track;
  const graphics::GfxPointF left{static_cast<float>(bar.left), static_cast<float>(bar.top)};
  const graphics::GfxPointF right{static_cast<float>(bar.right), static_cast<float>(bar.top)};
  if (track.Create(left, right, White(40), White(80))) FillRect(g, track, bar);
  PaintThumb(g, model.Thumb(), look.hot == ScrollPart::kThumb, look.accent);
  PaintArrow(g, model.UpArrow(), look.hot == ScrollPart::kUpArrow, look.accent, skin::core::ArrowDirection::kUp);
  PaintArrow(g, model.DownArrow(), look.hot == ScrollPart::kDownArrow, look.accent, skin::core::ArrowDirection::kDown);
}

}  // namespace controls
