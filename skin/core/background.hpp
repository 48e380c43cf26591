#pragma once
// A skinned window's background: the mean colour of a sample of the
// picture's pixels fills the client area outside it, and the composed
// picture blends its right (or left) and bottom edges into that colour so
// that no seam shows. Every random choice of the skin draws from one
// generator seeded once.

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "skin/core/colour.hpp"

namespace skin::core {

// The skin's one generator (UI thread only).
std::mt19937& SkinRandom();
// A whole number drawn uniformly from first..last (inclusive; first when
// the range is empty).
int SkinRandomBetween(int first, int last);

// The mean colour of `samples` pixels drawn from the picture's sample range
// (colour.hpp); black for a picture that does not decode or has nothing to
// draw from.
ColorRef SampleMeanColor(const std::string& picture, int samples, std::optional<int> horizontal_margin = std::nullopt,
                         int vertical_margin = 0);

// The picture with its side band (right by default) and bottom band fading
// into `color`, as PNG bytes of the picture's size; empty when the picture
// does not decode.
std::string ComposeBackgroundBands(const std::string& picture, ColorRef color, std::optional<int> band = std::nullopt,
                                   bool right_side = true);

// The check-mark picture tinted with the accent colour (TintCheckMarkPixel
// for every pixel), as PNG bytes; empty when the picture does not decode.
std::string BuildCheckMarkGlyph(const std::string& picture, ColorRef accent);

}  // namespace skin::core
