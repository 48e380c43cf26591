/*
 * Draws an accent button into a memory DC and copies the finished picture to the caller's DC in
 * one blit, so partial drawing never shows there.
 */
#include "skin/accent_button.hpp"

#include "skin/background_painter.hpp"
#include "skin/button_record.hpp"
#include "skin/core/options.hpp"

namespace skin::core {

void PaintAccentButton(HWND button, HDC dc, unsigned state, const RECT& area) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry || !dc) return;
  // The copy uses only the area's size: left 10 and right 90 give width 80, still placed at x 0.
  const int width = area.right - area.left, height = area.bottom - area.top;
  HDC memory = ComposeSkinButton(button, area, [&](graphics::GfxGraphics& g) {
    // Empty text draws nothing and leaves the entry's font as it was.
    ControlText text;
    if (!entry->text.empty()) text = SkinButtonText(button, *entry);
    DrawAccentButton(g, width, height, state, entry->accent_pictures, entry->stretch_images, entry->glow_color, text,
                     SkinModuleOptions().accent_color);
  });
  if (!memory) return;
  BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  // Released only after the blit has read it.
  ReleaseMemoryDc(memory);
}

}  // namespace skin::core
