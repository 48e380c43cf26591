// The graphics layer against a fake GDI+: ownership of every wrapper kind,
// missing functions, and the operations that do more than forward.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "graphics/gfx.hpp"
#include "graphics/testing/fake_flat_api.hpp"

namespace graphics {
namespace {

using testing::FakeGdiplus;

// ---- ownership ----------------------------------------------------------------

// How a test makes one object of each kind.
template <class W>
struct Maker;
// The primary template is declared without a body, so a kind with no specialization here fails to
// compile instead of being skipped.
template <>
struct Maker<GfxMatrix> {
  static bool Make(GfxMatrix& w) { return w.GdipCreateMatrix(); }
};
template <>
struct Maker<GfxRegion> {
  static bool Make(GfxRegion& w) { return w.GdipCreateRegion(); }
};
template <>
struct Maker<GfxGraphicsPath> {
  static bool Make(GfxGraphicsPath& w) { return w.Create(); }
};
template <>
struct Maker<GfxFontFamily> {
  // The narrow name literal reaches the wrapper as the compiler encoded it, so the build's
  // execution character set has to match what the text conversion expects.
  static bool Make(GfxFontFamily& w) { return w.Create("宋体"); }
};
template <>
struct Maker<GfxFont> {
  static bool Make(GfxFont& w) { return w.Create("宋体", 12.0f); }
};
template <>
struct Maker<GfxStringFormat> {
  static bool Make(GfxStringFormat& w) { return w.Create(); }
};
template <>
struct Maker<GfxBitmap> {
  static bool Make(GfxBitmap& w) { return w.Create(8, 8); }
};
template <>
struct Maker<GfxSolidBrush> {
  static bool Make(GfxSolidBrush& w) { return w.Create(0xFF112233u); }
};
template <>
struct Maker<GfxLinearGradientBrush> {
  static bool Make(GfxLinearGradientBrush& w) { return w.Create({0, 0}, {10, 0}, 0xFF000000u, 0xFFFFFFFFu); }
};
template <>
struct Maker<GfxPathGradientBrush> {
  // The outline lives only inside this function and is released on return, so the finished brush
  // must stand without it. Each call therefore makes two objects, and only the brush outlives it.
  static bool Make(GfxPathGradientBrush& w) {
    GfxGraphicsPath outline;
    return outline.Create() && w.CreateFromPath(outline);
  }
};
template <>
struct Maker<GfxTextureBrush> {
  // The picture goes when this returns, as the outline does above, so the texture brush has to be
  // complete by then.
  static bool Make(GfxTextureBrush& w) {
    GfxBitmap picture;
    return picture.Create(2, 2) && w.Create(picture);
  }
};
template <>
struct Maker<GfxPen> {
  static bool Make(GfxPen& w) { return w.Create(0xFF000000u, 1.0f); }
};

// Each typed test gets a fresh fixture, so the fake's counts start from nothing for every kind.
// The fake is a member and the wrappers are locals of the test body, so the wrappers are destroyed
// while the fake still exists to count their releases.
template <class W>
class Ownership : public ::testing::Test {
 protected:
  FakeGdiplus fake;
};

using WrapperKinds =
    ::testing::Types<GfxMatrix, GfxRegion, GfxGraphicsPath, GfxFontFamily, GfxFont, GfxStringFormat, GfxBitmap,
                     GfxSolidBrush, GfxLinearGradientBrush, GfxPathGradientBrush, GfxTextureBrush, GfxPen>;
// Adding a wrapper kind takes two steps: a Maker specialization and an entry in the list above.
// Every typed test below then runs for it.
TYPED_TEST_SUITE(Ownership, WrapperKinds);

TYPED_TEST(Ownership, CopiesAreNotPossibleSoNoObjectIsHeldTwice) {
  // These are checked while compiling, so a wrapper that became copyable would break the build
  // before any test ran.
  static_assert(!std::is_copy_constructible_v<TypeParam>);
  static_assert(!std::is_copy_assignable_v<TypeParam>);
  static_assert(std::is_nothrow_move_constructible_v<TypeParam>);
}

TYPED_TEST(Ownership, MovesAndClonesReleaseEveryObjectExactlyOnce) {
  {
    // Call the object made here A. It passes to `moved`, its clone B goes to `clone` and then to
    // `other`, and C, which `other` made for itself, is released by that assignment. A and B are
    // left at the end of the block.
    TypeParam first;
    ASSERT_TRUE(Maker<TypeParam>::Make(first));
    // The address is kept apart from the wrappers because it identifies the object after they have
    // given it up.
    const void* original = first.GetNativeHandle();
    TypeParam moved(std::move(first));
    EXPECT_EQ(first.GetNativeHandle(), nullptr);
    EXPECT_EQ(moved.GetNativeHandle(), original);

    TypeParam clone = moved.Clone();
    ASSERT_NE(clone.GetNativeHandle(), nullptr);
    EXPECT_NE(clone.GetNativeHandle(), original);

    TypeParam other;
    ASSERT_TRUE(Maker<TypeParam>::Make(other));
    const void* replaced = other.GetNativeHandle();
    other = std::move(clone);  // the object `other` held goes now
    EXPECT_EQ(this->fake.ReleasesOf(replaced), 1);
    EXPECT_EQ(this->fake.ReleasesOf(original), 0);

    // A move assignment that released first and took over afterwards would destroy A here and
    // leave the wrapper empty.
    moved = std::move(moved);  // moving onto itself keeps the object
    EXPECT_EQ(moved.GetNativeHandle(), original);
    EXPECT_EQ(this->fake.Live(), 2);
  }
  // Only a lower bound holds for every kind: a path gradient brush also makes two outlines, one
  // for each Make, which gives five objects instead of three.
  EXPECT_GE(this->fake.Made(), 3);  // a font's temporary family comes and goes too
  // By now all four wrappers are destroyed. `first` and `clone` were emptied by moves, so their
  // destructors must release nothing.
  EXPECT_EQ(this->fake.Live(), 0);
  EXPECT_EQ(this->fake.BadReleases(), 0);
}

TYPED_TEST(Ownership, ReleasingTwiceOrAnEmptyWrapperKeepsTheStatus) {
  TypeParam wrapper;
  ASSERT_TRUE(Maker<TypeParam>::Make(wrapper));
  const void* handle = wrapper.GetNativeHandle();
  TypeParam second;
  ASSERT_TRUE(Maker<TypeParam>::Make(second));
  // Detach gives up the handle without releasing it, which leaves exactly one owner. Passing
  // GetNativeHandle instead would leave both wrappers holding the same object.
  second.SetNativeHandle(wrapper.Detach());  // second's own object goes, it takes the first one over
  EXPECT_EQ(second.GetNativeHandle(), handle);
  // 77 is a marker: if it is still there after a call on an empty wrapper, that call wrote no
  // status.
  GfxLastStatus = 77;
  EXPECT_EQ(wrapper.GetNativeHandle(), nullptr);
  // Image kinds are released through Dispose and the others through Delete. The branch not taken
  // is discarded for each type, so a wrapper needs only the one it has.
  if constexpr (std::is_base_of_v<GfxImage, TypeParam>) {
    EXPECT_FALSE(wrapper.Dispose());
    EXPECT_EQ(GfxLastStatus, 77);
    EXPECT_TRUE(second.Dispose());
    EXPECT_FALSE(second.Dispose());
  } else {
    EXPECT_FALSE(wrapper.Delete());
    EXPECT_EQ(GfxLastStatus, 77);
    EXPECT_TRUE(second.Delete());
    // The marker is set again because the successful Delete before it may have written a status of
    // its own.
    GfxLastStatus = 77;
    EXPECT_FALSE(second.Delete());
    EXPECT_EQ(GfxLastStatus, 77);
  }
  EXPECT_EQ(second.GetNativeHandle(), nullptr);
  EXPECT_EQ(this->fake.ReleasesOf(handle), 1);
  EXPECT_EQ(this->fake.Live(), 0);
  EXPECT_EQ(this->fake.BadReleases(), 0);
}

TEST(OwnershipOfDerivedObjects, TargetsReleaseWhatTheyHeldAndGenericObjectsAreNeverReleased) {
  FakeGdiplus fake;
  int shared = 0;
  // The fake hands out this local's address as the generic format, which lets the test tell the
  // shared object from its clone.
  fake.shared_format = &shared;
  {
    GfxStringFormat format;
    ASSERT_TRUE(format.Create());
    ASSERT_TRUE(format.GenericTypographic());  // the format held before goes; a clone of the generic one comes
    EXPECT_NE(format.GetNativeHandle(), static_cast<void*>(&shared));

    GfxPen pen, target;
    ASSERT_TRUE(pen.Create(0xFF000000u, 2.0f));
    ASSERT_TRUE(target.Create(0xFF000000u, 3.0f));
    // The target already holds a pen, so the clone is the third pen made and the target's earlier
    // one has to be released.
    ASSERT_TRUE(pen.GdipClonePen(target));  // a generated object getter

    // A graphics releases the image attributes it made for DrawImageAlpha.
    GfxBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(4, 4));
    GfxGraphics graphics;
    ASSERT_TRUE(graphics.FromImage(bitmap));
    ASSERT_TRUE(graphics.DrawImageAlpha(bitmap, 0, 0, 4, 4, 0, 0, 4, 4, 0.5f));
    // A second draw with another alpha must reuse the attributes object of the first; a new one
    // would raise the total below from 9 to 10.
    ASSERT_TRUE(graphics.DrawImageAlpha(bitmap, 0, 0, 4, 4, 0, 0, 4, 4, 0.25f));
    ASSERT_TRUE(graphics.FromImage(bitmap));  // the first graphics goes
  }
  EXPECT_EQ(fake.Live(), 0);
  EXPECT_EQ(fake.BadReleases(), 0);
  // format 2 (one create, one clone), pens 3, bitmap 1, graphics 2, attributes 1
  EXPECT_EQ(fake.Made(), 9);
}

TEST(OwnershipOfDerivedObjects, ImagesAndGraphicsMoveAndCloneIntoTargets) {
  FakeGdiplus fake;
  {
    GfxBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(3, 3));
    GfxImage image;
    // The qualified name picks the base class's Clone, which fills a target, over the bitmap's
    // own, which returns a new wrapper.
    ASSERT_TRUE(bitmap.GfxImage::Clone(image));
    // The copy has to exist before the old picture is released, since source and target are the
    // same wrapper.
    ASSERT_TRUE(image.Clone(image));  // into itself: the old picture goes, the copy stays
    EXPECT_FALSE(image.IsEmpty());
    GfxImage moved(std::move(image));
    GfxGraphics first, second;
    ASSERT_TRUE(first.FromImage(moved));
    ASSERT_TRUE(second.FromHdc(nullptr));
    // The graphics made from the null device context is released here, and `second` takes over the
    // one drawing on the image.
    second = std::move(first);
    GfxGraphics third(std::move(second));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_FALSE(third.IsEmpty());
  }
  // The five are the bitmap, its clone, the clone of that clone and two graphics. Moves add
  // nothing.
  EXPECT_EQ(fake.Made(), 5);
  EXPECT_EQ(fake.Live(), 0);
  EXPECT_EQ(fake.BadReleases(), 0);
}

TEST(OwnershipOfDerivedObjects, FontCreateLeavesNoFamilyBehind) {
  FakeGdiplus fake;
  GfxFont font;
  ASSERT_TRUE(font.Create("黑体", 14.0f));
  // The family needed to create the font is released before Create returns, so it doesn't count as
  // live.
  EXPECT_EQ(fake.Live(), 1);                                 // the font only
  EXPECT_EQ(fake.calls.back(), "GdipCreateFont(14, 0, 0)");  // regular style, world units when not given
  GfxFont missing;
  EXPECT_FALSE(missing.Create("", 14.0f));
  EXPECT_EQ(GfxLastStatus, kInvalidParameter);  // the font of no family; the family's own status came first
  EXPECT_TRUE(missing.IsEmpty());
}

// ---- missing functions and a stopped GDI+ ----------------------------------------

TEST(FlatTable, AnEmptySlotGivesNotImplementedAndCallsNothing) {
  FakeGdiplus fake;
  // Slots are cleared after the fake is set up, which works because the wrappers look at the table
  // when they make a call.
  fake.api.GdipCreatePen1 = nullptr;
  fake.api.GdipSetPenWidth = nullptr;
  GfxPen pen;
  EXPECT_FALSE(pen.Create(0xFF000000u, 1.0f));
  EXPECT_EQ(GfxLastStatus, kNotImplemented);
  // The pen is empty after the failed Create, yet the status names the missing function, so the
  // empty slot takes precedence over the empty object.
  EXPECT_FALSE(pen.SetWidth(2.0f));  // a generated forward
  EXPECT_EQ(GfxLastStatus, kNotImplemented);
  GfxGraphicsPath path;
  ASSERT_TRUE(path.Create());
  EXPECT_EQ(path.GdipGetPointCount(), 0);  // a generated getter of a function the fake lacks
  EXPECT_EQ(GfxLastStatus, kNotImplemented);
}

TEST(FlatTable, WithoutAStartedGdiplusEveryCallSaysNotInitialized) {
  // This is the precondition of the test: no fake may be alive, and the ones from earlier tests
  // must have withdrawn their tables.
  ASSERT_EQ(flat::ActiveFlatApi(), nullptr);
  GfxBitmap bitmap;
  EXPECT_FALSE(bitmap.Create(4, 4));
  EXPECT_EQ(GfxLastStatus, kNotInitialized);
  // A getter that can't reach GDI+ answers zero.
  EXPECT_EQ(bitmap.GetWidth(), 0u);
}

TEST(FlatTable, ResolvingByNameReportsTheNamesNotFound) {
  struct Library {
    int asked = 0;
    // The resolver takes a plain function and a context pointer, so the lookup is static and gets
    // back to its counter through the context.
    static void* Find(void* context, const char* name) {
      auto* self = static_cast<Library*>(context);
      ++self->asked;
      // Any address that isn't null counts as found; nothing is called through it.
      static int any_function;
      return std::string(name) == "GdipDrawPath" ? nullptr : &any_function;
    }
  } library;
  flat::FlatApi api;
  const std::vector<std::string> missing = flat::ResolveFlatApi(api, &Library::Find, &library);
  EXPECT_EQ(missing, std::vector<std::string>{"GdipDrawPath"});
  // Each function is asked for exactly once, and a name that isn't found doesn't stop the search.
  EXPECT_EQ(static_cast<std::size_t>(library.asked), flat::FlatFunctionCount());
  EXPECT_GT(flat::FlatFunctionCount(), 480u);
  EXPECT_EQ(api.GdipDrawPath, nullptr);
  EXPECT_NE(api.GdipFillPath, nullptr);
  EXPECT_NE(api.GdiplusStartup, nullptr);
}

// ---- operations that do more than forward --------------------------------------------

TEST(RoundRectangle, CornersAreClampedPercentagesOfTheSize) {
  struct Case {
    float x, y, w, h;
    int rounding;
    std::vector<std::string> arcs;
  };
  // In the first case 20 percent of 100 x 40 gives arcs of 20 x 8, so the right-hand arcs start at
  // x = 100 - 20 = 80 and the lower ones at y = 40 - 8 = 32. The order is top right, bottom right,
  // bottom left, top left, each sweeping 90 degrees.
  const Case cases[] = {
      {0,
       0,
       100,
       40,
       20,
       {"GdipAddPathArc(80, 0, 20, 8, 270, 90)", "GdipAddPathArc(80, 32, 20, 8, 0, 90)",
        "GdipAddPathArc(0, 32, 20, 8, 90, 90)", "GdipAddPathArc(0, 0, 20, 8, 180, 90)"}},
      // 9.9 x 1.0 truncate to 9 x 1.
      {0,
       0,
       99,
       10,
       10,
       {"GdipAddPathArc(90, 0, 9, 1, 270, 90)", "GdipAddPathArc(90, 9, 9, 1, 0, 90)",
        "GdipAddPathArc(0, 9, 9, 1, 90, 90)", "GdipAddPathArc(0, 0, 9, 1, 180, 90)"}},
      // Whole width and height above 100.
      {10,
       5,
       50,
       20,
       250,
       {"GdipAddPathArc(10, 5, 50, 20, 270, 90)", "GdipAddPathArc(10, 5, 50, 20, 0, 90)",
        "GdipAddPathArc(10, 5, 50, 20, 90, 90)", "GdipAddPathArc(10, 5, 50, 20, 180, 90)"}},
  };
  for (const Case& c : cases) {
    // A new fake for each case keeps the recorded calls of one path apart from the next. The whole
    // list is compared, so an extra recorded call would fail too.
    FakeGdiplus fake;
    GfxGraphicsPath path;
    ASSERT_TRUE(path.Create());
    EXPECT_TRUE(path.AddRoundRectangle(c.x, c.y, c.w, c.h, c.rounding));
    EXPECT_EQ(fake.calls, c.arcs) << c.rounding;
  }
  // 0, -5 and 1 all round by 1 percent.
  std::vector<std::string> first;
  for (int rounding : {0, -5, 1}) {
    FakeGdiplus fake;
    GfxGraphicsPath path;
    ASSERT_TRUE(path.Create());
    path.AddRoundRectangle(0, 0, 300, 200, rounding);
    // The first run supplies the reference that the later two are compared with.
    if (first.empty()) first = fake.calls;
    EXPECT_EQ(fake.calls, first) << rounding;
  }
  // This pins the shared result to real numbers: 1 percent of 300 x 200 is 3 x 2, and 300 - 3 =
  // 297. Without it, three equally wrong runs would pass.
  EXPECT_EQ(first.front(), "GdipAddPathArc(297, 0, 3, 2, 270, 90)");
}

TEST(Arguments, DefaultsAndCountsReachGdiplusAsDocumented) {
  FakeGdiplus fake;
  GfxGraphicsPath path;
  ASSERT_TRUE(path.Create());
  GfxPathGradientBrush glow;
  ASSERT_TRUE(glow.CreateFromPath(path));
  const ARGB colours[3] = {1, 2, 3};
  // With no count given, the whole array of three is sent.
  EXPECT_TRUE(glow.SetSurroundColors(colours));
  EXPECT_TRUE(glow.SetSurroundColors(colours, 2));
  EXPECT_FALSE(glow.SetSurroundColors(colours, 4));  // more than there are is refused before GDI+
  EXPECT_EQ(GfxLastStatus, kInvalidParameter);

  GfxLinearGradientBrush line;
  ASSERT_TRUE(line.Create({0, 0}, {1, 1}, 0, 0));
  GfxPen pen;
  ASSERT_TRUE(pen.Create(0xFF000000u, 0.0f));
  // The refused request for four colours left no entry, which shows it never got to GDI+.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"GdipSetPathGradientSurroundColorsWithCount(3)",
                                                  "GdipSetPathGradientSurroundColorsWithCount(2)",
                                                  "GdipCreateLineBrush(0)", "GdipCreatePen1(0, 0)"}));

  // A path gradient over an empty path stays empty.
  GfxGraphicsPath none;
  GfxPathGradientBrush empty;
  EXPECT_FALSE(empty.CreateFromPath(none));
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(Arguments, DrawImageRectDrawsTheWholePictureAndAlphaScalesOnlyAlpha) {
  FakeGdiplus fake;
  GfxBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(40, 30));
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.FromImage(bitmap));
  // The source rectangle isn't passed: 0, 0, 40, 30 in the recorded call comes from the bitmap's
  // own size, and the picture is stretched to 80 x 60.
  EXPECT_TRUE(graphics.DrawImageRect(bitmap, 1, 2, 80, 60));
  EXPECT_TRUE(graphics.DrawImageAlpha(bitmap, 0, 0, 40, 30, 0, 0, 40, 30, 0.5f));
  // The matrix has to be set before the draw that uses it. The plain draw goes without attributes.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{
                            "GdipDrawImageRectRect(1, 2, 80, 60, 0, 0, 40, 30, 2, none)",
                            "GdipSetImageAttributesColorMatrix(1, 0.5, 1)",
                            "GdipDrawImageRectRect(0, 0, 40, 30, 0, 0, 40, 30, 2, attributes)",
                        }));
}

TEST(Arguments, CountsBelowOneAreRefusedWithoutCallingGdiplus) {
  FakeGdiplus fake;
  GfxGraphics graphics;
  GfxFont font;
  GfxStringFormat format;
  // One region is real and one is empty, so the checks below would notice the vector being resized
  // or its contents being released.
  std::vector<GfxRegion> regions(2);
  ASSERT_TRUE(regions[0].GdipCreateRegion());
  EXPECT_FALSE(graphics.MeasureCharacterRanges("号码", font, {0, 0, 10, 10}, format, 0, regions));
  EXPECT_EQ(GfxLastStatus, kInvalidParameter);
  EXPECT_EQ(regions.size(), 2u);  // left as it was
  EXPECT_FALSE(regions[0].IsEmpty());

  GfxFontCollection installed;
  std::vector<GfxFontFamily> families(1);
  EXPECT_EQ(installed.GetFamilies(0, families), 0);
  EXPECT_EQ(GfxLastStatus, kInvalidParameter);
  // The one object is the region created above; the refused calls made none.
  EXPECT_EQ(fake.Made(), 1);
}

// ---- conversions and geometry ----------------------------------------------------------

TEST(Conversions, GuidTextsRoundTripInUpperCaseAndAnythingElseIsZero) {
  const flat::GUID png = TextToGuid(kImageFormatPng);
  EXPECT_EQ(png.data1, 0xB96B3CAFu);
  EXPECT_EQ(png.data2, 0x0728);
  EXPECT_EQ(png.data4[7], 0x2E);
  EXPECT_EQ(GuidToText(png), kImageFormatPng);
  // Lower case converts to the same bytes, but its text is another text.
  const std::string lower = "{b96b3caf-0728-11d3-9d7b-0000f81ef32e}";
  EXPECT_EQ(GuidToText(TextToGuid(lower)), kImageFormatPng);
  EXPECT_NE(lower, kImageFormatPng);
  // Each text breaks one rule: empty, no braces, a digit that isn't hexadecimal, a wrong
  // separator, and a character after the closing brace.
  for (const char* bad : {"", "B96B3CAF-0728-11D3-9D7B-0000F81EF32E", "{B96B3CAF-0728-11D3-9D7B-0000F81EF32G}",
                          "{B96B3CAF+0728-11D3-9D7B-0000F81EF32E}", "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}x"}) {
    EXPECT_EQ(GuidToText(TextToGuid(bad)), "{00000000-0000-0000-0000-000000000000}") << bad;
  }
}

TEST(Conversions, TextIsGbkBothWays) {
  EXPECT_EQ(TextToWide("宋体"), u"宋体");
  EXPECT_EQ(TextToWide(""), u"");
  EXPECT_EQ(WideToText(u"黑体"), "黑体");
  // The explicit length of 5 puts the terminator and both x's into the string; without it the
  // constructor would stop at the terminator and the case would test nothing new.
  EXPECT_EQ(WideToText(std::u16string(u"黑体\0xx", 5)), "黑体");  // up to the terminator
}

TEST(Geometry, RotatedSizes) {
  struct Case {
    float w, h;
    int angle;
    float expected_w, expected_h;
  };
  // Sizes are measured between the outermost pixels, so 100 x 50 unrotated gives 99 x 49. At 45
  // degrees an 11 x 11 square spans 10 in each direction, and 10 * 0.7071 + 10 * 0.7071 = 14.142.
  for (const Case& c : {Case{100, 50, 90, 49, 99}, Case{100, 50, 0, 99, 49}, Case{11, 11, 45, 14.142f, 14.142f},
                        Case{100, 50, 180, 99, 49}}) {
    const GfxSizeF size = GfxBitmap::GetRotatedSize(c.w, c.h, c.angle);
    // The comparison allows a small difference because the sine and cosine of the angle are
    // rounded.
    EXPECT_NEAR(size.width, c.expected_w, 1e-3) << c.angle;
    EXPECT_NEAR(size.height, c.expected_h, 1e-3) << c.angle;
  }
}

}  // namespace
}  // namespace graphics
