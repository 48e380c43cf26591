// Which kinds of control have a behaviour of their own, what a behaviour
// does by default (nothing), and the check that a call fits its control's
// kind.
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/gui/internal.hpp"

namespace gui::detail {

bool KindBehaviour::Made(ControlState&, const ControlSpec&, std::string*) const { return true; }
void KindBehaviour::Describe(const ControlState&, ControlSpec&) const {}
void KindBehaviour::CopyInto(const ControlState&, ControlState&) const {}
bool KindBehaviour::Command(ControlState&, UINT) const { return false; }
bool KindBehaviour::Notify(ControlState&, NMHDR&, LRESULT&) const { return false; }
bool KindBehaviour::DrawItem(ControlState&, const DRAWITEMSTRUCT&) const { return false; }
bool KindBehaviour::Message(ControlState&, UINT, WPARAM, LPARAM, LRESULT&) const { return false; }
bool KindBehaviour::FormTimer(ControlState&, WPARAM) const { return false; }
void KindBehaviour::FormDestroying(ControlState&, HWND) const {}

const KindBehaviour* BehaviourOf(Kind kind) {
  switch (kind) {
    case Kind::SuperButton: return &SuperButtonBehaviour();
    case Kind::Canvas: return &CanvasBehaviour();
    case Kind::PictureBox: return &PictureBoxBehaviour();
    case Kind::TabControl: return &TabControlBehaviour();
    case Kind::Timer: return &TimerBehaviour();
    default: return nullptr;
  }
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Label: return "a label";
    case Kind::TransparentLabel: return "a transparent label";
    case Kind::Button: return "a button";
    case Kind::SuperButton: return "a super button";
    case Kind::CheckBox: return "a check box";
    case Kind::RadioButton: return "a radio button";
    case Kind::EditBox: return "an edit box";
    case Kind::ComboBox: return "a combo box";
    case Kind::PictureBox: return "a picture box";
    case Kind::Canvas: return "a canvas";
    case Kind::TabControl: return "a tab control";
    case Kind::Trackbar: return "a trackbar";
    case Kind::ProgressBar: return "a progress bar";
    case Kind::ScrollBar: return "a scroll bar";
    case Kind::Registered: return "a control of a registered type";
    case Kind::Timer: return "a timer";
    case Kind::BalloonTip: return "a balloon tip";
    case Kind::FileDialog: return "a file dialog";
  }
  return "a control";
}

namespace {

void ReportKindFault(const ControlState& s, const char* operation) {
  ReportFault("\"" + s.name + "\" of form \"" + s.form->caption + "\" is " + KindName(s.kind) + ", which has no " +
              operation);
}

}  // namespace

bool HasKind(const ControlState& s, std::initializer_list<Kind> kinds, const char* operation) {
  if (std::find(kinds.begin(), kinds.end(), s.kind) != kinds.end()) return true;
  if (s.form) ReportKindFault(s, operation);
  return false;
}

bool HasWindowKind(const ControlState& s, const char* operation) {
  if (s.kind != Kind::Timer && s.kind != Kind::BalloonTip && s.kind != Kind::FileDialog) return true;
  if (s.form) ReportKindFault(s, operation);
  return false;
}

}  // namespace gui::detail
