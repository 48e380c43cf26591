// The custom scroll bar embedded in a host window of the test's own: where
// it stands, what the host's mouse messages do to it, its repeat timer,
// the hidden bar, letting go of the host, and its looks probed by pixels.
// When SKIN_SHOTS names a folder, the looks are saved there as pictures.
#include "controls/scrollbar/scroll_bar.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/gdiplus.hpp"
#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/core/options.hpp"

namespace controls {
namespace {

// What reached the host's own procedure.
std::vector<UINT> g_reached;

LRESULT CALLBACK HostProcedure(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_LBUTTONDOWN || msg == WM_MOUSEWHEEL || msg == WM_MOUSEMOVE) g_reached.push_back(msg);
  return DefWindowProcW(window, msg, wparam, lparam);
}

// A borderless host 300 x 220: its window rectangle is its client area.
HWND MakeHost() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = L"ScrollBarTestHost";
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(WS_EX_TOOLWINDOW, L"ScrollBarTestHost", L"", WS_POPUP, 40, 40, 300, 220, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Milliseconds on the system's clock.
ULONGLONG Now() { return GetTickCount64(); }

void Pump(ULONGLONG milliseconds) {
  const ULONGLONG end = Now() + milliseconds;
  while (Now() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
}

struct Change {
  HWND host;
  int position;
  bool operator==(const Change&) const = default;
};

class ScrollBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { token_ = graphics::StartGdiplus(); }
  static void TearDownTestSuite() { graphics::StopGdiplus(); }
  void SetUp() override {
    ASSERT_NE(token_, 0u) << "GDI+ did not start";
    skin::core::ResetSkinModuleOptions();
    g_reached.clear();
    host_ = MakeHost();
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(host_)) DestroyWindow(host_);
  }

  // The bar of the cases: range 0 to 100, page 10, 200 high (its track
  // 200 - 2 x 15 - 30 = 140 pixels), on a dark grey back.
  void Embed(ScrollBar& bar, int position) {
    ASSERT_GT(bar.Create(host_, {.minimum = 0, .back_colour = 0x404040}), 0);
    bar.SetBarHeight(200);
    bar.SetParameters({.page_step = 10, .position = position});
    bar.Redraw();
    bar.SetChangeHandler([this](HWND host, int position) { changes_.push_back({host, position}); });
  }

  HWND host_ = nullptr;
  std::vector<Change> changes_;
  static inline std::uintptr_t token_ = 0;
};

TEST_F(ScrollBarTest, StandsAtTheHostsRightEdgeAndBindsOnce) {
  ScrollBar bar;
  const int index = bar.Create(host_, {.minimum = 0});
  ASSERT_GT(index, 0);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropW(host_, win32::property::kScrollBarIndex)), index);
  EXPECT_EQ(bar.Create(host_), 0) << "bound already";
  ScrollBar none;
  EXPECT_EQ(none.Create(nullptr), 0);

  bar.SetBarHeight(200);
  bar.Redraw();
  // Position 1 of 0..100: the thumb one step (1.4 pixels, cut to 1) below
  // the up arrow.
  const std::array<PixelRect, 4> rects = bar.PartRects();
  EXPECT_EQ(rects[0], (PixelRect{282, 2, 299, 202}));  // the bar: x 282 to 299
  EXPECT_EQ(rects[1], (PixelRect{283, 2, 298, 17}));   // the up arrow: 15 x 15 at x 283
  EXPECT_EQ(rects[2], (PixelRect{283, 186, 298, 201}));
  EXPECT_EQ(rects[3], (PixelRect{283, 18, 298, 48}));

  // A host with a border of 3 keeps the bar inside it.
  SetPropW(host_, win32::property::kBorderWidth, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(3)));
  bar.Redraw();
  EXPECT_EQ(bar.PartRects()[0], (PixelRect{279, 5, 296, 205}));
}

TEST_F(ScrollBarTest, PressesScrollAndTellTheHostEveryTime) {
  struct Case {
    const char* name;
    int position;
    int x, y;
    int after;
    bool told;
  };
  const Case cases[] = {
      {"track below the thumb pages to the maximum", 95, 290, 183, 100, true},
      {"track above the thumb pages back", 50, 290, 60, 40, true},
      {"up arrow", 50, 290, 5, 49, true},
      {"down arrow", 50, 290, 195, 51, true},
      {"up arrow at the minimum: unchanged, still told", 0, 290, 5, 0, true},
      {"thumb: a drag begins, nothing moves", 50, 290, 100, 50, false},
      {"left of the bar: not the bar's", 50, 100, 100, 50, false},
  };
  for (const Case& c : cases) {
    ScrollBar bar;
    Embed(bar, c.position);
    changes_.clear();
    g_reached.clear();
    SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    SendMessageW(host_, WM_LBUTTONUP, 0, At(c.x, c.y));
    EXPECT_EQ(bar.Position(), c.after) << c.name;
    const std::vector<Change> told = c.told ? std::vector<Change>{{host_, c.after}} : std::vector<Change>{};
    EXPECT_EQ(changes_, told) << c.name;
    EXPECT_EQ(g_reached, std::vector<UINT>{WM_LBUTTONDOWN}) << c.name << ": the host's own procedure hears it too";
    bar.Destroy();
  }
  // At the maximum the thumb covers the track's end: a further page
  // forward (the held press repeating) stays there and still tells.
  ScrollBar bar;
  Embed(bar, 100);
  changes_.clear();
  EXPECT_FALSE(bar.Scroll(ScrollAction::kPage, 1));
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_EQ(changes_, (std::vector<Change>{{host_, 100}}));
}

TEST_F(ScrollBarTest, ThumbFollowsTheDraggingPointer) {
  ScrollBar bar;
  Embed(bar, 0);  // thumb 17 to 47
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(290, 20));
  SendMessageW(host_, WM_MOUSEMOVE, MK_LBUTTON, At(290, 90));
  // 70 down: thumb top 87, position 101 / 140 x (87 - 16) = 51.2.
  EXPECT_EQ(bar.Position(), 51);
  EXPECT_EQ(bar.PartRects()[3].top, 87);
  EXPECT_EQ(bar.HotPart(), ScrollPart::kThumb);
  SendMessageW(host_, WM_MOUSEMOVE, MK_LBUTTON, At(290, 500));  // far below, outside the host
  EXPECT_EQ(bar.Position(), 100);
  SendMessageW(host_, WM_LBUTTONUP, 0, At(290, 500));
  SendMessageW(host_, WM_MOUSEMOVE, 0, At(290, 20));
  EXPECT_EQ(bar.Position(), 100) << "released: moves drag nothing";
  EXPECT_EQ(changes_, (std::vector<Change>{{host_, 51}, {host_, 100}}));
}

TEST_F(ScrollBarTest, WheelStepsALine) {
  ScrollBar bar;
  Embed(bar, 0);
  bar.SetParameters({.line_step = 24});
  struct Notch {
    short delta;
    int after;
  };
  const Notch notches[] = {{-120, 24}, {0, 48}, {120, 24}, {240, 0}, {120, 0}};
  for (const Notch& n : notches) {
    SendMessageW(host_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(n.delta)), At(290, 100));
    EXPECT_EQ(bar.Position(), n.after) << "delta " << n.delta;
  }
  EXPECT_EQ(changes_.size(), 5u);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsFirstAfter150MsThenEvery10AndStopsOnRelease) {
  ScrollBar bar;
  Embed(bar, 0);
  std::vector<ULONGLONG> steps;
  bar.SetChangeHandler([&steps](HWND, int) { steps.push_back(Now()); });
  const ULONGLONG pressed = Now();
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(290, 195));  // the down arrow
  ASSERT_EQ(steps.size(), 1u) << "the press steps at once";
  Pump(450);
  ASSERT_GE(steps.size(), 3u);
  const ULONGLONG first_repeat = steps[1] - pressed;
  EXPECT_GE(first_repeat, 140u) << "the first repeat waits";
  EXPECT_LT(first_repeat, 300u);
  // The later ones follow quickly: in the 300 ms after the first repeat a
  // 10 ms timer steps many times, a 150 ms one twice at most.
  EXPECT_GE(steps.size(), 8u);
  EXPECT_EQ(bar.Position(), static_cast<int>(steps.size()));

  SendMessageW(host_, WM_LBUTTONUP, 0, At(290, 195));
  EXPECT_FALSE(KillTimer(host_, ScrollBar::kRepeatTimer)) << "the release stops the timer";
  const int released_at = bar.Position();
  Pump(60);
  EXPECT_EQ(bar.Position(), released_at);
}

TEST_F(ScrollBarTest, HiddenBarNeitherPaintsNorTakesInput) {
  ScrollBar bar;
  Embed(bar, 50);
  bar.SetShown(false);
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(290, 183));
  SendMessageW(host_, WM_LBUTTONUP, 0, At(290, 183));
  SendMessageW(host_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(290, 100));
  SendMessageW(host_, WM_MOUSEMOVE, 0, At(290, 100));
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(bar.HitTest(290, 100), ScrollPart::kNowhere);
  EXPECT_EQ(bar.HotPart(), ScrollPart::kNowhere);
  EXPECT_EQ(g_reached, (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_MOUSEMOVE}));

  graphics::GfxBitmap canvas;
  graphics::GfxGraphics g;
  ASSERT_TRUE(canvas.Create(300, 220));
  ASSERT_TRUE(g.FromImage(canvas));
  g.Clear(0xFF808080u);
  bar.DrawInto(g);
  for (int x = 280; x < 300; ++x) EXPECT_EQ(canvas.GetPixel(x, 100), 0xFF808080u) << x;

  bar.SetShown(true);
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(290, 183));
  SendMessageW(host_, WM_LBUTTONUP, 0, At(290, 183));
  EXPECT_EQ(bar.Position(), 60) << "shown again, it pages";
}

TEST_F(ScrollBarTest, LetsGoOfItsHostWhenDetachedDestroyedOrGone) {
  enum class End { kDestroy, kHostDestroyed, kBarGone };
  for (End end : {End::kDestroy, End::kHostDestroyed, End::kBarGone}) {
    SCOPED_TRACE(static_cast<int>(end));
    if (!IsWindow(host_)) host_ = MakeHost();
    auto bar = std::make_unique<ScrollBar>();
    Embed(*bar, 0);
    SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(290, 195));  // the repeat runs
    changes_.clear();
    switch (end) {
      case End::kDestroy:
        bar->Destroy();
        break;
      case End::kHostDestroyed:
        DestroyWindow(host_);
        EXPECT_FALSE(bar->Bound());
        break;
      case End::kBarGone:
        bar.reset();
        break;
    }
    if (IsWindow(host_)) {
      EXPECT_FALSE(KillTimer(host_, ScrollBar::kRepeatTimer)) << "the timer stopped with the bar";
      // The host's messages reach its own procedure and nothing else.
      g_reached.clear();
      SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(290, 195));
      SendMessageW(host_, WM_TIMER, ScrollBar::kRepeatTimer, 0);
      SendMessageW(host_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(290, 100));
      EXPECT_EQ(g_reached, (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEWHEEL}));
      Pump(200);
    }
    EXPECT_TRUE(changes_.empty());
    if (bar) {
      // Unbound, it may take a host again.
      EXPECT_FALSE(bar->Bound());
      if (!IsWindow(host_)) host_ = MakeHost();
      EXPECT_GT(bar->Create(host_), 0);
      bar->Destroy();
    }
  }
}

// Pixels as 0xRRGGBB.
struct Rgb {
  int r, g, b;
};
Rgb RgbOf(std::uint32_t argb) {
  return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF)};
}
::testing::AssertionResult Near(std::uint32_t argb, Rgb want, int tolerance = 12) {
  const Rgb got = RgbOf(argb);
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

void Keep(graphics::GfxImage& picture, const char* name) {
  const char* folder = std::getenv("SKIN_SHOTS");
  if (!folder) return;
  std::filesystem::create_directories(folder);
  std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
      << picture.SaveToBytes(graphics::kImageFormatPng);
}

TEST_F(ScrollBarTest, LooksOfEachStateWithTheColoursTheyAreMadeOf) {
  ScrollBar bar;
  Embed(bar, 0);  // thumb 17 to 47
  graphics::GfxBitmap canvas;
  ASSERT_TRUE(canvas.Create(300, 220));
  auto drawn = [&](const char* shot) {
    graphics::GfxGraphics g;
    EXPECT_TRUE(g.FromImage(canvas));
    g.Clear(0xFF808080u);
    bar.DrawInto(g);
    g.Delete();
    Keep(canvas, shot);
  };
  // The dark grey back (64) under white rising from alpha 40 at the bar's
  // left to 80 at its right: at x 290 about alpha 60, 64 + 191 x 60 / 255.
  drawn("scroll-bar-normal.png");
  const std::uint32_t track = canvas.GetPixel(290, 120);
  EXPECT_TRUE(Near(track, {109, 109, 109}));
  EXPECT_EQ(canvas.GetPixel(281, 120), 0xFF808080u) << "left of the bar: untouched";
  // The thumb at rest: the accent (34, 202, 221) at alpha 50 towards its
  // right, then white up to alpha 150, over the track's 118 at x 295.
  const std::uint32_t thumb = canvas.GetPixel(295, 30);
  EXPECT_TRUE(Near(thumb, {181, 195, 196}));
  // An arrow at rest: only its outline and chevron over the track; near
  // its corner the track shows (x 285: alpha 48, 100).
  const std::uint32_t arrow = canvas.GetPixel(285, 4);
  EXPECT_TRUE(Near(arrow, {100, 100, 100}));

  SendMessageW(host_, WM_MOUSEMOVE, 0, At(290, 30));
  ASSERT_EQ(bar.HotPart(), ScrollPart::kThumb);
  drawn("scroll-bar-hovered.png");
  // Lit: white at alpha 100, then white to the accent at alpha 150.
  EXPECT_TRUE(Near(canvas.GetPixel(295, 30), {115, 193, 202}));
  EXPECT_TRUE(Near(canvas.GetPixel(290, 120), {109, 109, 109})) << "the track stays";

  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(290, 5));
  ASSERT_EQ(bar.HotPart(), ScrollPart::kUpArrow);
  drawn("scroll-bar-pressed-arrow.png");
  SendMessageW(host_, WM_LBUTTONUP, 0, At(290, 5));
  // White at alpha 180 over the track, the accent at alpha 28 at y 4.
  EXPECT_TRUE(Near(canvas.GetPixel(285, 4), {190, 208, 210}));
  EXPECT_TRUE(Near(canvas.GetPixel(295, 30), {181, 195, 196})) << "the thumb is at rest again";

  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, At(290, 20));
  SendMessageW(host_, WM_MOUSEMOVE, MK_LBUTTON, At(290, 90));
  drawn("scroll-bar-dragging.png");
  SendMessageW(host_, WM_LBUTTONUP, 0, At(290, 90));
  // The thumb stands at 87 now: the lit thumb there, the track where it was.
  EXPECT_TRUE(Near(canvas.GetPixel(295, 100), {115, 193, 202}));
  EXPECT_TRUE(Near(canvas.GetPixel(290, 30), {109, 109, 109}));
}

TEST_F(ScrollBarTest, RepaintsItsOwnColumnOnTheHostsWindow) {
  ScrollBar bar;
  Embed(bar, 0);
  ShowWindow(host_, SW_SHOWNOACTIVATE);
  UpdateWindow(host_);
  Pump(50);
  auto shown = [&](int x, int y) {
    win32::WindowDc dc(host_);
    const COLORREF c = GetPixel(dc, x, y);
    return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
  };
  bar.Redraw();
  // The back colour is opaque: the same pixels as drawn into the host's
  // own picture.
  EXPECT_TRUE(Near(shown(290, 120), {109, 109, 109}, 14));
  EXPECT_TRUE(Near(shown(295, 30), {181, 195, 196}, 14));
  SendMessageW(host_, WM_MOUSEMOVE, 0, At(290, 30));
  EXPECT_TRUE(Near(shown(295, 30), {115, 193, 202}, 14)) << "lit at once";

  // The host's window with the lit thumb, as the screen shows it.
  {
    win32::WindowDc dc(host_);
    win32::MemoryDc memory(dc);
    win32::Bitmap bitmap(CreateCompatibleBitmap(dc, 300, 220));
    HGDIOBJ old = SelectObject(memory, bitmap.get());
    BitBlt(memory, 0, 0, 300, 220, dc, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    graphics::GfxBitmap picture;
    if (picture.FromHBitmap(bitmap.get())) Keep(picture, "scroll-bar-on-host.png");
  }
  SendMessageW(host_, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(bar.HotPart(), ScrollPart::kNowhere);
  EXPECT_TRUE(Near(shown(295, 30), {181, 195, 196}, 14)) << "at rest once the pointer is gone";
}

}  // namespace
}  // namespace controls
