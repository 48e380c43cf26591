#pragma once
// The close effects: ten-step animations played on a form whose close has been
// decided (shrink, fade, squeeze, roll). Each takes a picture of what the
// window shows on the screen, makes the window layered and pushes a scaled
// copy of the picture to it step by step with falling opacity (the steps:
// skin/core/close_effect_steps.hpp). They block the UI thread while they run
// and leave the window layered and (nearly) transparent.

#include <windows.h>

#include <functional>

#include "skin/core/options.hpp"

namespace skin::core {

// Plays the effect (none for kNone or a number outside 1 to 9, and none on a
// window that is not shown: hidden, minimised or empty); returns when the
// animation is over. A second call while an effect plays does nothing.
void PlayCloseEffect(HWND window, CloseEffect effect);
// The fade; skip_layered_style leaves the window's style as it is.
void CloseEffectFade(HWND window, bool skip_layered_style = false);

// The wait between two steps (Sleep unless replaced); an empty function
// puts Sleep back.
using CloseEffectPause = std::function<void(int milliseconds)>;
void SetCloseEffectPause(CloseEffectPause pause);

// Adds WS_EX_LAYERED when it is missing; with click_through, WS_EX_LAYERED and
// WS_EX_TRANSPARENT when the window has neither (either one there: nothing).
void SetLayeredStyle(HWND window, bool click_through = false);
bool HasLayeredStyle(HWND window);
void ClearLayeredStyle(HWND window);

}  // namespace skin::core
