#pragma once
// Skinned trackbars: drawn entirely by the skin over the window's
// background (a translucent panel while the module's trackbar frame is on,
// a thin channel bar, a white selection band, an accent band up to the
// thumb and a round thumb that grows under the mouse). The control keeps
// its own behaviour: keyboard, dragging, range and position; its tick
// marks are not drawn. Records: control_records.hpp. UI thread only.

#include <windows.h>

#include "skin/core/trackbar_layout.hpp"
#include "skin/skin_control.hpp"

namespace skin::core {

struct SkinTrackbarRecord : SkinControl<SkinTrackbarRecord> {
  bool vertical = false;  // TBS_VERT at attach time
  TickStyle ticks = TickStyle::kBottomOrRight;
  bool selection_range = false;  // TBS_ENABLESELRANGE at attach time
  bool hovered = false;          // painted in its hover look since the mouse came
};

// Attaches every trackbar among the parent's direct children to the
// skinned window with that index, once each; nothing while auto-attach is
// off.
void AttachSkinToTrackbars(int window_index, HWND parent);
// The trackbar's record; nullptr when it has none.
SkinTrackbarRecord* FindSkinTrackbar(HWND trackbar);
int SkinTrackbarCount();
// Paints an attached trackbar now.
void PaintTrackbar(HWND trackbar);

}  // namespace skin::core
