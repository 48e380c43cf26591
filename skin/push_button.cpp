#include "skin/push_button.hpp"

#include <memory>

#include "graphics/gfx.hpp"
#include "skin/background_painter.hpp"
#include "skin/check_box.hpp"
#include "skin/core/options.hpp"
#include "skin/core/standard_button.hpp"
#include "skin/skin_window.hpp"

namespace skin::core {

namespace {

constexpr const wchar_t* kTextColorProperty = L"Kj_Ztys";

}  // namespace

bool IsPlainPushButton(HWND button) {
  const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
  return (style & 2) == 0 && (style & 4) == 0 && (style & 9) != 9;
}

int FindSkinButtonIndex(int window_index, HWND button) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  return record ? record->Family(ControlFamily::kButtons).Find(button) : 0;
}

void AttachSkinToPushButtons(int window_index, HWND window) {
  if (!SkinModuleOptions().auto_attach_controls) return;
  for (HWND child = FindWindowExW(window, nullptr, L"BUTTON", nullptr); child;
       child = FindWindowExW(window, child, L"BUTTON", nullptr)) {
    if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_OWNERDRAW) == BS_OWNERDRAW || !IsPlainPushButton(child)) continue;
    AttachSkinButton(window_index, child, SkinButtonKind::kAnimated);
  }
}

void PaintSkinButton(HWND button, unsigned state, bool hover) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) return;
  if (hover) state |= 64;
  RECT client{};
  GetClientRect(button, &client);
  HDC dc = GetDC(button);
  switch (entry->kind) {
    case SkinButtonKind::kStandard:
      PaintStandardButton(button, dc, state, client);
      break;
    case SkinButtonKind::kRadio:
      PaintRadioButton(button, state);
      break;
    case SkinButtonKind::kCheckBox:
      PaintCheckBox(button, state);
      break;
    default:
      break;  // the animated, accent and picture-toggle painters are not built yet
  }
  ReleaseDC(button, dc);
}

void PaintStandardButton(HWND button, HDC dc, unsigned state, const RECT& area) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) return;
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  RECT client{};
  GetClientRect(button, &client);
  HDC memory = PaintParentBackground(button, area);
  if (!memory) return;
  {
    graphics::GfxGraphics g;
    if (g.FromHdc(memory)) {
      ControlText text = GetControlFontInfo(button);
      entry->font = text;
      text.text = entry->text;
      text.color = static_cast<ColorRef>(reinterpret_cast<INT_PTR>(GetPropW(button, kTextColorProperty)));
      const StandardButtonStyle style{.icon_beside = entry->icon_beside,
                                      .icon = entry->icon,
                                      .idle_body = entry->idle_body,
                                      .glow_color = entry->glow_color,
                                      .grid = entry->grid_picture.IsLoaded() ? &entry->grid_picture : nullptr};
      DrawStandardButton(g, area.left, area.top, width, height, client.right, client.bottom, state, style, text);
    }
  }
  BlitBackgroundToControl(button, memory);
  BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  ReleaseMemoryDc(memory);
}

}  // namespace skin::core
