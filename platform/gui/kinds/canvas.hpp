#pragma once
// The canvas: keeps what is drawn on it (text, lines, pictures) in its
// backing picture, also beyond its current size, until ClearDrawing; a
// container. Its text is drawn in the control's font (SetFont).

#include <windows.h>

#include <string_view>

#include "platform/gui/control.hpp"
#include "platform/gui/kinds/surface_control.hpp"

namespace gui {

class Canvas : public SurfaceControl {
 public:
  explicit Canvas(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::Canvas; }
  COLORREF TextColour() const;
  void SetTextColour(COLORREF colour);  // text and lines
  void DrawText(int x, int y, std::string_view text);
  void DrawLine(int x1, int y1, int x2, int y2);
  bool DrawPicture(std::string_view bytes, int x, int y, int width = 0, int height = 0);  // 0: the picture's own size
  void ClearDrawing();
};

}  // namespace gui
