/*
 * Runs timed fades from one table. Starting a fade adds an entry with its own timer; each tick
 * finds the entry by timer id and blends the source picture over the target once more, so the
 * picture builds up on what earlier ticks left there. Entries leave the table through one routine,
 * whether the fade finished, lost its window or was stopped.
 */
#include "skin/fade_engine.hpp"

#include <utility>

#include "skin/background_painter.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

std::vector<FadeAnimation>& Fades() {
  static std::vector<FadeAnimation> fades;
  return fades;
}

void CALLBACK FadeTimerProc(HWND, UINT, UINT_PTR timer_id, DWORD) { StepFade(timer_id); }

void EndFade(std::size_t i) {
  // Moved out first, so the entry can be erased while its timer id and DCs are still at hand. A
  // window DC taken by StartFade goes with the local at the end; a target DC named by the caller
  // is left alone. References into the table must not be used after this call.
  FadeAnimation fade = std::move(Fades()[i]);
  Fades().erase(Fades().begin() + static_cast<std::ptrdiff_t>(i));
  KillTimer(nullptr, fade.timer_id);
  const FadeRequest& r = fade.request;
  if (!r.keep_source) ReleaseMemoryDc(r.source_dc);
}

}  // namespace

void StartFade(const FadeRequest& r) {
  FadeAnimation fade;
  fade.request = r;
  if (!r.target_dc) {
    fade.own_target = win32::WindowDc(r.window);
    fade.request.target_dc = fade.own_target;
  }
  // Without a window the system picks the timer id, and that id is the key by which a tick finds
  // its fade.
  fade.timer_id = SetTimer(nullptr, 0, 20, FadeTimerProc);
  Fades().push_back(std::move(fade));
}

int FindFadeByTimer(UINT_PTR timer_id) {
  const auto& fades = Fades();
  for (std::size_t i = 0; i < fades.size(); ++i) {
    if (fades[i].timer_id == timer_id) return static_cast<int>(i) + 1;
  }
  return 0;
}

void StepFade(UINT_PTR timer_id) {
  const int index = FindFadeByTimer(timer_id);
  if (index == 0) return;
  const std::size_t i = static_cast<std::size_t>(index - 1);
  FadeAnimation& fade = Fades()[i];
  const FadeRequest& r = fade.request;
  if (r.window && !IsWindow(r.window)) {  // gone: no DC of it is used again
    fade.own_target.release();
    EndFade(i);
    return;
  }
  // Raised before drawing: from 1, the first tick blends at 2 * 25 = 50 and the ninth at 10 * 25 =
  // 250, where 10 > 9 ends the fade.
  ++fade.step_count;
  AlphaBlendDc(r.target_dc, r.dest_x, r.dest_y, r.width, r.height, r.source_dc, r.source_x, r.source_y, r.width,
               r.height, FadeAlpha(fade.step_count));
  if (r.layered) UpdateLayeredWindowFromDc(r.window, r.target_dc);
  if (fade.step_count > kFadeSteps) EndFade(i);
}

void StopAllFades() {
  while (!Fades().empty()) EndFade(0);
}

void StopFadesOf(HWND window) {
  // Backwards, because ending a fade shifts the later entries down by one.
  for (std::size_t i = Fades().size(); i-- > 0;) {
    if (Fades()[i].request.window == window) EndFade(i);
  }
}

const std::vector<FadeAnimation>& RunningFades() { return Fades(); }

bool AlphaBlendDc(HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                  int source_width, int source_height, std::optional<int> alpha) {
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha.value_or(255)), 0};
  return GdiAlphaBlend(target, x, y, width, height, source, source_x, source_y, source_width, source_height, blend);
}

void UpdateLayeredWindowFromDc(HWND window, HDC dc, std::optional<int> alpha, std::optional<RECT> place, int source_x,
                               int source_y) {
  if (!dc) {
    const SkinWindowRecord* record = SkinRecordOf(window);
    if (!record) return;
    dc = record->frame_buffer_dc;
  }
  RECT r{};
  if (place) {
    r = *place;
  } else {
    GetWindowRect(window, &r);
  }
  POINT position{r.left, r.top}, source{source_x, source_y};
  SIZE size{r.right - r.left, r.bottom - r.top};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha.value_or(255)), AC_SRC_ALPHA};
  UpdateLayeredWindow(window, nullptr, &position, &size, dc, &source, 0, &blend, ULW_ALPHA);
}

}  // namespace skin::core
