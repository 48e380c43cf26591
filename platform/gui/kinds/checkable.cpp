// The check state of check boxes, radio buttons and super buttons: the
// declared one until the window is made, then the window's.
#include "platform/gui/kinds/checkable.hpp"

#include <windows.h>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {

bool CheckableKind::Declare(ControlState&, const ControlSpec& decl, std::string*) {
  checked_ = (decl.options & option::Checked) != 0;
  return true;
}

bool CheckableKind::Made(ControlState& s, const ControlSpec&, std::string*) {
  // A new button starts unticked, so only a declared tick needs sending.
  if (checked_) SendMessageW(s.hwnd, BM_SETCHECK, BST_CHECKED, 0);
  return true;
}

void CheckableKind::Describe(const ControlState& s, ControlSpec& decl) const {
  // Sets the bit but never clears it: unticked, decl.options stays as passed in.
  if (Checked(s)) decl.options |= option::Checked;
}

void CheckableKind::Command(ControlState& s, UINT code, WPARAM, LPARAM) {
  if (code != BN_CLICKED) return;
  // Clicking a radio button that is already chosen changes nothing: Click is raised, CheckChanged
  // is not.
  const bool was = checked_;
  checked_ = SendMessageW(s.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  Clicked(s);
  s.Raise(EventKind::Click);
  // Tested after Click: a handler that restores the old state through SetChecked makes checked_
  // equal was again, and CheckChanged is not raised.
  if (checked_ != was) s.Raise(EventKind::CheckChanged);
}

bool CheckableKind::Checked(const ControlState& s) const {
  if (s.pending) return checked_;
  return s.hwnd && SendMessageW(s.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckableKind::SetChecked(ControlState& s, bool checked) {
  if (!s.hwnd && !s.pending) return;
  if (s.hwnd) SendMessageW(s.hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // BM_SETCHECK sends no BN_CLICKED, so checked_ is updated here, or the next click would compare
  // with a stale state.
  checked_ = checked;
}

}  // namespace detail

bool Checkable::Checked() const {
  const auto* kind = detail::KindIn<detail::CheckableKind>(*s_);
  return kind && kind->Checked(*s_);
}

void Checkable::SetChecked(bool checked) {
  if (auto* kind = detail::KindIn<detail::CheckableKind>(*s_)) kind->SetChecked(*s_, checked);
}

}  // namespace gui
