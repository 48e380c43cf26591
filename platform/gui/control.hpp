#pragma once
// What forms and controls are declared with (the tables of platform/gui/form.hpp),
// the events they raise, and what every control has. The kinds build on
// this; the form itself is only named here.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

}  // namespace gui
