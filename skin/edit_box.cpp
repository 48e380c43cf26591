/*
 * Subclasses edit controls so that they show the skinned picture behind them and a frame ring of
 * their own. AttachSkinEdit puts EditProcedure on an edit; the procedure keeps the focus and press
 * flags in the edit's record, repaints the overlay scroll bars and calls the painters. Those take
 * the parent's picture in a memory DC, wash it with the control's colour, copy it to the screen
 * and, for the frame, also into the composition of the skinned window. Several helpers work on any
 * control handle and need no edit record.
 */
#include "skin/edit_box.hpp"

#include <utility>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/control_records.hpp"
#include "skin/core/options.hpp"
#include "skin/core/radio_check.hpp"
#include "skin/overlay_scroll.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// The ground of the frame ring while transparent controls are off.
constexpr Argb kOpaqueWhite = 0xFFFFFFFFu;

// Made on first use and never destroyed, so an edit that goes late in the process's exit still
// finds the table.
SkinFamily<SkinEditRecord>& Edits() {
  static auto* records = new SkinFamily<SkinEditRecord>();
  return *records;
}

LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

// The scroll bars the edit has by style, in its window coordinates: the
// frame picture leaves them out on screen and in the composition, where
// their overlays' pictures stay.
std::vector<RECT> ScrollBarRects(HWND edit) {
  std::vector<RECT> rects;
  const RECT outer = WindowRectOf(edit);
  const std::pair<LONG_PTR, LONG> bars[] = {{WS_VSCROLL, OBJID_VSCROLL}, {WS_HSCROLL, OBJID_HSCROLL}};
  for (auto [style, id] : bars) {
    // A bar counts when the style asks for it and the system can report it; one that fails either
    // test is left out of the list.
    if (!(Style(edit) & style)) continue;
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (!GetScrollBarInfo(edit, id, &info)) continue;
    RECT r = info.rcScrollBar;
    // The system reports the bar in screen coordinates. For an edit at (100, 50), a bar whose left
    // edge is at 283 is moved to 183.
    OffsetRect(&r, -outer.left, -outer.top);
    rects.push_back(r);
  }
  return rects;
}

// The overlays in their normal look (a combo box's own edit has none).
void RepaintOverlays(HWND edit) {
  if (FindOverlayScrollBars(edit)) PaintOverlayScrollBars(edit);
}

// Cases that break pass the message on to the edit at the end. Cases that return have either
// passed it on themselves or answered it, and must not let it through a second time.
LRESULT EditProcedure(SkinEditRecord& e, const win32::WindowMessage& m) {
  const ModuleOptions& options = SkinModuleOptions();
  HWND edit = m.hwnd;
  switch (m.msg) {
    case WM_SETTEXT:
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL:
    case WM_NCLBUTTONDOWN:
    case WM_NCMOUSELEAVE:
      // Before the edit scrolls: a pressed part shows no pressed look.
      RepaintOverlays(edit);
      break;
    case WM_NCMOUSEMOVE:
      if (const OverlayScrollRecord* overlays = FindOverlayScrollBars(edit)) {
        // An overlay may outlast the scroll style it was made for, so both are checked before it
        // is painted with the part under the mouse.
        if (overlays->v_overlay && HasVerticalScrollStyle(edit))
          PaintOverlayVScrollBar(edit, HitTestOverlayVScrollBar(edit, m.lparam));
        if (overlays->h_overlay && HasHorizontalScrollStyle(edit))
          PaintOverlayHScrollBar(edit, HitTestOverlayHScrollBar(edit, m.lparam));
      }
      break;
    case WM_WINDOWPOSCHANGED:
      if (FindOverlayScrollBars(edit)) PlaceOverlayScrollBars(edit);
      break;
    case WM_DESTROY:
      DeleteColourBrush(edit);
      break;
    case WM_MOUSEMOVE: {
      HoverMarks* hover = TrackHover(edit);
      if (!hover) break;
      HoverMarks& marks = *hover;
      const int index = IndexProperty(edit, win32::property::kOwnIndex);
      const auto parent = reinterpret_cast<std::uintptr_t>(GetParent(edit));
      marks.hover_index = index;
      // WM_MOUSEMOVE comes in a stream. The marks written after painting tell the next message
      // which edit already has its hover look, so the frame is not redrawn at every move.
      if (EditNeedsHoverPaint(marks, index, parent)) {
        PaintEditFrame(edit, e.focused, true);
        marks.painted_index = index;
        marks.family = HoverFamily::kEdits;
        marks.parent = parent;
      }
      if (e.pressed) RepaintOverlays(edit);  // a selection dragged with the mouse scrolls
      break;
    }
    case WM_MOUSELEAVE:
      // The mark is dropped along with the look, so the next time the mouse enters the frame is
      // painted as hovered again.
      ForgetPaintedHover(edit);
      PaintEditFrame(edit, e.focused, false);
      break;
    case WM_SHOWWINDOW:
      if (FindOverlayScrollBars(edit)) PlaceOverlayScrollBars(edit);
      // An edit with its own border colour shows and hides its companion with it.
      if (NumberProperty(edit, win32::property::kFrameShown) == 1) {
        ShowWindow(reinterpret_cast<HWND>(GetPropW(edit, win32::property::kFrameWindow)),
                   m.wparam ? SW_SHOWNA : SW_HIDE);
      }
      break;
    case WM_WINDOWPOSCHANGING:  // a container behind it repaints in full
      MarkContainerBackgroundStale(edit);
      break;
    case WM_MOVE:
      // The background shown depends on where the edit stands over the skinned picture, so after a
      // move the old pixels no longer match.
      if (options.transparent_controls) InvalidateRect(edit, nullptr, TRUE);
      if (FindOverlayScrollBars(edit)) PlaceOverlayScrollBars(edit);
      break;
    case WM_ERASEBKGND:
      // Answering 1 keeps the edit's own erase from covering the washed picture. With transparent
      // controls off the message goes on as usual.
      if (EraseWithWashedBackground(m)) return 1;
      break;
    case WM_PAINT:
      PaintEditFrame(edit, e.focused, false);
      return PaintThenStoreInComposition(m);
    case WM_SETFOCUS:
      e.focused = true;
      break;
    case WM_KILLFOCUS:
      // The flag is cleared before anything is repainted, since the WM_PAINT that follows the
      // invalidation takes the focus look from the record.
      e.focused = false;
      // The edit inside a combo box has just its frame redrawn at once; other edits are
      // invalidated whole, and their WM_PAINT draws the frame too.
      if (HasClassName(GetParent(edit), L"ComboBox")) {
        PaintEditFrame(edit, false, false);
      } else {
        InvalidateRect(edit, nullptr, TRUE);
      }
      break;
    case WM_LBUTTONDOWN:
      e.pressed = true;
      if (options.transparent_controls && !(Style(edit) & (WS_VSCROLL | WS_HSCROLL)))
        InvalidateRect(edit, nullptr, TRUE);
      break;
    case WM_LBUTTONUP:
      e.pressed = false;
      break;
    case WM_VSCROLL:
    case WM_HSCROLL: {
      // The edit scrolls first, so the overlays below are drawn for the new position. The picture
      // behind the text does not scroll with it, so the whole client area is painted anew.
      const LRESULT result = win32::CallNext(m);
      if (options.transparent_controls) InvalidateRect(edit, nullptr, TRUE);
      if (const OverlayScrollRecord* overlays = FindOverlayScrollBars(edit)) {
        if (m.msg == WM_VSCROLL && overlays->v_overlay && HasVerticalScrollStyle(edit)) PaintOverlayVScrollBar(edit);
        if (m.msg == WM_HSCROLL && overlays->h_overlay && HasHorizontalScrollStyle(edit)) PaintOverlayHScrollBar(edit);
      }
      return result;
    }
    case WM_NCPAINT: {
      // The default frame and scroll bars first, then the skin's ring over
      // the frame (the scroll bars stay out of it); the other order would
      // leave the system's edge on top.
      const LRESULT result = DefWindowProcW(edit, WM_NCPAINT, 1, m.lparam);
      PaintEditFrame(edit, e.focused, false);
      return result;
    }
    default:
      break;
  }
  return win32::CallNext(m);
}

}  // namespace

// Collects the frame and background properties of the control and leaves the choice among them to
// ControlFrameArgb; `default_alpha` is for the case where they settle nothing.
Argb ControlFrameColour(HWND control, int default_alpha) {
  const FrameColourProperties p{IndexProperty(control, win32::property::kFrameShown),
                                static_cast<ColorRef>(NumberProperty(control, win32::property::kFrameColour)),
                                IndexProperty(control, win32::property::kFrameAlpha),
                                static_cast<ColorRef>(NumberProperty(control, win32::property::kBackgroundColour)),
                                IndexProperty(control, win32::property::kBackgroundAlpha)};
  return ControlFrameArgb(p, default_alpha);
}

EditBorderKind GetEditBorderKind(HWND window) {
  return EditBorderKindOf(static_cast<std::uint32_t>(Style(window)),
                          static_cast<std::uint32_t>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
}

// Any message may be passed in. False means nothing was done and the caller still has to pass the
// message on.
bool EraseWithWashedBackground(const win32::WindowMessage& m, std::optional<int> alpha) {
  if (m.msg != WM_ERASEBKGND || !SkinModuleOptions().transparent_controls) return false;
  // Text drawn later on this DC then leaves the washed picture visible between its letters.
  SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
  PaintEditClientBackground(m.hwnd, reinterpret_cast<HDC>(m.wparam), alpha);
  return true;
}

LRESULT PaintThenStoreInComposition(const win32::WindowMessage& m) {
  // The control has to paint first; storing before that would keep the picture from before this
  // message.
  const LRESULT result = win32::CallNext(m);
  BlitBackgroundToControl(m.hwnd, win32::WindowDc(m.hwnd));
  return result;
}

void DeleteColourBrush(HWND child) {
  // The property is removed as the handle is taken, so a second call finds none and the same brush
  // cannot be deleted twice. The local object deletes it on return.
  win32::Brush taken_back(static_cast<HBRUSH>(RemovePropW(child, win32::property::kBackgroundBrush)));
}

void FillKeyColour(HDC dc, const RECT& area) { win32::FillSolid(dc, area, kSkinKeyColour); }

void SetControlTextColours(HWND control) {
  SetNumberProperty(control, win32::property::kTextColour, 0);
  SetNumberProperty(control, win32::property::kDisabledTextColour, kDisabledTextColor);
}

// Index 0 means the property is absent, and the control's own index is tried instead. Without a
// record or a composition picture nothing is copied.
void CopyControlToWindowBackground(HWND control, HDC picture, COLORREF key, bool use_common_index) {
  INT_PTR index =
      NumberProperty(control, use_common_index ? win32::property::kCommonWindowIndex : win32::property::kWindowIndex);
  if (index == 0) index = NumberProperty(control, win32::property::kOwnIndex);
  const SkinWindowRecord* record = SkinRecordAt(static_cast<int>(index));
  if (!record || !record->composite_dc) return;
  const RECT r = GetWindowRectInSkinWindow(control);
  HDC composition = record->composite_dc;
  // The control's visible children are cut out of the clip, so their pixels in the composition
  // survive this copy.
  ExcludeVisibleChildrenFromClip(control, composition);
  const int width = r.right - r.left, height = r.bottom - r.top;
  // Source and target have the same size, so no pixel is blended by scaling and the key colour
  // still matches exactly.
  TransparentBlt(composition, r.left, r.top, width, height, picture, 0, 0, width, height, key);
  // The composition DC is shared by the window's controls; a clip left on it would cut off what is
  // drawn there next.
  SelectClipRgn(composition, nullptr);
}

// The caller owns the DC returned and must give it back with ReleaseMemoryDc. Its origin is the
// client area's corner, which is why the wash starts at (0, 0).
HDC PaintWashedClientBackground(HWND control, std::optional<int> alpha) {
  const RECT c = GetClientRectInWindow(control);
  HDC memory = PaintParentBackground(control, c);
  if (!memory) return nullptr;
  graphics::GfxGraphics g;
  graphics::GfxSolidBrush wash;
  // A given alpha replaces the module's control alpha as the default. If the graphics or the brush
  // cannot be made, the background is returned without its wash.
  if (g.FromHdc(memory) && wash.Create(ControlFrameColour(control, alpha.value_or(SkinModuleOptions().control_alpha))))
    g.FillRectangle(wash, 0.0f, 0.0f, static_cast<float>(c.right - c.left), static_cast<float>(c.bottom - c.top));
  return memory;
}

void PaintEditClientBackground(HWND control, HDC dc, std::optional<int> alpha) {
  const RECT c = GetClientRectInWindow(control);
  const int width = c.right - c.left, height = c.bottom - c.top;
  HDC memory = PaintWashedClientBackground(control, alpha);
  if (!memory) return;
  // A DC passed in is taken to have its origin at the client corner. The window's own DC starts at
  // the outer corner, so there the picture is shifted: a client area 2 pixels in from each edge
  // lands at (2, 2).
  if (dc) {
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  } else {
    BitBlt(win32::WindowDc::Whole(control), c.left, c.top, width, height, memory, 0, 0, SRCCOPY);
  }
  ReleaseMemoryDc(memory);
}

// Works on a picture of the whole window, from which first the screen and then the composition
// receive the ring around the client area. When the parent's background cannot be had, nothing is
// painted.
void PaintEditFrame(HWND edit, std::optional<bool> focused, bool hovered) {
  const SkinEditRecord* record = FindSkinEdit(edit);
  // A given focus wins over the record. Without either, as for an edit that is not attached, the
  // frame is drawn unfocused.
  const bool focus = focused.value_or(record && record->focused);
  const RECT outer = WindowRectOf(edit);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  const RECT c = GetClientRectInWindow(edit);
  const float cw = static_cast<float>(c.right - c.left), ch = static_cast<float>(c.bottom - c.top);
  HDC memory = PaintParentBackground(edit, {0, 0, w, h});
  if (!memory) return;
  const ModuleOptions& options = SkinModuleOptions();
  graphics::GfxGraphics g;
  if (g.FromHdc(memory)) {
    // Only the ring outside the client area is drawn on.
    g.SetClipRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0);
    // The client area lies within the window, so xor leaves the ring: for a 100 x 24 window with a
    // client area of 96 x 20 at (2, 2), a band 2 pixels wide.
    g.SetClipRect(static_cast<float>(c.left), static_cast<float>(c.top), cw, ch, 3);
    if (options.transparent_controls) {
      graphics::GfxSolidBrush wash;
      if (wash.Create(ControlFrameColour(edit, options.control_alpha)))
        g.FillRectangle(wash, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    } else {
      g.Clear(kOpaqueWhite);
    }
    for (const BorderLine& line :
         EditBorderLines(GetEditBorderKind(edit), focus, hovered, w, h, options.accent_color)) {
      graphics::GfxPen pen;
      if (pen.Create(line.color, 1.0f))
        g.DrawRectangle(pen, line.rect.x, line.rect.y, line.rect.width, line.rect.height);
    }
  }
  // The GDI+ graphics is ended here because plain GDI calls read and fill the same DC from now on.
  g.Delete();
  const std::vector<RECT> bars = ScrollBarRects(edit);
  {
    win32::WindowDc window_dc = win32::WindowDc::Whole(edit);
    // Leaving the client area and the bars out of the clip lets the whole picture be copied in one
    // call without touching the text or the scroll bars.
    ExcludeClipRect(window_dc, c.left, c.top, c.right, c.bottom);
    for (const RECT& r : bars) ExcludeClipRect(window_dc, r.left, r.top, r.right, r.bottom);
    BitBlt(window_dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
  }
  // Only the frame goes into the window's composition: the client area and
  // the scroll bars are keyed out.
  FillKeyColour(memory, c);
  for (const RECT& r : bars) FillKeyColour(memory, r);
  CopyControlToWindowBackground(edit, memory, kSkinKeyColour, false);
  ReleaseMemoryDc(memory);
}

// An edit already attached returns its record whatever `window_index` says; it is not moved to
// another window's list. The text colours are set at the first attachment alone, so attaching
// again does not undo colours changed since.
SkinEditRecord* AttachSkinEdit(int window_index, HWND edit) {
  if (SkinEditRecord* known = FindSkinEdit(edit)) return known;
  SkinEditRecord* record = Edits().Attach(window_index, ControlFamily::kEdits, edit, EditProcedure);
  if (record) SetControlTextColours(edit);
  return record;
}

// Searches the list of one skinned window, unlike FindSkinEdit, which needs just the handle. An
// index without a record gives 0 as well.
int FindSkinEditIndex(int window_index, HWND edit) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  return record ? record->Family(ControlFamily::kEdits).Find(edit) : 0;
}

SkinEditRecord* FindSkinEdit(HWND edit) { return Edits().Find(edit); }

int SkinEditRecordCount() { return Edits().Count(); }

}  // namespace skin::core
