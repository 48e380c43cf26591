#pragma once
// Registered common controls: the toolbars of skinned windows and the
// single controls a window set-up registers by handle (link boxes, tab
// controls, status bars, ...). Each gets one record in its skinned window's
// common-control list and runs through one procedure, which makes it look
// transparent over the skinned picture behind it and keeps the window's
// composition up to date with the control's finished look:
//  - toolbars are drawn in full by the skin (toolbar.hpp) only after mouse,
//    size or erase events; every other paint copies their last picture back
//    from the composition;
//  - month calendars, tab controls, status bars, buttons and trackbars
//    paint themselves into a picture that the skin lays over the background
//    with their own background colour left out (a kind-1 control adds a
//    drop-button frame first, and white is left out instead);
//  - any other control is taken as one that paints on the screen: what it
//    drew there in other colours than its background is laid over the
//    background (a control that paints into the DC it is given is read from
//    that DC instead).
// Erasing is swallowed and moving repaints while the module makes controls
// transparent; without auto-attach the control paints in its own way. The
// record, its place in the list and the index properties go with the
// control. UI thread only.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/subclass.hpp"
#include "skin/common_control_record.hpp"
#include "skin/core/colour.hpp"

namespace skin::core {

// Registers one control of a skinned window in its common-control list;
// its record, or nullptr when it lies in no skinned window or refuses the
// subclass. Registering again does nothing. The background colour defaults
// to COLOR_BTNFACE. A control with children is registered as a container
// too, so that its children are skinned with its window and left out of
// its paint; the skin's picture stays its background, under the
// container's colour and alpha (0 and 0 when not given).
struct CommonControlOptions {
  std::optional<COLORREF> background_color{};
  std::optional<COLORREF> container_color{};
  std::optional<std::uint8_t> container_alpha{};
  std::optional<int> kind{};
};
SkinCommonControlRecord* AttachSkinToToolbar(HWND control, const CommonControlOptions& options = {});
// Registers every toolbar among parent's direct children (also while
// auto-attach is off); the window is found from each toolbar, and its image
// list is noted in "Kj_wtjb".
void AttachSkinToToolbars(int window_index, HWND parent);
int SkinCommonControlRecordCount();
// The next paint of every common control of the skinned window with that
// index draws it anew.
void MarkSkinCommonControlsForRepaint(int window_index);

// The procedure every registered control runs through (installed by
// AttachSkinToToolbar); what it does not answer itself goes on to the
// control.
LRESULT SkinCommonControlWindowProc(SkinCommonControlRecord& record, const win32::WindowMessage& m);

// Whether an erase may schedule a full repaint: not while the control's
// skinned window (through "Kj_FuID", or "Hw_FuID" when use_control_index is
// false) is dragged without being sized, nor while it is inactive; false
// when the index names no skinned window.
bool ShouldRepaintControlNow(HWND control, bool use_control_index);

// Copies the toolbar's last picture from its window's composition onto
// paint_dc (the caller's).
void RestoreToolbarFromComposite(HWND toolbar, HDC paint_dc);

// The kind-1 decoration on a picture of the control's client area: a white
// three-pixel ring (left out by the white key) inside a dark outline, and a
// blue drop box with a chevron at the right. Nothing for a control smaller
// than the ring.
void PaintDropButtonFrame(HWND control, HDC dc);

}  // namespace skin::core
