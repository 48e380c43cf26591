#pragma once
// What the tests of the custom controls share: a plain top-level host
// window, a 32-bit bitmap to draw into and read pixels back from, and a
// bounded message pump.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>

#include "platform/win32/gdi.hpp"

namespace guitest {

// Runs the messages that are waiting (paints, posted messages); never
// waits for new ones.
inline void PumpMessages() {
  MSG msg;
  for (int i = 0; i < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A visible top-level window with a client area of the given size, made
// of a class that does nothing but the defaults. Without a frame unless
// asked: Wine waits for a window manager when a framed window goes away.
class HostWindow {
 public:
  HostWindow(int client_width, int client_height, const wchar_t* title = L"test", bool framed = false) {
    static ATOM atom = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = L"ControlTestHost";
      return RegisterClassExW(&wc);
    }();
    const DWORD style = (framed ? WS_OVERLAPPEDWINDOW : WS_POPUP) | WS_CLIPCHILDREN;
    RECT frame{0, 0, client_width, client_height};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    window_ = CreateWindowExW(0, MAKEINTATOM(atom), title, style, 10, 10,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    PumpMessages();
  }
  ~HostWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
    PumpMessages();
  }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// A top-down 32-bit bitmap selected into a memory DC.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), bitmap_(win32::MakeDibSection(width, height, &bits_)),
        selected_(dc_, bitmap_) {
    // A colour no control draws, so that unpainted pixels show.
    for (int i = 0; bits_ && i < width * height; ++i) bits_[i] = 0x00FF00FF;
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // The pixel as a COLORREF (0x00BBGGRR).
  COLORREF Pixel(int x, int y) const {
    GdiFlush();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const std::uint32_t v = bits_[y * width_ + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

  // How many pixels of the rectangle satisfy the test.
  int Count(const RECT& r, const std::function<bool(COLORREF)>& test) const {
    int n = 0;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height_); ++y) {
      for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width_); ++x) {
        if (test(Pixel(x, y))) ++n;
      }
    }
    return n;
  }

  // The smallest rectangle around the pixels that satisfy the test (empty
  // when there are none).
  RECT Bounds(const RECT& r, const std::function<bool(COLORREF)>& test) const {
    RECT found{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height_); ++y) {
      for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width_); ++x) {
        if (!test(Pixel(x, y))) continue;
        found.left = std::min<LONG>(found.left, x);
        found.top = std::min<LONG>(found.top, y);
        found.right = std::max<LONG>(found.right, x + 1);
        found.bottom = std::max<LONG>(found.bottom, y + 1);
      }
    }
    if (found.left == LONG_MAX) return RECT{0, 0, 0, 0};
    return found;
  }

 private:
  // In this order: the pixels' address is set while the bitmap is made,
  // which is selected into the DC made before it.
  int width_;
  int height_;
  std::uint32_t* bits_ = nullptr;
  win32::MemoryDc dc_;
  win32::Bitmap bitmap_;
  win32::Selected selected_;
};

// What a window draws into its client area, through WM_PRINTCLIENT.
inline void CaptureClient(HWND window, Canvas& canvas) {
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
}

inline RECT ClientOf(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// Colour tests, loose enough for anti-aliased text.
inline bool IsDark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 120; }
inline bool IsReddish(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 110 && GetBValue(c) < 110; }

}  // namespace guitest
