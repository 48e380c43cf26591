#pragma once
// JPEG files made by the tests with libjpeg. Apart from <windows.h>, whose
// "boolean" is not libjpeg's.

#include <cstdint>
#include <functional>
#include <string>

namespace testpictures {

// Colours as 0xRRGGBB.
using PixelFn = std::function<std::uint32_t(int x, int y)>;

// A baseline JPEG of the given pixels (quality 95).
std::string MakeJpeg(int width, int height, const PixelFn& rgb);

}  // namespace testpictures
