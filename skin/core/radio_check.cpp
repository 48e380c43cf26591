#include "skin/core/radio_check.hpp"

#include "skin/core/layout.hpp"
#include "skin/core/paint_helpers.hpp"

namespace skin::core {

using namespace graphics;

namespace {

bool Ellipse(GfxGraphicsPath& path, const RectF& r) {
  return path.Create() && path.AddEllipse(r.x, r.y, r.width, r.height);
}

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
    g.SetClipPath(circle, 1);
    g.SetClipPath(glow, 3);  // the ring around the circle
    FillRadial(g, glow, ColorRefToArgb(0xFFFFFF, 254), ColorRefToArgb(0xFFFFFF, 0), 0.4f);
    FillRadial(g, glow, ColorRefToArgb(accent, 255), ColorRefToArgb(0xFFFFFF, 0), 0.3f);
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

}  // namespace skin::core
