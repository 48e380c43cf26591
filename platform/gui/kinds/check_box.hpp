/*
 * Adds a constructor and a kind test to Checkable, which reads and sets the tick.
 */
#pragma once
// The check box.

#include <windows.h>

#include "platform/gui/control.hpp"
#include "platform/gui/kinds/checkable.hpp"

namespace gui {

class CheckBox : public Checkable {
 public:
  explicit CheckBox(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::CheckBox; }
};

}  // namespace gui
