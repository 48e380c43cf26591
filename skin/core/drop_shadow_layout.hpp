#pragma once
// The drop shadow's geometry: the outline that is stroked and blurred, the
// size of the small picture the blur goes through, the bands of the shadow
// window that show the blur, where its picture goes and where the shadow
// window lies around its window. Portable: no window code.

#include <optional>
#include <vector>

#include "skin/core/layout.hpp"

namespace skin::core {

// The position word of a shadow window: a glow round the whole rectangle,
// all four sides with the window's area cut out, or a set of side bits.
inline constexpr int kShadowGlow = 16;
inline constexpr int kShadowAllSides = 15;
inline constexpr int kShadowTop = 1, kShadowBottom = 2, kShadowLeft = 4, kShadowRight = 8;

struct ShadowOutline {
  bool rounded = true;  // a rounded rectangle of corner 1, else a plain one
  RectF rect;
  friend bool operator==(const ShadowOutline&, const ShadowOutline&) = default;
};
// The outline stroked into a w x h picture for depth d.
ShadowOutline PlanShadowOutline(int position, int depth, int width, int height, bool square);

// The size of the small picture the blur scales through (0.6 d per pixel);
// none when the depth or the result is below 1 pixel.
struct ShadowBlurSize {
  int width = 0, height = 0;
  friend bool operator==(const ShadowBlurSize&, const ShadowBlurSize&) = default;
};
std::optional<ShadowBlurSize> PlanShadowBlur(int depth, int width, int height);

// Where the blurred picture is shown: one clip over the whole rectangle
// (with the window's area cut out when `cut_out` holds one), or one band
// per side bit, in the order top, bottom, left, right.
struct ShadowClip {
  Rect rect;
  std::optional<Rect> cut_out{};
  bool cut_out_rounded = false;  // corner 10
  friend bool operator==(const ShadowClip&, const ShadowClip&) = default;
};
std::vector<ShadowClip> PlanShadowClips(int position, int depth, const Rect& area, bool square);

// Where the shadow's picture is drawn in a shadow window of client size
// cw x ch and depth d: mode 1 at its place as given, mode 0 with a negative
// place counted from the far edge; none for any other mode.
struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
std::optional<Point> PlaceShadowPicture(int mode, int x, int y, int client_width, int client_height, int depth);

// The shadow window's rectangle round a window at `window`.
constexpr Rect ShadowWindowRect(const Rect& window, int depth) {
  return {window.x - depth, window.y - depth, window.width + 2 * depth, window.height + 2 * depth};
}

}  // namespace skin::core
