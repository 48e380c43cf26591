// The skinned panel on real windows in a skinned window with a grey
// picture: what it draws into its back buffer, what its children take
// behind them, its registry answers, and its animated pictures' timers.
// Expected colours are worked out by hand from the colours and alphas.
#include "controls/panel/skin_panel.hpp"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/base/control_base.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container.hpp"
#include "skin/container_record.hpp"
#include "skin/skin_test_window.hpp"

namespace controls {
namespace {

using skin::core::Property;
using testpictures::Near;

constexpr std::uint32_t kGrey = 0x808080;  // the window's picture behind everything
constexpr std::uint32_t kRed = 0xE01010;
constexpr std::uint32_t kBlue = 0x1020D0;

std::string Solid(int width, int height, std::uint32_t rgb) {
  return testpictures::MakePng(width, height, [rgb](int, int) { return 0xFF000000u | rgb; });
}

std::uint32_t PixelOf(HDC dc, int x, int y) {
  const COLORREF c = GetPixel(dc, x, y);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Runs the window events until `done`, a bounded number of rounds.
bool PumpUntil(const std::function<bool()>& done, int rounds = 300) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
  return done();
}

class PanelTest : public skin::core::SkinWindowFixture {
 protected:
  void SetUp() override {
    host_ = MakeWindow(WS_POPUP | WS_VISIBLE, 400, 300);
    skin::core::SkinWithGreyPicture(host_);
  }
  HWND Box(int x, int y, int width, int height, HWND parent = nullptr) {
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent ? parent : host_,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  static void Paint(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
  HWND host_ = nullptr;
};

TEST_F(PanelTest, PanelMadeWithNothingGivenAndWhatItAnswersTheSkin) {
  HWND box = Box(20, 40, 200, 100);
  SkinPanel panel;
  const int index = panel.Create(box);
  ASSERT_GT(index, 0);
  EXPECT_EQ(panel.Create(box), 0) << "bound once";
  EXPECT_EQ(Property(box, win32::property::kPanelIndex), index);
  const PanelLook& look = panel.Look();
  EXPECT_EQ(look.shape, PanelShape::kRoundedRectangle);
  EXPECT_EQ(look.shadow_sides, 0);
  EXPECT_FALSE(look.border);
  EXPECT_EQ(look.corner_size, 6);
  EXPECT_EQ(look.border_alpha, 150);
  EXPECT_EQ(look.gloss_mode, 0);
  EXPECT_EQ(look.gloss_alpha_1, 120);
  EXPECT_EQ(look.gloss_alpha_2, 120);
  EXPECT_FALSE(panel.HasNineGrid());

  // The skin's requests: the redraw flag, set at creation, and the packed
  // client size (height in the high half).
  EXPECT_EQ(CallControlCommand(index, 2, 0, 0), 1);
  EXPECT_EQ(CallControlCommand(index, 5, 0, 0), (100 << 16) | 200);
  Paint(box);
  EXPECT_EQ(CallControlCommand(index, 2, 0, 0), 0) << "a render clears the flag";
  EXPECT_NE(panel.BufferDc(), nullptr);
  EXPECT_EQ(GetPropW(box, win32::property::kPanelBackground), panel.BufferDc());
  // A change of the window's background reaches the panel through the registry.
  skin::core::InvalidateSkinBackgrounds(host_);
  EXPECT_EQ(CallControlCommand(index, 2, 0, 0), 1);
  Paint(box);

  // Without children the panel is no container.
  EXPECT_EQ(GetPropW(box, win32::property::kShapeBox), nullptr);
  EXPECT_EQ(GetPropW(box, win32::property::kEnclosingShapeBox), nullptr);

  // The style keeps what is not given; alphas keep their low 8 bits.
  panel.SetStyle({.gloss_mode = 3});
  EXPECT_EQ(panel.Look().gloss_colour_1, 0xFFFFFFu);
  EXPECT_EQ(panel.Look().gloss_alpha_2, 120);
  panel.SetStyle({.gloss_alpha_1 = 0x1B4});
  EXPECT_EQ(panel.Look().gloss_alpha_1, 0xB4);
  EXPECT_EQ(panel.Look().gloss_mode, 3);
  // A picture given without its mode goes to the top left.
  panel.SetBackgroundPicture(Solid(4, 4, kRed), PictureMode::kStretched);
  panel.SetBackgroundPicture(Solid(4, 4, kRed));
  EXPECT_EQ(panel.Look().picture_mode, PictureMode::kTopLeft);

  const std::string snapshot = panel.Snapshot();
  ASSERT_GE(snapshot.size(), 2u);
  EXPECT_EQ(snapshot.substr(0, 2), "BM");

  panel.Destroy();
  EXPECT_EQ(CallControlCommand(index, 2, 0, 0), 0) << "the entry is free";
  EXPECT_EQ(GetPropW(box, win32::property::kPanelBackground), nullptr) << "no stale picture left for children";
  EXPECT_EQ(panel.BufferDc(), nullptr);
}

TEST_F(PanelTest, NineGridFrameOnlyOnARoundedRectangle) {
  skin::core::NineGridImage image;
  image.Load(Solid(30, 30, kBlue));
  ASSERT_TRUE(image.IsLoaded());
  SkinPanel square, rounded;
  ASSERT_GT(square.Create(Box(0, 0, 50, 50), {.shape = PanelShape::kRectangle}, image), 0);
  EXPECT_FALSE(square.HasNineGrid());
  EXPECT_FALSE(square.SetNineGridImage(image));
  ASSERT_GT(rounded.Create(Box(60, 0, 50, 50), {}, image), 0);
  EXPECT_TRUE(rounded.HasNineGrid());
}

// What a full render leaves in the back buffer, probed where the shapes'
// geometry puts each part. Panels are 200 x 100 unless a case says else.
TEST_F(PanelTest, RenderDrawsShapePictureShadowBorderSeparatorAndGloss) {
  // Pictures as large as the place they are stretched to, so that no
  // scaling blurs their edges into what lies behind.
  const std::string red = Solid(200, 100, kRed);
  // 10 x 10: the left half red, the right half blue.
  const std::string halves =
      testpictures::MakePng(10, 10, [](int x, int) { return 0xFF000000u | (x < 5 ? kRed : kBlue); });
  struct Probe {
    int x, y;
    std::uint32_t rgb;
    int tolerance;
  };
  struct Case {
    const char* what;
    PanelOptions options;
    std::function<void(SkinPanel&)> then;
    int width, height;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"rectangle, stretched picture",
       {.shape = PanelShape::kRectangle, .picture = red, .picture_mode = PictureMode::kStretched},
       nullptr, 200, 100,
       {{0, 0, kRed, 8}, {199, 99, kRed, 8}, {100, 50, kRed, 8}}},
      {"rounded rectangle: the corner shows what lies behind",
       {.picture = red, .picture_mode = PictureMode::kStretched},
       nullptr, 200, 100,
       {{0, 0, kGrey, 8}, {199, 99, kGrey, 8}, {100, 50, kRed, 8}, {2, 50, kRed, 8}}},
      {"shadow all round: the picture fills the inner area (6, 6, 188, 88)",
       {.shape = PanelShape::kRectangle, .shadow_sides = shadow_side::kAll, .picture = Solid(188, 88, kRed),
        .picture_mode = PictureMode::kStretched},
       nullptr, 200, 100,
       {{6, 50, kRed, 8}, {193, 50, kRed, 8}, {100, 6, kRed, 8}, {100, 93, kRed, 8}, {100, 50, kRed, 8}}},
      {"border: black at alpha 150 on the edge, white at alpha 100 inside it",
       {.shape = PanelShape::kRectangle, .border = true, .picture = red, .picture_mode = PictureMode::kStretched},
       nullptr, 200, 100,
       // 224 * 105 / 255 = 92; 224 + 31 * 100 / 255 = 236, 16 + 239 * 100 / 255 = 110.
       {{0, 50, 0x5C0707, 12}, {199, 50, 0x5C0707, 12}, {1, 50, 0xEC6E6E, 12}, {100, 50, kRed, 8}}},
      {"rounded border on a panel as large as a page (its outlines cut into strips)",
       {.border = true},
       nullptr, 360, 250,
       // 128 * 105 / 255 = 52; 128 + 127 * 100 / 255 = 177. The corners stay
       // grey outside the rounding.
       {{0, 125, 0x353535, 8}, {359, 125, 0x353535, 8}, {180, 0, 0x353535, 8}, {180, 249, 0x353535, 8},
        {1, 125, 0xB2B2B2, 8}, {180, 1, 0xB2B2B2, 8}, {0, 0, kGrey, 0}, {359, 249, kGrey, 0}, {180, 125, kGrey, 0}}},
      {"tiled picture repeats from the inner area's corner",
       {.shape = PanelShape::kRectangle, .picture = halves, .picture_mode = PictureMode::kTiled},
       nullptr, 200, 100,
       {{2, 2, kRed, 8}, {7, 2, kBlue, 8}, {12, 12, kRed, 8}, {17, 12, kBlue, 8}, {197, 97, kBlue, 8}}},
      {"centred picture is measured from the client origin, not the shadow band",
       {.shape = PanelShape::kRectangle, .shadow_sides = shadow_side::kAll, .picture = Solid(40, 20, kRed),
        .picture_mode = PictureMode::kCentred},
       nullptr, 200, 100,
       // At ((188 - 40) / 2, (88 - 20) / 2) = (74, 34): 74..113 across, 34..53 down.
       {{74, 34, kRed, 8}, {113, 53, kRed, 8}, {100, 40, kRed, 8}, {72, 40, kGrey, 8}, {100, 56, kGrey, 8}}},
      {"a separator's picture is never drawn; its lines lie in a 4-pixel band",
       {.shape = PanelShape::kHorizontalSeparator, .line_colour = 0xFF0000, .picture = red,
        .picture_mode = PictureMode::kStretched},
       nullptr, 300, 21,
       {{150, 3, kGrey, 8}, {150, 17, kGrey, 8}}},
      {"gloss downwards: colour 1 at the top, colour 2 at the bottom",
       {.shape = PanelShape::kRectangle, .picture = red, .picture_mode = PictureMode::kStretched},
       [](SkinPanel& p) {
         p.SetStyle({.gloss_mode = 1, .gloss_colour_1 = 0xFFFFFF, .gloss_alpha_1 = 255, .gloss_colour_2 = 0,
                     .gloss_alpha_2 = 255});
       },
       200, 100,
       {{100, 0, 0xFFFFFF, 12}, {100, 99, 0x000000, 12}, {100, 50, 0x808080, 16}}},
      {"gloss 5 of white at 180 both ends: the same wash over the whole shape",
       {.shape = PanelShape::kRectangle, .picture = red, .picture_mode = PictureMode::kStretched},
       [](SkinPanel& p) {
         p.SetStyle({.gloss_mode = 5, .gloss_colour_1 = 0xFFFFFF, .gloss_alpha_1 = 180, .gloss_colour_2 = 0xFFFFFF,
                     .gloss_alpha_2 = 180});
       },
       200, 100,
       // 224 + 31 * 180 / 255 = 246, 16 + 239 * 180 / 255 = 185.
       {{1, 50, 0xF6B9B9, 10}, {100, 50, 0xF6B9B9, 10}, {198, 50, 0xF6B9B9, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND box = Box(20, 40, c.width, c.height);
    {
      SkinPanel panel;
      ASSERT_GT(panel.Create(box, c.options), 0);
      if (c.then) c.then(panel);
      Paint(box);
      ASSERT_NE(panel.BufferDc(), nullptr);
      for (const Probe& p : c.probes) {
        const std::uint32_t seen = PixelOf(panel.BufferDc(), p.x, p.y);
        EXPECT_TRUE(Near(seen, p.rgb, p.tolerance)) << p.x << "," << p.y << ": " << std::hex << seen;
      }
    }
    DestroyWindow(box);
  }
}

TEST_F(PanelTest, ShadowDarkensOnlyTheBandAndSeparatorLinesMixTheirColours) {
  HWND box = Box(20, 40, 200, 100);
  SkinPanel panel;
  ASSERT_GT(panel.Create(box, {.shape = PanelShape::kRectangle, .shadow_sides = shadow_side::kAll}), 0);
  Paint(box);
  // Black at the centre of a gradient that fades out at the edge: darker
  // than the grey inside the band, the inner area left as it was.
  for (const POINT at : {POINT{3, 50}, POINT{196, 50}, POINT{100, 3}, POINT{100, 96}}) {
    const std::uint32_t seen = PixelOf(panel.BufferDc(), at.x, at.y);
    EXPECT_LT(seen & 0xFF, 0x80u) << at.x << "," << at.y << ": " << std::hex << seen;
  }
  EXPECT_EQ(PixelOf(panel.BufferDc(), 100, 50), kGrey);
  panel.Destroy();

  // The line colour (blue, alpha 120) and the white line (alpha 100) lie
  // on the two rows about the middle of a 21-pixel band: 128 * 135 / 255 = 68,
  // 128 + 127 * 120 / 255 = 188; 128 + 127 * 100 / 255 = 178.
  HWND line = Box(20, 160, 300, 21);
  SkinPanel separator;
  ASSERT_GT(separator.Create(line, {.shape = PanelShape::kHorizontalSeparator, .line_colour = 0xFF0000}), 0);
  Paint(line);
  std::vector<std::uint32_t> column;
  for (int y = 0; y < 21; ++y) column.push_back(PixelOf(separator.BufferDc(), 150, y));
  const auto has = [&](std::uint32_t rgb) {
    for (int y = 8; y <= 12; ++y) {
      if (Near(column[y], rgb, 12)) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(0x4444BC)) << std::hex << column[9] << " " << column[10] << " " << column[11];
  EXPECT_TRUE(has(0xB2B2B2)) << std::hex << column[9] << " " << column[10] << " " << column[11];
  for (int y : {0, 5, 15, 20}) EXPECT_EQ(column[y], kGrey) << y;
}

// A control on a panel takes the panel's picture behind it, and a panel in
// a panel the outer one's; a coloured container tints what lies in it.
TEST_F(PanelTest, ChildrenTakeTheirBackgroundFromTheEnclosingPanel) {
  HWND box = Box(20, 40, 200, 100);
  HWND button = skin::core::MakeChild(box, BS_PUSHBUTTON, 30);  // at (10, 30), 80 x 20
  HWND inner = Box(120, 10, 60, 60, box);
  HWND inner_child = skin::core::MakeChild(inner, BS_PUSHBUTTON, 5);
  ASSERT_TRUE(button && inner && inner_child);
  // Left half red, right half blue, as large as the panel.
  const std::string halves =
      testpictures::MakePng(200, 100, [](int x, int) { return 0xFF000000u | (x < 100 ? kRed : kBlue); });
  SkinPanel outer, nested;
  ASSERT_GT(outer.Create(box, {.shape = PanelShape::kRectangle, .picture = halves,
                               .picture_mode = PictureMode::kStretched}),
            0);
  EXPECT_EQ(Property(box, win32::property::kShapeBox), 1) << "a panel with children is a container";
  EXPECT_EQ(GetPropW(box, win32::property::kEnclosingShapeBox), nullptr);
  const int w = Property(box, win32::property::kWindowIndex);
  EXPECT_GT(skin::core::FindSkinContainerIndex(w, box), 0);
  ASSERT_GT(nested.Create(inner, {.shape = PanelShape::kRectangle}), 0);
  EXPECT_EQ(GetPropW(inner, win32::property::kEnclosingShapeBox), box);
  Paint(box);
  Paint(inner);

  const RECT client{0, 0, 80, 20};
  HDC behind = skin::core::PaintParentBackground(button, client);
  ASSERT_NE(behind, nullptr);
  for (const POINT at : {POINT{5, 5}, POINT{70, 15}}) {
    EXPECT_EQ(PixelOf(behind, at.x, at.y), PixelOf(outer.BufferDc(), 10 + at.x, 30 + at.y)) << at.x;
    EXPECT_TRUE(Near(PixelOf(behind, at.x, at.y), kRed, 8)) << std::hex << PixelOf(behind, at.x, at.y);
  }
  skin::core::ReleaseMemoryDc(behind);

  // The nested panel shows the outer one's blue half behind it, and its
  // child the nested panel's picture.
  EXPECT_TRUE(Near(PixelOf(nested.BufferDc(), 30, 30), kBlue, 8)) << std::hex << PixelOf(nested.BufferDc(), 30, 30);
  behind = skin::core::PaintParentBackground(inner_child, client);
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(PixelOf(behind, 5, 5), PixelOf(nested.BufferDc(), 15, 10));
  skin::core::ReleaseMemoryDc(behind);

  // A skinned window inside the panel paints its own picture: what lies in
  // it does not look through it to the panel.
  HWND embedded = Box(10, 60, 100, 40, box);
  skin::core::ApplyWindowSkin(embedded, {});
  ASSERT_GT(skin::core::FindSkinWindowIndex(embedded), 0);
  HWND holder = Box(0, 0, 60, 30, embedded);
  ASSERT_NE(skin::core::MakeChild(holder, BS_PUSHBUTTON, 2), nullptr);
  EXPECT_EQ(skin::core::FindShapeBoxAncestor(holder), nullptr);
  EXPECT_EQ(skin::core::FindShapeBoxAncestor(button), box);

  // A container the skin registered before the panel stays registered
  // when the panel goes.
  HWND registered = Box(250, 40, 100, 100);
  ASSERT_NE(skin::core::MakeChild(registered, BS_PUSHBUTTON, 5), nullptr);
  skin::core::AttachSkinToContainer(registered, {});
  const int before = skin::core::FindSkinContainerIndex(w, registered);
  ASSERT_GT(before, 0);
  {
    SkinPanel over;
    ASSERT_GT(over.Create(registered), 0);
    EXPECT_EQ(Property(registered, win32::property::kShapeBox), 1);
  }
  EXPECT_EQ(skin::core::FindSkinContainerIndex(w, registered), before);
  EXPECT_EQ(GetPropW(registered, win32::property::kShapeBox), nullptr);

  // The panel gone, its children take the window's picture again, and the
  // skin no longer lists it among its containers.
  outer.Destroy();
  EXPECT_EQ(skin::core::FindSkinContainerIndex(w, box), 0);
  behind = skin::core::PaintParentBackground(button, client);
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(PixelOf(behind, 5, 5), kGrey);
  skin::core::ReleaseMemoryDc(behind);
}

TEST_F(PanelTest, AChildMadeAfterThePanelTakesThePanelsPictureOnceThereIsOne) {
  HWND box = Box(20, 40, 200, 100);
  SkinPanel panel;
  ASSERT_GT(panel.Create(box, {.shape = PanelShape::kRectangle, .picture = Solid(200, 100, kRed),
                               .picture_mode = PictureMode::kStretched}),
            0);
  EXPECT_EQ(GetPropW(box, win32::property::kShapeBox), nullptr);
  HWND button = skin::core::MakeChild(box, BS_PUSHBUTTON, 30);
  EXPECT_EQ(Property(box, win32::property::kShapeBox), 1) << "marked as the child is made";
  const RECT client{0, 0, 80, 20};
  // Before the panel's first paint there is no panel picture: the window's.
  HDC behind = skin::core::PaintParentBackground(button, client);
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(PixelOf(behind, 5, 5), kGrey);
  skin::core::ReleaseMemoryDc(behind);
  Paint(box);
  EXPECT_GT(skin::core::FindSkinContainerIndex(Property(box, win32::property::kWindowIndex), box), 0)
      << "registered at the first paint";
  behind = skin::core::PaintParentBackground(button, client);
  ASSERT_NE(behind, nullptr);
  EXPECT_TRUE(Near(PixelOf(behind, 5, 5), kRed, 8)) << std::hex << PixelOf(behind, 5, 5);
  skin::core::ReleaseMemoryDc(behind);
}

TEST_F(PanelTest, ContainersTintTheControlsInThemAndThemselves) {
  // Red (COLORREF 0x0000FF) at alpha 128 over the grey: 128 + 127 * 128 / 255 = 192, 128 * 127 / 255 = 64.
  constexpr std::uint32_t kTinted = 0xC04040;
  HWND holder = Box(10, 10, 120, 80);
  HWND inside = skin::core::MakeChild(holder, BS_PUSHBUTTON, 30);
  skin::core::AttachSkinToContainer(holder, {.background_color = 0x0000FF, .background_alpha = 128});
  HWND group = skin::core::MakeChild(host_, BS_GROUPBOX, 150, L"", 60);
  skin::core::AttachSkinToContainer(group, {.background_color = 0x0000FF, .background_alpha = 128});
  HWND tab = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 150, 10, 200, 120, host_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(L"page");
  SendMessageW(tab, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  RECT first{};
  SendMessageW(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  ASSERT_GT(first.bottom, 4);
  skin::core::AttachSkinToContainer(tab, {.background_color = 0x0000FF, .background_alpha = 128});
  const RECT small{0, 0, 40, 20};
  struct Case {
    const char* what;
    HWND control;
    RECT rect;
    std::optional<int> inset, radius;
    std::vector<std::pair<POINT, std::uint32_t>> probes;
  } cases[] = {
      {"a control inside a coloured container", inside, small, {}, {}, {{{1, 1}, kTinted}, {{39, 19}, kTinted}}},
      {"the container's own tint", holder, {0, 0, 120, 80}, {}, {}, {{{0, 0}, kTinted}, {{119, 79}, kTinted}}},
      {"rounded 1 pixel in, radius 5", holder, {0, 0, 120, 80}, 1, 5,
       {{{0, 0}, kGrey}, {{0, 40}, kGrey}, {{2, 40}, kTinted}, {{60, 40}, kTinted}}},
      {"a group box's tint starts below its caption", group, {0, 0, 80, 60}, {}, {},
       {{{40, 2}, kGrey}, {{40, 30}, kTinted}}},
      {"a tab control's tint lies on its page, below the row of tabs", tab, {0, 0, 200, 120}, {}, {},
       {{{100, first.bottom / 2}, kGrey}, {{100, 70}, kTinted}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HDC dc = skin::core::PaintParentBackground(c.control, c.rect, c.inset, c.radius);
    ASSERT_NE(dc, nullptr);
    for (const auto& [at, rgb] : c.probes) {
      EXPECT_TRUE(Near(PixelOf(dc, at.x, at.y), rgb, 10)) << at.x << "," << at.y << ": " << std::hex
                                                          << PixelOf(dc, at.x, at.y);
    }
    skin::core::ReleaseMemoryDc(dc);
  }
}

TEST_F(PanelTest, PicturesCaptionsAndHandlersCheckTheirIndices) {
  HWND box = Box(20, 40, 200, 100);
  SkinPanel panel;
  ASSERT_GT(panel.Create(box, {.shape = PanelShape::kRectangle}), 0);
  Paint(box);
  EXPECT_EQ(panel.AddPicture("", 0, 0, std::nullopt, std::nullopt, true), 0);
  EXPECT_EQ(panel.AddPicture(Solid(10, 8, kRed), 5, 6, std::nullopt, std::nullopt, true), 1);
  EXPECT_EQ(panel.PictureRect(1), (Rect{5, 6, 10, 8})) << "its own size";
  EXPECT_TRUE(Near(PixelOf(panel.BufferDc(), 9, 9), kRed, 8)) << "drawn at once";
  for (int index : {0, 2, -1}) {
    EXPECT_FALSE(panel.RedrawPicture(index)) << index;
    EXPECT_FALSE(panel.ModifyPicture(index, {.x = 1})) << index;
    EXPECT_EQ(panel.PictureRect(index), Rect{}) << index;
  }
  // Moved: the old place gets its background back.
  EXPECT_TRUE(panel.ModifyPicture(1, {.x = 50}));
  EXPECT_EQ(panel.PictureRect(1).x, 50);
  EXPECT_EQ(PixelOf(panel.BufferDc(), 9, 9), kGrey);
  EXPECT_TRUE(Near(PixelOf(panel.BufferDc(), 54, 9), kRed, 8));

  EXPECT_EQ(panel.AddCaption({.text = "abc"}), 1);
  const RECT r = panel.CaptionRect(1);
  EXPECT_EQ(r.bottom - r.top, 17) << "font size + 5";
  EXPECT_GT(r.right - r.left, 0) << "the measured text";
  EXPECT_EQ(panel.CaptionText(), "abc");
  for (int index : {0, 2}) {
    EXPECT_EQ(panel.CaptionText(index), "") << index;
    EXPECT_FALSE(panel.RedrawCaption(index)) << index;
    EXPECT_FALSE(panel.ModifyCaption(index, {.text = "x"})) << index;
  }
  EXPECT_TRUE(panel.ModifyCaption(1, {.text = "abcdef", .height = 30}));
  EXPECT_EQ(panel.CaptionRect(1).bottom - panel.CaptionRect(1).top, 30);
  EXPECT_GT(panel.CaptionRect(1).right - panel.CaptionRect(1).left, r.right - r.left) << "measured again";

  std::vector<std::pair<char, HWND>> heard;
  panel.SetHoverHandler([&](HWND w) { heard.emplace_back('h', w); });
  panel.SetLeaveHandler([&](HWND w) { heard.emplace_back('l', w); });
  SendMessageW(box, WM_MOUSEHOVER, 0, 0);
  SendMessageW(box, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(heard, (std::vector<std::pair<char, HWND>>{{'h', box}, {'l', box}}));
}

// Whether the panel's window holds a timer of that identifier (asking
// stops it).
bool TimerWasSet(HWND window, int index) {
  return KillTimer(window, static_cast<UINT_PTR>(AnimationTimerId(index))) != FALSE;
}

TEST_F(PanelTest, AnimationsRunOnTimersOfTheirOwnThatStopWithThePanel) {
  HWND box = Box(20, 40, 200, 100);
  // An opaque child over the left part of the first animation.
  ASSERT_NE(Box(0, 0, 8, 8, box), nullptr);
  SkinPanel panel;
  ASSERT_GT(panel.Create(box, {.shape = PanelShape::kRectangle}), 0);
  Paint(box);
  // Frames red, blue, red with no delay given: each waits the stand-in 70 ms.
  const std::string gif = testpictures::MakeGif(16, 16, {kRed, kBlue, kRed}, 0);
  EXPECT_EQ(panel.AddAnimation(gif, 0, 0), 1);
  EXPECT_EQ(panel.AddAnimation(gif, 40, 0), 2);
  EXPECT_EQ(panel.AddAnimation(gif, 80, 0, 20, 20), 3);
  EXPECT_EQ(panel.Animations().At(3)->timer_id, 196608);
  EXPECT_EQ(panel.Animations().At(1)->frame_count, 3);
  EXPECT_EQ(panel.Animations().At(1)->delays, (std::vector<int>{7, 7, 7}));

  // The ticks come: a frame whose picture gives no delay still runs.
  ASSERT_TRUE(PumpUntil([&] { return panel.Animations().At(1)->current_frame != 1; }));
  const std::uint32_t frame = PixelOf(panel.BufferDc(), 12, 12);
  EXPECT_TRUE(Near(frame, kRed, 8) || Near(frame, kBlue, 8)) << std::hex << frame;
  EXPECT_EQ(PixelOf(panel.BufferDc(), 3, 3), kGrey) << "never drawn over an opaque child";

  // Indices outside the list change nothing.
  for (int index : {0, 4, -1}) {
    EXPECT_FALSE(panel.PauseAnimation(index)) << index;
    EXPECT_FALSE(panel.ResumeAnimation(index)) << index;
    EXPECT_FALSE(panel.MoveAnimation({.x = 5}, index)) << index;
    EXPECT_FALSE(panel.RemoveAnimation(index)) << index;
  }
  EXPECT_EQ(panel.AddAnimation(gif, 0, 0, std::nullopt, std::nullopt, 5), -1);
  EXPECT_EQ(panel.AddAnimation("", 0, 0), -1);

  // Paused: no timer, the frame stays; resumed once, not twice.
  ASSERT_TRUE(panel.PauseAnimation(2));
  EXPECT_FALSE(TimerWasSet(box, 2));
  const int paused_at = panel.Animations().At(2)->current_frame;
  PumpUntil([&] { return panel.Animations().At(1)->current_frame == paused_at % 3 + 1; }, 30);
  EXPECT_EQ(panel.Animations().At(2)->current_frame, paused_at);
  EXPECT_TRUE(panel.ResumeAnimation(2));
  EXPECT_FALSE(panel.ResumeAnimation(2)) << "running already";
  EXPECT_TRUE(TimerWasSet(box, 2));

  // Moved while running, it runs on at its new place.
  EXPECT_TRUE(panel.MoveAnimation({.x = 120, .y = 50}, 3));
  EXPECT_EQ(panel.Animations().At(3)->x, 120);
  EXPECT_EQ(panel.Animations().At(3)->width, 20);
  EXPECT_TRUE(TimerWasSet(box, 3));
  EXPECT_EQ(PixelOf(panel.BufferDc(), 90, 10), kGrey) << "the old place shows the still picture";

  // Removed: its record is the next one reused, with its timer identifier.
  EXPECT_TRUE(panel.RemoveAnimation(2));
  EXPECT_EQ(panel.AddAnimation(gif, 60, 60), 2);
  EXPECT_EQ(panel.Animations().At(2)->timer_id, 131072);

  // Hidden, no timer runs; shown, each running one starts again.
  ShowWindow(box, SW_HIDE);
  for (int index : {1, 2}) EXPECT_FALSE(TimerWasSet(box, index)) << index;
  ShowWindow(box, SW_SHOWNA);
  for (int index : {1, 2}) EXPECT_TRUE(TimerWasSet(box, index)) << index;

  // Every timer stops with the panel, the window staying.
  ShowWindow(box, SW_HIDE);
  ShowWindow(box, SW_SHOWNA);
  panel.Destroy();
  for (int index : {1, 2, 3}) EXPECT_FALSE(TimerWasSet(box, index)) << index;
  {
    SkinPanel gone;
    ASSERT_GT(gone.Create(box), 0);
    EXPECT_EQ(gone.AddAnimation(gif, 0, 0), 1);
  }
  EXPECT_FALSE(TimerWasSet(box, 1)) << "a panel object that goes takes its timers";
}

}  // namespace
}  // namespace controls
