// The skinned trackbar's geometry against the cases that fix it: the
// channel bar on both axes, the thumb circle (hover, ticks on both sides,
// held at the channel's ends), the elapsed band at the maximum and near the
// minimum, the selection band and its zero maximum.
#include <gtest/gtest.h>

#include "skin/core/trackbar_layout.hpp"

namespace skin::core {
namespace {

TrackbarState Horizontal(Edges thumb, int position = 20) {
  TrackbarState s;
  s.width = 200;
  s.height = 30;
  s.channel = {10, 10, 190, 14};
  s.thumb = thumb;
  s.position = position;
  s.range_max = 100;
  return s;
}

TEST(Trackbar, TickStyleFromTheStyleBits) {
  struct Case {
    unsigned style;
    TickStyle ticks;
  };
  const Case cases[] = {{0x0, TickStyle::kBottomOrRight}, {0x4, TickStyle::kTopOrLeft}, {0x8, TickStyle::kBoth},
                        {0xC, TickStyle::kTopOrLeft},     {0x18, TickStyle::kNone},     {0x14, TickStyle::kNone}};
  for (const Case& c : cases) EXPECT_EQ(TickStyleFromStyle(c.style), c.ticks) << c.style;
}

TEST(Trackbar, VerticalChannelIsReadInHorizontalOrientation) {
  struct Case {
    bool vertical;
    Edges reported, read;
  };
  const Case cases[] = {
      {true, {8, 9, 142, 13}, {8, 9, 142, 13}},   // reported along the axis already
      {true, {9, 8, 13, 142}, {8, 9, 142, 13}},   // in true orientation: turned
      {false, {9, 8, 13, 142}, {9, 8, 13, 142}},  // a horizontal one is read as it comes
  };
  for (const Case& c : cases) {
    const Edges e = ChannelAlongAxis(c.vertical, c.reported);
    EXPECT_EQ(e.left, c.read.left);
    EXPECT_EQ(e.top, c.read.top);
    EXPECT_EQ(e.right, c.read.right);
    EXPECT_EQ(e.bottom, c.read.bottom);
  }
}

TEST(Trackbar, ThumbCircleGrowsWithHoverAndIsHeldAtTheChannelEnds) {
  struct Case {
    const char* name;
    Edges thumb;
    bool hovered;
    TickStyle ticks;
    RectF circle;
  };
  const Case cases[] = {
      {"middle", {50, 3, 61, 21}, false, TickStyle::kBottomOrRight, {50, 7, 10, 10}},
      {"hovered", {50, 3, 61, 21}, true, TickStyle::kBottomOrRight, {49, 6, 12, 12}},
      {"ticks on both sides", {50, 3, 61, 21}, false, TickStyle::kBoth, {50, 8, 10, 10}},
      {"far end", {180, 3, 191, 21}, false, TickStyle::kNone, {181, 7, 10, 10}},  // ends one pixel past it
      {"far end hovered", {180, 3, 191, 21}, true, TickStyle::kNone, {179, 6, 12, 12}},
      {"near end", {5, 3, 16, 21}, false, TickStyle::kNone, {10, 7, 10, 10}},  // starts at it
  };
  for (const Case& c : cases) {
    TrackbarState s = Horizontal(c.thumb);
    s.hovered = c.hovered;
    s.ticks = c.ticks;
    EXPECT_EQ(LayOutTrackbar(s).thumb, c.circle) << c.name;
  }
}

TEST(Trackbar, ChannelAndElapsedBandOnBothAxes) {
  const TrackbarShapes h = LayOutTrackbar(Horizontal({50, 3, 61, 21}));
  EXPECT_EQ(h.channel, (RectF{10, 10, 180, 4}));
  EXPECT_FLOAT_EQ(h.channel_to.y, 14);
  EXPECT_EQ(h.elapsed, (RectF{11, 11, 40, 2}));  // to the thumb's middle
  EXPECT_FLOAT_EQ(h.panel_to.y, 29);
  EXPECT_FLOAT_EQ(h.panel_to.x, 0);

  // At the maximum the band runs ten pixels further, under the thumb.
  EXPECT_EQ(LayOutTrackbar(Horizontal({180, 3, 191, 21}, 100)).elapsed, (RectF{11, 11, 180, 2}));
  EXPECT_EQ(LayOutTrackbar(Horizontal({180, 3, 191, 21}, 99)).elapsed, (RectF{11, 11, 170, 2}));
  // Near the minimum there is nothing to show.
  EXPECT_FALSE(LayOutTrackbar(Horizontal({5, 3, 16, 21}, 0)).elapsed.has_value());

  TrackbarState v = Horizontal({3, 50, 21, 61});
  v.vertical = true;
  v.width = 30;
  v.height = 200;
  const TrackbarShapes vs = LayOutTrackbar(v);
  EXPECT_EQ(vs.channel, (RectF{10, 10, 4, 180}));  // the channel's coordinates swapped
  EXPECT_FLOAT_EQ(vs.channel_to.x, 14);
  EXPECT_EQ(vs.elapsed, (RectF{11, 11, 2, 40}));
  EXPECT_EQ(vs.thumb, (RectF{7, 50, 10, 10}));
  EXPECT_FLOAT_EQ(vs.panel_to.x, 29);
  EXPECT_FLOAT_EQ(vs.panel_to.y, 0);
  v.thumb = {3, 180, 21, 191};
  EXPECT_EQ(LayOutTrackbar(v).thumb, (RectF{7, 181, 10, 10}));
}

TEST(Trackbar, SelectionBandNeedsTheRangeAndAScale) {
  struct Case {
    const char* name;
    bool selection;
    int start, end, max;
    std::optional<RectF> band;
  };
  const Case cases[] = {
      {"quarter to three quarters", true, 25, 75, 100, RectF{56, 11, 87, 2}},
      {"no selection range", false, 25, 75, 100, std::nullopt},
      {"zero maximum", true, 25, 75, 0, std::nullopt},  // never divides by it
      {"empty selection", true, 40, 40, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    TrackbarState s = Horizontal({50, 3, 61, 21});
    s.selection = c.selection;
    s.selection_start = c.start;
    s.selection_end = c.end;
    s.range_max = c.max;
    EXPECT_EQ(LayOutTrackbar(s).selection, c.band) << c.name;
  }
}

}  // namespace
}  // namespace skin::core
