/*
 * Composes the whole look of a button off screen through ComposeSkinButton, then either copies it
 * to a DC at once or hands it to StartFade. FindSkinButton supplies the button's own record and
 * FindSkinnedAncestorIndex leads to its window's, whose picture is the fallback. A button without
 * a record, or a failed composition, is left unpainted.
 */
#include "skin/animated_button.hpp"

#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/animated_button.hpp"
#include "skin/core/options.hpp"
#include "skin/fade_engine.hpp"
#include "skin/button_record.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

void PaintAnimatedButton(HWND button, HDC dc, unsigned state, const RECT& area) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) return;
  SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(button));
  NineGridImage* picture = entry->grid_picture.IsLoaded() ? &entry->grid_picture
                           : record && record->has_background_grid && record->background_grid.IsLoaded()
                               ? &record->background_grid
                               : nullptr;
  const int width = area.right - area.left, height = area.bottom - area.top;
  HDC memory = ComposeSkinButton(button, area, [&](graphics::GfxGraphics& g) {
    const AnimatedButtonStyle style{
        .picture = picture,
        .glow_color = entry->glow_color,
        .disabled_text_color =
            static_cast<ColorRef>(reinterpret_cast<INT_PTR>(GetPropW(button, win32::property::kDisabledTextColour))),
        .accent = SkinModuleOptions().accent_color};
    DrawAnimatedButton(g, area.left, area.top, width, height, state, style, SkinButtonText(button, *entry));
  });
  if (!memory) return;
  // Running fades end before the new picture is shown, so a late step of an older fade cannot
  // blend over it.
  StopAllFades();
  if (state & 64) {
    // The fade blends the picture onto the button's own DC and releases it at its end.
    StartFade({.window = button, .width = width, .height = height, .source_dc = memory});
    return;
  }
  // The button's window DC is taken when the given DC is null or reports no horizontal resolution;
  // otherwise own stays empty.
  const bool usable = dc && GetDeviceCaps(dc, HORZRES) != 0;
  win32::WindowDc own = usable ? win32::WindowDc() : win32::WindowDc(button);
  BitBlt(usable ? dc : own.get(), 0, 0, width, height, memory, 0, 0, SRCCOPY);
  own.reset();
  ReleaseMemoryDc(memory);
}

}  // namespace skin::core
