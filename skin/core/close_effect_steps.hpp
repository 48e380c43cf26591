#pragma once
// The close effects' ten steps: where the window's picture is drawn, how
// opaque it is and how long each step waits before the next, from the
// window rectangle the effect starts at. Sizes and places are stored
// truncated toward zero; the amounts added to a place keep their halves
// until then. Portable: no window code.

#include <vector>

#include "skin/core/layout.hpp"
#include "skin/core/options.hpp"

namespace skin::core {

inline constexpr int kCloseEffectSteps = 10;

struct CloseEffectStep {
  Rect place;       // screen coordinates
  int opacity = 0;  // 0-255
  int pause_ms = 0;
  friend bool operator==(const CloseEffectStep&, const CloseEffectStep&) = default;
};

// How the window is made layered before the first step.
enum class LayeredPreparation {
  kClearThenSet,         // the layered style is dropped and set again (a fresh layered surface)
  kClearWhenSetThenSet,  // dropped only when it is there, then set
  kSetOnly,              // only set
};

// The ten steps of the effect for a window at `window`; none for kNone or a
// number outside 1 to 9.
std::vector<CloseEffectStep> PlanCloseEffect(CloseEffect effect, const Rect& window);
LayeredPreparation CloseEffectPreparation(CloseEffect effect);

}  // namespace skin::core
