/*
 * Turns the mouse, timer and capture messages of a host window into steps of a scroll model, and
 * paints the result. WindowProc is the way in: a press goes through HitTest and PressAction to a
 * scroll action, and Scroll applies it, repaints and tells the handler. The model holds range,
 * position and geometry; the bar itself keeps the state of the press, which OnButtonDown starts,
 * OnRepeat reads and EndPress clears.
 */
#include "controls/scrollbar/scroll_bar.hpp"

#include <utility>

#include "controls/scrollbar/scroll_paint.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/container_paint.hpp"
#include "skin/core/options.hpp"

namespace controls {

namespace {

// Sign-extended, because a captured pointer may stand left of or above the host: 0xFFFB must read
// as -5, not 65531.
int SignedLow(LPARAM l) { return static_cast<short>(LOWORD(l)); }
int SignedHigh(LPARAM l) { return static_cast<short>(HIWORD(l)); }

}  // namespace

ScrollBar::~ScrollBar() { Detach(); }

int ScrollBar::Create(HWND host, const ScrollBarOptions& options) {
  if (Bound() || !AttachSubclassed(host)) return 0;
  model_ = {};
  model_.Set({.minimum = options.minimum.value_or(1),
              .maximum = options.maximum.value_or(100),
              .line_step = options.line_step.value_or(1),
              .page_step = options.page_step.value_or(10),
              .position = options.position.value_or(1)});
  model_.SetThumbHeight(kDefaultThumbHeight);
  back_colour_ = options.back_colour.value_or(GetSysColor(COLOR_BTNFACE));
  back_alpha_ = options.back_alpha.value_or(255);
  // The thumb's y is counted from the up arrow, which gets its place in this host only here, so
  // UpdateThumb has to follow.
  LayOut();
  model_.UpdateThumb();
  return RegistryIndex();
}

void ScrollBar::Destroy() { Detach(); }

// Drops the change handler too, so it must be set again for the next host. page_forward_ may stay:
// a press sets it before a repeat reads it.
void ScrollBar::OnDetach() {
  if (HWND host = Window()) {
    KillTimer(host, kRepeatTimer);
    if (captured_ && GetCapture() == host) ReleaseCapture();
  }
  model_ = {};
  back_colour_ = 0;
  back_alpha_ = 255;
  on_change_ = nullptr;
  button_down_ = captured_ = false;
  pressed_ = ScrollAction::kNone;
  hot_ = ScrollPart::kNowhere;
}

// Without the border property the border is 0: a host 300 wide puts the bar at x 300 - 17 - 1 =
// 282. The thumb gets only its x and width here; its y stays.
void ScrollBar::LayOut() {
  HWND host = Window();
  if (!host) return;
  RECT r{};
  GetWindowRect(host, &r);
  const auto border = reinterpret_cast<INT_PTR>(GetPropW(host, win32::property::kBorderWidth));
  model_.LayOut(static_cast<int>(r.right - r.left), static_cast<int>(border));
}

void ScrollBar::DrawInto(graphics::GfxGraphics& g) {
  LayOut();
  PaintScrollBar(g, model_, {back_colour_, back_alpha_, skin::core::SkinModuleOptions().accent_color, hot_});
  SetRedrawFlag(false);
}

void ScrollBar::Redraw() {
  LayOut();
  SetRedrawFlag(true);
  PaintOnHost();
}

// Uses the geometry of the last LayOut. An early return leaves the redraw flag set. The bitmap is
// as large as the client area, so host coordinates hold in it unchanged.
void ScrollBar::PaintOnHost() {
  HWND host = Window();
  if (!host || !model_.Shown()) return;
  RECT client{};
  GetClientRect(host, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  win32::WindowDc screen(host);
  win32::BitmapDc memory(win32::Bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom)));
  if (!memory) return;
  const PixelRect bar = ToPixels(model_.Bar());
  const RECT area{bar.left, bar.top, bar.right, bar.bottom};
  // The skin's background behind the host where it has one; the plain
  // face colour otherwise.
  FillRect(memory, &area, GetSysColorBrush(COLOR_BTNFACE));
  skin::core::PaintContainerBackground(host, memory, area);
  {
    graphics::GfxGraphics g;
    if (!g.FromHdc(memory)) return;
    PaintScrollBar(g, model_, {back_colour_, back_alpha_, skin::core::SkinModuleOptions().accent_color, hot_});
  }
  BitBlt(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left, area.top,
         SRCCOPY);
  SetRedrawFlag(false);
}

void ScrollBar::SetPosition(int position) { model_.SetPosition(position); }

void ScrollBar::SetShown(bool shown) {
  if (shown == model_.Shown()) return;
  if (!shown) {
    // OnRepeat does not ask whether the bar is shown, so a running press must end here or it would
    // scroll on.
    EndPress();
    hot_ = ScrollPart::kNowhere;
  }
  model_.SetShown(shown);
}

std::array<PixelRect, 4> ScrollBar::PartRects() const {
  return {ToPixels(model_.Bar()), ToPixels(model_.UpArrow()), ToPixels(model_.DownArrow()), ToPixels(model_.Thumb())};
}

ScrollPart ScrollBar::HitTest(int x, int y) const {
  return model_.HitTest(static_cast<float>(x), static_cast<float>(y));
}

// `argument` is the pointer's y for a drag; for a page or the wheel, nonzero means forward; line
// steps ignore it.
bool ScrollBar::Scroll(ScrollAction action, int argument) {
  const bool inside = model_.Apply(action, argument);
  SetRedrawFlag(true);
  PaintOnHost();
  if (action != ScrollAction::kNone && on_change_) {
    // The handler may let go of the bar (a host that closes): the call is
    // the last thing done here, on a copy.
    ChangeHandler handler = on_change_;
    handler(Window(), model_.Position());
  }
  return inside;
}

void ScrollBar::SetHotPart(ScrollPart part) {
  // Only a change of the lit part changes the picture.
  if (part == hot_) return;
  hot_ = part;
  PaintOnHost();
}

void ScrollBar::OnButtonDown(int x, int y) {
  const ScrollPart part = HitTest(x, y);
  const ScrollAction action = ScrollModel::PressAction(part);
  if (action == ScrollAction::kNone) return;
  HWND host = Window();
  button_down_ = true;
  pressed_ = action;
  SetCapture(host);
  captured_ = GetCapture() == host;
  SetHotPart(part);
  if (action == ScrollAction::kDrag) {
    model_.BeginDrag(y);
    return;
  }
  // Fixed for the whole press. With range 0 to 100, page 10 and a 140-pixel track, a press at y 60
  // pages back from 50 (thumb at 87) and still does at 30, where the thumb (59) has passed the
  // pointer.
  page_forward_ = model_.PagesForward(static_cast<float>(y));
  // Armed before the step, so that a handler ending the press also stops this timer.
  SetTimer(host, kRepeatTimer, kFirstRepeatMs, nullptr);
  Scroll(action, action == ScrollAction::kPage ? page_forward_ : 0);
}

void ScrollBar::EndPress() {
  button_down_ = false;
  pressed_ = ScrollAction::kNone;
  if (HWND host = Window()) {
    KillTimer(host, kRepeatTimer);
    if (captured_ && GetCapture() == host) {
      // Cleared first: ReleaseCapture sends WM_CAPTURECHANGED at once, which would otherwise enter
      // EndPress again.
      captured_ = false;
      ReleaseCapture();
    }
  }
  captured_ = false;
}

void ScrollBar::OnRepeat() {
  HWND host = Window();
  KillTimer(host, kRepeatTimer);
  if (!button_down_ || pressed_ == ScrollAction::kNone || pressed_ == ScrollAction::kDrag) return;
  // Re-armed before the step: the change handler may end the press.
  SetTimer(host, kRepeatTimer, kRepeatMs, nullptr);
  Scroll(pressed_, pressed_ == ScrollAction::kPage ? page_forward_ : 0);
}

LRESULT ScrollBar::WindowProc(const win32::WindowMessage& m) {
  const bool shown = model_.Shown();
  switch (m.msg) {
    case WM_DESTROY:
      EndPress();
      break;
    case WM_MOUSEMOVE: {
      if (!shown) break;
      // A leave request is spent once it fires, so each move asks anew.
      TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m.hwnd, 0};
      TrackMouseEvent(&track);
      // A dragged thumb stays lit wherever the pointer goes.
      if (button_down_ && pressed_ == ScrollAction::kDrag) {
        Scroll(ScrollAction::kDrag, SignedHigh(m.lparam));
        break;
      }
      SetHotPart(HitTest(SignedLow(m.lparam), SignedHigh(m.lparam)));
      break;
    }
    case WM_LBUTTONDOWN:
      if (shown) OnButtonDown(SignedLow(m.lparam), SignedHigh(m.lparam));
      break;
    case WM_LBUTTONUP:
      if (button_down_) EndPress();
      break;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the press is over.
      if (captured_ && reinterpret_cast<HWND>(m.lparam) != m.hwnd) {
        captured_ = false;
        EndPress();
      }
      break;
    case WM_TIMER:
      if (m.wparam == kRepeatTimer) OnRepeat();
      break;
    case WM_MOUSEWHEEL:
      // A notch away from the user goes back, towards the user (and a
      // zero delta) forward.
      if (shown) Scroll(ScrollAction::kWheel, GET_WHEEL_DELTA_WPARAM(m.wparam) > 0 ? 0 : 1);
      break;
    case WM_MOUSELEAVE:
      // Without the capture, a release outside the host would go unheard.
      if (!captured_) EndPress();
      SetHotPart(ScrollPart::kNowhere);
      break;
    case WM_SIZE:
      SetRedrawFlag(true);
      break;
    default:
      break;
  }
  // Touches no member, as the handler may have let go of the bar by now.
  return win32::CallNext(m);
}

}  // namespace controls
