#pragma once
// The drawing steps the skin's range and arrow controls (overlay scroll
// bars, trackbars, progress bars, up-down controls) are made of: rounded
// shapes filled plain or with a gradient and outlined, and glyph pictures
// at their own size. Each step makes and drops its own GDI+ objects.

#include <string_view>

#include "graphics/gfx.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

// A rounded rectangle (AddRoundRectPathF); empty when GDI+ refuses.
graphics::GfxGraphicsPath RoundPath(const RectF& r, int corner);
void FillSolid(graphics::GfxGraphics& g, const graphics::GfxGraphicsPath& path, graphics::ARGB color);
// Draws the picture at (x, y) at its own size; false when it cannot be decoded.
bool DrawPicture(graphics::GfxGraphics& g, std::string_view png, float x, float y);

}  // namespace skin::core
