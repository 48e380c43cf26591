#pragma once
// Accent buttons: push buttons that show one of up to four state pictures
// (normal, hover, pressed, disabled) over the skinned background, with a
// body edged in the accent colour where a state has no picture of its own.
// Owner-drawn like every skinned push button. UI thread only.

#include <windows.h>

#include "skin/core/accent_button.hpp"

namespace skin::core {

// Paints the button into `dc` at (0, 0) with the owner-draw state bits
// (4 disabled, 64 hot, 1 selected; focus not shown); `area` is its client
// rectangle. The DC stays the caller's.
void PaintAccentButton(HWND button, HDC dc, unsigned state, const RECT& area);

}  // namespace skin::core
