#pragma once
// The timer: no window; raises EventKind::Timer every Interval()
// milliseconds.

#include <windows.h>

#include "platform/gui/control.hpp"

namespace gui {

class Timer : public Control {
 public:
  explicit Timer(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::Timer; }
  int Interval() const;
  void SetInterval(int milliseconds);  // 0 stops it
};

}  // namespace gui
