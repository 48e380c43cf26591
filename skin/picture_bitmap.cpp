#include "skin/picture_bitmap.hpp"

#include <algorithm>
#include <cstring>

#include "platform/gui/picture.hpp"

namespace skin {

PictureBitmap::~PictureBitmap() { Reset(); }

void PictureBitmap::Reset() {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  width_ = height_ = 0;
}

bool PictureBitmap::Load(std::string_view bytes) {
  Reset();
  if (bytes.empty()) return false;
  std::optional<gui::Picture> picture = gui::DecodePicture(bytes);
  if (!picture || picture->width <= 0 || picture->height <= 0 || picture->frames.empty()) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture->width;
  info.bmiHeader.biHeight = -picture->height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return false;
  }
  const auto& pixels = picture->frames.front().pixels;
  std::memcpy(bits, pixels.data(),
              std::min(pixels.size(), static_cast<std::size_t>(picture->width) * picture->height) * 4);
  GdiFlush();
  bitmap_ = bitmap;
  width_ = picture->width;
  height_ = picture->height;
  return true;
}

void PictureBitmap::Draw(HDC dc, int x, int y, int width, int height) const {
  if (!bitmap_ || width <= 0 || height <= 0) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, bitmap_);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width, height, source, 0, 0, width_, height_, blend);
  SelectObject(source, old);
  DeleteDC(source);
}

void PictureBitmap::DrawFitted(HDC dc, const RECT& area) const {
  if (!bitmap_) return;
  const int room_w = area.right - area.left;
  const int room_h = area.bottom - area.top;
  if (room_w <= 0 || room_h <= 0) return;
  int w = width_;
  int h = height_;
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
