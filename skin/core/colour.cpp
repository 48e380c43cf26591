/*
 * Colour arithmetic for the skin's pictures: the mean of summed pixels, the pixel range to sample
 * for it, and the accent tint of a check mark.
 */
#include "skin/core/colour.hpp"

namespace skin::core {

ColorRef MeanColourSum::Mean() const {
  // Guards the division; a sum with no pixels gives black.
  if (count_ == 0) return 0;
  auto mean = [this](std::int64_t sum) { return static_cast<int>(sum / count_); };
  return MakeColorRef(mean(red_), mean(green_), mean(blue_));
}

SampleRange BackgroundSampleRange(int width, int height, std::optional<int> horizontal_margin, int vertical_margin) {
  // Without a margin, a tenth of the width is used: 200 gives x from 180 to 199. Below 10 it
  // truncates to 0 and x starts at 1.
  int margin = horizontal_margin.value_or(static_cast<int>(width * 0.1));
  SampleRange range;
  range.x_first = margin >= 1 ? width - margin : 1;
  range.x_last = width - 1;
  range.y_first = vertical_margin >= 1 ? height - vertical_margin : 1;
  range.y_last = height - 1;
  // A margin larger than the picture would start below 0.
  if (range.x_first < 0) range.x_first = 0;
  if (range.y_first < 0) range.y_first = 0;
  return range;
}

std::optional<Argb> TintCheckMarkPixel(ColorRef pixel, ColorRef accent) {
  pixel &= 0xFFFFFF;
  if (pixel == 0xFFFFFF) return std::nullopt;
  int r = RedOf(pixel), g = GreenOf(pixel), b = BlueOf(pixel);
  // Darker pixels become more opaque: black gives 255, a grey of 100 gives 155.
  int alpha = 255 - (r + g + b) / 3;
  auto scale = [](int channel, int by) { return static_cast<int>(channel / 255.0 * by); };
  return ColorRefToArgb(MakeColorRef(scale(r, RedOf(accent)), scale(g, GreenOf(accent)), scale(b, BlueOf(accent))),
                        static_cast<std::uint8_t>(alpha));
}

}  // namespace skin::core
