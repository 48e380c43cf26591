/*
 * Draws up-down controls as two arrow buttons and keeps the mouse state the drawing depends on.
 * Attaching gives a control a record and routes its messages through UpDownProcedure, which notes
 * moves and clicks there before passing them on. PaintUpDown reads the record, hit-tests a mouse
 * position to find the button concerned and draws both buttons. Moves and leaving can paint at
 * once, while a click only changes the record for the next paint.
 */
#include "skin/up_down.hpp"

#include <commctrl.h>

#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/control_records.hpp"
#include "skin/core/arrow_glyphs.hpp"
#include "skin/core/options.hpp"
#include "skin/core/overlay_scroll_layout.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/shape_paint.hpp"
#include "skin/self_painted.hpp"

namespace skin::core {

using namespace graphics;

namespace {

UpDownButton ButtonAt(const SkinUpDownRecord& record, LPARAM position) {
  const RECT r = WindowRectOf(record.Window());
  const PackedPoint p = UnpackPoint(static_cast<long long>(position));
  return HitTestUpDownButton(record.horizontal, r.right - r.left, r.bottom - r.top, p.x, p.y);
}

// A function pointer does not carry default arguments, so this one-argument form stands in for
// PaintUpDown and leaves all its options to the record.
void PaintWithRecord(HWND control) { PaintUpDown(control); }

LRESULT UpDownProcedure(SkinUpDownRecord& record, const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_MOUSEMOVE: {
      // Moves repaint only when the mouse comes or crosses to the other button.
      HoverMarks* marks = TrackHover(m.hwnd);
      if (!marks) break;
      const int index = IndexProperty(m.hwnd, win32::property::kOwnIndex);
      const UpDownButton part = ButtonAt(record, m.lparam);
      if (NeedsHoverPaint(*marks, index, HoverFamily::kUpDowns) || record.hot != part) {
        // The hover flag and the position are passed in because the record does not hold them yet:
        // hovered is set only afterwards, and position keeps clicks, not moves.
        PaintUpDown(m.hwnd, true, std::nullopt, m.lparam);
        record.hovered = true;
      }
      MarkHoverPainted(*marks, index, HoverFamily::kUpDowns);
      // Stored after the comparison above; set earlier, a crossing between the buttons would go
      // unnoticed.
      record.hot = part;
      break;
    }
    case WM_MOUSELEAVE:
      // hot keeps its value here, so coming back to the same button is noticed through the marks
      // alone.
      ForgetPaintedHover(m.hwnd);
      record.hovered = false;
      PaintUpDown(m.hwnd, false);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // The control repaints itself after the click; that paint shows it.
      record.pressed = m.msg == WM_LBUTTONDOWN;
      // A later paint that is given no position hit-tests this one to find the clicked button.
      record.position = m.lparam;
      break;
    default:
      if (auto answer = AnswerPaintMessages(m, PaintWithRecord, false)) return *answer;
      break;
  }
  return win32::CallNext(m);
}

// Created on first use and never deleted, so no destructor takes the records away while the
// process exits.
SkinFamily<SkinUpDownRecord>& Records() {
  static auto* records = new SkinFamily<SkinUpDownRecord>();
  return *records;
}

void DrawButton(GfxGraphics& g, const UpDownButtonShape& shape, const UpDownButtonLook& look, ArrowDirection glyph) {
  GfxGraphicsPath path = RoundPath(shape.shape, 3);
  FillLinear(g, path, shape.from, shape.to, look.from, look.to);
  DrawPicture(g, ArrowGlyphPng(glyph), shape.glyph.x, shape.glyph.y);
  Outline(g, path, look.pen);
}

}  // namespace

void AttachSkinToUpDowns(int window_index, HWND parent) {
  ForEachChildToAttach(parent, UPDOWN_CLASSW, [window_index](HWND child, unsigned style) {
    if (Records().Find(child)) return;  // attached before: left as it is
    if (SkinUpDownRecord* record = Records().Attach(window_index, ControlFamily::kUpDowns, child, UpDownProcedure))
      record->horizontal = (style & UDS_HORZ) != 0;
  });
}

SkinUpDownRecord* FindSkinUpDown(HWND control) { return Records().Find(control); }
int SkinUpDownCount() { return Records().Count(); }

// The options override the record for this one paint and are not stored. With hovered false in the
// record, a call with hover true draws the hover look, and the next call without options draws the
// plain one.
void PaintUpDown(HWND control, std::optional<bool> hover, std::optional<bool> pressed, std::optional<LPARAM> position) {
  const SkinUpDownRecord* record = FindSkinUpDown(control);
  if (!record) return;
  const bool is_hover = hover.value_or(record->hovered), is_pressed = pressed.value_or(record->pressed);
  const UpDownButton hot = ButtonAt(*record, position.value_or(record->position));
  const bool horizontal = record->horizontal;
  const ArrowPair arrows = ArrowsAlong(horizontal);
  PaintOverBackground(control, [&](GfxGraphics& g, int w, int h) {
    const UpDownShapes shapes = LayOutUpDown(horizontal, w, h, kArrowGlyphSize, kArrowGlyphSize);
    g.SetSmoothingMode(4);
    g.SetCompositingQuality(2);
    const ColorRef accent = SkinModuleOptions().accent_color;
    // White at alpha 160 of 255, about 63 percent, lets the background show through; it goes first
    // because the buttons are drawn over it.
    FillSolid(g, RoundPath(shapes.body, 3), ColorRefToArgb(0xFFFFFF, 160));
    DrawButton(g, shapes.first, LookOfUpDownButton(UpDownButton::kFirst, horizontal, is_hover, is_pressed, hot, accent),
               arrows.first);
    DrawButton(g, shapes.second,
               LookOfUpDownButton(UpDownButton::kSecond, horizontal, is_hover, is_pressed, hot, accent), arrows.second);
  });
}

}  // namespace skin::core
