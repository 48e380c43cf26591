#pragma once
// Geometry of a skinned progress bar: a translucent frame and trough over
// the window's background and a bar whose length follows the position
// within the range, from the left (horizontal) or growing up from the
// bottom (vertical); and the moving highlight (the glare) that an animated
// bar slides along its bar. Portable: no window code; the glare pictures
// are made through the graphics layer once GDI+ runs. Real to whole
// conversions truncate toward zero.

#include <optional>
#include <string>

#include "graphics/gfx.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

struct ProgressShapes {
  RectF frame, trough;  // corners 5 and 3 unless square
  graphics::GfxPointF trough_from, trough_to;
  std::optional<RectF> bar;  // the bar's shape; none: nothing filled (at the low end, or a range of no span)
  graphics::GfxPointF bar_from, bar_to;
};
ProgressShapes LayOutProgressBar(int width, int height, bool vertical, bool square, int position, int low, int high);

// The glare's next left edge after one 30 ms step: 5 pixels on, back to
// -restart once it has reached the control's width.
constexpr int NextGlareOffset(int offset, int width, int restart) {
  offset += 5;
  return offset >= width ? -restart : offset;
}

// The three glare pictures by the record's style (0 the first, 2 the
// second, any other the third): their sizes, the pixel rule and the PNG
// bytes (made once; empty while GDI+ is not running).
struct GlareSize {
  int width = 0, height = 0;
};
GlareSize GlarePictureSize(int style);
graphics::ARGB GlarePixel(int style, int x, int y);
const std::string& GlarePicturePng(int style);

}  // namespace skin::core
