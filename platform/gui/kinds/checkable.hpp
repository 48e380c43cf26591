#pragma once
// What the check box, the radio button and the super button share: a check
// state.

#include <windows.h>

#include "platform/gui/control.hpp"

namespace gui {

class Checkable : public Control {
 public:
  using Control::Control;
  static bool IsOfKind(Kind kind) {
    return kind == Kind::CheckBox || kind == Kind::RadioButton || kind == Kind::SuperButton;
  }
  bool Checked() const;
  // Ticking a radio button unticks the others of its group.
  void SetChecked(bool checked);
};

}  // namespace gui
