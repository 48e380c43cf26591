#pragma once
// Overlay scroll bars. A skinned control with system scroll bars (edit
// boxes, list-type controls) keeps them: scrolling, dragging and clicking
// are the real bar's. Over each one lies an overlay, a disabled "Static"
// sibling of the control just above it, that paints a skinned bar (a
// translucent track in the control's border colour, a rounded thumb, two
// rounded arrow buttons with chevrons, a hot look for the part under the
// mouse) over the skinned background, reading the real bar's geometry at
// every paint. The overlay never takes mouse input: the mouse reaches the
// control's bar beneath it.
//
// The control's family procedure keeps the overlays in step: it repaints
// them on scrolling, keys, the wheel and non-client mouse moves (with the
// part from the hit test) and places them again when the control moves,
// shows or hides. The overlays of a control live as long as the control:
// when it is destroyed they are destroyed with it and its overlay record
// goes, so no overlay paints for a dead or reused handle. UI thread only.

#include <windows.h>

#include <optional>

#include "skin/core/overlay_scroll_layout.hpp"

namespace skin::core {

struct OverlayScrollRecord {
  HWND v_overlay = nullptr;  // over the vertical scroll bar; nullptr none
  HWND h_overlay = nullptr;
  OverlayPartRects v_parts, h_parts;  // as the last paint laid them out
};

// Lays an overlay over the control's vertical or horizontal scroll bar and
// returns it; the overlay made before when it has one. `visible` false
// makes it hidden, 10 x 10 at (0, 0), until PlaceOverlayScrollBars.
HWND CreateOverlayVScrollBar(HWND control, bool visible);
HWND CreateOverlayHScrollBar(HWND control, bool visible);

// The control's overlays; nullptr when it has none.
OverlayScrollRecord* FindOverlayScrollBars(HWND control);
int OverlayScrollRecordCount();

// Repaints the control's overlay of that axis with `hot` drawn hot.
void PaintOverlayVScrollBar(HWND control, OverlayPart hot = OverlayPart::kNone);
void PaintOverlayHScrollBar(HWND control, OverlayPart hot = OverlayPart::kNone);
// Both overlays in their normal look, each while the control has its
// scroll style.
void PaintOverlayScrollBars(HWND control);

// The part under a packed screen position (x low, y high, both signed).
OverlayPart HitTestOverlayVScrollBar(HWND control, LPARAM point);
OverlayPart HitTestOverlayHScrollBar(HWND control, LPARAM point);

// Shows, hides and moves the control's overlays over its scroll bars. An
// overlay given replaces the record's; `show_mode` (list-type controls)
// above 0 shows and 0 or below hides a bar that the control has.
void PlaceOverlayScrollBars(HWND control, std::optional<HWND> h_overlay = std::nullopt,
                            std::optional<HWND> v_overlay = std::nullopt, std::optional<int> show_mode = std::nullopt);

// Style tests; a null or dead window has none.
bool HasVerticalScrollStyle(HWND window);
bool HasHorizontalScrollStyle(HWND window);
bool HasAnyScrollStyle(HWND window);
bool IsVisibleStyle(HWND window);

}  // namespace skin::core
