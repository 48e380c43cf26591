/*
 * Moves, ticks, leaves and presses all change one CaptionHoverState and return the paints and
 * timer requests that follow. A move or leave sets up fades at step 0, and ticks advance them. The
 * state has one slot for each direction, so at most one button fades in while one fades back.
 */
#include "skin/core/caption_hover.hpp"

namespace skin::core {

namespace {

// Button 0 counts as not running whatever its step, which is how a press ends a fade-in.
bool Running(const CaptionFade& fade) { return fade.button >= 1 && fade.step < kCaptionFadeSteps; }

}  // namespace

CaptionHoverStep CaptionHoverMove(CaptionHoverState& state, bool in_strip, int hovered) {
  CaptionHoverStep out;
  if (in_strip) {
    // The start is asked for only when timer_on goes from false to true, not on each move inside
    // the strip.
    out.start_timer = !state.timer_on;
    state.timer_on = true;
  } else {
    // The timer is not stopped here: the next tick stops it once the fade-back is over.
    state.timer_on = false;
  }
  // With button 1 still fading back, a move from 2 to 3 paints {1, 0}, then puts 2 in fade_out and
  // 3 in fade_in. Without that paint, button 1 would keep its partial alpha once its slot is
  // reused.
  if (state.hover_button >= 1 && state.hover_button != hovered) {
    if (Running(state.fade_out)) out.paints.push_back({state.fade_out.button, 0});
    state.fade_out = {state.hover_button, 0};
  }
  // Further moves over the same button don't restart its fade.
  if (hovered >= 1 && hovered != state.hover_button) state.fade_in = {hovered, 0};
  state.hover_button = hovered;
  return out;
}

CaptionHoverStep CaptionHoverTick(CaptionHoverState& state) {
  CaptionHoverStep out;
  if (Running(state.fade_in)) {
    // The step goes up before the paint, so the first tick gives alpha 30 and the eighth 240.
    ++state.fade_in.step;
    out.paints.push_back({state.fade_in.button, state.fade_in.step * kCaptionFadeAlphaStep});
  }
  if (Running(state.fade_out)) {
    ++state.fade_out.step;
    out.paints.push_back({state.fade_out.button, (kCaptionFadeSteps - state.fade_out.step) * kCaptionFadeAlphaStep});
  }
  // Both flags must hold; otherwise the ticks go on only until the fade-back ends, and that same
  // tick resets the state and stops the timer.
  if (state.mouse_tracked && state.timer_on) return out;
  if (!Running(state.fade_out)) {
    state.timer_on = false;
    state.hover_button = 0;
    state.fade_in = {};
    state.fade_out = {};
    out.stop_timer = true;
  }
  return out;
}

CaptionHoverStep CaptionHoverLeave(CaptionHoverState& state, bool has_frame) {
  CaptionHoverStep out;
  // Cleared before the early return, so a later tick can stop the timer even when no button was
  // hovered.
  state.mouse_tracked = false;
  if (state.hover_button < 1 || !has_frame) return out;
  if (state.fade_out.step < kCaptionFadeSteps && state.fade_in.step < kCaptionFadeSteps) {
    if (state.fade_out.button >= 1) out.paints.push_back({state.fade_out.button, 0});
    state.fade_in = {};
  }
  state.fade_out = {state.hover_button, 0};
  state.hover_button = 0;
  return out;
}

void CaptionHoverPress(CaptionHoverState& state) { state.fade_in.button = 0; }

}  // namespace skin::core
