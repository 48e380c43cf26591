/*
 * Sends a skinned button to the painter of its kind, either for an immediate repaint into a window
 * DC or to answer WM_DRAWITEM in the DC that the item supplies. Both routes need the button's
 * record and share one switch over the push-button kinds. Radio buttons and check boxes are
 * reached from the immediate route alone and take no DC. The standard painter composes in a memory
 * DC, copies the result out and then has to release that DC.
 */
#include "skin/button_paint.hpp"

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "skin/accent_button.hpp"
#include "skin/animated_button.hpp"
#include "skin/background_painter.hpp"
#include "skin/button_record.hpp"
#include "skin/check_box.hpp"
#include "skin/core/standard_button.hpp"

namespace skin::core {

namespace {

// The painters of the owner-drawn kinds, which draw into a DC they are given;
// false for the kinds that paint themselves.
bool PaintPushButtonKind(SkinButtonKind kind, HWND button, HDC dc, unsigned state, const RECT& area) {
  switch (kind) {
    case SkinButtonKind::kAnimated:
      PaintAnimatedButton(button, dc, state, area);
      return true;
    case SkinButtonKind::kStandard:
      PaintStandardButton(button, dc, state, area);
      return true;
    case SkinButtonKind::kAccent:
      PaintAccentButton(button, dc, state, area);
      return true;
    default:
      return false;
  }
}

}  // namespace

void PaintSkinButton(HWND button, unsigned state, bool hover) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) return;
  // The hot bit joins whatever the caller passed: focus 16 with hover becomes 80.
  if (hover) state |= 64;
  RECT client{};
  GetClientRect(button, &client);
  win32::WindowDc dc(button);
  // False means that nothing has been drawn yet, so the switch below can still choose a painter.
  if (!PaintPushButtonKind(entry->kind, button, dc, state, client)) {
    switch (entry->kind) {
      case SkinButtonKind::kRadio:
        PaintRadioButton(button, state);
        break;
      case SkinButtonKind::kCheckBox:
        PaintCheckBox(button, state);
        break;
      default:
        break;  // the picture-toggle kind is not built
    }
  }
}

bool DrawOwnerDrawnButton(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return false;
  SkinButtonRecord* entry = FindSkinButton(item.hwndItem);
  // A record alone is not enough: a radio or check-box entry makes the second operand false, and
  // the item counts as unhandled.
  return entry && PaintPushButtonKind(entry->kind, item.hwndItem, item.hDC, item.itemState, item.rcItem);
}

void PaintStandardButton(HWND button, HDC dc, unsigned state, const RECT& area) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) return;
  RECT client{};
  GetClientRect(button, &client);
  HDC memory = ComposeSkinButton(button, area, [&](graphics::GfxGraphics& g) {
    const StandardButtonStyle style{.icon_beside = entry->icon_beside,
                                    .icon = entry->icon,
                                    .idle_body = entry->idle_body,
                                    .glow_color = entry->glow_color,
                                    .grid = entry->grid_picture.IsLoaded() ? &entry->grid_picture : nullptr};
    DrawStandardButton(g, area.left, area.top, area.right - area.left, area.bottom - area.top, client.right,
                       client.bottom, state, style, SkinButtonText(button, *entry));
  });
  // Without a composed picture `dc` stays untouched and there is nothing to release.
  if (!memory) return;
  // The memory DC holds just the area, so copying starts at its origin: an area from (10, 5) to
  // (90, 35) gives 80 x 30 pixels at (0, 0).
  BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, memory, 0, 0, SRCCOPY);
  ReleaseMemoryDc(memory);
}

}  // namespace skin::core
