#pragma once
// The close effects: ten-step animations played on a form whose close has been
// decided (shrink, fade, squeeze, roll). They block the UI thread while they run.

#include <windows.h>

#include "skin/core/options.hpp"

namespace skin::core {

// Plays the effect (none for kNone); returns when the animation is over.
void PlayCloseEffect(HWND window, CloseEffect effect);

}  // namespace skin::core
