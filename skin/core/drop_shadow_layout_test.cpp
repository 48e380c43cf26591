/*
 * Pins the shadow geometry to worked numbers, mostly through tables of cases run in a loop. Most
 * rows use a 120-pixel square at depth 10, which leaves an inner square of 100 and makes each
 * offset easy to trace. The expectations are exact, so a change to a rounding rule or a margin in
 * the planning functions shows up here.
 */
#include "skin/core/drop_shadow_layout.hpp"

#include <gtest/gtest.h>

namespace skin::core {
namespace {

// The square row at depth 10 works out as x 10 + 2, y 10 + 2 and width 120 - 20 - 4 = 96. The
// rounded row differs only in x, which starts one pixel further in while the width stays 96.
TEST(DropShadowLayout, OutlineByPositionAndFrame) {
  struct Case {
    const char* name;
    int position, depth, width, height;
    bool square;
    ShadowOutline outline;
  };
  const Case cases[] = {
      {"glow: the whole picture", kShadowGlow, 10, 120, 120, true, {true, {0, 0, 120, 120}}},
      {"square frame", kShadowAllSides, 10, 120, 120, true, {false, {12, 12, 96, 96}}},
      {"rounded frame", kShadowAllSides, 10, 120, 120, false, {true, {13, 12, 96, 96}}},
      // 0.18 d rounds to 4 at the top while the height loses only 0.15 d (3).
      {"rounded, deeper", kShadowTop, 20, 140, 140, false, {true, {23, 24, 96, 95}}},
      {"square, deeper", kShadowTop, 20, 140, 140, true, {false, {22, 23, 96, 95}}},
  };
  // A failed EXPECT does not stop the loop, so the name tells which rows broke.
  for (const Case& c : cases) {
    EXPECT_EQ(PlanShadowOutline(c.position, c.depth, c.width, c.height, c.square), c.outline) << c.name;
  }
}

TEST(DropShadowLayout, BlurNeedsADepthAndAPixel) {
  // One blurred pixel stands for 0.6 * 10 = 6 pixels, and 120 / 6 = 20.
  EXPECT_EQ(PlanShadowBlur(10, 120, 120), (ShadowBlurSize{20, 20}));
  EXPECT_EQ(PlanShadowBlur(3, 100, 40), (ShadowBlurSize{55, 22}));  // 0.6 d = 1.8, floored
  EXPECT_FALSE(PlanShadowBlur(0, 120, 120)) << "a zero depth would divide by zero";
  EXPECT_FALSE(PlanShadowBlur(-2, 120, 120));
  // The width floors to 0 while the height would still give 20; one side below a pixel is enough
  // to refuse.
  EXPECT_FALSE(PlanShadowBlur(10, 5, 120)) << "narrower than one blurred pixel";
}

TEST(DropShadowLayout, ClipsBySideBits) {
  const Rect area{0, 0, 120, 120};
  struct Case {
    const char* name;
    int position;
    bool square;
    std::vector<ShadowClip> clips;
  };
  // The vectors compare element by element, so the order of the bands matters as well as their
  // rectangles. Without a top band a side band starts at 10 + 5 = 15 and is 95 high, so it still
  // ends at 110.
  const Case cases[] = {
      {"glow", kShadowGlow, false, {{area}}},
      {"all sides, rounded cut-out", kShadowAllSides, false, {{area, Rect{10, 10, 100, 100}, true}}},
      {"all sides, square cut-out", kShadowAllSides, true, {{area, Rect{10, 10, 100, 100}, false}}},
      {"top and right", kShadowTop | kShadowRight, false, {{{10, 0, 110, 10}}, {{110, 10, 10, 100}}}},
      {"bottom and right", kShadowBottom | kShadowRight, false, {{{10, 110, 110, 10}}, {{110, 15, 10, 95}}}},
      {"left alone", kShadowLeft, false, {{{0, 15, 10, 95}}}},
      {"top and left", kShadowTop | kShadowLeft, false, {{{10, 0, 100, 10}}, {{0, 0, 10, 100}}}},
      {"bottom and left", kShadowBottom | kShadowLeft, false, {{{10, 110, 100, 10}}, {{0, 15, 10, 105}}}},
      {"top, bottom and left",
       kShadowTop | kShadowBottom | kShadowLeft,
       false,
       {{{10, 0, 100, 10}}, {{10, 110, 100, 10}}, {{0, 0, 10, 120}}}},
      {"no bits", 0, false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlanShadowClips(c.position, 10, area, c.square), c.clips) << c.name;
  // The far bands lie at the area's far edges wherever the area starts.
  EXPECT_EQ(PlanShadowClips(kShadowBottom | kShadowRight, 10, {5, 7, 120, 120}, false),
            (std::vector<ShadowClip>{{{15, 117, 110, 10}}, {{115, 22, 10, 95}}}));
}

// Covers both modes, an unknown mode, and the sign rule that applies in mode 0 only.
TEST(DropShadowLayout, PicturePlace) {
  struct Case {
    int mode, x, y;
    std::optional<Point> place;
  };
  const Case cases[] = {
      {1, -5, -6, Point{-5, -6}},      // its own place, as given
      {0, 4, 5, Point{4, 5}},          // non-negative: as given
      {0, -30, -20, Point{150, 110}},  // negative: from the far edges, less both depths
      {2, 4, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceShadowPicture(c.mode, c.x, c.y, 200, 150, 10), c.place) << c.mode << " " << c.x;
  }
  // The window grows by the depth on every side: 100 - 8 = 92 across, and 300 + 16 = 316 wide.
  EXPECT_EQ(ShadowWindowRect({100, 50, 300, 200}, 8), (Rect{92, 42, 316, 216}));
}

}  // namespace
}  // namespace skin::core
