#pragma once
// Skinned toolbars and transparent children.
//
// Toolbars: every toolbar of a skinned window (or container) is registered
// in the window's common-control list (common_control.hpp, which hands its
// full paints here) and drawn button by button by the skin over the picture
// behind it: a rounded fill for the pressed, checked and hot buttons, the
// icons of the toolbar's image list (greyed for a disabled button),
// separators, drop-down dividers and arrows and the captions. The image
// list stays the toolbar's: the skin only reads it ("Kj_wtjb") and never
// destroys it. A toolbar repaints in full after mouse, size or erase events
// and otherwise copies its last picture back from the window's composition. A toolbar holding child windows is a
// container too, whose children are skinned with the toolbar's window.
//
// Transparent children: a child with WS_EX_TRANSPARENT that is not an edit
// box erases with the skinned picture behind it and, after painting
// itself, copies its look into the window's composition. UI thread only.

#include <windows.h>

#include <cstdint>

namespace skin::core {

// Paints the whole toolbar now and stores its picture in the composition.
void PaintSkinToolbar(HWND toolbar);
// Paints the button with that 0-based index into `dc` in the toolbar's
// client coordinates; `hot` for the button under the mouse.
void PaintToolbarButton(HWND toolbar, int index, HDC dc, bool hot);
// Draws `icon` greyed at (x, y) at its own size: only its coloured pixels
// are kept, as their grey (a little redder for an indeterminate button
// state).
void DrawGrayedIcon(HDC dc, int x, int y, HICON icon, std::uint8_t button_state);

// Subclasses parent's transparent children that are neither edit boxes nor
// rich edits, once each; nothing while auto-attach is off.
void AttachSkinToTransparentChildren(int window_index, HWND parent);
bool IsSkinnedTransparentChild(HWND child);
int SkinTransparentChildCount();

}  // namespace skin::core
