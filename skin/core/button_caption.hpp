#pragma once
// The caption of a skinned push button: plain text in a solid colour, or
// glowing text (paint_helpers.hpp) when the button has a glow colour. Each
// painter places it and picks its alignments; the drawing is this one.

#include <optional>

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/layout.hpp"
#include "skin/core/radio_check.hpp"

namespace skin::core {

struct ButtonCaption {
  RectF plain;                   // the layout of plain text
  RectF glow;                    // the layout of glowing text
  int horizontal_alignment = 1;  // GDI+ string alignments: 0 near, 1 centre
  int vertical_alignment = 1;
  int font_unit = 0;           // of plain text: 0 world, 2 pixel
  bool hotkey_prefix = false;  // plain text: "&x" underlines the x
  bool ellipsis = false;       // plain text cut with an ellipsis
  std::optional<bool> glow_wrap{};
  std::optional<ColorRef> glow_color{};   // none: plain text
  std::optional<ColorRef> plain_color{};  // plain text in this colour instead of the text's
};

// Draws `text.text` in its font; glowing text takes `text.color`.
void DrawButtonCaption(graphics::GfxGraphics& g, const ControlText& text, const ButtonCaption& caption);

}  // namespace skin::core
