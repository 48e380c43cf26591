// The UI thread: start-up of the run time, window classes, fonts, the post
// box through which other threads hand work to the UI thread, and the
// message loops.
#include "platform/gui/runtime.hpp"

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/gui/internal.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

namespace {

std::atomic<DWORD> ui_thread{0};
std::atomic<HWND> post_box{nullptr};
int live_forms = 0;  // UI thread only

// Work from other threads arrives as one posted message per closure; the
// closure is owned by the message until it has run.
LRESULT CALLBACK PostBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == detail::kRunTaskMessage) {
    std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(lparam));
    if (task && *task) (*task)();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

bool RegisterOne(const wchar_t* name, WNDPROC proc, UINT style, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Answers whether a quit request was seen (it is queued again).
bool PumpPending() {
  // A window that never validates its paint would keep the queue busy
  // forever; the bound makes DoEvents return all the same.
  constexpr int kMaxMessages = 100000;
  MSG msg;
  for (int i = 0; i < kMaxMessages && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return false;
}

}  // namespace

bool StartRunTime() {
  DWORD self = GetCurrentThreadId();
  DWORD expected = 0;
  if (!ui_thread.compare_exchange_strong(expected, self)) return expected == self;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES |
                                            ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&icc);
  if (!detail::RegisterClasses() || !RegisterOne(detail::kPostBoxClass, PostBoxProc, 0, nullptr)) {
    ui_thread = 0;
    return false;
  }
  HWND box = CreateWindowExW(0, detail::kPostBoxClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!box) {
    ui_thread = 0;
    return false;
  }
  post_box = box;
  return true;
}

bool IsUiThread() { return ui_thread != 0 && ui_thread == GetCurrentThreadId(); }

bool PostToUiThread(std::function<void()> task) {
  HWND box = post_box;
  if (!box || !task) return false;
  auto* owned = new std::function<void()>(std::move(task));
  if (!PostMessageW(box, detail::kRunTaskMessage, 0, reinterpret_cast<LPARAM>(owned))) {
    delete owned;
    return false;
  }
  return true;
}

bool RunOnUiThread(const std::function<void()>& task) {
  if (!task) return false;
  if (IsUiThread()) {
    task();
    return true;
  }
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!done) return false;
  // The task is borrowed, not copied: this thread waits until it has run.
  if (!PostToUiThread([&task, done] {
        task();
        SetEvent(done);
      })) {
    CloseHandle(done);
    return false;
  }
  WaitForSingleObject(done, INFINITE);
  CloseHandle(done);
  return true;
}

bool DoEvents() { return !PumpPending(); }

bool DoEventsFor(int milliseconds) {
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds > 0 ? milliseconds : 0);
  for (;;) {
    if (PumpPending()) return false;
    ULONGLONG now = GetTickCount64();
    if (now >= end) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

int RunMessageLoop() {
  MSG msg;
  while (live_forms > 0) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got == -1) return -1;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

namespace detail {

bool RegisterClasses() {
  HBRUSH face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  return RegisterOne(kFormClass, FormWindowProc, CS_DBLCLKS, face) &&
         RegisterOne(kCanvasClass, SurfaceWindowProc, CS_DBLCLKS, nullptr) &&
         RegisterOne(kPictureClass, SurfaceWindowProc, CS_DBLCLKS, nullptr) &&
         RegisterOne(kPageClass, SurfaceWindowProc, CS_DBLCLKS, nullptr);
}

void FormOpened() { ++live_forms; }

void FormClosed() {
  if (--live_forms == 0 && post_box) {
    // Wakes a RunMessageLoop that waits for the next message.
    PostMessageW(post_box, WM_NULL, 0, 0);
  }
}

HFONT FontHandle(const Font& font) {
  // Fonts are shared by every control that uses them and live as long as
  // the program: a form uses a handful.
  static std::map<std::tuple<std::string, int, bool>, win32::Font> fonts;
  auto key = std::make_tuple(font.name, font.size, font.bold);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  int dpi = 96;
  if (const win32::WindowDc screen(nullptr); screen.get()) dpi = GetDeviceCaps(screen, LOGPIXELSY);
  int size = font.size > 0 ? font.size : 9;
  win32::Font handle(CreateFontW(-MulDiv(size, dpi, 72), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, win32::Wide(font.name).c_str()));
  if (!handle) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return fonts.emplace(key, std::move(handle)).first->second;
}

Control* ControlOf(HWND hwnd) {
  // The window lies inside its form's window (a tooltip: is owned by it),
  // whose table knows it; a form's window may itself lie inside another's.
  static const ATOM form_class = [] {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return static_cast<ATOM>(GetClassInfoExW(GetModuleHandleW(nullptr), kFormClass, &info));
  }();
  for (HWND up = hwnd ? GetParent(hwnd) : nullptr; up && form_class; up = GetParent(up)) {
    if (GetClassLongPtrW(up, GCW_ATOM) != form_class) continue;
    const FormState* form = FormState::Of(up);
    if (!form) continue;
    if (auto it = form->windows.find(hwnd); it != form->windows.end()) return it->second;
  }
  return nullptr;
}

}  // namespace detail

}  // namespace gui
