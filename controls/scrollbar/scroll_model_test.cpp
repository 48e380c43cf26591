// The scroll bar's arithmetic: where its parts lie in the host, which part
// a point is over, where the thumb stands, and what presses, drags and the
// wheel do to the position.
#include "controls/scrollbar/scroll_model.hpp"

#include <gtest/gtest.h>

namespace controls {
namespace {

// A bar 200 high in a host 300 wide without a border; range 0 to 100, page
// 10. Its track is 200 - 2 x 15 - 30 = 140 pixels for 100 steps.
ScrollModel Bar(int position) {
  ScrollModel m;
  m.SetBarHeight(200);
  m.LayOut(300, 0);
  m.Set({.minimum = 0, .maximum = 100, .page_step = 10, .position = position});
  return m;
}

TEST(ScrollModel, PartsStandAtTheHostsRightEdgeInsideItsBorder) {
  ScrollModel m = Bar(0);
  EXPECT_EQ(ToPixels(m.Bar()), (PixelRect{282, 2, 299, 202}));
  EXPECT_EQ(ToPixels(m.UpArrow()), (PixelRect{283, 2, 298, 17}));
  EXPECT_EQ(ToPixels(m.DownArrow()), (PixelRect{283, 186, 298, 201}));
  EXPECT_EQ(ToPixels(m.Thumb()), (PixelRect{283, 17, 298, 47}));

  m.LayOut(300, 3);  // a border of 3 moves the bar in and down by it
  EXPECT_EQ(ToPixels(m.Bar()), (PixelRect{279, 5, 296, 205}));
  EXPECT_EQ(ToPixels(m.UpArrow()), (PixelRect{280, 5, 295, 20}));
}

TEST(ScrollModel, ThumbMovesOverTheTrackInProportion) {
  struct Case {
    int minimum, maximum, position;
    float thumb_top;
  };
  const Case cases[] = {
      {0, 100, 0, 17},     // just below the up arrow
      {0, 100, 50, 87},    // 17 + 50 x 1.4
      {0, 100, 95, 150},   // 17 + 133
      {0, 100, 100, 157},  // 17 + the whole track
      {0, 100, 150, 157},  // set past the maximum: drawn at the end
      {0, 100, -20, 17},   // before the minimum: at the start
      {0, 3, 1, 63},       // 17 + floor(140 / 3) = 17 + 46
      {5, 5, 5, 17},       // an empty range: at the start, no division
      {9, 4, 6, 17},       // a maximum below the minimum likewise
      {1, 101, 1, 17},     // the default minimum 1: its own minimum at the start
  };
  for (const Case& c : cases) {
    ScrollModel m = Bar(0);
    m.Set({.minimum = c.minimum, .maximum = c.maximum, .position = c.position});
    EXPECT_EQ(m.Thumb().y, c.thumb_top) << c.minimum << ".." << c.maximum << " at " << c.position;
  }
}

TEST(ScrollModel, HitTestPrefersThumbAndArrowsAndCountsBothEdges) {
  struct Case {
    int position;
    float x, y;
    ScrollPart part;
  };
  const Case cases[] = {
      {95, 290, 160, ScrollPart::kThumb},
      {95, 298, 180, ScrollPart::kThumb},  // the thumb's right and bottom edges
      {95, 290, 183, ScrollPart::kTrack},  // between the thumb and the down arrow
      {95, 299, 183, ScrollPart::kTrack},  // the bar's right edge
      {95, 290, 202, ScrollPart::kTrack},  // the bar's bottom edge
      {95, 300, 183, ScrollPart::kNowhere},
      {95, 290, 203, ScrollPart::kNowhere},
      {95, 281, 100, ScrollPart::kNowhere},
      {95, 283, 2, ScrollPart::kUpArrow},
      {95, 290, 190, ScrollPart::kDownArrow},
      {95, 282, 190, ScrollPart::kTrack},  // beside the down arrow, inside the bar
      {0, 290, 17, ScrollPart::kThumb},    // the thumb wins over the up arrow's bottom edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bar(c.position).HitTest(c.x, c.y), c.part) << c.x << "," << c.y << " at " << c.position;
  }
  ScrollModel hidden = Bar(95);
  hidden.SetShown(false);
  for (const Case& c : cases) EXPECT_EQ(hidden.HitTest(c.x, c.y), ScrollPart::kNowhere) << c.x << "," << c.y;
}

TEST(ScrollModel, StepsKeepThePositionInTheRangeAndTellWhetherItIsInside) {
  struct Case {
    const char* name;
    int position;
    ScrollAction action;
    int argument;
    int after;
    bool inside;
  };
  const Case cases[] = {
      {"page forward near the end stops at the maximum", 95, ScrollAction::kPage, 1, 100, false},
      {"a second page forward stays", 100, ScrollAction::kPage, 1, 100, false},
      {"page back", 50, ScrollAction::kPage, 0, 40, true},
      {"page back near the start stops at the minimum", 4, ScrollAction::kPage, 0, 0, false},
      {"line down", 50, ScrollAction::kLineDown, 0, 51, true},
      {"line up at the minimum stays", 0, ScrollAction::kLineUp, 0, 0, false},
      {"line up to the minimum", 1, ScrollAction::kLineUp, 0, 0, false},
      {"line down to one short of the maximum", 98, ScrollAction::kLineDown, 0, 99, true},
      {"a wheel notch forward is a line", 50, ScrollAction::kWheel, 1, 51, true},
      {"and back", 50, ScrollAction::kWheel, 0, 49, true},
      {"no action", 50, ScrollAction::kNone, 0, 50, true},
  };
  for (const Case& c : cases) {
    ScrollModel m = Bar(c.position);
    EXPECT_EQ(m.Apply(c.action, c.argument), c.inside) << c.name;
    EXPECT_EQ(m.Position(), c.after) << c.name;
  }
  // The thumb follows a step: page forward from 95 to the end of the track.
  ScrollModel m = Bar(95);
  ASSERT_TRUE(m.PagesForward(183));
  m.Apply(ScrollAction::kPage, 1);
  EXPECT_EQ(m.Thumb().y, 157);
  // A press above the thumb's top pages back; at its top, forward.
  EXPECT_FALSE(Bar(50).PagesForward(86.5f));
  EXPECT_TRUE(Bar(50).PagesForward(87));
}

TEST(ScrollModel, WheelMovesByALineUnlessItHasAStepOfItsOwn) {
  ScrollModel m = Bar(0);
  m.Set({.line_step = 24});  // a list's item height, in pixels
  m.Apply(ScrollAction::kWheel, 1);
  EXPECT_EQ(m.Position(), 24);
  m.Set({.wheel_step = 5});
  m.Apply(ScrollAction::kWheel, 1);
  EXPECT_EQ(m.Position(), 29);
  m.Set({.line_step = 7});  // the wheel keeps its own step now
  m.Apply(ScrollAction::kWheel, 0);
  EXPECT_EQ(m.Position(), 24);
}

TEST(ScrollModel, DragMovesTheThumbWithThePointerAndThePositionWithIt) {
  ScrollModel m = Bar(0);  // thumb top at 17
  m.BeginDrag(20);
  // 70 pixels down: thumb top 87; position 101 / 140 x (87 - 16) = 51.2.
  EXPECT_TRUE(m.Apply(ScrollAction::kDrag, 90));
  EXPECT_EQ(m.Thumb().y, 87);
  EXPECT_EQ(m.Position(), 51);
  // Far below: the thumb stops at 200 - 30 - 13 = 157; 101 / 140 x 141
  // is past the maximum, which holds.
  EXPECT_FALSE(m.Apply(ScrollAction::kDrag, 400));
  EXPECT_EQ(m.Thumb().y, 157);
  EXPECT_EQ(m.Position(), 100);
  // From there 400 up: the thumb stops at 16, the position at 0.
  EXPECT_FALSE(m.Apply(ScrollAction::kDrag, 0));
  EXPECT_EQ(m.Thumb().y, 16);
  EXPECT_EQ(m.Position(), 0);
}

TEST(ScrollModel, ABarWithoutRoomOrRangeStaysPut) {
  // Minimum equal to maximum: every step stays there.
  ScrollModel flat = Bar(0);
  flat.Set({.minimum = 5, .maximum = 5, .position = 5});
  for (ScrollAction a : {ScrollAction::kLineDown, ScrollAction::kLineUp, ScrollAction::kPage, ScrollAction::kWheel}) {
    EXPECT_FALSE(flat.Apply(a, 1));
    EXPECT_EQ(flat.Position(), 5);
    EXPECT_EQ(flat.Thumb().y, 17);
  }
  // A bar shorter than its arrows and thumb: a drag moves no position.
  ScrollModel low;
  low.SetBarHeight(50);
  low.LayOut(300, 0);
  low.Set({.minimum = 0, .maximum = 100, .position = 40});
  EXPECT_EQ(low.Thumb().y, 17) << "no track: the thumb at its start";
  low.BeginDrag(30);
  low.Apply(ScrollAction::kDrag, 35);
  EXPECT_EQ(low.Position(), 40);
  // The thumb follows a taller bar.
  low.SetBarHeight(200);
  EXPECT_EQ(low.Thumb().y, 17 + 56);  // 40 x 140 / 100
}

}  // namespace
}  // namespace controls
