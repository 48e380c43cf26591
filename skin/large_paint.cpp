#include "skin/large_paint.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/paint_helpers.hpp"

namespace skin::core {

namespace {

using namespace graphics;

// Below this many pixels a thread costs more than it saves.
constexpr long long kBandedArea = 256LL * 1024;
// More bands than this gain little: the copies and decodes grow with them.
constexpr unsigned kMostBands = 8;

bool DrawOn(HDC dc, std::string_view picture, const RectF& place, float top) {
  GfxBitmap decoded;
  GfxGraphics g;
  return decoded.FromBytes(picture) && g.FromHdc(dc) &&
         g.DrawImageRect(decoded, place.x, place.y - top, place.width, place.height);
}

bool HoldsBitmapOf(HDC dc, int width, int height) {
  BITMAP bitmap{};
  return GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(bitmap), &bitmap) == sizeof(bitmap) &&
         bitmap.bmWidth >= width && std::abs(bitmap.bmHeight) >= height;
}

// A memory DC holding a copy of the rows and columns of `dc` at `r`.
win32::BitmapDc CopyOf(HDC dc, const RECT& r) {
  win32::BitmapDc copy(win32::Bitmap(CreateDibSection32(r.right - r.left, r.bottom - r.top)));
  if (copy) BitBlt(copy, 0, 0, r.right - r.left, r.bottom - r.top, dc, r.left, r.top, SRCCOPY);
  return copy;
}

bool Stroke(HDC dc, const FrameRect& s, float left, float top, graphics::ARGB color) {
  GfxGraphics g;
  GfxGraphicsPath path;
  if (!g.FromHdc(dc) || !path.Create() || !AddRoundRectPathF(path, s.x - left, s.y - top, s.width, s.height, s.corner)) {
    return false;
  }
  Outline(g, path, color);
  return true;
}

// Below this many pixels of its bounds an outline is stroked in one.
constexpr long long kCutOutline = 64LL * 1024;

struct Band {
  int top = 0, rows = 0;
  win32::BitmapDc dc;
  bool started = false;  // on a thread of its own
  bool drawn = false;
};

}  // namespace

bool DrawStretchedPicture(HDC dc, int width, int height, std::string_view picture, const RectF& place) {
  if (!dc || width <= 0 || height <= 0 || !HoldsBitmapOf(dc, width, height)) return false;
  // Only the rows the picture reaches change.
  const int first = std::clamp(static_cast<int>(std::floor(place.y)), 0, height);
  const int last = std::clamp(static_cast<int>(std::ceil(place.y + place.height)), first, height);
  const unsigned threads = std::min(std::thread::hardware_concurrency(), kMostBands);
  const int count = std::min(static_cast<int>(threads), last - first);
  if (count < 2 || static_cast<long long>(last - first) * width < kBandedArea) return DrawOn(dc, picture, place, 0);

  std::vector<Band> bands(static_cast<std::size_t>(count));
  for (int b = 0; b < count; ++b) {
    Band& band = bands[static_cast<std::size_t>(b)];
    band.top = first + (last - first) * b / count;
    band.rows = first + (last - first) * (b + 1) / count - band.top;
    band.dc = CopyOf(dc, {0, band.top, width, band.top + band.rows});
    if (!band.dc) return DrawOn(dc, picture, place, 0);
  }
  {
    std::vector<std::jthread> running;
    running.reserve(bands.size());
    for (Band& band : bands) {
      try {
        running.emplace_back([&band, picture, place] {
          band.drawn = DrawOn(band.dc, picture, place, static_cast<float>(band.top));
        });
        band.started = true;
      } catch (const std::exception&) {
        // No thread to be had: this band is drawn here, below.
      }
    }
  }  // every band has ended
  bool drawn = true;
  for (Band& band : bands) {
    if (!band.started) band.drawn = DrawOn(band.dc, picture, place, static_cast<float>(band.top));
    drawn = drawn && band.drawn;
  }
  // A picture that did not decode leaves the DC as it was.
  if (!drawn) return false;
  for (const Band& band : bands) BitBlt(dc, 0, band.top, width, band.rows, band.dc, 0, 0, SRCCOPY);
  return true;
}

void OutlineRoundRect(HDC dc, int width, int height, const FrameRect& shape, graphics::ARGB color) {
  if (!dc || width <= 0 || height <= 0) return;
  // The pixels the pen may touch, two to spare on each side, and the strip
  // that holds a side with its corners' boxes (the lower right one is a
  // pixel larger).
  const int left = std::max(static_cast<int>(std::floor(shape.x)) - 2, 0);
  const int top = std::max(static_cast<int>(std::floor(shape.y)) - 2, 0);
  const int right = std::min(static_cast<int>(std::ceil(shape.x + shape.width)) + 3, width);
  const int bottom = std::min(static_cast<int>(std::ceil(shape.y + shape.height)) + 3, height);
  const int strip = CornerDiameter(shape.corner) + 5;
  if (right - left < 4 * strip || bottom - top < 4 * strip ||
      static_cast<long long>(right - left) * (bottom - top) < kCutOutline || !HoldsBitmapOf(dc, width, height)) {
    Stroke(dc, shape, 0, 0, color);
    return;
  }
  const RECT strips[] = {{left, top, right, top + strip},
                         {left, bottom - strip, right, bottom},
                         {left, top + strip, left + strip, bottom - strip},
                         {right - strip, top + strip, right, bottom - strip}};
  for (const RECT& r : strips) {
    win32::BitmapDc part = CopyOf(dc, r);
    // The path moves by whole pixels, so it falls on the same pixels.
    if (part && Stroke(part, shape, static_cast<float>(r.left), static_cast<float>(r.top), color)) {
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, part, 0, 0, SRCCOPY);
    }
  }
}

void OutlineFrame(HDC dc, int width, int height, const TabPageFrame& frame, graphics::ARGB outer,
                  graphics::ARGB inner) {
  OutlineRoundRect(dc, width, height, frame.outer, outer);
  OutlineRoundRect(dc, width, height, frame.inner, inner);
}

}  // namespace skin::core
