/*
 * Builds four arrow glyphs from a single chevron rule: ArrowGlyphCovers maps each direction onto
 * the down chevron, and ArrowGlyphPng tests every pixel with it and keeps the encoded result per
 * direction.
 */
#include "skin/core/arrow_glyphs.hpp"

#include <array>

#include "graphics/gfx.hpp"

namespace skin::core {

namespace {

// The down chevron: row r of five (from y 5) holds the two-pixel strokes
// starting at x = 2 + r and ending at x = 11 - r, meeting at the tip.
bool DownCovers(int x, int y) {
  const int r = y - 5;
  if (r < 0 || r > 4) return false;
  // Row 0 covers x = 2, 3, 10 and 11; in row 4 both strokes fall on 6 and 7, the two-pixel tip.
  return x == 2 + r || x == 3 + r || x == 11 - r || x == 10 - r;
}

}  // namespace

bool ArrowGlyphCovers(ArrowDirection direction, int x, int y) {
  if (x < 0 || y < 0 || x >= kArrowGlyphSize || y >= kArrowGlyphSize) return false;
  const int last = kArrowGlyphSize - 1;
  // Up mirrors the rows, which puts its tip at y = 4. Right swaps x and y, with the tip at x = 9,
  // and left also mirrors, with the tip at x = 4.
  switch (direction) {
    case ArrowDirection::kDown:
      return DownCovers(x, y);
    case ArrowDirection::kUp:
      return DownCovers(x, last - y);
    case ArrowDirection::kRight:
      return DownCovers(y, x);
    case ArrowDirection::kLeft:
      return DownCovers(y, last - x);
  }
  return false;
}

ColorRef ArrowGlyphColor(ArrowDirection direction) {
  return direction == ArrowDirection::kRight ? MakeColorRef(140, 182, 204) : MakeColorRef(152, 193, 214);
}

const std::string& ArrowGlyphPng(ArrowDirection direction) {
  // The enum value is the index, so a new direction needs another slot. A failed attempt leaves
  // its slot empty and the next call tries again.
  static std::array<std::string, 4> made;
  std::string& png = made[static_cast<std::size_t>(direction)];
  if (!png.empty()) return png;
  graphics::GfxBitmap bitmap;
  if (!bitmap.Create(kArrowGlyphSize, kArrowGlyphSize)) return png;
  const Argb color = ColorRefToArgb(ArrowGlyphColor(direction));
  for (int y = 0; y < kArrowGlyphSize; ++y) {
    for (int x = 0; x < kArrowGlyphSize; ++x) {
      if (ArrowGlyphCovers(direction, x, y)) bitmap.SetPixel(x, y, color);
    }
  }
  png = bitmap.SaveToBytes(graphics::kImageFormatPng);
  return png;
}

}  // namespace skin::core
