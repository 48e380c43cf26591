#pragma once
// Icon files and the grey, partly transparent looks of real pictures and
// icons (the pixel rules are in picture_routines.hpp): the greyed pictures
// of disabled buttons and greyed list items. Nothing is reported: a
// picture that cannot be read gives an empty result. UI thread only.

#include <windows.h>

#include <string>
#include <string_view>

#include "graphics/gfx.hpp"

namespace controls::pictures {

// The icon in the file (GBK path) at its own size; nullptr when it cannot
// be read. The caller destroys it.
HICON LoadIconFile(std::string_view path);
// Whether the file (GBK path) holds icons: it starts with an icon
// directory's header.
bool IsIconFile(std::string_view path);

// The icon as a PNG of its size, in its colours or grey, what shows opaque
// kept opaque; empty when the icon cannot be read.
std::string ScanIconPixelsOverWhite(HICON icon, bool grey);

// Rewrites the bitmap in place into its grey look; false when it holds no
// picture.
bool ScanBitmapPixelsOverWhite(graphics::GfxBitmap& bitmap);

// The grey look of an encoded picture as a new PNG; empty when the bytes
// hold no picture.
std::string ScanImagePixelsOverWhite(std::string_view bytes);

}  // namespace controls::pictures
