#pragma once
// Pseudo-transparency for skinned controls: a control paints into a memory
// DC that already holds the skinned picture behind it
// (PaintParentBackground), draws itself over it, copies the result into its
// window's composition DC (BlitBackgroundToControl), blits it to the screen
// and gives the DC back (ReleaseMemoryDc). Every memory DC of the skin is
// registered in one table; a window's own DCs go with its record, so the
// table never holds a DC of a destroyed window.
//
// The picture behind a control comes from whoever owns it: the skinned
// window, or a panel that composes its own picture ("Wxk_Zpf" 1, the
// picture in "Wxk_Cj"), directly or as the enclosing panel ("Mb_zpf") of a
// registered container; a coloured container lays its colour over the
// controls inside it. UI thread only.

#include <windows.h>

#include <optional>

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

// Who owns the picture behind a window: the first of the window and its
// parents that is a skinned window (its index) or a panel with its own
// picture, or of its parents a registered container (its window's index
// and its place), or the enclosing panel of one; nothing found: all empty.
struct BackgroundOwner {
  bool skinned = false;
  int window_index = 0;
  HWND shape_box = nullptr;
  int container_index = 0;
};
BackgroundOwner FindBackgroundOwner(HWND window);

// A memory DC of the rectangle's size (given in the control's window
// coordinates) holding the picture behind it: the skinned window's, or an
// enclosing panel's, under the tint of the container the control is or
// lies in (a plain container's tint is rounded by the radius, `inset`
// pixels in, when both are given); nullptr when the control has neither a
// skinned window nor a panel behind it.
HDC PaintParentBackground(HWND control, const RECT& rect, std::optional<int> inset = std::nullopt,
                          std::optional<int> radius = std::nullopt);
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
