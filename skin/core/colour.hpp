#pragma once
// Colour rules of the skin: COLORREF (0x00BBGGRR) against GDI+ ARGB
// (0xAARRGGBB), the mean of a background sample, and the accent tint of the
// check-mark picture. Portable: no window code.

#include <cstdint>
#include <optional>

namespace skin::core {

using ColorRef = std::uint32_t;  // 0x00BBGGRR
using Argb = std::uint32_t;      // 0xAARRGGBB

constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr ColorRef MakeColorRef(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The colour of `argb` as a COLORREF (top byte 0); its alpha goes to `alpha`.
constexpr ColorRef ArgbToColorRef(Argb argb, std::uint8_t* alpha = nullptr) {
  if (alpha != nullptr) *alpha = static_cast<std::uint8_t>(argb >> 24);
  return MakeColorRef(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                      static_cast<int>(argb & 0xFF));
}

// The COLORREF as ARGB with `alpha` (opaque when not given); the COLORREF's
// top byte is ignored.
constexpr Argb ColorRefToArgb(ColorRef color, std::optional<std::uint8_t> alpha = std::nullopt) {
  return (static_cast<Argb>(alpha.value_or(255)) << 24) | (static_cast<Argb>(RedOf(color)) << 16) |
         (static_cast<Argb>(GreenOf(color)) << 8) | static_cast<Argb>(BlueOf(color));
}

// Sums the pixels of a background sample one at a time; the mean is each
// channel's sum over the count, truncated. An empty sample means black.
class MeanColourSum {
 public:
  void Add(Argb pixel) {
    ColorRef c = ArgbToColorRef(pixel);
    red_ += RedOf(c);
    green_ += GreenOf(c);
    blue_ += BlueOf(c);
    ++count_;
  }
  ColorRef Mean() const;

 private:
  std::int64_t red_ = 0, green_ = 0, blue_ = 0, count_ = 0;
};

// The half-open ranges a background sample draws its positions from: by
// default the right-hand tenth of the picture over its whole height (row 0
// and column 0 are never drawn from). Empty when the picture is too small.
struct SampleRange {
  int x_first = 0, x_last = -1;  // inclusive
  int y_first = 0, y_last = -1;
  bool Empty() const { return x_last < x_first || y_last < y_first; }
};
SampleRange BackgroundSampleRange(int width, int height, std::optional<int> horizontal_margin = std::nullopt,
                                  int vertical_margin = 0);

// One pixel of the check-mark picture tinted with the accent colour: pure
// white stays as it is (nullopt); any other colour is scaled channel by
// channel by the accent, and the darker it was, the more opaque it becomes.
std::optional<Argb> TintCheckMarkPixel(ColorRef pixel, ColorRef accent);

}  // namespace skin::core
