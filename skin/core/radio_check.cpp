/*
 * Paints the radio button from vector shapes and the check box from image list cells, both ending
 * in DrawButtonCaption. The radio button is layered from the white circle up to the dot, so the
 * order of its steps decides what stays visible. The check box first settles its cells in
 * PlanCheckBox, which draws nothing, and then draws the box and the mark over it. Both set the
 * clip on the caller's graphics and do not put the earlier one back.
 */
#include "skin/core/radio_check.hpp"

#include "skin/core/layout.hpp"
#include "skin/core/paint_helpers.hpp"

namespace skin::core {

using namespace graphics;

namespace {

// Creates the path itself and adds the ellipse only if that worked.
bool Ellipse(GfxGraphicsPath& path, const RectF& r) {
  return path.Create() && path.AddEllipse(r.x, r.y, r.width, r.height);
}

// Blends from the centre colour to the surround colour at the path's edge. A focus widens the
// centre: 0.4 keeps the full centre colour over the inner 40 percent of the shape. Without one the
// blend starts at a single point.
void FillRadial(GfxGraphics& g, const GfxGraphicsPath& path, ARGB centre, ARGB surround, std::optional<float> focus) {
  GfxPathGradientBrush brush;
  if (!brush.CreateFromPath(path.GetNativeHandle())) return;
  brush.SetCenterColor(centre);
  const ARGB around[] = {surround};
  brush.SetSurroundColors(around);
  if (focus) brush.SetFocusScales(*focus, *focus);
  g.FillPath(brush, path);
}

}  // namespace

void DrawRadioButton(GfxGraphics& g, float left, float top, float width, float height, const ButtonLook& look,
                     const ControlText& text, ColorRef accent) {
  const RadioGeometry geo = RadioButtonGeometry(left, top, width, height);
  const float y0 = geo.circle.y;
  g.SetClipRect(left, top, width + 1, height + 1);
  g.SetSmoothingMode(4);
  GfxGraphicsPath circle;
  Ellipse(circle, geo.circle);
  GfxSolidBrush white;
  if (white.Create(ColorRefToArgb(0xFFFFFF, 254))) g.FillPath(white, circle);
  FillLinear(g, circle, {left + 3, y0 + 1}, {left + 10, y0 + 11}, ColorRefToArgb(0, 100), ColorRefToArgb(0, 0));

  if (look.hover && !look.disabled) {
    GfxGraphicsPath glow;
    Ellipse(glow, geo.glow);
    // The circle lies inside the glow, so clipping to one and then combining with the other keeps
    // the glow off the circle already painted.
    g.SetClipPath(circle, 1);
    g.SetClipPath(glow, 3);  // the ring around the circle
    FillRadial(g, glow, ColorRefToArgb(0xFFFFFF, 254), ColorRefToArgb(0xFFFFFF, 0), 0.4f);
    FillRadial(g, glow, ColorRefToArgb(accent, 255), ColorRefToArgb(0xFFFFFF, 0), 0.3f);
    // Lifts the ring clip; the accent shade below fills the circle, which the ring leaves out.
    g.SetClipRect(left, top, width + 1, height + 1);
    FillLinear(g, circle, {left + 3, y0 + 1}, {left + 11, y0 + 12}, ColorRefToArgb(accent, 100), ColorRefToArgb(0, 0));
  }
  Outline(g, circle, ColorRefToArgb(0, 200));
  GfxGraphicsPath inner;
  Ellipse(inner, geo.inner);
  Outline(g, inner, ColorRefToArgb(0xFFFFFF, 254));

  if (look.checked) {
    GfxGraphicsPath dot;
    Ellipse(dot, geo.dot);
    Outline(g, dot, ColorRefToArgb(0, 150));
    Outline(g, dot, ColorRefToArgb(accent, 150));
    FillRadial(g, dot, ColorRefToArgb(0xFFFFFF, 80), ColorRefToArgb(look.disabled ? kDisabledTextColor : accent, 254),
               std::nullopt);
  }

  // The layout keeps the full control width although it starts at text_x, so it reaches past the
  // right edge and the clip cuts long text.
  DrawButtonCaption(g, text, look.disabled ? kDisabledTextColor : text.color, {geo.text_x, top + 2, width, height});
}

void DrawButtonCaption(GfxGraphics& g, const ControlText& text, ColorRef color, const GfxRectF& layout) {
  GfxSolidBrush ink;
  GfxFont font;
  GfxStringFormat format;
  if (ink.Create(ColorRefToArgb(color, 254)) && font.Create(text.font_name, text.font_size, text.font_style, 2) &&
      format.Create(0x1000)) {
    format.SetAlignment(0);
    format.SetLineAlignment(1);
    g.DrawString(text.text, font, ink, layout, &format);
  }
}

// A running animation overrides the look, so neither the hover nor the disabled box shows during
// it. The frame number is itself the cell number, with 0 meaning no mark. The small mark is drawn
// at 0.6 while a checked box shrinks its mark and at 0.5 while an unchecked one grows it.
CheckBoxPlan PlanCheckBox(const ButtonLook& look, const CheckBoxFrame& frame) {
  if (frame.animating) {
    CheckBoxPlan plan{.box = kGlyphBox, .mark = static_cast<CheckBoxGlyph>(frame.frame)};
    if (frame.frame == kGlyphSmallMark) plan.mark_scale = look.checked ? 0.6f : 0.5f;
    return plan;
  }
  CheckBoxPlan plan;
  plan.box = look.disabled ? kGlyphDisabledBox : look.hover ? kGlyphHoverBox : kGlyphBox;
  if (look.checked) plan.mark = kGlyphMark;
  return plan;
}

namespace {

// Draws a cell of the list; its width, or nothing when it does not load.
std::optional<float> DrawCell(GfxGraphics& g, const controls::ImageList& glyphs, int index, float left, float top,
                              float height, float scale) {
  if (index == kGlyphNone) return std::nullopt;
  GfxImage image;
  if (!image.LoadFromBytes(glyphs.GetImageBytes(index))) return std::nullopt;
  const float w = static_cast<float>(image.GetWidth()), h = static_cast<float>(image.GetHeight());
  const RectF place = CheckGlyphPlace(left, top, height, w, h, scale);
  g.DrawImageRect(image, place.x, place.y, place.width, place.height);
  // The unscaled width, so the text does not move while the mark changes size.
  return w;
}

}  // namespace

void DrawGlyphCheckBox(GfxGraphics& g, float left, float top, float width, float height, const ButtonLook& look,
                       const CheckBoxFrame& frame, const ControlText& text, const controls::ImageList& glyphs) {
  g.SetClipRect(left, top, width + 1, height + 1);
  const CheckBoxPlan plan = PlanCheckBox(look, frame);
  // The text follows the last cell drawn; a strip that failed to load
  // still leaves the text where a cell would end.
  float glyph_width = kGlyphCellWidth;
  if (auto w = DrawCell(g, glyphs, plan.box, left, top, height, 1)) glyph_width = *w;
  if (auto w = DrawCell(g, glyphs, plan.mark, left, top, height, plan.mark_scale)) glyph_width = *w;
  g.SetClipRect(left, top, width + 1, height + 1);
  DrawButtonCaption(g, text, text.color, {CheckBoxTextX(left, glyph_width), top + 2, width, height + 1});
}

}  // namespace skin::core
