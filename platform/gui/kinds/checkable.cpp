// The check state of check boxes, radio buttons and super buttons.
#include "platform/gui/kinds/checkable.hpp"

#include <windows.h>

#include "platform/gui/internal.hpp"

namespace gui {

using detail::ControlState;
using detail::StateOf;

// A super button answers BM_GETCHECK and BM_SETCHECK from its own state.
bool Checkable::Checked() const {
  if (!detail::InForm(*s_)) return false;
  if ((s_->kind == Kind::SuperButton && !s_->hwnd) || s_->pending) return s_->checked;
  return s_->hwnd && SendMessageW(s_->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Checkable::SetChecked(bool checked) {
  if (!detail::InForm(*s_)) return;
  if (!s_->hwnd && !s_->pending) return;
  if (s_->kind == Kind::RadioButton && checked) {
    // One ticked button per group, as when the user clicks.
    for (auto& other : s_->form->controls) {
      ControlState& o = StateOf(*other);
      if (o.kind != Kind::RadioButton || &o == s_.get() || o.radio_group != s_->radio_group) continue;
      if (o.hwnd) SendMessageW(o.hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
      o.checked = false;
    }
  }
  if (s_->hwnd) SendMessageW(s_->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  s_->checked = checked;
}

}  // namespace gui
