/*
 * Turns a control's size and a position within a range into the rectangles and gradient end points
 * of its frame, trough and bar, and builds the glare pictures pixel by pixel. Size, pixel rule and
 * PNG cache all pick the picture through PictureOf, so they agree on what a style means. Only the
 * PNG bytes are kept between calls.
 */
#include "skin/core/progress_layout.hpp"

#include <array>
#include <cstdlib>

#include "skin/core/colour.hpp"

namespace skin::core {

namespace {

float F(int v) { return static_cast<float>(v); }

int PictureOf(int style) { return style == 0 ? 0 : style == 2 ? 1 : 2; }

}  // namespace

ProgressShapes LayOutProgressBar(int w, int h, bool vertical, bool square, int position, int low, int high) {
  ProgressShapes s;
  s.frame = {0, 0, F(w - 1), F(h - 1)};
  s.trough = {1, 1, F(w - 3), F(h - 3)};
  s.trough_from = {0, 0};
  s.trough_to = vertical ? graphics::GfxPointF{F(w - 1), 0} : graphics::GfxPointF{0, F(h - 1)};
  // A range of no span (or one turned round) has no scale: nothing is filled.
  const int span = high - low;
  if (span <= 0) return s;
  const int done = position < low ? 0 : position > high ? span : position - low;
  RectF r;
  if (vertical) {
    const float filled = F(h) / F(span) * F(done);
    // Length and top are truncated separately: with h 20, span 3 and done 1, filled is 6.67, n is
    // 6 and top is 13.
    const int n = static_cast<int>(filled), top = static_cast<int>(F(h) - filled);
    if (n <= 0) return s;
    r = {0, F(top), F(w), F(n)};
    s.bar_from = {0, F(top)};
    s.bar_to = {F(w - 1), F(top)};
  } else {
    const int n = static_cast<int>(F(w) / F(span) * F(done));
    if (n <= 0) return s;
    r = {0, 0, F(n), F(h)};
    s.bar_from = {0, 0};
    s.bar_to = {0, F(h - 1)};
  }
  // Only the square shape also moves right: a 100 by 20 fill becomes {0, 1, 98, 18} rounded and
  // {1, 1, 98, 18} square.
  s.bar = square ? RectF{r.x + 1, r.y + 1, r.width - 2, r.height - 2} : RectF{r.x, r.y + 1, r.width - 2, r.height - 2};
  return s;
}

GlareSize GlarePictureSize(int style) {
  constexpr GlareSize sizes[] = {{90, 24}, {126, 23}, {161, 28}};
  return sizes[PictureOf(style)];
}

// White with an alpha peaking in the middle column (the first rising
// towards the bottom too), or a cyan highlight fading to pale.
graphics::ARGB GlarePixel(int style, int x, int y) {
  const GlareSize size = GlarePictureSize(style);
  if (x < 0 || y < 0 || x >= size.width || y >= size.height) return 0;
  const int half = size.width / 2;
  // Multiplies before dividing to keep the steps: 90 columns wide, x 45 gives 255, x 5 gives 28
  // and x 0 gives 0.
  const int ridge = 255 * (half - std::abs(x - half)) / (half > 0 ? half : 1);
  switch (PictureOf(style)) {
    case 0:
      return ColorRefToArgb(0xFFFFFF, static_cast<std::uint8_t>(ridge * (y + 1) / size.height * 3 / 5));
    case 1: {
      const int pale = 255 * x / size.width;
      return ColorRefToArgb(MakeColorRef(pale, 222 + (33 * x / size.width), 255),
                            static_cast<std::uint8_t>(ridge * 3 / 5));
    }
    default:
      return ColorRefToArgb(0xFFFFFF, static_cast<std::uint8_t>(ridge / 2));
  }
}

const std::string& GlarePicturePng(int style) {
  static std::array<std::string, 3> made;
  std::string& png = made[static_cast<std::size_t>(PictureOf(style))];
  // Empty means not made yet, so a failed Create is tried again on the next call.
  if (!png.empty()) return png;
  const GlareSize size = GlarePictureSize(style);
  graphics::GfxBitmap bitmap;
  if (!bitmap.Create(size.width, size.height)) return png;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) bitmap.SetPixel(x, y, GlarePixel(style, x, y));
  }
  png = bitmap.SaveToBytes(graphics::kImageFormatPng);
  return png;
}

}  // namespace skin::core
