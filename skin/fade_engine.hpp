#pragma once
// Fades: a finished picture (a memory DC) blended onto a target DC with a
// growing constant alpha, nine steps 20 ms apart (alpha 50 to 250), each on
// its own thread timer; and the two blends the skin uses elsewhere. A fade
// whose target window has gone ends at its next tick without drawing, so
// the table never keeps a fade of a destroyed window. UI thread only.

#include <windows.h>

#include "platform/win32/gdi.hpp"

#include <optional>
#include <vector>

namespace skin::core {

struct FadeRequest {
  HWND window = nullptr;
  int dest_x = 0, dest_y = 0, width = 0, height = 0;
  HDC source_dc = nullptr;
  int source_x = 0, source_y = 0;
  HDC target_dc = nullptr;  // nullptr: the window's DC
  bool layered = false;
  bool keep_source = false;
};

struct FadeAnimation {
  FadeRequest request;          // what is blended where; target_dc filled in
  win32::WindowDc own_target;   // the window's DC when the request named none, released at the end
  int step_count = 1;
  UINT_PTR timer_id = 0;
};

inline constexpr int kFadeSteps = 9;
constexpr int FadeAlpha(int step_count) { return step_count * 25; }

void StartFade(const FadeRequest& request);
// One step of the fade that owns the timer; nothing for an unknown timer.
void StepFade(UINT_PTR timer_id);
// 1-based; 0 when no fade owns the timer.
int FindFadeByTimer(UINT_PTR timer_id);
// Ends every fade at once.
void StopAllFades();
// Ends the fades drawing on that window.
void StopFadesOf(HWND window);
const std::vector<FadeAnimation>& RunningFades();

// Constant-alpha blend of the source area onto the target (the source's own
// alpha ignored).
bool AlphaBlendDc(HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                  int source_width, int source_height, std::optional<int> alpha = std::nullopt);
// Pushes a DC to a layered window (by default its skin record's background
// picture at the window's own place and size, alpha 255).
void UpdateLayeredWindowFromDc(HWND window, HDC dc = nullptr, std::optional<int> alpha = std::nullopt,
                               std::optional<RECT> place = std::nullopt, int source_x = 0, int source_y = 0);

}  // namespace skin::core
