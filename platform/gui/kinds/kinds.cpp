// The class of each kind of control, which kinds have a behaviour of their
// own, what a behaviour does by default (nothing), and the check that a
// call fits a control without a window.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/gui/controls.hpp"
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

std::unique_ptr<Control> FormState::NewControl(Kind kind) {
  const ControlKey key;
  switch (kind) {
    case Kind::Label:
    case Kind::TransparentLabel:
      return std::make_unique<Label>(key);
    case Kind::Button:
      return std::make_unique<Button>(key);
    case Kind::SuperButton:
      return std::make_unique<SuperButton>(key);
    case Kind::CheckBox:
      return std::make_unique<CheckBox>(key);
    case Kind::RadioButton:
      return std::make_unique<RadioButton>(key);
    case Kind::EditBox:
      return std::make_unique<EditBox>(key);
    case Kind::ComboBox:
      return std::make_unique<ComboBox>(key);
    case Kind::PictureBox:
      return std::make_unique<PictureBox>(key);
    case Kind::Canvas:
      return std::make_unique<Canvas>(key);
    case Kind::TabControl:
      return std::make_unique<TabControl>(key);
    case Kind::Trackbar:
      return std::make_unique<Trackbar>(key);
    case Kind::ProgressBar:
      return std::make_unique<ProgressBar>(key);
    case Kind::ScrollBar:
      return std::make_unique<ScrollBar>(key);
    case Kind::Timer:
      return std::make_unique<Timer>(key);
    case Kind::BalloonTip:
      return std::make_unique<BalloonTip>(key);
    case Kind::FileDialog:
      return std::make_unique<FileDialog>(key);
    case Kind::Registered:
      break;
  }
  return std::make_unique<Control>(key);
}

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

bool InForm(const ControlState& s) { return s.form != nullptr; }

bool HasWindowKind(const ControlState& s, const char* operation) {
  if (s.kind != Kind::Timer && s.kind != Kind::BalloonTip && s.kind != Kind::FileDialog) return true;
  if (s.form) ReportKindFault(s, operation);
  return false;
}

}  // namespace gui::detail
