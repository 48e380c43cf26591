// The colour behind a picture box's picture and a canvas' drawing.
#include "platform/gui/kinds/surface_control.hpp"

#include <windows.h>

#include "platform/gui/internal.hpp"

namespace gui {

COLORREF SurfaceControl::BackColour() const {
  const auto* kind = detail::KindIn<detail::SurfaceKind>(*s_);
  if (!kind) return 0;
  // A control whose window is not made yet has the colour its surface will
  // start with (SetBackColour makes the window): asking does not make it.
  if (s_->pending) return detail::InitialSurfaceBack();
  return kind->surface() ? kind->surface()->back : 0;
}

void SurfaceControl::SetBackColour(COLORREF colour) {
  auto* kind = detail::KindIn<detail::SurfaceKind>(*s_);
  if (!kind) return;
  s_->Window();
  if (!kind->surface()) return;
  kind->surface()->back = colour;
  kind->BackChanged(*s_);
}

}  // namespace gui
