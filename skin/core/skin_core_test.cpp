// The skin's portable rules against the cases their behaviour is fixed by.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "skin/core/colour.hpp"
#include "skin/core/layout.hpp"
#include "skin/core/nine_grid_cut.hpp"
#include "skin/core/options.hpp"
#include "skin/core/radio_check.hpp"
#include "skin/core/standard_button.hpp"

namespace skin::core {
namespace {

// COLORREF holds red in its lowest byte and ARGB holds blue there, so 0x112233 turns into
// 0x332211. Alpha comes back only through the optional pointer, and the last line shows that it is
// dropped without one.
TEST(SkinColour, ConversionsKeepChannelsAndTakeAlphaApart) {
  std::uint8_t alpha = 0;
  EXPECT_EQ(ArgbToColorRef(0x80112233u, &alpha), 0x332211u);
  EXPECT_EQ(alpha, 0x80);
  EXPECT_EQ(ColorRefToArgb(0x332211u), 0xFF112233u);
  EXPECT_EQ(ColorRefToArgb(0xFF332211u, 0x40), 0x40112233u);  // the COLORREF's top byte is ignored
  EXPECT_EQ(ArgbToColorRef(ColorRefToArgb(0xDDCA22u, 7)), 0xDDCA22u);
}

// Each channel is averaged by itself and truncated: 10 and 11 give 10, 0 and 1 give 0, 255 and 0
// give 127. The 2000 equal samples check that the sums have room to grow, since 2000 times 0x60 no
// longer fits in 16 bits.
TEST(SkinColour, MeanOfSampleTruncatesAndEmptyIsBlack) {
  MeanColourSum none;
  EXPECT_EQ(none.Mean(), 0u);  // no sample never divides by zero
  MeanColourSum uniform;
  for (int i = 0; i < 2000; ++i) uniform.Add(0xFF405060u);
  EXPECT_EQ(uniform.Mean(), MakeColorRef(0x40, 0x50, 0x60));
  MeanColourSum mixed;
  mixed.Add(ColorRefToArgb(MakeColorRef(10, 0, 255)));
  mixed.Add(ColorRefToArgb(MakeColorRef(11, 1, 0)));
  EXPECT_EQ(mixed.Mean(), MakeColorRef(10, 0, 127));
}

// Both ends of a range are inclusive, so a picture 100 wide ends at column 99. A given margin or
// vertical value counts back from the far edge: 100 - 50 = 50 and 60 - 20 = 40. Row 0 and column 0
// are left out, which is why a 1 by 1 picture has nothing to sample.
TEST(SkinColour, SampleRangeIsTheRightTenth) {
  struct Case {
    int w, h;
    std::optional<int> margin;
    int vertical;
    int x_first, x_last, y_first, y_last;
  };
  const Case cases[] = {
      {100, 60, std::nullopt, 0, 90, 99, 1, 59},
      {9, 9, std::nullopt, 0, 1, 8, 1, 8},  // a tenth of 9 is 0: from column 1
      {100, 60, 50, 20, 50, 99, 40, 59},
  };
  for (const Case& c : cases) {
    SampleRange r = BackgroundSampleRange(c.w, c.h, c.margin, c.vertical);
    EXPECT_EQ(std::make_pair(r.x_first, r.x_last), std::make_pair(c.x_first, c.x_last)) << c.w;
    EXPECT_EQ(std::make_pair(r.y_first, r.y_last), std::make_pair(c.y_first, c.y_last)) << c.w;
  }
  EXPECT_TRUE(BackgroundSampleRange(1, 1).Empty());  // nothing to draw from
  EXPECT_TRUE(BackgroundSampleRange(0, 0).Empty());
}

// Each channel is multiplied by the accent's and divided by 255, truncating, and alpha is 255 less
// the mean of the input channels. For (59, 152, 63), red is 59 * 34 / 255 = 7 and the mean is 91,
// so alpha is 164. Dark pixels thus come out opaque and light ones nearly clear.
TEST(SkinColour, CheckMarkTintScalesByAccent) {
  const ColorRef accent = 0xDDCA22;  // red 34, green 202, blue 221
  struct Case {
    ColorRef in;
    Argb out;
  };
  const Case cases[] = {
      {MakeColorRef(59, 152, 63), ColorRefToArgb(MakeColorRef(7, 120, 54), 164)},
      {MakeColorRef(222, 218, 217), ColorRefToArgb(MakeColorRef(29, 172, 188), 36)},
      {MakeColorRef(0, 0, 0), ColorRefToArgb(MakeColorRef(0, 0, 0), 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(TintCheckMarkPixel(c.in, accent), c.out) << std::hex << c.in;
  EXPECT_EQ(TintCheckMarkPixel(0xFFFFFF, accent), std::nullopt);  // pure white keeps colour and alpha
}

// Heights below 25 are raised to 25, negative ones included, and larger ones pass unchanged.
TEST(SkinLayout, CaptionHeightHasAFloor) {
  const std::pair<int, int> cases[] = {{0, 25}, {24, 25}, {25, 25}, {26, 26}, {-5, 25}};
  for (auto [in, out] : cases) EXPECT_EQ(CaptionHeight(in), out) << in;
}

// The widths add up from 2 for the strip, 39 for close and 27 for each other button: 2 + 27 + 27 +
// 39 = 95. With no buttons the width is 0, without the extra 2. The kinds come back in drawing
// order from left to right.
TEST(SkinLayout, CaptionStripWidthsAndButtons) {
  using K = CaptionButtonKind;
  struct Case {
    CaptionFeatures features;
    std::vector<K> kinds;
    int strip_width;
  };
  const Case cases[] = {
      {{.close = true}, {K::kClose}, 41},
      {{.minimize = true, .maximize = true, .close = true}, {K::kMinimize, K::kMaximize, K::kClose}, 95},
      {{.help = true, .main_menu = true, .close = false}, {K::kHelp, K::kMainMenu}, 56},
      {{}, {}, 0},
  };
  for (const Case& c : cases) {
    auto kinds = CaptionButtonKinds(c.features);
    EXPECT_EQ(kinds, c.kinds);
    CaptionStrip strip = InitialCaptionStrip(kinds, 400);
    EXPECT_EQ(strip.width, c.strip_width);
    EXPECT_EQ(strip.left, 400 - 3 - c.strip_width - 2);
  }
}

// The initial strip starts at 400 - 3 - 95 - 2 = 300, and laying out the buttons moves it to 306.
// The first button starts 2 pixels into the strip and the next ones 27 further on each, which
// leaves one pixel between buttons 26 wide.
TEST(SkinLayout, CaptionButtonsLieAgainstTheRightEdge) {
  using K = CaptionButtonKind;
  const std::vector<K> kinds = {K::kMinimize, K::kMaximize, K::kClose};
  CaptionLayout layout = LayoutCaptionButtons(InitialCaptionStrip(kinds, 400), kinds, 400);
  EXPECT_EQ(layout.strip, (CaptionStrip{306, 0, 95, 22}));
  const std::vector<Rect> expected = {{308, 1, 26, 18}, {335, 1, 26, 18}, {362, 1, 40, 18}};
  EXPECT_EQ(layout.buttons, expected);
  EXPECT_TRUE(LayoutCaptionButtons(InitialCaptionStrip({}, 400), {}, 400).buttons.empty());
}

// A negative width asks for an equal share of what the fixed items leave: 394 - 150 = 244, so 122
// for each of two. A framed bar is inset by 3 at the sides and starts 22 + 4 above the bottom; an
// unframed one spans the full width and starts 22 + 1 above it. Without items, one item covers the
// whole bar.
TEST(SkinLayout, StatusBarItemsShareWhatFixedOnesLeave) {
  const std::vector<int> widths = {100, -1, 50, -1};
  StatusBarLayout bar = BuildStatusBar(22, widths, true, true, 400, 300);
  EXPECT_EQ(bar.bar, (Rect{3, 274, 394, 22}));
  LayoutStatusBar(bar, widths, true, 400, 300);
  const std::vector<Rect> expected = {{3, 274, 100, 22}, {103, 274, 122, 22}, {225, 274, 50, 22}, {275, 274, 122, 22}};
  EXPECT_EQ(bar.items, expected);

  StatusBarLayout whole = BuildStatusBar(22, {}, false, true, 400, 300);
  EXPECT_EQ(whole.items, (std::vector<Rect>{{3, 274, 394, 22}}));

  StatusBarLayout unframed = BuildStatusBar(22, {}, false, false, 400, 300);
  EXPECT_EQ(unframed.bar, (Rect{0, 277, 400, 22}));

  // Only fixed items, and a window sized down later: no share, no division.
  const std::vector<int> fixed = {30, 0};
  StatusBarLayout fixed_bar = BuildStatusBar(22, fixed, true, true, 400, 300);
  // The bar was built for 400 by 300 and is laid out again for 0 by 0, so its top becomes 0 - 26 =
  // -26. A width of 0 is a fixed width, not a request for a share.
  LayoutStatusBar(fixed_bar, fixed, true, 0, 0);
  EXPECT_EQ(fixed_bar.items, (std::vector<Rect>{{3, -26, 30, 22}, {33, -26, 0, 22}}));
}

// With a band of 30 the right side's blend starts at 100 - 30 = 70 and the bottom's at 60 - 30 =
// 30, while both fills begin one pixel later, at 71 and 31. On the left side the blend runs from 0
// to 30 and its fill starts at 0. An empty picture gives a band of 0.
TEST(SkinLayout, BackgroundBandsOverThePictureEdges) {
  BackgroundBands right = ComposeBands(100, 60);
  EXPECT_EQ(right.band, 30);
  EXPECT_EQ(right.side_from, 70.0f);
  EXPECT_EQ(right.side_fill, (Rect{71, 0, 30, 60}));
  EXPECT_EQ(right.bottom_from, 30.0f);
  EXPECT_EQ(right.bottom_fill, (Rect{0, 31, 100, 30}));
  BackgroundBands left = ComposeBands(100, 60, -1, false);
  EXPECT_EQ(left.side_from, 0.0f);
  EXPECT_EQ(left.side_to, 30.0f);
  EXPECT_EQ(left.side_fill, (Rect{0, 0, 30, 60}));
  EXPECT_EQ(ComposeBands(0, 0).band, 0);
}

// The 12 pixel circle is centred in the height of 20, so its top is (20 - 12) / 2 = 4, and the
// glow reaches 3 pixels beyond it on every side, even to x -1. A check glyph scaled by 0.5 stays
// centred on its own cell: (21 - 10.5) / 2 = 5.25 across and (20 - 8) / 2 = 6 down.
TEST(SkinLayout, RadioAndCheckGlyphGeometry) {
  RadioGeometry radio = RadioButtonGeometry(0, 0, 80, 20);
  EXPECT_EQ(radio.circle, (RectF{2, 4, 12, 12}));
  EXPECT_EQ(radio.inner, (RectF{3, 5.5f, 9, 9}));
  EXPECT_EQ(radio.dot, (RectF{5, 7, 6, 6}));
  EXPECT_EQ(radio.glow, (RectF{-1, 1, 18, 18}));
  EXPECT_EQ(radio.text_x, 15.0f);

  EXPECT_EQ(CheckGlyphPlace(0, 0, 20, 21, 16), (RectF{0, 2, 21, 16}));
  EXPECT_EQ(CheckGlyphPlace(0, 0, 20, 21, 16, 0.5f), (RectF{5.25f, 6, 10.5f, 8}));
  EXPECT_EQ(CheckBoxTextX(0, 21), 17.0f);
}

// A picture given by its guide pixels.
struct GuidePicture {
  int width, height;
  std::set<std::pair<int, int>> guides;
  // The probe also checks its caller: asking for a pixel outside the picture fails the test. For a
  // picture of zero size that means any pixel at all.
  NineGridCut Cut() const {
    return CutNineGrid(width, height, [this](int x, int y) {
      EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << "," << y;
      return guides.count({x, y}) > 0;
    });
  }
};

// Guides in row 1 cut the columns and guides in column 1 cut the rows. The guide itself belongs to
// no part, and before the first guide of an axis one more pixel is dropped: the guide at 6 leaves
// a left part of 5 and a middle from 7. Parts are listed as the four corners, then the left, top,
// right and bottom edges, then the centre.
TEST(SkinNineGrid, GuidePictureCutsIntoNineParts) {
  GuidePicture guide{20, 10, {{6, 1}, {13, 1}, {1, 3}, {1, 6}}};
  NineGridCut cut = guide.Cut();
  EXPECT_FALSE(cut.whole);
  const std::array<RectF, kPartCount> parts = {{{0, 0, 5, 2},
                                                {0, 7, 5, 3},
                                                {14, 0, 6, 2},
                                                {14, 7, 6, 3},
                                                {0, 4, 5, 2},
                                                {7, 0, 6, 2},
                                                {14, 4, 6, 2},
                                                {7, 7, 6, 3},
                                                {7, 4, 6, 2}}};
  EXPECT_EQ(cut.parts, parts);
  const std::array<RectF, kPartCount> to = {{{0, 0, 5, 2},
                                             {0, 27, 5, 3},
                                             {94, 0, 6, 2},
                                             {94, 27, 6, 3},
                                             {0, 2, 5, 25},
                                             {5, 0, 89, 2},
                                             {94, 2, 6, 25},
                                             {5, 27, 89, 3},
                                             {5, 2, 89, 25}}};
  // Corners keep their size and the rest stretches: the middle is 100 - 5 - 6 = 89 wide and 30 - 2
  // - 3 = 25 high.
  EXPECT_EQ(NineGridDestinations(cut, 0, 0, 100, 30), to);
}

TEST(SkinNineGrid, GuideRulesAtTheEdges) {
  // No guide: whole at its own size, whatever the destination.
  NineGridCut plain = GuidePicture{20, 10, {}}.Cut();
  EXPECT_TRUE(plain.whole);
  EXPECT_EQ(NineGridDestinations(plain, 4, 5, 100, 30)[kTopLeft], (RectF{4, 5, 20, 10}));

  // Three guides on an axis follow the holder rule: 9 is overwritten by 14.
  NineGridCut three = GuidePicture{20, 10, {{9, 1}, {7, 1}, {14, 1}}}.Cut();
  EXPECT_EQ(three.parts[kTopEdge], (RectF{8, 0, 6, 10}));

  // One guide (either side of the centre) cuts the axis in two.
  for (int at : {4, 15}) {
    NineGridCut one = GuidePicture{20, 10, {{at, 1}}}.Cut();
    EXPECT_EQ(one.parts[kTopLeft], (RectF{0, 0, static_cast<float>(at - 1), 10})) << at;
    EXPECT_EQ(one.parts[kTopRight], (RectF{static_cast<float>(at + 1), 0, static_cast<float>(20 - at - 1), 10}));
    EXPECT_FALSE(PartDrawn(one.parts[kTopEdge]));
  }

  // Guides only in row 1: three horizontal parts of full height; the
  // bottom-right part comes out -1 wide and is never drawn.
  NineGridCut row = GuidePicture{20, 10, {{6, 1}, {13, 1}}}.Cut();
  EXPECT_EQ(row.parts[kTopLeft], (RectF{0, 0, 5, 10}));
  EXPECT_EQ(row.parts[kTopEdge], (RectF{7, 0, 6, 10}));
  EXPECT_EQ(row.parts[kTopRight], (RectF{14, 0, 6, 10}));
  // Only the width has a middle to stretch here, 50 - 5 - 6 = 39. A part that is not drawn gets an
  // empty destination.
  auto to = NineGridDestinations(row, 0, 0, 50, 10);
  EXPECT_EQ(to[kTopEdge], (RectF{5, 0, 39, 10}));
  EXPECT_EQ(to[kBottomRight], RectF{});

  // Row 0, column 0 and a one-pixel picture hold no guides.
  EXPECT_TRUE((GuidePicture{20, 10, {{6, 0}, {0, 1}, {0, 3}}}.Cut().whole));
  EXPECT_TRUE((GuidePicture{1, 10, {}}.Cut().whole));
  EXPECT_TRUE((GuidePicture{20, 1, {}}.Cut().whole));

  // A picture that did not decode: zero size, whole, nothing to divide.
  NineGridCut empty = GuidePicture{0, 0, {}}.Cut();
  EXPECT_TRUE(empty.whole);
  EXPECT_EQ(empty.width, 0);
}

// Pressed needs hover and hover needs an enabled button, so state 1 alone is not pressed while 65
// is. The check state is independent of these bits: 68 with check 1 is disabled and still checked.
TEST(SkinLayout, StateBitsDecodeIntoALook) {
  struct Case {
    unsigned state;
    int check;
    bool hover, pressed, disabled, checked;
  };
  const Case cases[] = {
      {0, 0, false, false, false, false},         {64, 1, true, false, false, true},
      {65, 0, true, true, false, false},          {1, 0, false, false, false, false},
      {68, 1, false, false, true, true},          {16, 2, false, false, false, false},
      {4 | 64 | 1, 0, false, false, true, false},
  };
  for (const Case& c : cases) {
    ButtonLook look = DecodeButtonState(c.state, c.check);
    EXPECT_EQ(look.hover, c.hover) << c.state;
    EXPECT_EQ(look.pressed, c.pressed) << c.state;
    EXPECT_EQ(look.disabled, c.disabled) << c.state;
    EXPECT_EQ(look.checked, c.checked) << c.state << " " << c.check;  // indeterminate draws unchecked
  }
}

// Covers the two arrangements, icon above the text and icon beside it, down to buttons too low for
// either margin. Only the arrangement with the icon above asks for an ellipsis.
TEST(SkinLayout, StandardButtonPlacesItsIconAndText) {
  struct Case {
    const char* name;
    int width, height;
    bool icon_beside;
    std::optional<PictureSize> icon;
    bool has_text;
    std::optional<RectF> icon_at;
    RectF text_at;
    int horizontal, vertical;
  };
  // Beside the text, an icon may be at most the height less 8, so 32 by 32 on a height of 25
  // becomes 17 by 17 and 40 by 20 becomes 34 by 17. The text starts 2 pixels after the icon, 3 +
  // 17 + 2 = 22, and ends 2 before the right edge, 100 - 22 - 2 = 76 wide. Above the text, the 16
  // by 16 icon is halved and centred.
  const Case cases[] = {
      {"above, no icon", 100, 25, false, std::nullopt, true, std::nullopt, {0, 11.25f, 100, 17}, 1, 0},
      {"above, icon", 100, 25, false, PictureSize{16, 16}, true, RectF{46, 1.25f, 8, 8}, {0, 11.25f, 100, 17}, 1, 0},
      {"beside, text only", 100, 25, true, std::nullopt, true, std::nullopt, {0, 0, 100, 25}, 1, 1},
      {"square icon shrunk, text", 100, 25, true, PictureSize{32, 32}, true, RectF{3, 3, 17, 17}, {22, 2, 76, 23}, 0, 1},
      {"square icon shrunk, no text", 100, 25, true, PictureSize{32, 32}, false, RectF{41, 4, 17, 17},
       {22, 2, 76, 23}, 0, 1},
      {"wide icon keeps its ratio", 100, 25, true, PictureSize{40, 20}, true, RectF{3, 3, 34, 17}, {39, 2, 59, 23}, 0,
       1},
      {"small icon kept", 100, 25, true, PictureSize{10, 10}, true, RectF{3, 6, 10, 10}, {15, 2, 83, 23}, 0, 1},
      // A picture that did not decode to a height never divides by zero.
      {"zero-height icon", 100, 4, true, PictureSize{10, 0}, true, RectF{3, 1, 10, 0}, {15, 2, 83, 2}, 0, 1},
      // On a button lower than the icon's margins the icon shrinks to nothing, never below.
      {"button lower than the margins", 100, 6, true, PictureSize{32, 32}, true, RectF{3, 2, 0, 0}, {5, 2, 93, 4}, 0,
       1},
  };
  for (const Case& c : cases) {
    const StandardButtonLayout layout =
        LayOutStandardButton(c.width, c.height, c.width, c.height, 12, c.icon_beside, c.icon, c.has_text);
    EXPECT_EQ(layout.icon, c.icon_at) << c.name;
    EXPECT_EQ(layout.text, c.text_at) << c.name;
    EXPECT_EQ(layout.horizontal_alignment, c.horizontal) << c.name;
    EXPECT_EQ(layout.vertical_alignment, c.vertical) << c.name;
    EXPECT_EQ(layout.ellipsis, !c.icon_beside) << c.name;
  }
}

// The options are shared by the whole module, so the test resets them before and after, to neither
// inherit nor leave settings. An alpha of 0 counts as given and turns transparency on; only a
// missing one turns it off and restores 160. A missing trackbar style becomes 1.
TEST(SkinOptions, ControlOptionsFollowTheGivenAlpha) {
  ResetSkinModuleOptions();
  SetSkinControlOptions(true, 0, std::nullopt);
  // A reference, not a copy: the later checks rely on it showing each further change and the final
  // reset.
  const ModuleOptions& o = SkinModuleOptions();
  EXPECT_TRUE(o.auto_attach_controls);
  EXPECT_TRUE(o.transparent_controls);
  EXPECT_EQ(o.control_alpha, 0);
  EXPECT_EQ(o.trackbar_style, 1);
  SetSkinControlOptions(false, std::nullopt, 5);
  EXPECT_FALSE(o.auto_attach_controls);
  EXPECT_FALSE(o.transparent_controls);
  EXPECT_EQ(o.control_alpha, 160);
  EXPECT_EQ(o.trackbar_style, 5);
  ResetSkinModuleOptions();
  EXPECT_EQ(o.accent_color, 0xDDCA22u);
}

}  // namespace
}  // namespace skin::core
