#pragma once
// Shared by the tests of the forms layer: waiting for a condition while the
// window events run, in a bounded number of rounds (never timing anything).

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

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

// Answers the next common file dialog of the calling thread as a user
// would: a helper thread types `name` and presses OK (or Cancel when `ok`
// is false). Start it before the call that shows the dialog and join it
// after. A dialog that does not show within 5 s ends the test program,
// since the dialog's own loop would wait for ever.
inline std::thread AnswerFileDialog(std::wstring name, bool ok) {
  return std::thread([thread = GetCurrentThreadId(), name, ok] {
    HWND dlg = nullptr;
    for (int i = 0; i < 500 && !dlg; ++i) {
      EnumThreadWindows(
          thread,
          [](HWND w, LPARAM out) -> BOOL {
            wchar_t cls[32] = L"";
            GetClassNameW(w, cls, 32);
            if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(w)) return TRUE;
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&dlg));
      if (!dlg) Sleep(10);
    }
    if (!dlg) {
      std::fprintf(stderr, "the file dialog did not show within 5 s; ending the test program\n");
      std::fflush(stdout);
      std::_Exit(1);
    }
    if (ok) {
      SetDlgItemTextW(dlg, 0x47C, name.c_str());  // the file name box (cmb13)
      SetDlgItemTextW(dlg, 0x480, name.c_str());  // (edt1 in the older layout)
    }
    PostMessageW(dlg, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
  });
}

}  // namespace guitest
