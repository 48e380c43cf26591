/*
 * Draws a trackbar from values that it asks the control for at every paint, so position and range
 * are not kept twice. The record holds the styles read at attach time and the hover flag, which
 * the window procedure changes before it repaints. Painting gathers a state, has it laid out as
 * shapes, and draws them from back to front over the background.
 */
#include "skin/trackbar.hpp"

#include <commctrl.h>

#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/control_records.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/shape_paint.hpp"
#include "skin/self_painted.hpp"

namespace skin::core {

using namespace graphics;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF, kBlack = 0, kThumbEdge = 0x808080;

// Lets callers write alpha as a plain number; it is narrowed to 8 bits, so it must lie within 0 to
// 255.
ARGB C(ColorRef color, int alpha) { return ColorRefToArgb(color, static_cast<std::uint8_t>(alpha)); }

Edges AskRect(HWND trackbar, UINT message) {
  // Zeroed first, so a message that fills nothing yields an empty rectangle.
  RECT r{};
  SendMessageW(trackbar, message, 0, reinterpret_cast<LPARAM>(&r));
  return {r.left, r.top, r.right, r.bottom};
}

// The order is the stacking: panel, channel, selection, elapsed part, thumb. Later shapes cover
// earlier ones, so the thumb has to stay last.
void DrawTrackbar(GfxGraphics& g, const TrackbarState& state, bool frame) {
  const TrackbarShapes s = LayOutTrackbar(state);
  g.SetSmoothingMode(4);
  g.SetInterpolationMode(6);
  if (frame) {
    Outline(g, RoundPath(s.panel_outline, 5), C(kBlack, 30));
    FillLinear(g, RoundPath(s.panel_fill, 3), s.panel_from, s.panel_to, C(kWhite, 160), C(kBlack, 30));
  }
  GfxGraphicsPath channel = RoundPath(s.channel, 1);
  // The pale layer lightens whatever background lies below, so the dark gradient over it reads as
  // a groove on dark windows too.
  FillSolid(g, channel, C(kWhite, 200));
  FillLinear(g, channel, s.channel_from, s.channel_to, C(kBlack, 80), C(kBlack, 60));
  Outline(g, channel, C(kBlack, 80));
  auto band = [&g](const RectF& r, ARGB line, ARGB fill) {
    GfxPen pen;
    if (pen.Create(line, 1.0f)) g.DrawRectangle(pen, r.x, r.y, r.width, r.height);
    GfxSolidBrush brush;
    if (brush.Create(fill)) g.FillRectangle(brush, r.x, r.y, r.width, r.height);
  };
  if (s.selection) band(*s.selection, C(kWhite, 150), C(kWhite, 200));
  const ColorRef accent = SkinModuleOptions().accent_color;
  // Drawn over the selection, so where the two bands meet the accent colour prevails.
  if (s.elapsed) band(*s.elapsed, C(accent, 200), C(accent, 200));
  GfxGraphicsPath circle;
  if (!circle.Create() || !circle.AddEllipse(s.thumb.x, s.thumb.y, s.thumb.width, s.thumb.height)) return;
  // An opaque base keeps the channel and the bands from showing through the thumb; the shading on
  // top has a translucent rim.
  FillSolid(g, circle, C(kWhite, 255));
  GfxPathGradientBrush shade;
  const ARGB rim[] = {C(kThumbEdge, 100)};
  if (shade.CreateFromPath(circle) && shade.SetCenterColor(C(kWhite, 255)) && shade.SetSurroundColors(rim))
    g.FillPath(shade, circle);
  Outline(g, circle, C(kBlack, 80));
}

LRESULT TrackbarProcedure(SkinTrackbarRecord& record, const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_MOUSEMOVE: {
      // Once per entry of the mouse: moves within the trackbar repaint nothing.
      HoverMarks* marks = TrackHover(m.hwnd);
      // Without hover marks there is nothing to compare with, so the move goes to the control
      // unpainted.
      if (!marks) break;
      const int index = IndexProperty(m.hwnd, win32::property::kOwnIndex);
      if (NeedsHoverPaint(*marks, index, HoverFamily::kTrackbars)) {
        // Set before the paint, which reads the flag from the record.
        record.hovered = true;
        PaintTrackbar(m.hwnd);
      }
      MarkHoverPainted(*marks, index, HoverFamily::kTrackbars);
      break;
    }
    case WM_MOUSELEAVE:
      // Forgetting the painted hover lets the next entry of the mouse paint the hover look again.
      ForgetPaintedHover(m.hwnd);
      record.hovered = false;
      PaintTrackbar(m.hwnd);
      break;
    default:
      // An empty answer means that the message was not taken, and it falls through to the
      // control's own procedure.
      if (auto answer = AnswerPaintMessages(m, PaintTrackbar, true)) return *answer;
      break;
  }
  return win32::CallNext(m);
}

SkinFamily<SkinTrackbarRecord>& Records() {
  static auto* records = new SkinFamily<SkinTrackbarRecord>();
  return *records;
}

}  // namespace

void AttachSkinToTrackbars(int window_index, HWND parent) {
  ForEachChildToAttach(parent, TRACKBAR_CLASSW, [window_index](HWND child, unsigned style) {
    if (Records().Find(child)) return;  // attached before: left as it is
    // Attach may give no record; the styles are then not stored and the loop over the children
    // goes on.
    if (SkinTrackbarRecord* record =
            Records().Attach(window_index, ControlFamily::kTrackbars, child, TrackbarProcedure)) {
      record->vertical = (style & TBS_VERT) != 0;
      record->ticks = TickStyleFromStyle(style);
      record->selection_range = (style & TBS_ENABLESELRANGE) != 0;
    }
  });
}

SkinTrackbarRecord* FindSkinTrackbar(HWND trackbar) { return Records().Find(trackbar); }
int SkinTrackbarCount() { return Records().Count(); }

// Safe to call for any window: one without a record is left alone.
void PaintTrackbar(HWND trackbar) {
  const SkinTrackbarRecord* record = FindSkinTrackbar(trackbar);
  if (!record) return;
  TrackbarState state;
  state.position = static_cast<int>(SendMessageW(trackbar, TBM_GETPOS, 0, 0));
  state.range_max = static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0));
  state.channel = ChannelAlongAxis(record->vertical, AskRect(trackbar, TBM_GETCHANNELRECT));
  state.thumb = AskRect(trackbar, TBM_GETTHUMBRECT);
  state.vertical = record->vertical;
  state.selection = record->selection_range;
  // The ends are asked for when the control was created with a selection range; otherwise the
  // state keeps its defaults.
  if (record->selection_range) {
    state.selection_start = static_cast<int>(SendMessageW(trackbar, TBM_GETSELSTART, 0, 0));
    state.selection_end = static_cast<int>(SendMessageW(trackbar, TBM_GETSELEND, 0, 0));
  }
  state.ticks = record->ticks;
  state.hovered = record->hovered;
  PaintOverBackground(trackbar, [&state](GfxGraphics& g, int w, int h) {
    // The size is known once the background has been prepared, so it completes the state here,
    // before the layout uses it.
    state.width = static_cast<float>(w);
    state.height = static_cast<float>(h);
    DrawTrackbar(g, state, SkinModuleOptions().trackbar_style != 0);
  });
}

}  // namespace skin::core
