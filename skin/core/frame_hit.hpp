#pragma once
// What lies under the mouse on a skinned form, which draws its caption,
// caption buttons, frame and status bar into its client area: the
// caption-button strip and its buttons, the status-bar items, the sizing
// edges and corners, and what a left press starts. Portable: client
// coordinates, no window code. Comparisons with a bound are exact; a point
// on a button's or an item's border hits nothing.

#include <span>

#include "skin/core/layout.hpp"

namespace skin::core {

// Inside the strip for the hover timer: from two pixels left of the strip to
// its right end, from y 0 to the strip's height.
bool PointInCaptionStrip(const CaptionStrip& strip, int x, int y);

// The 1-based caption button whose rectangle holds the point strictly, 0
// none; nothing left of the strip or above or below it.
int HitTestCaptionButton(const CaptionStrip& strip, std::span<const Rect> buttons, int x, int y);

// The 1-based status-bar item under the point, 0 none (no bar, outside the
// bar, on an item's border).
int HitTestStatusBarItem(int status_bar_height, const Rect& bar, std::span<const Rect> items, int x, int y);

// The 1-based first maximise/restore button, 0 none.
int FindMaximizeButton(std::span<const CaptionButtonKind> kinds);

// A sizing edge or corner, numbered as the system numbers the edges of its
// size loop (left 1 ... bottom-right 8).
enum class SizingEdge : int {
  kNone = 0,
  kLeft = 1,
  kRight = 2,
  kTop = 3,
  kTopLeft = 4,
  kTopRight = 5,
  kBottom = 6,
  kBottomLeft = 7,
  kBottomRight = 8,
};

// The cursor an edge shows.
enum class SizingCursor { kNone, kWestEast, kNorthSouth, kNorthWestSouthEast, kNorthEastSouthWest };
SizingCursor CursorOf(SizingEdge edge);

// The edge or corner of a width x height client under the point: the edges
// are `frame` pixels deep and leave 10 pixels at each end to the corners,
// which reach 10 pixels into the window; edges are tried before corners.
SizingEdge SizingEdgeAt(int x, int y, int width, int height, int frame = kSkinFrameWidth);

// What the frame rules need of a skinned window.
struct FrameGeometry {
  int width = 0, height = 0;  // the client size
  int frame = kSkinFrameWidth;
  int caption_height = kMinCaptionHeight;
  CaptionStrip strip;
  int status_bar_height = 0;
  bool framed = true;  // the skin draws a caption with caption buttons
  bool resizable = true;
  bool drag_from_client = true;  // a press on the bare form moves the window
  bool maximized = false;
  bool minimized = false;
};

// What a left press starts.
struct FramePress {
  enum class Kind {
    kNothing,
    kSize,            // the size loop from `edge`
    kMoveIfBareForm,  // the move loop, when no child control lies under the point
  };
  Kind kind = Kind::kNothing;
  SizingEdge edge = SizingEdge::kNone;
  friend bool operator==(const FramePress&, const FramePress&) = default;
};
// Nothing on the caption buttons, on the status bar (unless within 5 pixels
// of the left, right or bottom edge), or while maximised or minimised; sizing
// from an edge of a framed, resizable window; else moving by the caption of a
// framed window, or by the body when the window is dragged from its client.
FramePress DecideFramePress(const FrameGeometry& g, int x, int y);

// The edge whose sizing cursor the point shows: the one a press there sizes
// from, so the cursor never promises a size the press does not start.
SizingEdge SizingCursorEdge(const FrameGeometry& g, int x, int y);

// Where a docked child goes in a width x height client above a status bar of
// `status_bar_height`: a full-width child spans the client inside a 2-pixel
// margin from `top` down; another keeps its left edge. Never a negative size.
Rect DockedChildPlace(int width, int height, int status_bar_height, int top, int left, bool full_width);

}  // namespace skin::core
