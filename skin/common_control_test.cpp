// Common controls registered by handle in a shown skinned window: a push
// button that paints into the DC it is handed, a drop-button framed one, a
// static text (painting into the DC it is handed as well) and a control of
// this test that paints on the screen whatever it is handed. Their looks are
// probed in the window's composition and on the screen at the places the
// painters fix, input is answered as by the plain controls, and nothing is
// left behind by a destroyed control or window.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/background_painter.hpp"
#include "skin/common_control.hpp"
#include "skin/container_record.hpp"
#include "skin/core/options.hpp"
#include "skin/skin_test_window.hpp"

namespace skin::core {
namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kMark = RGB(255, 0, 255);
constexpr const wchar_t* kScreenPainterClass = L"SkinTestScreenPainter";

// Paints on the screen whatever DC WM_PAINT carries: its background in the
// button face with a red block at (10, 5)-(30, 15); erases red.
LRESULT CALLBACK ScreenPainterProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const RECT block{10, 5, 30, 15};
    win32::FillSolid(dc, block, kRed);
    EndPaint(window, &ps);
    return 0;
  }
  if (message == WM_ERASEBKGND) {
    RECT client{};
    GetClientRect(window, &client);
    win32::FillSolid(reinterpret_cast<HDC>(wparam), client, kRed);
    return 0x77;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class CommonControlTest : public SkinWindowFixture {
 protected:
  static void SetUpTestSuite() {
    SkinWindowFixture::SetUpTestSuite();
    WNDCLASSW kind{};
    kind.lpfnWndProc = ScreenPainterProc;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = kScreenPainterClass;
    RegisterClassW(&kind);
  }
  void SetUp() override {
    SetSkinControlOptions(true, 0, std::nullopt);  // transparent controls, as the about window's set-up
    dcs_ = RegisteredMemoryDcCount();
  }
  void TearDown() override {
    SkinWindowFixture::TearDown();
    EXPECT_EQ(SkinCommonControlRecordCount(), 0);
    EXPECT_EQ(RegisteredMemoryDcCount(), dcs_);
    ResetSkinModuleOptions();
  }

  // A shown skinned window whose picture behind the controls is grey and
  // whose composition is black, whatever its frame painted on showing. Its
  // children get the button face from its colour answers.
  SkinWindowRecord& ShowSkinned(HWND w) {
    ApplyWindowSkin(w, {});
    win32::Subclass(w, [](const win32::WindowMessage& m) -> LRESULT {
      if (m.msg == WM_CTLCOLORBTN || m.msg == WM_CTLCOLORSTATIC) {
        SetBkColor(reinterpret_cast<HDC>(m.wparam), GetSysColor(COLOR_BTNFACE));
        SetTextColor(reinterpret_cast<HDC>(m.wparam), 0);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      return win32::CallNext(m);
    });
    ShowWindow(w, SW_SHOWNOACTIVATE);
    UpdateWindow(w);
    SkinWindowRecord& record = *SkinRecordOf(w);
    ReleaseMemoryDc(record.frame_buffer_dc);
    ReleaseMemoryDc(record.composite_dc);
    GiveGreyPicture(w, record);
    grey_ = GetPixel(record.frame_buffer_dc, 0, 0);
    return record;
  }
  static HWND Make(const wchar_t* kind, DWORD style, HWND parent, int x, int y, int width, int height,
                   const wchar_t* text = L"") {
    return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  // Paints the control's rectangle (client coordinates; all of it when
  // not given) through its window procedure now.
  static void Repaint(HWND control, const RECT* part = nullptr) {
    InvalidateRect(control, part, TRUE);
    UpdateWindow(control);
  }
  // The control's pixel at (x, y) of its client area in the composition
  // and on the screen.
  static COLORREF Composed(const SkinWindowRecord& record, HWND control, int x, int y) {
    const RECT at = GetClientRectInSkinWindow(control);
    return GetPixel(record.composite_dc, at.left + x, at.top + y);
  }
  static COLORREF OnScreen(HWND control, int x, int y) {
    win32::WindowDc dc(control);
    const COLORREF c = GetPixel(dc, x, y);
    return c;
  }
  static void Mark(const SkinWindowRecord& record, HWND control) {
    const RECT at = GetClientRectInSkinWindow(control);
    win32::FillSolid(record.composite_dc, at, kMark);
  }

  // Pixels of the client area that are far from the grey picture: what the
  // control drew over it.
  static int InkCount(const SkinWindowRecord& record, HWND control, COLORREF grey) {
    RECT client{};
    GetClientRect(control, &client);
    int ink = 0;
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x)
        ink += std::abs(GetRValue(Composed(record, control, x, y)) - GetRValue(grey)) > 60;
    }
    return ink;
  }

  COLORREF grey_ = 0;
  int dcs_ = 0;
};

int Channel(COLORREF c, int which) { return which == 0 ? GetRValue(c) : which == 1 ? GetGValue(c) : GetBValue(c); }

void ExpectNear(COLORREF actual, COLORREF expected, int tolerance, const std::string& where) {
  for (int ch = 0; ch < 3; ++ch)
    EXPECT_NEAR(Channel(actual, ch), Channel(expected, ch), tolerance) << where << " channel " << ch;
}

TEST_F(CommonControlTest, AButtonPaintsOverThePictureWithItsFaceLeftOut) {
  HWND w = MakeWindow();
  SkinWindowRecord& record = ShowSkinned(w);
  HWND button = Make(L"BUTTON", BS_PUSHBUTTON, w, 20, 20, 100, 30, L"号码");
  AttachSkinToCommonControl(button);
  ASSERT_NE(FindSkinCommonControl(button), nullptr);
  Mark(record, button);
  Repaint(button);

  EXPECT_EQ(Composed(record, button, 6, 15), grey_) << "the face shows the picture behind it";
  EXPECT_EQ(OnScreen(button, 6, 15), grey_);
  EXPECT_NE(Composed(record, button, 99, 15), grey_) << "the edge is the button's own";
  EXPECT_NE(Composed(record, button, 99, 15), kMark);
  EXPECT_GT(InkCount(record, button, grey_), 10) << "the caption and edges are drawn";
  RECT left{};
  EXPECT_FALSE(GetUpdateRect(button, &left, FALSE));
}

TEST_F(CommonControlTest, ADropButtonFrameShowsRingOutlineAndDropBox) {
  HWND w = MakeWindow();
  SkinWindowRecord& record = ShowSkinned(w);
  constexpr int kWidth = 120, kHeight = 30;
  HWND framed = Make(L"BUTTON", BS_PUSHBUTTON, w, 20, 60, kWidth, kHeight, L"号码");
  ASSERT_NE(AttachSkinToToolbar(framed, {.kind = 1}), nullptr);
  Repaint(framed);

  const int mid = kHeight / 2;
  ExpectNear(Composed(record, framed, 0, mid), RGB(135, 135, 135), 3, "outer outline, black 120 on white");
  ExpectNear(Composed(record, framed, 1, mid), RGB(245, 245, 245), 3, "inner line, black 10 on white");
  EXPECT_EQ(Composed(record, framed, 2, mid), grey_) << "the white ring is left out";
  EXPECT_EQ(Composed(record, framed, kWidth / 2, 2), grey_);
  EXPECT_EQ(Composed(record, framed, kWidth / 2, kHeight - 3), grey_);
  ExpectNear(Composed(record, framed, kWidth / 2, kHeight - 1), RGB(135, 135, 135), 3, "outline at the bottom");
  const COLORREF box = Composed(record, framed, kWidth - 18, 5);  // blue at 80 over the button's face
  EXPECT_GT(GetBValue(box), GetRValue(box) + 40);
  EXPECT_LT(GetRValue(Composed(record, framed, kWidth - 20, mid)), GetRValue(box) - 40) << "the box's outline";
  // The chevron's first row at its left arm, drawn at (w - 15, (h - 11) / 2 + 3).
  ExpectNear(Composed(record, framed, kWidth - 15 + 2, (kHeight - 11) / 2 + 3 + 4), RGB(152, 193, 214), 3, "chevron");
  EXPECT_EQ(OnScreen(framed, 2, mid), grey_);
}

TEST_F(CommonControlTest, StaticTextIsLaidOverThePictureAndOnlyItsUpdatedPartIsStored) {
  HWND w = MakeWindow();
  SkinWindowRecord& record = ShowSkinned(w);
  HWND text = Make(L"STATIC", SS_LEFT, w, 20, 100, 80, 20, L"号码号码");
  AttachSkinToCommonControl(text);
  Mark(record, text);
  Repaint(text);
  EXPECT_EQ(Composed(record, text, 78, 18), grey_) << "its background is left out";
  EXPECT_EQ(OnScreen(text, 78, 18), grey_);
  EXPECT_GT(InkCount(record, text, grey_), 10) << "its text is drawn";
  RECT left{};
  EXPECT_FALSE(GetUpdateRect(text, &left, FALSE)) << "the paint validates what it painted";

  Mark(record, text);
  const RECT right_half{40, 0, 80, 20};
  Repaint(text, &right_half);
  EXPECT_EQ(Composed(record, text, 78, 18), grey_);
  EXPECT_EQ(Composed(record, text, 1, 18), kMark) << "the part not painted keeps what the composition held";
}

TEST_F(CommonControlTest, AControlPaintingOnTheScreenIsReadBackOverThePicture) {
  HWND w = MakeWindow();
  SkinWindowRecord& record = ShowSkinned(w);
  HWND painter = Make(kScreenPainterClass, 0, w, 20, 140, 60, 20);
  AttachSkinToCommonControl(painter);
  Repaint(painter);
  EXPECT_EQ(Composed(record, painter, 20, 10), kRed);
  EXPECT_EQ(Composed(record, painter, 45, 10), grey_) << "its button-face background is left out";
  EXPECT_EQ(OnScreen(painter, 20, 10), kRed);
  EXPECT_EQ(OnScreen(painter, 45, 10), grey_);

  // Moved while controls are transparent, it paints anew over the picture at its new place.
  ValidateRect(painter, nullptr);
  SetWindowPos(painter, nullptr, 24, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT invalid{};
  EXPECT_TRUE(GetUpdateRect(painter, &invalid, FALSE));
  EXPECT_EQ(invalid.right - invalid.left, 60);
  Repaint(painter);

  // Erasing is swallowed while controls are transparent, the control's own otherwise.
  HDC dc = CreateRegisteredMemoryDc(60, 20);
  EXPECT_EQ(SendMessageW(painter, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, 5, 5), 0u);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  SetSkinControlOptions(true, std::nullopt, std::nullopt);
  EXPECT_EQ(SendMessageW(painter, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0x77);
  EXPECT_EQ(GetPixel(dc, 5, 5), kRed);
  ReleaseMemoryDc(dc);

  SetSkinControlOptions(false, 0, std::nullopt);  // without auto-attach the control paints in its own way
  Mark(record, painter);
  Repaint(painter);
  EXPECT_EQ(Composed(record, painter, 45, 10), kMark);
  EXPECT_EQ(OnScreen(painter, 45, 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(CommonControlTest, AControlWithChildrenIsAContainerTooWithTheAlphaItWasGiven) {
  HWND w = MakeWindow();
  ShowSkinned(w);
  const int index = FindSkinWindowIndex(w);
  struct Case {
    const char* name;
    std::optional<std::uint8_t> alpha;
    bool by_handle;
    int expected_alpha;
  };
  const Case cases[] = {
      {"by handle, alpha given", 200, true, 200},
      {"by handle, no alpha", std::nullopt, true, 255},
      {"as a toolbar, no alpha", std::nullopt, false, 0},
  };
  int y = 10;
  for (const Case& c : cases) {
    HWND panel = Make(L"STATIC", 0, w, 10, y, 120, 40);
    HWND inner = Make(L"BUTTON", BS_PUSHBUTTON, panel, 5, 5, 60, 20, L"号码");
    y += 50;
    if (c.by_handle) {
      AttachSkinToCommonControl(panel, std::nullopt, {}, c.alpha);
    } else {
      AttachSkinToToolbar(panel, {.container_alpha = c.alpha});
    }
    ASSERT_NE(FindSkinCommonControl(panel), nullptr) << c.name;
    const SkinContainerRecord* container = SkinContainerAt(index, FindSkinContainerIndex(index, panel));
    ASSERT_NE(container, nullptr) << c.name;
    EXPECT_FALSE(container->skin_background) << c.name;
    EXPECT_EQ(container->background_alpha, c.expected_alpha) << c.name;
    EXPECT_EQ(Property(inner, win32::property::kWindowIndex), index)
        << c.name << ": its children are skinned with its window";
  }
  HWND plain = Make(L"STATIC", 0, w, 10, y, 120, 40);
  AttachSkinToCommonControl(plain);
  EXPECT_EQ(FindSkinContainerIndex(index, plain), 0) << "no children, no container";
}

TEST_F(CommonControlTest, ZeroSizeControlsPaintWithoutLeavingAnything) {
  HWND w = MakeWindow();
  ShowSkinned(w);
  HWND framed = Make(L"BUTTON", BS_PUSHBUTTON, w, 20, 20, 0, 0);
  HWND text = Make(L"STATIC", SS_LEFT, w, 20, 60, 0, 0, L"号码");
  HWND narrow = Make(L"BUTTON", BS_PUSHBUTTON, w, 20, 100, 4, 30);
  AttachSkinToToolbar(framed, {.kind = 1});
  AttachSkinToToolbar(narrow, {.kind = 1});
  AttachSkinToCommonControl(text);
  const int dcs = RegisteredMemoryDcCount();
  for (HWND control : {framed, text, narrow}) {
    Repaint(control);
    SendMessageW(control, WM_PAINT, 0, 0);
    EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
  }
}

TEST_F(CommonControlTest, ClicksAreAnsweredAsOnThePlainButtonAndNothingOutlivesTheControls) {
  HWND w = MakeWindow();
  SkinWindowRecord& record = ShowSkinned(w);
  HWND button = Make(L"BUTTON", BS_PUSHBUTTON, w, 20, 20, 100, 30, L"号码");
  HWND text = Make(L"STATIC", SS_LEFT, w, 20, 100, 80, 20, L"号码");
  std::vector<HWND> clicked;
  win32::Subclass(w, [&](const win32::WindowMessage& m) {
    if (m.msg == WM_COMMAND && HIWORD(m.wparam) == BN_CLICKED) clicked.push_back(reinterpret_cast<HWND>(m.lparam));
    return win32::CallNext(m);
  });
  AttachSkinToCommonControl(button);
  AttachSkinToCommonControl(text);
  SkinCommonControlRecord& r = *FindSkinCommonControl(button);
  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(50, 15));
  EXPECT_TRUE(r.mouse_tracked);
  SendMessageW(button, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(r.mouse_tracked);
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 15));
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(50, 15));
  EXPECT_EQ(clicked, std::vector<HWND>{button});
  SendMessageW(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"打开"));
  wchar_t caption[16]{};
  GetWindowTextW(button, caption, 16);
  EXPECT_STREQ(caption, L"打开");

  const int index = FindSkinWindowIndex(w);
  DestroyWindow(button);
  EXPECT_EQ(FindSkinCommonControl(button), nullptr);
  EXPECT_EQ(SkinCommonControlRecordCount(), 1);
  EXPECT_EQ(record.Family(ControlFamily::kCommonControls).Find(button), 0);
  EXPECT_EQ(record.Family(ControlFamily::kCommonControls).Find(text), 2) << "a later control keeps its place";
  EXPECT_EQ(Property(text, win32::property::kCommonWindowIndex), index);
  DestroyWindow(w);
  EXPECT_EQ(SkinCommonControlRecordCount(), 0);
}

}  // namespace
}  // namespace skin::core
