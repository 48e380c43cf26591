#pragma once
// Drawing primitives every skinned painter shares: rounded rectangles added
// to a path (a float and an integer variant of different geometry) and text
// with a soft glow around it. They draw on the caller's graphics through the
// graphics layer and keep no state.

#include <optional>
#include <string>
#include <string_view>

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"

namespace skin::core {

// The corner diameter a painter asks for, kept within 1 to 100.
constexpr int CornerDiameter(int r) { return r < 1 ? 1 : r > 100 ? 100 : r; }

// Four 90-degree arcs of diameter r and a closed figure; the lower right
// corner's box is one pixel larger, so the shape ends exactly on the right
// and bottom edges.
bool AddRoundRectPathF(graphics::GfxGraphicsPath& path, float x, float y, float width, float height, int r);
// The same on whole pixels, with a line along the top edge ending at
// right - r / 2.
bool AddRoundRectPathI(graphics::GfxGraphicsPath& path, float x, float y, float width, float height, int r);

struct GlowText {
  ColorRef text_color = 0;
  ColorRef glow_color = 0xFFFFFF;
  std::optional<int> blur{};               // the halo is drawn this many times smaller and scaled up; default 4
  std::optional<std::string> font_name{};  // default "宋体"
  std::optional<int> font_style{};         // default regular
  std::optional<float> font_size{};        // world units; default 12
  int horizontal_alignment = 0;            // GDI+ string alignments: 0 near, 1 centre, 2 far
  int vertical_alignment = 0;
  std::optional<bool> wrap{};  // default on
  bool ellipsis = false;
  const graphics::GfxStringFormat* format = nullptr;  // the caller's, used instead of one made here
};

// Fills the path with a linear gradient between two points; outlines it
// with a one-pixel pen.
void FillLinear(graphics::GfxGraphics& g, const graphics::GfxGraphicsPath& path, graphics::GfxPointF from,
                graphics::GfxPointF to, graphics::ARGB a, graphics::ARGB b);
void Outline(graphics::GfxGraphics& g, const graphics::GfxGraphicsPath& path, graphics::ARGB color);
// A small picture held as row-major ARGB pixels (a glyph, an arrow), drawn
// at its own size with its top-left corner at (x, y).
void DrawArgbPixels(graphics::GfxGraphics& g, const graphics::ARGB* pixels, int width, int height, float x, float y);

// Text in the layout rectangle with a blurred halo of the glow colour, a
// faint outline and the text itself on top. Leaves the graphics' text
// rendering hint at anti-alias grid-fit. A layout too small for a halo
// pixel draws the text without one.
void DrawTextInRect(graphics::GfxGraphics& target, std::string_view text, const graphics::GfxRectF& layout,
                    const GlowText& style);

}  // namespace skin::core
