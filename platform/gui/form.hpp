#pragma once
// Forms and controls of the program's GUI run time.
//
// A form is declared as a table: the form's own caption and size, then one
// row per control with the control's name as the program knows it
// ("按钮1", "编辑框1"), its kind, its container, place, size, caption and
// options. Each control is a real Windows window (BUTTON, EDIT, COMBOBOX,
// STATIC, SysTabControl32, msctls_trackbar32, msctls_progress32, SCROLLBAR,
// or a window class of a registered control type: platform/gui/control_type.hpp). The
// Control objects exist from Form::Create on; a control's window is made
// when it is first to be seen (its container shows and it is visible
// itself) or when something asks for it (Hwnd), so hidden panels cost
// nothing until they show. What the program writes before (place, text,
// check, items, range, tips) is kept and the window made with it:
//
//   const gui::FormSpec kStartWindow{
//       .caption = "福彩3D", .left = 50, .top = 50, .width = 504, .height = 382,
//       .controls = {
//           {.name = "透明标签1", .kind = gui::Kind::TransparentLabel,
//            .left = 72, .top = 132, .width = 392, .height = 33, .text = "欢迎使用"},
//           {.name = "按钮1", .kind = gui::Kind::Button,
//            .left = 328, .top = 340, .width = 75, .height = 27, .text = "开 始"},
//           {.name = "时钟16", .kind = gui::Kind::Timer},
//       }};
//   std::unique_ptr<gui::Form> start = gui::Form::Create(kStartWindow);
//   gui::Button& go = start->Get<gui::Button>("按钮1");   // platform/gui/controls.hpp
//   go.On(gui::EventKind::Click, [](gui::Event&) { ... });
//   go.On(gui::EventKind::KeyUp, [](gui::Event& e) { if (e.key == 13) ... });
//   start->Show();
//
// Controls inside a container name it in `container` and are placed in its
// client area: canvases and picture boxes hold controls, and a tab control
// holds one page per entry of its `items`, the control's `page` saying which
// (places are inside the page, below the tabs). A container is declared
// before the controls it holds.
//
// Text is GBK everywhere in this interface; it becomes UTF-16 (code page
// 936) only where it meets Windows.
//
// Events reach the handler registered for that kind of event on that
// control, one handler per control and kind (a later On replaces it). An
// event is raised by what the user does, or by a message that does what the
// user does (BM_CLICK, WM_LBUTTONDOWN, WM_KEYDOWN...). Changing a control
// from the program raises nothing (SetChecked, SetText, SetCurrentItem run
// no handler), with one exception the program relies on: a scroll bar
// reports every change of its position, also one written by SetPosition.
//
// Threads: forms, controls and every operation here belong to the UI thread
// (the thread that created the first form). A worker thread never touches a
// window; it hands work to the UI thread with gui::PostToUiThread
// (platform/gui/runtime.hpp).
//
// Lifetime: the program owns each Form object. Closing the window (the
// user, WM_CLOSE, SC_CLOSE) destroys the window but keeps the object, whose
// controls then do nothing; destroying the object destroys its window. A
// handler must not destroy the Form object of the control it runs for
// (close the window instead).

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/gui/fault.hpp"

namespace gui {

class Control;
class Form;

enum class Kind {
  Label,             // STATIC, opaque
  TransparentLabel,  // STATIC drawn over its container's background and drawing
  Button,            // push button
  SuperButton,       // push button in check-box mode, with hover text and hover background colours
  CheckBox,
  RadioButton,       // radio buttons of one container form one group, unless `option::NewGroup` starts another
  EditBox,           // single line, or `option::Multiline`
  ComboBox,          // drop-down list of `items`
  PictureBox,        // shows a picture (JPEG, PNG, GIF with animation, BMP); a container
  Canvas,            // keeps what is drawn on it (text, lines, pictures); a container
  TabControl,        // one page per entry of `items`; a container
  Trackbar,
  ProgressBar,
  ScrollBar,         // vertical when higher than wide
  Registered,        // a control of the registered type named in `type` (a row that names a type need not say it)
  Timer,             // no window: raises Timer every `SetInterval` milliseconds
  BalloonTip,        // no window of its own: balloon help texts for other controls of the form
  FileDialog,        // no window: the common open and save dialogs
};

namespace option {
inline constexpr unsigned Hidden = 1u << 0;
inline constexpr unsigned Disabled = 1u << 1;
inline constexpr unsigned Checked = 1u << 2;     // check box, radio button, super button
inline constexpr unsigned Multiline = 1u << 3;   // edit box: several lines, vertical scroll bar
inline constexpr unsigned ReadOnly = 1u << 4;    // edit box
inline constexpr unsigned NoTabs = 1u << 5;      // tab control: pages only, chosen by the program
inline constexpr unsigned NewGroup = 1u << 6;    // radio button: starts a new group in its container
inline constexpr unsigned Editable = 1u << 7;    // combo box: an edit field the user can type into besides the list
}  // namespace option

struct ControlSpec {
  std::string name{};
  Kind kind = Kind::Label;
  std::string container{};  // empty: the form itself
  int page = 0;           // the page, when the container is a tab control
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string text{};                // caption; an edit box's text
  std::vector<std::string> items{};  // combo box: its items; tab control: its page captions
  unsigned options = 0;
  int tag = 0;
  std::string type{};  // a registered control type (platform/gui/control_type.hpp) instead of a kind
  COLORREF hover_text_colour = RGB(0, 0, 0);     // super button
  COLORREF hover_back_colour = RGB(0, 255, 0);   // super button
};

enum class Frame {
  System,  // Windows' own caption and border; the client area is smaller than the form
  None,    // a bare pop-up window whose client area is the whole form (the skin draws its frame)
};

struct FormSpec {
  std::string caption{};
  int left = 0;
  int top = 0;
  int width = 0;   // the whole window, frame included
  int height = 0;
  Frame frame = Frame::System;
  bool sizable = true;
  std::vector<ControlSpec> controls{};
};

enum class EventKind {
  // Controls.
  Click,            // button, super button (after its check state flipped), check box, radio button, label
  RightClick,       // right mouse button released over the control
  DoubleClick,
  TextChanged,      // edit box: the user changed the text
  ItemChosen,       // combo box: the user chose an item
  CheckChanged,     // check box, radio button, super button: a click changed the check state
  KeyDown,          // key, shift
  KeyUp,            // key, shift
  MouseDown,        // button, x, y, shift
  MouseUp,
  MouseMove,
  MouseWheel,       // wheel, x, y (screen), shift
  PositionChanged,  // trackbar (user), scroll bar (user or program)
  Timer,            // timer
  TipQuery,         // balloon tip: a tip is about to show for `tip_target`; set `refuse` to keep it hidden
  Notify,           // control of a registered type: its WM_COMMAND or WM_NOTIFY to its container
  // Forms.
  FirstActivated,   // the form was activated for the first time
  Resized,          // the form's size changed (not on minimising)
  Destroying,       // the form's window is being destroyed; its controls still exist
  Tray,             // the form's tray icon: `tray` says what happened
};

struct Event {
  EventKind kind = EventKind::Click;
  Form* form = nullptr;
  Control* source = nullptr;  // the control that raised it (see Control::ForwardEventsTo); nullptr for form events
  int key = 0;                // KeyDown, KeyUp: the virtual-key code (13 Enter)
  int shift = 0;              // 1 Shift, 2 Ctrl, 4 Alt, held during a key or mouse event
  int button = 0;             // mouse events: 1 left, 2 right, 4 middle
  int x = 0;                  // mouse events: in the source's client area (MouseWheel: on the screen)
  int y = 0;
  int wheel = 0;              // MouseWheel: notches, positive away from the user
  int tray = 0;               // Tray: 1 left button released, 2 left double click, 3 right button released
  Control* tip_target = nullptr;  // TipQuery
  bool refuse = false;            // TipQuery: the handler's answer "do not show"
  UINT code = 0;              // Notify: the notification code
  WPARAM wparam = 0;          // Notify: the message's parameters as the container received them
  LPARAM lparam = 0;
  LRESULT result = 0;         // Notify: what the container answers to a WM_NOTIFY
};

using Handler = std::function<void(Event&)>;

struct Font {
  std::string name = "宋体";
  int size = 9;  // points
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Pointer { Default, Wait };

enum class DialogKind { Open, Save };

enum class WindowState { Normal, Minimized, Maximized };

struct MenuItem {
  std::string caption{};
  std::function<void()> action{};
};

namespace detail {
struct ControlState;
struct FormState;
ControlState& StateOf(const Control& control);
FormState& StateOf(const Form& form);
template <typename T>
T& InertControl();
// Only the forms layer makes controls.
class ControlKey {
  ControlKey() = default;
  friend struct FormState;
  template <typename T>
  friend T& InertControl();
};
}  // namespace detail

// What every control has. Each kind's own operations are in its class
// (platform/gui/kinds/<kind>.hpp: gui::CheckBox, gui::ComboBox,
// gui::Canvas...), which Form::Get<T> answers, so that a call a kind does
// not have does not compile.
class Control {
 public:
  explicit Control(detail::ControlKey key);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Identity.
  const std::string& Name() const;
  Kind GetKind() const;
  Form* Owner() const;
  Control* Container() const;  // nullptr: the form
  int Page() const;
  HWND Hwnd() const;           // nullptr for timers, tips, dialogs and destroyed controls
  static bool IsOfKind(Kind) { return true; }  // what Form::Get<T> checks: every kind is a Control
  // This control as its kind's class (an event's source, what ControlsOfKind
  // found); nullptr when it is not a T.
  template <typename T>
  T* As() {
    return T::IsOfKind(GetKind()) ? static_cast<T*>(this) : nullptr;
  }
  // Runs `step` with the control's window once it is there: at once when it
  // is made already, else right after it is made (with what the program
  // wrote to the control before), so that what is applied to a window (a
  // skin) does not make a hidden control's window early. Steps run in the
  // order given; a control that is gone runs none.
  void WhenWindowMade(std::function<void(HWND)> step);
  bool Exists() const;         // false after Destroy, after the form's window is gone, and for Form::Get of an unknown name
  int Tag() const;
  void SetTag(int tag);

  // Events.
  Control& On(EventKind kind, Handler handler);
  // Events of this control run the handlers of `target` instead (Event::source
  // still names this control); nullptr ends the forwarding.
  void ForwardEventsTo(Control* target);

  // Place and size in the container's client area, and state.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void Move(int left, int top, int width, int height);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  bool Visible() const;  // the control's own visibility, whatever its container's
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  std::string Text() const;
  void SetText(std::string_view text);
  Font GetFont() const;
  void SetFont(const Font& font);  // a canvas: the font its text is drawn in
  void SetFocus();
  void SetPointer(Pointer pointer);  // the mouse pointer over the control
  void Redraw();
  void Destroy();

 private:
  friend class Form;
  friend detail::ControlState& detail::StateOf(const Control&);

 protected:
  // A copy (Form::CopyControl) takes its kind's own state from the
  // original, once its window is made.
  virtual void TakeStateOf(const Control& original);

  std::unique_ptr<detail::ControlState> s_;
};

namespace detail {
// The object that Form::Get answers when the name or the type is wrong: a
// control of that class in no form, whose calls do nothing.
template <typename T>
T& InertControl() {
  static T* inert = new T(ControlKey());
  return *inert;
}
}  // namespace detail

class Form {
 public:
  // Makes the form's window (hidden) and all its controls. Returns nullptr,
  // with the reason in `error`, when the table is wrong (a name twice, a
  // container declared later or not a container, a page that does not
  // exist) or a window cannot be made. `owner`: the form this one belongs
  // to (it stays above it; ShowModal disables it).
  static std::unique_ptr<Form> Create(const FormSpec& decl, Form* owner = nullptr, std::string* error = nullptr);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  HWND Hwnd() const;  // nullptr once the window is gone
  bool IsOpen() const;

  // Controls. Find answers nullptr for a name the form does not declare
  // (or whose control is gone), for what may be missing. Get<T> is for what
  // the window's table declares, typed: gui::Control (any kind), a kind's
  // class, or the object class of a registered control type
  // (Get<gridview::GridView>("表格1")). An undeclared name, or a control
  // that is not a T, is a fault of the program (ReportFault), after which
  // Get answers a T that exists nowhere: a control in no form, whose calls
  // do nothing, or a registered type's object whose window is hidden
  // outside every form. A registered type's object is the one of the
  // control's window, which Get makes if need be; once that window is gone
  // Get answers the one that exists nowhere.
  // A copy has its original's name, so by name one finds the declared
  // control; copies are found by tag.
  template <typename T = Control>
  T* Find(std::string_view name) const {
    Control* found = FindControl(name);
    return found ? found->As<T>() : nullptr;  // a control that is not a T is missing too
  }
  template <typename T = Control>
  T& Get(std::string_view name) const {
    if constexpr (std::is_base_of_v<Control, T>) {
      return static_cast<T&>(GetControl(
          name, &T::IsOfKind, []() -> Control& { return detail::InertControl<T>(); }, typeid(T)));
    } else {
      return *static_cast<T*>(GetObject(name, typeid(T)));
    }
  }
  Control* FindByTag(int tag) const;
  // The controls of one kind directly inside a container (nullptr: directly
  // on the form), declared ones in table order, then copies in order made.
  std::vector<Control*> ControlsOfKind(Kind kind, const Control* container = nullptr) const;
  // The same, typed: the controls whose kind is a T (ControlsOf<gui::CheckBox>()).
  template <typename T>
  std::vector<T*> ControlsOf(const Control* container = nullptr) const {
    std::vector<T*> found;
    for (Control* c : ControlsIn(container)) {
      if (T::IsOfKind(c->GetKind())) found.push_back(static_cast<T*>(c));
    }
    return found;
  }
  // A new control of the same kind with the same properties (place, size,
  // text, items, options, tag, font, colours, picture) in the same
  // container; nullptr when it cannot be made. Handlers are not copied.
  Control* CopyControl(const Control& original);
  template <typename T>
  T* CopyControl(const T& original) {
    return static_cast<T*>(CopyControl(static_cast<const Control&>(original)));
  }

  Form& On(EventKind kind, Handler handler);

  std::string Caption() const;
  void SetCaption(std::string_view caption);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;
  void Move(int left, int top, int width, int height);
  bool Visible() const;
  void Show();
  void Hide();
  WindowState State() const;
  // A hidden form takes the state when it is next shown.
  void SetState(WindowState state);
  // Shows the form modal to its owner and returns when its window is gone.
  void ShowModal();
  void Destroy();

  void SetIcon(HICON icon);  // the form's icon, also the tray icon's
  // The tray icon with its tip; events arrive as EventKind::Tray. Answers
  // false when the shell has no tray at the moment; the icon then appears
  // when the shell (re)starts.
  bool ShowTrayIcon(std::string_view tip);
  void RemoveTrayIcon();
  // Pops a menu up at the mouse pointer; a chosen item's action runs after
  // the menu has closed.
  void PopupMenu(const std::vector<MenuItem>& items);

 private:
  friend detail::FormState& detail::StateOf(const Form&);
  Form();
  Control& GetControl(std::string_view name, bool (*fits)(Kind), Control& (*inert)(), std::type_index type) const;
  void* GetObject(std::string_view name, std::type_index type) const;
  Control* FindControl(std::string_view name) const;
  std::vector<Control*> ControlsIn(const Control* container) const;  // of every kind
  std::unique_ptr<detail::FormState> s_;
};


}  // namespace gui
