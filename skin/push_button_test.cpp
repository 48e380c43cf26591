// Skinned push buttons on real windows: which buttons the attach takes, the
// shared procedure's bookkeeping, a button that refuses the subclass, the
// kinds chosen per button, and the painters' looks (through the window's
// WM_DRAWITEM and the procedure's hover repaints) probed on the window's
// composed picture; the hover fade's steps and its end with the window.
#include "skin/push_button.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <thread>

#include "platform/gui/test_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/accent_button.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/options.hpp"
#include "skin/fade_engine.hpp"
#include "skin/skin_test_window.hpp"

namespace skin::core {
namespace {

class PushButtonTest : public SkinWindowFixture {
 protected:
  // A skinned window whose background picture is grey, as the painters see it.
  SkinWindowRecord& Skin(HWND w) { return SkinWithGreyPicture(w); }
};

// Waits while answering the messages other threads send to this thread's windows.
void WaitPumping(HANDLE event) {
  while (MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT | QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

TEST_F(PushButtonTest, AttachTakesPlainPushButtonsOnceAndMakesThemOwnerDrawn) {
  HWND w = MakeWindow();
  struct Child {
    DWORD style;
    bool taken;
  };
  const Child children[] = {{BS_PUSHBUTTON, true}, {BS_DEFPUSHBUTTON, true}, {BS_USERBUTTON, true},
                            {BS_OWNERDRAW, false}, {BS_AUTOCHECKBOX, false}, {BS_GROUPBOX, false},
                            {BS_PUSHBOX, false},   {BS_RADIOBUTTON, false}};
  std::vector<HWND> buttons;
  int y = 0;
  for (const Child& c : children) buttons.push_back(MakeChild(w, c.style, y += 26));
  SetSkinControlOptions(false, std::nullopt, std::nullopt);  // the skin takes no check box: only the attach below
  Skin(w);
  ResetSkinModuleOptions();
  const int index = FindSkinWindowIndex(w);
  AttachSkinToPushButtons(index, w);
  AttachSkinToPushButtons(index, w);
  int position = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int expected = children[i].taken ? ++position : 0;
    EXPECT_EQ(FindSkinButtonIndex(index, buttons[i]), expected) << i;
    EXPECT_EQ(Property(buttons[i], win32::property::kOwnIndex), expected) << i;
    if (!children[i].taken) continue;
    EXPECT_EQ(GetWindowLongPtrW(buttons[i], GWL_STYLE) & BS_OWNERDRAW, BS_OWNERDRAW) << i;
    EXPECT_EQ(Property(buttons[i], win32::property::kDisabledTextColour), 0x606060) << i;
    EXPECT_EQ(FindSkinButton(buttons[i])->kind, SkinButtonKind::kAnimated) << i;
  }
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kButtons).Count(), 3);  // once each, the first filling the blank

  SetSkinControlOptions(false, std::nullopt, std::nullopt);
  HWND late = MakeChild(w, BS_PUSHBUTTON, 250);
  AttachSkinToPushButtons(index, w);
  EXPECT_EQ(FindSkinButtonIndex(index, late), 0);  // auto-attach off
  ResetSkinModuleOptions();
}

TEST_F(PushButtonTest, ADestroyedButtonLeavesABlankPlaceAndTheOthersKeepTheirs) {
  HWND w = MakeWindow();
  HWND first = MakeChild(w, BS_PUSHBUTTON, 10);
  HWND second = MakeChild(w, BS_PUSHBUTTON, 40);
  Skin(w);
  const int index = FindSkinWindowIndex(w);
  ASSERT_EQ(FindSkinButtonIndex(index, first), 1);
  ASSERT_EQ(FindSkinButtonIndex(index, second), 2);
  DestroyWindow(first);
  FamilyList& list = SkinRecordOf(w)->Family(ControlFamily::kButtons);
  EXPECT_EQ(list.Find(first), 0);  // a new window with that handle finds nothing
  EXPECT_EQ(list.At(1).button, nullptr);
  EXPECT_EQ(FindSkinButtonIndex(index, second), 2);
  EXPECT_NE(FindSkinButton(second), nullptr);
}

TEST_F(PushButtonTest, ProcedureKeepsTheEntryCurrentAndDropsDoubleClicks) {
  HWND w = MakeWindow();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 10);
  Skin(w);
  AttachSkinToPushButtons(FindSkinWindowIndex(w), w);
  SkinButtonRecord& entry = *FindSkinButton(button);

  SendMessageW(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"新号"));
  EXPECT_EQ(entry.text, "新号");
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(entry.pressed);
  SendMessageW(button, BM_SETSTATE, FALSE, 0);  // ignored while the mouse button is held
  EXPECT_NE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(entry.pressed);
  SendMessageW(button, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

  // A double click's second press never reaches the button: no second push.
  SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

  SendMessageW(button, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(entry.focused);
  SendMessageW(button, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(entry.focused);
}

TEST_F(PushButtonTest, AButtonThatRefusesTheSubclassStaysPlainAndUnregistered) {
  HWND w = MakeWindow();
  Skin(w);
  HWND foreign = nullptr;
  HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A child owned by another thread: the common controls refuse to subclass it.
  std::thread owner([&] {
    foreign = MakeChild(w, BS_PUSHBUTTON, 10);
    SetEvent(made);
    while (WaitForSingleObject(done, 0) != WAIT_OBJECT_0) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(1);
    }
    DestroyWindow(foreign);
    SetEvent(made);
  });
  WaitPumping(made);
  ResetEvent(made);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToPushButtons(index, w);
  EXPECT_EQ(FindSkinButtonIndex(index, foreign), 0);
  EXPECT_FALSE(AttachSkinToButton(foreign, {}));  // the set-up's own looks refuse it too
  EXPECT_FALSE(AttachSkinToAccentButton(foreign, {}, false));
  EXPECT_EQ(Property(foreign, win32::property::kOwnIndex), 0);
  EXPECT_NE(GetWindowLongPtrW(foreign, GWL_STYLE) & 0xF, BS_OWNERDRAW);  // it still paints itself
  SendMessageW(foreign, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));  // and answers through its own procedure
  wchar_t text[4]{};
  GetWindowTextW(foreign, text, 4);
  EXPECT_STREQ(text, L"x");
  SetEvent(done);
  WaitPumping(made);
  owner.join();
  CloseHandle(made);
  CloseHandle(done);
}

TEST_F(PushButtonTest, StandardButtonChangesItsPixelsWithHoverFocusAndDisabledState) {
  HWND w = MakeWindow();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 10, L"", 24);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToPushButtons(FindSkinWindowIndex(w), w);
  SkinButtonRecord& entry = *FindSkinButton(button);
  entry.kind = SkinButtonKind::kStandard;
  const RECT at = GetWindowRectInSkinWindow(button);
  const COLORREF grey = GetPixel(record.frame_buffer_dc, at.left + 40, at.top + 12);
  auto probe = [&](int x, int y) { return GetPixel(record.composite_dc, at.left + x, at.top + y); };
  const int dcs = RegisteredMemoryDcCount();

  PaintSkinButton(button, 0);
  EXPECT_EQ(probe(40, 12), grey);  // an idle button without an idle body shows the picture behind it
  EXPECT_EQ(probe(0, 12), grey);
  PaintSkinButton(button, 1);
  EXPECT_EQ(probe(40, 12), grey);  // selected alone keeps the idle look

  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // the hover look: a lighter body and the outline
  const COLORREF hover_body = probe(40, 12);
  EXPECT_GT(GetRValue(hover_body), GetRValue(grey));
  EXPECT_LT(GetRValue(probe(0, 12)), GetRValue(grey));  // the dark outer outline
  SendMessageW(button, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(probe(40, 12), grey);

  PaintSkinButton(button, 16);  // focus: the same body without the hover layer
  const COLORREF focus_body = probe(40, 12);
  EXPECT_GT(GetRValue(focus_body), GetRValue(grey));
  EXPECT_LT(GetRValue(focus_body), GetRValue(hover_body));
  EXPECT_LT(GetRValue(probe(0, 12)), GetRValue(grey));

  entry.idle_body = true;
  PaintSkinButton(button, 0);
  EXPECT_EQ(probe(40, 12), grey);                       // the idle body is the two outlines only
  EXPECT_LT(GetRValue(probe(0, 12)), GetRValue(grey));  // the outline
  PaintSkinButton(button, 4 | 64);                      // disabled wins over hot: a faint grey shade only
  EXPECT_LT(GetRValue(probe(0, 12)), GetRValue(grey));  // with the idle body its black outline
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);            // every paint gives its DC back
}

// The pushed-button tests' window: skinned, shown (owner-drawn buttons are
// painted only while visible), with a green picture behind its controls so
// that every white, grey and accent layer shows in the channels.
constexpr COLORREF kGreen = RGB(40, 160, 40);

class PushButtonKindsTest : public SkinWindowFixture {
 protected:
  // Frameless: under Wine without a window manager (the test display has
  // none) a window the manager would handle takes two seconds to go away.
  HWND MakeShownWindow() { return MakeWindow(WS_POPUP); }
  SkinWindowRecord& SkinShown(HWND w, const WindowSkinOptions& options = {}) {
    ApplyWindowSkin(w, options);
    SkinWindowRecord& record = *SkinRecordOf(w);
    GiveGreyPicture(w, record);
    RECT outer{};
    GetWindowRect(w, &outer);
    RECT all{0, 0, outer.right - outer.left, outer.bottom - outer.top};
    win32::FillSolid(record.frame_buffer_dc, all, kGreen);
    // The system menu the skin adds would make it such a window.
    SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_SYSMENU));
    ShowWindow(w, SW_SHOWNA);
    composition_ = record.composite_dc;
    return record;
  }
  // A pixel of the button's finished picture.
  COLORREF Probe(HWND button, int x, int y) const {
    const RECT at = GetWindowRectInSkinWindow(button);
    return GetPixel(composition_, at.left + x, at.top + y);
  }
  // Paints the button the way the system does: WM_PAINT, then WM_DRAWITEM at its window.
  static void Redraw(HWND button) { RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

  HDC composition_ = nullptr;
};

int BlueOverRed(COLORREF c) { return GetBValue(c) - GetRValue(c); }
int GreenOverRed(COLORREF c) { return GetGValue(c) - GetRValue(c); }

std::string SolidPng(int width, int height, std::uint32_t argb) {
  return testpictures::MakePng(width, height, [argb](int, int) { return argb; });
}
bool Reddish(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }
bool Bluish(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60; }

// Runs the thread's timers (and nothing else: a mouse-leave the pointer's
// real place posts stays queued) until no fade is left, in a bounded number
// of rounds; the highest step a fade reached.
int RunFades() {
  int highest = 0;
  for (int round = 0; round < 100 && !RunningFades().empty(); ++round) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_TIMER);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      DispatchMessageW(&msg);
      for (const FadeAnimation& fade : RunningFades()) highest = std::max(highest, fade.step_count);
    }
  }
  return highest;
}

TEST_F(PushButtonKindsTest, EachButtonGetsItsKindAndIsPaintedThroughItsWindowsDrawItem) {
  HWND w = MakeShownWindow();
  HWND animated = MakeChild(w, BS_PUSHBUTTON, 10, L"", 24);
  HWND standard = MakeChild(w, BS_DEFPUSHBUTTON, 40, L"", 24);
  HWND accent = MakeChild(w, BS_PUSHBUTTON, 70, L"", 24);
  HWND radio = MakeChild(w, BS_AUTORADIOBUTTON, 100);
  SkinWindowRecord& record = SkinShown(w);
  // ApplyWindowSkin took the push buttons as animated ones; the set-up
  // gives two of them their own kinds in the entries they have.
  const int index = FindSkinWindowIndex(w);
  EXPECT_EQ(FindSkinButtonIndex(index, animated), 1);
  ASSERT_TRUE(AttachSkinToButton(standard, {.idle_body = true}));
  ASSERT_TRUE(AttachSkinToAccentButton(accent, {.normal = SolidPng(20, 10, 0xFFFF0000u)}, false));
  EXPECT_EQ(FindSkinButtonIndex(index, standard), 2);
  EXPECT_EQ(FindSkinButtonIndex(index, accent), 3);
  EXPECT_EQ(record.Family(ControlFamily::kButtons).Count(), 4);  // the radio button too, once each
  EXPECT_EQ(FindSkinButton(animated)->kind, SkinButtonKind::kAnimated);
  EXPECT_EQ(FindSkinButton(standard)->kind, SkinButtonKind::kStandard);
  EXPECT_EQ(FindSkinButton(accent)->kind, SkinButtonKind::kAccent);
  EXPECT_EQ(GetWindowLongPtrW(accent, GWL_STYLE) & BS_OWNERDRAW, BS_OWNERDRAW);

  for (HWND b : {animated, standard, accent}) Redraw(b);
  // Animated: the translucent white body over the green, a dark outline.
  EXPECT_GT(GetRValue(Probe(animated, 40, 12)), 150);
  EXPECT_GT(GreenOverRed(Probe(animated, 40, 12)), 20);
  EXPECT_LT(GetGValue(Probe(animated, 0, 12)), GetGValue(kGreen));
  // Standard with its idle body: only the two outlines, the green inside.
  EXPECT_EQ(Probe(standard, 40, 12), kGreen);
  EXPECT_NE(Probe(standard, 0, 12), kGreen);
  // Accent: its normal picture at (2, 2) at its own size, the green beside it.
  EXPECT_TRUE(Reddish(Probe(accent, 10, 6)));
  EXPECT_EQ(Probe(accent, 40, 12), kGreen);

  // The window answers WM_DRAWITEM for its skinned push buttons only.
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  const win32::WindowDc dc(w);
  item.hDC = dc;
  item.rcItem = {0, 0, 80, 20};
  item.hwndItem = radio;  // radio buttons paint themselves
  EXPECT_FALSE(SendMessageW(w, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
  item.hwndItem = w;
  EXPECT_FALSE(SendMessageW(w, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
  item.hwndItem = animated;
  EXPECT_TRUE(SendMessageW(w, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
  item.CtlType = ODT_MENU;
  EXPECT_FALSE(SendMessageW(w, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

TEST_F(PushButtonKindsTest, AnimatedButtonShowsHoverPressFocusAndDisabledAndStillClicks) {
  HWND w = MakeShownWindow();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 10, L"", 24);
  SetWindowLongPtrW(button, GWLP_ID, 77);
  SkinShown(w);
  int clicks = 0;
  win32::Subclass(w, [&clicks](const win32::WindowMessage& m) {
    if (m.msg == WM_COMMAND && LOWORD(m.wparam) == 77 && HIWORD(m.wparam) == BN_CLICKED) ++clicks;
    return win32::CallNext(m);
  });
  const int dcs = RegisteredMemoryDcCount();

  Redraw(button);
  const COLORREF idle = Probe(button, 40, 12);
  EXPECT_LT(std::abs(BlueOverRed(idle)), 4);  // white and grey layers only

  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // the hover look: tinted with the accent
  const COLORREF hover = Probe(button, 40, 12);
  EXPECT_GT(BlueOverRed(hover), 20);
  StopAllFades();

  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // pushed and focused
  const COLORREF pressed = Probe(button, 40, 12);
  EXPECT_NE(pressed, idle);  // the inner highlight in the accent colour
  EXPECT_GT(BlueOverRed(pressed), 10);
  EXPECT_GT(BlueOverRed(Probe(button, 1, 12)), 10);  // the focus glow along the edge
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(clicks, 1);  // it still clicks like the plain button
  Redraw(button);
  EXPECT_EQ(Probe(button, 40, 12), idle);            // released: the body without the highlight
  EXPECT_GT(BlueOverRed(Probe(button, 1, 12)), 10);  // still focused

  EnableWindow(button, FALSE);
  Redraw(button);
  const COLORREF disabled = Probe(button, 40, 12);  // an opaque silver body hides the green
  EXPECT_LT(std::abs(GreenOverRed(disabled)), 6);
  EXPECT_GT(GetRValue(disabled), 150);
  PaintSkinButton(button, 4 | 1);  // pressed while disabled: no highlight
  EXPECT_EQ(Probe(button, 40, 12), disabled);
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);  // every paint gave its DC back
}

TEST_F(PushButtonKindsTest, AnimatedButtonTakesItsOwnPictureElseItsWindows) {
  NineGridImage window_picture;
  window_picture.Load(SolidPng(20, 10, 0xFFFF0000u));
  HWND w = MakeShownWindow();
  HWND plain = MakeChild(w, BS_PUSHBUTTON, 10, L"", 24);
  HWND own = MakeChild(w, BS_PUSHBUTTON, 40, L"", 24);
  SkinShown(w, {.button_picture = &window_picture});
  FindSkinButton(own)->grid_picture.Load(SolidPng(20, 10, 0xFF0000FFu));
  Redraw(plain);
  Redraw(own);
  // A picture without guides is drawn whole at its own size from the
  // button's corner.
  EXPECT_TRUE(Reddish(Probe(plain, 5, 5)));
  EXPECT_TRUE(Bluish(Probe(own, 5, 5)));
  EXPECT_FALSE(Reddish(Probe(plain, 40, 12)));  // beyond the picture: the clipped body
}

TEST_F(PushButtonKindsTest, HoverFadeRunsItsStepsAndEndsWithItsWindow) {
  HWND w = MakeShownWindow();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 10, L"", 24);
  HWND other = MakeChild(w, BS_PUSHBUTTON, 40, L"", 24);
  SkinShown(w);
  const int dcs = RegisteredMemoryDcCount();

  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(RunningFades().size(), 1u);
  EXPECT_EQ(RunningFades()[0].request.window, button);
  EXPECT_EQ(RunFades(), kFadeSteps);  // nine blends, then the fade ends
  EXPECT_TRUE(RunningFades().empty());
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);  // the fade gave the picture back

  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
  EXPECT_TRUE(RunningFades().empty());  // moving within the button does not repaint
  SendMessageW(button, WM_MOUSELEAVE, 0, 0);
  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
  ASSERT_EQ(RunningFades().size(), 1u);
  Redraw(other);  // any animated paint ends the running fades first
  EXPECT_TRUE(RunningFades().empty());

  SendMessageW(other, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(RunningFades().size(), 1u);
  DestroyWindow(w);  // mid-fade
  EXPECT_TRUE(RunningFades().empty());
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs - 2);  // the window's own two DCs went with its record
  // No timer of the fade is left to fire.
  Sleep(60);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(PushButtonKindsTest, AccentButtonShowsItsStatePictureOrTheAccentBody) {
  HWND w = MakeShownWindow();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 10, L"", 24);
  SkinShown(w);
  ASSERT_TRUE(AttachSkinToAccentButton(
      button, {.normal = SolidPng(20, 10, 0xFFFF0000u), .disabled = SolidPng(20, 10, 0xFF0000FFu)}, false));
  SkinButtonRecord& entry = *FindSkinButton(button);
  entry.font.font_name = "unread";

  Redraw(button);
  EXPECT_TRUE(Reddish(Probe(button, 10, 6)));
  EXPECT_EQ(Probe(button, 1, 6), kGreen);     // the normal state has no body
  EXPECT_EQ(entry.font.font_name, "unread");  // no text: the font is not read

  // Hover without a hover picture: body B, edged and filled with the
  // accent, under the normal picture; it reaches x = 22 past the picture.
  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  const COLORREF body = Probe(button, 1, 6);
  EXPECT_GT(BlueOverRed(body), 20);
  EXPECT_GT(BlueOverRed(Probe(button, 22, 6)), 20);
  EXPECT_TRUE(Reddish(Probe(button, 10, 6)));
  EXPECT_EQ(Probe(button, 30, 16), kGreen);
  PaintSkinButton(button, 1, true);  // hot and selected: the hover look, not the pressed one
  EXPECT_EQ(Probe(button, 1, 6), body);
  PaintSkinButton(button, 1);  // pressed: body C, from black to white, no accent fill
  EXPECT_LT(BlueOverRed(Probe(button, 5, 11)), BlueOverRed(body));
  EXPECT_NE(Probe(button, 1, 6), body);

  EnableWindow(button, FALSE);  // the disabled picture alone
  Redraw(button);
  EXPECT_TRUE(Bluish(Probe(button, 10, 6)));
  EXPECT_EQ(Probe(button, 1, 6), kGreen);

  // Stretched: the pictures fill (2, 2, 79, 23).
  EnableWindow(button, TRUE);
  entry.stretch_images = true;
  Redraw(button);
  EXPECT_TRUE(Reddish(Probe(button, 78, 21)));
  EXPECT_EQ(Probe(button, 1, 1), kGreen);
}

// How many pixels of the button's finished picture are near the colour.
int PixelsNear(HDC composition, HWND button, COLORREF colour) {
  const RECT at = GetWindowRectInSkinWindow(button);
  int count = 0;
  for (int y = at.top; y < at.bottom; ++y) {
    for (int x = at.left; x < at.right; ++x) {
      const COLORREF c = GetPixel(composition, x, y);
      count += std::abs(GetRValue(c) - GetRValue(colour)) < 40 && std::abs(GetGValue(c) - GetGValue(colour)) < 40 &&
               std::abs(GetBValue(c) - GetBValue(colour)) < 40;
    }
  }
  return count;
}

TEST_F(PushButtonKindsTest, CaptionsAreDrawnInTheTextColourAndDisabledAnimatedOnesInTheirOwn) {
  HWND w = MakeShownWindow();
  HWND animated = MakeChild(w, BS_PUSHBUTTON, 10, L"8888", 30);
  HWND accent = MakeChild(w, BS_PUSHBUTTON, 50, L"8888", 30);
  SkinShown(w);
  ASSERT_TRUE(AttachSkinToAccentButton(accent, {}, false));
  win32::Font font(CreateFontW(-22, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"SimSun"));
  // Colours no layer of the looks comes near.
  constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
  for (HWND b : {animated, accent}) {
    SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SetPropW(b, win32::property::kTextColour, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kRed)));
    SetPropW(b, win32::property::kDisabledTextColour, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kBlue)));
  }
  struct Case {
    const char* name;
    HWND button;
    unsigned state;
    COLORREF ink, not_ink;
  };
  const Case cases[] = {
      {"animated", animated, 0, kRed, kBlue},
      {"animated disabled: \"Kj_Jzzts\"", animated, 4, kBlue, kRed},
      {"accent", accent, 0, kRed, kBlue},
      {"accent disabled: still \"Kj_Ztys\"", accent, 4, kRed, kBlue},
  };
  for (const Case& c : cases) {
    PaintSkinButton(c.button, c.state);
    EXPECT_GT(PixelsNear(composition_, c.button, c.ink), 10) << c.name;
    EXPECT_EQ(PixelsNear(composition_, c.button, c.not_ink), 0) << c.name;
  }
  EXPECT_EQ(FindSkinButton(accent)->font.font_size, 22);  // the font the painter read
  DestroyWindow(w);
}

TEST_F(PushButtonKindsTest, AttachSkinToButtonGivesTheStandardLookWithItsTip) {
  HWND plain_window = MakeWindow();
  HWND outside = MakeChild(plain_window, BS_PUSHBUTTON, 10);
  EXPECT_FALSE(AttachSkinToButton(outside, {}));
  EXPECT_FALSE(AttachSkinToAccentButton(outside, {}, false));
  EXPECT_EQ(Property(outside, win32::property::kOwnIndex), 0);

  HWND w = MakeShownWindow();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 10);
  SkinShown(w);
  ASSERT_TRUE(AttachSkinToButton(button, {.tip = "选号", .text_color = 0x0000FF, .glow_color = 0}));
  SkinButtonRecord& entry = *FindSkinButton(button);
  EXPECT_EQ(entry.kind, SkinButtonKind::kStandard);
  EXPECT_EQ(Property(button, win32::property::kTextColour), 0x0000FF);
  EXPECT_EQ(entry.glow_color, std::optional<ColorRef>{0});  // black is a glow
  const HWND tip = entry.tooltip.Handle();
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(AttachSkinToButton(button, {.tip = "清空"}));  // again: the same entry and tip window
  EXPECT_EQ(entry.tooltip.Handle(), tip);
  EXPECT_EQ(Property(button, win32::property::kTextColour), 0);
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kButtons).Count(), 1);
  DestroyWindow(w);
  EXPECT_FALSE(IsWindow(tip));  // the tip goes with its button's window
}

}  // namespace
}  // namespace skin::core
