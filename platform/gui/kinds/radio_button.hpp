#pragma once
// The radio button: those of one container form one group, unless
// `option::NewGroup` starts another.

#include <windows.h>

#include "platform/gui/control.hpp"
#include "platform/gui/kinds/checkable.hpp"

namespace gui {

class RadioButton : public Checkable {
 public:
  explicit RadioButton(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::RadioButton; }
};

}  // namespace gui
