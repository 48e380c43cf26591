/*
 * Handles the messages of skinned forms and keeps each form's record in step with them.
 * SkinFormWindowProc finds the record and index, then updates flags or calls a handler; unless a
 * message is answered, it goes on through win32::CallNext. Painting, hit tests and button actions
 * run through the replaceable table of FormOperations, whose entries are tested before a call.
 * Such calls can run other window procedures and even close the form, so several handlers look the
 * record up again afterwards. At WM_NCDESTROY CleanUpSkinWindow releases what the form holds and
 * renumbers the rest, because an index is a position in the record list.
 */
#include "skin/form_window.hpp"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/caption_actions.hpp"
#include "skin/caption_paint.hpp"
#include "skin/close_effects.hpp"
#include "skin/container.hpp"
#include "skin/container_paint.hpp"
#include "skin/control_paint.hpp"
#include "skin/control_records.hpp"
#include "skin/core/caption_hover.hpp"
#include "skin/drop_shadow.hpp"
#include "skin/edit_box.hpp"
#include "skin/fade_engine.hpp"
#include "skin/form_answers.hpp"
#include "skin/form_paint.hpp"
#include "skin/frame_hit.hpp"
#include "skin/owner_draw.hpp"
#include "skin/popup_menu.hpp"
#include "skin/refresh.hpp"
#include "skin/window_records.hpp"
#include "skin/working_set.hpp"

namespace skin::core {

namespace {

// Asks for some 50 fade steps a second while a caption button fades in or out.
constexpr UINT kHoverTickMs = 20;

// A caption button and the window it was found in.
struct CaptionButtonAt {
  // The window is kept with the number because button 3 of one form is not button 3 of another.
  HWND window = nullptr;
  // Counted from 1; 0 means no button.
  int button = 0;
};
// Under the mouse at the last move or press of any skinned window.
CaptionButtonAt hovered_button;
// Pressed, until the release that acts on it.
CaptionButtonAt pressed_button;

// The handle as timer id tells the skin's own timer apart from those the application sets on the
// same window.
UINT_PTR HoverTimerId(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

// Structures that messages point to are copied before use, so that an
// unreadable pointer leads to the default handling instead of a fault.
template <class T>
std::optional<T> ReadMessageStruct(LPARAM lparam) {
  T copy{};
  SIZE_T read = 0;
  // A null pointer is turned away first, and a partly read structure counts as unreadable, so a
  // caller gets a complete copy or nothing.
  if (!lparam ||
      !ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<LPCVOID>(lparam), &copy, sizeof(copy), &read) ||
      read != sizeof(copy)) {
    return std::nullopt;
  }
  return copy;
}
template <class T>
void WriteMessageStruct(LPARAM lparam, const T& value) {
  // The outcome is not passed on: a caller is not told that the write failed.
  SIZE_T written = 0;
  WriteProcessMemory(GetCurrentProcess(), reinterpret_cast<LPVOID>(lparam), &value, sizeof(value), &written);
}

RECT ClientRectOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// The primary monitor's area without the taskbar, in screen coordinates. It serves as the size and
// place of a maximised form.
RECT WorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

void ShowShadow(const SkinWindowRecord& record, bool show) {
  // SW_SHOWNA shows the shadow without activating it, so the form keeps the focus. A form without
  // a shadow is left as it is.
  if (record.shadow_window) ShowWindow(record.shadow_window, show ? SW_SHOWNA : SW_HIDE);
}

// Out of the taskbar: the shadow comes back unless the window is maximised.
void LeaveMinimized(SkinWindowRecord& record) {
  record.minimized = false;
  ShowShadow(record, !record.maximized);
}

// Copies the hover fields into the plain state that the CaptionHover functions change. The values
// are matched by position, so their order has to follow CaptionHoverState; ApplyHoverStep is the
// way back.
CaptionHoverState HoverStateOf(const SkinWindowRecord& r) {
  return {r.hover_button,
          {r.fade_in.button, r.fade_in.step},
          {r.fade_out.button, r.fade_out.step},
          r.hover_timer_on,
          r.mouse_tracked};
}

// The step's state goes back into the record before anything is painted or
// the timer touched.
void ApplyHoverStep(SkinWindowRecord& r, int index, const CaptionHoverState& state, const CaptionHoverStep& step) {
  r.hover_button = state.hover_button;
  r.fade_in = {state.fade_in.button, state.fade_in.step};
  r.fade_out = {state.fade_out.button, state.fade_out.step};
  r.hover_timer_on = state.timer_on;
  r.mouse_tracked = state.mouse_tracked;
  HWND window = r.window;
  // Setting a timer that already runs under this id replaces it, so a repeated start does not add
  // a second one.
  if (step.start_timer) SetTimer(window, HoverTimerId(window), kHoverTickMs, nullptr);
  if (step.stop_timer) KillTimer(window, HoverTimerId(window));
  const auto& paint = FormOperations().paint_caption_button;
  for (const CaptionButtonPaint& p : step.paints) {
    // Passes false because fading concerns the hover look; the pressed look is painted in
    // LeftButtonDown.
    if (paint) paint(index, p.button, false, p.alpha);
  }
}

void CallStatusRoutine(const StatusRoutine& routine, int item) {
  // Items count from 1. StatusItemAt gives 0 for a miss, and that ends here.
  if (item >= 1 && routine) {
    const StatusRoutine copy = routine;  // the routine may close the window and its record with it
    copy(item);
  }
}

int StatusItemAt(int index, LPARAM lparam) {
  const auto& hit = FormOperations().hit_test_status_bar_item;
  // The signed macros matter while the mouse is captured and left of or above the window: x = -5
  // stays -5, where LOWORD would make it 65531.
  return hit ? hit(index, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)) : 0;
}

int CaptionButtonAtPoint(int index, LPARAM lparam) {
  const auto& hit = FormOperations().hit_test_caption_button;
  return hit ? hit(index, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)) : 0;
}

// ---- Closing --------------------------------------------------------------------

// The windows whose WM_CLOSE their own procedure is handling right now. A
// close is decided when that procedure destroys the window: the thread's CBT
// hook, in place only while WM_CLOSE runs on, hears of it before the window
// is hidden.
std::vector<HWND>& ClosingWindows() {
  // Close adds a window, and CloseWatch takes it out when the window is destroyed. It is a list
  // because the handler of one WM_CLOSE may close another form.
  static std::vector<HWND> closing;
  return closing;
}

void PlayDecidedClose(HWND window) {
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return;
  // The field is emptied before the shadow is destroyed, so code that runs during the destruction
  // no longer finds the handle.
  if (HWND shadow = std::exchange(record->shadow_window, nullptr); shadow && IsWindow(shadow)) DestroyWindow(shadow);
  // Destroying the shadow runs window procedures, which may drop the record or move it.
  record = SkinRecordOf(window);
  const auto& play = FormOperations().play_close_effect;
  // A window closed while hidden goes as it is: an effect would show it.
  if (record && play && record->close_effect != CloseEffect::kNone && IsWindowVisible(window)) {
    play(window, record->close_effect);
  }
}

LRESULT CALLBACK CloseWatch(int code, WPARAM wparam, LPARAM lparam) {
  // The system reports this before the window is destroyed, with its handle in wparam. The window
  // still exists and can be drawn for the effect.
  if (code == HCBT_DESTROYWND) {
    HWND window = reinterpret_cast<HWND>(wparam);
    auto& closing = ClosingWindows();
    if (auto found = std::find(closing.begin(), closing.end(), window); found != closing.end()) {
      // Taken out before the effect plays, so it cannot play twice. During nested closes two hooks
      // are in place, and the second one finds no entry.
      closing.erase(found);
      PlayDecidedClose(window);
    }
  }
  // The result has to be handed on: a nonzero answer to HCBT_DESTROYWND would stop the
  // destruction.
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

LRESULT Close(const win32::WindowMessage& m, const SkinWindowRecord& record) {
  // With neither an effect nor a shadow there is nothing to do before the window goes, so no hook
  // is set.
  if (record.close_effect == CloseEffect::kNone && !record.shadow_window) return win32::CallNext(m);
  HHOOK hook = SetWindowsHookExW(WH_CBT, CloseWatch, nullptr, GetCurrentThreadId());
  ClosingWindows().push_back(m.hwnd);
  // If the window's own procedure accepts, DestroyWindow runs in here and the hook fires. The
  // record may be gone when this returns, so just the handle is used below.
  const LRESULT result = win32::CallNext(m);
  std::erase(ClosingWindows(), m.hwnd);  // still there: the close was refused
  // If the hook could not be set, the window still closes, without its effect.
  if (hook) UnhookWindowsHookEx(hook);
  return result;
}

// ---- Painting -------------------------------------------------------------------

LRESULT Paint(const win32::WindowMessage& m, int index) {
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region, so each way out that follows needs its EndPaint;
  // without the pair WM_PAINT would keep coming.
  BeginPaint(m.hwnd, &ps);
  SkinWindowRecord* record = SkinRecordAt(index);
  if (record->minimized) {
    // Nothing is composed while minimised. The restore command raises the flag again.
    record->recompose_needed = false;
    EndPaint(m.hwnd, &ps);
    return DefWindowProcW(m.hwnd, m.msg, m.wparam, m.lparam);
  }
  if (record->recompose_needed) {
    if (const auto& paint = FormOperations().paint_skin_form) paint(index);
    // The composition may have run foreign code, so the record is looked up again and can be
    // missing.
    record = SkinRecordAt(index);
    if (record && record->list_views_stale) {
      // Lowered before the call, so a WM_PAINT that arrives during it does not start the same work
      // again. WM_QUERYOPEN raises it.
      record->list_views_stale = false;
      RepaintListViews(m.hwnd);
    }
    EndPaint(m.hwnd, &ps);
    if ((record = SkinRecordOf(m.hwnd))) {
      // Lets EraseBackground paint again ahead of the next composition.
      record->background_erased = false;
      record->show_painted = false;
    }
    return 0;
  }
  // Nothing has changed since the last composition, so the kept picture is copied instead of
  // composed anew.
  RepaintFormFromPicture(index);
  record->recompose_needed = false;
  EndPaint(m.hwnd, &ps);
  // The copy spares the children's places, so this call for the transparent ones follows when the
  // form's picture is already up.
  RepaintTransparentChildren(m.hwnd);
  return 0;
}

LRESULT ShowWindowChange(const win32::WindowMessage& m, SkinWindowRecord& record, int index) {
  // A show before any hide is composed right here. A show after a hide goes to the next branch,
  // since the hide below has set the flag.
  if (m.wparam && !record.hidden) {
    PAINTSTRUCT ps;
    BeginPaint(m.hwnd, &ps);
    if (const auto& paint = FormOperations().paint_skin_form) paint(index);
    EndPaint(m.hwnd, &ps);
    if (SkinWindowRecord* r = SkinRecordOf(m.hwnd)) {
      // Remembers that the composition ran before the window was visible. EraseBackground then
      // stays out, and RepaintFormFromPicture gets itself a fresh window DC.
      r->show_painted = true;
      r->recompose_needed = false;
      if (r->shadow_window && !r->maximized) {
        ShowShadow(*r, true);
        // The form may have moved while its shadow was hidden, so the shadow is placed anew.
        MoveShadowWindow(m.hwnd, false);
      }
    }
  } else if (m.wparam) {
    // Shown again after a hide: the WM_PAINT that follows paints the form,
    // and the shadow comes back with the window.
    if (record.shadow_window && !record.maximized) {
      ShowShadow(record, true);
      MoveShadowWindow(m.hwnd, false);
    }
  } else {
    record.hidden = true;
    record.show_painted = false;
    ShowShadow(record, false);
  }
  return win32::CallNext(m);
}

LRESULT EraseBackground(const win32::WindowMessage& m, SkinWindowRecord& record) {
  SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
  // Bridges the time until WM_PAINT with the existing composite. That needs a composite and a
  // composition still to come, and it is left out while sizing and after the painting at
  // WM_SHOWWINDOW.
  if (record.recompose_needed && !record.sizing && record.composite_dc && !record.show_painted &&
      !record.background_erased) {
    PaintControlWithChildrenClipped(m.hwnd, false, true, nullptr);
    if (SkinWindowRecord* r = SkinRecordOf(m.hwnd)) r->background_erased = true;
  }
  // Tells the system that the background is done, so it doesn't fill the window with the class
  // brush first.
  return 1;
}

// ---- The mouse ------------------------------------------------------------------

LRESULT MouseMove(const win32::WindowMessage& m, SkinWindowRecord& record, int index) {
  const RECT client = ClientRectOf(m.hwnd);
  if (!record.mouse_tracked) {
    // With a hover time of 1 ms WM_MOUSEHOVER follows almost at once, and its handler sets
    // mouse_tracked. Until then further moves simply ask again.
    TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, m.hwnd, 1};
    TrackMouseEvent(&track);
  }
  if (!record.framed) return win32::CallNext(m);
  const auto& in_strip = FormOperations().point_in_caption_strip;
  const bool over_strip = in_strip && in_strip(index, m.lparam);
  const int hovered = CaptionButtonAtPoint(index, m.lparam);
  hovered_button = {m.hwnd, hovered};
  CaptionHoverState state = HoverStateOf(record);
  // CaptionHoverMove changes the state and returns the work to do; ApplyHoverStep stores the first
  // and carries out the second. MouseLeave and Timer follow the same two steps.
  const CaptionHoverStep step = CaptionHoverMove(state, over_strip, hovered);
  ApplyHoverStep(record, index, state, step);
  // The record is looked up again because the step may have painted. A maximised form gets no
  // sizing cursor.
  if (SkinWindowRecord* r = SkinRecordOf(m.hwnd); r && !r->maximized) SetSizingCursor(index, m.lparam, client);
  return win32::CallNext(m);
}

LRESULT MouseLeave(const win32::WindowMessage& m, SkinWindowRecord& record, int index) {
  CaptionHoverState state = HoverStateOf(record);
  const CaptionHoverStep step = CaptionHoverLeave(state, record.framed);
  ApplyHoverStep(record, index, state, step);
  return win32::CallNext(m);
}

LRESULT Timer(const win32::WindowMessage& m, SkinWindowRecord& record, int index) {
  // Timers of the application pass through untouched.
  if (m.wparam != HoverTimerId(m.hwnd)) return win32::CallNext(m);
  CaptionHoverState state = HoverStateOf(record);
  const CaptionHoverStep step = CaptionHoverTick(state);
  ApplyHoverStep(record, index, state, step);
  return win32::CallNext(m);
}

LRESULT LeftButtonDown(const win32::WindowMessage& m, SkinWindowRecord& record, int index) {
  const RECT client = ClientRectOf(m.hwnd);
  CaptionHoverState state = HoverStateOf(record);
  CaptionHoverPress(state);
  // An empty step stores the changed state without painting a button or touching the timer.
  ApplyHoverStep(record, index, state, {});
  // Can run a whole move or size loop and return long after the press, hence the check that the
  // record still exists.
  if (!record.maximized && !record.minimized) BeginFrameDragOrSize(index, m.lparam, client);
  if (!SkinRecordOf(m.hwnd)) return win32::CallNext(m);  // gone during the move or size loop
  // Tested after that loop, with the coordinates of the original press.
  const int button = CaptionButtonAtPoint(index, m.lparam);
  hovered_button = {m.hwnd, button};
  pressed_button = {m.hwnd, button};
  if (button >= 1) {
    if (const auto& paint = FormOperations().paint_caption_button) paint(index, button, true, 0);
  }
  const int item = StatusItemAt(index, m.lparam);
  // Looked up once more, since painting the button came in between.
  if (const SkinWindowRecord* r = SkinRecordOf(m.hwnd)) CallStatusRoutine(r->status_item_click, item);
  return win32::CallNext(m);
}

// A release acts on the caption button pressed in this very window, while
// the mouse is still on it: never on a button hovered or pressed elsewhere.
LRESULT LeftButtonUp(const win32::WindowMessage& m, const SkinWindowRecord& record, int index) {
  // Cleared whatever follows, so one press acts at most once. Pressed on button 3 of one form and
  // released over another, it does nothing, because the hovered window differs.
  const CaptionButtonAt pressed = std::exchange(pressed_button, {});
  const int button = hovered_button.button;
  const auto& act = FormOperations().caption_button_action;
  if (act && pressed.window == m.hwnd && hovered_button.window == m.hwnd && pressed.button == button && button >= 1 &&
      button <= static_cast<int>(record.caption_buttons.size()) && record.framed) {
    // The action may close the form, so the record is read before it and not after.
    act(index, button);
  }
  return win32::CallNext(m);
}

LRESULT DoubleClick(const win32::WindowMessage& m, const SkinWindowRecord& record, int index) {
  const int item = StatusItemAt(index, m.lparam);
  if (item < 1) {
    // Off the status items, a double click in the caption acts like the maximise button. The form
    // must be resizable and have that button; a result of 0 from the search means it has none.
    if (GET_Y_LPARAM(m.lparam) <= record.caption_height && record.resizable) {
      const FormWindowOperations& ops = FormOperations();
      const int maximize = ops.find_maximize_button ? ops.find_maximize_button(index) : 0;
      if (maximize >= 1 && ops.caption_button_action) ops.caption_button_action(index, maximize);
    }
    return win32::CallNext(m);
  }
  CallStatusRoutine(record.status_item_double_click, item);
  return win32::CallNext(m);
}

// ---- Size and window state ------------------------------------------------------

LRESULT SystemCommand(const win32::WindowMessage& m, SkinWindowRecord& record) {
  // The low four bits are used by the system and must be masked out: a double click on a caption
  // can arrive as 0xF032, which is SC_MAXIMIZE, 0xF030, with such a bit set.
  switch (m.wparam & 0xFFF0) {
    case SC_MAXIMIZE:
      // The state changes before CallNext, because carrying out the command sends size and
      // position messages whose handlers read these flags.
      record.maximized = true;
      record.recompose_needed = true;
      ShowShadow(record, false);
      break;
    case SC_RESTORE:
      record.recompose_needed = true;
      LeaveMinimized(record);
      break;
    case SC_MINIMIZE:
      record.recompose_needed = true;
      record.minimized = true;
      ShowShadow(record, false);
      break;
    default:
      break;
  }
  return win32::CallNext(m);
}

LRESULT MinMaxInfo(const win32::WindowMessage& m, const SkinWindowRecord& record) {
  std::optional<MINMAXINFO> info = ReadMessageStruct<MINMAXINFO>(m.lparam);
  // Without own limits, and not maximised, the system's values stay untouched.
  if (info && (record.maximized || record.size_limits_set)) {
    info->ptMinTrackSize = {record.min_width, record.min_height};
    if (record.maximized) {
      const RECT area = WorkArea();
      // A maximised form is held to the work area, so it doesn't cover the taskbar as a borderless
      // window otherwise would.
      info->ptMaxTrackSize = {area.right - area.left, area.bottom - area.top};
    } else {
      info->ptMaxTrackSize = {record.max_width, record.max_height};
    }
    // Written back before CallNext, so the window's own procedure sees these limits and can still
    // change them.
    WriteMessageStruct(m.lparam, *info);
  }
  return win32::CallNext(m);
}

LRESULT PositionChanged(const win32::WindowMessage& m, const SkinWindowRecord& record, int index) {
  // The composition painted at WM_SHOWWINDOW went nowhere: the window was
  // not visible yet. Now that it is, its picture goes on the screen at once,
  // its children's places included (each paints over it next), so that the
  // window never shows the black of a surface nothing has painted yet.
  RECT client{};
  GetClientRect(m.hwnd, &client);
  // The sizes must agree: a picture of another size would leave part of the window uncovered or
  // cut off.
  if (std::optional<WINDOWPOS> pos = ReadMessageStruct<WINDOWPOS>(m.lparam);
      pos && (pos->flags & SWP_SHOWWINDOW) && record.frame_buffer_dc && record.last_composed_width == client.right &&
      record.last_composed_height == client.bottom) {
    // A window DC: the window's WS_CLIPCHILDREN does not cut it.
    BitBlt(win32::WindowDc::Whole(m.hwnd), 0, 0, client.right, client.bottom, record.frame_buffer_dc, 0, 0, SRCCOPY);
  }
  if (record.has_maximize_button && record.maximized) {
    const RECT area = WorkArea();
    RECT now{};
    GetWindowRect(m.hwnd, &now);
    // Put back only when it left the work area: the move sends this message again.
    if (!EqualRect(&now, &area)) {
      SetWindowPos(m.hwnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   SWP_NOOWNERZORDER);
    }
  }
  // SetWindowPos above sends this message again from within, so the index is checked anew before
  // the layout.
  if (const SkinWindowRecord* r = SkinRecordAt(index)) {
    LayoutCaptionButtons(index);
    if (r->status_bar_height > 0) LayoutStatusBar(index);
  }
  return win32::CallNext(m);
}

LRESULT Size(const win32::WindowMessage& m, SkinWindowRecord& record, int index) {
  record.client_width = LOWORD(m.lparam);
  record.client_height = HIWORD(m.lparam);
  // A minimised form has no area to paint backgrounds in.
  if (!record.minimized) InvalidateSkinBackgrounds(m.hwnd);
  // A new size can move the buttons away from under the mouse, so the old hover no longer holds.
  record.hover_button = 0;
  ModuleOptions& module = SkinModuleOptions();
  // This flag belongs to the module, not to one form: the first WM_SIZE of any skinned form uses
  // it up and asks for no recomposition.
  if (module.first_size_pending) {
    record.recompose_needed = false;
    module.first_size_pending = false;
  } else {
    record.recompose_needed = true;
  }
  LayOutDockedChildren(index);
  return win32::CallNext(m);
}

std::string SetTextOf(const win32::WindowMessage& m) {
  if (!m.lparam) return {};
  // The type behind lparam follows the window: UTF-16 for a Unicode window, which is converted,
  // and bytes otherwise. A null pointer counts as an empty title.
  if (IsWindowUnicode(m.hwnd)) return win32::Narrow(reinterpret_cast<const wchar_t*>(m.lparam));
  return reinterpret_cast<const char*>(m.lparam);
}

// The brushes handed to the children for their colour messages go with them.
void DropChildBrushes(HWND form) {
  // Goes through the direct children. It runs at WM_DESTROY, when they still exist and can be
  // listed.
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) DeleteColourBrush(child);
}

// Every window or control under a skinned window that carries its index
// gets the new one: those outside the family lists too (transparent
// children, overlay scroll bars, custom-drawn controls).
struct Renumbering {
  int index;
};

BOOL CALLBACK RenumberDescendant(HWND child, LPARAM lparam) {
  const auto& r = *reinterpret_cast<const Renumbering*>(lparam);
  for (const wchar_t* name : {win32::property::kWindowIndex, win32::property::kCommonWindowIndex}) {
    // EnumChildWindows also visits the descendants of skinned forms nested inside this one. The
    // check of the nearest skinned ancestor leaves those to their own form.
    if (IndexProperty(child, name) != 0 && FindSkinnedAncestorIndex(child) == r.index) {
      SetNumberProperty(child, name, r.index);
    }
  }
  return TRUE;
}

// The records after a removed one move down: their windows and controls
// learn their new indices (the controls' own positions in their lists stay).
void RewriteIndices() {
  // The records come first, because the ancestor lookups below have to find the new indices. If
  // form 2 of 3 goes, form 3 becomes 2, and then its controls change from 3 to 2.
  RenumberSkinRecords();
  const int count = SkinWindowCount();
  for (int index = 1; index <= count; ++index) {
    Renumbering renumbering{index};
    EnumChildWindows(SkinRecordAt(index)->window, RenumberDescendant, reinterpret_cast<LPARAM>(&renumbering));
  }
  if (count == 0) return;
  ForEachRegisteredControl([](int, HWND control) {
    // A registered control may be gone already, and a property can be set on a living window only.
    if (IsWindow(control)) SetNumberProperty(control, win32::property::kWindowIndex, FindSkinnedAncestorIndex(control));
  });
}

}  // namespace

FormWindowOperations& FormOperations() {
  // Built at the first call and kept for the life of the process, so a replaced entry stays
  // replaced. The small lambdas fit painters that also take a DC, passing null for it.
  static FormWindowOperations operations{
      .point_in_caption_strip = PointInCaptionStrip,
      .hit_test_caption_button = HitTestCaptionButton,
      .hit_test_status_bar_item = HitTestStatusBarItem,
      .paint_caption_button = [](int index, int button, bool pressed,
                                 int alpha) { PaintCaptionButton(index, button, nullptr, pressed, alpha); },
      .caption_button_action = CaptionButtonAction,
      .find_maximize_button = FindMaximizeButton,
      .paint_skin_form = PaintSkinForm,
      .paint_caption_title = [](int index,
                                const std::string& title) { PaintCaptionTextAndIcon(index, nullptr, title); },
      .play_close_effect = PlayCloseEffect,
  };
  return operations;
}

// Gives the number without its window, so a caller can't tell from it which form is meant.
int HoveredCaptionButton() { return hovered_button.button; }

void CleanUpSkinWindow(HWND window) {
  if (const int index = FindSkinWindowIndex(window); index > 0) {
    SkinWindowRecord& record = *SkinRecordAt(index);
    KillTimer(window, reinterpret_cast<UINT_PTR>(window));
    // Deletes from the last tool to the first, so a removal does not shift the ids still to come.
    for (int id = record.caption_tooltips.ToolCount(); id >= 1; --id) record.caption_tooltips.DelTool(id);
    // RemovePropW returns the handle while removing it, so the menu can't be found and destroyed a
    // second time.
    if (HMENU bar = static_cast<HMENU>(RemovePropW(window, win32::property::kMenuBar)); bar && IsMenu(bar))
      DestroyMenu(bar);
    const FamilyList& edits = record.Family(ControlFamily::kEdits);
    for (int e = 1; e <= edits.Count(); ++e) {
      if (HWND edit = edits.At(e).window; edit && IsWindow(edit)) DeleteColourBrush(edit);
    }
    // Works on pointers to the fields so that each is emptied once its picture is released; a
    // painter that runs after this finds no stale DC.
    for (HDC* dc : {&record.frame_buffer_dc, &record.caption_cache_dc, &record.composite_dc}) {
      ReleaseMemoryDc(*dc);
      *dc = nullptr;
    }
    StopFadesOf(window);
    if (HWND shadow = std::exchange(record.shadow_window, nullptr); shadow && IsWindow(shadow)) DestroyWindow(shadow);
    RemovePropW(window, win32::property::kOwnIndex);
    DropSkinRecord(FindSkinWindowIndex(window));  // found again: the calls above ran window procedures
  }
  // Runs even when the window had no record, and then writes the same indices again.
  RewriteIndices();
}

LRESULT SkinFormWindowProc(const win32::WindowMessage& m) {
  SkinWindowRecord* found = SkinRecordOf(m.hwnd);
  // A window without a record, such as one already cleaned up, gets the behaviour it had before
  // the skin.
  if (!found) return win32::CallNext(m);
  SkinWindowRecord& record = *found;
  const int index = IndexProperty(m.hwnd, win32::property::kOwnIndex);
  switch (m.msg) {
    case WM_INITMENUPOPUP:
      if (FindSkinMenuIndex(reinterpret_cast<HMENU>(m.wparam)) > 0) InstallMenuPopupHook(m.hwnd);
      break;
    case WM_EXITMENULOOP:
      RemoveMenuPopupHook();  // a menu that ended without its start event leaves no hook waiting
      break;
    case WM_MEASUREITEM:
      // For WM_MEASUREITEM a wparam of 0 means a menu, and other values are control ids, which are
      // passed on.
      if (m.wparam == 0) {
        if (std::optional<MEASUREITEMSTRUCT> item = ReadMessageStruct<MEASUREITEMSTRUCT>(m.lparam)) {
          MeasureSkinMenuItem(m.hwnd, *item);
          WriteMessageStruct(m.lparam, *item);
        }
      }
      break;
    case WM_CLOSE:
      return Close(m, record);
    case WM_DESTROY:
      DropChildBrushes(m.hwnd);
      break;
    case WM_PARENTNOTIFY:
      // The low word names the event; lparam is then the child that is going. Its brush goes now,
      // without waiting for the form.
      if (LOWORD(m.wparam) == WM_DESTROY) DeleteColourBrush(reinterpret_cast<HWND>(m.lparam));
      break;
    case WM_NCDESTROY:
      KillTimer(m.hwnd, HoverTimerId(m.hwnd));
      // The record is gone after this call, so the remaining lines and CallNext use the message
      // alone.
      CleanUpSkinWindow(m.hwnd);
      if (hovered_button.window == m.hwnd) hovered_button = {};
      if (pressed_button.window == m.hwnd) pressed_button = {};
      break;
    case WM_SIZING:
      // Keeps EraseBackground from painting during the drag, until WM_EXITSIZEMOVE lowers it.
      record.sizing = true;
      break;
    case WM_MOVING:
      record.moving = true;
      break;
    case WM_EXITSIZEMOVE:
      record.moving = false;
      record.sizing = false;
      break;
    case WM_SHOWWINDOW:
      return ShowWindowChange(m, record, index);
    case WM_ENABLE:
      if (record.shadow_window && !record.maximized) EnableWindow(record.shadow_window, static_cast<BOOL>(m.wparam));
      break;
    case WM_ERASEBKGND:
      return EraseBackground(m, record);
    case WM_PAINT:
      return Paint(m, index);
    case WM_MOUSEMOVE:
      return MouseMove(m, record, index);
    case WM_MOUSEHOVER:
      record.mouse_tracked = true;
      break;
    case WM_MOUSELEAVE:
      return MouseLeave(m, record, index);
    case WM_TIMER:
      return Timer(m, record, index);
    case WM_GETMINMAXINFO:
      return MinMaxInfo(m, record);
    case WM_WINDOWPOSCHANGING:
      // The shadow moves along with the position the form is about to take. Sizes below 1 are
      // passed over.
      if (std::optional<WINDOWPOS> pos = ReadMessageStruct<WINDOWPOS>(m.lparam); pos && pos->cx >= 1 && pos->cy >= 1) {
        MoveShadowWindow(m.hwnd, false, ShadowPlace{pos->x, pos->y, pos->cx, pos->cy});
      }
      break;
    case WM_WINDOWPOSCHANGED:
      return PositionChanged(m, record, index);
    case WM_SIZE:
      return Size(m, record, index);
    case WM_LBUTTONDOWN:
      return LeftButtonDown(m, record, index);
    case WM_LBUTTONUP:
      return LeftButtonUp(m, record, index);
    case WM_RBUTTONDOWN:
      CallStatusRoutine(record.status_item_right_click, StatusItemAt(index, m.lparam));
      break;
    case WM_LBUTTONDBLCLK:
      return DoubleClick(m, record, index);
    case WM_SYSCOMMAND:
      return SystemCommand(m, record);
    case WM_QUERYOPEN:
      LeaveMinimized(record);
      record.list_views_stale = true;
      break;
    case WM_SETTEXT:
      // The caption shows the new text before the window stores it.
      if (record.show_caption && record.framed) {
        if (const auto& paint = FormOperations().paint_caption_title) paint(index, SetTextOf(m));
      }
      break;
    case WM_ACTIVATEAPP:
      if (m.wparam == 0) {
        record.active = false;
        // Asked for when another application becomes active.
        TrimWorkingSet();
      } else if (m.wparam == 1) {
        record.active = true;
      }
      break;
    case WM_ACTIVATE:
      // The low word says whether the window is activated; the high word
      // (minimised) does not make an inactive window active.
      record.active = LOWORD(m.wparam) != WA_INACTIVE;
      break;
    case WM_DRAWITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_COMMAND:
    case WM_NOTIFY:
      // An answer ends the message here. Without one it goes on to the window's own procedure, so
      // the application can deal with its children itself.
      if (std::optional<LRESULT> answer = AnswerChildMessage(m)) return *answer;
      break;
    default:
      break;
  }
  return win32::CallNext(m);
}

void RepaintFormFromPicture(int window_index, win32::WindowDc dc) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record) return;
  HWND window = record->window;
  RECT outer{};
  GetWindowRect(window, &outer);
  // The caller's DC is replaced by a fresh one when it is empty, or when the form was painted
  // before it became visible.
  if (record->show_painted || !dc.get()) dc = win32::WindowDc(window);
  if (!dc.get()) return;
  // The children are cut out before the copy, so the form's picture does not overwrite them.
  ExcludeChildrenFromClip(window, dc);
  // Before the first composition there is no picture, and the window is left as it is.
  if (record->frame_buffer_dc) {
    BitBlt(dc, 0, 0, outer.right - outer.left, outer.bottom - outer.top, record->frame_buffer_dc, 0, 0, SRCCOPY);
  }
}

}  // namespace skin::core
