/*
 * Works out a pixel's look from two colours: how it shows over white and what it is itself.
 * OverWhitePixels pairs the two lists by position and hands each pair to OverWhitePixel, composing
 * the shown colour with ShownOverWhite when it was not supplied. No state is kept between pixels.
 */
#include "controls/pictures/picture_routines.hpp"

namespace controls::pictures {

namespace {

constexpr Argb kColourMask = 0x00FFFFFF;
constexpr Argb kWhite = 0x00FFFFFF;

constexpr Argb WithAlpha(Argb colour, int alpha) {
  return (static_cast<Argb>(alpha & 0xFF) << 24) | (colour & kColourMask);
}

constexpr Argb GreyColour(int grey) {
  const Argb g = static_cast<Argb>(grey & 0xFF);
  return (g << 16) | (g << 8) | g;
}

}  // namespace

Argb OverWhitePixel(Argb over_white, Argb own, OverWhiteLook look) {
  const int red = static_cast<int>((over_white >> 16) & 0xFF);
  const int green = static_cast<int>((over_white >> 8) & 0xFF);
  const int blue = static_cast<int>(over_white & 0xFF);
  const int grey = (red + green + blue) / 3;
  const bool same = (over_white & kColourMask) == (own & kColourMask);
  // Comes before `look` is used, so a shade is the same in all three looks. Black fails `red > 0`
  // and ends up opaque below.
  if (!same && red == green && green == blue && red > 0) return WithAlpha(GreyColour(255 - grey), 255 - grey);
  const Argb colour = look == OverWhiteLook::kIcon ? over_white : GreyColour(grey);
  if (!same) return WithAlpha(colour, 255 - grey);
  if (look == OverWhiteLook::kGrey && (over_white & kColourMask) == kWhite) return WithAlpha(kWhite, 0);
  return WithAlpha(colour, 255);
}

Argb ShownOverWhite(Argb pixel) {
  const unsigned alpha = pixel >> 24;
  Argb shown = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned channel = (pixel >> shift) & 0xFF;
    // Adding 127 rounds to the nearest value instead of down.
    const unsigned mixed = (channel * alpha + 255u * (255u - alpha) + 127u) / 255u;
    shown |= static_cast<Argb>(mixed) << shift;
  }
  return shown;
}

std::vector<Argb> OverWhitePixels(std::span<const Argb> own, std::span<const Argb> over_white, OverWhiteLook look) {
  std::vector<Argb> result(own.size());
  // A list of any other length counts as not given, which keeps over_white[i] in range.
  const bool composed_here = over_white.size() != own.size();
  for (std::size_t i = 0; i < own.size(); ++i) {
    result[i] = OverWhitePixel(composed_here ? ShownOverWhite(own[i]) : over_white[i], own[i], look);
  }
  return result;
}

}  // namespace controls::pictures
