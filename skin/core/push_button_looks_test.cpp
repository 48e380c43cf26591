// The animated push button's rules against the cases its looks are fixed
// by: which look a state word shows, and where its shapes and caption go.
#include <gtest/gtest.h>

#include "skin/core/animated_button.hpp"

namespace skin::core {
namespace {

TEST(AnimatedButton, StateWordPicksOneLook) {
  struct Case {
    unsigned state;
    AnimatedButtonLook look;  // disabled, hover, focus, pressed, fade
  };
  const Case cases[] = {
      {0, {false, false, false, false, false}},
      {1, {false, false, false, true, false}},
      {16, {false, false, true, false, false}},
      {64, {false, true, false, false, true}},
      {64 | 16, {false, true, false, false, true}},  // focused and hovered: the hover look
      {64 | 1, {false, true, false, true, true}},    // the highlight over the hover look
      {16 | 1, {false, false, true, true, false}},
      {4, {true, false, false, false, false}},
      {4 | 64, {true, false, false, false, true}},  // disabled under the mouse still fades in
      {4 | 1, {true, false, false, false, false}},  // a pressed disabled button gets no highlight
      {4 | 16 | 2 | 8 | 32, {true, false, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_TRUE(DecodeAnimatedButtonState(c.state) == c.look) << c.state;
}

TEST(AnimatedButton, ShapesFollowThePicturesInsetAndCorner) {
  struct Case {
    const char* name;
    int left, top, width, height;
    std::optional<PictureMetrics> picture;
    AnimatedButtonGeometry expected;  // inset clip and radius, body and radius, outline, pressed, captions
  };
  const Case cases[] = {
      {"plain",
       0,
       0,
       80,
       24,
       std::nullopt,
       {std::nullopt, 0, {0, 0, 79, 23}, 5, {0, 0, 79, 23}, {2, 2, 77, 21}, {0, 2, 80, 24}, {0, 0, 80, 26}}},
      {"default picture",
       0,
       0,
       80,
       24,
       PictureMetrics{},
       {RectF{2, 2, 75, 19}, 10, {0, 0, 79, 23}, 10, {0, 0, 79, 23}, {2, 2, 77, 21}, {0, 2, 80, 24}, {0, 0, 80, 26}}},
      {"picture inset 5 corner 6, item off the origin",
       4,
       3,
       60,
       30,
       PictureMetrics{5, 6},
       {RectF{8, 7, 51, 21}, 6, {4, 3, 59, 29}, 6, {4, 3, 59, 29}, {6, 5, 57, 27}, {0, 2, 60, 30}, {0, 0, 60, 32}}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(LayOutAnimatedButton(c.left, c.top, c.width, c.height, c.picture) == c.expected) << c.name;
  }
}

}  // namespace
}  // namespace skin::core
