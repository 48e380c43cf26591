#include "skin/form_paint.hpp"

namespace skin::core {

void PaintSkinForm(int) {}
void ApplyRoundedWindowRegion(HWND) {}
void PaintStatusBarItem(int, graphics::GfxGraphics&, int) {}
void RefreshDirectChildren(int) {}

}  // namespace skin::core
