#pragma once
// The super button: a push button in check-box mode, with hover text and
// hover background colours.

#include <windows.h>

#include "platform/gui/control.hpp"
#include "platform/gui/kinds/checkable.hpp"

namespace gui {

class SuperButton : public Checkable {
 public:
  explicit SuperButton(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::SuperButton; }
  COLORREF HoverTextColour() const;
  COLORREF HoverBackColour() const;
  void SetHoverColours(COLORREF text, COLORREF back);
};

}  // namespace gui
