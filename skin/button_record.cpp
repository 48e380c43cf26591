/*
 * Finds a button's record and runs the compose pass that the button painters share. A glyph paint
 * decodes the state, has ComposeSkinButton fetch the picture behind the button and draw over it,
 * then copies the result to the screen and releases the memory DC. The font and colour are read
 * from the control again at each paint, so a change shows the next time the button is drawn.
 */
#include "skin/button_record.hpp"

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/control_records.hpp"
#include "skin/core/options.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

SkinButtonRecord* FindSkinButton(HWND button) {
  SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(button));
  if (!record) return nullptr;
  FamilyList& list = record->Family(ControlFamily::kButtons);
  int position = list.Find(button);
  // Positions in the list count from 1; 0 means that the button is not in it.
  return position ? list.At(position).button.get() : nullptr;
}

ControlText GetControlFontInfo(HWND control) {
  ControlText info;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW logfont{};
  // On a missing font or a failed query the defaults of ControlText go back unchanged.
  if (!font || !GetObjectW(font, sizeof(logfont), &logfont)) return info;
  std::string name = win32::Narrow(logfont.lfFaceName);
  if (!name.empty()) info.font_name = name;
  // A negative height is a character height and a positive one a cell height; the sign is dropped,
  // so -12 gives 12. Zero keeps the default size.
  if (logfont.lfHeight != 0)
    info.font_size = static_cast<float>(logfont.lfHeight < 0 ? -logfont.lfHeight : logfont.lfHeight);
  // The style is a bit set: bold and italic together give 3. Weights below FW_BOLD (700), such as
  // 600, count as regular.
  info.font_style = (logfont.lfWeight >= FW_BOLD ? 1 : 0) | (logfont.lfItalic ? 2 : 0) | (logfont.lfUnderline ? 4 : 0) |
                    (logfont.lfStrikeOut ? 8 : 0);
  return info;
}

std::string GetWindowTextString(HWND window) {
  if (!window || !IsWindow(window)) return {};
  // The extra character leaves room for the terminator that GetWindowTextW writes; the resize then
  // cuts the string to the count actually copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return win32::Narrow(text);
}

void PaintRadioButton(HWND button, unsigned state) {
  PaintGlyphButton(
      button, state, [](graphics::GfxGraphics& g, const RectF& area, const ButtonLook& look, const ControlText& text) {
        DrawRadioButton(g, area.x, area.y, area.width, area.height, look, text, SkinModuleOptions().accent_color);
      });
}

void PaintGlyphButton(HWND button, unsigned state, const GlyphPainter& draw) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) return;
  // The window's real enabled state wins over the caller's bits, so a repaint on hover cannot make
  // a disabled button look enabled.
  if (!IsWindowEnabled(button)) state |= 4;
  const ButtonLook look = DecodeButtonState(state, static_cast<int>(SendMessageW(button, BM_GETCHECK, 0, 0)));
  RECT client{};
  GetClientRect(button, &client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  HDC memory = ComposeSkinButton(button, client, [&](graphics::GfxGraphics& g) {
    draw(g,
         {static_cast<float>(client.left), static_cast<float>(client.top), static_cast<float>(width),
          static_cast<float>(height)},
         look, SkinButtonText(button, *entry));
  });
  if (!memory) return;
  BitBlt(win32::WindowDc(button), 0, 0, width, height, memory, 0, 0, SRCCOPY);
  ReleaseMemoryDc(memory);
}

ControlText SkinButtonText(HWND button, SkinButtonRecord& entry) {
  ControlText text = GetControlFontInfo(button);
  // Stored before the text and colour are filled in, so the entry keeps the font fields alone.
  entry.font = text;
  text.text = entry.text;
  // A control without the property yields a null handle, hence colour 0, which is black.
  text.color = static_cast<ColorRef>(reinterpret_cast<INT_PTR>(GetPropW(button, win32::property::kTextColour)));
  return text;
}

HDC ComposeSkinButton(HWND button, const RECT& area, const std::function<void(graphics::GfxGraphics&)>& draw) {
  if (area.right <= area.left || area.bottom <= area.top) return nullptr;
  HDC memory = PaintParentBackground(button, area);
  if (!memory) return nullptr;
  {
    graphics::GfxGraphics g;  // deleted before the picture is copied anywhere
    if (g.FromHdc(memory)) draw(g);
  }
  // Runs even if no graphics could be made; the composition then receives the bare background.
  BlitBackgroundToControl(button, memory);
  return memory;
}

}  // namespace skin::core
