#pragma once
// Painting of containers: the full picture of a container (the background
// behind it with the decoration of its kind: tab control, group-box frame
// and caption, or a framed panel), kept in the window's composition and
// shown; the copy of the kept picture while nothing has changed; the
// background behind any window, taken from the window's picture, from an
// enclosing panel's own picture, and tinted by coloured containers; and the
// layout of docked children. UI thread only.

#include <windows.h>

namespace skin::core {

// Full repaint of container `container_index` of the skinned window
// `window_index`; clears its flags and keeps its client size.
void PaintSkinContainer(int window_index, int container_index);
// The group box's frame and caption over the background in `memory`.
void PaintGroupBoxFrame(int window_index, int container_index, HDC memory);
// Paints into `dc` at `rect` what lies behind `window`; both are relative
// to the window's top-left corner.
void PaintContainerBackground(HWND window, HDC dc, const RECT& rect);
// Copies the kept picture onto the container, children left out.
void RepaintContainerFromComposite(int window_index, int container_index, HWND window, HDC paint_dc);
// Lets the direct children with WS_EX_TRANSPARENT draw over the container.
void RepaintTransparentChildren(HWND window);
void LayOutContainerDockedChildren(int window_index, int container_index);

}  // namespace skin::core
