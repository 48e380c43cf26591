#pragma once
// Labels: opaque, or drawn over their container's background and drawing.

#include <windows.h>

#include "platform/gui/control.hpp"

namespace gui {

class Label : public Control {
 public:
  explicit Label(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::Label || kind == Kind::TransparentLabel; }
};

}  // namespace gui
