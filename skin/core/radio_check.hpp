#pragma once
// The vector-drawn radio button of skinned windows: a white circle with a
// soft shade, a glow in the accent colour under the mouse, a dark outline
// with a white inner ring, and a dot in the accent colour when checked;
// the text beside it. Draws on the caller's graphics (the memory DC of
// the pseudo-transparent paint). The look and the text are shared with the
// glyph check box (check_box_glyphs.hpp).

#include <string>
#include <string_view>

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"

namespace skin::core {

// The look of a button in a paint, from the owner-draw state bits (1
// selected, 4 disabled, 64 hot; focus ignored) and the control's check
// state (only BST_CHECKED counts as checked).
struct ButtonLook {
  bool hover = false, pressed = false, disabled = false, checked = false;
};
constexpr ButtonLook DecodeButtonState(unsigned state, int check_state) {
  ButtonLook look;
  look.disabled = (state & 4) != 0;
  look.hover = !look.disabled && (state & 64) != 0;
  look.pressed = look.hover && (state & 1) != 0;
  look.checked = check_state == 1;
  return look;
}

struct ControlText {
  std::string text;
  std::string font_name = "宋体";
  float font_size = 12;
  int font_style = 0;
  ColorRef color = 0;
};

inline constexpr ColorRef kDisabledTextColor = 0x606060;

// The text of a radio button or check box in its layout rectangle: one
// line, left-aligned, centred vertically, the font size in pixels.
void DrawButtonCaption(graphics::GfxGraphics& g, const ControlText& text, ColorRef color,
                       const graphics::GfxRectF& layout);

void DrawRadioButton(graphics::GfxGraphics& g, float left, float top, float width, float height, const ButtonLook& look,
                     const ControlText& text, ColorRef accent);

}  // namespace skin::core
