#pragma once
// Form painting: composes the whole skinned form (background picture, tint,
// rounded frame, caption, caption buttons, status bar) into its frame buffer,
// keeps the caption cache and the composite picture behind the controls, puts
// the result on screen and asks the controls on the form to repaint.
//
// The three pictures are registered memory DCs of the record, kept while the
// client size stays and made again when it changes; they go with the record.
// Their origin is the client area's, which on a skinned form (no system
// frame) is the window rectangle's too. UI thread only.

#include <windows.h>

#include "graphics/gfx.hpp"

namespace skin::core {

// Composes and presents the form of the record at that 1-based index and
// clears its recompose flag; nothing for an index that names no record. A
// form without a client area keeps the picture it has.
void PaintSkinForm(int window_index);
// Gives the window its rounded region (once per size: the same region is
// not set again).
void ApplyRoundedWindowRegion(HWND window);
// The parts of a composition, each drawing into the record's frame buffer,
// on which the graphics is open.
void PaintFormBackground(graphics::GfxGraphics& graphics, int window_index);
// The picture to draw for the record's placement mode: the mirrored band
// across the client width in mode 4, else the picture itself; left empty
// when there is none or it does not decode.
void LoadBackgroundPicture(int window_index, graphics::GfxBitmap& bitmap);
void PaintFormFrame(int window_index);
// Status-bar item `item` (1-based) painted into the frame buffer; the
// composition puts it on screen.
void PaintStatusBarItem(int window_index, graphics::GfxGraphics& graphics, int item);
// The list controls, combo and edit boxes, buttons, trackbars, progress bars
// and up-down controls placed directly on the form repaint (those inside
// containers repaint with their containers).
void RefreshDirectChildren(int window_index);

}  // namespace skin::core
