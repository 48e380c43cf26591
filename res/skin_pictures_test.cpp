// The skin's pictures built into the program: the check-box glyph strip
// that the image list cuts at its magenta columns, the menus' check mark,
// the caption buttons and the caption icon, each as the skin reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "res/embedded.hpp"
#include "res/picture_test_support.hpp"

namespace {

using restest::Format;

std::optional<gui::Picture> Decoded(std::string_view name, int width, int height) {
  std::string_view bytes = res::EmbeddedPicture(name);
  if (bytes.empty()) {
    ADD_FAILURE() << name << " is missing";
    return std::nullopt;
  }
  std::optional<gui::Picture> picture = restest::ExpectPicture(bytes, Format::Png, width, height);
  // ExpectPicture reports a wrong size but still returns the picture. It is dropped here because
  // the tests index up to the expected width and height and would read outside a smaller one.
  if (picture && (picture->width != width || picture->height != height)) return std::nullopt;
  return picture;
}

// Premultiplied 0xAARRGGBB, as the decoder gives it.
std::uint32_t Pixel(const gui::Picture& p, int x, int y) {
  return p.frames[0].pixels[static_cast<std::size_t>(y) * p.width + x];
}

// The weights add up to 1000, so the result stays within 0 to 255; 0xFF5D9702 gives 116. Alpha is
// ignored, so a translucent premultiplied pixel reads darker than its own colour.
int Luma(std::uint32_t px) { return (299 * ((px >> 16) & 0xFF) + 587 * ((px >> 8) & 0xFF) + 114 * (px & 0xFF)) / 1000; }

constexpr int kCellWidth = 21, kCellHeight = 16;
// Cells count from 1, with one separator column between neighbours: cell 1 starts at 0, cell 5 at
// 88 and cell 6 at 110, whose 21 pixels end the strip at its width of 131.
constexpr int CellLeft(int cell) { return (cell - 1) * (kCellWidth + 1); }

TEST(SkinPictures, GlyphStripIsCutIntoSixCellsByItsMagentaColumns) {
  std::optional<gui::Picture> strip = Decoded(res::kCheckBoxGlyphStrip, 131, 16);
  ASSERT_TRUE(strip);
  // The image list looks at row 2 only: exactly the five separators are
  // magenta there, so it finds six cells of 21 pixels.
  std::vector<int> separators;
  for (int x = 0; x < strip->width; ++x) {
    if (Pixel(*strip, x, 2) == 0xFFFF00FFu) separators.push_back(x);
  }
  EXPECT_EQ(separators, (std::vector<int>{21, 43, 65, 87, 109}));
  for (int x : separators) {
    for (int y = 0; y < kCellHeight; ++y) EXPECT_EQ(Pixel(*strip, x, y), 0xFFFF00FFu) << x << "," << y;
  }
}

TEST(SkinPictures, GlyphCellsHoldTheBoxesAndTheMarks) {
  std::optional<gui::Picture> strip = Decoded(res::kCheckBoxGlyphStrip, 131, 16);
  ASSERT_TRUE(strip);
  // Coordinates are relative to the cell. x must stay within 0 to 20: 21 would read the separator
  // or, in cell 6, wrap into the next row.
  auto at = [&](int cell, int x, int y) { return Pixel(*strip, CellLeft(cell) + x, y); };
  // The opaque boxes: 14 x 14 at (2, 2), one-pixel border.
  struct Box {
    int cell;
    std::uint32_t border, fill;
  };
  for (const Box& box : {Box{2, 0xFF83929Du, 0xFFE6EAEDu}, Box{6, 0xFF83929Du, 0xFFD0D8DDu}}) {
    SCOPED_TRACE(box.cell);
    // A 14-pixel box starting at 2 ends at 15, so these are its four corners and a point on the
    // top edge; rounded corners would fail.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{15, 2}, std::pair{2, 15}, std::pair{15, 15}, std::pair{8, 2}}) {
      EXPECT_EQ(at(box.cell, x, y), box.border) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{3, 3}, std::pair{14, 14}, std::pair{8, 8}}) {
      EXPECT_EQ(at(box.cell, x, y), box.fill) << x << "," << y;
    }
    // Three points one pixel outside the box and the cell's last pixel: the whole value must be 0,
    // not merely faint.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{16, 8}, std::pair{8, 1}, std::pair{20, 15}}) {
      EXPECT_EQ(at(box.cell, x, y), 0u) << x << "," << y;
    }
  }
  // The normal box is the same square at alpha 191.
  EXPECT_EQ(restest::Alpha(*strip, CellLeft(5) + 2, 2), 191u);
  EXPECT_EQ(restest::Alpha(*strip, CellLeft(5) + 8, 8), 191u);
  EXPECT_EQ(restest::Alpha(*strip, CellLeft(5) + 1, 1), 0u);
  // Both pixels have alpha 191, so premultiplying dims them alike and the comparison still tells
  // border from fill.
  EXPECT_LT(Luma(at(5, 2, 2)), Luma(at(5, 8, 8)));  // a darker border

  // The marks: green, inside their bounds, anti-aliased.
  struct Mark {
    int cell, left, top, right, bottom;
  };
  // Bounds are inclusive positions in the cell: the large mark may take up 16 x 15 pixels, the
  // other two 12 x 11.
  for (const Mark& m : {Mark{1, 2, 1, 17, 15}, Mark{3, 3, 3, 14, 13}, Mark{4, 3, 3, 14, 13}}) {
    SCOPED_TRACE(m.cell);
    int solid = 0, partial = 0;
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        const std::uint32_t px = at(m.cell, x, y);
        if ((px >> 24) == 0) continue;
        EXPECT_TRUE(x >= m.left && x <= m.right && y >= m.top && y <= m.bottom) << x << "," << y;
        if (px == 0xFF5D9702u) ++solid;
        if ((px >> 24) < 0xFF) ++partial;
      }
    }
    // Solid pixels prove the mark's exact green, partial ones its soft edge; a hard-edged mark
    // would leave partial at 0.
    EXPECT_GT(solid, 10);
    EXPECT_GT(partial, 0);
  }
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) EXPECT_EQ(at(3, x, y), at(4, x, y)) << x << "," << y;
  }
}

TEST(SkinPictures, CheckMarkIsOpaqueOnlyWhereItsMarkIs) {
  std::optional<gui::Picture> mark = Decoded(res::kCheckMarkPicture, 13, 12);
  ASSERT_TRUE(mark);
  int opaque = 0;
  for (int y = 0; y < mark->height; ++y) {
    for (int x = 0; x < mark->width; ++x) {
      const std::uint32_t alpha = restest::Alpha(*mark, x, y);
      // Unlike the marks in the strip, this one may have no soft edge.
      EXPECT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
      if (alpha == 0) continue;
      ++opaque;
      EXPECT_TRUE(x >= 3 && x <= 9 && y >= 3 && y <= 9) << x << "," << y;
      const std::uint32_t px = Pixel(*mark, x, y);
      EXPECT_GT((px >> 8) & 0xFF, (px >> 16) & 0xFF) << "green at " << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 8);
}

TEST(SkinPictures, CaptionButtonsFadeDownwardsUnderAnOutlinedWhiteGlyph) {
  struct Button {
    std::string_view name;
    int width;
  };
  const Button buttons[] = {{res::kCaptionHelp, 26},     {res::kCaptionMenu, 26},    {res::kCaptionMinimize, 26},
                            {res::kCaptionMaximize, 26}, {res::kCaptionRestore, 26}, {res::kCaptionClose, 38}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(std::string(b.name));
    std::optional<gui::Picture> p = Decoded(b.name, b.width, 18);
    if (!p) continue;
    // The left column has no glyph: the sheen alone.
    std::uint32_t above = 255;
    // Starting from 255 lets the first row pass with any alpha; after that a row may equal the one
    // above but not exceed it. With the two checks that follow, the whole column lies between 80
    // and 1.
    for (int y = 0; y < 18; ++y) {
      const std::uint32_t alpha = restest::Alpha(*p, 0, y);
      EXPECT_LE(alpha, above) << y;
      above = alpha;
    }
    EXPECT_LE(restest::Alpha(*p, 0, 0), 80u);
    EXPECT_EQ(restest::Alpha(*p, 0, 17), 1u);
    int white = 0, dark = 0;
    for (std::uint32_t px : p->frames[0].pixels) {
      white += px == 0xFFFFFFFFu;
      // The alpha test matters: a translucent pixel has small premultiplied values and would
      // otherwise count as dark outline.
      dark += (px >> 24) == 0xFF && Luma(px) < 80;
    }
    EXPECT_GT(white, 3);
    EXPECT_GT(dark, 3);
  }
  std::optional<gui::Picture> close = Decoded(res::kCaptionClose, 38, 18);
  ASSERT_TRUE(close);
  // The close button's last column must be solid and dark over all 18 rows, so this picture has no
  // transparent corner on its right side.
  for (int y = 0; y < 18; ++y) {
    const std::uint32_t px = Pixel(*close, 37, y);
    EXPECT_EQ(px >> 24, 0xFFu) << y;
    EXPECT_LT(Luma(px), 80) << y;
  }
  EXPECT_NE(res::EmbeddedPicture(res::kCaptionMaximize), res::EmbeddedPicture(res::kCaptionRestore));
}

TEST(SkinPictures, CaptionIconLoadsAtSixteenPixels) {
  HMODULE module = GetModuleHandleW(nullptr);
  HICON icon = static_cast<HICON>(
      LoadImageW(module, MAKEINTRESOURCEW(res::kSkinDefaultIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bitmap{};
  ASSERT_TRUE(GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap));
  EXPECT_EQ(bitmap.bmWidth, 16);
  EXPECT_EQ(bitmap.bmHeight, 16);
  // Both bitmaps from GetIconInfo are the caller's to delete, separately from the icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
}

}  // namespace
