#pragma once
// What the parts of the forms layer share and the program does not see.

#include <windows.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/control_base.hpp"
#include "platform/gui/control_type.hpp"
#include "platform/gui/control.hpp"
#include "platform/gui/picture.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/subclass.hpp"

namespace gui::detail {

inline constexpr wchar_t kFormClass[] = L"ThreeDigitStatsForm";
inline constexpr wchar_t kCanvasClass[] = L"ThreeDigitStatsCanvas";
inline constexpr wchar_t kPictureClass[] = L"ThreeDigitStatsPicture";
inline constexpr wchar_t kPageClass[] = L"ThreeDigitStatsPage";
inline constexpr wchar_t kPostBoxClass[] = L"ThreeDigitStatsPostBox";

inline constexpr UINT kRunTaskMessage = WM_APP + 0x100;
inline constexpr UINT kTrayMessage = WM_APP + 0x101;
inline constexpr UINT_PTR kAnimationTimer = 1;

inline constexpr int kEventKinds = static_cast<int>(EventKind::Tray) + 1;

// The largest backing picture of a canvas, per side.
inline constexpr int kMaxBackingSide = 8192;

bool RegisterClasses();
HFONT FontHandle(const Font& font);

// Every window of a control (and a balloon tip's tooltip window) is bound
// to its Control, so that a notification finds the control whatever window
// it reaches. The binding lets go of the window when it is destroyed, and
// binds again when the control's window is made anew.
class ControlBinding final : public controls::ControlBase {
 public:
  // May destroy the control (and the binding) through the program's
  // handlers.
  using Procedure = LRESULT (*)(Control* control, const win32::WindowMessage& m);
  // Unlisted: a form's controls are found by their windows but take no
  // registry entry, which only the custom-drawn controls the skin reaches need.
  explicit ControlBinding(Control* control)
      : ControlBase(controls::kNoProperties, controls::Listing::kUnlisted), control_(control) {}
  ~ControlBinding() override { Detach(); }
  Control* control() const { return control_; }
  // `procedure` (may be none) sees the window's messages before the
  // window's own procedure.
  bool Bind(HWND window, Procedure procedure = nullptr);

 private:
  LRESULT WindowProc(const win32::WindowMessage& m) override;
  Control* control_;
  Procedure procedure_ = nullptr;
};
// The control bound to the window; nullptr for any other window.
Control* ControlOf(HWND hwnd);
void FormOpened();
void FormClosed();

// A 32-bit top-down picture selected into its own memory DC.
class Backing {
 public:
  Backing() = default;
  ~Backing();
  Backing(const Backing&) = delete;
  Backing& operator=(const Backing&) = delete;

  // Makes the picture at least width x height; what it held stays, new
  // parts are filled with `fill`. `keep` false starts afresh at exactly
  // that size.
  bool Ensure(int width, int height, COLORREF fill, bool keep);
  void Fill(COLORREF colour);
  void Release();

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  std::uint32_t* bits() const { return bits_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return dc_ == nullptr; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// The background of a window that holds controls: the form's client area,
// a tab page, a picture box (its composed picture) or a canvas (its
// drawing). Labels, check boxes and radio buttons inside it paint their
// background from it, so they look transparent.
struct Surface {
  enum class Role { Form, Page, PictureBox, Canvas };
  Role role = Role::Form;
  HWND hwnd = nullptr;
  Control* control = nullptr;  // picture box, canvas; the tab control of a page
  COLORREF back = 0;
  Backing backing;  // picture box, canvas
  win32::Brush child_brush;

  Surface() = default;
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The brush a child paints its background with, aligned to the child's
  // place.
  HBRUSH ChildBrush(HDC dc, HWND child);
  // The surface changed: its children must repaint from it.
  void Changed(const RECT* area);
  void Paint(HDC dc, const RECT& area);
};

Surface* SurfaceOf(HWND hwnd);  // nullptr when the window holds no controls

// Handles what a container receives from its children (notifications,
// colours, owner drawing). True when handled, with the answer in `result`.
bool HandleChildMessage(Surface& surface, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);

// Mouse, keyboard and pointer messages of a control's own window: raised
// as events. Answers true (with `result`) when the message was consumed.
bool HandleInput(Control& control, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);

LRESULT CALLBACK SurfaceWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// What a control's window is made of.
struct WindowRecipe {
  std::wstring window_class;
  std::wstring text;
  DWORD style = 0;
  DWORD ex_style = 0;
  int height = 0;
  void* create_param = nullptr;
};

// What a control's kind keeps and does: one object per control, of its
// kind's class (kinds/<kind>.cpp), made with the control by the kind's
// class (gui::Canvas...). The form asks it at each step where kinds
// differ; what it does not override is what a plain window does (nothing).
// The kind's own operations (DrawText of a canvas, SetInterval of a
// timer...) live in the same file and keep their state here.
class KindBehaviour {
 public:
  KindBehaviour() = default;
  KindBehaviour(const KindBehaviour&) = delete;
  KindBehaviour& operator=(const KindBehaviour&) = delete;
  virtual ~KindBehaviour() = default;

  // Declaring: takes what the declaration says of the kind's own state;
  // false, with the reason in `error`, refuses the control.
  virtual bool Declare(ControlState& s, const ControlSpec& decl, std::string* error);
  // The window to make (class, styles, text, height); false, with the
  // reason in `why`, when it cannot be made.
  virtual bool Prepare(ControlState& s, const ControlSpec& decl, WindowRecipe& recipe, std::string* why);
  // After the window is made: it takes what was kept for it. False, with
  // the reason in `error`, refuses the control.
  virtual bool Made(ControlState& s, const ControlSpec& decl, std::string* error);
  // A copy's declaration takes what only the kind knows (a tab's captions,
  // a check), and the copy, once its window is made, the rest of the
  // original's state (`original` is of the copy's own class).
  virtual void Describe(const ControlState& s, ControlSpec& decl) const;
  virtual void TakeFrom(ControlState& s, const KindBehaviour& original);

  // No window of its own (timer, tip, dialog): it lives from its
  // declaration until Destroy or until the form's window goes.
  virtual bool Windowless() const { return false; }
  virtual bool Alive() const { return false; }
  // Its window is of this layer's own classes and raises its mouse and
  // keyboard events itself.
  virtual bool OwnWindowClass() const { return false; }
  // Labels, check boxes and radio buttons show their container through
  // their background.
  virtual bool OverContainer() const { return false; }
  // Its window answers its place and text from the moment it is asked (a
  // combo box: its height and its current item's text are the window's).
  virtual bool WindowAnswers() const { return false; }
  // The window's height for the control's: a combo box's includes its list.
  virtual int WindowHeight(int height) const { return height; }
  // Writes the window's text (the program's SetText).
  virtual void WriteText(ControlState& s, const std::wstring& text);

  // A container: the controls inside it are made with its window and go
  // with it. `page`: a tab control's page.
  virtual bool HoldsControls() const { return false; }
  virtual bool Paged() const { return false; }  // its controls say which page
  virtual int PageCount(const ControlState& s) const;
  virtual HWND PageWindow(const ControlState& s, int page) const;
  virtual int ShownPage() const { return 0; }
  // The page whose window `hwnd` is; -1 for none of its windows.
  virtual int PageOfWindow(const ControlState& s, HWND hwnd) const;

  // The control's WM_COMMAND, WM_NOTIFY, WM_HSCROLL/WM_VSCROLL and
  // WM_DRAWITEM to its container; Notify and DrawItem answer true when
  // handled (`result`: the container's answer).
  virtual void Command(ControlState& s, UINT code, WPARAM wparam, LPARAM lparam);
  virtual bool Notify(ControlState& s, NMHDR& header, WPARAM wparam, LPARAM lparam, LRESULT& result);
  virtual void Scroll(ControlState& s, WPARAM wparam);
  virtual bool DrawItem(ControlState& s, const DRAWITEMSTRUCT& item);
  // A message of the control's own window before its procedure; true when
  // answered (with `result`), so that nothing else sees it.
  virtual bool Message(ControlState& s, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);

  // Another control of the form, `made`, has its window now.
  virtual void WindowMadeOf(ControlState& s, Control& made);
  // The control's window is gone (it may be made anew).
  virtual void WindowGone(ControlState& s);
  // The program destroys the control (Control::Destroy).
  virtual void Destroying(ControlState& s);
  // The form's own WM_TIMER (true: it was this control's), the form's
  // window being destroyed, and gone.
  virtual bool FormTimer(ControlState& s, WPARAM id);
  virtual void FormDestroying(ControlState& s, HWND form);
  virtual void FormGone(ControlState& s);
};

// What a control answers for its own kind: nullptr for a control in no
// form (what Form::Get answers when asked wrongly), whose calls do nothing
// and report nothing more, and for one of another class.
template <typename K>
K* KindIn(ControlState& s);
template <typename K>
const K* KindIn(const ControlState& s);

// The kinds without a window: alive from their declaration.
class ComponentKind : public KindBehaviour {
 public:
  bool Declare(ControlState& s, const ControlSpec& decl, std::string* error) override;
  bool Windowless() const override { return true; }
  bool Alive() const override { return alive_; }
  void Destroying(ControlState& s) override;
  void FormGone(ControlState& s) override;

 private:
  bool alive_ = false;
};

// Check box, radio button and super button: a check state, the one last
// seen in the window (the super button's is its own).
class CheckableKind : public KindBehaviour {
 public:
  bool Declare(ControlState& s, const ControlSpec& decl, std::string* error) override;
  bool Made(ControlState& s, const ControlSpec& decl, std::string* error) override;
  void Describe(const ControlState& s, ControlSpec& decl) const override;
  bool OverContainer() const override { return true; }
  void Command(ControlState& s, UINT code, WPARAM wparam, LPARAM lparam) override;
  virtual bool Checked(const ControlState& s) const;
  virtual void SetChecked(ControlState& s, bool checked);

 protected:
  // A click changed the window's check: what else it changed.
  virtual void Clicked(ControlState&) {}
  bool checked_ = false;
};

// Picture box and canvas: a window of this layer's own class whose
// surface they paint and lend to what they hold.
class SurfaceKind : public KindBehaviour {
 public:
  ~SurfaceKind() override;
  bool OwnWindowClass() const override { return true; }
  bool HoldsControls() const override { return true; }
  void WindowGone(ControlState& s) override;
  // The colour behind the picture or drawing changed.
  virtual void BackChanged(ControlState& s) = 0;
  Surface* surface() const { return surface_.get(); }

 protected:
  // Makes the surface and lends it to the window to be made.
  void PrepareSurface(ControlState& s, Surface::Role role, const wchar_t* window_class, WindowRecipe& recipe);
  std::unique_ptr<Surface> surface_;
};

// The colour behind a new surface's picture and drawing.
COLORREF InitialSurfaceBack();

// A control of a registered type: its type, and the object of its window
// while the window is there (kinds/registered.cpp).
std::unique_ptr<Control> NewRegisteredControl(ControlKey key);
const ControlType* TypeOf(const ControlState& s);
void* ObjectOf(const ControlState& s);

// The kind's name in fault reports ("a canvas").
const char* KindName(Kind kind);
// False for what Form::Get answers when asked wrongly (a control in no
// form): its calls do nothing and report nothing more.
bool InForm(const ControlState& s);
// An edit box's or combo box's most characters typed (0: no limit), set
// with the window's own message.
void SetTextLimit(ControlState& s, UINT message, int characters);
// True for a control with a window of its own (not a timer, tip or dialog);
// otherwise a fault of the program, reported with the operation's name.
bool HasWindowKind(const ControlState& s, const char* operation);

struct ControlState {
  Control* self = nullptr;
  FormState* form = nullptr;
  std::string name;
  Kind kind = Kind::Registered;  // a tag for listing; a control in no form: of no kind's class
  Control* container = nullptr;
  int page = 0;
  int tag = 0;
  int id = 0;
  HWND hwnd = nullptr;
  // A control whose window is not made yet: its declaration, with what the
  // program wrote to it since (place, text, visibility, items...), which
  // the window takes when it is made. See FormState::Realize.
  std::unique_ptr<ControlSpec> pending;
  std::vector<std::function<void(HWND)>> when_made;  // Control::WhenWindowMade, until the window is made
  std::array<Handler, kEventKinds> handlers;
  Control* forward_to = nullptr;
  Pointer pointer = Pointer::Default;
  Font font;
  int wheel_rest = 0;  // wheel movement short of a notch
  std::unique_ptr<ControlBinding> binding;  // of `hwnd`
  // Never null: the kind's own state and behaviour (a plain window's for
  // a control in no form).
  std::unique_ptr<KindBehaviour> behaviour = std::make_unique<KindBehaviour>();

  HWND ParentWindow() const;
  // The control's window, made now if it was not yet (with its
  // containers'); nullptr for controls without one and gone ones.
  HWND Window();
  // Runs the handler of `event.kind`, on the forwarding target if any.
  void Raise(Event& event);
  void Raise(EventKind kind);
  void Forget();  // the window is gone
};

template <typename K>
K* KindIn(ControlState& s) {
  return s.form ? dynamic_cast<K*>(s.behaviour.get()) : nullptr;
}
template <typename K>
const K* KindIn(const ControlState& s) {
  return s.form ? dynamic_cast<const K*>(s.behaviour.get()) : nullptr;
}

struct FormState {
  Form* self = nullptr;
  std::string caption;  // as declared: names the form in fault reports
  HWND hwnd = nullptr;
  HWND owner = nullptr;
  Frame frame = Frame::System;
  std::vector<std::unique_ptr<Control>> controls;
  std::array<Handler, kEventKinds> handlers;
  Surface surface;
  int next_id = 1000;
  bool activated = false;
  LPARAM last_client_size = -1;  // the client size the Resized handler saw last
  WindowState pending_state = WindowState::Normal;
  bool state_pending = false;
  bool modal = false;
  HICON icon = nullptr;
  bool tray_wanted = false;
  std::wstring tray_tip;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  int pending_count = 0;  // controls whose window is not made yet

  void Raise(Event& event);
  void Raise(EventKind kind);
  // Declares a control; its window is made when its container is shown
  // (Realize). `container`: already resolved, instead of looking up
  // decl.container.
  Control* AddControl(const ControlSpec& decl, std::string* error, Control* container = nullptr);

  // Windows of controls are made when they are first to be seen: the
  // controls a shown window holds and that are visible themselves, when
  // that window shows (RealizeShown), and any control at once when
  // something needs its window (ControlState::Window). Until then a control
  // is its declaration and the writes kept with it. A later window takes
  // its place in the sibling order as if it had been made with the form.
  bool Realize(Control& control, std::string* error = nullptr);
  // The not-yet-made visible controls inside `container` (nullptr: the
  // form) and its page, and inside each visible container among them.
  void RealizeShown(const Control* container, int page);
  // What the window `hwnd` (the form's, a page's, a canvas' or a picture
  // box's) holds, once it is to be seen: at its showing when its parent is
  // shown, else at its first paint.
  void RealizeShownIn(HWND hwnd, bool showing);
  // The not-yet-made controls inside `container`, which is gone: gone too.
  void DropPendingInside(const Control* container);
  void ClearPending(ControlState& s);
  bool AddTrayIcon();
  void ReportSize(LPARAM client_size);  // raises Resized for a size its handler has not seen
  void OnWindowGone();
  static FormState* Of(HWND hwnd);
  // A control of the class of its kind (kinds/kinds.cpp).
  static std::unique_ptr<Control> NewControl(Kind kind);
};

}  // namespace gui::detail
