#pragma once
// The caption buttons' hover fade, as a state machine that needs no window.
// The button the mouse enters fades into its hover look over eight ticks
// (alpha 30, 60 ... 240) while the one it left fades back (alpha 210, 180
// ... 0); one timer per window drives the ticks while the mouse is over the
// caption-button strip or a fade-back is still running. The form procedure
// keeps this state in the window's record, feeds it the mouse and the ticks,
// and carries out what comes back: buttons to paint, the timer to start or
// stop. Buttons are 1-based, 0 none. Portable: no window code.

#include <vector>

namespace skin::core {

inline constexpr int kCaptionFadeSteps = 8;
inline constexpr int kCaptionFadeAlphaStep = 30;

struct CaptionFade {
  int button = 0;  // 1-based, 0 none
  int step = 0;    // 0 .. kCaptionFadeSteps
  friend bool operator==(const CaptionFade&, const CaptionFade&) = default;
};

struct CaptionHoverState {
  int hover_button = 0;  // the button the fade treats as hovered
  CaptionFade fade_in{}, fade_out{};
  bool timer_on = false;       // the mouse is over the strip: the timer keeps running
  bool mouse_tracked = false;  // hover and leave notices were asked for and the mouse has not left
  friend bool operator==(const CaptionHoverState&, const CaptionHoverState&) = default;
};

// A caption button to paint now, not pressed, with that hover alpha.
struct CaptionButtonPaint {
  int button = 0;
  int alpha = 0;
  friend bool operator==(const CaptionButtonPaint&, const CaptionButtonPaint&) = default;
};

struct CaptionHoverStep {
  std::vector<CaptionButtonPaint> paints;
  bool start_timer = false;
  bool stop_timer = false;  // and the hover is idle again
};

// The mouse moved, over the strip or not, onto `hovered` (0: no button). A
// fade-back that is still running is finished at once (painted at alpha 0)
// before the button just left starts its own.
CaptionHoverStep CaptionHoverMove(CaptionHoverState& state, bool in_strip, int hovered);
// A tick of the window's own hover timer. While the mouse is tracked and over
// the strip the timer runs on; otherwise it stops, and the hover goes idle,
// once the fade-back is over.
CaptionHoverStep CaptionHoverTick(CaptionHoverState& state);
// The mouse left the window: the hovered button starts fading back (a window
// without a caption frame has no buttons to fade).
CaptionHoverStep CaptionHoverLeave(CaptionHoverState& state, bool has_frame);
// A press: the button fading in stops fading in (its step stays).
void CaptionHoverPress(CaptionHoverState& state);

}  // namespace skin::core
