#pragma once
// Pictures made by the tests themselves, and reading pixels back from
// windows.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/test_jpeg.hpp"

namespace testpictures {

// A PNG: 8-bit RGBA (alpha from the top byte of 0xAARRGGBB) or RGB,
// written by hand with uncompressed deflate blocks.
std::string MakePng(int width, int height, const std::function<std::uint32_t(int, int)>& argb, bool alpha = true);

// An animated GIF: each frame one solid colour, `delay_hundredths` each.
std::string MakeGif(int width, int height, const std::vector<std::uint32_t>& frame_colours, int delay_hundredths);

// Pixels as 0xRRGGBB, rows top to bottom.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// What the window's own painting draws into a memory DC (WM_PRINTCLIENT).
Pixels PrintClient(HWND hwnd);
// What is on the window's surface now (its DC).
Pixels ReadWindow(HWND hwnd);
// The top-left width x height of any DC (a control's back buffer).
Pixels ReadDc(HDC source, int width, int height);
// The whole window with its children, as PrintWindow draws it.
Pixels PrintWholeWindow(HWND hwnd);
// The window's place on the screen, from the screen itself.
Pixels ReadScreen(HWND hwnd);

bool SavePng(const Pixels& pixels, const std::filesystem::path& file);

// True when the two colours differ by at most `tolerance` in each channel.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance);

}  // namespace testpictures
