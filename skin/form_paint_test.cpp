// The composition of a skinned form under Wine: test windows skinned with
// ApplyWindowSkin and composed with PaintSkinForm, probed in the frame
// buffer, the caption cache and the composite picture at the places the
// painters fix (background in every placement mode, tint and caption
// gradient, frame outline, caption title, icon and buttons with their hover
// and pressed looks, status bar), the window region, the pictures kept while
// the size stays and none left after DestroyWindow; and the refresh of the
// skinned controls' kept pictures.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/test_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/caption_paint.hpp"
#include "skin/common_control.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/form_paint.hpp"
#include "skin/list_control.hpp"
#include "skin/refresh.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/test_control.hpp"

namespace skin::core {
namespace {

// A popup with neither border nor caption has a client area as large as its window, so the probes
// below can use one set of coordinates for both. The three box styles go with the minimise,
// maximise and close buttons the tests expect.
constexpr DWORD kFormStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Blue leaves the green channel unchecked, while Red and Green bound all three. CLR_INVALID, which
// GetPixel returns outside the bitmap, has every channel at 255 and passes none of the three
// tests.
bool Blue(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60; }
bool Red(COLORREF c) { return GetRValue(c) > 200 && GetBValue(c) < 60 && GetGValue(c) < 60; }
bool Green(COLORREF c) { return GetGValue(c) > 200 && GetRValue(c) < 60 && GetBValue(c) < 60; }

// Reads the size from the bitmap selected into the DC. If GetObjectW fails, the zeroed structure
// gives 0 x 0, so a size check fails instead of reading garbage.
SIZE BitmapSize(HDC dc) {
  BITMAP b{};
  GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(b), &b);
  return {b.bmWidth, b.bmHeight < 0 ? -b.bmHeight : b.bmHeight};
}

// Pixels of the rectangle (left, top, right, bottom) that pass the test.
int Count(HDC dc, RECT r, const std::function<bool(COLORREF)>& test) {
  // The right and bottom edges are exclusive: {27, 7, 90, 22} covers 63 x 15 = 945 pixels.
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += test(GetPixel(dc, x, y)) ? 1 : 0;
  return n;
}
// Pixels of the rectangle where the two pictures differ.
int Differing(HDC a, HDC b, RECT r) {
  // Where both pictures end, GetPixel gives CLR_INVALID twice and the pixels count as equal. A
  // result of 0 therefore means something only inside both pictures, which is why comparisons with
  // the caption cache stop at row 25.
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += GetPixel(a, x, y) != GetPixel(b, x, y) ? 1 : 0;
  return n;
}

// A picture 200 x 120: blue, with a red right-hand tenth (its mean colour).
std::string BlueWithRedEdge() {
  // Columns 0 to 179 are blue and 180 to 199 red. The picture is written as ARGB, with red in the
  // high colour byte, whereas the COLORREF values read back have red in the low byte.
  return testpictures::MakePng(200, 120, [](int x, int) { return x < 180 ? 0xFF0000FFu : 0xFFFF0000u; });
}

// SkinForm makes and skins a window without painting it, and Composed also runs the first
// composition. The returned record belongs to form_ and must not be used after DestroyWindow,
// which drops it.
class FormPaintTest : public SkinWindowFixture {
 protected:
  // A form without a system frame (client area = window rectangle), 400 x 300.
  SkinWindowRecord& SkinForm(const WindowSkinOptions& options, int width = 400, int height = 300) {
    form_ = MakeWindow(kFormStyle, width, height);
    // The title is set before the skin is applied, so it doesn't pass through the skinned window
    // procedure. The title tests count the pixels of this very word.
    SetWindowTextW(form_, L"skin");
    ApplyWindowSkin(form_, options);
    index_ = FindSkinWindowIndex(form_);
    return *SkinRecordOf(form_);
  }
  // Composes by a direct call, with the window still hidden: the pictures are memory DCs and can
  // be probed without a WM_PAINT.
  SkinWindowRecord& Composed(const WindowSkinOptions& options) {
    SkinWindowRecord& record = SkinForm(options);
    PaintSkinForm(index_);
    return record;
  }
  // The form made last. Another call of SkinForm overwrites it, so tests that need a second form
  // destroy the first one beforehand.
  HWND form_ = nullptr;
  // The position of form_ in the record list, counted from 1. It is looked up after
  // ApplyWindowSkin, since the record does not exist before that.
  int index_ = 0;
};

TEST_F(FormPaintTest, CompositionKeepsThreePicturesWhileTheSizeStaysAndLeavesNoneBehind) {
  // The pictures are counted as a difference from this number, so memory DCs registered earlier do
  // not disturb the checks.
  const int before = RegisteredMemoryDcCount();
  SkinWindowRecord& record = SkinForm({});
  // Raised by hand, so that finding it down afterwards proves that the composition lowered it.
  record.recompose_needed = true;
  PaintSkinForm(index_);
  ASSERT_NE(record.frame_buffer_dc, nullptr);
  ASSERT_NE(record.caption_cache_dc, nullptr);
  ASSERT_NE(record.composite_dc, nullptr);
  EXPECT_EQ(RegisteredMemoryDcCount(), before + 3);
  EXPECT_FALSE(record.recompose_needed);
  EXPECT_EQ(record.last_composed_width, 400);
  EXPECT_EQ(record.last_composed_height, 300);
  EXPECT_EQ(BitmapSize(record.frame_buffer_dc).cx, 400);
  EXPECT_EQ(BitmapSize(record.caption_cache_dc).cy, 25) << "the cache holds the caption band only";
  EXPECT_EQ(GetPropW(form_, win32::property::kComposition), record.composite_dc);
  // The two pictures agree over the whole form because no button is hovered or pressed; those
  // looks go into the frame buffer alone.
  EXPECT_EQ(Differing(record.frame_buffer_dc, record.composite_dc, {0, 0, 400, 300}), 0);

  // The handle shows that the picture was reused, and the unchanged count shows that no second one
  // was made beside it.
  HDC kept = record.frame_buffer_dc;
  PaintSkinForm(index_);
  EXPECT_EQ(record.frame_buffer_dc, kept) << "the same size keeps the picture";
  EXPECT_EQ(RegisteredMemoryDcCount(), before + 3);

  // SetWindowPos sends its size messages before it returns, so the next composition already finds
  // the client area of 500 x 350.
  SetWindowPos(form_, nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PaintSkinForm(index_);
  EXPECT_EQ(BitmapSize(record.frame_buffer_dc).cx, 500);
  EXPECT_EQ(BitmapSize(record.frame_buffer_dc).cy, 350);
  EXPECT_EQ(BitmapSize(record.composite_dc).cx, 500);
  EXPECT_EQ(BitmapSize(record.caption_cache_dc).cx, 500);
  EXPECT_EQ(record.last_composed_width, 500);
  EXPECT_EQ(RegisteredMemoryDcCount(), before + 3) << "the pictures of the old size are released";

  // Minimised, the client area is empty: the last picture stays.
  HDC last = record.frame_buffer_dc;
  SetWindowPos(form_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The flag has to drop even though an empty client area gives nothing to compose, so it is
  // raised again here to see that.
  record.recompose_needed = true;
  PaintSkinForm(index_);
  EXPECT_EQ(record.frame_buffer_dc, last);
  EXPECT_EQ(BitmapSize(record.frame_buffer_dc).cx, 500);
  EXPECT_FALSE(record.recompose_needed);

  // WM_NCDESTROY is handled inside this call and releases the three pictures. The record is gone
  // afterwards, so the count is all that may be checked.
  DestroyWindow(form_);
  EXPECT_EQ(RegisteredMemoryDcCount(), before);
}

TEST_F(FormPaintTest, CompositionAndCaptionRepaintsReachTheWindow) {
  WindowSkinOptions options;
  // A green tint (0x00C000 is green 192) keeps the probes from matching merely because an
  // unpainted window and an empty form are both black.
  options.tint_color = 0x00C000;
  SkinWindowRecord& record = SkinForm(options);
  // The window must be visible here: on a hidden one GetPixel would give CLR_INVALID instead of
  // what was painted. It is shown without taking the activation.
  ShowWindow(form_, SW_SHOWNOACTIVATE);
  PaintSkinForm(index_);
  win32::WindowDc window(form_);
  const POINT probes[] = {{200, 150}, {40, 12}, {5, 290}};
  for (const POINT& p : probes) EXPECT_EQ(GetPixel(window, p.x, p.y), GetPixel(record.frame_buffer_dc, p.x, p.y));

  // Button 1 starts at x 307, so the probe at (312, 3) lies inside it near the top left, away from
  // the middle. Window and frame buffer must both get the hover look, while the composite keeps
  // the idle one.
  PaintCaptionButton(index_, 1, nullptr, false, 240);
  EXPECT_EQ(GetPixel(window, 312, 3), GetPixel(record.frame_buffer_dc, 312, 3)) << "a hovered button";
  EXPECT_NE(GetPixel(window, 312, 3), GetPixel(record.composite_dc, 312, 3));
  PaintCaptionTextAndIcon(index_, nullptr, std::string("WWWWWWWW"));
  // The rectangle takes in the icon and the title and ends at x 280, short of the first button at
  // 307.
  EXPECT_EQ(Differing(window, record.frame_buffer_dc, {9, 3, 280, 25}), 0) << "a new title";
}

TEST_F(FormPaintTest, FramedFormGetsTheRoundedRegionAndAFramelessOneNone) {
  Composed({});
  // GetWindowRgn copies into a region that must already exist, so an empty one is made first. It
  // returns ERROR for a window without a region, which is how the frameless form is recognised at
  // the end.
  win32::Region region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(form_, region), ERROR);
  // The corners are cut; the region covers the client area exactly.
  const struct {
    int x, y;
    bool inside;
  } points[] = {{0, 0, false}, {400, 0, false},  {0, 300, false},   {400, 300, false}, {200, 0, true},   {0, 150, true},
                {2, 2, true},  {399, 150, true}, {400, 150, false}, {200, 299, true},  {200, 300, false}};
  // Columns 0 to 399 and rows 0 to 299 belong to the form: (399, 150) is inside and (400, 150)
  // outside. That (2, 2) is inside bounds the size of the corner cut.
  for (const auto& p : points) EXPECT_EQ(PtInRegion(region, p.x, p.y) != 0, p.inside) << p.x << "," << p.y;

  // The region in force is not set again: setting it would redraw the window.
  int moves = 0;
  // SetWindowRgn makes the system send WM_WINDOWPOSCHANGED, so counting that message reveals a
  // region that was set again. The handler refers to the local counter and must be removed before
  // the counter goes out of scope.
  const win32::SubclassId counting = win32::Subclass(form_, [&moves](const win32::WindowMessage& m) {
    if (m.msg == WM_WINDOWPOSCHANGED) ++moves;
    return win32::CallNext(m);
  });
  PaintSkinForm(index_);
  EXPECT_EQ(moves, 0);
  // This resize sends the counted message as well, which is why the count is checked before it and
  // not after.
  SetWindowPos(form_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PaintSkinForm(index_);
  win32::RemoveSubclass(form_, counting);
  win32::Region smaller(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(form_, smaller), ERROR);
  EXPECT_TRUE(PtInRegion(smaller, 299, 100));
  EXPECT_FALSE(PtInRegion(smaller, 300, 100)) << "the region follows the new size";

  WindowSkinOptions frameless;
  frameless.framed = false;
  // A second form beside form_, so its index is looked up separately; index_ still refers to the
  // first.
  HWND plain = MakeWindow(kFormStyle, 200, 150);
  ApplyWindowSkin(plain, frameless);
  PaintSkinForm(FindSkinWindowIndex(plain));
  win32::Region none(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetWindowRgn(plain, none), ERROR);
}

TEST_F(FormPaintTest, BackgroundPictureGoesWhereItsModePlacesIt) {
  const std::string picture = BlueWithRedEdge();
  // Probes: a point inside the placed picture (blue there) and one outside
  // it (the red mean colour); mode 4 mirrors every second copy of its band.
  const struct {
    // Mode 4 traced: the second copy starts at x 200 and is mirrored, so x 390 shows column 199 -
    // 190 = 9, blue, and x 205 shows column 199 - 5 = 194, red. Unmirrored copies would give the
    // opposite colours.
    int mode;
    // Traced for mode 2: a 200 x 120 picture centred in 400 x 300 starts at (100, 90), so (200,
    // 130) shows its pixel (100, 40), which is blue.
    POINT blue;
    // Mode 3 stretches the picture over the form and leaves nothing outside it. Its red probe
    // therefore falls on the red edge itself: x 396 shows column 396 / 2 = 198.
    POINT red;
  } cases[] = {
      {0, {100, 40}, {300, 200}},  {1, {300, 40}, {100, 200}},   {2, {200, 130}, {20, 20}},
      {3, {200, 150}, {396, 150}}, {4, {390, 40}, {205, 40}},    {5, {100, 220}, {100, 100}},
      {6, {300, 220}, {100, 100}}, {7, {200, 220}, {200, 100}},  {8, {300, 130}, {100, 130}},
      {9, {200, 40}, {200, 200}},  {10, {100, 130}, {300, 130}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    WindowSkinOptions options;
    // The red probe of mode 2 at (20, 20) lies where a framed form has its caption icon, so the
    // frame is switched off.
    options.framed = false;
    options.background = picture;
    options.background_mode = BackgroundModeFromNumber(c.mode);
    SkinWindowRecord& record = Composed(options);
    EXPECT_TRUE(Blue(GetPixel(record.frame_buffer_dc, c.blue.x, c.blue.y)));
    EXPECT_TRUE(Red(GetPixel(record.frame_buffer_dc, c.red.x, c.red.y)));
    // Composed overwrites form_, so the window goes before the next round makes another.
    DestroyWindow(form_);
  }
  // No placement: the mean colour everywhere; no picture: black whatever the mode.
  WindowSkinOptions unknown;
  unknown.framed = false;
  unknown.background = picture;
  unknown.background_mode = BackgroundModeFromNumber(11);
  // Mode 0 would show blue at (100, 40). Red here tells the unknown mode apart from a fallback to
  // the first one.
  EXPECT_TRUE(Red(GetPixel(Composed(unknown).frame_buffer_dc, 100, 40)));
  DestroyWindow(form_);
  WindowSkinOptions bare;
  bare.framed = false;
  bare.background_mode = BackgroundModeFromNumber(3);
  EXPECT_EQ(GetPixel(Composed(bare).frame_buffer_dc, 100, 40), RGB(0, 0, 0));
}

TEST_F(FormPaintTest, TintAndCaptionGradientFollowTheCaptionBandOptions) {
  const struct {
    const char* name;
    // Given as a COLORREF, blue in the high byte: 0x0000FF is red and 0xFF0000 blue. Without a
    // value there is no tint.
    std::optional<ColorRef> color;
    // At 128 a pure blue over black comes to 255 x 128 / 255 = 128, the middle of the 110 to 145
    // the last case accepts.
    int alpha;
    // False lays the tint over caption and body alike. True starts it below the caption and gives
    // the caption a gradient, white when there is no tint colour.
    bool below_caption;
    // The three tests read column 200 at row 0, at row 24, which is the last of the 25 caption
    // rows, and at row 100 in the body. Ranges are used where a gradient or blend makes the exact
    // value depend on rounding.
    std::function<bool(COLORREF)> top, caption_foot, body;
  } cases[] = {
      {"no tint, flat band: nothing on black", std::nullopt, 255, false, [](COLORREF c) { return c == RGB(0, 0, 0); },
       [](COLORREF c) { return c == RGB(0, 0, 0); }, [](COLORREF c) { return c == RGB(0, 0, 0); }},
      {"no tint, gradient: white fading out by the caption's foot", std::nullopt, 255, true,
       [](COLORREF c) { return GetRValue(c) > 120 && GetRValue(c) == GetBValue(c); },
       [](COLORREF c) { return GetRValue(c) < 20; }, [](COLORREF c) { return c == RGB(0, 0, 0); }},
      {"opaque red below the caption, red gradient above", 0x0000FF, 255, true,
       [](COLORREF c) { return GetRValue(c) > 30 && GetRValue(c) < 90 && GetBValue(c) == 0; },
       [](COLORREF c) { return GetRValue(c) > 200 && GetBValue(c) == 0; },
       [](COLORREF c) { return c == RGB(255, 0, 0); }},
      {"translucent blue over everything", 0xFF0000, 128, false,
       [](COLORREF c) { return GetBValue(c) > 110 && GetBValue(c) < 145 && GetRValue(c) == 0; },
       [](COLORREF c) { return GetBValue(c) > 110 && GetBValue(c) < 145; },
       [](COLORREF c) { return GetBValue(c) > 110 && GetBValue(c) < 145 && GetRValue(c) == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowSkinOptions options;
    options.framed = false;
    options.tint_color = c.color;
    options.tint_alpha = c.alpha;
    options.tint_below_caption = c.below_caption;
    HDC picture = Composed(options).frame_buffer_dc;
    // A failure prints the colour in hex as bbggrr, so the last two digits are the red channel.
    EXPECT_TRUE(c.top(GetPixel(picture, 200, 0))) << std::hex << GetPixel(picture, 200, 0);
    EXPECT_TRUE(c.caption_foot(GetPixel(picture, 200, 24))) << std::hex << GetPixel(picture, 200, 24);
    EXPECT_TRUE(c.body(GetPixel(picture, 200, 100))) << std::hex << GetPixel(picture, 200, 100);
    DestroyWindow(form_);
  }
}

TEST_F(FormPaintTest, FrameOutlineIsDarkOutsideAndLightInside) {
  WindowSkinOptions options;
  options.tint_color = 0xFFFFFF;  // an opaque white form
  HDC picture = Composed(options).frame_buffer_dc;
  const COLORREF outer = GetPixel(picture, 0, 150), inner = GetPixel(picture, 1, 150);
  // 255 x (255 - 155) / 255 = 100 is the expected grey, and the limits of 85 and 115 leave room
  // for rounding.
  EXPECT_GT(GetRValue(outer), 85);  // black at 155 over white
  EXPECT_LT(GetRValue(outer), 115);
  EXPECT_EQ(inner, RGB(255, 255, 255));
  // Column 399 is the last one of the form and must carry the same dark line as column 0.
  EXPECT_GT(GetRValue(GetPixel(picture, 399, 150)), 85);
  EXPECT_LT(GetRValue(GetPixel(picture, 399, 150)), 115);
  EXPECT_EQ(GetPixel(picture, 200, 150), RGB(255, 255, 255));
  // The rounded corner leaves the corner pixel unpainted (and outside the region).
  EXPECT_EQ(GetPixel(picture, 0, 0), RGB(255, 255, 255));
}

TEST_F(FormPaintTest, CaptionButtonsShowTheirGlyphsAndHoverAndPressedLooks) {
  SkinWindowRecord& record = SkinForm({});
  ASSERT_EQ(record.caption_buttons.size(), 3u);  // minimise, maximise, close at x 307, 334, 361
  // Transparent pictures keep the skin's glyphs away from buttons 1 and 3, leaving just the
  // button's look under the probes. All pictures must be set before PaintSkinForm, hence SkinForm
  // and not Composed.
  record.caption_buttons[0].image = testpictures::MakePng(26, 18, [](int, int) { return 0u; });
  record.caption_buttons[1].image = testpictures::MakePng(26, 18, [](int, int) { return 0xFF00FF00u; });
  // Green for the normal picture and blue for the restore picture show which of the two the
  // painter chose.
  record.caption_buttons[1].restore_image = testpictures::MakePng(26, 18, [](int, int) { return 0xFF0000FFu; });
  record.caption_buttons[2].image = testpictures::MakePng(38, 18, [](int, int) { return 0u; });
  PaintSkinForm(index_);
  HDC picture = record.frame_buffer_dc;
  EXPECT_TRUE(Green(GetPixel(picture, 334 + 13, 10))) << "the button's own glyph";
  // The idle colours are the reference for the cases below, so they must be read before any hover
  // or pressed look is painted.
  const COLORREF idle = GetPixel(picture, 312, 3), idle_close = GetPixel(picture, 366, 3);
  EXPECT_LT(GetBValue(idle), 60) << "no hover background while idle";

  const struct {
    const char* name;
    // Counted from 1, unlike the vector: button 3 is caption_buttons[2]. The cases share one form
    // and run in order, so each faded-out case checks that the look painted before it is wiped.
    int button;
    bool pressed;
    // The strength of the hover look: 240 is close to full, and 0 leaves none of it.
    int alpha;
    POINT at;
    std::function<bool(COLORREF)> looks;
  } cases[] = {
      {"hovered: the accent colour",
       1,
       false,
       240,
       {312, 3},
       [](COLORREF c) { return GetBValue(c) > GetRValue(c) + 60; }},
      {"faded out: idle again", 1, false, 0, {312, 3}, [idle](COLORREF c) { return c == idle; }},
      {"close hovered: red", 3, false, 240, {366, 3}, [](COLORREF c) { return GetRValue(c) > GetBValue(c) + 60; }},
      {"close faded out", 3, false, 0, {366, 3}, [idle_close](COLORREF c) { return c == idle_close; }},
      {"close pressed: deep red", 3, true, 0, {366, 2}, [](COLORREF c) { return GetRValue(c) > 180; }},
      {"pressed: darker than idle",
       1,
       true,
       0,
       {312, 3},
       [idle](COLORREF c) { return GetRValue(c) <= GetRValue(idle) && GetBValue(c) < 60; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaintCaptionButton(index_, c.button, nullptr, c.pressed, c.alpha);
    const COLORREF seen = GetPixel(picture, c.at.x, c.at.y);
    EXPECT_TRUE(c.looks(seen)) << std::hex << seen;
  }
  EXPECT_EQ(GetPixel(record.composite_dc, 312, 3), idle) << "hover and pressed looks stay out of the composite";

  // Set by hand and without a resize, so the button stays at x 334 and the same probe works.
  record.maximized = true;
  PaintCaptionButton(index_, 2, nullptr, false, 0);
  EXPECT_TRUE(Blue(GetPixel(picture, 334 + 13, 10))) << "a maximised form shows the restore picture";
  const COLORREF before = GetPixel(picture, 312, 3);
  // The valid numbers are 1 to 3, so 0 and 4 test both ends of the range.
  PaintCaptionButton(index_, 0, nullptr, true, 0);
  PaintCaptionButton(index_, 4, nullptr, true, 0);
  EXPECT_EQ(GetPixel(picture, 312, 3), before) << "a button outside the list paints nothing";
}

TEST_F(FormPaintTest, ButtonsWithoutPicturesOfTheirOwnShowTheSkinsGlyphs) {
  SkinWindowRecord& record = Composed({});
  HDC picture = record.frame_buffer_dc;
  for (int b = 1; b <= static_cast<int>(record.caption_buttons.size()); ++b) {
    CaptionButtonRecord& button = record.caption_buttons[static_cast<std::size_t>(b - 1)];
    SCOPED_TRACE(static_cast<int>(button.kind));
    // The compared area starts one pixel left of the button's bounds and runs from row 1 to 18, as
    // high as the 18-pixel replacement picture.
    const int x = button.bounds.x - 1;
    const RECT glyph{x, 1, x + button.width, 19};
    HDC skin_glyph = CreateRegisteredMemoryDc(400, 25);
    // The caption band is copied first, because the repaint below changes the frame buffer in
    // place.
    BitBlt(skin_glyph, 0, 0, 400, 25, picture, 0, 0, SRCCOPY);
    // A transparent picture of its own replaces the skin's glyph. What then differs from the copy
    // is that glyph, and more than 20 pixels of it must be found.
    button.image = testpictures::MakePng(button.width, 18, [](int, int) { return 0u; });
    PaintCaptionButton(index_, b, nullptr, false, 0);
    EXPECT_GT(Differing(skin_glyph, picture, glyph), 20) << "the skin's glyph is drawn where the button has none";
    // A DC from CreateRegisteredMemoryDc has to be given back by hand; the window's clean-up
    // handles just the record's own pictures.
    ReleaseMemoryDc(skin_glyph);
  }
}

TEST_F(FormPaintTest, StatusBarItemsHaveASheenTheirTextAndIcon) {
  WindowSkinOptions options;
  options.framed = false;
  // Grey 128 lies between the two looks to be found: the sheen must be lighter than it and the
  // text darker.
  options.tint_color = 0x808080;
  options.status_bar_height = 18;
  const std::string icon = testpictures::MakePng(20, 20, [](int, int) { return 0xFF00FF00u; });
  options.status_items = std::vector<StatusBarItem>{{189, "目前的最新版本:1.0", {}, 0}, {kShareWidth, "88", icon, 0}};
  SkinWindowRecord& record = Composed(options);
  HDC picture = record.frame_buffer_dc;
  ASSERT_EQ(record.status_bar.items.size(), 2u);
  const Rect first = record.status_bar.items[0], second = record.status_bar.items[1];
  EXPECT_EQ(GetPixel(picture, first.x + 150, first.y - 2), RGB(128, 128, 128)) << "above the bar";
  // x + 150 is inside the first item, 189 wide, and to the right of the area searched for its
  // text, so no letter falsifies the sheen.
  EXPECT_GT(GetRValue(GetPixel(picture, first.x + 150, first.y + 1)), 150) << "the sheen";
  EXPECT_GT(Count(picture, {first.x + 3, first.y + 2, first.x + 100, first.y + first.height},
                  [](COLORREF c) { return GetRValue(c) < 90; }),
            10)
      << "the item's text";
  // An icon higher than the bar: 12 x 12 at x + 2, centred; the text after it.
  EXPECT_TRUE(Green(GetPixel(picture, second.x + 2 + 6, second.y + 3 + 6)));
  // Two pixels past the right edge of the icon, which covers x + 2 to x + 13. Green here would
  // mean the 20 x 20 picture was not scaled down.
  EXPECT_FALSE(Green(GetPixel(picture, second.x + 2 + 14, second.y + 9)));
  // In a bar 18 high a 12-pixel icon leaves (18 - 12) / 2 = 3 rows above it, and those must stay
  // free of green.
  EXPECT_EQ(Count(picture, {second.x + 2, second.y, second.x + 14, second.y + 3}, Green), 0);
}

TEST_F(FormPaintTest, TitleAndIconSitLeftInTheCaption) {
  SkinWindowRecord& record = Composed({});
  // Checked first, so that a missing resource is reported as such and not as an icon the painter
  // left out.
  ASSERT_NE(SkinModuleResources().default_icon, nullptr);
  HDC picture = record.frame_buffer_dc, cache = record.caption_cache_dc;
  // The cache holds the caption without icon and title, so what differs from it in the frame
  // buffer is what the title painter added. The area is 16 x 16 pixels.
  EXPECT_GT(Differing(picture, cache, {9, 6, 25, 22}), 20) << "the icon";
  EXPECT_GT(Count(picture, {27, 7, 90, 22}, [](COLORREF c) { return GetRValue(c) > 200 && GetBValue(c) > 200; }), 10)
      << "the white title";
  EXPECT_EQ(Differing(picture, cache, {5, 4, 9, 25}), 0) << "nothing left of the icon";
  DestroyWindow(form_);

  WindowSkinOptions hidden;
  hidden.hide_caption_icon = true;
  SkinWindowRecord& bare = Composed(hidden);
  // The same strip, x 5 to 8, was unchanged while the icon was there; now the title reaches into
  // it.
  EXPECT_GT(Differing(bare.frame_buffer_dc, bare.caption_cache_dc, {5, 4, 9, 25}), 0)
      << "without the icon the title starts at x 6";
  EXPECT_EQ(Differing(bare.frame_buffer_dc, bare.caption_cache_dc, {30, 4, 300, 6}), 0);
}

TEST_F(FormPaintTest, CaptionStyleAndNewTitlesRepaintTheTitleInPlace) {
  SkinWindowRecord& record = Composed({});
  HDC picture = record.frame_buffer_dc;
  const RECT title{27, 7, 90, 22};
  auto reddish = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80; };
  // The default title has no reddish pixel, so those found later come from the new style.
  ASSERT_EQ(Count(picture, title, reddish), 0);

  CaptionStyle red;
  red.text_color = 0x0000FF;
  // Setting the style must repaint by itself: no PaintSkinForm follows before the pixels are
  // counted.
  ASSERT_TRUE(SetSkinWindowCaptionStyle(form_, red));
  EXPECT_GT(Count(picture, title, reddish), 10) << "repainted in the new colour";
  EXPECT_GT(Count(record.composite_dc, title, reddish), 10) << "and copied into the composite";

  // The text is passed in and not read from the window, whose own title is still the short one.
  PaintCaptionTextAndIcon(index_, nullptr, std::string("a much longer title than before"));
  // Counted before the next call wipes the title. The area ends at x 290, before the buttons.
  const int long_title = Count(picture, {27, 7, 290, 22}, reddish);
  PaintCaptionTextAndIcon(index_, nullptr, std::string());
  EXPECT_GT(long_title, 100);
  // Starting at x 27 leaves out the icon, which stays when the title is empty.
  EXPECT_EQ(Differing(picture, record.caption_cache_dc, {27, 4, 290, 25}), 0) << "the old title is wiped";
  EXPECT_EQ(Differing(record.composite_dc, record.caption_cache_dc, {27, 4, 290, 25}), 0);
}

TEST_F(FormPaintTest, OutlineColourDecidesBetweenOutlineGlowAndPlainText) {
  // Compares the channels with each other instead of with fixed limits, so blended edge pixels of
  // an outline or glow count too.
  auto greenish = [](COLORREF c) { return GetGValue(c) > GetRValue(c) + 40 && GetGValue(c) > GetBValue(c) + 40; };
  const struct {
    const char* name;
    // Drawn as an outline, or as a glow when that flag is set. 0xFFFFFFFF means no colour, and
    // then the glow flag has no effect.
    ColorRef outline;
    bool glow;
    bool green_seen;
  } cases[] = {
      {"outline", 0x00FF00, false, true},
      {"glow", 0x00FF00, true, true},
      {"no outline colour: plain text, glow or not", 0xFFFFFFFFu, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SkinWindowRecord& record = Composed({});
    CaptionStyle style;
    style.glow_color = c.outline;
    style.glow_text = c.glow;
    SetSkinWindowCaptionStyle(form_, style);
    EXPECT_EQ(Count(record.frame_buffer_dc, {24, 4, 90, 25}, greenish) > 0, c.green_seen);
    // The white letters themselves must remain visible in all three cases.
    EXPECT_GT(Count(record.frame_buffer_dc, {24, 4, 90, 25}, [](COLORREF p) { return GetRValue(p) > 200; }), 5);
    DestroyWindow(form_);
  }
}

TEST_F(FormPaintTest, CaptionPaintersWaitForTheFirstComposition) {
  SkinWindowRecord& record = SkinForm({});
  CaptionStyle style;
  style.text_color = 0x0000FF;
  // No PaintSkinForm has run, so there is no picture to paint on. The style must still be stored
  // for the first composition, and neither call may create the frame buffer.
  EXPECT_TRUE(SetSkinWindowCaptionStyle(form_, style));
  PaintCaptionButton(index_, 1, nullptr, false, 240);
  EXPECT_EQ(record.frame_buffer_dc, nullptr);
  EXPECT_EQ(record.caption_style.text_color, 0x0000FFu);
}

class RefreshTest : public SkinWindowFixture {
 protected:
  HWND Make(const wchar_t* kind, DWORD style, HWND parent, int x, int y, int width = 120, int height = 60) {
    return CreateWindowExW(0, kind, L"", WS_CHILD | style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  // Asks without erasing or validating, so it can be repeated. A hidden window collects no update
  // region, so tests that expect one show the form first.
  static bool Invalid(HWND w) { return GetUpdateRect(w, nullptr, FALSE) != 0; }
};

TEST_F(RefreshTest, RefreshMarksTheFamilysPictureStaleAndInvalidatesTheVisibleChildren) {
  HWND form = MakeWindow(kFormStyle, 500, 400);
  HWND list = Make(L"LISTBOX", WS_VISIBLE | WS_BORDER, form, 10, 40);
  HWND tab = Make(WC_TABCONTROLW, WS_VISIBLE, form, 150, 40, 200, 150);
  HWND on_page = Make(L"STATIC", WS_VISIBLE, tab, 10, 30, 50, 20);
  HWND hidden_on_page = Make(L"STATIC", 0, tab, 70, 30, 50, 20);
  HWND plain = Make(L"STATIC", WS_VISIBLE, form, 10, 300, 60, 20);
  // The children are made before the skin is applied, which gives the list and the tab control
  // their records.
  ApplyWindowSkin(form, {});
  ShowWindow(form, SW_SHOWNOACTIVATE);
  SkinListRecord* list_record = FindSkinListRecord(list);
  SkinContainerRecord* tab_record = FindSkinContainer(tab);
  ASSERT_NE(list_record, nullptr);
  ASSERT_NE(tab_record, nullptr);
  // Showing the form left update regions behind; they are cleared so that the later ones come from
  // the refresh alone.
  for (HWND w : {list, tab, on_page, hidden_on_page, plain}) ValidateRect(w, nullptr);

  list_record->needs_repaint = false;
  RefreshSkinnedControl(list, true);
  EXPECT_TRUE(list_record->needs_repaint);
  EXPECT_TRUE(Invalid(list));

  tab_record->stale = tab_record->child_moved = false;
  RefreshSkinnedControl(tab, true);
  EXPECT_TRUE(tab_record->stale);
  EXPECT_TRUE(tab_record->child_moved);
  EXPECT_TRUE(Invalid(tab));
  // Refreshing the tab control reaches its visible child, while the hidden one is expected to stay
  // valid at the end.
  EXPECT_TRUE(Invalid(on_page));

  // Lowered again to show that refreshing a plain control leaves the records of others alone.
  list_record->needs_repaint = false;
  RefreshSkinnedControl(plain, true);
  EXPECT_TRUE(Invalid(plain)) << "a control in no family is still invalidated";
  EXPECT_FALSE(list_record->needs_repaint);
  EXPECT_FALSE(Invalid(hidden_on_page));
}

TEST_F(RefreshTest, CustomDrawnControlsAreToldToRedraw) {
  HWND form = MakeWindow(kFormStyle, 300, 200);
  HWND panel = Make(L"STATIC", WS_VISIBLE, form, 10, 40);
  HWND other = Make(L"STATIC", WS_VISIBLE, form, 10, 120);
  ApplyWindowSkin(form, {});
  TestControl custom(panel);
  // The other control comes first: nothing lowers the redraw flag in between, so the negative
  // check has to precede the positive one.
  RefreshSkinnedControl(other, true);
  EXPECT_FALSE(custom.RedrawFlag());
  RefreshSkinnedControl(panel, true);
  EXPECT_TRUE(custom.RedrawFlag());
}

TEST_F(RefreshTest, CommonControlsAreFoundThroughTheirOwnWindowIndex) {
  HWND form = MakeWindow(kFormStyle, 500, 400);
  // CCS_NORESIZE keeps the toolbar at the given 300 x 30 instead of letting it fit itself to its
  // parent.
  HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NORESIZE, 0, 30, 300, 30, form,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
  ApplyWindowSkin(form, {});
  // This control gets its record through an explicit attach, after the form is skinned.
  AttachSkinToCommonControl(toolbar);
  SkinCommonControlRecord* record = FindSkinCommonControl(toolbar);
  ASSERT_NE(record, nullptr);
  record->needs_full_repaint = false;
  RefreshSkinnedControl(toolbar, true);
  EXPECT_TRUE(record->needs_full_repaint);
}

TEST_F(RefreshTest, ListViewsAndDirectChildrenRepaintButNotWhatIsHiddenOrInAContainer) {
  HWND form = MakeWindow(kFormStyle, 500, 400);
  HWND view = Make(WC_LISTVIEWW, WS_VISIBLE | LVS_REPORT, form, 10, 40);
  HWND hidden_view = Make(WC_LISTVIEWW, LVS_REPORT, form, 10, 110);
  HWND tree = Make(WC_TREEVIEWW, WS_VISIBLE, form, 10, 180);
  HWND tab = Make(WC_TABCONTROLW, WS_VISIBLE, form, 200, 40, 250, 200);
  HWND list_on_page = Make(L"LISTBOX", WS_VISIBLE, tab, 10, 30, 100, 80);
  ApplyWindowSkin(form, {});
  ShowWindow(form, SW_SHOWNOACTIVATE);
  // The order matters below: 0 is the visible list view, 1 the hidden one, 2 the tree and 3 the
  // list on the tab page.
  SkinListRecord* records[] = {FindSkinListRecord(view), FindSkinListRecord(hidden_view), FindSkinListRecord(tree),
                               FindSkinListRecord(list_on_page)};
  for (SkinListRecord* r : records) ASSERT_NE(r, nullptr);
  // Clears both traces of a repaint, the record's flag and the update region, before each of the
  // two calls under test.
  auto reset = [&] {
    for (SkinListRecord* r : records) r->needs_repaint = false;
    for (HWND w : {view, hidden_view, tree, list_on_page}) ValidateRect(w, nullptr);
  };

  reset();
  RepaintListViews(form);
  EXPECT_TRUE(records[0]->needs_repaint);
  EXPECT_TRUE(Invalid(view));
  EXPECT_FALSE(records[1]->needs_repaint) << "a hidden list view";
  EXPECT_FALSE(records[2]->needs_repaint) << "a tree view";
  EXPECT_FALSE(Invalid(tree));

  reset();
  // Unlike RepaintListViews this takes the tree view too, but it stops at the form's own children:
  // the tab page's list is a grandchild.
  RefreshDirectChildren(FindSkinWindowIndex(form));
  EXPECT_TRUE(records[0]->needs_repaint);
  EXPECT_TRUE(records[2]->needs_repaint);
  EXPECT_FALSE(records[3]->needs_repaint) << "a list on a tab page repaints with its page";
  EXPECT_FALSE(Invalid(list_on_page));
}

}  // namespace
}  // namespace skin::core
