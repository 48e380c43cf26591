#pragma once
// Two drawing primitives of the skinned caption: outlined text (the caption
// title, and the custom-drawn controls' captions) and the open outline of a
// rectangle whose top-right corner is rounded (the close button against the
// window's rounded corner). Portable: they draw through the graphics layer on
// the caller's graphics and keep no state.

#include <string>
#include <string_view>

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"

namespace skin::core {

struct OutlinedText {
  float offset = 1;  // how far the four outline copies are moved
  std::string font_name = "宋体";
  int font_style = 0;  // GDI+ style bits
  float font_size = 13;
  int alignment = 0, line_alignment = 0;  // GDI+ string alignments: 0 near, 1 centre, 2 far
  bool wrap = true;
  bool ellipsis = false;  // a cut line ends in an ellipsis
};
// The text four times in the outline colour at alpha 150, moved right, left,
// down and up by the offset, then once in the text colour on top; lines that
// do not fit the rectangle whole are left out.
void DrawTextInRectF(graphics::GfxGraphics& g, std::string_view text, const graphics::GfxRectF& layout,
                     ColorRef text_color, ColorRef outline_color, const OutlinedText& options = {});

// One open figure: up the left edge, along the top, a 90-degree arc of
// diameter r into the right edge and down it.
bool AddTopRightRoundedPath(graphics::GfxGraphicsPath& path, float x, float y, float width, float height, float r);

}  // namespace skin::core
