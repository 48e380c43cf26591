// The class of each kind of control and its name, what a kind does where
// it says nothing of its own (what a plain window does), what the kinds
// without a window share, and the check that a call fits a control
// without a window.
#include <windows.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

#include "platform/gui/controls.hpp"
#include "platform/gui/internal.hpp"

namespace gui::detail {

// These defaults let a kind override just what differs from a plain window. The setup steps
// succeed, since a kind with nothing to prepare has nothing to fail at, and the handlers with a
// bool result return false, which says that the message was not dealt with.
bool KindBehaviour::Declare(ControlState&, const ControlSpec&, std::string*) { return true; }
bool KindBehaviour::Prepare(ControlState&, const ControlSpec&, WindowRecipe&, std::string*) { return true; }
bool KindBehaviour::Made(ControlState&, const ControlSpec&, std::string*) { return true; }
void KindBehaviour::Describe(const ControlState&, ControlSpec&) const {}
void KindBehaviour::TakeFrom(ControlState&, const KindBehaviour&) {}
void KindBehaviour::WriteText(ControlState& s, const std::wstring& text) { SetWindowTextW(s.hwnd, text.c_str()); }
// A container without pages of its own counts as one page, number 0, whose window is the control's
// own. PageWindow and PageOfWindow keep to the same scheme, so a kind with several pages has to
// override the three together.
int KindBehaviour::PageCount(const ControlState&) const { return HoldsControls() ? 1 : 0; }
HWND KindBehaviour::PageWindow(const ControlState& s, int) const { return s.hwnd; }
int KindBehaviour::PageOfWindow(const ControlState& s, HWND hwnd) const { return hwnd == s.hwnd ? 0 : -1; }
void KindBehaviour::Command(ControlState&, UINT, WPARAM, LPARAM) {}
bool KindBehaviour::Notify(ControlState&, NMHDR&, WPARAM, LPARAM, LRESULT&) { return false; }
void KindBehaviour::Scroll(ControlState&, WPARAM) {}
bool KindBehaviour::DrawItem(ControlState&, const DRAWITEMSTRUCT&) { return false; }
bool KindBehaviour::Message(ControlState&, UINT, WPARAM, LPARAM, LRESULT&) { return false; }
void KindBehaviour::WindowMadeOf(ControlState&, Control&) {}
void KindBehaviour::WindowGone(ControlState&) {}
void KindBehaviour::Destroying(ControlState&) {}
bool KindBehaviour::FormTimer(ControlState&, WPARAM) { return false; }
void KindBehaviour::FormDestroying(ControlState&, HWND) {}
void KindBehaviour::FormGone(ControlState&) {}

// A component has no window handle to show that it exists, so alive_ does: it is set on
// declaration and cleared when the control is destroyed or its form goes, in whichever order.
// FileDialog::ShowDialog, for one, refuses to run without it.
bool ComponentKind::Declare(ControlState&, const ControlSpec&, std::string*) {
  alive_ = true;
  return true;
}
void ComponentKind::Destroying(ControlState&) { alive_ = false; }
void ComponentKind::FormGone(ControlState&) { alive_ = false; }

namespace {

// Gives the constructors one common function signature, so that their addresses fit the make
// column of the table.
template <typename T>
std::unique_ptr<Control> Make(ControlKey key) {
  return std::make_unique<T>(key);
}

// The name carries its article because ReportKindFault puts it straight after "is".
struct KindRow {
  Kind kind;
  const char* name;  // in fault reports
  std::unique_ptr<Control> (*make)(ControlKey);
};

// In the order of Kind.
constexpr KindRow kKinds[] = {
    {Kind::Label, "a label", &Make<Label>},
    {Kind::TransparentLabel, "a transparent label", &Make<Label>},
    {Kind::Button, "a button", &Make<Button>},
    {Kind::SuperButton, "a super button", &Make<SuperButton>},
    {Kind::CheckBox, "a check box", &Make<CheckBox>},
    {Kind::RadioButton, "a radio button", &Make<RadioButton>},
    {Kind::EditBox, "an edit box", &Make<EditBox>},
    {Kind::ComboBox, "a combo box", &Make<ComboBox>},
    {Kind::PictureBox, "a picture box", &Make<PictureBox>},
    {Kind::Canvas, "a canvas", &Make<Canvas>},
    {Kind::TabControl, "a tab control", &Make<TabControl>},
    {Kind::Trackbar, "a trackbar", &Make<Trackbar>},
    {Kind::ProgressBar, "a progress bar", &Make<ProgressBar>},
    {Kind::ScrollBar, "a scroll bar", &Make<ScrollBar>},
    {Kind::Registered, "a control of a registered type", &NewRegisteredControl},
    {Kind::Timer, "a timer", &Make<Timer>},
    {Kind::BalloonTip, "a balloon tip", &Make<BalloonTip>},
    {Kind::FileDialog, "a file dialog", &Make<FileDialog>},
};

// RowOf indexes the table by the kind's number, so a row out of place would make the wrong class.
// The count is tied to FileDialog as the last kind: its number is 17, so there must be 18 rows. A
// kind put before it without a row breaks the build; one added after it must also replace
// FileDialog in this check.
constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return std::size(kKinds) == static_cast<std::size_t>(Kind::FileDialog) + 1;
}
static_assert(InKindOrder(), "one row per kind, in the order of Kind");

// A negative kind turns into a huge index here, so it too ends as null.
const KindRow* RowOf(Kind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < std::size(kKinds) ? &kKinds[index] : nullptr;
}

// Reads the form's caption, so the control must be in a form; HasWindowKind checks that first.
void ReportKindFault(const ControlState& s, const char* operation) {
  ReportFault("\"" + s.name + "\" of form \"" + s.form->caption + "\" is " + KindName(s.kind) + ", which has no " +
              operation);
}

}  // namespace

// A kind outside the table yields a bare Control, not null.
std::unique_ptr<Control> FormState::NewControl(Kind kind) {
  const KindRow* row = RowOf(kind);
  return row ? row->make(ControlKey()) : std::make_unique<Control>(ControlKey());
}

const char* KindName(Kind kind) {
  const KindRow* row = RowOf(kind);
  return row ? row->name : "a control";
}

// The form pointer is null for a control outside a form. Callers such as the ComboBox methods test
// this before they touch the rest of the state.
bool InForm(const ControlState& s) { return s.form != nullptr; }

// True says that the kind is one with a window, not that the window has been made; callers still
// have to look at hwnd. A control without a form gets false with no report, as the report needs
// the form's caption.
bool HasWindowKind(const ControlState& s, const char* operation) {
  if (!s.behaviour->Windowless()) return true;
  if (s.form) ReportKindFault(s, operation);
  return false;
}

}  // namespace gui::detail
