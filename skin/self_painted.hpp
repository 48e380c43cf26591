#pragma once
// Controls that the skin draws entirely itself (overlay scroll bars,
// trackbars, progress bars, up-down controls): one paint path and one
// answer to the painting messages for all of them. A paint covers the
// control's whole window rectangle: the skinned background behind it goes
// into a memory DC, the painter draws over it, and the finished picture
// goes into the skinned window's composition (so transparent neighbours
// show it) and onto the screen; the memory DC is given back. UI thread
// only.

#include <windows.h>

#include <functional>
#include <optional>

#include "graphics/gfx.hpp"
#include "platform/win32/subclass.hpp"

namespace skin::core {

using ControlDrawing = std::function<void(graphics::GfxGraphics& g, int width, int height)>;
// Nothing is painted for a control without a skinned window.
void PaintOverBackground(HWND control, const ControlDrawing& draw);

// The painting messages every control that paints its own picture answers
// alike: WM_PAINT paints (0), WM_ERASEBKGND erases nothing (1), WM_MOVE
// paints and goes on to the control. Any other message: nullopt.
std::optional<LRESULT> AnswerOwnPaint(const win32::WindowMessage& m, void (*paint)(HWND));

// The painting messages of a self-painted control: WM_PAINT paints (0),
// WM_ERASEBKGND erases nothing (1), WM_NCPAINT paints when `paint_on_frame`
// and never lets the frame be drawn (1); WM_MOVE paints and goes on to the
// control, and WM_WINDOWPOSCHANGING marks the container the control sits in
// for a full repaint and goes on. Any other message: nullopt, for the
// control.
std::optional<LRESULT> AnswerPaintMessages(const win32::WindowMessage& m, void (*paint)(HWND), bool paint_on_frame);

// Calls `each` with every direct child of the parent of that class and its
// style, while the skin attaches controls at all.
void ForEachChildToAttach(HWND parent, const wchar_t* class_name, const std::function<void(HWND, unsigned)>& each);

}  // namespace skin::core
