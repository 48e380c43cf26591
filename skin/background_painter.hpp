#pragma once
// Pseudo-transparency for skinned controls: a control paints into a memory
// DC that already holds the skinned picture behind it
// (PaintParentBackground), draws itself over it, copies the result into its
// window's composition DC (BlitBackgroundToControl), blits it to the screen
// and gives the DC back (ReleaseMemoryDc). Every memory DC of the skin is
// registered in one table; a window's own DCs go with its record, so the
// table never holds a DC of a destroyed window.
//
// Containers, panels that keep their own picture and their tints join when
// the control families do; for now the picture always comes from the
// skinned window. UI thread only.

#include <windows.h>

#include "platform/win32/gdi.hpp"

namespace skin::core {

// A bottom-up 32-bit DIB section, all pixels zero.
HBITMAP CreateDibSection32(int width, int height);
// A registered memory DC with a width x height DIB selected; nullptr when
// it cannot be made.
HDC CreateRegisteredMemoryDc(int width, int height);
// A registered memory DC holding the bitmap, which it owns from now on;
// nullptr (the bitmap deleted) when no DC can be made.
HDC RegisterBitmapInMemoryDc(win32::Bitmap bitmap);
// Deselects and deletes the bitmap (or one a drawer left selected in its
// place) and the DC; false for nullptr or a DC that is not registered (one
// released before).
bool ReleaseMemoryDc(HDC dc);
int RegisteredMemoryDcCount();

// The index of the window's record, or of its nearest skinned ancestor or
// root owner; 0 when there is none.
int FindSkinnedAncestorIndex(HWND window);
// The control's window rectangle relative to its skinned window's; all
// zero when it has none.
RECT GetWindowRectInSkinWindow(HWND control);
// The control's client area (without scroll bars) in the same coordinates.
RECT GetClientRectInSkinWindow(HWND control);

// A memory DC of the rectangle's size (given in the control's window
// coordinates) holding the skinned window's picture behind it; nullptr when
// the control has no skinned window.
HDC PaintParentBackground(HWND control, const RECT& rect);
// Leaves the control's visible children that are not transparent out of
// the clip of `dc`, a DC in its skinned window's coordinates.
void ExcludeVisibleChildrenFromClip(HWND control, HDC dc);
// Copies the control's finished picture into its window's composition DC
// at the control's place (its window rectangle when asked, else its client
// area), leaving the visible children that are not transparent out.
void BlitBackgroundToControl(HWND control, HDC picture, bool use_window_rect = false);
// The same for a part of the client area (client coordinates) painted on
// its own: the picture holds that part only.
void BlitClientPartToComposite(HWND control, HDC picture, const RECT& part);

}  // namespace skin::core
