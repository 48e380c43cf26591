/*
 * Paints skinned scroll bars on sibling windows laid over a control's real ones. The first overlay
 * of a control subclasses the control and enters a record in a map keyed by its handle; an
 * overlay's own subclass captures only the control and axis and looks that record up again when it
 * paints or goes. A paint reads the real bar, lays out the parts and stores their rectangles in
 * the record, where later hit tests find them. When the control is destroyed, its overlays are
 * closed and the map entry is erased.
 */
#include "skin/overlay_scroll.hpp"

#include <memory>
#include <unordered_map>

#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/control_records.hpp"
#include "skin/core/arrow_glyphs.hpp"
#include "skin/core/control_paint_rules.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/shape_paint.hpp"
#include "skin/self_painted.hpp"

namespace skin::core {

using namespace graphics;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF, kBlack = 0;

// Alpha runs from 0 to 255; the cast wraps larger values, so 256 would come out fully transparent.
ARGB C(ColorRef color, int alpha) { return ColorRefToArgb(color, static_cast<std::uint8_t>(alpha)); }

// The overlays of each covered control, found by the control. The control
// belongs to another family (edit boxes, list-type controls), whose record
// keeps its list position and index properties; the overlays only watch it
// for its destruction and leave all that alone.
std::unordered_map<HWND, std::shared_ptr<OverlayScrollRecord>>& Covered() {
  static std::unordered_map<HWND, std::shared_ptr<OverlayScrollRecord>> covered;
  return covered;
}

// When the covered control goes, its overlays go with it. While the parent
// is going itself (it is hidden first, then its children are destroyed one
// by one) a sibling is not destroyed from inside that: the overlays are
// asked to close once the destruction is over, and go with the parent
// before that. Either way they find no record from then on and paint
// nothing.
void CloseOverlays(OverlayScrollRecord& record, HWND control) {
  // IsWindowVisible needs the ancestors visible too, so a control destroyed under a merely hidden
  // parent also takes the posted path, and its overlays close when the message loop next runs.
  const bool parent_stays = IsWindowVisible(GetParent(control));
  // The list copies both handles before the loop starts. DestroyWindow sends WM_NCDESTROY at once,
  // and the overlay's procedure then clears its handle in this same record while the loop is
  // running.
  for (HWND overlay : {record.v_overlay, record.h_overlay}) {
    if (!overlay || !IsWindow(overlay)) continue;
    if (parent_stays) {
      DestroyWindow(overlay);
    } else {
      PostMessageW(overlay, WM_CLOSE, 0, 0);
    }
  }
  record.v_overlay = record.h_overlay = nullptr;
}

// The record is owned by both the map and the subclass's closure, so erasing the map entry from
// inside the closure does not free it under the running code. The pointer returned here, like that
// of FindOverlayScrollBars, must not be kept past the control's WM_NCDESTROY.
OverlayScrollRecord* WatchCoveredControl(HWND control) {
  auto record = std::make_shared<OverlayScrollRecord>();
  const win32::SubclassId id = win32::Subclass(control, [record](const win32::WindowMessage& m) {
    if (m.msg == WM_NCDESTROY) {
      CloseOverlays(*record, m.hwnd);
      Covered().erase(m.hwnd);
    }
    return win32::CallNext(m);
  });
  // Without the subclass nothing would erase the entry when the control dies, so the record enters
  // the map only once this has succeeded.
  if (!id) return nullptr;
  Covered()[control] = record;
  return record.get();
}

// Returns a reference, so callers can fill or clear the axis's slot as well as read it.
HWND& OverlayOf(OverlayScrollRecord& record, ScrollAxis axis) {
  return axis == ScrollAxis::kVertical ? record.v_overlay : record.h_overlay;
}
OverlayPartRects& PartsOf(OverlayScrollRecord& record, ScrollAxis axis) {
  return axis == ScrollAxis::kVertical ? record.v_parts : record.h_parts;
}
LONG ObjectOf(ScrollAxis axis) { return axis == ScrollAxis::kVertical ? OBJID_VSCROLL : OBJID_HSCROLL; }
bool HasScrollStyle(HWND control, ScrollAxis axis) {
  return axis == ScrollAxis::kVertical ? HasVerticalScrollStyle(control) : HasHorizontalScrollStyle(control);
}

LONG_PTR StyleOf(HWND window) { return window && IsWindow(window) ? GetWindowLongPtrW(window, GWL_STYLE) : 0; }

// In screen coordinates, as GetScrollBarInfo reports them.
RECT ScrollBarRect(HWND control, ScrollAxis axis) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  GetScrollBarInfo(control, ObjectOf(axis), &info);
  return info.rcScrollBar;
}

// The scroll bar's rectangle in the parent's client coordinates, where its
// sibling overlay is placed.
RECT ScrollBarRectInParent(HWND control, ScrollAxis axis) {
  RECT r = ScrollBarRect(control, axis);
  // Maps the rectangle as two corner points. With the parent's client origin at screen (400, 250),
  // a bar at (500, 300)-(517, 500) becomes (100, 50)-(117, 250).
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The track takes the control's tint colour.
ARGB BorderColorOf(HWND control) {
  // Read from the control's window properties at each paint and not cached, so a changed colour
  // shows at the next repaint.
  return ControlTint(static_cast<ColorRef>(NumberProperty(control, win32::property::kBackgroundColour)),
                     IndexProperty(control, win32::property::kBackgroundAlpha), SkinModuleOptions().control_alpha);
}

void PaintOverlay(HWND control, ScrollAxis axis, OverlayPart hot);

// m.hwnd is the overlay, while `control` is the captured handle of the covered control, which may
// be gone already. It therefore serves as a map key first, and is used as a window only once a
// record has been found.
LRESULT OverlayProcedure(HWND control, ScrollAxis axis, const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // the mouse belongs to the real bar beneath
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even when nothing is drawn: they validate the update region,
      // and without that WM_PAINT would keep coming back.
      BeginPaint(m.hwnd, &ps);
      // Only while this overlay is still its control's.
      if (OverlayScrollRecord* record = FindOverlayScrollBars(control); record && OverlayOf(*record, axis) == m.hwnd)
        PaintOverlay(control, axis, OverlayPart::kNone);
      EndPaint(m.hwnd, &ps);
      return 0;
    }
    case WM_NCDESTROY:
      if (OverlayScrollRecord* record = FindOverlayScrollBars(control)) {
        // Emptying the slot lets CreateOverlay make a new overlay should this one die before its
        // control. A window that is not the one on record leaves the slot alone.
        if (OverlayOf(*record, axis) == m.hwnd) OverlayOf(*record, axis) = nullptr;
      }
      break;
    default:
      break;
  }
  return win32::CallNext(m);
}

// Makes at most one live overlay per axis. Both axes share one record, so the second overlay
// reuses the subclass that the first put on the control. If a later step fails, the record stays
// with an empty slot and the next call goes on from there.
HWND CreateOverlay(HWND control, bool visible, ScrollAxis axis) {
  if (!control || !IsWindow(control)) return nullptr;
  if (FindSkinnedAncestorIndex(control) == 0) return nullptr;  // only a skinned window's controls
  OverlayScrollRecord* record = FindOverlayScrollBars(control);
  if (!record) record = WatchCoveredControl(control);
  if (!record) return nullptr;
  if (HWND made = OverlayOf(*record, axis)) return made;
  const HWND parent = GetParent(control);
  DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_DISABLED;
  RECT place{0, 0, 10, 10};
  if (visible) {
    style |= WS_VISIBLE;
    place = ScrollBarRectInParent(control, axis);
  }
  const int width = place.right - place.left, height = place.bottom - place.top;
  // The parent is the control's parent, not the control: a child window is clipped to the client
  // area and could not cover a scroll bar, which lies outside it.
  HWND overlay = CreateWindowExW(0, L"Static", L"", style, place.left, place.top, width, height, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  if (!overlay) return nullptr;
  // Without its subclass the window would be a plain Static lying over the bar, so it is destroyed
  // instead of returned.
  if (!win32::Subclass(overlay,
                       [control, axis](const win32::WindowMessage& m) { return OverlayProcedure(control, axis, m); })) {
    DestroyWindow(overlay);
    return nullptr;
  }
  SetPropW(overlay, win32::property::kCoveredControl, control);
  // HWND_TOP lifts the overlay above its siblings, the covered control among them, without
  // activating anything.
  SetWindowPos(overlay, HWND_TOP, place.left, place.top, width, height, SWP_NOACTIVATE);
  // Recorded last, so a failure above leaves the slot empty.
  OverlayOf(*record, axis) = overlay;
  return overlay;
}

// The normal look is only a faint outline and the glyph, with the track showing through. The hot
// look goes beneath these, and its outline adds to the normal one: black at 80 and then at 30
// covers about as much as a single line at 101 would.
void DrawArrow(GfxGraphics& g, const RectF& shape, GfxPointF from, GfxPointF to, bool hot, ArrowDirection direction,
               GfxPointF glyph) {
  GfxGraphicsPath path = RoundPath(shape, 1);
  if (hot) {
    FillSolid(g, path, C(kWhite, 180));
    FillLinear(g, path, from, to, C(SkinModuleOptions().accent_color, 20), C(SkinModuleOptions().accent_color, 80));
    Outline(g, path, C(kBlack, 80));
  }
  Outline(g, path, C(kBlack, 30));
  DrawPicture(g, ArrowGlyphPng(direction), glyph.x, glyph.y);
}

// The hot part is not stored anywhere: it holds for this one paint, and the next WM_PAINT, which
// passes kNone, draws the normal look again. Callers must pass it each time.
void PaintOverlay(HWND control, ScrollAxis axis, OverlayPart hot) {
  OverlayScrollRecord* record = FindOverlayScrollBars(control);
  if (!record) return;
  const HWND overlay = OverlayOf(*record, axis);
  if (!overlay || !IsWindow(overlay)) return;
  SCROLLBARINFO info{};
  // GetScrollBarInfo fails unless cbSize is set. Of the states it returns, entry 0 is that of the
  // whole bar and the later ones are those of its parts.
  info.cbSize = sizeof(info);
  if (!GetScrollBarInfo(control, ObjectOf(axis), &info)) return;
  // A disabled control's bar is unavailable too, whatever the bar reports.
  const ScrollBarReading bar{info.dxyLineButton, info.xyThumbTop, info.xyThumbBottom,
                             (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0 || !IsWindowEnabled(control)};
  // The size is the overlay's own, while the arrow and thumb measures are the real bar's. The two
  // match only as long as the overlay has been moved along with the bar.
  const RECT q = WindowRectOf(overlay);
  const int w = q.right - q.left, h = q.bottom - q.top;
  const OverlayShapes s = LayOutOverlayShapes(axis, w, h, bar, kArrowGlyphSize, kArrowGlyphSize);
  if (!s.paint) return;
  // Stored after the check above, so a bar that is not painted leaves the rectangles of the
  // previous paint in place for hit tests.
  PartsOf(*record, axis) = LayOutOverlayParts(axis, w, h, bar);
  const ArrowPair arrows = ArrowsAlong(axis == ScrollAxis::kHorizontal);
  PaintOverBackground(overlay, [&](GfxGraphics& g, int, int) {
    g.SetInterpolationMode(6);
    g.SetCompositingQuality(3);
    const ColorRef accent = SkinModuleOptions().accent_color;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    GfxSolidBrush track;
    // Track, sheen, thumb and arrows are layered in this order, each over the one before. A brush
    // that cannot be created costs only its own layer.
    if (track.Create(BorderColorOf(control))) g.FillRectangle(track, 0.0f, 0.0f, fw, fh);
    GfxLinearGradientBrush sheen;
    if (sheen.Create({0, 0}, {fw, 0}, C(kWhite, 40), C(kWhite, 80))) g.FillRectangle(sheen, 0.0f, 0.0f, fw, fh);
    if (s.thumb) {
      GfxGraphicsPath thumb = RoundPath(s.thumb_path, 2);
      if (hot == OverlayPart::kThumb) {
        FillSolid(g, thumb, C(kWhite, 100));
        FillLinear(g, thumb, s.thumb_from, s.thumb_to, C(accent, 20), C(accent, 80));
      } else {
        // The two gradients add up. At the start the second is fully transparent and only white at
        // 50 shows; at the end white at 150 covers accent at 50, leaving about 8% accent (50/255 x
        // 105/255).
        FillLinear(g, thumb, s.thumb_from, s.thumb_to, C(kWhite, 50), C(accent, 50));
        FillLinear(g, thumb, s.thumb_from, s.thumb_to, C(kWhite, 0), C(kWhite, 150));
      }
      Outline(g, thumb, C(kBlack, 60));
    }
    // A disabled bar has no hot look.
    DrawArrow(g, s.first_arrow, s.first_from, s.first_to, hot == OverlayPart::kFirstArrow && !bar.disabled,
              arrows.first, s.first_glyph);
    DrawArrow(g, s.second_arrow, s.second_from, s.second_to, hot == OverlayPart::kSecondArrow && !bar.disabled,
              arrows.second, s.second_glyph);
  });
}

OverlayPart HitTest(HWND control, ScrollAxis axis, LPARAM point) {
  OverlayScrollRecord* record = FindOverlayScrollBars(control);
  if (!record || !OverlayOf(*record, axis)) return OverlayPart::kNone;
  const RECT q = WindowRectOf(OverlayOf(*record, axis));
  const PackedPoint p = UnpackPoint(static_cast<long long>(point));
  // The stored rectangles start at the overlay's corner, so the screen position is made relative
  // to it: with the overlay at (-200, 50), a mouse at (-190, 80) is tested as (10, 30).
  return HitTestOverlayParts(PartsOf(*record, axis), p.x - q.left, p.y - q.top);
}

bool IsEditClass(HWND control) { return HasClassName(control, L"Edit") || HasClassName(control, L"RichEdit20A"); }

void ShowOverlay(HWND control, HWND overlay, ScrollAxis axis, int show_mode, bool edit) {
  if (!overlay) return;
  // Windows drops the style bit when it hides a bar, for instance because all the content fits.
  // The overlay then stays hidden until the style is back and this runs again.
  if (!HasScrollStyle(control, axis)) {
    if (IsWindowVisible(overlay)) ShowWindow(overlay, SW_HIDE);
    return;
  }
  // Edit boxes and mode -1 follow the control's own visible style; otherwise the mode alone
  // decides. A list with mode 1 is shown and with 0 or -2 hidden, while an edit box given 0 still
  // follows its style.
  const bool shown = edit || show_mode == -1 ? IsVisibleStyle(control) : show_mode > 0;
  ShowWindow(overlay, shown ? SW_SHOWNA : SW_HIDE);
}

// A hidden control's overlay keeps its old place and is moved by the first call after the control
// shows. Each move also raises the overlay to the top of its siblings again.
void MoveOverlay(HWND control, HWND overlay, ScrollAxis axis) {
  if (!overlay || !IsVisibleStyle(control)) return;
  const RECT r = ScrollBarRectInParent(control, axis);
  SetWindowPos(overlay, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
}

}  // namespace

HWND CreateOverlayVScrollBar(HWND control, bool visible) {
  return CreateOverlay(control, visible, ScrollAxis::kVertical);
}
HWND CreateOverlayHScrollBar(HWND control, bool visible) {
  return CreateOverlay(control, visible, ScrollAxis::kHorizontal);
}

OverlayScrollRecord* FindOverlayScrollBars(HWND control) {
  auto found = Covered().find(control);
  return found == Covered().end() ? nullptr : found->second.get();
}
int OverlayScrollRecordCount() { return static_cast<int>(Covered().size()); }

void PaintOverlayVScrollBar(HWND control, OverlayPart hot) { PaintOverlay(control, ScrollAxis::kVertical, hot); }
void PaintOverlayHScrollBar(HWND control, OverlayPart hot) { PaintOverlay(control, ScrollAxis::kHorizontal, hot); }

void PaintOverlayScrollBars(HWND control) {
  if (HasVerticalScrollStyle(control)) PaintOverlayVScrollBar(control);
  if (HasHorizontalScrollStyle(control)) PaintOverlayHScrollBar(control);
}

OverlayPart HitTestOverlayVScrollBar(HWND control, LPARAM point) {
  return HitTest(control, ScrollAxis::kVertical, point);
}
OverlayPart HitTestOverlayHScrollBar(HWND control, LPARAM point) {
  return HitTest(control, ScrollAxis::kHorizontal, point);
}

// The horizontal handle comes before the vertical one. A handle given here serves this call only
// and is not written to the record; an explicit nullptr leaves that axis untouched, while an
// omitted one falls back to the record. Without a record or handles nothing happens.
void PlaceOverlayScrollBars(HWND control, std::optional<HWND> h_overlay, std::optional<HWND> v_overlay,
                            std::optional<int> show_mode) {
  OverlayScrollRecord* record = FindOverlayScrollBars(control);
  const HWND v = v_overlay.value_or(record ? record->v_overlay : nullptr);
  const HWND h = h_overlay.value_or(record ? record->h_overlay : nullptr);
  const bool edit = IsEditClass(control);
  ShowOverlay(control, v, ScrollAxis::kVertical, show_mode.value_or(-1), edit);
  ShowOverlay(control, h, ScrollAxis::kHorizontal, show_mode.value_or(-1), edit);
  MoveOverlay(control, v, ScrollAxis::kVertical);
  MoveOverlay(control, h, ScrollAxis::kHorizontal);
}

bool HasVerticalScrollStyle(HWND window) { return (StyleOf(window) & WS_VSCROLL) != 0; }
bool HasHorizontalScrollStyle(HWND window) { return (StyleOf(window) & WS_HSCROLL) != 0; }
bool HasAnyScrollStyle(HWND window) { return (StyleOf(window) & (WS_VSCROLL | WS_HSCROLL)) != 0; }
// Tests the window's own bit, not its ancestors': a control inside a hidden parent still counts as
// visible here, so its overlays go on being placed.
bool IsVisibleStyle(HWND window) { return (StyleOf(window) & WS_VISIBLE) != 0; }

}  // namespace skin::core
