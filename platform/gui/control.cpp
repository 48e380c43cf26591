// The operations that every control has. One that a control without a
// window cannot do (SetText on a timer) is a fault of the program
// (HasWindowKind reports it); one on a destroyed control, or on what
// Form::Get answers when asked wrongly, does nothing and answers 0, false
// or the empty text. Each kind's own operations are in kinds/<kind>.cpp.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/gui/control.hpp"
#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using detail::ControlState;
using detail::HasWindowKind;
using detail::StateOf;
using win32::Narrow;
using win32::Wide;

namespace {

RECT PlaceInContainer(HWND hwnd) {
  RECT r{};
  if (!hwnd) return r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring WindowText(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  text.resize(GetWindowTextW(hwnd, text.data(), n + 1));
  return text;
}

bool CursorOver(HWND hwnd) {
  POINT at{};
  if (!GetCursorPos(&at)) return false;
  HWND under = WindowFromPoint(at);
  return under && (under == hwnd || IsChild(hwnd, under));
}

}  // namespace

Control::Control(detail::ControlKey) : s_(std::make_unique<ControlState>()) { s_->self = this; }
Control::~Control() = default;

const std::string& Control::Name() const { return s_->name; }
Kind Control::GetKind() const { return s_->kind; }
Form* Control::Owner() const { return s_->form ? s_->form->self : nullptr; }
Control* Control::Container() const { return s_->container; }
int Control::Page() const { return s_->page; }
HWND Control::Hwnd() const { return s_->Window(); }

void Control::WhenWindowMade(std::function<void(HWND)> step) {
  if (!HasWindowKind(*s_, "WhenWindowMade") || !step) return;
  if (s_->pending) {
    s_->when_made.push_back(std::move(step));
  } else if (s_->hwnd) {
    step(s_->hwnd);
  }
}
bool Control::Exists() const { return s_->hwnd != nullptr || s_->behaviour->Alive() || s_->pending != nullptr; }
int Control::Tag() const { return s_->tag; }
void Control::SetTag(int tag) { s_->tag = tag; }

Control& Control::On(EventKind kind, Handler handler) {
  // The inert control of an unknown name keeps nothing.
  if (s_->form) s_->handlers[static_cast<int>(kind)] = std::move(handler);
  return *this;
}

void Control::ForwardEventsTo(Control* target) { s_->forward_to = target == this ? nullptr : target; }

namespace {

// A control without its window answers its place from its declaration,
// unless its window decides it (a combo box's height).
RECT Place(ControlState& s) {
  if (s.pending && !s.behaviour->WindowAnswers()) {
    const ControlSpec& d = *s.pending;
    return RECT{d.left, d.top, d.left + std::max(0, d.width), d.top + std::max(0, d.height)};
  }
  return PlaceInContainer(s.Window());
}

}  // namespace

int Control::Left() const { return Place(*s_).left; }
int Control::Top() const { return Place(*s_).top; }
int Control::Width() const {
  RECT r = Place(*s_);
  return r.right - r.left;
}
int Control::Height() const {
  RECT r = Place(*s_);
  return r.bottom - r.top;
}

void Control::Move(int left, int top, int width, int height) {
  if (!HasWindowKind(*s_, "Move")) return;
  if (s_->pending) {
    ControlSpec& d = *s_->pending;
    d.left = left;
    d.top = top;
    d.width = std::max(0, width);
    d.height = std::max(0, height);
    return;
  }
  if (!s_->hwnd) return;
  MoveWindow(s_->hwnd, left, top, std::max(0, width), s_->behaviour->WindowHeight(std::max(0, height)), TRUE);
}
void Control::SetLeft(int left) { Move(left, Top(), Width(), Height()); }
void Control::SetTop(int top) { Move(Left(), top, Width(), Height()); }
void Control::SetWidth(int width) { Move(Left(), Top(), width, Height()); }
void Control::SetHeight(int height) { Move(Left(), Top(), Width(), height); }

namespace {

void SetOption(ControlSpec& d, unsigned option, bool set) {
  d.options = set ? (d.options | option) : (d.options & ~option);
}

// Hides a control as ShowWindow does (the window hears WM_SHOWWINDOW, the
// focus inside it goes to its container), but what lay under it is
// repainted with the next paint instead of at once: hiding a panel or strip
// over the grid would otherwise redraw the grid's scroll bars there and
// then (a trip to the display each, many milliseconds under Wine), and
// again when the grid next paints.
void HideUntilNextPaint(HWND hwnd) {
  // Hidden already: nothing changes, nothing is repainted.
  if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE)) return;
  HWND parent = GetParent(hwnd);
  const RECT place = PlaceInContainer(hwnd);
  SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
  const HWND focus = GetFocus();
  if (parent && focus && (focus == hwnd || IsChild(hwnd, focus))) ::SetFocus(parent);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (parent) RedrawWindow(parent, &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace

bool Control::Visible() const {
  if (s_->pending) return (s_->pending->options & gui::option::Hidden) == 0;
  return s_->hwnd && (GetWindowLongPtrW(s_->hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}
void Control::SetVisible(bool visible) {
  if (!HasWindowKind(*s_, "SetVisible")) return;
  if (s_->pending) {
    SetOption(*s_->pending, gui::option::Hidden, !visible);
    // Shown in a window on screen: to be seen now.
    const bool container_made = !s_->container || !StateOf(*s_->container).pending;
    HWND parent = container_made ? s_->ParentWindow() : nullptr;
    if (visible && parent && IsWindowVisible(parent)) s_->Window();
    return;
  }
  if (!s_->hwnd) return;
  if (visible) {
    ShowWindow(s_->hwnd, SW_SHOWNA);
  } else {
    HideUntilNextPaint(s_->hwnd);
  }
}
bool Control::Enabled() const {
  if (s_->pending) return (s_->pending->options & gui::option::Disabled) == 0;
  return s_->hwnd && IsWindowEnabled(s_->hwnd);
}
void Control::SetEnabled(bool enabled) {
  if (!HasWindowKind(*s_, "SetEnabled")) return;
  if (s_->pending) {
    SetOption(*s_->pending, gui::option::Disabled, !enabled);
    return;
  }
  if (s_->hwnd) EnableWindow(s_->hwnd, enabled);
}

// A combo box's text is its current item's, which its window answers.
std::string Control::Text() const {
  if (s_->pending && !s_->behaviour->WindowAnswers()) return s_->pending->text;
  HWND hwnd = s_->Window();
  return hwnd ? Narrow(WindowText(hwnd)) : std::string();
}

void Control::SetText(std::string_view text) {
  if (!HasWindowKind(*s_, "SetText")) return;
  if (s_->pending && !s_->behaviour->WindowAnswers()) {
    s_->pending->text = text;
    return;
  }
  if (s_->Window()) s_->behaviour->WriteText(*s_, Wide(text));
}

Font Control::GetFont() const { return s_->font; }

void Control::SetFont(const Font& font) {
  s_->font = font;
  if (s_->hwnd) SendMessageW(s_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(detail::FontHandle(font)), TRUE);
}

void Control::SetFocus() {
  if (HasWindowKind(*s_, "SetFocus") && s_->Window()) ::SetFocus(s_->hwnd);
}

void Control::SetPointer(Pointer pointer) {
  s_->pointer = pointer;
  // The pointer changes at once when it is over the control, not only at
  // the next mouse move.
  if (s_->hwnd && CursorOver(s_->hwnd)) {
    if (pointer == Pointer::Wait) {
      SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    } else {
      SendMessageW(s_->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(s_->hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
  }
}

void Control::Redraw() {
  if (s_->hwnd) RedrawWindow(s_->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Control::Destroy() {
  s_->behaviour->Destroying(*s_);
  if (s_->pending) {
    s_->form->ClearPending(*s_);
    s_->form->DropPendingInside(this);
  }
  if (s_->hwnd) DestroyWindow(s_->hwnd);
}

namespace detail {

void SetTextLimit(ControlState& s, UINT message, int characters) {
  // The limit lives in the window: through Window, which makes it.
  const HWND hwnd = s.Window();
  if (hwnd) SendMessageW(hwnd, message, static_cast<WPARAM>(std::max(0, characters)), 0);
}

}  // namespace detail

}  // namespace gui
