// The graphics layer against the real GDI+ (under Wine in the tests):
// drawing into bitmaps and reading the pixels back, pictures through
// memory streams, paths, regions, matrices, fonts and string formats.
#include "graphics/gdiplus.hpp"

#include <gtest/gtest.h>
#include <objidl.h>
#include <ole2.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <type_traits>

#include "graphics/gfx.hpp"

namespace graphics {
namespace {

// Runs the wrappers against the real library and reads pixels, sizes and attributes back to see
// that the calls took effect. The fixture starts GDI+ once for its whole suite and gives each test
// a bitmap and a graphics of its own. A test that draws on them calls Canvas first, which makes
// the bitmap, puts the graphics over it and clears it to white, and then counts exact colours. The
// last two tests replace the active function table with a local one, and must put the previous
// table back before the local one goes out of scope.
constexpr ARGB kWhite = 0xFFFFFFFFu;
// Colours are written alpha, red, green, blue from the top byte down, so opaque red is FF FF 00
// 00.
constexpr ARGB kRed = 0xFFFF0000u;
constexpr ARGB kBlue = 0xFF0000FFu;
constexpr ARGB kBlack = 0xFF000000u;

// The token is static because start and stop belong to the suite, while gtest builds a new fixture
// object, and so a new bitmap and graphics, for each test.
class Gdiplus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { token_ = StartGdiplus(); }
  // Passes no token, so it ends the start whose token StartGdiplus kept.
  static void TearDownTestSuite() { StopGdiplus(); }
  // A fatal failure in SetUp makes gtest skip the test body, so a library that did not start is
  // reported as such and not as a row of failed drawing calls.
  void SetUp() override { ASSERT_NE(token_, 0u) << "GDI+ did not start"; }

  // A white 32-bit ARGB bitmap with a graphics over it.
  void Canvas(int width, int height) {
    // The order matters: the graphics needs an existing bitmap, and the clear needs the graphics.
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void. Calling it again within a test starts over on a fresh white bitmap.
    ASSERT_TRUE(bitmap.Create(width, height));
    ASSERT_TRUE(graphics.FromImage(bitmap));
    ASSERT_TRUE(graphics.Clear(kWhite));
  }
  // Counts the pixels of `colour` in a rectangle of the bitmap.
  int CountOf(ARGB colour, int x0, int y0, int x1, int y1) {
    // The right and bottom bounds are exclusive: 10, 10, 40, 30 visits x 10 to 39 and y 10 to 29,
    // which is 600 pixels. The comparison is exact, alpha included, so a blended edge pixel is not
    // counted.
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += bitmap.GetPixel(x, y) == colour ? 1 : 0;
    }
    return n;
  }

  GfxBitmap bitmap;
  // Declared after the bitmap and therefore destroyed before it, so the graphics goes before the
  // image it draws on.
  GfxGraphics graphics;
  static inline std::uintptr_t token_ = 0;
};

TEST_F(Gdiplus, EveryNameOfTheTableThatMattersResolves) {
  const std::vector<std::string> missing = MissingFlatFunctions();
  std::string names;
  for (const std::string& name : missing) names += " " + name;
  // The full list goes into the test report without failing anything, because libraries differ in
  // which flat functions they export.
  RecordProperty("missing", names);  // what this library lacks, for the record
  void* memory = GfxObjectBase::Alloc(64);
  EXPECT_NE(memory, nullptr);
  GfxObjectBase::Free(memory);
  // These seven names are the ones whose absence fails the test.
  for (const char* needed : {"GdipCreateFromHDC", "GdipDrawImageRectRect", "GdipFillPath", "GdipDrawString",
                             "GdipCreateBitmapFromStream", "GdipSaveImageToStream", "GdipAddPathArc"}) {
    EXPECT_EQ(std::count(missing.begin(), missing.end(), needed), 0) << needed;
  }
}

TEST_F(Gdiplus, FilledShapesHaveSolidInteriors) {
  Canvas(100, 80);
  GfxSolidBrush red;
  ASSERT_TRUE(red.Create(kRed));
  ASSERT_TRUE(graphics.FillRectangle(red, 10.0f, 10.0f, 30.0f, 20.0f));
  EXPECT_EQ(CountOf(kRed, 10, 10, 40, 30), 30 * 20);
  // The same number over the whole canvas as inside the rectangle proves that no red pixel lies
  // elsewhere.
  EXPECT_EQ(CountOf(kRed, 0, 0, 100, 80), 30 * 20);  // nothing outside

  GfxSolidBrush blue;
  ASSERT_TRUE(blue.Create(kBlue));
  GfxGraphicsPath ellipse;
  ASSERT_TRUE(ellipse.Create());
  ASSERT_TRUE(ellipse.AddEllipse(50.0f, 10.0f, 40.0f, 40.0f));
  ASSERT_TRUE(graphics.FillPath(blue, ellipse));
  // The circle has its centre at (70, 30) and a radius of 20. The corners of this square are about
  // 14.1 away from the centre, so the whole square is covered, clear of any softened edge.
  EXPECT_EQ(CountOf(kBlue, 60, 20, 80, 40), 20 * 20);  // the square inside the circle
  // About 26 away from the centre, so outside the circle though inside its 40 x 40 box.
  EXPECT_EQ(bitmap.GetPixel(51, 11), kWhite);          // the corner of its box is outside

  GfxGraphicsPath rounded;
  ASSERT_TRUE(rounded.Create());
  ASSERT_TRUE(rounded.AddRoundRectangle(10.0f, 40.0f, 40.0f, 30.0f, 40));
  ASSERT_TRUE(graphics.FillPath(red, rounded));
  // A block well inside the shape, which spans x 10 to 50 and y 40 to 70. The red rectangle drawn
  // earlier ends at y 30 and cannot add to this count.
  EXPECT_EQ(CountOf(kRed, 20, 48, 40, 62), 20 * 14);
  EXPECT_EQ(bitmap.GetPixel(10, 40), kWhite);  // the rounded-off corner
  // Rounding the corners must not shrink the bounds: the straight edges still reach x 10 and a
  // width of 40.
  const GfxRectF bounds = rounded.GdipGetPathWorldBounds();
  EXPECT_NEAR(bounds.x, 10.0f, 0.01f);
  EXPECT_NEAR(bounds.width, 40.0f, 0.01f);
}

TEST_F(Gdiplus, LinearGradientEndsInItsColours) {
  Canvas(101, 10);
  GfxLinearGradientBrush gradient;
  ASSERT_TRUE(gradient.Create({0.0f, 0.0f}, {101.0f, 0.0f}, kRed, kBlue));
  ASSERT_TRUE(graphics.FillRectangle(gradient, 0.0f, 0.0f, 101.0f, 10.0f));
  // Compares channel by channel and allows a difference of 8, since a pixel at the end of the
  // gradient is not exactly the end colour. Pixel 100 of 101 is still about 1/101 of the way from
  // blue, roughly 2.5 steps of 255.
  auto close_to = [](ARGB a, ARGB b) {
    for (int shift : {0, 8, 16, 24}) {
      // Both bytes become signed before the subtraction; as unsigned values, 0 minus 3 would wrap
      // to a huge number.
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
    }
    return true;
  };
  EXPECT_TRUE(close_to(bitmap.GetPixel(0, 5), kRed)) << std::hex << bitmap.GetPixel(0, 5);
  EXPECT_TRUE(close_to(bitmap.GetPixel(100, 5), kBlue)) << std::hex << bitmap.GetPixel(100, 5);
}

TEST_F(Gdiplus, ImagesCopyExactlyAndClippingKeepsOutside) {
  GfxBitmap source;
  ASSERT_TRUE(source.Create(16, 12));
  for (int y = 0; y < 12; ++y) {
    // Gives each pixel a colour of its own, green from x and blue from y: (3, 2) becomes
    // 0xFF003028. A copy that is shifted or mirrored therefore cannot match by chance.
    for (int x = 0; x < 16; ++x) source.SetPixel(x, y, 0xFF000000u | static_cast<ARGB>(x * 16 << 8 | y * 20));
  }
  Canvas(40, 30);
  ASSERT_TRUE(graphics.SetInterpolationMode(5));  // nearest neighbour
  // Drawn at its own size of 16 x 12, so each source pixel has one target pixel, offset by (4, 6).
  ASSERT_TRUE(graphics.DrawImageRect(source, 4.0f, 6.0f, 16.0f, 12.0f));
  int same = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) same += bitmap.GetPixel(4 + x, 6 + y) == source.GetPixel(x, y) ? 1 : 0;
  }
  EXPECT_EQ(same, 16 * 12);

  ASSERT_TRUE(graphics.SetClipRect(0.0f, 0.0f, 20.0f, 30.0f));
  GfxSolidBrush red;
  ASSERT_TRUE(red.Create(kRed));
  // The fill is 40 wide but the clip ends at x 20, so the left half turns red, covering the copied
  // picture too, and the right half must stay free of red.
  ASSERT_TRUE(graphics.FillRectangle(red, 0.0f, 0.0f, 40.0f, 30.0f));
  ASSERT_TRUE(graphics.ResetClip());
  EXPECT_EQ(CountOf(kRed, 0, 0, 20, 30), 20 * 30);
  EXPECT_EQ(CountOf(kRed, 20, 0, 40, 30), 0);
}

TEST_F(Gdiplus, PngThroughMemoryStreamsGivesTheSamePixels) {
  Canvas(9, 7);
  bitmap.SetPixel(0, 0, kRed);
  // A half-transparent pixel, so the comparison after loading also shows that alpha survives the
  // round trip.
  bitmap.SetPixel(8, 6, 0x80123456u);
  bitmap.SetPixel(4, 3, kBlue);
  const Bytes png = bitmap.SaveToBytes(std::string_view(kImageFormatPng));
  // A PNG file opens with an eight-byte signature whose bytes 1 to 3 spell PNG, so anything usable
  // is longer than 8 bytes.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Lower-case digits name no encoder.
  EXPECT_TRUE(bitmap.SaveToBytes(std::string_view("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}")).empty());
  EXPECT_EQ(GfxLastStatus, kUnknownImageFormat);  // a failure, said as one

  GfxBitmap loaded;
  ASSERT_TRUE(loaded.FromBytes(png));
  ASSERT_EQ(loaded.GetWidth(), 9u);
  ASSERT_EQ(loaded.GetHeight(), 7u);
  EXPECT_EQ(loaded.GetRawFormat(), kImageFormatPng);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_EQ(loaded.GetPixel(x, y), bitmap.GetPixel(x, y)) << x << "," << y;
  }
  // The picture stays readable after its bytes and the first wrapper are gone.
  GfxImage image;
  ASSERT_TRUE(image.LoadFromBytes(png));
  // From here on the moved-to wrapper holds the picture and the first one is empty.
  GfxImage moved(std::move(image));
  GfxBitmap copy = loaded.Clone();
  // The clone was taken before this, so reading red from it below shows that it owns an image of
  // its own.
  loaded.Dispose();
  // Replaces the bitmap with a white one; the blue pixel checked next can then come from nowhere
  // but the drawn picture.
  Canvas(9, 7);
  ASSERT_TRUE(graphics.DrawImage(moved, 0.0f, 0.0f));
  EXPECT_EQ(bitmap.GetPixel(4, 3), kBlue);
  EXPECT_EQ(copy.GetPixel(0, 0), kRed);
}

// Not part of the fixture: it works on the stream wrapper alone and does not rely on GDI+ having
// been started.
TEST(MemoryStream, HoldsACopyOfTheBytesAndHandsThemBack) {
  GfxMemoryStream stream;
  EXPECT_EQ(stream.GetStream(), nullptr);
  ASSERT_NE(stream.Open("abcdef", 3), nullptr);
  EXPECT_EQ(stream.GetSize(), 3u);
  EXPECT_EQ(stream.GetBytes(), "abc");
  EXPECT_NE(stream.GetGlobal(), nullptr);
  ASSERT_NE(stream.Open("abcdef", 99), nullptr);  // never more than there are
  EXPECT_EQ(stream.GetBytes(), "abcdef");
  // Empty input still gives a stream, one of size 0, and not a null pointer.
  ASSERT_NE(stream.Open(""), nullptr);
  EXPECT_EQ(stream.GetSize(), 0u);
  EXPECT_EQ(stream.GetBytes(), "");

  IStream* other = nullptr;
  // TRUE lets the stream free its memory block when its last reference is released, so the test
  // has no handle to free.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &other), S_OK);
  ULONG written = 0;
  ASSERT_EQ(other->Write("xyz", 3, &written), S_OK);
  // Attach replaces the stream held before. The test must not release its own pointer afterwards,
  // because that reference has changed hands.
  ASSERT_TRUE(stream.Attach(other));  // the reference is the stream's now
  EXPECT_EQ(stream.GetBytes(), "xyz");
  GfxMemoryStream moved(std::move(stream));
  EXPECT_EQ(stream.GetStream(), nullptr);
  // The same pointer as before the move: the stream is handed over, not copied.
  EXPECT_EQ(moved.GetStream(), other);
  moved.Release();
  EXPECT_EQ(moved.GetStream(), nullptr);
  EXPECT_EQ(moved.GetBytes(), "");
  // A null stream is refused with false and not taken as an empty one.
  EXPECT_FALSE(moved.Attach(nullptr));
}

TEST_F(Gdiplus, JpegSavesAndLoadsThroughBytesWithEncoderParameters) {
  Canvas(32, 32);
  GfxSolidBrush red;
  ASSERT_TRUE(red.Create(kRed));
  ASSERT_TRUE(graphics.FillRectangle(red, 0.0f, 0.0f, 32.0f, 32.0f));
  std::vector<GfxCodecInfo> codecs;
  ASSERT_GT(ListImageEncoders(codecs), 0);
  const std::string jpeg_class = FindEncoderClassId(kImageFormatJpeg);
  ASSERT_FALSE(jpeg_class.empty());
  const Bytes jpeg = bitmap.SaveToBytes(std::string_view(kImageFormatJpeg));
  ASSERT_GT(jpeg.size(), 2u);
  // FF D8 is the start-of-image marker that opens a JPEG file.
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
  GfxImage loaded;
  ASSERT_TRUE(loaded.LoadFromBytes(jpeg));
  EXPECT_EQ(loaded.GetWidth(), 32u);
  EXPECT_EQ(loaded.GetRawFormat(), kImageFormatJpeg);

  // A quality of 10 percent, as GDI+'s own parameter record.
  GfxEncoderParameters quality;
  const std::int32_t ten = 10;
  // The value travels as raw bytes, here the four bytes of a 32-bit integer, which is why its type
  // has a fixed width and the length is 4.
  quality.parameters.push_back(
      {"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, 4, Bytes(reinterpret_cast<const char*>(&ten), 4)});
  const Bytes small = bitmap.SaveToBytes(std::string_view(kImageFormatJpeg), &quality);
  ASSERT_GT(small.size(), 2u);
  GfxImage reloaded;
  // Checks that the result is still a readable picture; neither its size nor its quality is
  // compared.
  EXPECT_TRUE(reloaded.LoadFromBytes(small));
}

TEST_F(Gdiplus, FilesKeepTheirOwnFormatOrBecomeBitmaps) {
  Canvas(5, 4);
  bitmap.SetPixel(1, 1, kRed);
  // The picture is loaded from PNG bytes so that it has a format of its own for SaveToFile to
  // keep.
  const Bytes png = bitmap.SaveToBytes(std::string_view(kImageFormatPng));
  GfxImage picture;
  ASSERT_TRUE(picture.LoadFromBytes(png));
  // A GBK file name reaches GDI+ as the same name.
  const std::string name = "图片_gfx_test.png";
  const std::string bmp_name = "图片_gfx_test.bmp";
  ASSERT_TRUE(picture.SaveToFile(name));                   // its own format: PNG
  ASSERT_TRUE(picture.SaveToFileW(TextToWide(bmp_name)));  // no format: BMP
  GfxBitmap from_png, from_bmp;
  ASSERT_TRUE(from_png.FromFile(name));
  ASSERT_TRUE(from_bmp.FromFile(bmp_name));
  EXPECT_EQ(from_png.GetRawFormat(), kImageFormatPng);
  EXPECT_EQ(from_bmp.GetRawFormat(), "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}");
  EXPECT_EQ(from_png.GetPixel(1, 1), kRed);
  EXPECT_EQ(from_bmp.GetPixel(1, 1), kRed);
  // GDI+ can keep a picture's file open for as long as the image lives, so both are disposed of
  // before the files are deleted.
  from_png.Dispose();
  from_bmp.Dispose();
  // The temporary wide string lives until the end of the full expression, so its pointer stays
  // valid during the call.
  DeleteFileW(reinterpret_cast<const wchar_t*>(TextToWide(name).c_str()));
  DeleteFileW(reinterpret_cast<const wchar_t*>(TextToWide(bmp_name).c_str()));

  // One frame, no frame delays.
  std::vector<std::string> dimensions;
  ASSERT_TRUE(picture.GetFrameDimensions(dimensions));
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(picture.GetFrameCount(dimensions[0]), 1u);
  // Starts with a value in it to show that a failed read leaves the caller's vector as it was.
  std::vector<std::int32_t> delays{7};
  EXPECT_FALSE(picture.GetFrameDelays(delays));
  EXPECT_EQ(delays, std::vector<std::int32_t>{7});
}

TEST_F(Gdiplus, TextDrawnInChineseFacesStaysInsideItsMeasuredBox) {
  for (const char* face : {"宋体", "黑体"}) {
    Canvas(200, 60);
    GfxFont font;
    ASSERT_TRUE(font.Create(face, 24.0f, 0, kUnitPixel)) << face << " status " << GfxLastStatus;
    GfxFontFamily family;
    ASSERT_TRUE(font.GetFamily(family));
    EXPECT_FALSE(family.GetFamilyName().empty());
    GfxStringFormat format;
    ASSERT_TRUE(format.GenericTypographic());
    GfxRectF box{};
    const GfxRectF layout{10.0f, 10.0f, 180.0f, 40.0f};
    ASSERT_TRUE(graphics.MeasureString("三位数统计", font, layout, &format, box));
    // Five characters of about 24 pixels each make roughly 120; asking for more than 96 leaves
    // room for differences between fonts.
    ASSERT_GT(box.width, 24.0f * 4);
    GfxSolidBrush black;
    ASSERT_TRUE(black.Create(kBlack));
    ASSERT_TRUE(graphics.SetTextRenderingHint(5));  // single bit per pixel, grid fit: only black or white
    ASSERT_TRUE(graphics.DrawString("三位数统计", font, black, layout, &format));
    // The box is widened to whole pixels: the start is cut down, the end rounded up, and one more
    // pixel is added. A box from 10.4 to 130.2 is searched from 10 to 131.
    const int x0 = static_cast<int>(box.x), y0 = static_cast<int>(box.y);
    const int x1 = static_cast<int>(std::ceil(box.x + box.width)), y1 = static_cast<int>(std::ceil(box.y + box.height));
    const int inside = CountOf(kBlack, x0, y0, x1 + 1, y1 + 1);
    // Without this lower bound the next check would also pass when nothing was drawn, as 0 equals
    // 0.
    EXPECT_GT(inside, 50) << face;
    EXPECT_EQ(CountOf(kBlack, 0, 0, 200, 60), inside) << face << ": ink outside the measured box";
  }
}

TEST_F(Gdiplus, PathsRegionsMatricesAndFormatsRoundTrip) {
  GfxGraphicsPath path;
  ASSERT_TRUE(path.Create());
  ASSERT_TRUE(path.AddRectangle(1.0f, 2.0f, 3.0f, 4.0f));
  GfxPathData data;
  ASSERT_TRUE(path.GetPathData(data));
  ASSERT_EQ(data.count, 4);
  EXPECT_EQ(data.points.size(), 4u);
  EXPECT_EQ(data.types.size(), 4u);
  // The corners run (1, 2), (4, 2), (4, 6), (1, 6), so index 2 is the one opposite the origin
  // corner.
  EXPECT_FLOAT_EQ(data.points[2].x, 4.0f);
  EXPECT_FLOAT_EQ(data.points[2].y, 6.0f);
  GfxGraphicsPath empty;
  ASSERT_TRUE(empty.Create());
  // A path without points counts as a failure, not as data with a count of 0.
  EXPECT_FALSE(empty.GetPathData(data));

  GfxRegion a, b;
  ASSERT_TRUE(a.GdipCreateRegionPath(path));
  // Cloned before the region is combined, so the clone has to keep the full width of 3 while the
  // original shrinks.
  GfxRegion c = a.Clone();
  const GfxRectF wide{0.0f, 0.0f, 2.0f, 100.0f};
  ASSERT_TRUE(b.GdipCreateRegionRect(&wide));
  ASSERT_TRUE(a.GdipCombineRegionRegion(b, 1));  // intersect
  GfxMatrix identity;
  ASSERT_TRUE(identity.GdipCreateMatrix());
  std::vector<GfxRectF> scans;
  ASSERT_EQ(a.GetScans(identity, scans), 1);
  // The path covers x 1 to 4 and the other region x 0 to 2; what they share runs from 1 to 2, a
  // width of 1.
  EXPECT_FLOAT_EQ(scans[0].x, 1.0f);
  EXPECT_FLOAT_EQ(scans[0].width, 1.0f);
  ASSERT_EQ(c.GetScans(identity, scans), 1);
  EXPECT_FLOAT_EQ(scans[0].width, 3.0f);

  GfxMatrix matrix;
  ASSERT_TRUE(matrix.GdipCreateMatrix2(1.0f, 0.0f, 0.0f, 1.0f, 5.0f, 7.0f));
  // Order 1 puts the turn after the shift already in the matrix. With order 0 the point would turn
  // first, to (10, 20), and then shift to (15, 27), so the result tells the two apart.
  ASSERT_TRUE(matrix.RotateAt(90.0f, {10.0f, 10.0f}, 1));
  GfxPointF point{20.0f, 10.0f};
  ASSERT_TRUE(matrix.GdipTransformMatrixPoints(&point, 1));
  // (20,10) moves to (25,17), then turns about (10,10) to (3,25).
  EXPECT_NEAR(point.x, 3.0f, 1e-3);
  EXPECT_NEAR(point.y, 25.0f, 1e-3);
  ASSERT_TRUE(matrix.Reset());
  EXPECT_TRUE(matrix.GdipIsMatrixIdentity());
  EXPECT_EQ(matrix.GetOffsetX(), 0.0f);
  GfxMatrix copy = matrix.Clone();
  EXPECT_TRUE(copy.GdipIsMatrixEqual(matrix));

  GfxStringFormat format;
  ASSERT_TRUE(format.Create());
  ASSERT_TRUE(format.SetAlignment(1));
  ASSERT_TRUE(format.SetLineAlignment(2));
  const float stops[3] = {10.0f, 20.0f, 30.0f};
  ASSERT_TRUE(format.GdipSetStringFormatTabStops(4.0f, 3, stops));
  GfxStringFormat same = format.Clone();
  EXPECT_EQ(same.GdipGetStringFormatAlign(), 1);
  EXPECT_EQ(same.GdipGetStringFormatLineAlign(), 2);
  float first = 0;
  std::vector<float> read;
  // The getter returns the number of stops and gives the first offset and the stops through its
  // arguments.
  EXPECT_EQ(same.GetTabStops(first, read), 3);
  EXPECT_EQ(read, std::vector<float>(stops, stops + 3));
  EXPECT_FLOAT_EQ(first, 4.0f);

  GfxFont font;
  ASSERT_TRUE(font.Create("宋体", 12.0f, 1, kUnitPixel));
  GfxFont font_copy = font.Clone();
  EXPECT_EQ(font_copy.GetStyle(), 1);
  EXPECT_FLOAT_EQ(font_copy.GetSize(), 12.0f);
  EXPECT_EQ(font_copy.GdipGetFontUnit(), kUnitPixel);

  GfxFontCollection installed;
  std::vector<GfxFontFamily> families;
  const int found = installed.GetFamilies(3, families);
  EXPECT_GT(found, 0);
  EXPECT_EQ(families.size(), 3u);
  EXPECT_FALSE(families[0].GetFamilyName().empty());
}

// The elements of a matrix turned by 30 degrees and scaled 2 x 3 about
// (5, 7), each step in `order`.
std::vector<float> TurnedAbout(flat::GpMatrixOrder order) {
  // The reference result, built on a plain matrix. It uses EXPECT and not ASSERT because the
  // function returns a value, and ASSERT can return from void functions only.
  GfxMatrix m;
  EXPECT_TRUE(m.GdipCreateMatrix());
  EXPECT_TRUE(m.RotateAt(30.0f, {5.0f, 7.0f}, order));
  EXPECT_TRUE(m.ScaleAt(2.0f, 3.0f, {5.0f, 7.0f}, order));
  std::vector<float> elements;
  EXPECT_TRUE(m.GetElements(elements));
  return elements;
}

// Compares the six elements within 0.001, since the same steps taken on different objects may
// round differently. The expected vector must hold at least six values.
void ExpectElements(GfxMatrix& m, const std::vector<float>& expected, const char* what) {
  std::vector<float> elements;
  ASSERT_TRUE(m.GetElements(elements)) << what;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(elements[i], expected[i], 1e-3) << what << " element " << i;
}

// Turns and scales `object` as TurnedAbout does and compares the transform
// it reads back.
template <class W, class Get>
void ExpectTurned(W& object, Get get_transform, flat::GpMatrixOrder order, const std::vector<float>& expected,
                  const char* what) {
  // The angle, scale, centre and order of steps must stay the same as in TurnedAbout, or the
  // expected elements no longer apply. The getter comes in as a callable because it has a
  // different name in each class.
  ASSERT_TRUE(object.RotateAt(30.0f, {5.0f, 7.0f}, order)) << what;
  ASSERT_TRUE(object.ScaleAt(2.0f, 3.0f, {5.0f, 7.0f}, order)) << what;
  GfxMatrix transform;
  // The getter fills a matrix that exists already, so this one has to be created first.
  ASSERT_TRUE(transform.GdipCreateMatrix());
  ASSERT_TRUE(get_transform(object, transform)) << what;
  ExpectElements(transform, expected, what);
}

TEST_F(Gdiplus, AboutAPointTransformsAgreeForEveryKindWithATransform) {
  // Turning about (5, 7) keeps (5, 7) where it is.
  GfxMatrix check;
  ASSERT_TRUE(check.GdipCreateMatrix());
  ASSERT_TRUE(check.RotateAt(30.0f, {5.0f, 7.0f}, 1));
  GfxPointF centre{5.0f, 7.0f};
  ASSERT_TRUE(check.GdipTransformMatrixPoints(&centre, 1));
  EXPECT_NEAR(centre.x, 5.0f, 1e-4);
  EXPECT_NEAR(centre.y, 7.0f, 1e-4);

  // Runs with both orders, since a wrapper that ignored or swapped the order could still agree in
  // one of them.
  for (flat::GpMatrixOrder order : {0, 1}) {
    const std::vector<float> expected = TurnedAbout(order);
    // A new canvas for each order, so the world transform left by the first pass does not carry
    // over into the second.
    Canvas(4, 4);
    ExpectTurned(
        graphics, [](GfxGraphics& g, GfxMatrix& m) { return g.GdipGetWorldTransform(m); }, order, expected, "graphics");

    GfxBitmap picture;
    ASSERT_TRUE(picture.Create(2, 2));
    GfxTextureBrush texture;
    ASSERT_TRUE(texture.Create(picture));
    ExpectTurned(
        texture, [](GfxTextureBrush& t, GfxMatrix& m) { return t.GdipGetTextureTransform(m); }, order, expected,
        "texture");
    GfxLinearGradientBrush line;
    ASSERT_TRUE(line.Create({0.0f, 0.0f}, {1.0f, 0.0f}, kRed, kBlue));
    GfxMatrix identity_line;
    ASSERT_TRUE(identity_line.GdipCreateMatrix());
    // Read before the brush is turned: a gradient brush may start with a transform that is not the
    // identity, so its result cannot be compared with TurnedAbout directly.
    ASSERT_TRUE(line.GdipGetLineTransform(identity_line));
    if (!line.RotateAt(30.0f, {5.0f, 7.0f}, order)) {
      // A library that cannot turn a line brush says so (Wine's cannot yet).
      EXPECT_EQ(GfxLastStatus, kNotImplemented);
      continue;
    }
    ASSERT_TRUE(line.ScaleAt(2.0f, 3.0f, {5.0f, 7.0f}, order));
    GfxMatrix line_transform;
    ASSERT_TRUE(line_transform.GdipCreateMatrix());
    ASSERT_TRUE(line.GdipGetLineTransform(line_transform));
    // The brush's own transform comes first: compare with it applied before.
    GfxMatrix line_expected;
    ASSERT_TRUE(line_expected.GdipCreateMatrix());
    // Multiplying into a fresh identity matrix makes it equal to the brush's starting transform;
    // the same turn and scale are then applied on top.
    ASSERT_TRUE(line_expected.GdipMultiplyMatrix(identity_line, 0));
    ASSERT_TRUE(line_expected.RotateAt(30.0f, {5.0f, 7.0f}, order));
    ASSERT_TRUE(line_expected.ScaleAt(2.0f, 3.0f, {5.0f, 7.0f}, order));
    std::vector<float> line_elements;
    ASSERT_TRUE(line_expected.GetElements(line_elements));
    ExpectElements(line_transform, line_elements, "linear gradient");
  }
}

TEST_F(Gdiplus, EmptyTextDrawsNothingAndPathTextHasPoints) {
  Canvas(60, 30);
  GfxFont font;
  ASSERT_TRUE(font.Create("宋体", 16.0f, 0, kUnitPixel));
  GfxSolidBrush black;
  ASSERT_TRUE(black.Create(kBlack));
  // Empty text is a success that leaves the canvas white, not an error.
  EXPECT_TRUE(graphics.DrawString("", font, black, {0.0f, 0.0f, 60.0f, 30.0f}));
  EXPECT_EQ(CountOf(kWhite, 0, 0, 60, 30), 60 * 30);

  GfxFontFamily family;
  ASSERT_TRUE(family.Create("黑体"));
  GfxGraphicsPath text;
  ASSERT_TRUE(text.Create());
  GfxStringFormat format;  // Wine's GDI+ wants one here
  ASSERT_TRUE(format.Create());
  ASSERT_TRUE(text.AddString("号", family, 20, {0.0f, 0.0f, 40.0f, 30.0f}, 0, &format)) << GfxLastStatus;
  std::vector<GfxPointF> points;
  ASSERT_TRUE(text.GetPathPoints(points));
  EXPECT_GT(points.size(), 8u);
  Bytes types;
  ASSERT_TRUE(text.GetPathTypes(types));
  // A path holds one type byte for each point, so both arrays must have the same length.
  EXPECT_EQ(types.size(), points.size());
}

TEST_F(Gdiplus, PalettesOfIndexedBitmapsRoundTrip) {
  constexpr flat::PixelFormat k8bppIndexed = 0x00030803;
  ASSERT_TRUE(bitmap.Create(4, 4, k8bppIndexed));
  GfxPalette palette;
  ASSERT_TRUE(bitmap.GetPalette(palette));
  ASSERT_GT(palette.count, 2u);
  EXPECT_EQ(palette.entries.size(), palette.count);
  GfxPalette mine{0, 3, {kRed, kBlue, kBlack}};
  ASSERT_TRUE(bitmap.SetPalette(mine));
  GfxPalette read;
  ASSERT_TRUE(bitmap.GetPalette(read));
  // The count must be that of the palette just set, not the number of entries the bitmap had to
  // begin with.
  ASSERT_EQ(read.count, 3u);
  EXPECT_EQ(read.entries, (std::vector<ARGB>{kRed, kBlue, kBlack}));
}

TEST_F(Gdiplus, ArraysComeBackAsTheyWereSet) {
  GfxLinearGradientBrush line;
  ASSERT_TRUE(line.Create({0.0f, 0.0f}, {10.0f, 0.0f}, kRed, kBlue));
  // GDI+ requires blend positions to begin at 0 and end at 1.
  const float factors[3] = {0.0f, 0.25f, 1.0f}, positions[3] = {0.0f, 0.5f, 1.0f};
  ASSERT_TRUE(line.GdipSetLineBlend(factors, positions, 3));
  // One vector already holds a value, so a getter that appended to it would return four factors
  // and fail.
  std::vector<float> got_factors{9.0f}, got_positions;
  ASSERT_EQ(line.GetBlend(got_factors, got_positions), 3);
  EXPECT_EQ(got_factors, std::vector<float>(factors, factors + 3));
  EXPECT_EQ(got_positions, std::vector<float>(positions, positions + 3));
  const ARGB colours[2] = {kRed, kBlack};
  const float ends[2] = {0.0f, 1.0f};
  ASSERT_TRUE(line.GdipSetLinePresetBlend(colours, ends, 2));
  std::vector<ARGB> got_colours;
  ASSERT_EQ(line.GetPresetBlend(got_colours, got_positions), 2);
  EXPECT_EQ(got_colours, std::vector<ARGB>(colours, colours + 2));

  GfxPen pen;
  ASSERT_TRUE(pen.Create(kBlack, 2.0f));
  const float dashes[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  ASSERT_TRUE(pen.GdipSetPenDashArray(dashes, 4));
  std::vector<float> got_dashes;
  ASSERT_EQ(pen.GetDashArray(got_dashes), 4);
  EXPECT_EQ(got_dashes, std::vector<float>(dashes, dashes + 4));

  GfxGraphicsPath path;
  ASSERT_TRUE(path.Create());
  ASSERT_TRUE(path.AddLine(1.0f, 2.0f, 30.0f, 40.0f));
  std::vector<GfxPoint> points;
  // The path was built from floats; this getter returns the same points as integers.
  ASSERT_TRUE(path.GetPathPointsI(points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].x, 30);
  EXPECT_EQ(points[1].y, 40);
  GfxPathGradientBrush glow;
  // Added to the path that already holds the line, so the brush is made from both figures.
  ASSERT_TRUE(path.AddEllipse(0.0f, 0.0f, 20.0f, 20.0f));
  ASSERT_TRUE(glow.CreateFromPath(path));
  ASSERT_TRUE(glow.SetCenterPoint({7.0f, 8.0f}));
  GfxPointF centre{};
  ASSERT_TRUE(glow.GdipGetPathGradientCenterPoint(&centre));
  EXPECT_FLOAT_EQ(centre.x, 7.0f);
  EXPECT_FLOAT_EQ(centre.y, 8.0f);
}

TEST_F(Gdiplus, FontsFromDeviceContextsAndTheDefaultFont) {
  GfxFont system;
  ASSERT_TRUE(system.CreateDefault());
  EXPECT_GT(system.GetSize(), 0.0f);
  // A negative height asks for a character height of 20 pixels, not a cell height, which is why
  // the size read back should be near 20.
  HFONT face = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0,
                           reinterpret_cast<const wchar_t*>(TextToWide("宋体").c_str()));
  HDC screen = GetDC(nullptr);
  GfxFont from_handle;
  ASSERT_TRUE(from_handle.CreateFromHdc(screen, face));
  EXPECT_EQ(from_handle.GetStyle() & 1, 1);  // bold
  EXPECT_NEAR(from_handle.GetSize(), 20.0f, 1.0f);
  GfxFont from_dc;
  EXPECT_TRUE(from_dc.CreateFromHdc(screen));  // the font selected in the device context
  ReleaseDC(nullptr, screen);
  DeleteObject(face);
}

TEST_F(Gdiplus, PicturesDrawIntoParallelogramsAndRotateIntoAGivenSize) {
  GfxBitmap source;
  ASSERT_TRUE(source.Create(10, 10));
  GfxGraphics paint;
  ASSERT_TRUE(paint.FromImage(source));
  ASSERT_TRUE(paint.Clear(kRed));
  // Ends the painting on the source before it is used as a picture itself.
  paint.Delete();
  Canvas(40, 40);
  // Upper-left, upper-right and lower-left corners: the picture doubled.
  ASSERT_TRUE(graphics.DrawImagePointsI(source, 10, 10, 30, 10, 10, 30));
  // The doubled picture covers 10 to 30 both ways. The outer two pixels are left out because
  // interpolation may blend them with the white around.
  EXPECT_EQ(CountOf(kRed, 12, 12, 28, 28), 16 * 16);
  EXPECT_EQ(bitmap.GetPixel(5, 5), kWhite);
  GfxBitmap turned;
  // Turned by 45 degrees, a 10 x 10 picture spans about 14.1 pixels each way, so 6 x 7 can come
  // from nowhere but the size passed in.
  ASSERT_TRUE(source.Rotate(45.0f, turned, kBlue, std::nullopt, GfxSizeF{6.0f, 7.0f}));
  EXPECT_EQ(turned.GetWidth(), 6u);  // the size given, though the picture does not fit
  EXPECT_EQ(turned.GetHeight(), 7u);
}

TEST_F(Gdiplus, CharacterRangesMeasureIntoOneRegionEach) {
  Canvas(200, 40);
  GfxFont font;
  ASSERT_TRUE(font.Create("宋体", 16.0f, 0, kUnitPixel));
  GfxStringFormat format;
  ASSERT_TRUE(format.Create());
  // Each range is a first index and a length: characters 0 and 1, then 2 to 4, which together
  // cover the five characters measured. They must be set on the format before the measuring call.
  const GfxCharacterRange ranges[2] = {{0, 2}, {2, 3}};
  ASSERT_TRUE(format.GdipSetStringFormatMeasurableCharacterRanges(2, ranges));
  std::vector<GfxRegion> regions;
  ASSERT_TRUE(graphics.MeasureCharacterRanges("号码统计表", font, {0.0f, 0.0f, 200.0f, 40.0f}, format, 2, regions));
  ASSERT_EQ(regions.size(), 2u);
  GfxRectF first{}, second{};
  ASSERT_TRUE(regions[0].GdipGetRegionBounds(graphics, &first));
  ASSERT_TRUE(regions[1].GdipGetRegionBounds(graphics, &second));
  EXPECT_GT(first.width, 16.0f);
  // The second range begins where the first ends; one pixel of overlap is allowed for.
  EXPECT_GE(second.x, first.x + first.width - 1.0f);
}

TEST_F(Gdiplus, RotatedBitmapAndHandles) {
  Canvas(20, 10);
  GfxSolidBrush red;
  ASSERT_TRUE(red.Create(kRed));
  ASSERT_TRUE(graphics.FillRectangle(red, 0.0f, 0.0f, 20.0f, 10.0f));
  GfxBitmap turned;
  ASSERT_TRUE(bitmap.Rotate(90.0f, turned, kBlue));
  // The result is one pixel less each way than the swapped sides: 20 x 10 gives 9 x 19, not 10 x
  // 20.
  EXPECT_EQ(turned.GetWidth(), 9u);
  EXPECT_EQ(turned.GetHeight(), 19u);
  EXPECT_EQ(turned.GetPixel(4, 9), kRed);

  // The handle is a GDI object of its own, which the test itself has to delete.
  HBITMAP handle = static_cast<HBITMAP>(bitmap.GetHBitmap(kWhite));
  ASSERT_NE(handle, nullptr);
  GfxBitmap from_handle;
  ASSERT_TRUE(from_handle.FromHBitmap(handle));
  EXPECT_EQ(from_handle.GetWidth(), 20u);
  DeleteObject(handle);

  GfxBitmap area;
  ASSERT_TRUE(bitmap.CloneArea({2.0f, 2.0f, 5.0f, 5.0f}, kPixelFormat32bppARGB, area));
  EXPECT_EQ(area.GetWidth(), 5u);
  EXPECT_EQ(area.GetPixel(0, 0), kRed);
}

TEST_F(Gdiplus, GraphicsOverAMemoryDcDrawsIntoIt) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP target = CreateCompatibleBitmap(screen, 30, 30);
  // The bitmap selected before is kept so that it can be put back: GDI does not delete a bitmap
  // that is still selected into a device context.
  HGDIOBJ old = SelectObject(memory, target);
  {
    GfxGraphics over;
    ASSERT_TRUE(over.FromHdc(memory));
    ASSERT_TRUE(over.Clear(kWhite));
    GfxPen pen;
    ASSERT_TRUE(pen.Create(kBlack, 3.0f));
    ASSERT_TRUE(over.DrawLine(pen, 0.0f, 15.0f, 30.0f, 15.0f));
    // The graphics is deleted before GDI reads the pixels, so its drawing is finished by then. A
    // second Delete has nothing left to release and returns false.
    ASSERT_TRUE(over.Delete());
    EXPECT_FALSE(over.Delete());
  }
  EXPECT_EQ(GetPixel(memory, 15, 15), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(memory, 15, 2), RGB(255, 255, 255));
  SelectObject(memory, old);
  DeleteObject(target);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// The real library behind a table whose release functions count what they
// release before they forward.
struct CountingReleases {
  // Static, because the slots hold plain function pointers that cannot carry an object along.
  static inline flat::FlatApi real;
  // +1 when a wrapper came to own the object, -1 when it was released, in
  // order (the heap may give a released object's address to a later one).
  static inline std::vector<std::pair<const void*, int>> events;
  // The slot is a template argument, so each release function gets its own replacement that notes
  // the handle and then forwards to the matching real one. The handle type must be the one the
  // slot declares, or the assignment into the table does not compile.
  template <auto Slot, class N>
  static flat::GpStatus Release(N* handle) {
    events.emplace_back(handle, -1);
    return (real.*Slot)(handle);
  }
  static void Held(const void* handle) { events.emplace_back(handle, +1); }
};

TEST_F(Gdiplus, MovesAndClonesOfEveryKindReleaseEachObjectOnce) {
  using C = CountingReleases;
  using flat::FlatApi;
  const flat::FlatApi* previous = flat::ActiveFlatApi();
  // Must be copied from the untouched table. Taken from the patched one, Release would find itself
  // in the slot and call itself without end.
  C::real = *previous;
  // The list is static and would otherwise keep the events of an earlier run of this test in the
  // same process.
  C::events.clear();
  flat::FlatApi api = *previous;
  api.GdipDeleteMatrix = &C::Release<&FlatApi::GdipDeleteMatrix, flat::GpMatrix>;
  api.GdipDeleteRegion = &C::Release<&FlatApi::GdipDeleteRegion, flat::GpRegion>;
  api.GdipDeletePath = &C::Release<&FlatApi::GdipDeletePath, flat::GpPath>;
  api.GdipDeleteFontFamily = &C::Release<&FlatApi::GdipDeleteFontFamily, flat::GpFontFamily>;
  api.GdipDeleteFont = &C::Release<&FlatApi::GdipDeleteFont, flat::GpFont>;
  api.GdipDeleteStringFormat = &C::Release<&FlatApi::GdipDeleteStringFormat, flat::GpStringFormat>;
  api.GdipDisposeImage = &C::Release<&FlatApi::GdipDisposeImage, flat::GpImage>;
  api.GdipDeleteBrush = &C::Release<&FlatApi::GdipDeleteBrush, flat::GpBrush>;
  api.GdipDeletePen = &C::Release<&FlatApi::GdipDeletePen, flat::GpPen>;
  api.GdipDeleteGraphics = &C::Release<&FlatApi::GdipDeleteGraphics, flat::GpGraphics>;
  // From here on wrappers release through the local table, which must stay alive and active until
  // the block below has destroyed them.
  flat::SetActiveFlatApi(&api);

  // Takes one object through a move, a clone and two move assignments. The original ends up in
  // moved and is released when the clone is assigned over it; the clone is released when moved
  // goes out of scope. That gives two objects and four events, and leaves the wrapper passed in
  // empty.
  auto exercise = [](auto& made) {
    using W = std::remove_reference_t<decltype(made)>;
    ASSERT_FALSE(made.IsEmpty());
    // Noted before the move, because afterwards this wrapper has no handle to give.
    C::Held(made.GetNativeHandle());
    W moved(std::move(made));
    W clone = moved.Clone();
    ASSERT_FALSE(clone.IsEmpty());
    C::Held(clone.GetNativeHandle());
    W target;
    target = std::move(clone);
    moved = std::move(target);  // the first object goes here
  };
  {
    GfxMatrix matrix;
    ASSERT_TRUE(matrix.GdipCreateMatrix());
    exercise(matrix);
    GfxRegion region;
    ASSERT_TRUE(region.GdipCreateRegion());
    exercise(region);
    GfxGraphicsPath path;
    ASSERT_TRUE(path.Create());
    ASSERT_TRUE(path.AddEllipse(0.0f, 0.0f, 10.0f, 10.0f));
    GfxPathGradientBrush glow;
    ASSERT_TRUE(glow.CreateFromPath(path));
    exercise(glow);
    // Comes after the brush was made from the path, since exercise leaves the path empty.
    exercise(path);
    GfxFontFamily family;
    ASSERT_TRUE(family.Create("宋体"));
    exercise(family);
    GfxFontFamily face;
    ASSERT_TRUE(face.Create("黑体"));
    // Objects that do not go through exercise have to be noted by hand, or their release would
    // push the balance below zero.
    C::Held(face.GetNativeHandle());
    GfxFont font;
    ASSERT_TRUE(font.CreateFromFamily(face, 12.0f));
    exercise(font);
    GfxStringFormat format;
    ASSERT_TRUE(format.GenericTypographic());
    exercise(format);
    GfxBitmap picture;
    ASSERT_TRUE(picture.Create(4, 4));
    GfxTextureBrush texture;
    ASSERT_TRUE(texture.Create(picture));
    exercise(texture);
    exercise(picture);
    GfxSolidBrush solid;
    ASSERT_TRUE(solid.Create(kRed));
    exercise(solid);
    GfxLinearGradientBrush line;
    ASSERT_TRUE(line.Create({0.0f, 0.0f}, {5.0f, 5.0f}, kRed, kBlue));
    exercise(line);
    GfxPen pen;
    ASSERT_TRUE(pen.Create(kBlack, 1.0f));
    exercise(pen);
    GfxBitmap small;
    ASSERT_TRUE(small.Create(3, 3));
    C::Held(small.GetNativeHandle());
    GfxImage loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(small.SaveToBytes(std::string_view(kImageFormatPng))));
    C::Held(loaded.GetNativeHandle());
    GfxImage moved(std::move(loaded));
    GfxGraphics first, second;
    GfxBitmap surface;
    ASSERT_TRUE(surface.Create(4, 4));
    C::Held(surface.GetNativeHandle());
    ASSERT_TRUE(first.FromImage(surface));
    C::Held(first.GetNativeHandle());
    second = std::move(first);
  }
  // Put back after the block has ended, so that the destructors in it were still counted.
  flat::SetActiveFlatApi(previous);
  // Per object: never released more often than owned so far, and released
  // as often as owned in the end.
  std::map<const void*, int> balance;
  // Goes through the events in order. A final sum alone would miss a release that came too early:
  // -1 followed by +1 also ends at 0.
  for (const auto& [handle, step] : C::events) {
    balance[handle] += step;
    EXPECT_GE(balance[handle], 0) << handle << " released more often than held";
  }
  for (const auto& [handle, owners] : balance) EXPECT_EQ(owners, 0) << handle << " not released";
  // Guards against an empty pass. Twelve calls of exercise note two objects each and five more are
  // noted by hand; 29 objects with one release each make 58 events.
  EXPECT_GT(C::events.size(), 40u);
}

TEST_F(Gdiplus, ANameThatDoesNotResolveGivesAStatus) {
  // The real library's table, with one name that is not found.
  struct Library {
    // Has the signature of NameLookup, with the module handle as its context, and hides a single
    // name.
    static void* Find(void* module, const char* name) {
      if (std::string(name) == "GdipFillRectangle") return nullptr;
      return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
    }
  };
  flat::FlatApi api;
  // GetModuleHandleW finds a library that is already loaded and does not load it, so this depends
  // on the fixture having started GDI+.
  const std::vector<std::string> missing = flat::ResolveFlatApi(api, &Library::Find, GetModuleHandleW(L"gdiplus.dll"));
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "GdipFillRectangle"), 1);
  const flat::FlatApi* previous = flat::ActiveFlatApi();
  flat::SetActiveFlatApi(&api);
  {
    Canvas(10, 10);
    GfxSolidBrush red;
    ASSERT_TRUE(red.Create(kRed));
    // The empty slot makes the call return a status without touching the library, so the canvas
    // below holds no red.
    EXPECT_FALSE(graphics.FillRectangle(red, 0.0f, 0.0f, 10.0f, 10.0f));
    EXPECT_EQ(GfxLastStatus, kNotImplemented);
    EXPECT_EQ(CountOf(kRed, 0, 0, 10, 10), 0);
    // The fixture's members outlive this block, so they are released here by hand while the local
    // table is active, the graphics before its bitmap.
    graphics.Delete();
    bitmap.Dispose();
  }
  // The table is a local variable; leaving it active would give later calls a dangling pointer.
  flat::SetActiveFlatApi(previous);
}

}  // namespace
}  // namespace graphics
