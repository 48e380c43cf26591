/*
 * Paints progress bars in the skin's style, with a glare that runs along horizontal ones.
 * Attaching gives each control a record and a procedure; showing the control starts a timer, whose
 * ticks move the glare offset in the record and ask for a repaint. Painting reads the range and
 * position from the control each time and combines them with the record's colours and shape. The
 * records are shared by all windows, and a control's own index property serves as its timer id.
 */
#include "skin/progress_bar.hpp"

#include <commctrl.h>

#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/control_records.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/progress_layout.hpp"
#include "skin/core/shape_paint.hpp"
#include "skin/self_painted.hpp"

namespace skin::core {

using namespace graphics;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF, kBlack = 0;

ARGB C(ColorRef color, int alpha) { return ColorRefToArgb(color, static_cast<std::uint8_t>(alpha)); }

LRESULT ProgressProcedure(SkinProgressRecord& record, const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_DESTROY:
      // The id is read from a window property, so the timer must be stopped while that property is
      // still there.
      KillTimer(m.hwnd, GlareTimerId(m.hwnd));
      break;
    case WM_SHOWWINDOW:
      if (m.wparam == 0) {
        KillTimer(m.hwnd, GlareTimerId(m.hwnd));
      } else if (!record.vertical && record.animated) {
        SetTimer(m.hwnd, GlareTimerId(m.hwnd), kGlareIntervalMs, nullptr);
      }
      break;
    case WM_TIMER: {
      // Any timer of the control moves the glare on; the control still gets it.
      InvalidateRect(m.hwnd, nullptr, FALSE);
      const RECT r = WindowRectOf(m.hwnd);
      // The offset moves on from its last value, within limits that depend on the control's
      // current width.
      record.glare_offset = NextGlareOffset(record.glare_offset, r.right - r.left, record.glare_restart);
      break;
    }
    default:
      // A message answered by the painting ends here; the rest reach the control's own procedure.
      if (auto answer = AnswerPaintMessages(m, PaintProgressBar, true)) return *answer;
      break;
  }
  return win32::CallNext(m);
}

SkinFamily<SkinProgressRecord>& Records() {
  // Never deleted, so the records stay valid for controls that are still alive while the program
  // shuts down.
  static auto* records = new SkinFamily<SkinProgressRecord>();
  return *records;
}

GfxGraphicsPath Shape(const RectF& r, bool square, int corner) {
  if (!square) return RoundPath(r, corner);
  GfxGraphicsPath path;
  // If the path can't be created, it is returned empty.
  if (path.Create()) path.AddRectangle(r.x, r.y, r.width, r.height);
  return path;
}

void DrawProgressBar(GfxGraphics& g, const SkinProgressRecord& record, const ProgressShapes& s, int height) {
  g.SetSmoothingMode(4);
  g.SetInterpolationMode(6);
  const bool square = record.square_corners;
  GfxGraphicsPath frame = Shape(s.frame, square, 5);
  Outline(g, frame, C(kWhite, 160));
  // Drawn over the white line on the same path, so the border colour comes out lightened.
  Outline(g, frame, C(record.border_color, 120));
  // Square corners get equal colours at both ends and so a flat trough; round ones fade from white
  // to a faint black.
  FillLinear(g, Shape(s.trough, square, 3), s.trough_from, s.trough_to, C(kWhite, 160),
             square ? C(kWhite, 160) : C(kBlack, 30));
  // With no filled part there is nothing for the glare to run over either, so it is left out too.
  if (!s.bar) return;
  GfxGraphicsPath bar = Shape(*s.bar, square, 3);
  // Keeps the glare inside the filled part, wherever its offset puts it.
  g.SetClipPath(bar);
  if (square) {
    FillLinear(g, bar, s.bar_from, s.bar_to, C(record.bar_color, 220), C(record.bar_color, 220));
    Outline(g, bar, C(record.bar_color, 255));
  } else {
    FillLinear(g, bar, s.bar_from, s.bar_to, C(kWhite, 100), C(record.bar_color, 220));
  }
  g.SetClipPath(bar);
  if (record.animated && !record.vertical) {
    GfxBitmap glare;
    // Decoded anew at each paint; a picture that fails to decode just leaves the bar without
    // glare.
    if (glare.FromBytes(GlarePicturePng(record.glare_style))) {
      // Keeps the picture's own width but stretches it to the height of the whole control.
      g.DrawImageRect(glare, static_cast<float>(record.glare_offset), 0.0f, static_cast<float>(glare.GetWidth()),
                      static_cast<float>(height));
    }
  }
}

}  // namespace

void AttachSkinToProgressBars(int window_index, HWND parent) {
  ForEachChildToAttach(parent, PROGRESS_CLASSW, [window_index](HWND child, unsigned style) {
    if (Records().Find(child)) return;  // attached before: left as it is
    if (SkinProgressRecord* record =
            Records().Attach(window_index, ControlFamily::kProgressBars, child, ProgressProcedure)) {
      // Read once at attachment; a later change of the control's style is not noticed.
      record->vertical = (style & PBS_VERTICAL) != 0;
      record->bar_color = SkinModuleOptions().accent_color;
      record->border_color = 0;
    }
  });
}

SkinProgressRecord* FindSkinProgressBar(HWND bar) { return Records().Find(bar); }
int SkinProgressBarCount() { return Records().Count(); }

UINT_PTR GlareTimerId(HWND bar) {
  // Without the property the id is 0.
  return static_cast<UINT_PTR>(reinterpret_cast<INT_PTR>(GetPropW(bar, win32::property::kOwnIndex)));
}

void PaintProgressBar(HWND bar) {
  const SkinProgressRecord* record = FindSkinProgressBar(bar);
  if (!record) return;
  PBRANGE range{};
  SendMessageW(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  // The record holds no position, so the control stays the one source for it and for the range.
  const int position = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
  PaintOverBackground(bar, [&](GfxGraphics& g, int w, int h) {
    DrawProgressBar(
        g, *record,
        LayOutProgressBar(w, h, record->vertical, record->square_corners, position, range.iLow, range.iHigh), h);
  });
}

}  // namespace skin::core
