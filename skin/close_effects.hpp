#pragma once
// The close effects: ten-step animations played on a form whose close has been
// decided (shrink, fade, squeeze, roll). They block the UI thread while they run.

#include <windows.h>

#include "skin/core/options.hpp"

namespace skin::core {

// Plays the effect (none for kNone); returns when the animation is over.
void PlayCloseEffect(HWND window, CloseEffect effect);

// Adds WS_EX_LAYERED when it is missing; with click_through, WS_EX_LAYERED and
// WS_EX_TRANSPARENT when the window has neither (either one there: nothing).
void SetLayeredStyle(HWND window, bool click_through = false);
bool HasLayeredStyle(HWND window);
void ClearLayeredStyle(HWND window);

}  // namespace skin::core
