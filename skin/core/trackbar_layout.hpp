#pragma once
// Geometry of a skinned trackbar: a translucent rounded panel behind the
// control, a thin channel bar centred on the channel the control reports,
// a white selection band, an accent band from the channel's start to the
// thumb and a round thumb that grows under the mouse and is held at the
// channel's ends. Inputs are what the control reports (for a vertical
// trackbar the channel rectangle comes in horizontal orientation, its left
// and right running along the vertical axis; the thumb is in true
// orientation). Portable: no window code. Real to whole conversions
// truncate toward zero.

#include <optional>

#include "graphics/gfx.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

// A rectangle as the control reports it: left, top, right, bottom.
struct Edges {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The channel of a vertical trackbar in horizontal orientation, as the
// layout reads it: some common-control versions report it that way, others
// in true orientation (taller than wide), which is turned here.
constexpr Edges ChannelAlongAxis(bool vertical, Edges reported) {
  if (!vertical || reported.bottom - reported.top <= reported.right - reported.left) return reported;
  return {reported.top, reported.left, reported.bottom, reported.right};
}

// Tick styles from the control's style at attach time.
enum class TickStyle : int { kTopOrLeft = 0, kBottomOrRight = 1, kBoth = 2, kNone = 3 };
// TBS_NOTICKS (0x10) first, then TBS_TOP/TBS_LEFT (0x4), then TBS_BOTH (0x8).
constexpr TickStyle TickStyleFromStyle(unsigned style) {
  if (style & 0x10) return TickStyle::kNone;
  if (style & 0x4) return TickStyle::kTopOrLeft;
  if (style & 0x8) return TickStyle::kBoth;
  return TickStyle::kBottomOrRight;
}

struct TrackbarState {
  float x = 0, y = 0, width = 0, height = 0;  // the drawing origin and size
  Edges channel, thumb;
  int position = 0, range_max = 0;
  bool vertical = false;
  bool selection = false;  // TBS_ENABLESELRANGE
  int selection_start = 0, selection_end = 0;
  TickStyle ticks = TickStyle::kBottomOrRight;
  bool hovered = false;
};

struct TrackbarShapes {
  RectF panel_outline, panel_fill;  // corners 5 and 3
  graphics::GfxPointF panel_from, panel_to;
  RectF channel;  // corner 1
  graphics::GfxPointF channel_from, channel_to;
  std::optional<RectF> selection;  // none: no selection range, a zero maximum or nothing to show
  std::optional<RectF> elapsed;    // none: the thumb sits at the channel's start
  RectF thumb;                     // the circle's box
};
TrackbarShapes LayOutTrackbar(const TrackbarState& s);

}  // namespace skin::core
