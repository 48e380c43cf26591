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

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/gui/control.hpp"

namespace gui {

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
