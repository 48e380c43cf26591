// The panel's arithmetic against values worked out by hand from the
// shapes' geometry.
#include "controls/panel/panel_layout.hpp"

#include <gtest/gtest.h>

namespace controls {
namespace {

TEST(PanelInnerArea, ShadowSidesTakeTheBandOffTheirSides) {
  struct Case {
    int sides, corner;
    bool nine_grid;
    Rect inner;
  } cases[] = {
      {shadow_side::kAll, 6, false, {6, 6, 188, 88}},  // 200 - 2 * 6 wide, 100 - 2 * 6 high
      {shadow_side::kNone, 6, false, {0, 0, 200, 100}},
      {shadow_side::kTop, 6, false, {0, 6, 200, 94}},
      {shadow_side::kBottom, 6, false, {0, 0, 200, 94}},
      {shadow_side::kLeft, 6, false, {6, 0, 194, 100}},
      {shadow_side::kRight, 6, false, {0, 0, 194, 100}},
      {shadow_side::kAll, 10, false, {10, 10, 180, 80}},
      {shadow_side::kTop | shadow_side::kLeft, 6, false, {0, 0, 0, 0}},  // a combination not painted: nothing
      {-1, 6, false, {0, 0, 0, 0}},
      {shadow_side::kAll, 6, true, {0, 0, 200, 100}},  // a nine-grid frame has no shadow band
      {5, 6, true, {0, 0, 200, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PanelInnerArea(200, 100, c.sides, c.corner, c.nine_grid), c.inner) << c.sides << " " << c.corner;
  }
}

TEST(PanelPicture, ElevenPlacementsInTheInnerArea) {
  // The inner area of a 200 x 100 panel with a shadow all round, a 40 x 20
  // picture: 148 and 68 pixels to spare across and down.
  const Rect inner{6, 6, 188, 88};
  struct Case {
    int mode;
    RectF where;
    bool tiled;
  } cases[] = {
      {0, {6, 6, 40, 20}, false},
      {1, {154, 6, 40, 20}, false},  // 6 + 188 - 40
      {2, {74, 34, 40, 20}, false},  // half the room, from the client origin: no band added
      {3, {6, 6, 188, 88}, false},   // stretched
      {4, {6, 6, 188, 88}, true},    // tiled
      {5, {6, 74, 40, 20}, false},   // 6 + 88 - 20
      {6, {154, 74, 40, 20}, false},
      {7, {80, 74, 40, 20}, false},  // 6 + 74
      {8, {154, 40, 40, 20}, false},  // 6 + 34
      {9, {80, 6, 40, 20}, false},
      {10, {6, 40, 40, 20}, false},
      {11, {6, 6, 40, 20}, false},  // unknown modes: the top left
      {-3, {6, 6, 40, 20}, false},
  };
  for (const Case& c : cases) {
    const PicturePlacement p = PlaceBackgroundPicture(c.mode, inner, 40, 20);
    EXPECT_EQ(p.where, c.where) << "mode " << c.mode;
    EXPECT_EQ(p.tiled, c.tiled) << "mode " << c.mode;
  }
}

TEST(PanelPicture, EdgeCasesOfPlacement) {
  // A picture as wide as the area or wider stays at the left in the top-right mode.
  EXPECT_EQ(PlaceBackgroundPicture(1, {0, 0, 100, 50}, 100, 10).where, (RectF{0, 0, 100, 10}));
  EXPECT_EQ(PlaceBackgroundPicture(1, {0, 0, 100, 50}, 120, 10).where, (RectF{0, 0, 120, 10}));
  // Halves are kept, not truncated: 21 - 10 leaves 11 to share.
  EXPECT_EQ(PlaceBackgroundPicture(2, {0, 0, 21, 21}, 10, 10).where, (RectF{5.5f, 5.5f, 10, 10}));
  // A picture larger than the area is centred to the left of and above it.
  EXPECT_EQ(PlaceBackgroundPicture(9, {0, 0, 100, 50}, 140, 10).where, (RectF{-20, 0, 140, 10}));
}

TEST(PanelSeparator, BandAndLinesOnHalfPixels) {
  const auto h = SeparatorOf(2, 300, 21);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->band, (RectF{0, 8.5f, 300, 4}));
  EXPECT_EQ(h->line, (LineF{0, 10.5f, 300, 10.5f}));
  EXPECT_EQ(h->light, (LineF{0, 9.5f, 300, 9.5f}));
  EXPECT_EQ(h->light_alpha, 100);

  const auto v = SeparatorOf(3, 21, 300);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->band, (RectF{8.5f, 0, 4, 300}));
  EXPECT_EQ(v->line, (LineF{10.5f, 0, 10.5f, 300}));
  EXPECT_EQ(v->light, (LineF{9.5f, 0, 9.5f, 300}));
  EXPECT_EQ(v->light_alpha, 120);

  for (int shape : {0, 1, 4, 5, -1}) EXPECT_FALSE(SeparatorOf(shape, 300, 21)) << shape;
}

TEST(PanelGloss, DirectionsOverTheShapeBounds) {
  const RectF b{10, 20, 100, 50};
  struct Case {
    int mode;
    float fx, fy, tx, ty;
    bool peak;
  } cases[] = {
      {1, 0, 20, 0, 70, false},   // colour 1 at the top
      {2, 0, 70, 0, 20, false},   // at the bottom
      {3, 10, 0, 110, 0, false},  // at the left
      {4, 110, 0, 10, 0, false},  // at the right
      {5, 10, 0, 110, 0, true},   // across, the other colour in the middle
      {6, 0, 20, 0, 70, true},    // down, likewise
  };
  for (const Case& c : cases) {
    const auto g = GlossOf(c.mode, b);
    ASSERT_TRUE(g) << c.mode;
    EXPECT_EQ(g->from_x, c.fx) << c.mode;
    EXPECT_EQ(g->from_y, c.fy) << c.mode;
    EXPECT_EQ(g->to_x, c.tx) << c.mode;
    EXPECT_EQ(g->to_y, c.ty) << c.mode;
    EXPECT_EQ(g->peak_in_middle, c.peak) << c.mode;
  }
  for (int mode : {0, 7, -1}) EXPECT_FALSE(GlossOf(mode, b)) << mode;
}

TEST(PanelAnimation, TimerIdentifiersNameTheirRecords) {
  struct Case {
    std::uintptr_t id;
    int index;
  } cases[] = {
      {65536, 1}, {196608, 3}, {131072 + 5, 2}, {0, 0}, {0xFFFF0000u, -1}, {0x7FFF0000u, 32767},
      {(std::uintptr_t{1} << 32 | 0x00020000u), 2},  // bits above the low 32 are not the record's
  };
  for (const Case& c : cases) EXPECT_EQ(AnimationIndexOfTimer(c.id), c.index) << std::hex << c.id;
  EXPECT_EQ(AnimationTimerId(1), 65536);
  EXPECT_EQ(AnimationTimerId(3), 196608);
}

TEST(PanelAnimation, TicksDrawEachFrameAndWaitTheNextOnesDelay) {
  PanelAnimation a;
  a.frame_count = 3;
  a.delays = StoredFrameDelays({0, 25, 50});
  EXPECT_EQ(a.delays, (std::vector<int>{7, 25, 50}));
  // The first tick comes after frame 1's delay and draws frame 1; each
  // tick then waits the delay of the frame it will draw next.
  EXPECT_EQ(FrameDelayMs(a, a.current_frame), 70);
  const struct {
    int drawn, wait;
  } expected[] = {{1, 250}, {2, 500}, {3, 70}, {1, 250}};
  for (const auto& e : expected) {
    const AnimationTick t = StepAnimation(a);
    EXPECT_EQ(t.drawn_frame, e.drawn);
    EXPECT_EQ(t.next_delay_ms, e.wait);
  }
}

TEST(PanelAnimation, FramesWithoutADelayStillRun) {
  struct Case {
    std::vector<std::int32_t> delays;
    int frame_count;
    std::vector<int> waits;  // the first wait, then after each of three ticks
  } cases[] = {
      {{}, 1, {70, 70, 70, 70}},         // a still picture: no delays at all
      {{}, 0, {70, 70, 70, 70}},         // a picture that did not decode
      {{0}, 1, {70, 70, 70, 70}},        // one frame of delay 0
      {{30}, 2, {300, 70, 300, 70}},     // fewer delays than frames
      {{0, 0}, 2, {70, 70, 70, 70}},
  };
  for (const Case& c : cases) {
    PanelAnimation a;
    a.frame_count = c.frame_count;
    a.delays = StoredFrameDelays(c.delays);
    std::vector<int> waits{FrameDelayMs(a, a.current_frame)};
    for (int i = 0; i < 3; ++i) waits.push_back(StepAnimation(a).next_delay_ms);
    EXPECT_EQ(waits, c.waits) << c.frame_count;
    for (int w : waits) EXPECT_GT(w, 0);
  }
}

TEST(PanelAnimation, StepsAndResumesWithinTheFrames) {
  struct Case {
    int current, count, next;
  } cases[] = {{1, 3, 2}, {2, 3, 3}, {3, 3, 1}, {1, 1, 1}, {1, 0, 1}, {5, 3, 1}};
  for (const Case& c : cases) EXPECT_EQ(NextFrame(c.current, c.count), c.next) << c.current << "/" << c.count;

  struct Resume {
    int current, count, kept;
  } resumes[] = {{2, 3, 2}, {3, 3, 3}, {0, 3, 1}, {4, 3, 1}, {-2, 3, 1}, {1, 0, 1}};
  for (const Resume& r : resumes) {
    PanelAnimation a;
    a.current_frame = r.current;
    a.frame_count = r.count;
    KeepFrameInRange(a);
    EXPECT_EQ(a.current_frame, r.kept) << r.current << "/" << r.count;
  }
}

TEST(PanelAnimation, RecordsAreAddedReusedAndReplaced) {
  const AnimationPicture gif{32, 16, 3, {0, 25, 50}};
  PanelAnimations list;
  // Any index on an empty list adds the first record.
  EXPECT_EQ(list.Add("g", gif, 1, 2, std::nullopt, std::nullopt, 4), 1);
  EXPECT_EQ(list.Add("g", gif, 3, 4, 10, std::nullopt, std::nullopt), 2);
  EXPECT_EQ(list.Add("g", gif, 5, 6, std::nullopt, std::nullopt, std::nullopt), 3);
  EXPECT_EQ(list.At(3)->timer_id, 196608);
  EXPECT_EQ(list.At(2)->width, 10);
  EXPECT_EQ(list.At(2)->height, 16);
  EXPECT_EQ(list.At(1)->delays, (std::vector<int>{7, 25, 50}));

  // A removed record is reused by the next addition, with its own timer.
  list.At(1)->paused = true;  // paused is not removed: record 1 stays
  list.At(2)->removed = true;
  list.At(2)->current_frame = 3;
  list.At(2)->paused = true;
  EXPECT_EQ(list.Add("h", gif, 7, 8, std::nullopt, std::nullopt, std::nullopt), 2);
  const PanelAnimation& reused = *list.At(2);
  EXPECT_EQ(reused.timer_id, 131072);
  EXPECT_EQ(reused.bytes, "h");
  EXPECT_EQ(reused.width, 32) << "a reused record takes the picture's size";
  EXPECT_FALSE(reused.removed);
  EXPECT_FALSE(reused.paused);
  EXPECT_EQ(reused.current_frame, 1);
  EXPECT_EQ(list.Count(), 3);

  // A given index replaces that record and keeps its size unless given.
  list.At(2)->width = 50;
  list.At(2)->height = 60;
  EXPECT_EQ(list.Add("i", {8, 8, 1, {}}, 9, 9, std::nullopt, 70, 2), 2);
  EXPECT_EQ(list.At(2)->width, 50);
  EXPECT_EQ(list.At(2)->height, 70);
  EXPECT_EQ(list.At(2)->frame_count, 1);

  // Indices that name no record, and empty bytes, change nothing.
  for (int index : {0, 4, 5, -1}) {
    EXPECT_EQ(list.Add("j", gif, 0, 0, std::nullopt, std::nullopt, index), -1) << index;
  }
  EXPECT_EQ(list.Add("", gif, 0, 0, std::nullopt, std::nullopt, std::nullopt), -1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(0), nullptr);
  EXPECT_EQ(list.At(4), nullptr);
}

}  // namespace
}  // namespace controls
