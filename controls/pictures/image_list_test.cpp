// The image list over real pictures: strips cut at their separator
// columns and into fixed cells, with guide lines, pictures added and
// removed, and the sizes it reports.
#include "controls/pictures/image_list.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/gdiplus.hpp"
#include "graphics/gfx.hpp"

namespace controls {
namespace {

using graphics::ARGB;
using graphics::GfxBitmap;

constexpr ARGB kMagenta = 0xFFFF00FFu;
constexpr ARGB kRed = 0xFFFF0000u;
constexpr ARGB kGreen = 0xFF00FF00u;
constexpr ARGB kBlue = 0xFF0000FFu;
constexpr ARGB kGrey = 0xFF808080u;

// A PNG of width x height whose pixel (x, y) is colour(x, y).
std::string Picture(int width, int height, const std::function<ARGB(int, int)>& colour) {
  GfxBitmap b;
  if (!b.Create(width, height)) return {};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, colour(x, y));
  }
  return b.SaveToBytes(graphics::kImageFormatPng);
}

// 50 x 8: red columns 0-9, a separator at 10, green 11-29, a separator at
// 30, blue 31-49. Only row 2 of a separator column is magenta: that row
// alone decides.
std::string ThreeCellStrip() {
  return Picture(50, 8, [](int x, int y) {
    if (x == 10 || x == 30) return y == 2 ? kMagenta : kGrey;
    return x < 10 ? kRed : x < 30 ? kGreen : kBlue;
  });
}

struct Decoded {
  int width = 0, height = 0;
  ARGB first = 0;  // its pixel (0, 0)
  bool operator==(const Decoded&) const = default;
};
Decoded Cell(const ImageList& list, int index) {
  GfxBitmap b;
  if (!b.FromBytes(list.GetImageBytes(index))) return {};
  return {static_cast<int>(b.GetWidth()), static_cast<int>(b.GetHeight()), b.GetPixel(0, 0)};
}

class ImageListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { token_ = graphics::StartGdiplus(); }
  static void TearDownTestSuite() { graphics::StopGdiplus(); }
  void SetUp() override { ASSERT_NE(token_, 0u) << "GDI+ did not start"; }
  static inline std::uintptr_t token_ = 0;
};

TEST_F(ImageListTest, LoadCutsAtTheSeparatorsAndNumbersFromOne) {
  ImageList list;
  ASSERT_EQ(list.Load(ThreeCellStrip()), 3);
  EXPECT_EQ(list.TotalWidth(), 50);
  EXPECT_EQ(list.Height(), 8);
  EXPECT_EQ(Cell(list, 1), (Decoded{10, 8, kRed}));
  EXPECT_EQ(Cell(list, 2), (Decoded{19, 8, kGreen}));
  EXPECT_EQ(Cell(list, 3), (Decoded{19, 8, kBlue}));
  for (int i : {1, 2, 3}) EXPECT_EQ(list.ImageHeight(i), 8) << i;
  EXPECT_EQ(list.ImageWidth(1), 10);
  EXPECT_EQ(list.ImageWidth(2), 19);
  for (int outside : {0, 4, -1}) {
    EXPECT_TRUE(list.GetImageBytes(outside).empty()) << outside;
    EXPECT_EQ(list.ImageWidth(outside), 0) << outside;
    EXPECT_EQ(list.ImageHeight(outside), 0) << outside;
  }

  // Loading again leaves only the new strip's pictures.
  ASSERT_EQ(list.Load(Picture(12, 5, [](int, int) { return kBlue; })), 1);
  EXPECT_EQ(Cell(list, 1), (Decoded{12, 5, kBlue}));
  EXPECT_EQ(list.TotalWidth(), 12);
  // A separator colour of its own (red as COLORREF): the red columns 1 to
  // 9 cut (column 0 is never a separator), each closing a cell, empty
  // between two of them; the magenta ones do not.
  ASSERT_EQ(list.Load(ThreeCellStrip(), 0x0000FF), 10);
  EXPECT_EQ(list.ImageWidth(1), 1);
  for (int i = 2; i <= 9; ++i) {
    EXPECT_EQ(list.ImageWidth(i), 0) << i;
    EXPECT_TRUE(list.GetImageBytes(i).empty()) << i;
  }
  EXPECT_EQ(Cell(list, 10), (Decoded{40, 8, kGrey}));
  // What is not a picture empties the list.
  EXPECT_EQ(list.Load("not a picture"), 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.TotalWidth(), 0);
}

TEST_F(ImageListTest, FixedCellsAcrossAndDownCountAnOverhangingCell) {
  ImageList list;
  ASSERT_EQ(list.LoadCellsAcross(ThreeCellStrip(), 16), 4);  // x 0, 16, 32, 48
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(list.ImageWidth(i), 16) << i;
    EXPECT_EQ(list.ImageHeight(i), 8) << i;
  }
  EXPECT_EQ(Cell(list, 2), (Decoded{16, 8, kGreen}));
  EXPECT_EQ(Cell(list, 4), (Decoded{2, 8, kBlue})) << "the part of the strip inside its edge";
  EXPECT_EQ(list.TotalWidth(), 50);

  ASSERT_EQ(list.LoadCellsDown(ThreeCellStrip(), 3), 3);  // y 0, 3, 6
  EXPECT_EQ(Cell(list, 1), (Decoded{50, 3, kRed}));
  EXPECT_EQ(list.ImageHeight(3), 3);
  EXPECT_EQ(Cell(list, 3), (Decoded{50, 2, kRed}));

  // A cell size of 0 (or less) cuts nothing and returns.
  EXPECT_EQ(list.LoadCellsAcross(ThreeCellStrip(), 0), 0);
  EXPECT_EQ(list.LoadCellsDown(ThreeCellStrip(), -3), 0);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageListTest, MarkedCellsCarryGuideLinesEitherSideOfTheirMiddle) {
  ImageList list;
  ASSERT_EQ(list.LoadCellsAcross(Picture(32, 12, [](int, int) { return kGrey; }), 16, true), 2);
  GfxBitmap cell;
  ASSERT_TRUE(cell.FromBytes(list.GetImageBytes(2)));
  // Across at 12 / 2 - 1 = 5 and 7, down at 16 / 2 - 1 = 7 and 9.
  struct Probe {
    int x, y;
    ARGB colour;
  };
  const Probe probes[] = {{2, 5, kMagenta}, {2, 7, kMagenta}, {2, 6, kGrey},  {2, 4, kGrey},
                          {7, 2, kMagenta}, {9, 2, kMagenta}, {8, 2, kGrey},  {10, 2, kGrey},
                          {14, 5, kMagenta}, {8, 6, kGrey},   {0, 0, kGrey}};
  for (const Probe& p : probes) EXPECT_EQ(cell.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  // Unmarked cells keep the strip's pixels.
  ASSERT_EQ(list.LoadCellsAcross(Picture(32, 12, [](int, int) { return kGrey; }), 16), 2);
  ASSERT_TRUE(cell.FromBytes(list.GetImageBytes(2)));
  EXPECT_EQ(cell.GetPixel(2, 5), kGrey);
}

TEST_F(ImageListTest, AddedAndRemovedPicturesKeepTheWidthsSummed) {
  ImageList list;
  ASSERT_EQ(list.Load(ThreeCellStrip()), 3);
  const std::string small = Picture(5, 4, [](int, int) { return kRed; });
  EXPECT_EQ(list.AddImage(small), 4);
  EXPECT_EQ(list.GetImageBytes(4), small) << "added as it is";
  EXPECT_EQ(list.ImageWidth(4), 5);
  EXPECT_EQ(list.ImageHeight(4), 4);
  EXPECT_EQ(list.TotalWidth(), 55);
  EXPECT_EQ(list.AddImage("not a picture"), 4);

  EXPECT_TRUE(list.RemoveImage(2));  // the green cell, 19 wide
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.TotalWidth(), 36);
  EXPECT_EQ(list.Height(), 8) << "the strip's height stays";
  EXPECT_EQ(Cell(list, 2), (Decoded{19, 8, kBlue})) << "the later ones move up";
  EXPECT_EQ(list.ImageWidth(3), 5);
  for (int outside : {0, 4, -1}) EXPECT_FALSE(list.RemoveImage(outside)) << outside;
  EXPECT_EQ(list.Count(), 3);
}

}  // namespace
}  // namespace controls
