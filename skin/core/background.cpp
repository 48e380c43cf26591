/*
 * Derives colours and pictures from an encoded background or glyph picture: a mean colour from
 * random samples, a copy whose side and bottom fade into a colour, and a check mark tinted with an
 * accent. Each function decodes its own input and returns 0 or an empty string when that fails.
 * The sampling draws on one random generator, seeded once at first use.
 */
#include "skin/core/background.hpp"

#include "graphics/gfx.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

using namespace graphics;

std::mt19937& SkinRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

int SkinRandomBetween(int first, int last) {
  // Both ends are included in the result. The early return also covers a reversed range, which the
  // distribution does not accept.
  if (last <= first) return first;
  return std::uniform_int_distribution<int>(first, last)(SkinRandom());
}

ColorRef SampleMeanColor(const std::string& picture, int samples, std::optional<int> horizontal_margin,
                         int vertical_margin) {
  GfxBitmap bitmap;
  if (!bitmap.FromBytes(picture)) return 0;
  SampleRange range = BackgroundSampleRange(static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight()),
                                            horizontal_margin, vertical_margin);
  // The 0 returned here is also the value of black, so a caller cannot tell the two apart.
  if (range.Empty()) return 0;
  MeanColourSum sum;
  // Points are drawn independently, so a pixel can count twice and the same picture can give
  // slightly different means from call to call.
  for (int i = 0; i < samples; ++i) {
    int x = SkinRandomBetween(range.x_first, range.x_last);
    int y = SkinRandomBetween(range.y_first, range.y_last);
    sum.Add(bitmap.GetPixel(x, y));
  }
  return sum.Mean();
}

std::string ComposeBackgroundBands(const std::string& picture, ColorRef color, std::optional<int> band,
                                   bool right_side) {
  GfxImage image;
  if (!image.LoadFromBytes(picture)) return {};
  const int width = static_cast<int>(image.GetWidth()), height = static_cast<int>(image.GetHeight());
  GfxBitmap canvas;
  GfxGraphics g;
  if (!canvas.Create(width, height, kPixelFormat32bppARGB) || !g.FromImage(canvas)) return {};
  g.SetCompositingQuality(3);
  g.DrawImageRect(image, 0, 0, static_cast<float>(width), static_cast<float>(height));
  const BackgroundBands bands = ComposeBands(width, height, band.value_or(-1), right_side);
  const ARGB clear_white = 0x00FFFFFF, opaque = ColorRefToArgb(color), clear = ColorRefToArgb(color, 0);
  auto fill = [&g](GfxPointF from, GfxPointF to, ARGB from_color, ARGB to_color, const Rect& r) {
    GfxLinearGradientBrush brush;
    // A brush that cannot be made leaves out only its own band; the picture is still encoded.
    if (brush.Create(from, to, from_color, to_color)) {
      g.FillRectangle(brush, static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                      static_cast<float>(r.height));
    }
  };
  if (right_side) {
    fill({bands.side_from, 0}, {bands.side_to, 0}, clear_white, opaque, bands.side_fill);
  } else {
    fill({bands.side_from, 0}, {bands.side_to, 0}, opaque, clear_white, bands.side_fill);
  }
  // Drawn after the side band, so it lies on top wherever the two overlap. It fades between two
  // alphas of the same colour, while the side fades to transparent white.
  fill({0, bands.bottom_from}, {0, bands.bottom_to}, clear, opaque, bands.bottom_fill);
  // The graphics draws into the canvas, so it is let go before the canvas is encoded.
  g.Delete();
  return canvas.SaveToBytes(kImageFormatPng);
}

std::string BuildCheckMarkGlyph(const std::string& picture, ColorRef accent) {
  GfxBitmap bitmap;
  if (!bitmap.FromBytes(picture)) return {};
  const int width = static_cast<int>(bitmap.GetWidth()), height = static_cast<int>(bitmap.GetHeight());
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      // The choice rests on the pixel's colour alone, as its alpha is dropped in the conversion.
      // Pixels for which no tint comes back stay as they were.
      if (auto tinted = TintCheckMarkPixel(ArgbToColorRef(bitmap.GetPixel(x, y)), accent)) {
        bitmap.SetPixel(x, y, *tinted);
      }
    }
  }
  return bitmap.SaveToBytes(kImageFormatPng);
}

}  // namespace skin::core
