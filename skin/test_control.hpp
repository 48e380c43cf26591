#pragma once
// A custom-drawn control for the skin's tests: bound to an existing window
// by subclass, it takes an entry of the control registry and answers the
// skin's commands as every control does (its redraw flag, its client size).
#include <windows.h>

#include "controls/base/control_base.hpp"

namespace skin::core {

class TestControl : public controls::ControlBase {
 public:
  // Bound to the window, with its redraw flag clear.
  explicit TestControl(HWND window) {
    AttachSubclassed(window);
    SetRedrawFlag(false);
  }
  ~TestControl() override { Detach(); }
};

}  // namespace skin::core
