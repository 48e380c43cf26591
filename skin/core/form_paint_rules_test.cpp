// The arithmetic of a skinned form's composition, checked against the places
// and colours a form must show: the window region, the background picture
// in each placement mode, the tint and caption gradient, the status-bar
// items, the caption title and buttons; and the two caption drawing
// primitives against a fake GDI+ that records what they draw.
#include "skin/core/form_paint_rules.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "graphics/testing/fake_flat_api.hpp"
#include "skin/core/frame_drawing.hpp"

namespace skin::core {
namespace {

// The empty client area shows that the extra pixel is added unconditionally, leaving a 1 x 1
// region.
TEST(FormRegion, IsOnePixelWiderAndHigherThanTheClientWithFiveByFiveCorners) {
  const struct {
    int width, height;
    RoundedRegion expected;
  } cases[] = {
      {400, 300, {{0, 0, 401, 301}, 5, 5}},
      {200, 150, {{0, 0, 201, 151}, 5, 5}},
      {0, 0, {{0, 0, 1, 1}, 5, 5}},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundedWindowRegion(c.width, c.height), c.expected) << c.width;
}

// The spare room is 400 across and 300 down, so left, centre and right give x 0, 200 and 400, and
// top, middle and bottom give y 0, 150 and 300. No two anchors on an axis share a number, which
// makes a mixed-up mode visible. Modes 11 and -1 lie just outside the handled range on either
// side.
TEST(BackgroundPicture, EachModePlacesThePictureWhereItBelongs) {
  using P = PicturePlacement;
  // A 200 x 100 picture on a 600 x 400 client area.
  const struct {
    int mode;
    BackgroundPlace expected;
  } cases[] = {
      {0, {P::kAtPoint, {0, 0, 200, 100}}},
      {1, {P::kAtPoint, {400, 0, 200, 100}}},
      {2, {P::kIntoRect, {200, 150, 200, 100}}},
      {3, {P::kIntoRect, {0, 0, 600, 400}}},
      {4, {P::kBand, {0, 0, 600, 100}}},
      {5, {P::kIntoRect, {0, 300, 200, 100}}},
      {6, {P::kIntoRect, {400, 300, 200, 100}}},
      {7, {P::kIntoRect, {200, 300, 200, 100}}},
      {8, {P::kIntoRect, {400, 150, 200, 100}}},
      {9, {P::kIntoRect, {200, 0, 200, 100}}},
      {10, {P::kIntoRect, {0, 150, 200, 100}}},
      {11, {P::kNone, {}}},
      {-1, {P::kNone, {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceBackgroundPicture(c.mode, 600, 400, 200, 100), c.expected) << c.mode;
}

TEST(BackgroundPicture, CentringKeepsHalvesAndGoesNegativeForALargerPicture) {
  // Both axes leave an odd remainder, 201 / 2 = 100.5; whole-number division would give 100 and
  // fail here.
  EXPECT_EQ(PlaceBackgroundPicture(2, 401, 301, 200, 100).place, (RectF{100.5f, 100.5f, 200, 100}));
  // Larger than the window: centred, the client area cuts it.
  EXPECT_EQ(PlaceBackgroundPicture(2, 100, 80, 300, 200).place, (RectF{-100, -60, 300, 200}));
  // The bottom edges stay aligned, 80 - 200 = -120, so the picture loses its top rows instead of
  // being centred vertically.
  EXPECT_EQ(PlaceBackgroundPicture(7, 100, 80, 300, 200).place, (RectF{-100, -120, 300, 200}));
  // The mirrored band of a 40-pixel picture spans a 600-pixel window.
  EXPECT_EQ(PlaceBackgroundPicture(4, 600, 400, 90, 40).place, (RectF{0, 0, 600, 40}));
}

TEST(FormTint, ColourAlphaAndCaptionGradientFollowTheRecord) {
  // A ColorRef holds red in its lowest byte, so this is pure red and not blue.
  constexpr ColorRef kRed = 0x0000FF;
  // The white sheen's two ends, expected in the rows without a usable tint and also in the black
  // one.
  const Argb white150 = ColorRefToArgb(0xFFFFFF, 150), white0 = ColorRefToArgb(0xFFFFFF, 0);
  // The top alphas are a fifth of the full alpha cut to a whole number: 255 gives 51, 128 gives 25
  // from 25.6, and 300 gives 60 although its low byte is just 44.
  const struct {
    const char* name;
    std::optional<ColorRef> color;
    int alpha;
    bool below;
    bool drawn, opaque;
    std::uint8_t drawn_alpha;
    Rect area;
    bool gradient;
    Argb top, bottom;
  } cases[] = {
      {"none", std::nullopt, 255, false, false, true, 255, {0, 0, 400, 300}, false, white150, white0},
      {"none, gradient on the caption",
       std::nullopt,
       255,
       true,
       false,
       true,
       255,
       {0, 25, 400, 275},
       true,
       white150,
       white0},
      {"not a colour", 0xFFFFFFFFu, 255, true, false, true, 255, {0, 25, 400, 275}, true, white150, white0},
      // Black is a tint, but only a colour above 0 colours the caption.
      {"black", 0u, 200, true, true, false, 200, {0, 25, 400, 275}, true, white150, white0},
      {"red, opaque below the caption",
       kRed,
       255,
       true,
       true,
       true,
       255,
       {0, 25, 400, 275},
       true,
       ColorRefToArgb(kRed, 51),
       ColorRefToArgb(kRed, 255)},
      {"red over everything",
       kRed,
       128,
       false,
       true,
       false,
       128,
       {0, 0, 400, 300},
       false,
       ColorRefToArgb(kRed, 25),
       ColorRefToArgb(kRed, 128)},
      // Only the low byte is an alpha, and only exactly 255 fills opaquely.
      {"alpha above a byte",
       kRed,
       300,
       true,
       true,
       false,
       44,
       {0, 25, 400, 275},
       true,
       ColorRefToArgb(kRed, 60),
       ColorRefToArgb(kRed, 44)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With a caption of 25 rows in a client height of 300, the area below it starts at 25 and is
    // 275 high.
    const FormTint t = FormTintOf(c.color, c.alpha, c.below, 400, 300, 25);
    EXPECT_EQ(t.drawn, c.drawn);
    // Opacity, alpha and area describe the wash, so they are compared only when one is drawn. The
    // values in the other rows are there to fill the table.
    if (t.drawn) {
      EXPECT_EQ(t.opaque, c.opaque);
      EXPECT_EQ(t.alpha, c.drawn_alpha);
      EXPECT_EQ(t.area, c.area);
    }
    EXPECT_EQ(t.gradient, c.gradient);
    // The function fills in both gradient colours even when the flag is off; they count only where
    // the caption gets its gradient, so rows without it skip them.
    if (t.gradient) {
      EXPECT_EQ(t.gradient_top, c.top);
      EXPECT_EQ(t.gradient_bottom, c.bottom);
    }
  }
}

TEST(StatusItem, IconShrinksToTheBarAndTheTextFollowsIt) {
  // The text starts 5 pixels after the icon's width and loses the same amount: a 12-pixel icon
  // gives 10 + 12 + 5 = 27 and 189 - 17 = 172. Without an icon the inset is 3, giving 13 and 186.
  // The 30 x 18 row sits exactly on the shrinking limit and shows that the width is replaced as
  // well.
  const struct {
    const char* name;
    int bar;
    std::optional<int> icon_w, icon_h;
    std::optional<RectF> icon;
    RectF text;
  } cases[] = {
      {"no icon", 22, std::nullopt, std::nullopt, std::nullopt, {13, 102, 186, 22}},
      // 20 high in an 18-pixel bar: a 12 x 12 square, centred.
      {"icon higher than the bar", 18, 20, 20, RectF{12, 103, 12, 12}, {27, 102, 172, 18}},
      {"icon as high as the bar", 18, 30, 18, RectF{12, 103, 12, 12}, {27, 102, 172, 18}},
      {"small icon keeps its size", 22, 16, 10, RectF{12, 106, 16, 10}, {31, 102, 168, 22}},
  };
  // The origin is away from zero so that a forgotten x or y shows up. The cell's height is 0
  // because the layout takes its height from the bar argument.
  const Rect cell{10, 100, 189, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StatusItemPlace p = PlaceStatusItem(cell, c.bar, c.icon_w, c.icon_h);
    EXPECT_EQ(p.sheen, (RectF{10, 101, 189, static_cast<float>(c.bar - 1)}));
    // Compares optionals, so the row without an icon also checks that no icon place was set.
    EXPECT_EQ(p.icon, c.icon);
    EXPECT_EQ(p.text, c.text);
  }
}

TEST(CaptionTitle, BoxEndsTenPixelsIntoTheStripAndADirectRepaintStopsBeforeIt) {
  // In the narrow row 100 - 95 - 10 - 6 is -11, which is raised to 0: title and copy get no width
  // and the wipe runs from 9 to 9.
  const struct {
    const char* name;
    int width, strip;
    bool hide_icon;
    RectF title;
    EdgeRect wiped;
    Rect copied;
  } cases[] = {
      // W 400, strip 95: the box runs from 27 to W - S + 11; a repaint wipes 9 to W - S - 7.
      {"with icon", 400, 95, false, {27, 7, 289, 42}, {9, 4, 298, 25}, {9, 3, 289, 42}},
      {"icon hidden: three pixels left of the icon", 400, 95, true, {6, 7, 289, 42}, {9, 4, 298, 25}, {9, 3, 289, 42}},
      {"window narrower than the strip", 100, 95, false, {27, 7, 0, 42}, {9, 4, 9, 25}, {9, 3, 0, 42}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame is 3 and the cache 25 rows high, so the wipe stops at row 25 and not at 3 + 1 + 42
    // = 46.
    const CaptionTitlePlace p = PlaceCaptionTitle(3, c.width, c.strip, c.hide_icon, 25);
    EXPECT_EQ(p.icon.x, 9);
    EXPECT_EQ(p.icon.y, 6);
    EXPECT_EQ(p.title, c.title);
    EXPECT_EQ(p.wiped, c.wiped);
    EXPECT_EQ(p.copied, c.copied);
  }
  // A caption band higher than the box restores the whole box.
  EXPECT_EQ(PlaceCaptionTitle(3, 400, 95, false, 60).wiped, (EdgeRect{9, 4, 298, 46}));
}

TEST(CaptionButtons, PlacesWipesAndSeparatorsOfTheLaidOutButtons) {
  const CaptionButtonKind kinds[] = {CaptionButtonKind::kMinimize, CaptionButtonKind::kMaximize,
                                     CaptionButtonKind::kClose};
  const CaptionLayout laid = LayoutCaptionButtons(InitialCaptionStrip(kinds, 400), kinds, 400);
  // Stops the test here if the layout differs, because the loop below indexes buttons 0 to 2.
  ASSERT_EQ(laid.buttons.size(), 3u);
  // Right and bottom edges are exclusive: button 0 covers columns 307 to 332. Its hover wipe, 306
  // to 333, therefore takes in its own separator at 306 and the next button's at 333, so both
  // columns are affected by one hover repaint.
  const struct {
    int index, width;
    Rect button;
    EdgeRect hover_wipe, pressed_wipe;
    float separator_x;
    int separator_alpha;
  } cases[] = {
      {0, 26, {307, 1, 26, 18}, {306, 1, 334, 20}, {307, 1, 333, 19}, 306, 100},
      {1, 26, {334, 1, 26, 18}, {333, 1, 361, 20}, {334, 1, 360, 19}, 333, 60},
      {2, 38, {361, 1, 38, 18}, {360, 1, 400, 20}, {361, 1, 399, 19}, 360, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const Rect& bounds = laid.buttons[static_cast<std::size_t>(c.index)];
    const CaptionButtonPlace p = PlaceCaptionButton(bounds, laid.strip.top, c.width, kCaptionButtonHeight);
    EXPECT_EQ(p.button, c.button);
    EXPECT_EQ(p.hover_wipe, c.hover_wipe);
    EXPECT_EQ(p.pressed_wipe, c.pressed_wipe);
    // The gloss begins one column left of the button and is a row shorter than it, 18 - 1 = 17.
    EXPECT_EQ(p.gloss, (RectF{static_cast<float>(c.button.x - 1), 1, static_cast<float>(c.width + 1), 17}));
    // 0.8 of 18 is 14.4, cut to 14.
    EXPECT_EQ(p.highlight_height, 14);
    const CaptionSeparator s = CaptionSeparatorAt(bounds, laid.strip, c.index == 0);
    // The line ends at 18 but its gradient runs on to 19, so the fade has not quite reached zero
    // at the line's end.
    EXPECT_EQ(s, (CaptionSeparator{c.separator_x, 1, 18, 0, 19, c.separator_alpha}));
  }
}

TEST(CaptionButtons, HoverLayersAtAFadesAlpha) {
  // Each alpha divides by five, so both fractions come out whole: 240 gives a shade of 48 and a
  // highlight of 192.
  const struct {
    int alpha;
    CaptionHoverAlphas expected;
  } cases[] = {{240, {48, 240, 192}}, {30, {6, 30, 24}}, {210, {42, 210, 168}}, {0, {0, 0, 0}}, {255, {51, 255, 204}}};
  for (const auto& c : cases) EXPECT_EQ(CaptionHoverAlphasAt(c.alpha), c.expected) << c.alpha;
}

// What the fake GDI+ saw drawn: text layouts with their brush colours, the
// string formats' flags, path lines and arcs.
struct Drawn {
  // Keyed by handle, because a draw call passes only the brush and format handles; the colour and
  // flags must be remembered from when those were created.
  std::map<const void*, graphics::ARGB> brush_colors;
  std::map<const void*, int> format_flags;
  std::map<const void*, int> trimming;
  struct Text {
    graphics::GfxRectF layout;
    graphics::ARGB color;
    int flags;
  };
  std::vector<Text> texts;
  std::vector<std::string> path;
};
// The replacement functions below capture nothing, so they reach the running test's record through
// this pointer. It is valid only between SetUp and TearDown.
Drawn* drawn = nullptr;

// Swaps the GDI+ entry points that matter here for recording ones, then lets the real drawing
// helpers run against them. A test reads what was drawn from record_, and TearDown checks that the
// helpers released what they made.
class DrawingPrimitives : public ::testing::Test {
 protected:
  void SetUp() override {
    drawn = &record_;
    using namespace graphics::flat;
    fake_.api.GdipCreateSolidFill = [](ARGB color, GpSolidFill** brush) {
      *brush = static_cast<GpSolidFill*>(graphics::testing::FakeGdiplus::Current().Make("brush"));
      // Overwrites an earlier entry, so a handle value that is used again reports its newest
      // colour.
      drawn->brush_colors[*brush] = color;
      return GpStatus{0};
    };
    fake_.api.GdipCreateStringFormat = [](INT flags, LANGID, GpStringFormat** format) {
      *format = static_cast<GpStringFormat*>(graphics::testing::FakeGdiplus::Current().Make("format"));
      drawn->format_flags[*format] = flags;
      return GpStatus{0};
    };
    // Adds an entry only when trimming is actually set, so an empty map means that no format asked
    // for it.
    fake_.api.GdipSetStringFormatTrimming = [](GpStringFormat* format, StringTrimming trimming) {
      drawn->trimming[format] = static_cast<int>(trimming);
      return GpStatus{0};
    };
    fake_.api.GdipDrawString = [](GpGraphics*, const WCHAR*, INT, const GpFont*, const GpRectF* layout,
                                  const GpStringFormat* format, const GpBrush* brush) {
      // The layout is copied because the pointer belongs to the caller. A handle that was never
      // recorded reads as 0 through the map's operator[], which then fails the colour or flag
      // comparison. The string and font are not recorded.
      drawn->texts.push_back({*layout, drawn->brush_colors[brush], drawn->format_flags[format]});
      return GpStatus{0};
    };
    fake_.api.GdipAddPathLine = [](GpPath*, REAL x1, REAL y1, REAL x2, REAL y2) {
      // Coordinates are cut to whole numbers, since std::to_string would write a float with six
      // decimals. A wrong fraction would not show in these strings.
      drawn->path.push_back("line " + std::to_string(static_cast<int>(x1)) + "," +
                            std::to_string(static_cast<int>(y1)) + " " + std::to_string(static_cast<int>(x2)) + "," +
                            std::to_string(static_cast<int>(y2)));
      return GpStatus{0};
    };
    fake_.api.GdipAddPathArc = [](GpPath*, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
      // Written as the arc's box, then start angle + sweep, both in degrees.
      drawn->path.push_back("arc " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) +
                            " " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) +
                            " " + std::to_string(static_cast<int>(start)) + "+" +
                            std::to_string(static_cast<int>(sweep)));
      return GpStatus{0};
    };
    // Comes after the replacements are installed. A fatal failure in SetUp keeps the test body
    // from running without a graphics object.
    ASSERT_TRUE(graphics_.FromHdc(nullptr));
  }
  void TearDown() override {
    // Must precede the count, as the graphics object would otherwise still be live.
    graphics_.Delete();
    EXPECT_EQ(fake_.Live(), 0) << "every object made for the text is released";
    EXPECT_EQ(fake_.BadReleases(), 0);
    drawn = nullptr;
  }
  // Declared before graphics_, so it is destroyed after it and is still there for any cleanup the
  // graphics object does.
  graphics::testing::FakeGdiplus fake_;
  graphics::GfxGraphics graphics_;
  Drawn record_;
};

TEST_F(DrawingPrimitives, OutlinedTextDrawsFourMovedCopiesThenTheTextOnTop) {
  // The row that turns wrapping off and the ellipsis on is the one whose flags gain the bit
  // 0x1000. The offset of 2 shows that the copies move by the option's value and not by a fixed
  // pixel.
  const struct {
    float offset;
    bool wrap, ellipsis;
    int flags;
  } cases[] = {{1, true, false, 0x2000}, {2, true, false, 0x2000}, {1, false, true, 0x3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    // Texts and trimming are judged per row, so leftovers of the previous row have to go. Brush
    // colours and format flags may stay, because creating a handle rewrites its entry.
    record_.texts.clear();
    record_.trimming.clear();
    OutlinedText options;
    options.offset = c.offset;
    options.wrap = c.wrap;
    options.ellipsis = c.ellipsis;
    // White and grey have equal red, green and blue, so the expected values hold whichever byte
    // order the colours are in.
    DrawTextInRectF(graphics_, "标题", {27, 7, 289, 42}, 0xFFFFFF, 0x808080, options);
    // Fatal, because the loop below reads five entries by index.
    ASSERT_EQ(record_.texts.size(), 5u);
    const float d = c.offset;
    // Right, left, down, up, then unmoved. The order is part of the check: the text has to come
    // last to lie over its outline.
    const graphics::GfxPointF moves[] = {{27 + d, 7}, {27 - d, 7}, {27, 7 + d}, {27, 7 - d}, {27, 7}};
    for (std::size_t i = 0; i < 5; ++i) {
      const auto& t = record_.texts[i];
      EXPECT_EQ(t.layout.x, moves[i].x);
      EXPECT_EQ(t.layout.y, moves[i].y);
      EXPECT_EQ(t.layout.width, 289);
      EXPECT_EQ(t.layout.height, 42);
      // The outline at alpha 150 in its colour, the text opaque.
      EXPECT_EQ(t.color, i < 4 ? 0x96808080u : 0xFFFFFFFFu) << i;
      EXPECT_EQ(t.flags, c.flags);
    }
    // Counts distinct format handles that were trimmed, not draw calls, so one entry is expected
    // for five texts.
    EXPECT_EQ(record_.trimming.size(), c.ellipsis ? 1u : 0u);
    if (c.ellipsis) {
      EXPECT_EQ(record_.trimming.begin()->second, 3);
    }
  }
}

TEST_F(DrawingPrimitives, TopRightRoundedPathIsOneOpenFigureEndingAtTheBottomRight) {
  graphics::GfxGraphicsPath path;
  ASSERT_TRUE(path.Create());
  // The right edge is 361 + 38 = 399 and the bottom 1 + 18 = 19. The 5 is the full size of the
  // arc's box, which therefore starts at 399 - 5 = 394 and ends at row 6, where the last line
  // takes over. The path runs up the left side, across the top and down the right; no line is
  // added along the bottom.
  ASSERT_TRUE(AddTopRightRoundedPath(path, 361, 1, 38, 18, 5));
  const std::vector<std::string> expected = {"line 361,19 361,1", "line 361,1 394,1", "arc 394,1 5x5 270+90",
                                             "line 399,6 399,19"};
  EXPECT_EQ(record_.path, expected);
  // Released within the test because TearDown expects no live object.
  path.Delete();
}

}  // namespace
}  // namespace skin::core
