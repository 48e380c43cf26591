// Overlay scroll bars, trackbars, progress bars and up-down controls on a
// skinned test window under Wine: each control attached once, painted over
// the grey picture behind it (probed on the window's composed picture at
// the places the painters fix), answering input as the plain control does,
// and leaving no record, window or timer behind when it is destroyed.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <thread>

#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/core/options.hpp"
#include "skin/overlay_scroll.hpp"
#include "skin/progress_bar.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/trackbar.hpp"
#include "skin/up_down.hpp"

namespace skin::core {
namespace {

// Blue well above red: the accent colour (RGB 34, 202, 221) or the glyphs'
// pale blue showing through; the grey picture, white washes and black
// outlines keep the channels equal.
bool Tinted(COLORREF c) { return GetBValue(c) > GetRValue(c) + 5; }

class RangeControlsTest : public SkinWindowFixture {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&init);
  }
  // A shown skinned window with a grey picture behind its controls.
  HWND SkinnedWindow() {
    HWND w = MakeWindow();
    ApplyWindowSkin(w, {});
    record_ = SkinRecordOf(w);
    GiveGreyPicture(w, *record_);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    return w;
  }
  HWND Child(HWND parent, const wchar_t* kind, DWORD style, int x, int y, int width, int height) {
    return CreateWindowExW(0, kind, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  // A pixel of the composed picture at (x, y) of the window.
  COLORREF Composed(HWND window, int x, int y) {
    const RECT at = GetWindowRectInSkinWindow(window);
    return GetPixel(record_->composite_dc, at.left + x, at.top + y);
  }
  SkinWindowRecord* record_ = nullptr;
};

// A list box with 100 lines and a vertical bar, whose procedure keeps its
// overlay in step with scrolling as the list family does.
HWND MakeScrollingList(HWND parent) {
  HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 20, 20,
                              120, 220, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  for (int i = 0; i < 100; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"8888"));
  win32::Subclass(list, [](const win32::WindowMessage& m) {
    const LRESULT result = win32::CallNext(m);
    if (m.msg == WM_MOUSEWHEEL || m.msg == WM_VSCROLL) PaintOverlayVScrollBar(m.hwnd);
    return result;
  });
  return list;
}

SCROLLBARINFO VerticalBar(HWND control) {
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
  GetScrollBarInfo(control, OBJID_VSCROLL, &bar);
  return bar;
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

TEST_F(RangeControlsTest, OverlayLiesOverTheRealBarOnceAndLetsTheMouseThrough) {
  HWND w = SkinnedWindow();
  HWND list = MakeScrollingList(w);
  HWND overlay = CreateOverlayVScrollBar(list, true);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(CreateOverlayVScrollBar(list, true), overlay);  // attaching twice does nothing
  EXPECT_EQ(OverlayScrollRecordCount(), 1);
  EXPECT_EQ(GetPropW(overlay, win32::property::kCoveredControl), list);
  EXPECT_EQ(GetParent(overlay), w);

  const SCROLLBARINFO bar = VerticalBar(list);
  const RECT placed = ScreenRect(overlay);
  EXPECT_TRUE(EqualRect(&placed, &bar.rcScrollBar));  // in the parent's client coordinates, not its frame's
  bool above = false;
  for (HWND next = GetWindow(overlay, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) above |= next == list;
  EXPECT_TRUE(above);

  // The mouse over the overlay reaches the list box's own scroll bar.
  const POINT middle{(placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2};
  EXPECT_EQ(WindowFromPoint(middle), list);
  EXPECT_EQ(SendMessageW(list, WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTVSCROLL);

  // Made hidden: 10 x 10 at the origin until it is placed.
  HWND hidden = CreateOverlayHScrollBar(list, false);
  EXPECT_FALSE(IsWindowVisible(hidden));
  RECT small = ScreenRect(hidden);
  EXPECT_EQ(small.right - small.left, 10);
  SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) & ~WS_VSCROLL);
  PlaceOverlayScrollBars(list);
  EXPECT_FALSE(IsWindowVisible(overlay));  // the control lost its bar: so does the overlay
  SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) | WS_VSCROLL);
  PlaceOverlayScrollBars(list, std::nullopt, std::nullopt, 0);
  EXPECT_FALSE(IsWindowVisible(overlay));  // a list told to hide its bars
  PlaceOverlayScrollBars(list, std::nullopt, std::nullopt, 1);
  EXPECT_TRUE(IsWindowVisible(overlay));
  EXPECT_FALSE(IsWindowVisible(hidden));  // no horizontal bar to show

  // The control goes: its overlays and its record go with it.
  DestroyWindow(list);
  EXPECT_FALSE(IsWindow(overlay));
  EXPECT_FALSE(IsWindow(hidden));
  EXPECT_EQ(OverlayScrollRecordCount(), 0);
  EXPECT_EQ(FindOverlayScrollBars(list), nullptr);
  PaintOverlayVScrollBar(list);  // nothing to paint for a dead control
}

TEST_F(RangeControlsTest, OverlayOfAControlDestroyedInAHiddenWindowClosesToo) {
  HWND w = SkinnedWindow();
  HWND list = MakeScrollingList(w);
  HWND overlay = CreateOverlayVScrollBar(list, true);
  ShowWindow(w, SW_HIDE);
  DestroyWindow(list);
  EXPECT_EQ(OverlayScrollRecordCount(), 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_FALSE(IsWindow(overlay));  // not left behind over the place where its control was
}

TEST_F(RangeControlsTest, OverlayPaintsArrowsThumbAndHotPartsAndFollowsTheWheel) {
  HWND w = SkinnedWindow();
  HWND list = MakeScrollingList(w);
  HWND overlay = CreateOverlayVScrollBar(list, true);
  const int dcs = RegisteredMemoryDcCount();
  const RECT placed = ScreenRect(overlay);
  const int width = placed.right - placed.left, height = placed.bottom - placed.top;
  EXPECT_EQ(HitTestOverlayVScrollBar(list, MAKELPARAM(placed.left + 1, placed.top + 1)), OverlayPart::kNone);

  PaintOverlayVScrollBar(list);
  const OverlayScrollRecord& record = *FindOverlayScrollBars(list);
  EXPECT_EQ(record.v_parts.first_arrow, (PartRect{1, 1, width - 2, 17}));
  EXPECT_EQ(record.v_parts.second_arrow, (PartRect{1, height - 17, width - 2, height - 1}));
  const SCROLLBARINFO bar = VerticalBar(list);
  const int thumb = (bar.xyThumbTop + bar.xyThumbBottom) / 2;
  EXPECT_EQ(HitTestOverlayVScrollBar(list, MAKELPARAM(placed.left + 5, placed.top + 5)), OverlayPart::kFirstArrow);
  EXPECT_EQ(HitTestOverlayVScrollBar(list, MAKELPARAM(placed.left + 5, placed.top + thumb)), OverlayPart::kThumb);
  EXPECT_EQ(HitTestOverlayVScrollBar(list, MAKELPARAM(placed.left + 5, placed.bottom - 5)), OverlayPart::kSecondArrow);

  // The up chevron's tip in the arrow cell; the arrow's ground and the
  // track keep the neutral wash; the thumb is tinted with the accent.
  const int tip_x = (bar.dxyLineButton - 14) / 2 + 6;
  EXPECT_TRUE(Tinted(Composed(overlay, tip_x, 6)) || Tinted(Composed(overlay, tip_x + 1, 6)));
  const COLORREF ground = Composed(overlay, 4, 14);
  EXPECT_FALSE(Tinted(ground));
  EXPECT_GT(GetRValue(ground), 140);  // the white wash over the grey picture
  EXPECT_TRUE(Tinted(Composed(overlay, width / 2, thumb)));
  EXPECT_FALSE(Tinted(Composed(overlay, width / 2, (bar.xyThumbBottom + height - 17) / 2)));

  PaintOverlayVScrollBar(list, OverlayPart::kFirstArrow);
  EXPECT_TRUE(Tinted(Composed(overlay, 4, 14)));  // the hot arrow's accent gradient
  PaintOverlayVScrollBar(list);
  EXPECT_EQ(Composed(overlay, 4, 14), ground);  // back to normal

  // The wheel scrolls the list as it would unskinned; the thumb follows.
  HWND plain = MakeScrollingList(MakeWindow());
  for (HWND l : {list, plain}) {
    SendMessageW(l, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA * 10)),
                 MAKELPARAM(placed.left - 20, placed.top + 40));
  }
  EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), SendMessageW(plain, LB_GETTOPINDEX, 0, 0));
  const SCROLLBARINFO moved = VerticalBar(list);
  ASSERT_GT(moved.xyThumbTop, bar.xyThumbBottom);
  EXPECT_FALSE(Tinted(Composed(overlay, width / 2, thumb)));
  EXPECT_TRUE(Tinted(Composed(overlay, width / 2, (moved.xyThumbTop + moved.xyThumbBottom) / 2)));

  // A disabled control's bar: no thumb, no hot look.
  EnableWindow(list, FALSE);
  PaintOverlayVScrollBar(list, OverlayPart::kFirstArrow);
  EXPECT_FALSE(Tinted(Composed(overlay, width / 2, (moved.xyThumbTop + moved.xyThumbBottom) / 2)));
  EXPECT_FALSE(Tinted(Composed(overlay, 4, 14)));
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);  // every paint gives its DC back
}

// A 200 x 30 trackbar over 0 to 100 at 20, as the test window and a plain
// twin get it.
HWND MakeTrackbar(HWND parent, DWORD style = 0) {
  HWND trackbar = CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | style, 20, 20, 200, 30, parent,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(trackbar, TBM_SETPOS, TRUE, 20);
  return trackbar;
}

RECT Asked(HWND control, UINT message) {
  RECT r{};
  SendMessageW(control, message, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

TEST_F(RangeControlsTest, HorizontalOverlayPaintsItsTwinPartsAlongTheBar) {
  HWND w = SkinnedWindow();
  HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 20, 20,
                              200, 120, w, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"8888"));
  SendMessageW(list, LB_SETHORIZONTALEXTENT, 800, 0);
  ASSERT_TRUE(HasHorizontalScrollStyle(list));
  HWND overlay = CreateOverlayHScrollBar(list, true);
  const RECT placed = ScreenRect(overlay);
  const int width = placed.right - placed.left, height = placed.bottom - placed.top;
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
  GetScrollBarInfo(list, OBJID_HSCROLL, &bar);
  const int thumb = (bar.xyThumbTop + bar.xyThumbBottom) / 2;

  PaintOverlayHScrollBar(list, OverlayPart::kSecondArrow);
  EXPECT_EQ(FindOverlayScrollBars(list)->h_parts.second_arrow, (PartRect{width - 17, 1, width - 4, height - 1}));
  EXPECT_EQ(HitTestOverlayHScrollBar(list, MAKELPARAM(placed.right - 10, placed.top + 5)), OverlayPart::kSecondArrow);
  EXPECT_EQ(HitTestOverlayHScrollBar(list, MAKELPARAM(placed.left + thumb, placed.top + 5)), OverlayPart::kThumb);
  EXPECT_TRUE(Tinted(Composed(overlay, width - 14, height - 3)));                             // the hot right arrow
  EXPECT_FALSE(Tinted(Composed(overlay, 4, height - 3)));                                     // the left one is not hot
  EXPECT_TRUE(Tinted(Composed(overlay, thumb, height / 2)));                                  // the thumb
  EXPECT_FALSE(Tinted(Composed(overlay, (bar.xyThumbBottom + width - 17) / 2, height / 2)));  // the track
}

TEST_F(RangeControlsTest, TrackbarIsAttachedOnceAndGoesWithItsControl) {
  HWND w = SkinnedWindow();
  HWND trackbar = MakeTrackbar(w, TBS_VERT | TBS_BOTH | TBS_ENABLESELRANGE);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToTrackbars(index, w);
  AttachSkinToTrackbars(index, w);
  ASSERT_NE(FindSkinTrackbar(trackbar), nullptr);
  EXPECT_EQ(SkinTrackbarCount(), 1);
  EXPECT_EQ(Property(trackbar, win32::property::kOwnIndex), 1);
  EXPECT_EQ(Property(trackbar, win32::property::kWindowIndex), index);
  EXPECT_TRUE(FindSkinTrackbar(trackbar)->vertical);
  EXPECT_TRUE(FindSkinTrackbar(trackbar)->selection_range);
  EXPECT_EQ(FindSkinTrackbar(trackbar)->ticks, TickStyle::kBoth);

  // Upright: the thumb sits on the channel, across it, at its place along it.
  SetWindowPos(trackbar, nullptr, 20, 20, 30, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  PaintTrackbar(trackbar);
  const Edges channel = ChannelAlongAxis(true, [&] {
    const RECT r = Asked(trackbar, TBM_GETCHANNELRECT);
    return Edges{r.left, r.top, r.right, r.bottom};
  }());
  const RECT thumb = Asked(trackbar, TBM_GETTHUMBRECT);
  const int across = (channel.top + channel.bottom) / 2, along = (thumb.top + thumb.bottom) / 2;
  EXPECT_GT(GetRValue(Composed(trackbar, across, along)), 235);
  EXPECT_TRUE(Tinted(Composed(trackbar, across, channel.left + 4)));  // the accent band from the top

  DestroyWindow(trackbar);
  EXPECT_EQ(FindSkinTrackbar(trackbar), nullptr);
  EXPECT_EQ(SkinTrackbarCount(), 0);
  EXPECT_EQ(record_->Family(ControlFamily::kTrackbars).Find(trackbar), 0);  // a reused handle finds nothing

  SetSkinControlOptions(false, std::nullopt, std::nullopt);
  MakeTrackbar(w);
  AttachSkinToTrackbars(index, w);
  EXPECT_EQ(SkinTrackbarCount(), 0);  // auto-attach off
  ResetSkinModuleOptions();

  // Inside a container: moving the trackbar asks the container for a full repaint.
  HWND group = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 100, 20, 260, 120, w, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  auto container = std::make_shared<SkinContainerRecord>();
  container->window = group;
  ASSERT_GT(AddSkinContainer(index, container), 0);
  HWND inner = MakeTrackbar(group);
  AttachSkinToTrackbars(index, group);
  ASSERT_NE(FindSkinTrackbar(inner), nullptr);
  EXPECT_FALSE(container->child_moved);
  SetWindowPos(inner, nullptr, 10, 30, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(container->child_moved);
}

TEST_F(RangeControlsTest, AControlOfAnotherThreadIsLeftPlainAndUnregistered) {
  HWND w = SkinnedWindow();
  HWND foreign = nullptr;
  HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread owner([&] {
    foreign = MakeTrackbar(w);
    SetEvent(made);
    while (MsgWaitForMultipleObjects(1, &done, FALSE, 5000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    DestroyWindow(foreign);
  });
  // Answers what the owner sends to this thread's window while it makes its child.
  while (MsgWaitForMultipleObjects(1, &made, FALSE, 5000, QS_ALLINPUT | QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // What another family set on it stays: a refused control loses nothing.
  SetPropW(foreign, win32::property::kWindowIndex, reinterpret_cast<HANDLE>(INT_PTR{9}));
  AttachSkinToTrackbars(FindSkinWindowIndex(w), w);
  EXPECT_EQ(FindSkinTrackbar(foreign), nullptr);  // the subclass is refused: no record, no index
  EXPECT_EQ(Property(foreign, win32::property::kOwnIndex), 0);
  EXPECT_EQ(Property(foreign, win32::property::kWindowIndex), 9);
  EXPECT_EQ(SkinTrackbarCount(), 0);
  EXPECT_EQ(SendMessageW(foreign, TBM_GETPOS, 0, 0), 20);  // it answers through its own procedure
  SetEvent(done);
  while (MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT | QS_SENDMESSAGE) != WAIT_TIMEOUT ||
         IsWindow(foreign)) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  owner.join();
  CloseHandle(made);
  CloseHandle(done);
}

TEST_F(RangeControlsTest, TrackbarPaintsBandAndThumbAndAnswersKeysAndClicksAsPlain) {
  HWND w = SkinnedWindow();
  HWND trackbar = MakeTrackbar(w);
  HWND plain = MakeTrackbar(MakeWindow());
  AttachSkinToTrackbars(FindSkinWindowIndex(w), w);
  const int dcs = RegisteredMemoryDcCount();
  const RECT channel = Asked(trackbar, TBM_GETCHANNELRECT);
  const int bar_y = channel.top + (channel.bottom - channel.top - 4) / 2;  // the channel bar's top
  auto thumb_x = [&] {
    const RECT t = Asked(trackbar, TBM_GETTHUMBRECT);
    return (t.left + t.right) / 2;
  };
  // White pixels of the thumb row: its circle's width.
  auto thumb_width = [&] {
    int white = 0;
    for (int x = thumb_x() - 10; x <= thumb_x() + 10; ++x) white += GetRValue(Composed(trackbar, x, bar_y + 2)) > 235;
    return white;
  };

  PaintTrackbar(trackbar);
  const int x0 = thumb_x();
  EXPECT_GT(GetRValue(Composed(trackbar, x0, bar_y + 2)), 235);             // the white thumb
  EXPECT_TRUE(Tinted(Composed(trackbar, channel.left + 4, bar_y + 1)));     // the accent band up to it
  EXPECT_FALSE(Tinted(Composed(trackbar, channel.right - 10, bar_y + 1)));  // the channel after it
  const COLORREF panel = Composed(trackbar, 3, 3);
  EXPECT_NE(panel, RGB(128, 128, 128));  // the translucent panel behind the control
  const int normal = thumb_width();

  SendMessageW(trackbar, WM_MOUSEMOVE, 0, MAKELPARAM(x0, bar_y));
  EXPECT_TRUE(FindSkinTrackbar(trackbar)->hovered);
  EXPECT_GT(thumb_width(), normal);  // 12 pixels under the mouse
  SendMessageW(trackbar, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(FindSkinTrackbar(trackbar)->hovered);
  EXPECT_EQ(thumb_width(), normal);

  // Keys and clicks move it as they move the plain one.
  for (HWND t : {trackbar, plain}) {
    SendMessageW(t, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(t, WM_KEYUP, VK_RIGHT, 0);
  }
  EXPECT_EQ(SendMessageW(trackbar, TBM_GETPOS, 0, 0), 21);
  for (HWND t : {trackbar, plain}) {
    SendMessageW(t, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(channel.right - 20, bar_y));
    SendMessageW(t, WM_LBUTTONUP, 0, MAKELPARAM(channel.right - 20, bar_y));
  }
  EXPECT_GT(SendMessageW(trackbar, TBM_GETPOS, 0, 0), 21);
  EXPECT_EQ(SendMessageW(trackbar, TBM_GETPOS, 0, 0), SendMessageW(plain, TBM_GETPOS, 0, 0));
  RedrawWindow(trackbar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // the control asks for its paint
  EXPECT_GT(thumb_x(), x0);
  EXPECT_GT(GetRValue(Composed(trackbar, thumb_x(), bar_y + 2)), 235);
  EXPECT_TRUE(Tinted(Composed(trackbar, x0, bar_y + 1)));  // the band now runs past the old place

  // Without the trackbar frame only the picture behind shows there.
  SetSkinControlOptions(true, std::nullopt, 0);
  PaintTrackbar(trackbar);
  EXPECT_EQ(Composed(trackbar, 3, 3), RGB(128, 128, 128));
  ResetSkinModuleOptions();
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
}

HWND MakeProgressBar(HWND parent, DWORD style, int width, int height, int position) {
  HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | style, 20, 20, width, height, parent,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bar, PBM_SETRANGE32, 0, 100);
  SendMessageW(bar, PBM_SETPOS, position, 0);
  return bar;
}

TEST_F(RangeControlsTest, ProgressBarFillsFromTheLowEndAndGuardsARangeOfNoSpan) {
  HWND w = SkinnedWindow();
  HWND bar = MakeProgressBar(w, 0, 200, 20, 50);
  HWND upright = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | PBS_VERTICAL, 260, 20, 20, 100, w,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(upright, PBM_SETPOS, 50, 0);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToProgressBars(index, w);
  AttachSkinToProgressBars(index, w);
  EXPECT_EQ(SkinProgressBarCount(), 2);
  ASSERT_NE(FindSkinProgressBar(bar), nullptr);
  EXPECT_EQ(FindSkinProgressBar(bar)->bar_color, SkinModuleOptions().accent_color);
  EXPECT_TRUE(FindSkinProgressBar(upright)->vertical);
  EXPECT_EQ(Property(upright, win32::property::kOwnIndex), 2);
  const int dcs = RegisteredMemoryDcCount();

  PaintProgressBar(bar);
  EXPECT_TRUE(Tinted(Composed(bar, 50, 10)));        // the accent bar up to the position
  EXPECT_FALSE(Tinted(Composed(bar, 150, 10)));      // the trough after it
  EXPECT_GT(GetRValue(Composed(bar, 150, 3)), 128);  // lighter than the picture: the white trough
  SendMessageW(bar, PBM_SETPOS, 100, 0);
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(Tinted(Composed(bar, 190, 10)));
  SendMessageW(bar, PBM_SETPOS, 0, 0);
  PaintProgressBar(bar);
  EXPECT_FALSE(Tinted(Composed(bar, 10, 10)));  // at the low end only frame and trough

  // A range of no span: the paint goes on without a bar.
  SendMessageW(bar, PBM_SETRANGE32, 40, 40);
  SendMessageW(bar, PBM_SETPOS, 40, 0);
  PaintProgressBar(bar);
  EXPECT_FALSE(Tinted(Composed(bar, 100, 10)));

  PaintProgressBar(upright);  // fills upwards from the bottom
  EXPECT_TRUE(Tinted(Composed(upright, 10, 80)));
  EXPECT_FALSE(Tinted(Composed(upright, 10, 20)));
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
}

TEST_F(RangeControlsTest, GlareTimerRunsOnlyWhileAnAnimatedBarIsShown) {
  HWND w = SkinnedWindow();
  HWND bar = MakeProgressBar(w, 0, 200, 20, 50);
  AttachSkinToProgressBars(FindSkinWindowIndex(w), w);
  SkinProgressRecord& record = *FindSkinProgressBar(bar);
  const UINT_PTR id = GlareTimerId(bar);
  EXPECT_EQ(id, 1u);
  record.animated = true;
  record.glare_restart = 90;
  ShowWindow(bar, SW_HIDE);
  ShowWindow(bar, SW_SHOW);
  EXPECT_TRUE(KillTimer(bar, id));  // it was running; start it again
  SetTimer(bar, id, kGlareIntervalMs, nullptr);

  // Any timer of the control moves the glare on, then reaches the control.
  SendMessageW(bar, WM_TIMER, 77, 0);
  EXPECT_EQ(record.glare_offset, 5);
  record.glare_offset = 195;
  SendMessageW(bar, WM_TIMER, id, 0);
  EXPECT_EQ(record.glare_offset, -90);  // past the right edge: back before the left one
  record.glare_offset = 40;
  PaintProgressBar(bar);
  EXPECT_GT(GetRValue(Composed(bar, 85, 12)), GetRValue(Composed(bar, 30, 12)));  // the glare's bright middle

  ShowWindow(bar, SW_HIDE);
  EXPECT_FALSE(KillTimer(bar, id));  // hiding stopped it
  ShowWindow(bar, SW_SHOW);
  DestroyWindow(bar);
  EXPECT_EQ(FindSkinProgressBar(bar), nullptr);
  EXPECT_EQ(SkinProgressBarCount(), 0);

  HWND upright = MakeProgressBar(w, PBS_VERTICAL, 20, 100, 50);
  AttachSkinToProgressBars(FindSkinWindowIndex(w), w);
  FindSkinProgressBar(upright)->animated = true;
  ShowWindow(upright, SW_HIDE);
  ShowWindow(upright, SW_SHOW);
  EXPECT_FALSE(KillTimer(upright, GlareTimerId(upright)));  // a vertical bar never animates
}

HWND MakeUpDown(HWND parent, DWORD style, int width, int height) {
  HWND control = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | style, 300, 20, width,
                                 height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, UDM_SETRANGE32, 0, 10);
  SendMessageW(control, UDM_SETPOS32, 0, 5);
  return control;
}

int Tint(COLORREF c) { return GetBValue(c) - GetRValue(c); }

TEST_F(RangeControlsTest, UpDownShowsTheButtonUnderTheMouseAndCountsAsPlain) {
  HWND w = SkinnedWindow();
  HWND spin = MakeUpDown(w, 0, 20, 40);
  HWND plain = MakeUpDown(MakeWindow(), 0, 20, 40);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToUpDowns(index, w);
  AttachSkinToUpDowns(index, w);
  EXPECT_EQ(SkinUpDownCount(), 1);
  ASSERT_NE(FindSkinUpDown(spin), nullptr);
  EXPECT_EQ(Property(spin, win32::property::kOwnIndex), 1);
  EXPECT_FALSE(FindSkinUpDown(spin)->horizontal);
  const int dcs = RegisteredMemoryDcCount();

  PaintUpDown(spin);
  EXPECT_TRUE(Tinted(Composed(spin, 9, 32)) || Tinted(Composed(spin, 10, 32)));  // the down chevron's tip
  EXPECT_LT(GetRValue(Composed(spin, 0, 30)), 200);                              // the button's dark outline
  const int idle = Tint(Composed(spin, 10, 37));

  // Over the lower button: it turns active; the upper one stays as it was.
  const COLORREF upper = Composed(spin, 10, 17);
  SendMessageW(spin, WM_MOUSEMOVE, 0, MAKELPARAM(10, 30));
  EXPECT_TRUE(FindSkinUpDown(spin)->hovered);
  EXPECT_EQ(FindSkinUpDown(spin)->hot, UpDownButton::kSecond);
  EXPECT_GT(Tint(Composed(spin, 10, 37)), idle);
  EXPECT_EQ(Composed(spin, 10, 17), upper);
  SendMessageW(spin, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));  // across to the upper one
  EXPECT_EQ(FindSkinUpDown(spin)->hot, UpDownButton::kFirst);
  EXPECT_EQ(Tint(Composed(spin, 10, 37)), idle);

  // A click counts as on the plain control; the press shows at the control's own repaint.
  for (HWND c : {spin, plain}) SendMessageW(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  EXPECT_TRUE(FindSkinUpDown(spin)->pressed);
  RedrawWindow(spin, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const int pressed_top = Tint(Composed(spin, 10, 2)), pressed_bottom = Tint(Composed(spin, 10, 17));
  EXPECT_GT(pressed_top, pressed_bottom);  // the pressed gradient runs from the accent into white
  for (HWND c : {spin, plain}) SendMessageW(c, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
  EXPECT_FALSE(FindSkinUpDown(spin)->pressed);
  EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), SendMessageW(plain, UDM_GETPOS32, 0, 0));
  EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 6);
  for (HWND c : {spin, plain}) {
    SendMessageW(c, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(c, WM_KEYUP, VK_DOWN, 0);
  }
  EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), SendMessageW(plain, UDM_GETPOS32, 0, 0));

  SendMessageW(spin, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(FindSkinUpDown(spin)->hovered);
  EXPECT_EQ(Tint(Composed(spin, 10, 37)), idle);
  EXPECT_EQ(SendMessageW(spin, WM_NCPAINT, 1, 0), 1);
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);

  HWND sideways = MakeUpDown(w, UDS_HORZ, 40, 20);
  AttachSkinToUpDowns(index, w);
  EXPECT_TRUE(FindSkinUpDown(sideways)->horizontal);
  SendMessageW(sideways, WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
  EXPECT_EQ(FindSkinUpDown(sideways)->hot, UpDownButton::kSecond);
  DestroyWindow(sideways);
  EXPECT_EQ(FindSkinUpDown(sideways), nullptr);
  EXPECT_EQ(SkinUpDownCount(), 1);
}

// A window with one control of each family: all attached, and nothing of
// them left once the window is destroyed, the glare timer stopped first.
TEST_F(RangeControlsTest, DestroyingTheWindowLeavesNoRecordTimerOrOverlay) {
  HWND w = SkinnedWindow();
  HWND list = MakeScrollingList(w);
  HWND overlay = CreateOverlayVScrollBar(list, true);
  HWND trackbar = MakeTrackbar(w);
  HWND bar = MakeProgressBar(w, 0, 200, 20, 50);
  HWND spin = MakeUpDown(w, 0, 20, 40);
  // Sees each message after the skin's procedure has.
  BOOL timer_left = TRUE;
  win32::Subclass(bar, [&timer_left](const win32::WindowMessage& m) {
    if (m.msg == WM_DESTROY) timer_left = KillTimer(m.hwnd, GlareTimerId(m.hwnd));
    return win32::CallNext(m);
  });
  const int index = FindSkinWindowIndex(w);
  AttachSkinToTrackbars(index, w);
  AttachSkinToProgressBars(index, w);
  AttachSkinToUpDowns(index, w);
  EXPECT_NE(FindSkinTrackbar(trackbar), nullptr);
  EXPECT_NE(FindSkinUpDown(spin), nullptr);
  FindSkinProgressBar(bar)->animated = true;
  ShowWindow(bar, SW_HIDE);
  ShowWindow(bar, SW_SHOW);
  UpdateWindow(w);

  DestroyWindow(w);
  EXPECT_FALSE(timer_left);
  EXPECT_FALSE(IsWindow(overlay));
  EXPECT_EQ(OverlayScrollRecordCount(), 0);
  EXPECT_EQ(SkinTrackbarCount(), 0);
  EXPECT_EQ(SkinProgressBarCount(), 0);
  EXPECT_EQ(SkinUpDownCount(), 0);
}

}  // namespace
}  // namespace skin::core
