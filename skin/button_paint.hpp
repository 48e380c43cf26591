#pragma once
// The paint of a skinned button by its kind: the owner-drawn push buttons
// (animated, standard, accent) into a DC they are given, radio buttons and
// check boxes by themselves. Above each kind's painter and below the button
// procedure, which repaints through it on hover and leave. UI thread only.

#include <windows.h>

namespace skin::core {

// Repaints the button now through the painter of its kind, with the
// owner-draw state bits (1 selected, 4 disabled, 16 focus, 64 hot); `hover`
// adds the hot bit.
void PaintSkinButton(HWND button, unsigned state, bool hover = false);

// The skinned window's answer to WM_DRAWITEM for a skinned push button
// (animated, standard or accent): paints it into the item's DC with the
// item's state and rectangle. False for any other item (radio buttons and
// check boxes paint themselves), which the window passes on.
bool DrawOwnerDrawnButton(const DRAWITEMSTRUCT& item);

// Paints a standard push button into `dc` at (0, 0); `area` is its place in
// its own client coordinates.
void PaintStandardButton(HWND button, HDC dc, unsigned state, const RECT& area);

}  // namespace skin::core
