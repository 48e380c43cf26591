#include "skin/core/close_effect_steps.hpp"

namespace skin::core {

namespace {

int Truncated(double value) { return static_cast<int>(value); }

// The shrinking family: how much of the step size each step moves the
// place by and takes off the size.
struct Shrink {
  double move_x = 0, move_y = 0;  // in steps dx, dy
  int shrink_w = 0, shrink_h = 0;
};

// Indexed by effect number; effects 2 and 3 are not of the family.
constexpr Shrink kShrinks[] = {
    {},                // none
    {0.5, 0.5, 1, 1},  // 1 shrink to centre
    {},                // 2
    {},                // 3
    {0, 0.5, 0, 1},    // 4 squeeze vertical
    {0, 0, 0, 1},      // 5 roll up
    {0, 1, 0, 1},      // 6 roll down
    {0, 0, 1, 0},      // 7 roll left
    {1, 0, 1, 0},      // 8 roll right
    {0.5, 0, 1, 0},    // 9 squeeze horizontal
};

bool ShrinkOf(CloseEffect effect, Shrink& shrink) {
  const int number = static_cast<int>(effect);
  if (number < 1 || number > 9 || effect == CloseEffect::kShrinkAndRestore || effect == CloseEffect::kFade)
    return false;
  shrink = kShrinks[number];
  return true;
}

}  // namespace

LayeredPreparation CloseEffectPreparation(CloseEffect effect) {
  if (effect == CloseEffect::kShrinkAndRestore) return LayeredPreparation::kClearWhenSetThenSet;
  if (effect == CloseEffect::kFade) return LayeredPreparation::kSetOnly;
  return LayeredPreparation::kClearThenSet;
}

std::vector<CloseEffectStep> PlanCloseEffect(CloseEffect effect, const Rect& window) {
  std::vector<CloseEffectStep> steps;
  Rect r = window;
  int opacity = 255;
  Shrink shrink;
  if (ShrinkOf(effect, shrink)) {
    const int dx = Truncated(window.width / 10.0), dy = Truncated(window.height / 10.0);
    for (int i = 1; i <= kCloseEffectSteps; ++i) {
      r.x = Truncated(r.x + shrink.move_x * dx);
      r.y = Truncated(r.y + shrink.move_y * dy);
      r.width -= shrink.shrink_w * dx;
      r.height -= shrink.shrink_h * dy;
      opacity -= 25;
      steps.push_back({r, opacity, 20 - i});
    }
  } else if (effect == CloseEffect::kShrinkAndRestore) {
    const int dx = Truncated(window.width * 0.02), dy = Truncated(window.height * 0.02);
    for (int i = 1; i <= kCloseEffectSteps; ++i) {
      opacity -= 25;
      const int sign = i <= 5 ? 1 : -1;  // shrinks about its centre, then grows back
      r.x = Truncated(r.x + sign * dx / 2.0);
      r.y = Truncated(r.y + sign * dy / 2.0);
      r.width -= sign * dx;
      r.height -= sign * dy;
      steps.push_back({r, opacity, 30 - 2 * i});
    }
  } else if (effect == CloseEffect::kFade) {
    int pause = 80;
    for (int i = 1; i <= kCloseEffectSteps; ++i) {
      opacity -= 25;
      pause -= 3 * i;
      if (pause <= 0) pause = 1;
      steps.push_back({r, i == kCloseEffectSteps ? 0 : opacity, pause});
    }
  }
  return steps;
}

}  // namespace skin::core
