#include "skin/accent_button.hpp"

#include <utility>

#include "skin/background_painter.hpp"
#include "skin/core/options.hpp"
#include "skin/skin_button.hpp"

namespace skin::core {

bool AttachSkinToAccentButton(HWND button, AccentPictures pictures, bool stretch) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) entry = AttachSkinButton(FindSkinnedAncestorIndex(button), button, SkinButtonKind::kAccent);
  if (!entry) return false;
  entry->kind = SkinButtonKind::kAccent;
  entry->accent_pictures = std::move(pictures);
  entry->stretch_images = stretch;
  entry->glow_color.reset();
  SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) | BS_OWNERDRAW);
  return true;
}

void PaintAccentButton(HWND button, HDC dc, unsigned state, const RECT& area) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry || !dc) return;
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
  ReleaseMemoryDc(memory);
}

}  // namespace skin::core
