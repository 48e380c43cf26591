#pragma once
// Large paints cut into small ones. Under Wine a GDI+ drawing on a DC costs
// in proportion to the part of the DC's bitmap it spans, whatever the clip:
// a stretched picture resamples every pixel it covers on one thread (over
// 100 ms for a maximised window's background), and a one-pixel outline
// round a maximised window costs some 15 ms, as much as a filled one.
//
// So a stretched picture is drawn in bands of rows at once, each on a thread
// of its own into a DIB of its own: a band is the one DrawImageRect moved up
// by the band's top, a whole number of rows, over a copy of what the DC held
// there. The move may change the last bit of a sample's place, so a channel
// may differ by one here and there, nothing a user can see. And a large
// outline is stroked four times, each onto a small DIB holding a strip
// along one edge, its side and its corners' boxes, with the path moved by
// the strip's corner; the strips do not overlap, so every pixel is drawn
// once, exactly as by the one stroke.
//
// Every GDI+ object is made, used and released by the thread that draws with
// it (each band decodes its own picture); the caller's DC is only touched by
// the calling thread, before the bands start and after they have all ended.
// Each operation draws on the width x height bitmap selected in `dc`, as one
// call with a fresh graphics object on `dc` would, and draws that way when
// cutting would not pay (a small paint, a machine of one processor).

#include <windows.h>

#include <string_view>

#include "graphics/gfx.hpp"
#include "skin/core/layout.hpp"
#include "skin/core/tab_layout.hpp"

namespace skin::core {

// Draws the picture (encoded bytes) stretched into `place`, over what the
// DC holds. False, with nothing drawn, when the picture does not decode or
// the DC holds no bitmap of that size.
bool DrawStretchedPicture(HDC dc, int width, int height, std::string_view picture, const RectF& place);

// Outlines the rounded rectangle of AddRoundRectPathF with a one-pixel pen
// of `color`, as DrawPath does.
void OutlineRoundRect(HDC dc, int width, int height, const FrameRect& shape, graphics::ARGB color);
// A page's or a box's frame: its outer outline, then its inner one.
void OutlineFrame(HDC dc, int width, int height, const TabPageFrame& frame, graphics::ARGB outer,
                  graphics::ARGB inner);

}  // namespace skin::core
