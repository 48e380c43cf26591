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

// Writes a scroll bar's position, kept within its range, and reports a
// change (the program relies on hearing of its own moves too).
void SetScrollBarPosition(ControlState& s, int position);

LRESULT CALLBACK SurfaceWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// What a control's window is made of.
struct WindowRecipe {
  std::wstring window_class;
  DWORD style = 0;
  DWORD ex_style = 0;
  int height = 0;
  void* create_param = nullptr;
};

// What a kind of control does beyond a plain window: one object per kind
// that has more, each in the kind's own file (kinds/*.cpp); the form asks
// it at each step where kinds differ. The kind's own operations (DrawText
// of a canvas, SetInterval of a timer...) live in the same file.
class KindBehaviour {
 public:
  virtual ~KindBehaviour() = default;
  // The window to make for a declaration (not asked for components).
  virtual void Prepare(ControlState& s, const ControlSpec& decl, WindowRecipe& recipe) const = 0;
  // After the window (or a component's state) is made; false, with the
  // reason in `error`, refuses the control.
  virtual bool Made(ControlState& s, const ControlSpec& decl, std::string* error) const;
  // A copy's declaration takes what only the kind knows (a tab's captions).
  virtual void Describe(const ControlState& s, ControlSpec& decl) const;
  // A copy made from `decl` takes over the rest of the original's state.
  virtual void CopyInto(const ControlState& original, ControlState& copy) const;
  // The control's WM_COMMAND, WM_NOTIFY and WM_DRAWITEM to its container;
  // true when handled (`result`: the container's answer).
  virtual bool Command(ControlState& s, UINT code) const;
  virtual bool Notify(ControlState& s, NMHDR& header, LRESULT& result) const;
  virtual bool DrawItem(ControlState& s, const DRAWITEMSTRUCT& item) const;
  // A message of the control's own window before its procedure; true when
  // answered (with `result`), so that nothing else sees it.
  virtual bool Message(ControlState& s, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) const;
  // The form's own WM_TIMER (true: it was this control's), and the form's
  // window going.
  virtual bool FormTimer(ControlState& s, WPARAM id) const;
  virtual void FormDestroying(ControlState& s, HWND form) const;
};

// The colour behind a new surface's picture and drawing.
COLORREF InitialSurfaceBack();
// A canvas or picture box: its surface, the window it lends it to.
void PrepareSurface(ControlState& s, Surface::Role role, const wchar_t* window_class, WindowRecipe& recipe);
// Stops a timer's ticking (the control is being destroyed).
void StopTimer(ControlState& s);

// nullptr for the kinds that are plain windows.
const KindBehaviour* BehaviourOf(Kind kind);
const KindBehaviour& SuperButtonBehaviour();
const KindBehaviour& CanvasBehaviour();
const KindBehaviour& PictureBoxBehaviour();
const KindBehaviour& TabControlBehaviour();
const KindBehaviour& TimerBehaviour();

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
  Kind kind = Kind::Registered;  // a control in no form: of no kind's class
  Control* container = nullptr;
  int page = 0;
  int tag = 0;
  int id = 0;
  HWND hwnd = nullptr;
  // A control whose window is not made yet: its declaration, with what the
  // program wrote to it since (place, text, visibility, items...), which
  // the window takes when it is made. See FormState::Realize.
  std::unique_ptr<ControlSpec> pending;
  int pending_item = -1;  // combo box: the current item, until its window is made
  std::vector<std::function<void(HWND)>> when_made;  // Control::WhenWindowMade, until the window is made
  bool component_alive = false;  // timer, tip, dialog: until the form's window goes
  unsigned options = 0;
  const ControlType* type = nullptr;  // Kind::Registered
  void* object = nullptr;             // Kind::Registered: the object of its window, while there
  std::array<Handler, kEventKinds> handlers;
  Control* forward_to = nullptr;
  Pointer pointer = Pointer::Default;
  Font font;
  std::unique_ptr<ControlBinding> binding;  // of `hwnd`

  // Check box, radio button: the state last seen; super button: its state.
  bool checked = false;
  int radio_group = 0;  // radio buttons of one parent and group number untick each other
  COLORREF hover_text = 0;
  COLORREF hover_back = 0;
  bool hovering = false;
  bool setting_text = false;
  int wheel_rest = 0;  // wheel movement short of a notch

  // Picture box and canvas.
  std::unique_ptr<Surface> surface;
  COLORREF text_colour = 0;
  std::shared_ptr<const Picture> picture;
  int frame = 0;
  bool animating = false;

  // Tab control.
  std::vector<std::unique_ptr<Surface>> pages;
  int current_page = 0;

  // Trackbar, progress bar, scroll bar.
  int minimum = 0;
  int maximum = 100;
  int position = 0;

  // Timer.
  int interval = 0;

  // Balloon tip.
  HWND tooltip = nullptr;
  std::unique_ptr<ControlBinding> tooltip_binding;
  std::map<HWND, std::wstring> tips;
  std::map<const Control*, std::wstring> waiting_tips;  // for controls whose window is not made yet

  HWND ParentWindow() const;
  // The control's window, made now if it was not yet (with its
  // containers'); nullptr for controls without one and gone ones.
  HWND Window();
  // Runs the handler of `event.kind`, on the forwarding target if any.
  void Raise(Event& event);
  void Raise(EventKind kind);
  void ComposePicture();
  void LayoutPages();
  void ShowPage(int page);
  void Forget();  // the window is gone
};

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
  int next_radio_group = 1;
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
