/*
 * Copies a picture's first frame into a DIB section and notes whether every pixel is opaque;
 * drawing then chooses between a plain copy and alpha blending. Load empties the object first and
 * sets its members only after the last check, so a failed load leaves it empty, and drawing it
 * does nothing.
 */
#include "skin/picture_bitmap.hpp"

#include <algorithm>
#include <cstring>

#include "platform/gui/picture.hpp"
#include "platform/win32/gdi.hpp"

namespace skin {

PictureBitmap::~PictureBitmap() = default;

void PictureBitmap::Reset() {
  bitmap_.reset();
  width_ = height_ = 0;
  opaque_ = false;
}

bool PictureBitmap::Load(std::string_view bytes) {
  Reset();
  if (bytes.empty()) return false;
  const std::shared_ptr<const gui::Picture> picture = gui::SharedPicture(bytes);
  if (!picture || picture->width <= 0 || picture->height <= 0 || picture->frames.empty()) return false;
  std::uint32_t* bits = nullptr;
  win32::Bitmap bitmap = win32::MakeDibSection(picture->width, picture->height, &bits);
  if (!bitmap) return false;
  const auto& pixels = picture->frames.front().pixels;
  // Limited by the smaller of the frame and the bitmap, at 4 bytes a pixel: a 100 x 50 picture
  // copies at most 20,000 bytes.
  std::memcpy(bits, pixels.data(),
              std::min(pixels.size(), static_cast<std::size_t>(picture->width) * picture->height) * 4);
  GdiFlush();
  opaque_ = std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
  bitmap_ = std::move(bitmap);
  width_ = picture->width;
  height_ = picture->height;
  return true;
}

void PictureBitmap::Draw(HDC dc, int x, int y, int width, int height) const {
  if (!bitmap_ || width <= 0 || height <= 0) return;
  const win32::MemoryDc source(dc);
  if (!source) return;
  const win32::Selected selected(source, bitmap_);
  if (opaque_) {
    // Nothing shows through (a JPEG background): copied, which is many
    // times faster than blending a window-sized picture.
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, width, height, source, 0, 0, width_, height_, SRCCOPY);
    // The DC is the caller's, so its stretch mode is put back.
    SetStretchBltMode(dc, mode);
    return;
  }
  // 255 adds no fading beyond the pixels' own alpha.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width, height, source, 0, 0, width_, height_, blend);
}

void PictureBitmap::DrawFitted(HDC dc, const RECT& area) const {
  if (!bitmap_) return;
  const int room_w = area.right - area.left;
  const int room_h = area.bottom - area.top;
  if (room_w <= 0 || room_h <= 0) return;
  int w = width_;
  int h = height_;
  // Example: 400 x 300 in a 200 x 100 area. 400 x 100 is not above 300 x 200, so the height
  // decides: h = 100, w = 400 x 100 / 300 = 133, drawn 33 from the left. The minimum of 1 keeps a
  // very thin picture from shrinking to 0, which Draw would skip.
  if (w > room_w || h > room_h) {
    // Scale by the tighter side; the product stays well inside int.
    if (static_cast<long long>(w) * room_h > static_cast<long long>(h) * room_w) {
      h = std::max(1, static_cast<int>(static_cast<long long>(h) * room_w / w));
      w = room_w;
    } else {
      w = std::max(1, static_cast<int>(static_cast<long long>(w) * room_h / h));
      h = room_h;
    }
  }
  Draw(dc, area.left + (room_w - w) / 2, area.top + (room_h - h) / 2, w, h);
}

}  // namespace skin
