/*
 * Builds rounded paths and draws glowing text, gradients, outlines and raw pixels through the
 * graphics layer. The glow is made by drawing the text into a bitmap, shrinking that and
 * stretching it back, which blurs it; the outline and then the face go on top. When a brush, pen
 * or bitmap cannot be created, the step that needs it is left out without a report.
 */
#include "skin/core/paint_helpers.hpp"

namespace skin::core {

using namespace graphics;

bool AddRoundRectPathF(GfxGraphicsPath& path, float x, float y, float width, float height, int r) {
  r = CornerDiameter(r);
  const float d = static_cast<float>(r), right = x + width, bottom = y + height;
  // The arcs run clockwise from the top right corner, and GDI+ joins each to the next with a
  // straight line. A failing call stops the chain and leaves the path partly built. The bottom
  // right arc is one larger but still ends on the right and bottom edges.
  return path.AddArc(right - d, y, d, d, 270.0f, 90.0f) &&
         path.AddArc(right - d - 1, bottom - d - 1, d + 1, d + 1, 0.0f, 90.0f) &&
         path.AddArc(x, bottom - d, d, d, 90.0f, 90.0f) && path.AddArc(x, y, d, d, 180.0f, 90.0f) && path.CloseFigure();
}

bool AddRoundRectPathI(GfxGraphicsPath& path, float x, float y, float width, float height, int r) {
  r = CornerDiameter(r);
  const float right = x + width, bottom = y + height;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  // The edge is summed first and cut once: x 1.5, width 14 and diameter 2 give 13, so the arc ends
  // at 15.
  const int ir = static_cast<int>(right - r), ib = static_cast<int>(bottom - r);
  return path.AddArcI(ir, iy, r, r, 270.0f, 90.0f) && path.AddArcI(ir, ib, r, r, 0.0f, 90.0f) &&
         path.AddArcI(ix, ib, r, r, 90.0f, 90.0f) && path.AddArcI(ix, iy, r, r, 180.0f, 90.0f) &&
         path.AddLine(x + r, y, right - r / 2.0f, y) && path.CloseFigure();
}

namespace {

void QualitySettings(GfxGraphics& g) {
  g.SetSmoothingMode(4);
  g.SetInterpolationMode(7);
  g.SetCompositingQuality(3);
  g.SetPixelOffsetMode(3);
}

}  // namespace

void DrawTextInRect(GfxGraphics& target, std::string_view text, const GfxRectF& layout, const GlowText& style) {
  GfxStringFormat own;
  int flags = style.wrap.value_or(true) ? 0x2000 : 0x3000;
  own.Create(flags);
  if (style.ellipsis) own.SetTrimming(3);
  own.SetAlignment(style.horizontal_alignment);
  own.SetLineAlignment(style.vertical_alignment);
  // A caller's format replaces the local one entirely; wrap, ellipsis and both alignments of the
  // style then have no effect.
  const GfxStringFormat* format = style.format ? style.format : &own;

  GfxFont font;
  font.Create(style.font_name.value_or("宋体"), style.font_size.value_or(12.0f), style.font_style.value_or(0), 0);
  const int wt = static_cast<int>(layout.width), ht = static_cast<int>(layout.height);
  // Zero or a negative blur falls back to 4, which also keeps the divisions below valid.
  const int blur = style.blur.value_or(4) > 0 ? style.blur.value_or(4) : 4;
  const int small_w = wt / blur, small_h = ht / blur;
  const float fw = static_cast<float>(wt), fh = static_cast<float>(ht);

  // A layout smaller than the blur in either direction, such as 100 x 3 with blur 4, gets no halo,
  // but its text is still drawn.
  if (small_w > 0 && small_h > 0) {
    GfxBitmap halo, small, blurred;
    GfxGraphics on_halo, on_small, on_blurred;
    GfxSolidBrush glow;
    if (halo.Create(wt, ht) && on_halo.FromImage(halo) && glow.Create(ColorRefToArgb(style.glow_color))) {
      on_halo.SetTextRenderingHint(3);
      on_halo.DrawString(text, font, glow, {0, 0, fw, fh}, format);
      on_halo.Delete();
      if (small.Create(small_w, small_h) && on_small.FromImage(small)) {
        QualitySettings(on_small);
        const float sw = fw / blur, sh = fh / blur;
        on_small.DrawImageRect(halo, 0, 0, sw, sh);
        // The second copy over the first strengthens the glow: a pixel half covered becomes three
        // quarters covered.
        on_small.DrawImageRect(halo, 0, 0, sw, sh);
        on_small.Delete();
        if (blurred.Create(wt, ht) && on_blurred.FromImage(blurred)) {
          QualitySettings(on_blurred);
          // Shifted by one pixel to sit under the face, which is drawn at the same offset.
          on_blurred.DrawImageRect(small, 1, 1, fw, fh);
          on_blurred.Delete();
          target.DrawImage(blurred, layout.x, layout.y);
        }
      }
    }
  }
  target.SetTextRenderingHint(3);
  GfxSolidBrush outline, face;
  if (outline.Create(ColorRefToArgb(style.glow_color, 60))) {
    // The left, right, upper and lower neighbours of (1, 1), where the face goes.
    const GfxPointF offsets[] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    for (const GfxPointF& o : offsets)
      target.DrawString(text, font, outline, {layout.x + o.x, layout.y + o.y, fw, fh}, format);
  }
  if (face.Create(ColorRefToArgb(style.text_color, 254))) {
    target.DrawString(text, font, face, {layout.x + 1, layout.y + 1, fw, fh}, format);
  }
}

void FillLinear(graphics::GfxGraphics& g, const graphics::GfxGraphicsPath& path, graphics::GfxPointF from,
                graphics::GfxPointF to, graphics::ARGB a, graphics::ARGB b) {
  graphics::GfxLinearGradientBrush brush;
  if (brush.Create(from, to, a, b)) g.FillPath(brush, path);
}

void Outline(graphics::GfxGraphics& g, const graphics::GfxGraphicsPath& path, graphics::ARGB color) {
  graphics::GfxPen pen;
  if (pen.Create(color, 1.0f)) g.DrawPath(pen, path);
}

void DrawArgbPixels(graphics::GfxGraphics& g, const graphics::ARGB* pixels, int width, int height, float x, float y) {
  graphics::GfxBitmap picture;
  if (!picture.Create(width, height)) return;
  for (int py = 0; py < height; ++py) {
    // Rows follow each other without padding, so the array must hold width * height values; at
    // width 5, pixel (2, 1) is element 7.
    for (int px = 0; px < width; ++px) picture.SetPixel(px, py, pixels[py * width + px]);
  }
  // The explicit size keeps GDI+ from scaling the picture by its resolution.
  g.DrawImageRect(picture, x, y, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace skin::core
