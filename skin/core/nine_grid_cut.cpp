/*
 * Cuts a picture into up to nine parts along guide lines marked in it, then works out where each
 * part lands in a target rectangle. CutNineGrid asks the probe about row 1 for the cuts along x
 * and about column 1 for those along y, and ScanAxis turns the answers into two cut positions per
 * axis. NineGridDestinations takes that cut and pins the corners at their own size while the edges
 * and the centre fill what remains.
 */
#include "skin/core/nine_grid_cut.hpp"

#include <algorithm>

namespace skin::core {

namespace {

// Scans outwards from the centre, the lower cursor first; stops once two
// guides are held. Returns both cut positions, or {size, size} for none.
std::pair<int, int> ScanAxis(int size, const std::function<bool(int)>& guide_at) {
  int centre = size / 2;
  int steps = std::max(centre, size - centre);
  int low = centre, high = centre;
  int a = 0, b = 0;
  for (int step = 0; step < steps; ++step) {
    ++high;
    // Zero in a and b means no guide yet, so position 0 is never probed. With guides at 3 and 7 of
    // 10, the second step stores 7 in b, the third stores 3 in a, and the scan ends.
    if (low > 0 && guide_at(low)) (a == 0 ? a : b) = low;
    if (high < size && guide_at(high)) (b == 0 ? b : a) = high;
    --low;
    if (a > 0 && b > 0) break;
  }
  if (a == 0 && b == 0) return {size, size};
  // One of the two is zero, so the sum is the single guide, and equal cuts tell the caller that
  // this axis has no middle part.
  if (a == 0 || b == 0) return {a + b, a + b};
  return {std::min(a, b), std::max(a, b)};
}

}  // namespace

NineGridCut CutNineGrid(int width, int height, const GuideProbe& is_guide) {
  NineGridCut cut;
  cut.width = width;
  cut.height = height;
  // A guide row or column needs the picture to reach it.
  auto [xa, xb] =
      height > 1 ? ScanAxis(width, [&](int x) { return is_guide(x, 1); }) : std::pair<int, int>{width, width};
  auto [ya, yb] =
      width > 1 ? ScanAxis(height, [&](int y) { return is_guide(1, y); }) : std::pair<int, int>{height, height};
  bool no_x = xa == width, no_y = ya == height;
  if (no_x && no_y) {
    cut.whole = true;
    return cut;
  }
  auto f = [](int v) { return static_cast<float>(v); };
  auto& p = cut.parts;
  int w0 = no_x ? width : xa - 1, h0 = no_y ? height : ya - 1;
  p[kTopLeft] = {0, 0, f(w0), f(h0)};
  if (yb < height) p[kBottomLeft] = {0, f(yb + 1), f(w0), f(height - yb - 1)};
  if (xb < width) p[kTopRight] = {f(xb + 1), 0, f(width - xb - 1), f(h0)};
  if (yb < height) p[kBottomRight] = {f(xb + 1), f(yb + 1), f(width - xb - 1), f(height - yb - 1)};
  if (yb != ya) p[kLeftEdge] = {0, f(ya + 1), f(no_x ? 0 : xa - 1), f(yb - ya - 1)};
  if (xb != xa) p[kTopEdge] = {f(xa + 1), 0, f(xb - xa - 1), f(h0)};
  if (yb != ya && xb < width) p[kRightEdge] = {f(xb + 1), f(ya + 1), f(width - xb - 1), f(yb - ya - 1)};
  if (xb != xa && yb < height) p[kBottomEdge] = {f(xa + 1), f(yb + 1), f(xb - xa - 1), f(height - yb - 1)};
  if (xb != xa && yb != ya) p[kCentre] = {f(xa + 1), f(ya + 1), f(xb - xa - 1), f(yb - ya - 1)};
  return cut;
}

std::array<RectF, kPartCount> NineGridDestinations(const NineGridCut& cut, float x, float y, float width,
                                                   float height) {
  std::array<RectF, kPartCount> to{};
  if (cut.whole) {
    // An uncut picture is placed at its own size; the target's width and height play no part.
    to[kTopLeft] = {x, y, static_cast<float>(cut.width), static_cast<float>(cut.height)};
    return to;
  }
  const auto& p = cut.parts;
  auto w = [&](int i) { return p[i].width; };
  auto h = [&](int i) { return p[i].height; };
  to[kTopLeft] = {x, y, w(0), h(0)};
  to[kBottomLeft] = {x, y + height - h(1), w(1), h(1)};
  to[kTopRight] = {x + width - w(2), y, w(2), h(2)};
  to[kBottomRight] = {x + width - w(3), y + height - h(3), w(3), h(3)};
  to[kLeftEdge] = {x, y + h(0), w(4), height - h(0) - h(1)};
  // With top corners 10 wide each and a target 100 wide, the top edge starts 10 in and gets the 80
  // between them.
  to[kTopEdge] = {x + w(0), y, width - w(0) - w(2), h(5)};
  to[kRightEdge] = {x + width - w(6), y + h(2), w(6), height - h(2) - h(3)};
  to[kBottomEdge] = {x + w(0), y + height - h(7), width - w(1) - w(3), h(7)};
  to[kCentre] = {x + w(0), y + h(0), width - w(0) - w(2), height - h(0) - h(1)};
  for (int i = 0; i < kPartCount; ++i) {
    // PartDrawn looks at the source part, so a part it rejects ends with an empty rectangle
    // whatever the sums above gave.
    if (!PartDrawn(p[i])) to[i] = {};
  }
  return to;
}

}  // namespace skin::core
