/*
 * A Control that adds just a constructor and a kind test.
 */
#pragma once
// The push button.

#include <windows.h>

#include "platform/gui/control.hpp"

namespace gui {

class Button : public Control {
 public:
  explicit Button(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::Button; }
};

}  // namespace gui
