/*
 * Draws a caption in one of two ways, chosen by whether a glow colour is set. The glow path hands
 * the text and its layout to DrawTextInRect and returns; the plain path builds a brush, a font and
 * a string format and draws with DrawString.
 */
#include "skin/core/button_caption.hpp"

#include "skin/core/paint_helpers.hpp"

namespace skin::core {

using namespace graphics;

void DrawButtonCaption(GfxGraphics& g, const ControlText& text, const ButtonCaption& caption) {
  // Only this path reads the glow rectangle and glow_wrap; font_unit, hotkey_prefix, ellipsis and
  // plain_color have no effect on glowing text.
  if (caption.glow_color) {
    const RectF& r = caption.glow;
    DrawTextInRect(g, text.text, {r.x, r.y, r.width, r.height},
                   {.text_color = text.color,
                    .glow_color = *caption.glow_color,
                    .blur = 4,
                    .font_name = text.font_name,
                    .font_style = text.font_style,
                    .font_size = text.font_size,
                    .horizontal_alignment = caption.horizontal_alignment,
                    .vertical_alignment = caption.vertical_alignment,
                    .wrap = caption.glow_wrap});
    return;
  }
  GfxSolidBrush ink;
  GfxFont font;
  GfxStringFormat format;
  // If the brush, font or format can't be created, no caption is drawn.
  if (!ink.Create(ColorRefToArgb(caption.plain_color.value_or(text.color), 255)) ||
      !font.Create(text.font_name, text.font_size, text.font_style, caption.font_unit) || !format.Create(0))
    return;
  format.SetAlignment(caption.horizontal_alignment);
  format.SetLineAlignment(caption.vertical_alignment);
  if (caption.hotkey_prefix) format.SetHotkeyPrefix(1);
  if (caption.ellipsis) format.SetTrimming(3);
  const RectF& r = caption.plain;
  g.DrawString(text.text, font, ink, {r.x, r.y, r.width, r.height}, &format);
}

}  // namespace skin::core
