/*
 * Plans a drop shadow as plain geometry, without drawing. The outline is laid out inside a margin
 * taken from the depth, the blur size comes from dividing the picture by a multiple of that depth,
 * and the clips choose which bands of the result show. The functions share no state, so a caller
 * must give them the same depth and position for the results to fit together.
 */
#include "skin/core/drop_shadow_layout.hpp"

#include <cmath>

namespace skin::core {

namespace {
int Rounded(double value) { return static_cast<int>(std::lround(value)); }
}  // namespace

ShadowOutline PlanShadowOutline(int position, int d, int w, int h, bool square) {
  auto f = [](int v) { return static_cast<float>(v); };
  if (position == kShadowGlow) return {true, {0, 0, f(w), f(h)}};
  // Halves round away from zero, so a depth of 10 gives 1.5 and a cut of 2.
  const int cut = Rounded(0.15 * d);
  if (square) return {false, {f(d + 2), f(d + cut), f(w - 2 * d - 4), f(h - 2 * d - 2 - cut)}};
  // The rounded outline starts 0.18 d down but is shortened by 0.15 d only.
  return {true, {f(d + 3), f(d + Rounded(0.18 * d)), f(w - 2 * d - 4), f(h - 2 * d - 2 - cut)}};
}

std::optional<ShadowBlurSize> PlanShadowBlur(int depth, int width, int height) {
  // Keeps the divisor below positive; the later size check catches pictures too small for the
  // depth.
  if (depth < 1) return std::nullopt;
  const double scale = 0.6 * depth;
  const ShadowBlurSize size{static_cast<int>(std::floor(width / scale)), static_cast<int>(std::floor(height / scale))};
  if (size.width < 1 || size.height < 1) return std::nullopt;
  return size;
}

std::vector<ShadowClip> PlanShadowClips(int position, int d, const Rect& a, bool square) {
  // Glow and all-sides are matched as whole values before any bit is tested, so the four bits
  // together give one clip with a hole, not four bands.
  if (position == kShadowGlow) return {{a}};
  if (position == kShadowAllSides) {
    return {{a, Rect{a.x + d, a.y + d, a.width - 2 * d, a.height - 2 * d}, !square}};
  }
  const bool top = position & kShadowTop, bottom = position & kShadowBottom, left = position & kShadowLeft,
             right = position & kShadowRight;
  // With a right side the top and bottom bands also cover the right-hand corners, which the right
  // band leaves out.
  const int across = right ? a.width - d : a.width - 2 * d;
  // Without a top band the side bands start 5 pixels lower.
  const int side_y = top ? a.y + d : a.y + d + 5, side_h = top ? a.height - 2 * d : a.height - 2 * d - 5;
  std::vector<ShadowClip> clips;
  if (top) clips.push_back({{a.x + d, a.y, across, d}});
  if (bottom) clips.push_back({{a.x + d, a.y + a.height - d, across, d}});
  if (left) {
    if (top && bottom) {
      // With both neighbours present the left band takes the full height and so covers both left
      // corners.
      clips.push_back({{a.x, a.y, d, a.height}});
    } else if (bottom) {
      clips.push_back({{a.x, a.y + d + 5, d, a.height - d - 5}});
    } else {
      clips.push_back({{a.x, top ? a.y : side_y, d, side_h}});
    }
  }
  if (right) clips.push_back({{a.x + a.width - d, side_y, d, side_h}});
  return clips;
}

std::optional<Point> PlaceShadowPicture(int mode, int x, int y, int client_width, int client_height, int depth) {
  if (mode == 1) return Point{x, y};
  if (mode != 0) return std::nullopt;
  // Each axis is decided by itself: x -30 in a client width of 200 at depth 10 gives 200 - 30 - 20
  // = 150.
  return Point{x >= 0 ? x : client_width + x - 2 * depth, y >= 0 ? y : client_height + y - 2 * depth};
}

}  // namespace skin::core
