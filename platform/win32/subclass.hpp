#pragma once
// The program's one way to subclass a window.
//
// A subclass puts a C++ callable in front of a window's own procedure: every
// message sent or posted to the window reaches the callable first, and the
// callable decides what happens to it. It is built on the subclassing of the
// common controls (SetWindowSubclass, DefSubclassProc, RemoveWindowSubclass),
// which keeps a chain per window, so several subclasses stack without
// knowing of each other and may be removed in any order. Nothing here uses
// SetWindowLongPtrW(GWLP_WNDPROC): never replace a window procedure directly,
// because that breaks the chain for everyone after you.
//
//   win32::SubclassId id = win32::Subclass(button, [state](const win32::WindowMessage& m) -> LRESULT {
//     switch (m.msg) {
//       case WM_MOUSEMOVE:
//         state->hover = true;
//         break;                          // and let the button see it too
//       case WM_ERASEBKGND:
//         return 1;                       // swallowed: the procedures after us never see it
//     }
//     return win32::CallNext(m);          // everything else goes on down the chain
//   });
//   ...
//   win32::RemoveSubclass(button, id);    // optional: see "Lifetime" below
//
// Order. The subclass installed last sees a message first. CallNext(m) hands
// the message (possibly with changed parameters: copy m and edit the copy)
// to the next subclass and finally to the window's own procedure, and
// returns its result; a callable may work before and after that call. Not
// calling it swallows the message.
//
// Lifetime. The callable is owned by the subclass and destroyed exactly once:
//  - when RemoveSubclass is called, or
//  - when the window is destroyed: the subclass removes itself on
//    WM_NCDESTROY after the callable has seen that message (so a callable
//    never needs to remember to clean up, and a destroyed window never
//    calls into freed state).
// RemoveSubclass may be called at any time on the window's thread, also from
// inside the callable itself or from a handler that runs while the callable
// is in the middle of a message (a nested SendMessage, a modal loop): the
// subclass stops receiving messages at once, and the callable object is
// destroyed only after its last running call has returned. Captured state
// therefore stays valid for the rest of the call that removed it.
//
// Threads. Subclasses belong to the window's thread: install, remove and
// receive messages only there (the common controls refuse other threads).
//
// Ids are never reused, so a stale id is harmless: RemoveSubclass answers
// false for an id that is gone or belongs to another window.
//
// For the skin: where the skin keeps "the previous window procedure" of a
// control (the properties "Hw_hProc", "Kj_hProc", "Wxk_hProc"), a subclass
// installed here stands in its place, and "calling the previous procedure"
// is CallNext. Per-window records can be captured by the callable instead of
// being found again through window properties on every message.

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>

namespace win32 {

struct WindowMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

using SubclassHandler = std::function<LRESULT(const WindowMessage&)>;

// Identifies one installed subclass; 0 means none.
using SubclassId = std::uintptr_t;

// Installs `handler` in front of the window's procedure. Returns 0 when the
// window is not a window of this thread, the handler is empty, or the
// common controls refuse.
SubclassId Subclass(HWND hwnd, SubclassHandler handler);

// Removes the subclass. Returns false when `id` is not an installed
// subclass of `hwnd` (never installed, already removed, window destroyed).
bool RemoveSubclass(HWND hwnd, SubclassId id);

// True while the subclass is installed on the window.
bool IsSubclassed(HWND hwnd, SubclassId id);

// Passes the message on to the next subclass or the window's own procedure.
// Only valid inside a subclass callable, for the message it received.
inline LRESULT CallNext(const WindowMessage& m) { return DefSubclassProc(m.hwnd, m.msg, m.wparam, m.lparam); }

}  // namespace win32
