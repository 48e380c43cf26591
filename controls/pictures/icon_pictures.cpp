/*
 * Reads a picture's pixels into a flat list, has OverWhitePixels judge them by how they show over
 * white, and writes the answer back or out as PNG bytes. For an icon, GDI draws it on a white
 * surface to get the shown pixels; for a picture an empty list is passed, so they are composed
 * from its own alpha. Reading, drawing and writing must share one size and row order, since pixels
 * are paired by position alone.
 */
#include "controls/pictures/icon_pictures.hpp"

#include <filesystem>
#include <fstream>
#include <vector>

#include "controls/pictures/picture_routines.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"

namespace controls::pictures {

namespace {

using graphics::GfxBitmap;

// The bitmap's pixels, row by row.
std::vector<Argb> PixelsOf(GfxBitmap& bitmap, int width, int height) {
  std::vector<Argb> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(bitmap.GetPixel(x, y));
  }
  return pixels;
}

// Takes pixels in the order PixelsOf gives them; `pixels` must hold at least width * height
// entries.
void WritePixels(GfxBitmap& bitmap, int width, int height, const std::vector<Argb>& pixels) {
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, pixels[i++]);
  }
}

struct Size {
  int width = 0, height = 0;
};
Size SizeOf(GfxBitmap& bitmap) {
  return {static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight())};
}

// The icon as the system draws it over opaque white.
std::vector<Argb> IconOverWhite(HICON icon, int width, int height) {
  std::vector<Argb> pixels;
  win32::MemoryDc dc;
  std::uint32_t* bits = nullptr;
  win32::Bitmap surface = win32::MakeDibSection(width, height, &bits);
  if (!dc || !surface) return pixels;
  // Drawing and GetPixel work on the bitmap selected into the DC, so this has to come before both.
  win32::Selected selected(dc, surface);
  const RECT all{0, 0, width, height};
  // The icon's see-through parts leave what is already there, so the white has to be laid down
  // first.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // COLORREF keeps red in its low byte, so the channels are put back in ARGB order with full
      // alpha: 0x000000C8 becomes 0xFFC80000.
      pixels.push_back(0xFF000000u | (static_cast<Argb>(GetRValue(c)) << 16) |
                       (static_cast<Argb>(GetGValue(c)) << 8) | GetBValue(c));
    }
  }
  return pixels;
}

}  // namespace

HICON LoadIconFile(std::string_view path) {
  const std::wstring wide = win32::Wide(path);
  // Width and height 0 without LR_DEFAULTSIZE ask for the icon's actual size instead of the
  // system's icon size.
  return static_cast<HICON>(LoadImageW(nullptr, wide.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

bool IsIconFile(std::string_view path) {
  std::ifstream in(std::filesystem::path(win32::Wide(path)), std::ios::binary);
  char header[4] = {};
  // Reserved word 0, then type 1, both little-endian; a cursor file has type 2 and fails, as does
  // a file shorter than four bytes.
  return in.read(header, 4) && header[0] == 0 && header[1] == 0 && header[2] == 1 && header[3] == 0;
}

std::string ScanIconPixelsOverWhite(HICON icon, bool grey) {
  GfxBitmap bitmap;
  if (!icon || !bitmap.FromHIcon(icon)) return {};
  const Size size = SizeOf(bitmap);
  const std::vector<Argb> shown = IconOverWhite(icon, size.width, size.height);
  // A failed drawing has to stop here: OverWhitePixels would take the empty list as a request to
  // compose the pixels itself.
  if (shown.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) return {};
  // PixelsOf has copied every pixel before the first one is written, so the bitmap can be both
  // source and target.
  WritePixels(bitmap, size.width, size.height,
              OverWhitePixels(PixelsOf(bitmap, size.width, size.height), shown,
                              grey ? OverWhiteLook::kIconGrey : OverWhiteLook::kIcon));
  return bitmap.SaveToBytes(graphics::kImageFormatPng);
}

bool ScanBitmapPixelsOverWhite(GfxBitmap& bitmap) {
  const Size size = SizeOf(bitmap);
  if (size.width <= 0 || size.height <= 0) return false;
  WritePixels(bitmap, size.width, size.height,
              OverWhitePixels(PixelsOf(bitmap, size.width, size.height), {}, OverWhiteLook::kGrey));
  return true;
}

std::string ScanImagePixelsOverWhite(std::string_view bytes) {
  GfxBitmap loaded;
  if (bytes.empty() || !loaded.FromBytes(bytes)) return {};
  const Size size = SizeOf(loaded);
  GfxBitmap result;
  if (size.width <= 0 || size.height <= 0 || !result.Create(size.width, size.height)) return {};
  WritePixels(result, size.width, size.height,
              OverWhitePixels(PixelsOf(loaded, size.width, size.height), {}, OverWhiteLook::kGrey));
  return result.SaveToBytes(graphics::kImageFormatPng);
}

}  // namespace controls::pictures
