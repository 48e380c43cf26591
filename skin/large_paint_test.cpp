// The two ways the skin cuts a large paint into smaller ones, checked against
// the one plain GDI+ call each stands for, pixel for pixel, under the real
// GDI+: a picture stretched in bands of rows on threads of their own, and a
// rounded outline stroked within four edge strips.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/skin_module.hpp"
#include "skin/large_paint.hpp"

namespace skin::core {
namespace {

using graphics::GfxBitmap;
using graphics::GfxGraphics;
using testpictures::Pixels;
using testpictures::ReadDc;

class LargePaint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_NE(InitSkinModule().gdiplus_token, 0u); }
};

// A memory DC of its own with a width x height DIB, filled with `under`.
win32::BitmapDc Canvas(int width, int height, COLORREF under) {
  win32::BitmapDc dc(win32::Bitmap(CreateDibSection32(width, height)));
  win32::FillSolid(dc, {0, 0, width, height}, under);
  return dc;
}

// Every pixel differs from its neighbours and from the same place a row or
// a column away, so that a band drawn one row off or resampled from another
// origin cannot match by chance; the left part is half transparent.
std::string BusyPicture(int width, int height) {
  return testpictures::MakePng(width, height, [](int x, int y) {
    const std::uint32_t alpha = x < 40 ? 0x80u : 0xFFu;
    const std::uint32_t r = (x * 7 + y * 3) & 0xFF, g = (x * x + y * 5) & 0xFF, b = (x ^ (y * 11)) & 0xFF;
    return alpha << 24 | r << 16 | g << 8 | b;
  });
}

// How far the two pictures differ: the largest difference in a channel,
// the count of pixels and the places of the first few.
struct Difference {
  int most = 0;
  std::string text;
};
Difference Compare(const Pixels& want, const Pixels& got) {
  std::string text;
  int shown = 0, count = 0, most = 0;
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x) {
      if (want.at(x, y) == got.at(x, y)) continue;
      ++count;
      for (int k = 0; k < 24; k += 8) most = std::max(most, std::abs(int((want.at(x, y) >> k) & 255) - int((got.at(x, y) >> k) & 255)));
      if (shown++ < 5) text += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  return {most, count == 0 ? "" : std::to_string(count) + " pixels differ, by up to " + std::to_string(most) + ":" + text};
}

TEST_F(LargePaint, AStretchedPictureInBandsIsTheOneDrawItStandsFor) {
  const std::string picture = BusyPicture(431, 323);
  struct Case {
    const char* what;
    int width, height;
    RectF place;
  } cases[] = {
      {"a maximised window's background, scaled up", 1280, 1023, {0, 0, 1280, 1023}},
      {"scaled down, at a fraction of a pixel", 900, 700, {0.5f, 10.25f, 300, 200.5f}},
      {"reaching past every edge", 1100, 800, {-150, -90.5f, 1400, 1000}},
      {"below the rows worth a thread: drawn in one", 300, 200, {0, 0, 300, 200}},
      {"a band of rows only", 1280, 1000, {0, 400, 1280, 37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win32::BitmapDc plain = Canvas(c.width, c.height, RGB(20, 200, 90));
    win32::BitmapDc banded = Canvas(c.width, c.height, RGB(20, 200, 90));
    {
      GfxBitmap decoded;
      GfxGraphics g;
      ASSERT_TRUE(decoded.FromBytes(picture) && g.FromHdc(plain));
      ASSERT_TRUE(g.DrawImageRect(decoded, c.place.x, c.place.y, c.place.width, c.place.height));
    }
    ASSERT_TRUE(DrawStretchedPicture(banded, c.width, c.height, picture, c.place));
    const Pixels want = ReadDc(plain, c.width, c.height), got = ReadDc(banded, c.width, c.height);
    // A band's move up by whole rows may change the last bit of a sample's
    // place, and so a channel by one; a band a row off, or drawn from
    // another origin, differs by tens over this picture.
    const Difference d = Compare(want, got);
    EXPECT_LE(d.most, 1) << d.text;
    // The picture is drawn over what was there: the half-transparent part
    // shows the green beneath (the plain draw is the same test's other half).
    if (c.place.x == 0 && c.place.width > 100) {
      const int y = static_cast<int>(c.place.y) + 1;
      EXPECT_GT((got.at(2, y) >> 8) & 0xFF, 90u) << "the green beneath the half-transparent edge";
    }
  }
}

TEST_F(LargePaint, AStretchThatCannotBeDrawnLeavesTheCanvasAsItWas) {
  win32::BitmapDc canvas = Canvas(1280, 1000, RGB(1, 2, 3));
  EXPECT_FALSE(DrawStretchedPicture(canvas, 1280, 1000, "not a picture", {0, 0, 1280, 1000}));
  // A size the DC's bitmap does not have is refused, not drawn past its end.
  EXPECT_FALSE(DrawStretchedPicture(canvas, 1280, 1200, BusyPicture(50, 50), {0, 0, 1280, 1200}));
  const Pixels after = ReadDc(canvas, 1280, 1000);
  for (int y : {0, 500, 999}) {
    for (int x : {0, 640, 1279}) EXPECT_EQ(after.at(x, y), 0x010203u) << x << "," << y;
  }
}

TEST_F(LargePaint, AnOutlineInEdgeStripsIsTheOneStrokeItStandsFor) {
  struct Case {
    const char* what;
    FrameRect shape;
    graphics::ARGB color;
  } cases[] = {
      {"a maximised window's outer frame", {0, 0, 1279, 1022, 7}, 0x9B000000u},
      {"its inner frame", {1, 1, 1277, 1020, 6}, 0x8CFFFFFFu},
      {"a tab page's frame at a fraction of a pixel", {3.5f, 26.5f, 1100.25f, 820, 9}, 0x50000000u},
      {"a large corner", {10, 10, 700, 500, 60}, 0xFF0000FFu},
      {"reaching past the right and bottom edges", {600, 500, 900, 700, 7}, 0xFFFF0000u},
      {"too small to cut: one stroke", {5, 5, 40, 30, 7}, 0x78FFFFFFu},
      {"narrow and tall", {2, 2, 70, 900, 5}, 0xFF00FF00u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int width = 1300, height = 1040;
    win32::BitmapDc plain = Canvas(width, height, RGB(120, 60, 200));
    win32::BitmapDc cut = Canvas(width, height, RGB(120, 60, 200));
    {
      GfxGraphics g;
      graphics::GfxGraphicsPath path;
      const FrameRect& r = c.shape;
      ASSERT_TRUE(g.FromHdc(plain) && path.Create() && AddRoundRectPathF(path, r.x, r.y, r.width, r.height, r.corner));
      Outline(g, path, c.color);
    }
    OutlineRoundRect(cut, width, height, c.shape, c.color);
    const Difference d = Compare(ReadDc(plain, width, height), ReadDc(cut, width, height));
    EXPECT_EQ(d.text, "");
  }
}

}  // namespace
}  // namespace skin::core
