// Forms: creation from the table, the form's window procedure, the
// notifications that containers receive from their controls, the tray icon,
// pop-up menus and modal showing.
#include "platform/gui/form.hpp"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <utility>

#include "controls/base/custom_window.hpp"
#include "platform/gui/internal.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using win32::Narrow;
using win32::Wide;

namespace detail {

// A const handle still gives mutable state, here and for forms: the constness of the handle does
// not reach through s_.
ControlState& StateOf(const Control& control) { return *control.s_; }
FormState& StateOf(const Form& form) { return *form.s_; }

namespace {

// Bits: 1 Shift, 2 Ctrl, 4 Alt, so Ctrl+Alt is 6. GetKeyState answers for the moment of the
// message being handled, and its sign bit says that the key is down.
int ShiftState() {
  int shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// The shell broadcasts this message under a number that is known only at run time. Zero means that
// the registration failed; the window procedure excludes it, as zero is also WM_NULL.
UINT TaskbarCreatedMessage() {
  static UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

void SetFail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// Sends a notification that a container received back to the control it is about. True means that
// `result` is the answer; false leaves the message to the caller's own handling, also when the
// sender is no control of this layer.
bool HandleChildMessage(Surface& surface, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      Control* c = ControlOf(reinterpret_cast<HWND>(lparam));
      // With a zero lparam the command comes from a menu or an accelerator, so there is no control
      // to tell. In the scroll messages below, zero means the window's own scroll bar.
      if (!lparam || !c) return false;
      ControlState& s = StateOf(*c);
      s.behaviour->Command(s, HIWORD(wparam), wparam, lparam);
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      Control* c = header ? ControlOf(header->hwndFrom) : nullptr;
      if (!c) return false;
      ControlState& s = StateOf(*c);
      return s.behaviour->Notify(s, *header, wparam, lparam, result);
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      Control* c = ControlOf(reinterpret_cast<HWND>(lparam));
      if (!lparam || !c) return false;
      ControlState& s = StateOf(*c);
      s.behaviour->Scroll(s, wparam);
      result = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HWND child = reinterpret_cast<HWND>(lparam);
      Control* c = ControlOf(child);
      if (!c) return false;
      // A control that does not lie over its container keeps the system's default colours. For the
      // others the text is drawn transparently, so that the container's brush shows behind it.
      if (!StateOf(*c).behaviour->OverContainer()) return false;
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      result = reinterpret_cast<LRESULT>(surface.ChildBrush(dc, child));
      return true;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      Control* c = item ? ControlOf(item->hwndItem) : nullptr;
      if (!c || !StateOf(*c).behaviour->DrawItem(StateOf(*c), *item)) return false;
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

// Turns raw input into events. It answers true only for the wait pointer; everywhere else it
// raises the event and answers false, so that the usual processing of the message is not replaced.
bool HandleInput(Control& control, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  ControlState& s = StateOf(control);
  auto mouse = [&](EventKind kind, int button) {
    Event e;
    e.kind = kind;
    e.button = button;
    // The cast to short keeps the sign: with the mouse captured, a point left of the window has a
    // low word such as 0xFFFB, which must become -5 and not 65531.
    e.x = static_cast<short>(LOWORD(lparam));
    e.y = static_cast<short>(HIWORD(lparam));
    // Mouse messages carry Shift and Ctrl in wparam but not Alt, which is therefore asked of the
    // keyboard.
    e.shift = ((wparam & MK_SHIFT) ? 1 : 0) | ((wparam & MK_CONTROL) ? 2 : 0) | (GetKeyState(VK_MENU) < 0 ? 4 : 0);
    s.Raise(e);
  };
  auto key = [&](EventKind kind) {
    Event e;
    e.kind = kind;
    e.key = static_cast<int>(wparam);
    e.shift = ShiftState();
    s.Raise(e);
  };
  switch (msg) {
    case WM_SETCURSOR:
      // A child window passes WM_SETCURSOR up to its parents, so wparam can name another window
      // than this one; the wait pointer is for this control's own window.
      if (s.pointer == Pointer::Wait && reinterpret_cast<HWND>(wparam) == s.hwnd) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        result = TRUE;
        return true;
      }
      return false;
    case WM_LBUTTONDOWN: mouse(EventKind::MouseDown, 1); return false;
    case WM_RBUTTONDOWN: mouse(EventKind::MouseDown, 2); return false;
    case WM_MBUTTONDOWN: mouse(EventKind::MouseDown, 4); return false;
    case WM_LBUTTONUP: mouse(EventKind::MouseUp, 1); return false;
    case WM_MBUTTONUP: mouse(EventKind::MouseUp, 4); return false;
    case WM_RBUTTONUP: {
      mouse(EventKind::MouseUp, 2);
      RECT client{};
      GetClientRect(s.hwnd, &client);
      POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      // The window is tested again because the MouseUp handler may have closed it. A release
      // outside the client area, possible during capture, is a MouseUp but no RightClick.
      if (s.hwnd && PtInRect(&client, at)) mouse(EventKind::RightClick, 2);
      return false;
    }
    case WM_LBUTTONDBLCLK: mouse(EventKind::DoubleClick, 1); return false;
    case WM_MOUSEMOVE:
      // During a move `button` is a mask of the buttons held down, with the same values as for a
      // press: left and right together give 3.
      mouse(EventKind::MouseMove, ((wparam & MK_LBUTTON) ? 1 : 0) | ((wparam & MK_RBUTTON) ? 2 : 0) |
                                      ((wparam & MK_MBUTTON) ? 4 : 0));
      return false;
    case WM_MOUSEWHEEL: {
      // Fine wheels send parts of a notch, which are summed until a whole one (120) is there.
      // Three turns of 50 give 50, 100, then 150: one notch is raised and 30 kept. Division
      // truncates towards zero, so -150 gives -1 and keeps -30.
      s.wheel_rest += GET_WHEEL_DELTA_WPARAM(wparam);
      int notches = s.wheel_rest / WHEEL_DELTA;
      s.wheel_rest %= WHEEL_DELTA;
      if (notches == 0) return false;
      Event e;
      e.kind = EventKind::MouseWheel;
      e.wheel = notches;
      e.x = static_cast<short>(LOWORD(lparam));
      e.y = static_cast<short>(HIWORD(lparam));
      WORD keys = GET_KEYSTATE_WPARAM(wparam);
      e.shift = ((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) | (GetKeyState(VK_MENU) < 0 ? 4 : 0);
      s.Raise(e);
      return false;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      key(EventKind::KeyDown);
      return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      key(EventKind::KeyUp);
      return false;
    default:
      return false;
  }
}

// ---- ControlState -------------------------------------------------------------

HWND ControlState::ParentWindow() const {
  // A control without a container sits directly on the form, whose window is null once the form is
  // closed. Otherwise the container's behaviour picks the window, as each page may have its own.
  if (!container) return form ? form->hwnd : nullptr;
  const ControlState& c = StateOf(*container);
  return c.behaviour->PageWindow(c, page);
}

// With forward_to set, the handler is looked up at that other control, while `source` still names
// the control where the event arose.
void ControlState::Raise(Event& event) {
  Control* target = forward_to ? forward_to : self;
  event.source = self;
  event.form = form ? form->self : nullptr;
  // A copy: the handler may replace itself.
  Handler handler = StateOf(*target).handlers[static_cast<int>(event.kind)];
  if (handler) handler(event);
}

void ControlState::Raise(EventKind kind) {
  Event e;
  e.kind = kind;
  Raise(e);
}

// Runs when the control's window is destroyed. What is still pending inside has lost its future
// parent and is dropped first, because that test needs hwnd, which is cleared next.
void ControlState::Forget() {
  if (form && hwnd && behaviour->HoldsControls()) form->DropPendingInside(self);
  hwnd = nullptr;
  behaviour->WindowGone(*this);
}

// ---- FormState ------------------------------------------------------------------

FormState* FormState::Of(HWND hwnd) {
  // The pointer is stored at WM_NCCREATE and cleared at WM_NCDESTROY; for messages outside that
  // span the answer is null.
  return reinterpret_cast<FormState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// A null `source` tells a handler that the event is the form's own and not that of a control.
void FormState::Raise(Event& event) {
  event.form = self;
  event.source = nullptr;
  Handler handler = handlers[static_cast<int>(event.kind)];
  if (handler) handler(event);
}

void FormState::Raise(EventKind kind) {
  Event e;
  e.kind = kind;
  Raise(e);
}

// Records a control and, as a rule, leaves its window for later: the declaration is kept as
// pending until the control is shown or its window is asked for. `container` overrides the
// container's name in the declaration, which CopyControl needs. Null means failure, with the
// reason in `error` if one is given.
Control* FormState::AddControl(const ControlSpec& decl, std::string* error, Control* container) {
  if (!container && !decl.container.empty()) {
    for (auto& c : controls) {
      if (StateOf(*c).name == decl.container && c->Exists()) {
        container = c.get();
        break;
      }
    }
    if (!container) {
      SetFail(error, "\"" + decl.name + "\": its container \"" + decl.container + "\" is not declared before it");
      return nullptr;
    }
  }
  if (container) {
    const ControlState& cs = StateOf(*container);
    if (!cs.behaviour->HoldsControls()) {
      SetFail(error, "\"" + decl.name + "\": \"" + decl.container + "\" cannot hold controls");
      return nullptr;
    }
    // Valid pages run from 0 to PageCount - 1: with three pages, page 3 is refused. For a
    // container without pages the declared page is ignored and 0 is stored below.
    if (cs.behaviour->Paged() && (decl.page < 0 || decl.page >= cs.behaviour->PageCount(cs))) {
      SetFail(error, "\"" + decl.name + "\": \"" + decl.container + "\" has no page " + std::to_string(decl.page));
      return nullptr;
    }
  }

  // A type name wins over the declared kind.
  const Kind kind = !decl.type.empty() ? Kind::Registered : decl.kind;
  std::unique_ptr<Control> owned = NewControl(kind);
  Control* control = owned.get();
  ControlState& s = StateOf(*control);
  s.self = control;
  s.form = this;
  s.name = decl.name;
  s.kind = kind;
  s.container = container;
  s.page = container && StateOf(*container).behaviour->Paged() ? decl.page : 0;
  s.tag = decl.tag;
  // The number also becomes the child window's identifier in Realize.
  s.id = next_id++;
  // The control is not in the list yet, so a refusal here simply destroys it.
  if (!s.behaviour->Declare(s, decl, error)) return nullptr;
  if (s.behaviour->Windowless()) {
    controls.push_back(std::move(owned));
    return control;
  }

  // A copy, because the caller's declaration may be gone by the time the window is made.
  s.pending = std::make_unique<ControlSpec>(decl);
  ++pending_count;
  controls.push_back(std::move(owned));
  // A control added to a window on screen (a copy) is seen at once.
  HWND parent = container && StateOf(*container).pending ? nullptr : s.ParentWindow();
  // On a form not yet shown the parent is invisible, so the control stays pending. In a container
  // that is itself pending there is no parent to ask, and the control waits for it.
  if (parent && IsWindowVisible(parent) && !(decl.options & option::Hidden) && !Realize(*control, error)) {
    return nullptr;
  }
  return control;
}

// Keeps pending_count equal to the number of controls with a pending declaration; the paint path
// relies on zero to return at once. The steps kept for the window go too, since that window will
// not be made.
void FormState::ClearPending(ControlState& s) {
  if (!s.pending) return;
  s.pending.reset();
  s.when_made.clear();
  --pending_count;
}

// Clears the declarations below a container whose window is going. Without this they would stay
// counted and could later be made with no parent.
void FormState::DropPendingInside(const Control* container) {
  if (pending_count == 0) return;
  // Containers come before what they hold: one pass finds the whole tree.
  std::vector<const Control*> gone{container};
  for (auto& c : controls) {
    ControlState& s = StateOf(*c);
    if (!s.container || std::find(gone.begin(), gone.end(), s.container) == gone.end()) continue;
    // A control that has its window is not followed from here; its own Forget drops what is
    // pending inside it.
    if (!s.pending) continue;
    ClearPending(s);
    if (s.behaviour->HoldsControls()) gone.push_back(c.get());
  }
}

// Makes the pending windows that are now to be seen on one page of a container, and down through
// the containers on it. If tabs show page 1, the pair (tabs, 1) is listed: a child on page 1 is
// made, while one on page 0 stays pending.
void FormState::RealizeShown(const Control* container, int page) {
  if (pending_count == 0) return;
  // The windows on screen, as (container, page); containers come before
  // what they hold, so one pass in table order finds the whole tree.
  std::vector<std::pair<const Control*, int>> shown{{container, page}};
  // An index and not an iterator: Realize runs behaviour code and kept steps, and the list may
  // grow under the loop.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    Control& c = *controls[i];
    ControlState& s = StateOf(c);
    // A pending control has no window to ask, so its declared Hidden option decides.
    if (s.pending ? (s.pending->options & option::Hidden) != 0 : !c.Visible()) continue;
    if (std::find(shown.begin(), shown.end(), std::pair<const Control*, int>{s.container, s.page}) == shown.end()) {
      continue;
    }
    if (s.pending && !Realize(c)) continue;
    // A container that already had its window is listed as well, since it can hold controls that
    // are still pending.
    if (s.behaviour->HoldsControls()) shown.emplace_back(&c, s.behaviour->ShownPage());
  }
}

// `showing` is true for WM_SHOWWINDOW, which arrives before the window itself counts as visible,
// so only its parent can be asked. For a paint the window must be visible itself.
void FormState::RealizeShownIn(HWND hwnd, bool showing) {
  if (pending_count == 0 || !hwnd) return;
  if (showing) {
    // Inside a hidden window it is not to be seen yet: its first paint says when.
    HWND parent = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
    if (parent && !IsWindowVisible(parent)) return;
  } else if (!IsWindowVisible(hwnd)) {
    return;
  }
  if (hwnd == this->hwnd) {
    RealizeShown(nullptr, 0);
    return;
  }
  for (auto& c : controls) {
    ControlState& s = StateOf(*c);
    // The window is not the form's, so it is looked for among the containers' page windows; a
    // negative page means that it is none of this control's.
    if (const int page = s.behaviour->PageOfWindow(s, hwnd); page >= 0) {
      RealizeShown(c.get(), page);
      return;
    }
  }
}

// Asking for the window makes it, even for a hidden control. The answer is null if it could not be
// made or is already gone.
HWND ControlState::Window() {
  if (pending && form) form->Realize(*self);
  return hwnd;
}

// Makes the window of a pending control, its containers first. For a control that is not pending
// it only answers whether there is a window. A failed attempt uses up the declaration, so a later
// call does not try again.
bool FormState::Realize(Control& control, std::string* error) {
  ControlState& s = StateOf(control);
  if (!s.pending) return s.hwnd != nullptr;
  if (s.container && StateOf(*s.container).pending && !Realize(*s.container, error)) {
    ClearPending(s);
    return false;
  }
  // Making the container can make its shown children, this one among them.
  if (!s.pending) return s.hwnd != nullptr;
  // The declaration is taken out before any window call: creation sends messages that can lead
  // back here, and the control must then no longer count as pending, or it would be made twice.
  // `kept` holds it for the rest of the function.
  const std::unique_ptr<ControlSpec> kept = std::move(s.pending);
  --pending_count;
  const ControlSpec& decl = *kept;
  // A window made on demand often has no caller waiting for an error text; the failure is then
  // reported as a fault and not lost.
  auto fail = [&](const std::string& why) {
    if (error) {
      *error = why;
    } else {
      ReportFault("form \"" + caption + "\": " + why);
    }
    return false;
  };

  KindBehaviour& behaviour = *s.behaviour;
  WindowRecipe recipe;
  // Siblings may overlap here, a panel floating over a grid for instance; clipping keeps the lower
  // one from painting over the upper.
  recipe.style = WS_CHILD | WS_CLIPSIBLINGS;
  if (!(decl.options & option::Hidden)) recipe.style |= WS_VISIBLE;
  if (decl.options & option::Disabled) recipe.style |= WS_DISABLED;
  recipe.height = behaviour.WindowHeight(decl.height);
  recipe.text = Wide(decl.text);
  // Prepare may still change the recipe. The window class, the extended style and the creation
  // parameter are not set in this function.
  if (std::string why; !behaviour.Prepare(s, decl, recipe, &why)) return fail("\"" + decl.name + "\": " + why);

  HWND parent = s.ParentWindow();
  HWND hwnd = CreateWindowExW(recipe.ex_style, recipe.window_class.c_str(), recipe.text.c_str(), recipe.style,
                              decl.left, decl.top, decl.width, recipe.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)), GetModuleHandleW(nullptr),
                              recipe.create_param);
  if (!hwnd) return fail("\"" + decl.name + "\": the window cannot be made");
  s.hwnd = hwnd;

  // A control declared later lies above the ones before it, so that
  // panels declared after a grid float over it: below the first later
  // control whose window is there already, else on top.
  HWND above = HWND_TOP;
  // Windows may be made in any order. Say A, B and C are declared in that order, and A and C have
  // windows: for B the search starts at B, finds C and puts B just below it. Only windows with the
  // same parent count, as stacking order exists among siblings.
  for (auto it = std::find_if(controls.begin(), controls.end(), [&](auto& c) { return c.get() == &control; });
       it != controls.end(); ++it) {
    const ControlState& o = StateOf(**it);
    if (o.hwnd && o.hwnd != hwnd && GetParent(o.hwnd) == parent) {
      above = o.hwnd;
      break;
    }
  }
  SetWindowPos(hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  // Sent before Made, so that the behaviour finds the window with its font in place.
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(s.font)), FALSE);
  if (!behaviour.Made(s, decl, error)) return false;

  // The windows of this layer's own classes raise their events themselves;
  // every other control hears its mouse, keyboard and pointer here.
  Control* self = &control;
  if (!s.binding) s.binding = std::make_unique<ControlBinding>(self);
  if (behaviour.OwnWindowClass()) {
    s.binding->Bind(hwnd);
  } else {
    // The behaviour sees a message first and may answer it alone. Otherwise the control's own
    // procedure runs before the event is raised, so a handler finds the control already changed by
    // the input.
    s.binding->Bind(hwnd, [](Control* self, const win32::WindowMessage& m) -> LRESULT {
      ControlState& cs = StateOf(*self);
      LRESULT result = 0;
      if (cs.behaviour->Message(cs, m.msg, m.wparam, m.lparam, result)) return result;
      if (m.msg == WM_SETCURSOR) {
        // The pointer is the exception to that order: the default procedure would set its own
        // cursor, so the wait pointer must be tried before it.
        if (HandleInput(*self, m.msg, m.wparam, m.lparam, result)) return result;
        return win32::CallNext(m);
      }
      result = win32::CallNext(m);
      switch (m.msg) {
        case WM_NCDESTROY:
          // Done after the default procedure has had this last message of the window.
          cs.Forget();
          break;
        default: {
          LRESULT ignored = 0;
          // The message may have destroyed the window, and then no event is raised. The answer
          // stays that of the control's own procedure.
          if (cs.hwnd) HandleInput(*self, m.msg, m.wparam, m.lparam, ignored);
          break;
        }
      }
      return result;
    });
  }

  // What the form's other controls kept for this window (tips).
  for (auto& other : controls) {
    ControlState& o = StateOf(*other);
    if (&o != &s) o.behaviour->WindowMadeOf(o, control);
  }
  // What was to be applied to the window once it is there, before the
  // windows it holds are made.
  for (const std::function<void(HWND)>& step : std::exchange(s.when_made, {})) {
    if (s.hwnd) step(s.hwnd);
  }
  // A container that shows at once shows what it holds.
  if (behaviour.HoldsControls() && IsWindowVisible(hwnd)) RealizeShown(&control, behaviour.ShownPage());
  return true;
}

// Serves for both adding and updating: changing the icon fails when the shell has none of this
// window and number, and then it is added. False means that both failed or the form has no window.
bool FormState::AddTrayIcon() {
  if (!hwnd) return false;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = hwnd;
  data.uID = 1;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
  // A long tip is cut to leave room for the terminator: of an array of 128 characters at most 127
  // are filled.
  std::size_t n = std::min<std::size_t>(tray_tip.size(), std::size(data.szTip) - 1);
  std::wmemcpy(data.szTip, tray_tip.data(), n);
  data.szTip[n] = L'\0';
  return Shell_NotifyIconW(NIM_MODIFY, &data) || Shell_NotifyIconW(NIM_ADD, &data);
}

// Without a handler the size is not remembered, so it is still news once a handler is there. It is
// stored before the event is raised, so a handler that causes the same size to be reported again
// is not called again.
void FormState::ReportSize(LPARAM client_size) {
  if (client_size == last_client_size || !handlers[static_cast<int>(EventKind::Resized)]) return;
  last_client_size = client_size;
  Raise(EventKind::Resized);
}

// The form's window is cleared first, so that the controls' FormGone already finds the form
// closed. The FormState and its controls stay in memory until the Form itself is destroyed.
void FormState::OnWindowGone() {
  hwnd = nullptr;
  surface.hwnd = nullptr;
  for (auto& c : controls) {
    ControlState& s = StateOf(*c);
    ClearPending(s);
    s.behaviour->FormGone(s);
  }
  FormClosed();
}

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    // The pointer is the last argument of CreateWindowExW in Form::Create. Storing the window
    // here, before that call returns, lets the later creation messages find it.
    auto* form = static_cast<FormState*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    form->hwnd = hwnd;
    form->surface.hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    return DefWindowProcW(hwnd, msg, wparam, lparam);
  }
  FormState* form = FormState::Of(hwnd);
  // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE and have no form yet.
  if (!form) return DefWindowProcW(hwnd, msg, wparam, lparam);

  LRESULT result = 0;
  if (HandleChildMessage(form->surface, msg, wparam, lparam, result)) return result;

  // The number is not a compile-time constant, so it cannot be a case of the switch below.
  if (msg == TaskbarCreatedMessage() && msg != 0) {
    // The shell (re)started: an icon it had is gone.
    if (form->tray_wanted) form->AddTrayIcon();
    return 0;
  }
  switch (msg) {
    case WM_ACTIVATE: {
      LRESULT r = DefWindowProcW(hwnd, msg, wparam, lparam);
      // Raised once in the form's life. The flag is set first, because a handler that opens
      // another window can bring a second activation while it runs.
      if (LOWORD(wparam) != WA_INACTIVE && !form->activated) {
        form->activated = true;
        form->Raise(EventKind::FirstActivated);
      }
      return r;
    }
    case WM_SIZE:
      // Windows repeats the size when a form is first shown; only a size
      // its handler has not seen yet is news. Minimising is no change of
      // the layout.
      if (wparam != SIZE_MINIMIZED) form->ReportSize(lparam);
      return 0;
    case WM_PAINT:
      // A first paint is the sign that the pending controls are to be seen. The message then goes
      // on to the default procedure, which validates the area; otherwise Windows would keep asking
      // for the paint.
      form->RealizeShownIn(hwnd, false);
      break;
    case WM_SHOWWINDOW:
      // The controls' windows are made before the size is reported, so that a layout handler has
      // windows to move.
      if (wparam) form->RealizeShownIn(hwnd, true);
      // A form being shown lays itself out for the size it has, even when
      // that size was set before its handler was there to hear of it.
      if (wparam && !IsIconic(hwnd)) {
        RECT client{};
        GetClientRect(hwnd, &client);
        // Packed as in the lparam of WM_SIZE, width low and height high, so that ReportSize can
        // compare the two.
        form->ReportSize(MAKELPARAM(client.right, client.bottom));
      }
      break;
    case WM_TIMER:
      for (auto& c : form->controls) {
        ControlState& s = StateOf(*c);
        // The first control that claims the timer ends the search; the list is not touched
        // afterwards, as a timer's handler may have changed it.
        if (s.behaviour->FormTimer(s, wparam)) return 0;
      }
      break;
    case kTrayMessage: {
      int what = 0;
      // The low word holds the mouse message over the icon. The event's codes are 1 for a left
      // release, 2 for a left double click and 3 for a right release; other messages, such as
      // moves, are dropped.
      switch (LOWORD(lparam)) {
        case WM_LBUTTONUP: what = 1; break;
        case WM_LBUTTONDBLCLK: what = 2; break;
        case WM_RBUTTONUP: what = 3; break;
        default: return 0;
      }
      Event e;
      e.kind = EventKind::Tray;
      e.tray = what;
      form->Raise(e);
      return 0;
    }
    case WM_CLOSE:
      // The owner must be usable again before this window goes, or
      // activation passes to another program.
      if (form->modal && form->owner) EnableWindow(form->owner, TRUE);
      break;
    case WM_DESTROY:
      // Needed again here because a form can be destroyed without a WM_CLOSE, as Form::Destroy
      // does.
      if (form->modal && form->owner) EnableWindow(form->owner, TRUE);
      // The parent gets WM_DESTROY before its children go, so a handler can still read the
      // controls' windows.
      form->Raise(EventKind::Destroying);
      if (form->tray_wanted) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = hwnd;
        data.uID = 1;
        Shell_NotifyIconW(NIM_DELETE, &data);
        // Cleared so that a restart of the shell or a new icon does not bring the tray icon back.
        form->tray_wanted = false;
      }
      for (auto& c : form->controls) {
        ControlState& s = StateOf(*c);
        s.behaviour->FormDestroying(s, hwnd);
      }
      return 0;
    case WM_NCDESTROY:
      // The last use of `form`; the pointer is then removed from the window, so that no further
      // message reaches the state.
      form->OnWindowGone();
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace detail

using detail::FormState;
using detail::StateOf;

// ---- Form -------------------------------------------------------------------------

Form::Form() : s_(std::make_unique<FormState>()) {}

// ShowModal holds a share of `alive` and can read it after the form is gone. The window is
// destroyed while s_ still exists, because WM_DESTROY and WM_NCDESTROY work on that state.
Form::~Form() {
  *s_->alive = false;
  if (s_->hwnd) DestroyWindow(s_->hwnd);
}

// Makes the form's window hidden, then records its controls, whose windows follow when the form is
// shown. On a failure after the window exists, leaving the function destroys the form and with it
// the window.
std::unique_ptr<Form> Form::Create(const FormSpec& decl, Form* owner, std::string* error) {
  if (!StartRunTime()) {
    detail::SetFail(error, "forms are made on the UI thread only");
    return nullptr;
  }
  std::unique_ptr<Form> form(new Form());
  FormState& s = *form->s_;
  s.self = form.get();
  s.frame = decl.frame;
  s.caption = decl.caption;
  s.surface.role = detail::Surface::Role::Form;
  s.surface.back = GetSysColor(COLOR_BTNFACE);
  // Keeps the form's background from being painted over its controls.
  DWORD style = WS_CLIPCHILDREN;
  if (decl.frame == Frame::System) {
    // A form of fixed size has a caption, a system menu and a minimise box, but no sizing border
    // and no maximise box.
    style |= decl.sizable ? WS_OVERLAPPEDWINDOW : (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  } else {
    style |= WS_POPUP;
  }
  s.owner = owner ? owner->Hwnd() : nullptr;
  HWND hwnd = CreateWindowExW(0, detail::kFormClass, Wide(decl.caption).c_str(), style, decl.left, decl.top,
                              decl.width, decl.height, s.owner, nullptr, GetModuleHandleW(nullptr), &s);
  if (!hwnd) {
    detail::SetFail(error, "the form's window cannot be made");
    return nullptr;
  }
  detail::FormOpened();
  for (std::size_t i = 0; i < decl.controls.size(); ++i) {
    const ControlSpec& c = decl.controls[i];
    // A second control of the same name would be hidden behind the first in a search by name.
    // Copies made by CopyControl do share a name; they do not pass through this check.
    for (std::size_t j = 0; j < i; ++j) {
      if (decl.controls[j].name == c.name) {
        detail::SetFail(error, "\"" + c.name + "\" is declared twice");
        return nullptr;
      }
    }
    if (!s.AddControl(c, error)) return nullptr;
  }
  return form;
}

HWND Form::Hwnd() const { return s_->hwnd; }
bool Form::IsOpen() const { return s_->hwnd != nullptr; }

// The first match in table order wins, so an existing original comes before its copies. Unlike
// GetControl, a missing name is no fault here and gives null.
Control* Form::FindControl(std::string_view name) const {
  for (auto& c : s_->controls) {
    if (StateOf(*c).name == name && c->Exists()) return c.get();
  }
  return nullptr;
}

namespace {

// The declared control of that name; a declared control whose window is
// gone is still the one asked for.
Control* Declared(const detail::FormState& form, std::string_view name) {
  Control* declared = nullptr;
  for (auto& c : form.controls) {
    if (StateOf(*c).name != name) continue;
    if (c->Exists()) return c.get();
    // Kept as a fallback only: if the original is gone and a copy of the same name exists, the
    // loop goes on and answers the copy.
    if (!declared) declared = c.get();
  }
  if (!declared) ReportFault("form \"" + form.caption + "\" declares no control \"" + std::string(name) + "\"");
  return declared;
}

void ReportWrongType(const detail::FormState& form, const Control& control, std::type_index type) {
  const detail::ControlState& s = StateOf(control);
  const ControlType* of = detail::TypeOf(s);
  ReportFault("\"" + s.name + "\" of form \"" + form.caption + "\" is " +
              (of ? "of type \"" + of->name + "\"" : std::string(detail::KindName(s.kind))) + ", not a " +
              type.name());
}

}  // namespace

// Gives a reference in every case: for an unknown name or a kind that `fits` refuses, the fault is
// reported and the answer is what `inert` supplies.
Control& Form::GetControl(std::string_view name, bool (*fits)(Kind), Control& (*inert)(), std::type_index type) const {
  Control* declared = Declared(*s_, name);
  if (!declared) return inert();
  if (!fits(StateOf(*declared).kind)) {
    ReportWrongType(*s_, *declared, type);
    return inert();
  }
  return *declared;
}

void* Form::GetObject(std::string_view name, std::type_index type) const {
  void* object = nullptr;
  if (Control* declared = Declared(*s_, name)) {
    detail::ControlState& s = StateOf(*declared);
    const ControlType* of = detail::TypeOf(s);
    // The class must be exactly the registered one; asking for a base class of it counts as the
    // wrong type.
    if (!of || of->object != type) {
      ReportWrongType(*s_, *declared, type);
    } else {
      (void)s.Window();
      object = detail::ObjectOf(s);
    }
  }
  // Reached with no object after an unknown name, a wrong type or a control that has none to give;
  // the caller then gets the substitute for that class.
  if (!object) object = detail::NowhereObject(type);
  if (!object) {
    // Nothing of that class can be answered: no type of it is registered.
    ReportFault(std::string("no control type of class ") + type.name() + " is registered");
    std::abort();
  }
  return object;
}


// Tags are not checked for being unique; the first existing control in table order is answered.
Control* Form::FindByTag(int tag) const {
  for (auto& c : s_->controls) {
    if (StateOf(*c).tag == tag && c->Exists()) return c.get();
  }
  return nullptr;
}

// Direct children only: what lies in a nested container is not listed. Null means the controls
// placed directly on the form.
std::vector<Control*> Form::ControlsIn(const Control* container) const {
  std::vector<Control*> found;
  for (auto& c : s_->controls) {
    if (StateOf(*c).container == container && c->Exists()) found.push_back(c.get());
  }
  return found;
}

std::vector<Control*> Form::ControlsOfKind(Kind kind, const Control* container) const {
  std::vector<Control*> found;
  for (auto& c : s_->controls) {
    const detail::ControlState& s = StateOf(*c);
    if (s.kind == kind && s.container == container && c->Exists()) found.push_back(c.get());
  }
  return found;
}

// Null if the original belongs to another form, no longer exists, or cannot be copied. The copy
// gets the same name, and this function itself does not carry over the original's event handlers.
Control* Form::CopyControl(const Control& original) {
  const detail::ControlState& o = StateOf(original);
  if (o.form != s_.get() || !original.Exists()) return nullptr;
  (void)original.Hwnd();  // its window, to read its properties from
  ControlSpec decl;
  decl.name = o.name;
  decl.kind = o.kind;
  decl.container = o.container ? StateOf(*o.container).name : std::string();
  decl.page = o.page;
  if (o.hwnd) {
    decl.left = original.Left();
    decl.top = original.Top();
    decl.width = original.Width();
    decl.height = original.Height();
    decl.text = original.Text();
  }
  // Comes after the values read from the window, so the behaviour can replace them. The options
  // are added afterwards with |=, which keeps those it set.
  o.behaviour->Describe(o, decl);
  if (o.hwnd && !original.Visible()) decl.options |= option::Hidden;
  if (o.hwnd && !original.Enabled()) decl.options |= option::Disabled;
  decl.tag = o.tag;

  // The original's own container, which a name might not find (it may be
  // a copy itself).
  Control* copy = s_->AddControl(decl, nullptr, o.container);
  if (!copy) return nullptr;
  (void)copy->Hwnd();  // a copy's window is made at once, to take the rest of the original's state
  detail::ControlState& cs = StateOf(*copy);
  if (!(o.font == cs.font)) copy->SetFont(o.font);
  cs.pointer = o.pointer;
  // Done last, when the copy has its window, font and pointer.
  cs.behaviour->TakeFrom(cs, *o.behaviour);
  return copy;
}

// There is one handler for each kind: a second call replaces the first, and an empty handler turns
// the event off.
Form& Form::On(EventKind kind, Handler handler) {
  s_->handlers[static_cast<int>(kind)] = std::move(handler);
  return *this;
}

std::string Form::Caption() const {
  if (!s_->hwnd) return {};
  int n = GetWindowTextLengthW(s_->hwnd);
  // One more than the length, for the terminator. Windows may answer a length larger than the real
  // one, so the text is cut to what was actually copied.
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  text.resize(GetWindowTextW(s_->hwnd, text.data(), n + 1));
  return Narrow(text);
}

// Changes the window's title only. Fault reports go on naming the form by the caption it was
// declared with.
void Form::SetCaption(std::string_view caption) {
  if (s_->hwnd) SetWindowTextW(s_->hwnd, Wide(caption).c_str());
}

namespace {

// The form's rectangle: on the screen, or in its parent's client area once
// the program has made it a child window.
RECT FormRect(HWND hwnd) {
  RECT r{};
  if (!hwnd) return r;
  GetWindowRect(hwnd, &r);
  HWND parent = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
  // Both corners are mapped as two points. If the parent's client area starts at (100, 50) on the
  // screen, (300, 200)-(500, 350) becomes (200, 150)-(400, 300), still 200 wide.
  if (parent) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

int Form::Left() const { return FormRect(s_->hwnd).left; }
int Form::Top() const { return FormRect(s_->hwnd).top; }
int Form::Width() const {
  RECT r = FormRect(s_->hwnd);
  return r.right - r.left;
}
int Form::Height() const {
  RECT r = FormRect(s_->hwnd);
  return r.bottom - r.top;
}
int Form::ClientWidth() const {
  RECT r{};
  if (s_->hwnd) GetClientRect(s_->hwnd, &r);
  // A client rectangle starts at 0, 0, so its right edge is the width and its bottom edge the
  // height.
  return r.right;
}
int Form::ClientHeight() const {
  RECT r{};
  if (s_->hwnd) GetClientRect(s_->hwnd, &r);
  return r.bottom;
}

void Form::Move(int left, int top, int width, int height) {
  if (s_->hwnd) MoveWindow(s_->hwnd, left, top, width, height, TRUE);
}

bool Form::Visible() const { return s_->hwnd && IsWindowVisible(s_->hwnd); }

void Form::Show() {
  if (!s_->hwnd) return;
  int command = SW_SHOW;
  // A state set while the form was hidden is used for one showing. It is cleared before
  // ShowWindow, whose messages can run handlers that ask for the state.
  if (s_->state_pending) {
    command = s_->pending_state == WindowState::Minimized   ? SW_SHOWMINIMIZED
              : s_->pending_state == WindowState::Maximized ? SW_SHOWMAXIMIZED
                                                            : SW_SHOWNORMAL;
    s_->state_pending = false;
  }
  ShowWindow(s_->hwnd, command);
  UpdateWindow(s_->hwnd);
}

void Form::Hide() {
  if (s_->hwnd) ShowWindow(s_->hwnd, SW_HIDE);
}

WindowState Form::State() const {
  if (!s_->hwnd) return WindowState::Normal;
  // A hidden form answers the state it will be shown in, so SetState followed by State agrees.
  if (!IsWindowVisible(s_->hwnd) && s_->state_pending) return s_->pending_state;
  if (IsIconic(s_->hwnd)) return WindowState::Minimized;
  if (IsZoomed(s_->hwnd)) return WindowState::Maximized;
  return WindowState::Normal;
}

void Form::SetState(WindowState state) {
  if (!s_->hwnd) return;
  // ShowWindow with any of these commands would make a hidden form appear, so the state waits for
  // Show.
  if (!IsWindowVisible(s_->hwnd)) {
    s_->pending_state = state;
    s_->state_pending = true;
    return;
  }
  ShowWindow(s_->hwnd, state == WindowState::Minimized   ? SW_MINIMIZE
                       : state == WindowState::Maximized ? SW_MAXIMIZE
                                                         : SW_RESTORE);
}

// Runs its own message loop until the form's window is destroyed, the Form is deleted or the
// program quits. Hiding the form does not end the loop.
void Form::ShowModal() {
  if (!s_->hwnd) return;
  HWND owner = s_->owner;
  // An owner that was already disabled, by another modal form for instance, is not enabled at the
  // end of this call.
  bool disabled_owner = owner && IsWindow(owner) && IsWindowEnabled(owner);
  controls::CancelMousePress();
  if (disabled_owner) EnableWindow(owner, FALSE);
  s_->modal = true;
  Show();
  std::shared_ptr<bool> alive = s_->alive;
  MSG msg;
  // `alive` is tested first, because after a handler has deleted the form s_ may not be read.
  while (*alive && s_->hwnd) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // Zero means WM_QUIT, which this loop has now consumed; without posting it again the outer
    // loop would run on.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
      break;
    }
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // After a quit the window can still exist, and it is hidden here.
  if (*alive) {
    s_->modal = false;
    if (s_->hwnd) ShowWindow(s_->hwnd, SW_HIDE);
  }
  // Uses the local copies, as the form may be gone; the owner may have been destroyed during the
  // loop too.
  if (disabled_owner && IsWindow(owner)) {
    EnableWindow(owner, TRUE);
    if (IsWindowVisible(owner)) SetActiveWindow(owner);
  }
}

// Destroys the window but not the Form: the object stays valid, and calls that need the window
// then do nothing or answer empty values.
void Form::Destroy() {
  if (s_->hwnd) DestroyWindow(s_->hwnd);
}

void Form::SetIcon(HICON icon) {
  // The handle is stored as given and used again whenever the tray icon is added, so it must stay
  // valid for that long. Null gives the tray the system's default application icon.
  s_->icon = icon;
  if (!s_->hwnd) return;
  SendMessageW(s_->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(s_->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (s_->tray_wanted) s_->AddTrayIcon();
}

bool Form::ShowTrayIcon(std::string_view tip) {
  if (!s_->hwnd) return false;
  // Set even if adding then fails, as when the shell is not running: the form tries again once the
  // shell announces its taskbar.
  s_->tray_wanted = true;
  s_->tray_tip = Wide(tip);
  return s_->AddTrayIcon();
}

void Form::RemoveTrayIcon() {
  if (!s_->tray_wanted || !s_->hwnd) return;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = s_->hwnd;
  data.uID = 1;
  Shell_NotifyIconW(NIM_DELETE, &data);
  s_->tray_wanted = false;
}

void Form::PopupMenu(const std::vector<MenuItem>& items) {
  if (!s_->hwnd || items.empty()) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Identifiers start at 1 because TrackPopupMenu answers 0 when nothing was chosen; an answer
    // of 2 therefore means items[1].
    AppendMenuW(menu, MF_STRING, i + 1, Wide(items[i].caption).c_str());
  }
  POINT at{};
  GetCursorPos(&at);
  // A menu of a window in the background closes only when it is in front.
  SetForegroundWindow(s_->hwnd);
  // Waits until the menu closes and returns the choice directly, with no WM_COMMAND sent to the
  // form.
  UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, s_->hwnd, nullptr));
  // Goes with SetForegroundWindow above: without this empty message, the next menu opened from the
  // tray may vanish at once.
  PostMessageW(s_->hwnd, WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (chosen >= 1 && chosen <= items.size() && items[chosen - 1].action) {
    // A copy, since the action may change the list it came from. It runs last, after the menu is
    // destroyed, and nothing of the form is used after it, so it may close the form.
    std::function<void()> action = items[chosen - 1].action;
    action();
  }
}

}  // namespace gui
