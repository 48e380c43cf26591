// The animated and accent push buttons' rules against the cases their looks
// are fixed by: which look a state word shows, and where bodies, pictures
// and captions go.
#include <gtest/gtest.h>

#include "skin/core/accent_button.hpp"
#include "skin/core/animated_button.hpp"

namespace skin::core {
namespace {

// Pins the order in which the state bits win. Disabled (4) suppresses hover, focus and pressed,
// and hover (64) hides focus (16), but fade follows bit 64 alone, even on a disabled button.
TEST(AnimatedButton, StateWordPicksOneLook) {
  struct Case {
    unsigned state;
    AnimatedButtonLook look;  // disabled, hover, focus, pressed, fade
  };
  // Pressed is a highlight added to another look, not a look of its own, so it appears together
  // with hover or focus. The last row sets bits 2, 8 and 32 as well, to show that they change
  // nothing on a disabled button.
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
  // EXPECT_TRUE reports no field values, so the state word is streamed to tell which row failed.
  for (const Case& c : cases) EXPECT_TRUE(DecodeAnimatedButtonState(c.state) == c.look) << c.state;
}

// Checks the rectangles for an item with and without a picture. The picture's inset sets the clip
// and its corner replaces the radius 5 of the plain body, while the body, outline and pressed
// shapes depend on the item's rectangle alone.
TEST(AnimatedButton, ShapesFollowThePicturesInsetAndCorner) {
  struct Case {
    const char* name;
    int left, top, width, height;
    std::optional<PictureMetrics> picture;
    AnimatedButtonGeometry expected;  // inset clip and radius, body and radius, outline, pressed, captions
  };
  // In the last row the clip starts at 4 + 5 - 1 = 8 and is 60 - 2 * 5 + 1 = 51 wide. The body is
  // one pixel short of the item's size, and the pressed shape starts two pixels further in. The
  // two caption rectangles stay at the origin although the item is at (4, 3).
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

// Here disabled wins over hover and hover over pressed, so 65 is hover and 4 | 64 | 1 is disabled.
// Unlike in the animated button, a selected bit under the mouse leaves no trace.
TEST(AccentButton, StateWordPicksOneState) {
  const std::pair<unsigned, AccentState> cases[] = {
      {0, AccentState::kNormal},   {16, AccentState::kNormal},  // focus is not shown
      {1, AccentState::kPressed},  {17, AccentState::kPressed},
      {64, AccentState::kHover},   {65, AccentState::kHover},  // hot and selected: hover, not pressed
      {4, AccentState::kDisabled}, {4 | 64 | 1, AccentState::kDisabled},
  };
  for (const auto& [state, expected] : cases) EXPECT_EQ(DecodeAccentButtonState(state), expected) << state;
}

// Pins the fallback from the state's own picture to a drawn body with the normal picture over it.
// When the own picture exists, the body and the normal picture are both left out; the normal state
// gets no body in any row.
TEST(AccentButton, PlanDrawsTheStatePictureOrABodyUnderTheNormalOne) {
  constexpr ColorRef kAccent = 0x123456;
  const Argb accent250 = ColorRefToArgb(kAccent, 250);
  // Shared by both stretched hover rows, with and without a normal picture, because the stretched
  // area gives the body its size: 79 + 3 by 23 + 3.
  const AccentBody hover_body{
      {0, 0, 82, 26}, 3, accent250, ColorRefToArgb(0xFFFFFF, 120), ColorRefToArgb(kAccent, 100)};
  const PictureSize normal{40, 16}, own{30, 10};
  struct Case {
    const char* name;
    int width, height;
    AccentState state;
    bool stretch;
    std::optional<PictureSize> normal, own;
    AccentButtonPlan expected;  // state picture, body, normal picture, area
  };
  // The area starts at (2, 2) throughout. Stretched, it is the button's size less 1; otherwise it
  // takes the size of the picture drawn, or the button's size less 4 when there is none. The
  // disabled body is 2 larger than the area (40 by 16 gives 42 by 18), the hover and pressed ones
  // 3 larger. For the 3 by 2 button the subtraction would go below zero, and the area is held at 0
  // by 0.
  const Case cases[] = {
      {"80x24 stretched hover without its picture: the body overhangs the button",
       80,
       24,
       AccentState::kHover,
       true,
       normal,
       std::nullopt,
       {false, hover_body, true, {2, 2, 79, 23}}},
      {"hover picture present: drawn alone at its own size",
       80,
       24,
       AccentState::kHover,
       false,
       normal,
       own,
       {true, std::nullopt, false, {2, 2, 30, 10}}},
      {"disabled picture present",
       80,
       24,
       AccentState::kDisabled,
       false,
       normal,
       own,
       {true, std::nullopt, false, {2, 2, 30, 10}}},
      {"disabled without its picture: body A and the normal picture",
       80,
       24,
       AccentState::kDisabled,
       false,
       normal,
       std::nullopt,
       {false,
        AccentBody{{0, 0, 42, 18}, 5, ColorRefToArgb(0, 80), ColorRefToArgb(0xFFFFFF, 60), ColorRefToArgb(0, 100)},
        true,
        {2, 2, 40, 16}}},
      {"pressed without its picture: body C",
       80,
       24,
       AccentState::kPressed,
       false,
       normal,
       std::nullopt,
       {false,
        AccentBody{{0, 0, 43, 19}, 3, accent250, ColorRefToArgb(0, 60), ColorRefToArgb(0xFFFFFF, 100)},
        true,
        {2, 2, 40, 16}}},
      {"normal stretched: the normal picture alone at the button's size",
       80,
       24,
       AccentState::kNormal,
       true,
       normal,
       std::nullopt,
       {false, std::nullopt, true, {2, 2, 79, 23}}},
      {"stretched, no pictures: the body keeps the button's size",
       80,
       24,
       AccentState::kHover,
       true,
       std::nullopt,
       std::nullopt,
       {false, hover_body, false, {2, 2, 79, 23}}},
      {"not stretched, no pictures: the body fits inside the button",
       80,
       24,
       AccentState::kHover,
       false,
       std::nullopt,
       std::nullopt,
       {false,
        AccentBody{{0, 0, 79, 23}, 3, accent250, ColorRefToArgb(0xFFFFFF, 120), ColorRefToArgb(kAccent, 100)},
        false,
        {2, 2, 76, 20}}},
      {"a button smaller than its margins draws into nothing",
       3,
       2,
       AccentState::kNormal,
       false,
       std::nullopt,
       std::nullopt,
       {false, std::nullopt, false, {2, 2, 0, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PlanAccentButton(c.width, c.height, c.state, c.stretch, c.normal, c.own, kAccent) == c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace skin::core
