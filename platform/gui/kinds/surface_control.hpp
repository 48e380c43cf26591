#pragma once
// What the picture box and the canvas share: the colour behind the picture
// and the drawing.

#include <windows.h>

#include "platform/gui/control.hpp"

namespace gui {

class SurfaceControl : public Control {
 public:
  using Control::Control;
  static bool IsOfKind(Kind kind) { return kind == Kind::PictureBox || kind == Kind::Canvas; }
  COLORREF BackColour() const;
  void SetBackColour(COLORREF colour);
};

}  // namespace gui
