// The colour behind a picture box's picture and a canvas' drawing.
#include "platform/gui/kinds/surface_control.hpp"

#include <windows.h>

#include "platform/gui/internal.hpp"

namespace gui {

COLORREF SurfaceControl::BackColour() const {
  if (!detail::InForm(*s_)) return 0;
  // A control whose window is not made yet has the colour its surface will
  // start with (SetBackColour makes the window): asking does not make it.
  if (s_->pending) return detail::InitialSurfaceBack();
  return s_->surface ? s_->surface->back : 0;
}

void SurfaceControl::SetBackColour(COLORREF colour) {
  if (!detail::InForm(*s_)) return;
  s_->Window();
  if (!s_->surface) return;
  s_->surface->back = colour;
  if (s_->kind == Kind::PictureBox) {
    s_->ComposePicture();
  } else {
    // A canvas takes its new colour as a fresh, empty drawing.
    s_->surface->backing.Fill(colour);
    s_->surface->Changed(nullptr);
  }
}

}  // namespace gui
