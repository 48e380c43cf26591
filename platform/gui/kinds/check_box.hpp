#pragma once
// The check box.

#include <windows.h>

#include "platform/gui/control.hpp"
#include "platform/gui/kinds/checkable.hpp"

namespace gui {

class CheckBox : public Checkable {
 public:
  using Checkable::Checkable;
  static bool IsOfKind(Kind kind) { return kind == Kind::CheckBox; }
};

}  // namespace gui
