/*
 * Draws outlined text as up to five passes of one string that share a font and a format, and
 * builds the rounded outline from four chained segments.
 */
#include "skin/core/frame_drawing.hpp"

namespace skin::core {

using namespace graphics;

void DrawTextInRectF(GfxGraphics& g, std::string_view text, const GfxRectF& layout, ColorRef text_color,
                     ColorRef outline_color, const OutlinedText& options) {
  GfxFont font;
  GfxStringFormat format;
  GfxSolidBrush outline, face;
  // Without a font nothing at all is drawn.
  if (!font.Create(options.font_name, options.font_size, options.font_style, 0)) return;
  format.Create(options.wrap ? 0x2000 : 0x3000);
  if (options.ellipsis) format.SetTrimming(3);
  format.SetAlignment(options.alignment);
  format.SetLineAlignment(options.line_alignment);
  const float d = options.offset;
  // If this brush fails, only the outline copies are missing; the face below is still tried.
  if (outline.Create(ColorRefToArgb(outline_color, 150))) {
    // The copies keep the layout's size, so they break into lines as the face does.
    const GfxPointF moves[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}};
    for (const GfxPointF& m : moves)
      g.DrawString(text, font, outline, {layout.x + m.x, layout.y + m.y, layout.width, layout.height}, &format);
  }
  if (face.Create(ColorRefToArgb(text_color))) g.DrawString(text, font, face, layout, &format);
}

bool AddTopRightRoundedPath(GfxGraphicsPath& path, float x, float y, float width, float height, float r) {
  // The arc's box is r wide, so the curve's radius is r / 2. The first failing call stops the
  // chain and leaves the earlier segments in the path.
  return path.AddLine(x, y + height, x, y) && path.AddLine(x, y, x + width - r, y) &&
         path.AddArc(x + width - r, y, r, r, 270.0f, 90.0f) && path.AddLine(x + width, y + r, x + width, y + height);
}

}  // namespace skin::core
