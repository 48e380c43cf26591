// The over-white looks pixel by pixel; every expectation worked out by
// hand from the pixel as it shows over white.
#include "controls/pictures/picture_routines.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using controls::pictures::Argb;
using controls::pictures::OverWhiteLook;
using controls::pictures::OverWhitePixel;
using controls::pictures::OverWhitePixels;
using controls::pictures::ShownOverWhite;

struct PixelCase {
  const char* what;
  Argb over_white;
  Argb own;
  Argb icon, icon_grey, grey;  // the three looks
};

TEST(OverWhitePixel, EachLookOfTheKindsOfPixel) {
  const PixelCase cases[] = {
      // Shows as its own colour: kept opaque; plain white vanishes in the grey look only.
      {"opaque white", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x00FFFFFF},
      // Black is no shade of grey here: it stays black and opaque.
      {"opaque black", 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000},
      // Showing black without being black (an icon's mask): still no shade, opaque black.
      {"masked black", 0xFF000000, 0x00FF0000, 0xFF000000, 0xFF000000, 0xFF000000},
      // (200 + 0 + 0) / 3 = 66 = 0x42.
      {"opaque red", 0xFFC80000, 0xFFC80000, 0xFFC80000, 0xFF424242, 0xFF424242},
      // Half-transparent black showing as 128 grey: 255 - 128 = 127 in colour and alpha.
      {"see-through black", 0xFF808080, 0x80000000, 0x7F7F7F7F, 0x7F7F7F7F, 0x7F7F7F7F},
      // Fully transparent: shows as white, which is a grey of 255: nothing left.
      {"transparent", 0xFFFFFFFF, 0x00123456, 0x00000000, 0x00000000, 0x00000000},
      // Half-transparent red shows as (255, 127, 127): grey 169 = 0xA9, alpha 255 - 169 = 86 = 0x56.
      {"see-through red", 0xFFFF7F7F, 0x80FF0000, 0x56FF7F7F, 0x56A9A9A9, 0x56A9A9A9},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OverWhitePixel(c.over_white, c.own, OverWhiteLook::kIcon), c.icon);
    EXPECT_EQ(OverWhitePixel(c.over_white, c.own, OverWhiteLook::kIconGrey), c.icon_grey);
    EXPECT_EQ(OverWhitePixel(c.over_white, c.own, OverWhiteLook::kGrey), c.grey);
  }
}

TEST(OverWhitePixel, PicturesComposedOverWhiteHere) {
  // Alpha 0x80 over white: (0 * 128 + 255 * 127 + 127) / 255 = 127 for black,
  // (255 * 128 + 255 * 127 + 127) / 255 = 255 for a full channel.
  EXPECT_EQ(ShownOverWhite(0x80000000), 0xFF7F7F7Fu);
  EXPECT_EQ(ShownOverWhite(0x80FF0000), 0xFFFF7F7Fu);
  EXPECT_EQ(ShownOverWhite(0x00123456), 0xFFFFFFFFu);
  EXPECT_EQ(ShownOverWhite(0xFF123456), 0xFF123456u);

  const std::vector<Argb> own = {0xFFFFFFFF, 0x80FF0000, 0xFFC80000};
  EXPECT_EQ(OverWhitePixels(own, {}, OverWhiteLook::kGrey), (std::vector<Argb>{0x00FFFFFF, 0x56A9A9A9, 0xFF424242}));
  // Given pixels over white are taken as they are.
  const std::vector<Argb> shown = {0xFFFFFFFF, 0xFF808080, 0xFFC80000};
  EXPECT_EQ(OverWhitePixels(own, shown, OverWhiteLook::kIcon), (std::vector<Argb>{0xFFFFFFFF, 0x7F7F7F7F, 0xFFC80000}));
}

}  // namespace
