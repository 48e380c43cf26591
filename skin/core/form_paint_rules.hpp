#pragma once
// The arithmetic of a skinned form's composition: the rounded window region,
// where the background picture goes in each placement mode, the tint and the
// caption gradient, the status-bar items, and the caption's icon, title and
// buttons. Coordinates are the form's client pixels; every real-to-whole
// conversion truncates toward zero. Portable: no window code.

#include <cstdint>
#include <optional>

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/control_paint_rules.hpp"
#include "skin/core/layout.hpp"

namespace skin::core {

// The window region: a rectangle one pixel wider and higher than the client
// area, its corners rounded by ellipses of corner_width x corner_height.
struct RoundedRegion {
  EdgeRect rect;
  int corner_width = 0, corner_height = 0;
  friend bool operator==(const RoundedRegion&, const RoundedRegion&) = default;
};
RoundedRegion RoundedWindowRegion(int client_width, int client_height);

// Where a background picture of w x h is drawn on a client area of W x H.
enum class PicturePlacement {
  kNone,      // the mode draws no picture
  kAtPoint,   // at the place, in the picture's own size
  kIntoRect,  // the whole picture scaled into the place
  kBand,      // a band of the picture's height across the client width,
              // copies side by side, every second one mirrored, at the place
};
struct BackgroundPlace {
  PicturePlacement placement = PicturePlacement::kNone;
  RectF place;
  friend bool operator==(const BackgroundPlace&, const BackgroundPlace&) = default;
};
// Modes 0 top left, 1 top right, 2 centred, 3 filling the client area, 4
// the mirrored band, 5 bottom left, 6 bottom right, 7 bottom centre, 8
// middle right, 9 top centre, 10 middle left; any other mode: none. Halves
// are kept in floating point.
BackgroundPlace PlaceBackgroundPicture(int mode, int client_width, int client_height, int picture_width,
                                       int picture_height);

// The wash laid over the background and the caption gradient. The record's
// caption band colour is the tint (none, or a value above 0xFFFFFF: no
// tint); with `below_caption` the tint covers only the rows under the
// caption and the caption band gets a vertical gradient.
struct FormTint {
  bool drawn = false;
  ColorRef color = 0;
  bool opaque = false;  // alpha 255: a plain fill
  std::uint8_t alpha = 255;
  Rect area;  // x, y, width, height
  bool gradient = false;
  Argb gradient_top = 0, gradient_bottom = 0;  // from (0, 0) to (0, C) over 0, 0, W, C
};
FormTint FormTintOf(std::optional<ColorRef> color, int alpha, bool below_caption, int client_width, int client_height,
                    int caption_height);

// One status-bar item in its cell (x, y, width) of a bar `bar_height` high,
// with an icon of icon_width x icon_height when it has one: the sheen, the
// icon's place (an icon as high as the bar or higher becomes a square of
// 0.7 of the bar's height) and the text's layout rectangle.
struct StatusItemPlace {
  RectF sheen;
  graphics::GfxPointF sheen_from, sheen_to;
  std::optional<RectF> icon;
  RectF text;
};
StatusItemPlace PlaceStatusItem(const Rect& cell, int bar_height, std::optional<int> icon_width = std::nullopt,
                                std::optional<int> icon_height = std::nullopt);

// The caption's icon and title on a client area `client_width` wide with a
// button strip `strip_width` wide and a frame `frame_width` thick. A title
// repainted on its own wipes `wiped` from the caption cache (only the part
// inside the cache, `cache_height` high) and copies `copied` to the
// composite and the screen. Widths never go below zero.
struct CaptionTitlePlace {
  graphics::GfxPointF icon;  // 16 x 16
  RectF title;
  EdgeRect wiped;
  Rect copied;
};
inline constexpr int kCaptionIconSize = 16;
CaptionTitlePlace PlaceCaptionTitle(int frame_width, int client_width, int strip_width, bool hide_icon,
                                    int cache_height);

// One caption button: its rectangle (x, y, width, height) from its laid-out
// bounds and the strip's top, what its hover and pressed repaints wipe
// (left, top, right, bottom), its gloss and the height of the hover
// highlight line.
struct CaptionButtonPlace {
  Rect button;
  EdgeRect hover_wipe, pressed_wipe;
  RectF gloss;
  int highlight_height = 0;
};
CaptionButtonPlace PlaceCaptionButton(const Rect& bounds, int strip_top, int width, int height);

// The alphas of the hover background's three layers at a fade's alpha.
struct CaptionHoverAlphas {
  int shade = 0, colour = 0, highlight = 0;
  friend bool operator==(const CaptionHoverAlphas&, const CaptionHoverAlphas&) = default;
};
constexpr CaptionHoverAlphas CaptionHoverAlphasAt(int alpha) {
  return {alpha / 5, alpha, static_cast<int>(0.8 * alpha)};
}

// The separator line at a caption button's left edge: from (x, top) to
// (x, bottom), fading from black at `alpha` at the strip's top to black at 0
// at gradient_bottom. The first button's is darker than every other.
struct CaptionSeparator {
  float x = 0, top = 0, bottom = 0, gradient_top = 0, gradient_bottom = 0;
  int alpha = 0;
  friend bool operator==(const CaptionSeparator&, const CaptionSeparator&) = default;
};
CaptionSeparator CaptionSeparatorAt(const Rect& bounds, const CaptionStrip& strip, bool first_button);

}  // namespace skin::core
