#include "skin/skin_button.hpp"

#include <memory>

#include "graphics/gfx.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/options.hpp"
#include "skin/fade_engine.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_window.hpp"

namespace skin::core {

namespace {

constexpr const wchar_t* kTextColorProperty = L"Kj_Ztys";
constexpr const wchar_t* kDisabledTextColorProperty = L"Kj_Jzzts";

std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return win32::Narrow(text);
}

// The button's own procedure first (it changes the check state), then the
// new look.
LRESULT PassThenPaint(const win32::WindowMessage& m, unsigned state) {
  LRESULT result = win32::CallNext(m);
  PaintRadioButton(m.hwnd, state);
  return result;
}

// One procedure for every kind of skinned button; only radio buttons paint
// themselves outside WM_DRAWITEM.
LRESULT SkinButtonProcedure(const std::shared_ptr<SkinButtonRecord>& entry, const win32::WindowMessage& m) {
  const bool radio = entry->kind == SkinButtonKind::kRadio;
  switch (m.msg) {
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      return 1;
    case WM_PAINT:
      if (!radio) break;
      {
        PAINTSTRUCT ps;
        BeginPaint(m.hwnd, &ps);
        PaintRadioButton(m.hwnd, 0);
        EndPaint(m.hwnd, &ps);
      }
      return 0;
    case WM_NCPAINT:
      return DefWindowProcW(m.hwnd, WM_NCPAINT, static_cast<WPARAM>(-1), m.lparam);
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m.hwnd, 0};
      TrackMouseEvent(&track);
      // Once per entry of the mouse: moving within the button does not repaint.
      if (!entry->hover_painted) {
        PaintSkinButton(m.hwnd, 0, true);
        entry->hover_painted = true;
      }
      break;
    }
    case WM_MOUSELEAVE:
      entry->hover_painted = false;
      PaintSkinButton(m.hwnd, entry->focused ? 16 : 0);
      break;
    case WM_MOVE:
      InvalidateRect(m.hwnd, nullptr, TRUE);
      break;
    case WM_LBUTTONDOWN:
      entry->pressed = true;
      if (radio) return PassThenPaint(m, 1);
      break;
    case WM_LBUTTONUP:
      entry->pressed = false;
      entry->hover_painted = false;
      break;
    case WM_LBUTTONDBLCLK:
      return 0;  // the second press of a double click is dropped
    case WM_DESTROY:
      StopFadesOf(m.hwnd);  // a hover fade never outlives its button
      break;
    case WM_SETFOCUS:
      entry->focused = true;
      break;
    case WM_KILLFOCUS:
      entry->focused = false;
      if (radio) return PassThenPaint(m, 0);
      break;
    case WM_SETTEXT:
      if (m.lparam) entry->text = win32::Narrow(reinterpret_cast<const wchar_t*>(m.lparam));
      break;
    case WM_KEYDOWN:
      if (m.wparam != VK_SPACE) break;
      [[fallthrough]];
    case BM_SETCHECK:
      if (radio) return PassThenPaint(m, 1);
      break;
    case BM_SETSTATE:
      if (m.wparam == 0 && entry->pressed) return 0;  // stays pushed while the mouse button is held
      break;
    default:
      break;
  }
  return win32::CallNext(m);
}

}  // namespace

SkinButtonRecord* FindSkinButton(HWND button) {
  SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(button));
  if (!record) return nullptr;
  FamilyList& list = record->Family(ControlFamily::kButtons);
  int position = list.Find(button);
  return position ? list.At(position).button.get() : nullptr;
}

bool IsAutoRadioButton(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & 0xF) == BS_AUTORADIOBUTTON; }

bool IsCheckBoxStyle(HWND window) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  return (style & 2) != 0 && (style & 4) == 0;
}

ControlText GetControlFontInfo(HWND control) {
  ControlText info;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW logfont{};
  if (!font || !GetObjectW(font, sizeof(logfont), &logfont)) return info;
  std::string name = win32::Narrow(logfont.lfFaceName);
  if (!name.empty()) info.font_name = name;
  if (logfont.lfHeight != 0)
    info.font_size = static_cast<float>(logfont.lfHeight < 0 ? -logfont.lfHeight : logfont.lfHeight);
  info.font_style = (logfont.lfWeight >= FW_BOLD ? 1 : 0) | (logfont.lfItalic ? 2 : 0) | (logfont.lfUnderline ? 4 : 0) |
                    (logfont.lfStrikeOut ? 8 : 0);
  return info;
}

SkinButtonRecord* AttachSkinButton(int window_index, HWND button, SkinButtonKind kind) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || !button || record->Family(ControlFamily::kButtons).Find(button) != 0) return nullptr;
  auto entry = std::make_shared<SkinButtonRecord>();
  entry->window = button;
  entry->kind = kind;
  entry->text = WindowText(button);
  entry->parent = GetParent(button);
  entry->font = GetControlFontInfo(button);
  // The subclass first: a button that refuses it keeps its own look and
  // gets no entry, so nothing ever paints or forwards for it.
  entry->subclass =
      win32::Subclass(button, [entry](const win32::WindowMessage& m) { return SkinButtonProcedure(entry, m); });
  if (!entry->subclass) return nullptr;
  const int position = RegisterSkinControl(window_index, ControlFamily::kButtons, button);
  record->Family(ControlFamily::kButtons).At(position).button = entry;
  SetPropW(button, kDisabledTextColorProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kDisabledTextColor)));
  const bool push =
      kind == SkinButtonKind::kAnimated || kind == SkinButtonKind::kStandard || kind == SkinButtonKind::kAccent;
  if (push) SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) | BS_OWNERDRAW);
  return entry.get();
}

void AttachSkinToCheckBoxesAndRadios(int window_index, HWND parent) {
  if (!SkinModuleOptions().auto_attach_controls) return;
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record) return;
  FamilyList& list = record->Family(ControlFamily::kButtons);
  for (HWND child = FindWindowExW(parent, nullptr, L"BUTTON", nullptr); child;
       child = FindWindowExW(parent, child, L"BUTTON", nullptr)) {
    // Check boxes keep the plain look until their glyph painter joins.
    if (!IsAutoRadioButton(child) || list.Find(child) != 0) continue;
    if (SkinButtonRecord* entry = AttachSkinButton(window_index, child, SkinButtonKind::kRadio))
      entry->checked_at_attach = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
}

void PaintRadioButton(HWND button, unsigned state) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) return;
  const ButtonLook look = DecodeButtonState(state, static_cast<int>(SendMessageW(button, BM_GETCHECK, 0, 0)));
  RECT client{};
  GetClientRect(button, &client);
  HDC memory = ComposeSkinButton(button, client, [&](graphics::GfxGraphics& g) {
    DrawRadioButton(g, static_cast<float>(client.left), static_cast<float>(client.top),
                    static_cast<float>(client.right - client.left), static_cast<float>(client.bottom - client.top),
                    look, SkinButtonText(button, *entry), SkinModuleOptions().accent_color);
  });
  if (!memory) return;
  HDC dc = GetDC(button);
  BitBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, memory, 0, 0, SRCCOPY);
  ReleaseDC(button, dc);
  ReleaseMemoryDc(memory);
}

ControlText SkinButtonText(HWND button, SkinButtonRecord& entry) {
  ControlText text = GetControlFontInfo(button);
  entry.font = text;
  text.text = entry.text;
  text.color = static_cast<ColorRef>(reinterpret_cast<INT_PTR>(GetPropW(button, kTextColorProperty)));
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
  BlitBackgroundToControl(button, memory);
  return memory;
}

}  // namespace skin::core
