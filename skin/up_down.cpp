#include "skin/up_down.hpp"

#include <commctrl.h>

#include "graphics/gfx.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/arrow_glyphs.hpp"
#include "skin/core/options.hpp"
#include "skin/core/overlay_scroll_layout.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/shape_paint.hpp"
#include "skin/family_records.hpp"

namespace skin::core {

using namespace graphics;

namespace {

UpDownButton ButtonAt(const SkinUpDownRecord& record, LPARAM position) {
  RECT r{};
  GetWindowRect(record.window, &r);
  const PackedPoint p = UnpackPoint(static_cast<long long>(position));
  return HitTestUpDownButton(record.horizontal, r.right - r.left, r.bottom - r.top, p.x, p.y);
}

LRESULT UpDownProcedure(SkinUpDownRecord& record, const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m.hwnd, 0};
      TrackMouseEvent(&track);
      // Moves repaint only when the mouse comes or crosses to the other button.
      const UpDownButton part = ButtonAt(record, m.lparam);
      if (!record.hovered || record.hot != part) {
        PaintUpDown(m.hwnd, true, std::nullopt, m.lparam);
        record.hovered = true;
        record.hot = part;
      }
      break;
    }
    case WM_MOUSELEAVE:
      record.hovered = false;
      PaintUpDown(m.hwnd, false);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // The control repaints itself after the click; that paint shows it.
      record.pressed = m.msg == WM_LBUTTONDOWN;
      record.position = m.lparam;
      break;
    case WM_MOVE:
      PaintUpDown(m.hwnd);
      break;
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(m.hwnd, &ps);
      PaintUpDown(m.hwnd);
      EndPaint(m.hwnd, &ps);
      return 0;
    }
    case WM_NCPAINT:
      return 1;
    default:
      break;
  }
  return win32::CallNext(m);
}

FamilyRecords<SkinUpDownRecord>& Records() {
  static FamilyRecords<SkinUpDownRecord> records(ControlFamily::kUpDowns);
  return records;
}

void DrawButton(GfxGraphics& g, const UpDownButtonShape& shape, const UpDownButtonLook& look, ArrowDirection glyph) {
  GfxGraphicsPath path = RoundPath(shape.shape, 3);
  FillLinear(g, path, shape.from, shape.to, look.from, look.to);
  DrawPicture(g, ArrowGlyphPng(glyph), shape.glyph.x, shape.glyph.y);
  Outline(g, path, look.pen);
}

}  // namespace

void AttachSkinToUpDowns(int window_index, HWND parent) {
  if (!SkinModuleOptions().auto_attach_controls) return;
  for (HWND child = FindWindowExW(parent, nullptr, UPDOWN_CLASSW, nullptr); child;
       child = FindWindowExW(parent, child, UPDOWN_CLASSW, nullptr)) {
    const auto style = static_cast<unsigned>(GetWindowLongPtrW(child, GWL_STYLE));
    Records().Attach(window_index, child, {.window = child, .horizontal = (style & UDS_HORZ) != 0}, UpDownProcedure);
  }
}

SkinUpDownRecord* FindSkinUpDown(HWND control) { return Records().Find(control); }
int SkinUpDownCount() { return Records().Count(); }

void PaintUpDown(HWND control, std::optional<bool> hover, std::optional<bool> pressed, std::optional<LPARAM> position) {
  const SkinUpDownRecord* record = FindSkinUpDown(control);
  if (!record) return;
  const bool is_hover = hover.value_or(record->hovered), is_pressed = pressed.value_or(record->pressed);
  const UpDownButton hot = ButtonAt(*record, position.value_or(record->position));
  RECT outer{};
  GetWindowRect(control, &outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  const bool horizontal = record->horizontal;
  const ArrowDirection first = horizontal ? ArrowDirection::kLeft : ArrowDirection::kUp;
  const ArrowDirection second = horizontal ? ArrowDirection::kRight : ArrowDirection::kDown;
  const PictureExtent glyph = PictureSizeOf(ArrowGlyphPng(first));
  const UpDownShapes shapes = LayOutUpDown(horizontal, w, h, glyph.width, glyph.height);

  HDC memory = PaintParentBackground(control, {0, 0, w, h});
  if (!memory) return;
  {
    GfxGraphics g;
    if (g.FromHdc(memory)) {
      g.SetSmoothingMode(4);
      g.SetCompositingQuality(2);
      const ColorRef accent = SkinModuleOptions().accent_color;
      FillSolid(g, RoundPath(shapes.body, 3), ColorRefToArgb(0xFFFFFF, 160));
      DrawButton(g, shapes.first,
                 LookOfUpDownButton(UpDownButton::kFirst, horizontal, is_hover, is_pressed, hot, accent), first);
      DrawButton(g, shapes.second,
                 LookOfUpDownButton(UpDownButton::kSecond, horizontal, is_hover, is_pressed, hot, accent), second);
    }
  }
  BlitBackgroundToControl(control, memory, true);
  HDC dc = GetWindowDC(control);
  BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
  ReleaseDC(control, dc);
  ReleaseMemoryDc(memory);
}

}  // namespace skin::core
