// The skinned form's hit tests against the cases that fix them: the sizing
// edges and corners of a 400 x 300 client with a 3-pixel frame, what a press
// starts (sizing, moving, nothing) for windows of each kind, the caption-button
// strip with its strict button borders, and the status-bar items.
#include "skin/core/frame_hit.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace skin::core {
namespace {

using E = SizingEdge;
using K = FramePress::Kind;

// With a reach of 10, the left edge covers y 11 to 289 and the top edge x 11 to 389; what lies
// beyond at either end belongs to the corners.
TEST(FrameHit, SizingEdgesAndCornersOfA400By300Client) {
  struct Case {
    int x, y;
    SizingEdge edge;
  };
  // The cases come in pairs on either side of a bound: x 397 = 400 - 3 is still the right edge and
  // 396 is not; y 289 at x 0 is the left edge and 290 = 300 - 10 is the corner. Bounds are
  // inclusive, so (10, 10) is a corner, but (11, 10) is past the corner and too deep for the top
  // edge.
  const Case cases[] = {
      {2, 150, E::kLeft},          {2, 5, E::kTopLeft},         {200, 299, E::kBottom},   {200, 150, E::kNone},
      {3, 11, E::kLeft},           {3, 10, E::kTopLeft},        {4, 150, E::kNone},  // the edges are only 3 deep
      {397, 150, E::kRight},       {396, 150, E::kNone},        {200, 3, E::kTop},        {200, 4, E::kNone},
      {200, 297, E::kBottom},      {200, 296, E::kNone},        {11, 0, E::kTop},         {10, 0, E::kTopLeft},
      {389, 0, E::kTop},           {390, 0, E::kTopRight},      {9, 9, E::kTopLeft},      {10, 10, E::kTopLeft},
      {11, 10, E::kNone},  // the corners reach 10 pixels in, no further
      {399, 5, E::kTopRight},      {0, 289, E::kLeft},          {0, 290, E::kBottomLeft}, {5, 295, E::kBottomLeft},
      {399, 299, E::kBottomRight}, {390, 290, E::kBottomRight}, {389, 289, E::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(SizingEdgeAt(c.x, c.y, 400, 300, 3), c.edge) << c.x << "," << c.y;
}

// Opposite edges and opposite corners share a cursor, so the eight edges need four cursors, and no
// edge shows none.
TEST(FrameHit, EachEdgeShowsItsCursor) {
  struct Case {
    SizingEdge edge;
    SizingCursor cursor;
  };
  const Case cases[] = {
      {E::kNone, SizingCursor::kNone},
      {E::kLeft, SizingCursor::kWestEast},
      {E::kRight, SizingCursor::kWestEast},
      {E::kTop, SizingCursor::kNorthSouth},
      {E::kBottom, SizingCursor::kNorthSouth},
      {E::kTopLeft, SizingCursor::kNorthWestSouthEast},
      {E::kBottomRight, SizingCursor::kNorthWestSouthEast},
      {E::kTopRight, SizingCursor::kNorthEastSouthWest},
      {E::kBottomLeft, SizingCursor::kNorthEastSouthWest},
  };
  // A scoped enum has no stream output of its own, so the edge is printed as its number.
  for (const Case& c : cases) EXPECT_EQ(CursorOf(c.edge), c.cursor) << static_cast<int>(c.edge);
}

// A 400 x 300 form with minimise, maximise and close buttons laid out as the
// skin lays them, and a 24-pixel status bar.
FrameGeometry Form() {
  const std::vector<CaptionButtonKind> kinds{CaptionButtonKind::kMinimize, CaptionButtonKind::kMaximize,
                                             CaptionButtonKind::kClose};
  FrameGeometry g;
  g.width = 400;
  g.height = 300;
  g.caption_height = 26;
  // The strip comes from the real layout code. CaptionStripAndItsButtons pins the same layout to
  // {306, 0, 95, 22}, which explains the points chosen near the buttons.
  g.strip = LayoutCaptionButtons(InitialCaptionStrip(kinds, 400), kinds, 400).strip;
  // With this height the status bar takes the rows from y 276 down.
  g.status_bar_height = 24;
  return g;
}

// The same form with some of its flags turned off or on.
using Flag = bool FrameGeometry::*;
// Each pair names a flag by member pointer and gives its value; flags not listed keep what Form
// set.
FrameGeometry FormWith(std::initializer_list<std::pair<Flag, bool>> flags) {
  FrameGeometry g = Form();
  for (auto [flag, value] : flags) g.*flag = value;
  return g;
}
const FrameGeometry kFixed = FormWith({{&FrameGeometry::resizable, false}});
const FrameGeometry kUnframed = FormWith({{&FrameGeometry::framed, false}});
const FrameGeometry kCaptionOnly = FormWith({{&FrameGeometry::drag_from_client, false}});
// The caption moves a window only when it is framed, so with both flags off no press starts
// anything.
const FrameGeometry kUnframedCaptionOnly =
    FormWith({{&FrameGeometry::framed, false}, {&FrameGeometry::drag_from_client, false}});
const FrameGeometry kMaximized = FormWith({{&FrameGeometry::maximized, true}});
const FrameGeometry kMinimized = FormWith({{&FrameGeometry::minimized, true}});

// Cases where two rules claim the same point show which one wins.
TEST(FrameHit, WhatAPressStarts) {
  struct Case {
    const char* name;
    FrameGeometry g;
    int x, y;
    // An edge left out is kNone, and {} expects a press that starts nothing.
    FramePress press;
  };
  // At (8, 290) the corner would reach, but the point is 5 or more pixels from the frame and below
  // y 276, so the status bar takes it; at (2, 290) the point is near the frame and the corner
  // wins. At (398, 2) the buttons' rule has not begun, as it needs y above 2, so the top-right
  // corner sizes. At (4, 150) the press is near the frame but past the edge's depth, and moves the
  // window.
  const Case cases[] = {
      {"left edge", Form(), 2, 150, {K::kSize, E::kLeft}},
      {"bottom-right corner", Form(), 399, 299, {K::kSize, E::kBottomRight}},
      {"on a caption button", Form(), 340, 10, {}},
      {"top rows over the buttons still size", Form(), 398, 2, {K::kSize, E::kTopRight}},
      {"caption band", Form(), 200, 12, {K::kMoveIfBareForm}},
      {"body", Form(), 200, 150, {K::kMoveIfBareForm}},
      {"near the frame but off the edge", Form(), 4, 150, {K::kMoveIfBareForm}},
      {"status bar", Form(), 200, 290, {}},
      {"status bar off the corner's reach of the edge rule", Form(), 8, 290, {}},
      {"status bar within 5 of the left edge", Form(), 2, 290, {K::kSize, E::kBottomLeft}},
      {"status bar within 5 of the bottom", Form(), 200, 297, {K::kSize, E::kBottom}},
      {"not resizable: the edge moves", kFixed, 2, 150, {K::kMoveIfBareForm}},
      {"not resizable: the corner moves", kFixed, 399, 299, {K::kMoveIfBareForm}},
      {"no skin frame: never sized", kUnframed, 2, 150, {K::kMoveIfBareForm}},
      {"caption moves without body dragging", kCaptionOnly, 200, 12, {K::kMoveIfBareForm}},
      {"body stays without body dragging", kCaptionOnly, 200, 150, {}},
      {"edge sizes without body dragging", kCaptionOnly, 2, 150, {K::kSize, E::kLeft}},
      {"no skin frame, no body dragging: no caption to move by", kUnframedCaptionOnly, 200, 12, {}},
      {"maximised: no sizing", kMaximized, 2, 150, {}},
      {"maximised: no moving", kMaximized, 200, 12, {}},
      {"minimised: nothing", kMinimized, 200, 150, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideFramePress(c.g, c.x, c.y), c.press) << c.name;
}

// A press that would move the window must also give kNone here, not just one that does nothing.
TEST(FrameHit, TheCursorShowsOnlyWhatAPressSizes) {
  struct Case {
    const char* name;
    FrameGeometry g;
    int x, y;
    SizingEdge edge;
  };
  // At (398, 10) the edge test alone would answer top-right; the caption buttons are checked
  // first, so no sizing cursor appears over the close button.
  const Case cases[] = {
      {"left edge", Form(), 2, 150, E::kLeft},
      {"top-left corner", Form(), 2, 5, E::kTopLeft},
      {"bottom edge", Form(), 200, 299, E::kBottom},
      {"body", Form(), 200, 150, E::kNone},
      {"corner over the close button", Form(), 398, 10, E::kNone},
      {"corner's reach over the status bar", Form(), 8, 290, E::kNone},
      {"not resizable", kFixed, 2, 150, E::kNone},
      {"no skin frame", kUnframed, 2, 150, E::kNone},
      {"maximised", kMaximized, 2, 150, E::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(SizingCursorEdge(c.g, c.x, c.y), c.edge) << c.name;
}

TEST(FrameHit, CaptionStripAndItsButtons) {
  const std::vector<CaptionButtonKind> kinds{CaptionButtonKind::kMinimize, CaptionButtonKind::kMaximize,
                                             CaptionButtonKind::kClose};
  const CaptionLayout layout = LayoutCaptionButtons(InitialCaptionStrip(kinds, 400), kinds, 400);
  // These two stop the test when they fail, because the points below make sense only for this
  // exact layout.
  ASSERT_EQ(layout.strip, (CaptionStrip{306, 0, 95, 22}));
  ASSERT_EQ(layout.buttons[0], (Rect{308, 1, 26, 18}));
  struct Case {
    int x, y;
    bool in_strip;
    int button;
  };
  // The first button spans x 308 to 334 and y 1 to 19, and its borders do not count, so it is hit
  // from 309 to 333 and from 2 to 18. The hover strip includes its bounds: x 304 = 306 - 2 to 401
  // = 306 + 95, and y 0 to 22.
  const Case cases[] = {
      {304, 10, true, 0},  // two pixels left of the strip: the hover strip, but no button
      {303, 10, false, 0}, {305, 10, true, 0},  {401, 10, true, 3}, {402, 10, false, 0}, {310, 22, true, 0},
      {310, 23, false, 0}, {310, -1, false, 0}, {309, 10, true, 1}, {308, 10, true, 0},  // on the left border
      {334, 10, true, 0},                                                                // on the right border
      {336, 10, true, 2},  {370, 10, true, 3},  {309, 1, true, 0},  {309, 2, true, 1},   {309, 18, true, 1},
      {309, 19, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInCaptionStrip(layout.strip, c.x, c.y), c.in_strip) << c.x << "," << c.y;
    EXPECT_EQ(HitTestCaptionButton(layout.strip, layout.buttons, c.x, c.y), c.button) << c.x << "," << c.y;
  }
  // A button lying below the strip is not reached.
  const Rect low[] = {{308, 20, 26, 18}};
  // The point lies strictly inside the rectangle, but y 30 is past the strip's bottom at 22, so
  // the buttons are not searched.
  EXPECT_EQ(HitTestCaptionButton(layout.strip, low, 310, 30), 0);
}

TEST(FrameHit, StatusBarItems) {
  // The bar spans y 272 to 296, and the two items meet at x 103.
  const Rect bar{3, 272, 394, 24};
  const Rect items[] = {{3, 272, 100, 24}, {103, 272, 294, 24}};
  struct Case {
    int height, x, y, item;
  };
  // At x 103 the point is on the right border of one item and the left border of the other, so
  // neither is hit. The bar's own borders do count as inside, so (50, 272) passes the bar and
  // fails only on the item. A height of 0 ends the test before any rectangle is looked at.
  const Case cases[] = {
      {24, 50, 284, 1}, {24, 104, 284, 2}, {24, 103, 284, 0},  // on the border between them
      {24, 50, 272, 0},                                        // on the top border, inside the bar
      {24, 2, 284, 0},  {24, 50, 297, 0},  {0, 50, 284, 0},    // no status bar
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestStatusBarItem(c.height, bar, items, c.x, c.y), c.item) << c.x;
}

TEST(FrameHit, FirstMaximizeButton) {
  using C = CaptionButtonKind;
  struct Case {
    std::vector<CaptionButtonKind> kinds;
    int index;
  };
  // The index counts from 1, so 0 is free to mean that there is no such button, as with an empty
  // list. Of two maximise buttons the first is reported.
  const Case cases[] = {
      {{C::kHelp, C::kMinimize, C::kMaximize, C::kClose}, 3},
      {{C::kMaximize, C::kMaximize}, 1},
      {{C::kClose}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindMaximizeButton(c.kinds), c.index);
}

TEST(FrameHit, DockedChildPlaces) {
  struct Case {
    int width, height, status, top, left;
    bool full_width;
    Rect place;
  };
  // Full width ignores the given left edge: x is 2, the width 400 - 4 = 396 and the height 300 -
  // 30 - 24 - 4 = 242 above the bar. Otherwise the width is 400 - 10 - 2 = 388 and the height 300
  // - 30 - 24 - 2 = 244. In the 8 x 20 client both sizes come out negative and are raised to 0,
  // while the position stays as given.
  const Case cases[] = {
      {400, 300, 0, 30, 10, true, {2, 30, 396, 266}},
      {400, 300, 24, 30, 10, true, {2, 30, 396, 242}},
      {400, 300, 24, 30, 10, false, {10, 30, 388, 244}},
      {8, 20, 24, 30, 10, false, {10, 30, 0, 0}},  // a client too small: no negative size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DockedChildPlace(c.width, c.height, c.status, c.top, c.left, c.full_width), c.place) << c.width;
  }
}

}  // namespace
}  // namespace skin::core
