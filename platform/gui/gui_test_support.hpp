#pragma once
// Shared by the tests of the forms layer: waiting for a condition while the
// window events run, in a bounded number of rounds (never timing anything).

#include <windows.h>

#include <functional>

#include "platform/gui/runtime.hpp"

namespace guitest {

inline bool PumpUntil(const std::function<bool()>& done, int rounds = 500) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    gui::DoEventsFor(10);
  }
  return done();
}

inline void Pump() {
  for (int i = 0; i < 5; ++i) gui::DoEventsFor(5);
}

// Shows a form without activating it. Under Wine without a window manager
// (the test display has none) an activated window takes two seconds to go
// away; a frameless form shown this way goes at once.
inline void ShowQuietly(HWND hwnd) {
  ShowWindow(hwnd, SW_SHOWNA);
  UpdateWindow(hwnd);
}

// A bare window of a class of its own for tests that need just a window.
inline HWND MakePlainWindow() {
  static const wchar_t* kClass = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"GuiTestPlainWindow";
    RegisterClassExW(&wc);
    return L"GuiTestPlainWindow";
  }();
  return CreateWindowExW(0, kClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace guitest
