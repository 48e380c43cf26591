#pragma once
// Form painting: composes the whole skinned form (background picture, tint,
// rounded frame, caption, caption buttons, status bar) into its frame buffer,
// keeps the caption cache and the composite picture behind the controls, puts
// the result on screen and asks the controls on the form to repaint.

#include <windows.h>

#include "graphics/gfx.hpp"

namespace skin::core {

// Composes and presents the form of the record at that 1-based index and
// clears its recompose flag; nothing for an index that names no record.
void PaintSkinForm(int window_index);
void ApplyRoundedWindowRegion(HWND window);
// Status-bar item `item` (1-based) painted again into the frame buffer and
// put on screen.
void PaintStatusBarItem(int window_index, graphics::GfxGraphics& graphics, int item);
void RefreshDirectChildren(int window_index);

}  // namespace skin::core
