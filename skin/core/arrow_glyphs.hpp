#pragma once
// The chevron glyphs of the skin's arrow buttons (overlay scroll bars,
// up-down controls, the combo drop button): 14 x 14 pictures holding a
// chevron two pixels thick and five pixels deep on a transparent ground,
// pale blue, the right-pointing one a shade darker. The pixel rule is
// portable; the PNG bytes are made through the graphics layer once GDI+
// runs.

#include <string>

#include "skin/core/colour.hpp"

namespace skin::core {

enum class ArrowDirection { kUp, kDown, kLeft, kRight };

inline constexpr int kArrowGlyphSize = 14;

// The glyphs of a pair of arrow buttons: up and down, or left and right.
struct ArrowPair {
  ArrowDirection first, second;
};
constexpr ArrowPair ArrowsAlong(bool horizontal) {
  return horizontal ? ArrowPair{ArrowDirection::kLeft, ArrowDirection::kRight}
                    : ArrowPair{ArrowDirection::kUp, ArrowDirection::kDown};
}

// True where the chevron covers pixel (x, y) of the glyph.
bool ArrowGlyphCovers(ArrowDirection direction, int x, int y);
ColorRef ArrowGlyphColor(ArrowDirection direction);

// The glyph as PNG bytes, made once; empty while GDI+ is not running.
const std::string& ArrowGlyphPng(ArrowDirection direction);

}  // namespace skin::core
