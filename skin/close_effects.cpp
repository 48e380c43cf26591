/*
 * Plays a closing animation by taking one screen picture of the window and pushing scaled copies
 * of it back through the layered window, with the opacity of each planned step. Both public
 * players go through Play, which blocks its thread between steps and keeps a flag so that a nested
 * call returns at once. The pause function is process-wide and is looked up at each wait. The
 * layered style has to be on before the first update, so Play sets it unless the caller asks it
 * not to.
 */
#include "skin/close_effects.hpp"

#include <cstdint>

#include "platform/win32/gdi.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/close_effect_steps.hpp"
#include "skin/fade_engine.hpp"

namespace skin::core {

namespace {

CloseEffectPause& Pause() {
  static CloseEffectPause pause;
  return pause;
}

void Wait(int milliseconds) {
  if (Pause()) {
    Pause()(milliseconds);
  } else {
    Sleep(static_cast<DWORD>(milliseconds));
  }
}

LONG_PTR ExStyle(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE); }
void SetExStyle(HWND window, LONG_PTR style) {
  // Writing the style makes the system send style-change messages, so an unchanged value is not
  // written.
  if (style != ExStyle(window)) SetWindowLongPtrW(window, GWL_EXSTYLE, style);
}

// The bits of a registered memory DC's DIB section, for making its pixels
// opaque: a screen copy carries no alpha, and the layered window would show
// nothing of it.
void MakeOpaque(HDC dc) {
  DIBSECTION dib{};
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  // GetObjectW fills a whole DIBSECTION only for a DIB section; for another bitmap it returns a
  // smaller size, and the pixels stay as they are.
  if (!bitmap || GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return;
  if (dib.dsBm.bmBitsPixel != 32) return;
  // GDI batches its drawing, so the screen copy must be flushed before the bits are touched
  // directly.
  GdiFlush();
  auto* pixels = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
  // Rows of 32-bit pixels have no padding, so one run covers the picture: 80 x 20 is 1600 pixels.
  const std::size_t count = static_cast<std::size_t>(dib.dsBm.bmWidth) * static_cast<std::size_t>(dib.dsBm.bmHeight);
  for (std::size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
}

// What the window shows on the screen now, in a registered memory DC of its
// window size.
HDC CaptureWindow(const RECT& r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC picture = CreateRegisteredMemoryDc(w, h);
  if (!picture) return nullptr;
  BitBlt(picture, 0, 0, w, h, win32::WindowDc(nullptr), r.left, r.top, SRCCOPY);
  MakeOpaque(picture);
  return picture;
}

bool& Playing() {
  static bool playing = false;
  return playing;
}

void Play(HWND window, CloseEffect effect, bool skip_layered_style) {
  if (Playing() || !IsWindow(window) || !IsWindowVisible(window) || IsIconic(window)) return;
  RECT r{};
  GetWindowRect(window, &r);
  const Rect start{r.left, r.top, r.right - r.left, r.bottom - r.top};
  const std::vector<CloseEffectStep> steps = PlanCloseEffect(effect, start);
  if (steps.empty() || start.width < 1 || start.height < 1) return;
  // Set after the early returns; from here on control reaches the reset at the end even when a DC
  // could not be made.
  Playing() = true;
  HDC source = CaptureWindow(r);
  // The target has the window's size: every step's place lies within it
  // (a smaller picture would make the layered update fail).
  HDC target = CreateRegisteredMemoryDc(start.width, start.height);
  if (source && target) {
    if (!skip_layered_style) {
      // A window that has used SetLayeredWindowAttributes refuses UpdateLayeredWindow until its
      // layered bit is cleared and set again.
      switch (CloseEffectPreparation(effect)) {
        case LayeredPreparation::kClearThenSet:
          ClearLayeredStyle(window);
          break;
        case LayeredPreparation::kClearWhenSetThenSet:
          if (HasLayeredStyle(window)) ClearLayeredStyle(window);
          break;
        case LayeredPreparation::kSetOnly:
          break;
      }
      SetLayeredStyle(window, false);
    }
    // Drops surplus rows and columns when shrinking; the default mode would combine their colours
    // with AND.
    SetStretchBltMode(target, COLORONCOLOR);
    for (const CloseEffectStep& step : steps) {
      const Rect& p = step.place;
      // The scaled copy starts at the target's corner; the step's x and y go into the window
      // rectangle below.
      StretchBlt(target, 0, 0, p.width, p.height, source, 0, 0, start.width, start.height, SRCCOPY);
      UpdateLayeredWindowFromDc(window, target, step.opacity, RECT{p.x, p.y, p.x + p.width, p.y + p.height});
      Wait(step.pause_ms);
    }
  }
  ReleaseMemoryDc(source);
  ReleaseMemoryDc(target);
  Playing() = false;
}

}  // namespace

void SetCloseEffectPause(CloseEffectPause pause) { Pause() = std::move(pause); }

void PlayCloseEffect(HWND window, CloseEffect effect) { Play(window, effect, false); }

void CloseEffectFade(HWND window, bool skip_layered_style) { Play(window, CloseEffect::kFade, skip_layered_style); }

void SetLayeredStyle(HWND window, bool click_through) {
  if (!IsWindow(window)) return;
  const LONG_PTR style = ExStyle(window);
  if (!click_through) {
    SetExStyle(window, style | WS_EX_LAYERED);
  } else if (!(style & (WS_EX_LAYERED | WS_EX_TRANSPARENT))) {
    SetExStyle(window, style | WS_EX_LAYERED | WS_EX_TRANSPARENT);
  }
}

bool HasLayeredStyle(HWND window) { return IsWindow(window) && (ExStyle(window) & WS_EX_LAYERED); }

void ClearLayeredStyle(HWND window) {
  // WS_EX_TRANSPARENT stays if a click-through call had set it.
  if (IsWindow(window)) SetExStyle(window, ExStyle(window) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
}

}  // namespace skin::core
