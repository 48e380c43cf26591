/*
 * Checks the close-effect plans against step lists worked out by hand. Each test calls
 * PlanCloseEffect with a window rectangle and compares places, opacities and pauses; some also
 * check the layered preparation. The window sizes are picked so that truncation is either absent,
 * visible in the result, or reduces the movement to zero.
 */
#include "skin/core/close_effect_steps.hpp"

#include <gtest/gtest.h>

namespace skin::core {
namespace {

// Pulls one field out of all steps, so that a whole sequence can be compared at once.
std::vector<int> Pauses(const std::vector<CloseEffectStep>& steps) {
  std::vector<int> pauses;
  for (const CloseEffectStep& s : steps) pauses.push_back(s.pause_ms);
  return pauses;
}
std::vector<int> Opacities(const std::vector<CloseEffectStep>& steps) {
  std::vector<int> opacities;
  for (const CloseEffectStep& s : steps) opacities.push_back(s.opacity);
  return opacities;
}

// The pause starts at 80 and loses 3 * i at step i: 77, 71, 62 and so on to 17. Step 7 would give
// -4 and is raised to 1, and the later steps stay at 1. Opacity falls by 25 a step, which would
// leave 5 at the end, but the last step is set to 0.
TEST(CloseEffectSteps, FadeStaysInPlaceWithSlowingPausesAndEndsInvisible) {
  const Rect window{10, 20, 300, 200};
  const auto steps = PlanCloseEffect(CloseEffect::kFade, window);
  ASSERT_EQ(steps.size(), 10u);
  EXPECT_EQ(Pauses(steps), (std::vector<int>{77, 71, 62, 50, 35, 17, 1, 1, 1, 1}));
  EXPECT_EQ(Opacities(steps), (std::vector<int>{230, 205, 180, 155, 130, 105, 80, 55, 30, 0}));
  for (const CloseEffectStep& s : steps) EXPECT_EQ(s.place, window);
  EXPECT_EQ(CloseEffectPreparation(CloseEffect::kFade), LayeredPreparation::kSetOnly);
}

// One window runs through the seven shrinking effects, which share pauses of 20 - i and opacities
// from 230 down to 5. Rolling right, for example, moves x by 20 a step from 100 to 300 while the
// width falls from 200 to 0, so the right edge stays at 300.
TEST(CloseEffectSteps, ShrinkingFamilyFirstAndLastPlaces) {
  // dx = 20, dy = 10 for a 200 x 100 window.
  const Rect window{100, 50, 200, 100};
  struct Case {
    CloseEffect effect;
    Rect first, last;
  };
  const Case cases[] = {
      {CloseEffect::kShrinkToCentre, {110, 55, 180, 90}, {200, 100, 0, 0}},
      {CloseEffect::kSqueezeVertical, {100, 55, 200, 90}, {100, 100, 200, 0}},
      {CloseEffect::kRollUp, {100, 50, 200, 90}, {100, 50, 200, 0}},
      {CloseEffect::kRollDown, {100, 60, 200, 90}, {100, 150, 200, 0}},
      {CloseEffect::kRollLeft, {100, 50, 180, 100}, {100, 50, 0, 100}},
      {CloseEffect::kRollRight, {120, 50, 180, 100}, {300, 50, 0, 100}},
      {CloseEffect::kSqueezeHorizontal, {110, 50, 180, 100}, {200, 50, 0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.effect));
    const auto steps = PlanCloseEffect(c.effect, window);
    // ASSERT stops the test here on a wrong count; front() and back() on an empty vector would be
    // undefined.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps.front().place, c.first);
    EXPECT_EQ(steps.back().place, c.last);
    EXPECT_EQ(Pauses(steps), (std::vector<int>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10}));
    EXPECT_EQ(steps.front().opacity, 230);
    EXPECT_EQ(steps.back().opacity, 5);
    EXPECT_EQ(CloseEffectPreparation(c.effect), LayeredPreparation::kClearThenSet);
  }
}

// Each step starts from the stored, already truncated place, so the lost halves add up: 0 + 5.5 is
// stored as 5, then 5 + 5.5 as 10, and x ends at 50, not 55. For the negative start, -105 + 5.5 =
// -99.5 becomes -99, where rounding down would give -100.
TEST(CloseEffectSteps, HalfStepsAreKeptUntilThePlaceIsStored) {
  // W0 = 110: dx = 11, so the squeeze adds 5.5 and stores the truncated sum.
  const auto squeeze = PlanCloseEffect(CloseEffect::kSqueezeHorizontal, {0, 0, 110, 40});
  std::vector<int> xs, widths;
  for (const CloseEffectStep& s : squeeze) {
    xs.push_back(s.place.x);
    widths.push_back(s.place.width);
  }
  EXPECT_EQ(xs, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
  EXPECT_EQ(widths, (std::vector<int>{99, 88, 77, 66, 55, 44, 33, 22, 11, 0}));
  // Truncation goes toward zero, also left of the screen's origin.
  EXPECT_EQ(PlanCloseEffect(CloseEffect::kSqueezeHorizontal, {-105, 0, 110, 40}).front().place.x, -99);
}

// Five steps shrink and five grow back. Half of dx is 5.5, and truncation takes off another half
// pixel both ways: 100 rises to 125, then falls through 119 to 95. Half of dy is a whole 3, so y
// returns to 100, and the sizes change by whole steps and come back exactly.
TEST(CloseEffectSteps, ShrinkAndRestoreComesBackToFullSizeAFewPixelsLeft) {
  const auto steps = PlanCloseEffect(CloseEffect::kShrinkAndRestore, {100, 100, 550, 300});  // dx 11, dy 6
  ASSERT_EQ(steps.size(), 10u);
  std::vector<int> xs;
  for (const CloseEffectStep& s : steps) xs.push_back(s.place.x);
  EXPECT_EQ(xs, (std::vector<int>{105, 110, 115, 120, 125, 119, 113, 107, 101, 95}));
  EXPECT_EQ(steps[4].place, (Rect{125, 115, 495, 270}));
  EXPECT_EQ(steps.back().place, (Rect{95, 100, 550, 300}));
  EXPECT_EQ(Pauses(steps), (std::vector<int>{28, 26, 24, 22, 20, 18, 16, 14, 12, 10}));
  EXPECT_EQ(steps.back().opacity, 5);
  EXPECT_EQ(CloseEffectPreparation(CloseEffect::kShrinkAndRestore), LayeredPreparation::kClearWhenSetThenSet);
}

// A tenth of 9 and 0.02 of 49 both truncate to 0, so the place never changes while the opacity
// still falls. The side of 40 is one that its effect leaves alone.
TEST(CloseEffectSteps, SmallWindowsOnlyFade) {
  struct Case {
    CloseEffect effect;
    Rect window;
  };
  const Case cases[] = {
      {CloseEffect::kShrinkToCentre, {7, 8, 9, 9}},   {CloseEffect::kRollLeft, {7, 8, 9, 40}},
      {CloseEffect::kRollRight, {7, 8, 9, 40}},       {CloseEffect::kSqueezeHorizontal, {7, 8, 9, 40}},
      {CloseEffect::kSqueezeVertical, {7, 8, 40, 9}}, {CloseEffect::kRollUp, {7, 8, 40, 9}},
      {CloseEffect::kRollDown, {7, 8, 40, 9}},        {CloseEffect::kShrinkAndRestore, {7, 8, 49, 49}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.effect));
    const auto steps = PlanCloseEffect(c.effect, c.window);
    ASSERT_EQ(steps.size(), 10u);
    for (const CloseEffectStep& s : steps) EXPECT_EQ(s.place, c.window);
    EXPECT_EQ(steps.back().opacity, 5);
  }
}

// The range check comes before the table of shrink factors is indexed; -1 or 10 would otherwise
// read outside its ten entries.
TEST(CloseEffectSteps, NumbersOutsideOneToNinePlayNothing) {
  for (int number : {0, 10, -1}) {
    EXPECT_TRUE(PlanCloseEffect(static_cast<CloseEffect>(number), {0, 0, 300, 200}).empty()) << number;
  }
}

}  // namespace
}  // namespace skin::core
