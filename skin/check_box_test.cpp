// Skinned check boxes on real windows: which buttons the attach takes, the
// glyph list cut from the program's strip, the painter's cells and text
// probed by pixels, and a skinned check box answering mouse and keyboard
// as a plain one does, with nothing left once its window is gone.
#include "skin/check_box.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "res/embedded.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/options.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_button.hpp"
#include "skin/skin_test_window.hpp"

namespace skin::core {
namespace {

constexpr unsigned kHot = 64;

bool Greenish(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return g > r + 40 && g > b + 40;
}

// A check box 80 x 20 drawn on grey; pixels as 0xAARRGGBB.
graphics::GfxBitmap Drawn(const ButtonLook& look, const CheckBoxFrame& frame = {}, const std::string& text = "8888") {
  graphics::GfxBitmap canvas;
  graphics::GfxGraphics g;
  EXPECT_TRUE(canvas.Create(80, 20));
  EXPECT_TRUE(g.FromImage(canvas));
  g.Clear(0xFF808080u);
  DrawGlyphCheckBox(g, 0, 0, 80, 20, look, frame, {.text = text}, GlyphImageList());
  return canvas;
}

int GreenPixels(graphics::GfxBitmap& b, int x_from, int x_to) {
  int n = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = x_from; x < x_to; ++x) n += Greenish(b.GetPixel(x, y) & 0xFFFFFF);
  }
  return n;
}

using CheckBoxTest = SkinWindowFixture;

TEST_F(CheckBoxTest, AttachTakesCheckBoxesAndAutomaticRadioButtonsOnce) {
  HWND w = MakeWindow();
  struct Child {
    DWORD style;
    int kind;  // 0: not taken; kContainer: taken by the containers' attach
  };
  constexpr int kContainer = 9;
  const Child children[] = {{BS_AUTOCHECKBOX, 5}, {BS_CHECKBOX, 5},   {BS_PUSHBOX, 5},     {BS_AUTORADIOBUTTON, 4},
                            {BS_AUTO3STATE, 0},   {BS_3STATE, 0},     {BS_RADIOBUTTON, 0}, {BS_GROUPBOX, kContainer},
                            {BS_OWNERDRAW, 0},    {BS_PUSHBUTTON, 1}, {BS_USERBUTTON, 1}};
  std::vector<HWND> buttons;
  int y = 0;
  for (const Child& c : children) buttons.push_back(MakeChild(w, c.style, y += 22));
  SendMessageW(buttons[0], BM_SETCHECK, BST_CHECKED, 0);
  ApplyWindowSkin(w, {});
  AttachSkinToCheckBoxesAndRadios(FindSkinWindowIndex(w), w);  // a second attach changes nothing
  // Push buttons (kind 1) are taken first, by their own attach; then the
  // check boxes and radio buttons in child order.
  std::vector<int> expected(buttons.size(), 0);
  int position = 0;
  for (bool push : {true, false}) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const int kind = children[i].kind;
      if (kind != 0 && kind != kContainer && (kind == 1) == push) expected[i] = ++position;
    }
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    const Child& c = children[i];
    if (c.kind == kContainer) {  // the window's first container, no button
      EXPECT_EQ(Property(buttons[i], win32::property::kOwnIndex), 1);
      EXPECT_EQ(FindSkinButton(buttons[i]), nullptr);
      continue;
    }
    EXPECT_EQ(Property(buttons[i], win32::property::kOwnIndex), expected[i]);
    EXPECT_EQ(Property(buttons[i], win32::property::kWindowIndex), c.kind ? 1 : 0);
    EXPECT_EQ(Property(buttons[i], win32::property::kGlyphCheckBox), c.kind == 5 ? 1 : 0);
    if (c.kind < 4) continue;  // push buttons: their own tests
    const SkinButtonRecord* entry = FindSkinButton(buttons[i]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(static_cast<int>(entry->kind), c.kind);
    EXPECT_EQ(entry->checked_at_attach, i == 0);
    EXPECT_EQ(entry->text, "8888");
    EXPECT_EQ(entry->parent, w);
    EXPECT_EQ(Property(buttons[i], win32::property::kDisabledTextColour), 0x606060);
    EXPECT_EQ(GetWindowLongPtrW(buttons[i], GWL_STYLE) & 0xF, static_cast<LONG_PTR>(c.style));  // style untouched
  }
  // The first one filled the blank entry: one entry per taken button.
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kButtons).Count(), position);

  SetSkinControlOptions(false, std::nullopt, std::nullopt);
  HWND w2 = MakeWindow();
  HWND late = MakeChild(w2, BS_AUTOCHECKBOX, 10);
  ApplyWindowSkin(w2, {});
  EXPECT_EQ(Property(late, win32::property::kOwnIndex), 0);  // auto-attach off: no entry, no mark
  EXPECT_EQ(Property(late, win32::property::kGlyphCheckBox), 0);
  ResetSkinModuleOptions();
}

TEST_F(CheckBoxTest, GlyphListHoldsTheSixCellsOfTheProgramsStrip) {
  ASSERT_EQ(GlyphImageList().Count(), 6);
  EXPECT_EQ(GlyphImageList().TotalWidth(), 131);
  EXPECT_EQ(GlyphImageList().Height(), 16);
  for (int i = 1; i <= 6; ++i) {
    graphics::GfxBitmap cell;
    ASSERT_TRUE(cell.FromBytes(GlyphImageList().GetImageBytes(i))) << i;
    EXPECT_EQ(cell.GetWidth(), 21u) << i;
    EXPECT_EQ(cell.GetHeight(), 16u) << i;
    EXPECT_EQ(GlyphImageList().ImageWidth(i), 21) << i;
    EXPECT_EQ(GlyphImageList().ImageHeight(i), 16) << i;
  }
  graphics::GfxBitmap hover_box;
  ASSERT_TRUE(hover_box.FromBytes(GlyphImageList().GetImageBytes(kGlyphHoverBox)));
  EXPECT_EQ(hover_box.GetPixel(2, 2), 0xFF83929Du);  // its border, not a separator's magenta
  EXPECT_EQ(hover_box.GetPixel(8, 8), 0xFFE6EAEDu);
  for (int outside : {0, 7, -1}) EXPECT_TRUE(GlyphImageList().GetImageBytes(outside).empty()) << outside;

  controls::ImageList other;
  EXPECT_EQ(other.Load("no picture"), 0);
  EXPECT_TRUE(other.GetImageBytes(1).empty());
}

TEST_F(CheckBoxTest, PainterDrawsTheCellOfEachLookAndTheTextAfterIt) {
  // The box cell stands at (0, 2) in a 20-pixel-high box: its fill at (8, 10).
  struct Case {
    const char* name;
    ButtonLook look;
    std::uint32_t fill;
  };
  const Case cases[] = {
      {"hover: the opaque light box", {.hover = true}, 0xFFE6EAEDu},
      {"disabled: the grey-blue box", {.disabled = true}, 0xFFD0D8DDu},
      {"pressed under the mouse: the hover box", {.hover = true, .pressed = true}, 0xFFE6EAEDu},
  };
  for (const Case& c : cases) {
    graphics::GfxBitmap b = Drawn(c.look);
    EXPECT_EQ(b.GetPixel(8, 10), c.fill) << c.name;
    EXPECT_EQ(b.GetPixel(1, 3), 0xFF808080u) << c.name;  // left of the box: the background
  }
  // The normal box is translucent: the grey shows through a lighter fill.
  graphics::GfxBitmap plain = Drawn({});
  const std::uint32_t fill = plain.GetPixel(8, 10) & 0xFF;
  EXPECT_GT(fill, 0xC0u);
  EXPECT_LT(fill, 0xE9u);
  EXPECT_EQ(GreenPixels(plain, 0, 17), 0);

  graphics::GfxBitmap checked = Drawn({.checked = true});
  EXPECT_GT(GreenPixels(checked, 0, 17), 10);  // the mark over the box
  EXPECT_GT(GreenPixels(checked, 13, 17), 0);  // up to its right tip

  // Animation: frame 0 is the empty box, frame 4 a mark at half size in
  // the middle of the cell, frame 1 the large mark reaching further out.
  graphics::GfxBitmap empty_box = Drawn({.checked = true}, {true, 0});
  EXPECT_EQ(GreenPixels(empty_box, 0, 21), 0);
  graphics::GfxBitmap small = Drawn({}, {true, 4});
  EXPECT_GT(GreenPixels(small, 0, 21), 0);
  EXPECT_EQ(GreenPixels(small, 13, 21), 0);
  EXPECT_EQ(GreenPixels(small, 0, 6), 0);
  graphics::GfxBitmap large = Drawn({}, {true, 1});
  EXPECT_GT(GreenPixels(large, 15, 18), 0);

  // The text starts after the glyph, at x = 17.
  int first_ink = -1;
  for (int x = 16; x < 80 && first_ink < 0; ++x) {
    for (int y = 0; y < 20; ++y) {
      if ((plain.GetPixel(x, y) & 0xFF) < 0x40) {
        first_ink = x;
        break;
      }
    }
  }
  EXPECT_GE(first_ink, 17);
  EXPECT_LE(first_ink, 20);
}

TEST_F(CheckBoxTest, CheckMarkGlyphIsTheProgramsMarkInTheAccent) {
  graphics::GfxBitmap glyph;
  ASSERT_TRUE(glyph.FromBytes(BuildCheckMarkGlyph()));
  EXPECT_EQ(glyph.GetWidth(), 13u);
  EXPECT_EQ(glyph.GetHeight(), 12u);
  EXPECT_EQ(glyph.GetPixel(9, 3), 0xA4077836u);  // (59, 152, 63) becomes (7, 120, 54) at alpha 164
  EXPECT_EQ(glyph.GetPixel(8, 2), 0x241DACBCu);  // the near-white ring a faint halo
  EXPECT_EQ(glyph.GetPixel(0, 0), 0x00FFFFFFu);  // pure white keeps colour and alpha
  SkinModuleOptions().accent_color = 0x0000FF;   // red: green and blue go
  ASSERT_TRUE(glyph.FromBytes(BuildCheckMarkGlyph()));
  EXPECT_EQ(glyph.GetPixel(9, 3), 0xA43B0000u);
  ResetSkinModuleOptions();
}

// Counts the clicks a parent hears from its buttons.
struct ClickCounter {
  int clicks = 0;
  win32::SubclassId id = 0;
  explicit ClickCounter(HWND parent) {
    id = win32::Subclass(parent, [this](const win32::WindowMessage& m) {
      if (m.msg == WM_COMMAND && HIWORD(m.wparam) == BN_CLICKED) ++clicks;
      return win32::CallNext(m);
    });
  }
};

TEST_F(CheckBoxTest, SkinnedCheckBoxAnswersInputAsAPlainOneAndShowsIt) {
  HWND w = MakeWindow();
  HWND box = MakeChild(w, BS_AUTOCHECKBOX, 10);
  SkinWindowRecord& record = SkinWithGreyPicture(w);
  HWND plain_window = MakeWindow();
  HWND plain = MakeChild(plain_window, BS_AUTOCHECKBOX, 10);
  ClickCounter skinned_clicks(w), plain_clicks(plain_window);
  ASSERT_NE(FindSkinButton(box), nullptr);
  ASSERT_EQ(FindSkinButton(plain), nullptr);

  const RECT at = GetWindowRectInSkinWindow(box);
  auto shown = [&](int x, int y) {
    const COLORREF c = GetPixel(record.composite_dc, at.left + x, at.top + y);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  };
  auto mark_shown = [&] {
    int n = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 17; ++x) n += Greenish(shown(x, y));
    }
    return n > 5;
  };
  const int dcs = RegisteredMemoryDcCount();
  // The skinned box gets the input (and is probed in between); the plain
  // one then gets the same and must end in the same state.
  struct Input {
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
  };
  std::vector<Input> inputs;
  auto send = [&](UINT msg, WPARAM wparam, LPARAM lparam) {
    SendMessageW(box, msg, wparam, lparam);
    inputs.push_back({msg, wparam, lparam});
  };
  auto same_state = [&](const char* step) {
    for (const Input& i : inputs) SendMessageW(plain, i.msg, i.wparam, i.lparam);
    inputs.clear();
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), SendMessageW(plain, BM_GETCHECK, 0, 0)) << step;
    EXPECT_EQ(skinned_clicks.clicks, plain_clicks.clicks) << step;
  };

  SendMessageW(box, WM_PAINT, 0, 0);  // its window is hidden: no paint would come by itself
  EXPECT_EQ(shown(1, 3), 0x808080u);  // the window's picture around the glyph
  EXPECT_FALSE(mark_shown());
  const std::uint32_t normal = shown(8, 10);
  EXPECT_NE(normal, 0x808080u);  // the translucent box

  send(WM_MOUSEMOVE, 0, MAKELPARAM(5, 10));
  EXPECT_EQ(shown(8, 10), 0xE6EAEDu);  // under the mouse: the light box

  // The left button goes down: still unchecked, but the animation ends on
  // the mark it grows; on release the check is set and stays shown.
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(mark_shown());
  send(WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(mark_shown());
  same_state("first click");
  EXPECT_EQ(skinned_clicks.clicks, 1);

  // Clearing: the animation ends on the empty box while still checked.
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(mark_shown());
  send(WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
  EXPECT_FALSE(mark_shown());
  same_state("second click");

  // A double click is two clicks, as on the plain box.
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
  send(WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 10));
  send(WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
  same_state("double click");
  EXPECT_FALSE(mark_shown());

  // A release outside the box clicks nothing.
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
  send(WM_LBUTTONUP, 0, MAKELPARAM(300, 10));
  same_state("released outside");

  // The space bar, and the application setting the check.
  send(WM_KEYDOWN, VK_SPACE, 0);
  send(WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(mark_shown(), SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED);
  same_state("space");
  send(BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_FALSE(mark_shown());
  same_state("set by the program");
  send(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(shown(8, 10), normal);

  // A disabled box is drawn as such.
  EnableWindow(box, FALSE);
  PaintSkinButton(box, 0);
  EXPECT_EQ(shown(8, 10), 0xD0D8DDu);
  EnableWindow(box, TRUE);

  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);  // every paint gave its DC back
  const win32::SubclassId subclass = FindSkinButton(box)->subclass;
  DestroyWindow(w);
  EXPECT_EQ(SkinWindowCount(), 0);
  EXPECT_FALSE(win32::IsSubclassed(box, subclass));
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs - 2);  // the window's own picture DCs went with its record
}

TEST_F(CheckBoxTest, ThePlainLookNeverStaysOnScreen) {
  // What the control's own procedure draws straight onto the screen is
  // painted over at once: the screen shows what the composition holds.
  HWND w = MakeWindow();
  HWND box = MakeChild(w, BS_AUTOCHECKBOX, 10);
  HWND radio = MakeChild(w, BS_AUTORADIOBUTTON, 40);
  SkinWindowRecord& record = SkinWithGreyPicture(w);
  ShowWindow(w, SW_SHOWNOACTIVATE);
  UpdateWindow(w);
  struct Step {
    const char* name;
    std::function<void(HWND)> act;
  };
  const Step steps[] = {
      {"text", [](HWND b) { SendMessageW(b, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"新号")); }},
      {"pushed", [](HWND b) { SendMessageW(b, BM_SETSTATE, TRUE, 0); }},
      {"released", [](HWND b) { SendMessageW(b, BM_SETSTATE, FALSE, 0); }},
      {"focus", [](HWND b) { SetFocus(b); }},
      {"disabled", [](HWND b) { EnableWindow(b, FALSE); }},
      {"enabled", [](HWND b) { EnableWindow(b, TRUE); }},
      {"click released outside",
       [](HWND b) {
         SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
         SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(300, 10));
       }},
  };
  for (HWND control : {box, radio}) {
    const RECT at = GetWindowRectInSkinWindow(control);
    win32::WindowDc dc(control);
    for (const Step& step : steps) {
      step.act(control);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      for (auto [x, y] : {std::pair{8, 10}, std::pair{6, 10}, std::pair{30, 10}}) {
        EXPECT_EQ(GetPixel(dc, x, y), GetPixel(record.composite_dc, at.left + x, at.top + y))
            << step.name << " at " << x << "," << y << (control == box ? " (check box)" : " (radio button)");
      }
    }
  }
}

}  // namespace
}  // namespace skin::core
