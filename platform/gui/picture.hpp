#pragma once
// Pictures: the bytes of an image file decoded into pixels. JPEG is decoded
// with libjpeg; PNG, GIF (with all its frames) and BMP through GDI+, as the
// graphics layer binds it (graphics/gdiplus.hpp). Bytes that are no
// picture, or a picture too large to hold, decode to nothing; nothing is
// reported.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace gui {

struct PictureFrame {
  // width x height pixels, rows top to bottom, each pixel 0xAARRGGBB with
  // the colour premultiplied by alpha (what AlphaBlend takes).
  std::vector<std::uint32_t> pixels;
  int delay_ms = 0;  // how long an animation shows this frame
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<PictureFrame> frames;  // one for a still picture, never empty
};

// The most pixels a picture may hold, all frames together (4096 x 4096):
// anything larger is refused rather than allocated.
inline constexpr std::int64_t kMaxPicturePixels = 16ll * 1024 * 1024;

std::optional<Picture> DecodePicture(std::string_view bytes);

// The same, decoded once for the same bytes: the program shows a few
// pictures (its backgrounds, the loading animation, button faces) in
// several windows, and decoding an animation takes tens of milliseconds.
// The last pictures decoded are kept (up to kMaxCachedPicturePixels all
// together); nullptr when the bytes are no picture. Any thread.
std::shared_ptr<const Picture> SharedPicture(std::string_view bytes);
inline constexpr std::int64_t kMaxCachedPicturePixels = 8ll * 1024 * 1024;

// JPEG only (the bytes start with FF D8).
std::optional<Picture> DecodeJpeg(std::string_view bytes);

// True when GDI+ could be loaded and started (PNG, GIF and BMP need it).
bool GdiplusAvailable();

}  // namespace gui
