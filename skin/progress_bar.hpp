#pragma once
// Skinned progress bars: a translucent rounded frame over the window's
// background with a rounded bar in the record's colour (the accent) whose
// length follows the control's position. An animated horizontal bar slides
// a glare picture along its bar on a 30 ms timer, which runs only while
// the bar is shown and never outlives the control; nothing in the program
// turns the animation on. Records: control_records.hpp. UI thread only.

#include <windows.h>

#include "skin/core/colour.hpp"
#include "skin/skin_control.hpp"

namespace skin::core {

struct SkinProgressRecord : SkinControl<SkinProgressRecord> {
  bool vertical = false;  // PBS_VERTICAL at attach time; never animated
  bool square_corners = false;
  bool animated = false;  // takes effect when the bar is next shown
  int glare_offset = 0;   // the glare's left edge
  int glare_restart = 0;  // past the right edge it starts again at minus this
  ColorRef bar_color = 0;
  ColorRef border_color = 0;
  int glare_style = 0;  // 0 first picture, 2 second, any other the third
};

inline constexpr UINT kGlareIntervalMs = 30;

// Attaches every progress bar among the parent's direct children to the
// skinned window with that index, once each; nothing while auto-attach is
// off.
void AttachSkinToProgressBars(int window_index, HWND parent);
SkinProgressRecord* FindSkinProgressBar(HWND bar);
int SkinProgressBarCount();
// The id of the bar's glare timer: its position in its window's list.
UINT_PTR GlareTimerId(HWND bar);
void PaintProgressBar(HWND bar);

}  // namespace skin::core
