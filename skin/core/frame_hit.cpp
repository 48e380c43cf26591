#include "skin/core/frame_hit.hpp"

#include <algorithm>

namespace skin::core {

namespace {

// Strictly inside: a point on the border belongs to neither side.
bool StrictlyInside(const Rect& r, int x, int y) {
  return r.x < x && x < r.x + r.width && r.y < y && y < r.y + r.height;
}

// 1-based index of the first rectangle that holds the point strictly, 0 none.
int FirstHolding(std::span<const Rect> rects, int x, int y) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (StrictlyInside(rects[i], x, y)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// How far the corners reach into the window, and how close to the left,
// right or bottom edge a press counts as a press on the frame.
constexpr int kCornerReach = 10;
constexpr int kNearFrame = 5;

}  // namespace

bool PointInCaptionStrip(const CaptionStrip& strip, int x, int y) {
  return x >= strip.left - 2 && x <= strip.left + strip.width && y <= strip.height && y >= 0;
}

int HitTestCaptionButton(const CaptionStrip& strip, std::span<const Rect> buttons, int x, int y) {
  if (x < strip.left || y < strip.top || y > strip.top + strip.height) return 0;
  return FirstHolding(buttons, x, y);
}

int HitTestStatusBarItem(int status_bar_height, const Rect& bar, std::span<const Rect> items, int x, int y) {
  if (status_bar_height < 1) return 0;
  if (x < bar.x || x > bar.x + bar.width || y < bar.y || y > bar.y + bar.height) return 0;
  return FirstHolding(items, x, y);
}

int FindMaximizeButton(std::span<const CaptionButtonKind> kinds) {
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == CaptionButtonKind::kMaximize) return static_cast<int>(i) + 1;
  }
  return 0;
}

SizingCursor CursorOf(SizingEdge edge) {
  switch (edge) {
    case SizingEdge::kLeft:
    case SizingEdge::kRight:
      return SizingCursor::kWestEast;
    case SizingEdge::kTop:
    case SizingEdge::kBottom:
      return SizingCursor::kNorthSouth;
    case SizingEdge::kTopLeft:
    case SizingEdge::kBottomRight:
      return SizingCursor::kNorthWestSouthEast;
    case SizingEdge::kTopRight:
    case SizingEdge::kBottomLeft:
      return SizingCursor::kNorthEastSouthWest;
    case SizingEdge::kNone:
      break;
  }
  return SizingCursor::kNone;
}

SizingEdge SizingEdgeAt(int x, int y, int width, int height, int frame) {
  const int r = kCornerReach;
  const bool along_side = r < y && y < height - r;  // between the corners of the left and right edges
  const bool along_band = r < x && x < width - r;   // between the corners of the top and bottom edges
  if (x <= frame && along_side) return SizingEdge::kLeft;
  if (x >= width - frame && along_side) return SizingEdge::kRight;
  if (along_band && y <= frame) return SizingEdge::kTop;
  if (along_band && y >= height - frame) return SizingEdge::kBottom;
  if (x <= r && y <= r) return SizingEdge::kTopLeft;
  if (x >= width - r && y <= r) return SizingEdge::kTopRight;
  if (x <= r && y >= height - r) return SizingEdge::kBottomLeft;
  if (x >= width - r && y >= height - r) return SizingEdge::kBottomRight;
  return SizingEdge::kNone;
}

FramePress DecideFramePress(const FrameGeometry& g, int x, int y) {
  using Kind = FramePress::Kind;
  if (g.maximized || g.minimized) return {};
  // A press on the caption buttons is theirs (the top two rows still size).
  const CaptionStrip& s = g.strip;
  if (s.width > 0 && s.left <= x && x <= s.left + s.width && 2 < y && y <= s.height) return {};
  const bool near_frame = x < kNearFrame || x > g.width - kNearFrame || y > g.height - kNearFrame;
  if (!near_frame && y >= g.height - g.status_bar_height) return {};  // the status bar's
  if (g.framed && g.resizable) {
    if (SizingEdge edge = SizingEdgeAt(x, y, g.width, g.height, g.frame); edge != SizingEdge::kNone) {
      return {Kind::kSize, edge};
    }
  }
  const bool on_caption = g.framed && y >= 0 && y < g.caption_height;
  if (on_caption || g.drag_from_client) return {Kind::kMoveIfBareForm, SizingEdge::kNone};
  return {};
}

SizingEdge SizingCursorEdge(const FrameGeometry& g, int x, int y) {
  const FramePress press = DecideFramePress(g, x, y);
  return press.kind == FramePress::Kind::kSize ? press.edge : SizingEdge::kNone;
}

Rect DockedChildPlace(int width, int height, int status_bar_height, int top, int left, bool full_width) {
  const int x = full_width ? 2 : left;
  const int gap_below = full_width ? 4 : 2;
  const int w = full_width ? width - 4 : width - left - 2;
  return {x, top, std::max(0, w), std::max(0, height - top - status_bar_height - gap_below)};
}

}  // namespace skin::core
