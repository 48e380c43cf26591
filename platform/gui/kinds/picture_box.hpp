#pragma once
// The picture box: shows a picture (JPEG, PNG, GIF with animation, BMP);
// a container.

#include <windows.h>

#include <string_view>

#include "platform/gui/control.hpp"
#include "platform/gui/kinds/surface_control.hpp"

namespace gui {

class PictureBox : public SurfaceControl {
 public:
  explicit PictureBox(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::PictureBox; }
  // The bytes of an image file; empty bytes clear the picture. False (and
  // no picture) when the bytes are no picture. A picture of several frames
  // (GIF) starts its animation.
  bool SetPicture(std::string_view bytes);
  int FrameCount() const;
  int CurrentFrame() const;
  void PlayAnimation();
  void StopAnimation();
  bool Animating() const;
};

}  // namespace gui
