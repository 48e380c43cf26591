// The skinned progress bar's geometry against the cases that fix it: the
// fill from the low end on both axes, the square and rounded shapes, a
// range of no span, and the glare's steps.
#include <gtest/gtest.h>

#include "skin/core/progress_layout.hpp"

namespace skin::core {
namespace {

TEST(ProgressBar, FillFollowsThePositionWithinTheRange) {
  struct Case {
    const char* name;
    bool vertical, square;
    int position, low, high;
    std::optional<RectF> bar;
  };
  const Case cases[] = {
      {"half", false, false, 50, 0, 100, RectF{0, 1, 98, 18}},
      {"half, square", false, true, 50, 0, 100, RectF{1, 1, 98, 18}},
      {"low end", false, false, 0, 0, 100, std::nullopt},
      {"high end", false, false, 100, 0, 100, RectF{0, 1, 198, 18}},
      {"from the low end of the range", false, false, 30, 20, 60, RectF{0, 1, 48, 18}},
      {"a third truncates", false, false, 1, 0, 3, RectF{0, 1, 64, 18}},
      {"no span", false, false, 5, 5, 5, std::nullopt},  // never divides by it
      {"range turned round", false, false, 5, 10, 0, std::nullopt},
      {"past the high end", false, false, 150, 0, 100, RectF{0, 1, 198, 18}},
      {"vertical half, from the bottom", true, false, 50, 0, 100, RectF{0, 11, 198, 8}},
      {"vertical low end", true, false, 0, 0, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    const ProgressShapes s = LayOutProgressBar(200, 20, c.vertical, c.square, c.position, c.low, c.high);
    EXPECT_EQ(s.bar, c.bar) << c.name;
  }
  const ProgressShapes v = LayOutProgressBar(20, 100, true, false, 25, 0, 100);
  EXPECT_EQ(v.bar, (RectF{0, 76, 18, 23}));  // top 75, height 25, less the insets
  EXPECT_FLOAT_EQ(v.bar_to.x, 19);
  EXPECT_FLOAT_EQ(v.bar_from.y, 75);
  EXPECT_FLOAT_EQ(v.trough_to.x, 19);
  const ProgressShapes h = LayOutProgressBar(200, 20, false, false, 50, 0, 100);
  EXPECT_EQ(h.frame, (RectF{0, 0, 199, 19}));
  EXPECT_EQ(h.trough, (RectF{1, 1, 197, 17}));
  EXPECT_FLOAT_EQ(h.trough_to.y, 19);
}

TEST(ProgressBar, GlareStepsAndWraps) {
  struct Case {
    int offset, width, restart, next;
  };
  const Case cases[] = {{0, 200, 90, 5}, {190, 200, 90, 195}, {195, 200, 90, -90}, {-90, 200, 90, -85}, {0, 3, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(NextGlareOffset(c.offset, c.width, c.restart), c.next) << c.offset;
}

TEST(ProgressBar, GlarePicturesByStyle) {
  struct Case {
    int style, width, height;
  };
  const Case cases[] = {{0, 90, 24}, {2, 126, 23}, {1, 161, 28}, {7, 161, 28}};
  for (const Case& c : cases) {
    EXPECT_EQ(GlarePictureSize(c.style).width, c.width) << c.style;
    EXPECT_EQ(GlarePictureSize(c.style).height, c.height) << c.style;
    const int middle = c.width / 2;
    // Brightest in the middle column, clear at the edges.
    EXPECT_GT(GlarePixel(c.style, middle, c.height - 1) >> 24, GlarePixel(c.style, 5, c.height - 1) >> 24) << c.style;
    EXPECT_EQ(GlarePixel(c.style, 0, c.height - 1) >> 24, 0u) << c.style;
    EXPECT_EQ(GlarePixel(c.style, c.width, 0), 0u) << c.style;
  }
  EXPECT_GT(GlarePixel(0, 45, 23) >> 24, GlarePixel(0, 45, 0) >> 24);  // the first rises towards the bottom
}

}  // namespace
}  // namespace skin::core
