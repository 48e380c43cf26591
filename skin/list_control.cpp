/*
 * Gives list boxes, simple combos' lists, list views, tree views, address controls and date
 * pickers the skin's border, background and overlay scroll bars. AttachSkinToListControls finds
 * them among a parent's children, and Attach makes a record for each and routes its messages to
 * SkinListWindowProc. That procedure keeps hover, focus and scroll state in the record, then
 * mostly passes the message on to the control. The needs_repaint flag links the two halves: input,
 * scrolling and moves set it, and OnPaint reads it to choose how the next WM_PAINT is drawn.
 * Borders are painted separately, by PaintListBorder, which takes its state from the record unless
 * told otherwise.
 */
#include "skin/list_control.hpp"

#include <commctrl.h>

#include <memory>
#include <utility>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/combo_box.hpp"
#include "skin/container.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/control_records.hpp"
#include "skin/edit_box.hpp"
#include "skin/core/options.hpp"
#include "skin/overlay_scroll.hpp"
#include "skin/skin_button.hpp"
#include "skin/tree_view.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// Never deleted, so no destructor runs at process exit and a late message can still look up its
// record.
SkinFamily<SkinListRecord>& Records() {
  static auto* records = new SkinFamily<SkinListRecord>();
  return *records;
}

// The overlay scroll bars' own family, unless a test hands in others.
ListOverlayOperations OverlayFamilyOperations() {
  return {
      .create =
          [](HWND control, bool vertical, bool visible) {
            return vertical ? CreateOverlayVScrollBar(control, visible) : CreateOverlayHScrollBar(control, visible);
          },
      .place =
          [](HWND control, std::optional<bool> show) {
            // Three cases: true becomes mode 1, false becomes 0, and an empty `show` leaves the
            // mode unset so that only the placing is asked for.
            std::optional<int> mode;
            if (show) mode = *show ? 1 : 0;
            PlaceOverlayScrollBars(control, std::nullopt, std::nullopt, mode);
          },
      .paint =
          [](HWND control, bool vertical, int hot_part) {
            const auto hot = static_cast<OverlayPart>(hot_part);
            if (vertical) {
              PaintOverlayVScrollBar(control, hot);
            } else {
              PaintOverlayHScrollBar(control, hot);
            }
          },
      .hit_test =
          [](HWND control, bool vertical, LPARAM point) {
            return static_cast<int>(vertical ? HitTestOverlayVScrollBar(control, point)
                                             : HitTestOverlayHScrollBar(control, point));
          },
  };
}

// One set shared by all the lists. Any member may be empty in a set handed in, so callers test
// each one before using it.
ListOverlayOperations& Overlays() {
  static ListOverlayOperations operations = OverlayFamilyOperations();
  return operations;
}

LONG_PTR Style(HWND w) { return GetWindowLongPtrW(w, GWL_STYLE); }

// The overlays in the look of the given hot part (0: their normal look).
void PaintOverlays(const SkinListRecord& record, int hot_part, bool vertical = true, bool horizontal = true) {
  const ListOverlayOperations& ops = Overlays();
  if (!ops.paint) return;
  // Read afresh at each paint, because a control gains and loses its scroll bar styles as its
  // contents change. An overlay is painted only if the bar exists now and the overlay was made at
  // attachment.
  const LONG_PTR style = Style(record.Window());
  if (vertical && (style & WS_VSCROLL) && record.vscroll_overlay) ops.paint(record.Window(), true, hot_part);
  if (horizontal && (style & WS_HSCROLL) && record.hscroll_overlay) ops.paint(record.Window(), false, hot_part);
}

// Both overlays are made even when the control has no such bar yet; the style decides only whether
// they start visible. A visible list with WS_VSCROLL alone gets a shown vertical overlay and a
// hidden horizontal one.
void MakeOverlays(SkinListRecord& record) {
  const ListOverlayOperations& ops = Overlays();
  if (!ops.create) return;
  const LONG_PTR style = Style(record.Window());
  const bool visible = (style & WS_VISIBLE) != 0;
  record.vscroll_overlay = ops.create(record.Window(), true, visible && (style & WS_VSCROLL));
  record.hscroll_overlay = ops.create(record.Window(), false, visible && (style & WS_HSCROLL));
}

// Null means that nothing was attached now, whether the control already had a record or could not
// get one. Callers rely on this to do their first-time setup once.
SkinListRecord* Attach(int window_index, HWND control, ListKind kind, bool overlays) {
  if (Records().Find(control)) return nullptr;  // attached before
  SkinListRecord* record = Records().Attach(window_index, ControlFamily::kListControls, control, SkinListWindowProc);
  if (!record) return nullptr;  // no skinned window, or another thread's control keeps its own look
  record->kind = kind;
  if (overlays) MakeOverlays(*record);
  return record;
}

// Visits direct children only. Each search resumes after the child just handed out, so `each` must
// leave that window alive and in its place among its siblings.
template <class Each>
void ForEachChild(HWND parent, const wchar_t* cls, Each each) {
  for (HWND child = FindWindowExW(parent, nullptr, cls, nullptr); child;
       child = FindWindowExW(parent, child, cls, nullptr)) {
    each(child);
  }
}

bool Transparent() { return SkinModuleOptions().transparent_controls; }

LRESULT PaintIntoMemory(SkinListRecord& record, const win32::WindowMessage& m) {
  RECT rc{};
  GetClientRect(m.hwnd, &rc);
  HDC mem = PrepareControlPaintDc(m.hwnd);
  // Without a memory DC the control paints itself in its usual way.
  if (!mem) return win32::CallNext(m);
  win32::WindowDc wdc(m.hwnd);
  ExcludeChildrenFromClip(m.hwnd, wdc);
  // These controls accept a DC in wparam and draw there instead of calling BeginPaint, so the
  // update region is still pending afterwards.
  win32::CallNext({m.hwnd, WM_PAINT, reinterpret_cast<WPARAM>(mem), m.lparam});  // the control paints into mem
  // Drawn after the control's own paint, which would otherwise cover the dots.
  if (record.kind == ListKind::kIpAddress) DrawIpAddressDots(m.hwnd, mem);
  BitBlt(wdc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
  BlitBackgroundToControl(m.hwnd, mem);
  wdc.reset();
  ReleaseMemoryDc(mem);
  InvalidateVisibleChildren(m.hwnd);  // a header or edit field repaints over the new picture
  record.needs_repaint = false;
  // Nothing above has validated the window. The default handler does so through BeginPaint and
  // EndPaint; without it WM_PAINT would keep coming back.
  return DefWindowProcW(m.hwnd, WM_PAINT, m.wparam, m.lparam);
}

LRESULT OnPaint(SkinListRecord& record, const win32::WindowMessage& m) {
  PaintListBorder(m.hwnd);
  // A control whose window has no record counts as neither moving nor stale.
  const SkinWindowRecord* window = SkinRecordAt(IndexProperty(m.hwnd, win32::property::kWindowIndex));
  const ListPaintChoice choice = ChooseListPaint({.kind = record.kind,
                                                  .owner_drawn = IsOwnerDrawnListBox(m.hwnd),
                                                  .transparent = Transparent(),
                                                  .needs_repaint = record.needs_repaint,
                                                  .window_moving = window && window->moving,
                                                  .mouse_hovering = record.mouse_hovering,
                                                  .list_views_stale = window && window->list_views_stale});
  // Stored before the drawing starts, so that PaintIntoMemory can still clear the flag once its
  // picture is finished.
  record.needs_repaint = choice.needs_repaint;
  PAINTSTRUCT ps;
  switch (choice.paint) {
    case ListPaint::kFromComposite:
      BeginPaint(m.hwnd, &ps);
      PaintControlWithChildrenClipped(m.hwnd, false, false, ps.hdc);
      EndPaint(m.hwnd, &ps);
      return DefWindowProcW(m.hwnd, WM_PAINT, m.wparam, m.lparam);
    case ListPaint::kValidateOnly:
      // The pair marks the region as painted without drawing the list, so the system stops asking.
      BeginPaint(m.hwnd, &ps);
      EndPaint(m.hwnd, &ps);
      return DefWindowProcW(m.hwnd, WM_PAINT, m.wparam, m.lparam);
    case ListPaint::kIntoMemory:
      return PaintIntoMemory(record, m);
    case ListPaint::kTreePainter:
      // The painter takes only the window, so this pair serves to validate the region around it.
      BeginPaint(m.hwnd, &ps);
      PaintSkinTreeView(m.hwnd);
      EndPaint(m.hwnd, &ps);
      return 0;
    case ListPaint::kOwn:
      break;
  }
  return win32::CallNext(m);
}

void EnterHover(SkinListRecord& record, HWND control) {
  SkinWindowRecord* window = SkinRecordAt(IndexProperty(control, win32::property::kWindowIndex));
  if (!window) return;
  window->hover.hover_index = IndexProperty(control, win32::property::kOwnIndex);
  // Mouse moves arrive in a stream, so the border is repainted only when the hovered control
  // changes. The family is compared as well as the index: moving from control 2 of another family
  // to list 2 leaves the index equal but still needs a paint.
  if (window->hover.hover_index != window->hover.painted_index ||
      window->hover.family != HoverFamily::kListControls) {
    // Kept for later border paints, such as those from WM_PAINT, which pass no hover state of
    // their own.
    record.hovered = true;
    PaintListBorder(control, true);
    window->hover.painted_index = window->hover.hover_index;
    window->hover.family = HoverFamily::kListControls;
  }
}

}  // namespace

// Only sets the flags and invalidates nothing: the lists are redrawn at their next WM_PAINT.
// Family positions count from 1, and a window without a list record is skipped.
void MarkSkinListsForRepaint(int window_index) {
  SkinWindowRecord* window = SkinRecordAt(window_index);
  if (!window) return;
  const FamilyList& lists = window->Family(ControlFamily::kListControls);
  for (int i = 1; i <= lists.Count(); ++i) {
    if (SkinListRecord* record = Records().Find(lists.At(i).window)) record->needs_repaint = true;
  }
}

// Takes effect for every list at once, and an empty argument restores the real overlay family.
// Overlays already made are not made again.
void SetListOverlayOperations(std::optional<ListOverlayOperations> operations) {
  Overlays() = operations ? std::move(*operations) : OverlayFamilyOperations();
}

int SkinListRecordCount() { return Records().Count(); }

// The class is compared without regard to case, and the style bits are consulted only for a true
// ListBox, so a combo's ComboLBox never counts. A longer class name is cut to fit the buffer and
// cannot match; a failed call leaves it empty, with the same result.
bool IsOwnerDrawnListBox(HWND window) {
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  return lstrcmpiW(cls, L"ListBox") == 0 && IsOwnerDrawnListBoxStyle(static_cast<std::uint32_t>(Style(window)));
}

void StripListBorderStyles(HWND list) {
  const ListBorderStyles s = StripListBorderStyles(static_cast<std::uint32_t>(Style(list)),
                                                   static_cast<std::uint32_t>(GetWindowLongPtrW(list, GWL_EXSTYLE)));
  // The portable overload says whether the ordinary style needs writing; the extended style is
  // written back in either case.
  if (s.write_style) SetWindowLongPtrW(list, GWL_STYLE, static_cast<LONG_PTR>(s.style));
  SetWindowLongPtrW(list, GWL_EXSTYLE, static_cast<LONG_PTR>(s.ex_style));
}

// Can be called again for the same parent: controls that already have a record are passed over,
// and new ones are picked up.
void AttachSkinToListControls(int window_index, HWND parent) {
  if (!SkinModuleOptions().auto_attach_controls || !SkinRecordAt(window_index)) return;
  ForEachChild(parent, L"ListBox", [&](HWND list) { Attach(window_index, list, ListKind::kListBox, true); });
  ForEachChild(parent, L"ComboBox", [&](HWND combo) {
    // Only a simple combo holds its list as a child. A list that drops down belongs to the desktop
    // and is not found here.
    HWND list = FindWindowExW(combo, nullptr, L"ComboLBox", nullptr);
    if (!list || !SkinsComboListStyle(static_cast<std::uint32_t>(Style(list))) || FindSkinListRecord(list)) return;
    // Reached only for a list about to be attached, so a list that is not skinned keeps its own
    // border styles.
    StripListBorderStyles(list);
    Attach(window_index, list, ListKind::kComboList, false);
  });
  ForEachChild(parent, WC_LISTVIEWW, [&](HWND view) {
    if (!SkinsListViewStyle(static_cast<std::uint32_t>(Style(view))) || FindSkinListRecord(view)) return;
    // With no text background colour, the item text lets the picture behind it show through.
    if (Transparent()) SendMessageW(view, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
    Attach(window_index, view, ListKind::kListView, true);
  });
  ForEachChild(parent, WC_TREEVIEWW, [&](HWND tree) {
    if (FindSkinListRecord(tree)) return;
    // Mid grey: its three channels are equal, so the order of red and blue in a COLORREF makes no
    // difference.
    SendMessageW(tree, TVM_SETLINECOLOR, 0, static_cast<LPARAM>(0x808080));
    SkinListRecord* record = Attach(window_index, tree, ListKind::kTreeView, true);
    if (!record) return;
    SetNumberProperty(tree, win32::property::kBackgroundColour, -1);  // no tint behind the items
    SetNumberProperty(tree, win32::property::kBackgroundAlpha, 0);
    // The font and text colour are stored in the record at attachment, after the tree has its
    // record and before its first skinned paint.
    const ControlText font = GetControlFontInfo(tree);
    record->font_name = font.font_name;
    record->font_size = font.font_size;
    record->font_style = font.font_style;
    record->text_color = static_cast<ColorRef>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0));
  });
  ForEachChild(parent, WC_IPADDRESSW, [&](HWND ip) {
    // Its four fields are edit boxes of their own while controls are transparent.
    if (Attach(window_index, ip, ListKind::kIpAddress, false) && Transparent()) {
      AttachSkinToEditsAndCombos(window_index, ip);
    }
  });
  ForEachChild(parent, DATETIMEPICK_CLASSW,
               [&](HWND picker) { Attach(window_index, picker, ListKind::kDateTime, false); });
}

// A case that breaks lets the control handle the message after the skin's own work; a case that
// returns either replaces that handling or has already called CallNext to draw on top of its
// result.
LRESULT SkinListWindowProc(SkinListRecord& record, const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_CTLCOLOREDIT:  // the fields of an address control, a combo's edit excepted
    case WM_CTLCOLORSTATIC:
      if (auto answer = AnswerChildColourMessage(m)) return *answer;
      break;
    case WM_MOUSEMOVE: {
      // The casts to short keep the sign: while the mouse is captured, a point left of or above
      // the control is negative.
      record.mouse_x = static_cast<short>(LOWORD(m.lparam));
      record.mouse_y = static_cast<short>(HIWORD(m.lparam));
      TrackMouseLeave(m.hwnd);
      EnterHover(record, m.hwnd);
      // A move in the client area means the pointer is off the scroll bars, so a part still shown
      // hot goes back to its normal look.
      if (record.overlay_hot_part > 0) {
        PaintOverlays(record, 0);
        record.overlay_hot_part = 0;
      }
      break;
    }
    case WM_MOUSEHOVER:
      record.mouse_hovering = true;
      break;
    case WM_MOUSELEAVE:
      record.mouse_hovering = false;
      // -1,-1 stands for no position.
      record.mouse_x = record.mouse_y = -1;
      ForgetPaintedHover(m.hwnd);
      record.hovered = false;
      PaintListBorder(m.hwnd, false);
      if (record.overlay_hot_part > 0) {
        PaintOverlays(record, 0);
        record.overlay_hot_part = 0;
      }
      break;
    case WM_SHOWWINDOW:
      // Passes the coming visibility, whereas WM_WINDOWPOSCHANGED below passes none and only has
      // the overlays follow the control.
      if (Overlays().place) Overlays().place(m.hwnd, m.wparam != 0);
      break;
    case WM_WINDOWPOSCHANGING:
      MarkContainerBackgroundStale(m.hwnd);
      break;
    case WM_WINDOWPOSCHANGED:
      if (Overlays().place) Overlays().place(m.hwnd, std::nullopt);
      record.needs_repaint = true;
      break;
    case WM_MOVE:
      // A transparent control shows what lies behind it, and that differs at the new place.
      if (Transparent()) InvalidateRect(m.hwnd, nullptr, TRUE);
      break;
    case WM_ERASEBKGND:
      // SetBkMode returns the previous mode, which is nonzero on success, so the system takes the
      // background as erased and fills nothing.
      if (ListErasesTransparent(Transparent(), IsOwnerDrawnListBox(m.hwnd)))
        return SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      break;
    case WM_PAINT:
      return OnPaint(record, m);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Updated first, because PaintListBorder reads the focus from the record.
      record.focused = m.msg == WM_SETFOCUS;
      PaintListBorder(m.hwnd);
      break;
    case WM_SETTEXT:
    case WM_KEYUP:
      record.needs_repaint = true;
      break;
    case WM_KEYDOWN:
      record.needs_repaint = true;
      // The range covers the four arrow keys, 0x25 to 0x28.
      if (m.wparam >= VK_LEFT && m.wparam <= VK_DOWN) PaintOverlays(record, 0);
      break;
    case WM_NCPAINT: {
      // The control's own frame and scroll bars first, the skinned border over them.
      LRESULT result = win32::CallNext(m);
      PaintListBorder(m.hwnd);
      // The call above has just drawn the system's bars, so the overlays go back on top in their
      // normal look.
      if (Style(m.hwnd) & (WS_VSCROLL | WS_HSCROLL)) PaintOverlays(record, 0);
      return result;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL: {
      record.needs_repaint = true;
      if (Transparent()) InvalidateRect(m.hwnd, nullptr, TRUE);
      LRESULT result = win32::CallNext(m);
      // Comes after the control has scrolled, since it redraws its own bar while doing so.
      // WM_VSCROLL repaints only the vertical overlay, WM_HSCROLL only the horizontal one, and the
      // wheel both. The hot part is kept.
      PaintOverlays(record, record.overlay_hot_part, m.msg != WM_HSCROLL, m.msg != WM_VSCROLL);
      return result;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCMOUSEMOVE: {
      const ListOverlayOperations& ops = Overlays();
      const LONG_PTR style = Style(m.hwnd);
      // For these messages wparam is the hit-test code, so at most one of the two flags is true.
      // That is why `vertical` alone can name the bar in the calls below.
      const bool vertical = m.wparam == HTVSCROLL && (style & WS_VSCROLL) && record.vscroll_overlay;
      const bool horizontal = m.wparam == HTHSCROLL && (style & WS_HSCROLL) && record.hscroll_overlay;
      if ((vertical || horizontal) && ops.hit_test && ops.paint) {
        const int part = ops.hit_test(m.hwnd, vertical, m.lparam);
        // A press shows its part without recording it; only moves change the hot part that later
        // repaints use.
        if (m.msg == WM_NCMOUSEMOVE) record.overlay_hot_part = part;
        ops.paint(m.hwnd, vertical, part);
      } else if (m.msg == WM_NCMOUSEMOVE && record.overlay_hot_part > 0) {
        PaintOverlays(record, 0);
        record.overlay_hot_part = 0;
      }
      // The message still goes on to the control, which does the actual scrolling.
      break;
    }
    // The pointer can leave the window straight from a scroll bar with no client move in between,
    // so the hot part is cleared here too.
    case WM_NCMOUSELEAVE:
      if (record.overlay_hot_part > 0) {
        PaintOverlays(record, 0);
        record.overlay_hot_part = 0;
      }
      break;
    default:
      break;
  }
  return win32::CallNext(m);
}

// Paints the ring between the window's edge and its client area, on the screen and in the window's
// composed background. A state left empty comes from the record: the hover calls pass true or
// false, while focus and paint calls pass nothing.
void PaintListBorder(HWND control, std::optional<bool> hovered, std::optional<bool> focused) {
  SkinListRecord* record = FindSkinListRecord(control);
  if (!record) return;
  RECT outer{};
  GetWindowRect(control, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  if (width <= 0 || height <= 0) return;
  // A drop-down list, or a control without a border style, shows none.
  if (record->kind == ListKind::kComboList || GetEditBorderKind(control) == EditBorderKind::kNone) return;
  // In window coordinates, like everything drawn below, so that it can be cut out of a picture of
  // the whole window.
  const RECT c = GetClientRectInWindow(control);
  HDC mem = PaintParentBackground(control, {0, 0, width, height});
  if (!mem) return;
  {
    using namespace graphics;
    // The graphics object ends with this block, so its drawing is finished before GDI writes into
    // the same DC.
    GfxGraphics g;
    if (g.FromHdc(mem)) {
      const float cw = static_cast<float>(c.right - c.left), ch = static_cast<float>(c.bottom - c.top);
      g.SetClipRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
      // Mode 3 is GDI+'s xor. The client lies inside the clip just set, so xor removes it: with a
      // 100x80 window and a client from 2,2 to 98,78, a ring two pixels wide remains.
      g.SetClipRect(static_cast<float>(c.left), static_cast<float>(c.top), cw, ch, 3);  // the frame ring
      // With transparent controls the ring is the parent's background under a white wash of the
      // configured strength; otherwise it is solid white.
      if (Transparent()) {
        GfxSolidBrush wash;
        const auto alpha = static_cast<std::uint8_t>(SkinModuleOptions().control_alpha);
        if (wash.Create(ColorRefToArgb(0xFFFFFF, alpha)))
          g.FillRectangle(wash, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
      } else {
        g.Clear(0xFFFFFFFF);
      }
      g.ResetClip();
      GfxPen pen;
      // The one-pixel rectangle ends at width - 1 and height - 1, the last column and row. At the
      // full width and height its right and bottom sides would fall outside the bitmap.
      if (pen.Create(ListBorderArgb(hovered.value_or(record->hovered), focused.value_or(record->focused),
                                    SkinModuleOptions().accent_color),
                     1.0f))
        g.DrawRectangle(pen, 0.0f, 0.0f, static_cast<float>(width - 1), static_cast<float>(height - 1));
    }
  }
  // The client area in the key colour, written by GDI so that its pixels
  // match the key exactly (GDI+ would give them an alpha byte): only the
  // ring reaches the screen and the composition.
  FillKeyColour(mem, c);
  {
    // A DC for the whole window, since an ordinary client DC could not reach the border.
    win32::WindowDc d = win32::WindowDc::Whole(control);
    // Keeps the control's own client pixels out of reach of the copy, whatever the picture holds
    // there.
    ExcludeClipRect(d, c.left, c.top, c.right, c.bottom);
    TransparentBlt(d, 0, 0, width, height, mem, 0, 0, width, height, kSkinKeyColour);
    CopyControlToWindowBackground(control, mem, kSkinKeyColour, false);
  }
  // No path returns between obtaining this DC and here, so it is released exactly once.
  ReleaseMemoryDc(mem);
}

}  // namespace skin::core
