#pragma once
// The program's one base for its own window classes (the grid, the
// roll-down menu, the print preview, the navigation bar's buttons and the
// custom controls and skin that follow).
//
// A window of such a class is a C++ object derived from CustomWindow, a
// control bound to its own window (controls/base/control_base.hpp): it
// takes its registry entry while being made, and ControlOf<T> finds it. The
// class is registered once through WindowClass<T>; every window of it makes
// its T on WM_NCCREATE and destroys it on WM_NCDESTROY:
//
//   class Dial : public controls::CustomWindow {
//    public:
//     Dial(HWND window, const CREATESTRUCTW&) : CustomWindow(window) {}
//    private:
//     void Paint(HDC dc, const RECT& area) override { ... }          // WM_PAINT (buffered) and WM_PRINTCLIENT
//     LRESULT Handle(UINT m, WPARAM w, LPARAM l) override { ...; return Default(m, w, l); }
//   };
//   using DialClass = controls::WindowClass<Dial>;
//   DialClass::Register({.name = L"ProgramDial"});   // once; safe to repeat
//   HWND h = DialClass::Create(parent, x, y, w, h, id);
//   Dial* dial = DialClass::Attach(h);               // nullptr for a window of any other class
//
// What the base does for every window, before Handle sees the message:
//  - Painting. WM_ERASEBKGND is swallowed (Paint covers every pixel);
//    WM_PAINT calls Paint off screen and copies the result in one go
//    (platform/win32/buffered_paint.hpp); WM_PRINTCLIENT calls Paint on the
//    given DC for the whole client area. Paint leaves the DC's state as it
//    found it (win32::SavedDc, win32::Selected: platform/win32/gdi.hpp).
//    Handle never sees these three messages.
//  - Hover. Hovering() is true from the first WM_MOUSEMOVE over the
//    window until the pointer leaves it (TrackMouseEvent asks for the
//    WM_MOUSELEAVE), or the window is hidden or disabled. OnHoverChanged
//    runs after each change; by default it repaints the window.
//  - Press. BeginPress (on a button-down) captures the mouse; the press
//    ends with EndPress (on the button-up, which answers whether the press
//    was still on) or as soon as the window loses the capture for any
//    reason: another window takes it, a menu or modal loop starts
//    (WM_CANCELMODE), the window is hidden or disabled. Pressed() is never
//    true without the capture, so a modal loop run while a button is held
//    down cannot leave it drawn pressed or holding the mouse.
//    OnPressChanged runs after each change; by default it repaints.
//  Handle sees all other messages, WM_MOUSEMOVE, WM_MOUSELEAVE,
//  WM_CAPTURECHANGED and WM_CANCELMODE included (after the base's work).
//
// Order and lifetime. The object lives from WM_NCCREATE to WM_NCDESTROY
// (which it does not see; its destructor runs there). Destroying the
// window destroys the object at once, also from inside Handle: a call that
// may destroy the window (a handler of the program) is the last thing a
// message does, and runs on a copy of the handler. Nothing else deletes
// the object.
//
// Threads: UI thread only, like every window.

#include <windows.h>

#include <functional>

#include "controls/base/control_base.hpp"
#include "platform/win32/buffered_paint.hpp"

namespace controls {

class CustomWindow : public ControlBase {
 public:
  CustomWindow(const CustomWindow&) = delete;
  CustomWindow& operator=(const CustomWindow&) = delete;

  bool Hovering() const { return hovering_; }
  bool Pressed() const { return pressed_ && GetCapture() == window_; }

  // What the base does with a message, then Handle; the window procedure
  // of WindowClass calls it.
  LRESULT Dispatch(UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  explicit CustomWindow(HWND window) : window_(window) { AttachOwnWindow(window); }
  ~CustomWindow() override = default;

  virtual void Paint(HDC dc, const RECT& area) = 0;
  virtual LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) { return Default(message, wparam, lparam); }
  virtual void OnHoverChanged() { InvalidateRect(window_, nullptr, FALSE); }
  virtual void OnPressChanged() { InvalidateRect(window_, nullptr, FALSE); }

  LRESULT Default(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window_, message, wparam, lparam);
  }
  RECT ClientArea() const {
    RECT client{};
    GetClientRect(window_, &client);
    return client;
  }

  // A button-down: the pointer is over the window (also when no move
  // came before) and the press begins.
  void BeginPress();
  // True when the press was still on: the release completes it.
  bool EndPress();

  HWND window_;  // the window this object is, for the derived class's calls

 private:
  template <typename T>
  friend class WindowClass;
  void SetHover(bool hovering);
  void CancelPress();

  bool hovering_ = false;
  bool pressed_ = false;
};

// A window coming up over the program (a modal loop, a preview) ends any
// press in progress, as the system's own dialogs do: the window holding
// the mouse hears WM_CANCELMODE and the capture is released.
inline void CancelMousePress() {
  if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
}

struct WindowClassTraits {
  const wchar_t* name = nullptr;
  // CS_GLOBALCLASS: a form may make one by name from any module.
  UINT style = CS_GLOBALCLASS;
  HCURSOR cursor = nullptr;  // nullptr: the arrow
};

// The window class whose windows are T objects. T derives from
// CustomWindow and is made from (HWND, const CREATESTRUCTW&); a T
// constructor that throws refuses the window (CreateWindowEx fails).
template <typename T>
class WindowClass {
 public:
  static bool Register(const WindowClassTraits& traits) {
    if (atom_) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = traits.style;
    wc.lpfnWndProc = &Procedure;
    wc.cbWndExtra = sizeof(T*);
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = traits.cursor ? traits.cursor : LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = traits.name;
    atom_ = RegisterClassExW(&wc);
    return atom_ != 0;
  }
  static bool Registered() { return atom_ != 0; }
  static const wchar_t* Name() { return reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(atom_)); }

  static HWND Create(DWORD ex_style, const wchar_t* caption, DWORD style, int x, int y, int width, int height,
                     HWND parent, int control_id = 0, void* create_param = nullptr) {
    if (!atom_) return nullptr;
    return CreateWindowExW(ex_style, Name(), caption, style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)), GetModuleHandleW(nullptr),
                           create_param);
  }

  // The object of a window of this class in this process; nullptr otherwise.
  static T* Attach(HWND window) {
    if (!window || !atom_ || GetClassLongPtrW(window, GCW_ATOM) != atom_) return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return nullptr;
    return reinterpret_cast<T*>(GetWindowLongPtrW(window, 0));
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* object = reinterpret_cast<T*>(GetWindowLongPtrW(window, 0));
    if (message == WM_NCCREATE) {
      try {
        object = new T(window, *reinterpret_cast<const CREATESTRUCTW*>(lparam));
      } catch (...) {
        return FALSE;
      }
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(object));
    }
    if (!object) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, 0, 0);
      delete object;
      return DefWindowProcW(window, message, wparam, lparam);
    }
    return static_cast<CustomWindow*>(object)->Dispatch(message, wparam, lparam);
  }

  static inline ATOM atom_ = 0;
};

inline void CustomWindow::SetHover(bool hovering) {
  if (hovering == hovering_) return;
  hovering_ = hovering;
  if (hovering) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
    TrackMouseEvent(&track);
  }
  OnHoverChanged();
}

inline void CustomWindow::BeginPress() {
  SetHover(true);
  SetCapture(window_);
  if (GetCapture() != window_ || pressed_) return;
  pressed_ = true;
  OnPressChanged();
}

inline bool CustomWindow::EndPress() {
  const bool was = Pressed();
  const bool changed = pressed_;
  pressed_ = false;
  if (GetCapture() == window_) ReleaseCapture();
  if (changed) OnPressChanged();
  return was;
}

inline void CustomWindow::CancelPress() {
  if (!pressed_) return;
  pressed_ = false;
  if (GetCapture() == window_) ReleaseCapture();
  OnPressChanged();
}

inline LRESULT CustomWindow::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      win32::PaintBuffered(window_, [this](HDC dc, const RECT& area) { Paint(dc, area); });
      return 0;
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wparam), ClientArea());
      return 0;
    case WM_MOUSEMOVE:
      SetHover(true);
      break;
    case WM_MOUSELEAVE:
      SetHover(false);
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lparam) != window_) CancelPress();
      break;
    case WM_CANCELMODE:
      CancelPress();
      break;
    case WM_SHOWWINDOW:
    case WM_ENABLE:
      if (!wparam) {
        CancelPress();
        SetHover(false);
      }
      break;
    default:
      break;
  }
  return Handle(message, wparam, lparam);
}

}  // namespace controls
