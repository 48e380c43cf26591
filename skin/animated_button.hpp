#pragma once
// The painter of animated push buttons, the kind every plain push button of
// a skinned window gets: the look is composed over the background behind
// the button (its own nine-grid picture, else its window's button picture,
// else outlines) and shown at once, or faded in while the mouse is over it.
// Each paint ends every running fade first. UI thread only.

#include <windows.h>

namespace skin::core {

// Paints the button into `dc` with the owner-draw state bits (1 selected,
// 4 disabled, 16 focus, 64 hot); `area` is its client rectangle. The hot
// look is faded onto the button's own DC instead; a DC that is no display
// (or none) is replaced by the button's own.
void PaintAnimatedButton(HWND button, HDC dc, unsigned state, const RECT& area);

}  // namespace skin::core
