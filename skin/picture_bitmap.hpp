#pragma once
// A decoded picture held as a 32-bit premultiplied DIB section, drawn with
// AlphaBlend so PNG transparency shows what lies beneath. Shared by the skin
// and the custom-drawn controls.

#include <windows.h>

#include <string_view>

#include "platform/win32/gdi.hpp"

namespace skin {

class PictureBitmap {
 public:
  PictureBitmap() = default;
  ~PictureBitmap();
  PictureBitmap(const PictureBitmap&) = delete;
  PictureBitmap& operator=(const PictureBitmap&) = delete;

  // The first frame of the picture; false (and empty) when the bytes are no
  // picture.
  bool Load(std::string_view bytes);
  void Reset();
  bool Empty() const { return !bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Every pixel fully opaque: drawn, it covers its whole rectangle.
  bool Opaque() const { return opaque_; }
  // Draws the picture scaled to the rectangle.
  void Draw(HDC dc, int x, int y, int width, int height) const;
  // Draws it at its own size, scaled down (keeping its proportions) when it
  // does not fit, centred in the rectangle.
  void DrawFitted(HDC dc, const RECT& area) const;

 private:
  win32::Bitmap bitmap_;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;  // every pixel fully opaque
};

}  // namespace skin
