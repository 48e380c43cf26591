/*
 * Runs every registered control through one window procedure that lets the control draw itself and
 * then shows the skinned picture wherever it drew its background colour. Attaching makes the
 * record with its font, kind and colour key. Mouse, size and erase messages raise the record's
 * repaint flag, and WM_PAINT then takes one of three ways: toolbar, handed DC or screen. The last
 * two build the finished look in memory DCs, copy it to the screen and store it in the window's
 * composition.
 */
#include "skin/common_control.hpp"

#include <commctrl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/control_records.hpp"
#include "skin/core/combo_layout.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/skin_button.hpp"
#include "skin/toolbar.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kDropButtonFrame = 1;

SkinFamily<SkinCommonControlRecord>& CommonControls() {
  static auto* records = new SkinFamily<SkinCommonControlRecord>();
  return *records;
}

bool IsToolbar(HWND window) { return HasClassName(window, TOOLBARCLASSNAMEW); }

// Controls that paint themselves into the DC a WM_PAINT hands them.
bool PaintsIntoGivenDc(HWND control) {
  for (const wchar_t* name :
       {L"SysMonthCal32", L"SysTabControl32", L"msctls_statusbar32", L"Button", L"msctls_trackbar32"}) {
    if (HasClassName(control, name)) return true;
  }
  return false;
}

RECT ClientRectOf(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  return client;
}

// A registered memory DC of the given size, all in one colour.
HDC SolidMemoryDc(int width, int height, COLORREF color) {
  // Pixels the control leaves untouched keep this colour, so a later TransparentBlt with the same
  // key drops them. The caller releases the DC.
  HDC dc = CreateRegisteredMemoryDc(width, height);
  if (!dc) return nullptr;
  win32::FillSolid(dc, {0, 0, width, height}, color);
  return dc;
}

void ToolbarPaint(SkinCommonControlRecord& r, HWND toolbar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(toolbar, &ps);
  // Read only after BeginPaint, which may send WM_ERASEBKGND, and that can raise the flag.
  if (r.needs_full_repaint) {
    PaintSkinToolbar(toolbar);
  } else {
    RestoreToolbarFromComposite(toolbar, dc);
  }
  EndPaint(toolbar, &ps);
}

// The control paints itself into a picture over the background; laid over
// the tinted background with its own background (or, for the drop-button
// frame, white) left out, it goes to the screen and into the composition.
LRESULT PaintIntoGivenDc(const SkinCommonControlRecord& r, const win32::WindowMessage& m) {
  HWND control = m.hwnd;
  const RECT client = ClientRectOf(control);
  if (client.right <= 0 || client.bottom <= 0) return win32::CallNext(m);
  HDC drawn = PaintBackgroundBehindClient(control);
  if (!drawn) return win32::CallNext(m);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(control, &ps);
  win32::WindowMessage into_picture = m;
  into_picture.wparam = reinterpret_cast<WPARAM>(drawn);
  const LRESULT result = win32::CallNext(into_picture);
  // With the frame only white drops out, so the control's own face stays visible inside the ring.
  COLORREF key = r.background_color;
  if (r.kind == kDropButtonFrame) {
    PaintDropButtonFrame(control, drawn);
    key = kWhite;
  }
  if (HDC picture = PrepareControlPaintDc(control)) {
    TransparentBlt(picture, 0, 0, client.right, client.bottom, drawn, 0, 0, client.right, client.bottom, key);
    BitBlt(dc, 0, 0, client.right, client.bottom, picture, 0, 0, SRCCOPY);
    BlitBackgroundToControl(control, picture);
    ReleaseMemoryDc(picture);
  }
  ReleaseMemoryDc(drawn);
  EndPaint(control, &ps);
  return result;
}

// The control paints its update rectangle u: on the screen (it validates u
// itself) or into the DC it is handed (u stays invalid). What it drew in
// other colours than its background is laid over the background behind u,
// which goes back to the screen and into the composition at u.
LRESULT PaintOverScreen(const SkinCommonControlRecord& r, const win32::WindowMessage& m) {
  HWND control = m.hwnd;
  RECT u{};
  // A WM_PAINT sent with nothing to update has no rectangle to build pictures for, so the control
  // answers it alone.
  if (!GetUpdateRect(control, &u, FALSE) || u.right <= u.left || u.bottom <= u.top) return win32::CallNext(m);
  const int width = u.right - u.left, height = u.bottom - u.top;
  HDC look = PaintBackgroundBehindClient(control, u);
  HDC handed = SolidMemoryDc(width, height, r.background_color);
  if (!look || !handed) {
    ReleaseMemoryDc(look);
    ReleaseMemoryDc(handed);
    return win32::CallNext(m);
  }
  win32::WindowDc screen(control);
  // With u.left = 40, client x 78 lands at x 38 of the picture, which is only as large as u.
  SetViewportOrgEx(handed, -u.left, -u.top, nullptr);  // the control draws in client coordinates
  win32::WindowMessage into_picture = m;
  into_picture.wparam = reinterpret_cast<WPARAM>(handed);
  const LRESULT result = win32::CallNext(into_picture);
  // Source coordinates of a blit pass through this origin too, so it must be zero again before the
  // picture is read from (0, 0).
  SetViewportOrgEx(handed, 0, 0, nullptr);
  RECT left_over{};
  // A control that called BeginPaint has emptied its update region; one that drew into the handed
  // DC has left it as it was.
  const bool painted_on_screen = !GetUpdateRect(control, &left_over, FALSE);
  if (painted_on_screen) {
    TransparentBlt(look, 0, 0, width, height, screen, u.left, u.top, width, height, r.background_color);
  } else {
    TransparentBlt(look, 0, 0, width, height, handed, 0, 0, width, height, r.background_color);
  }
  BitBlt(screen, u.left, u.top, width, height, look, 0, 0, SRCCOPY);
  InvalidateVisibleChildren(control);
  BlitClientPartToComposite(control, look, u);
  ReleaseMemoryDc(handed);
  ReleaseMemoryDc(look);
  screen.reset();
  PAINTSTRUCT ps;
  // Validates what a control drawing into the handed DC left invalid; otherwise Windows would keep
  // sending WM_PAINT.
  BeginPaint(control, &ps);
  EndPaint(control, &ps);
  return result;
}

// The ring, its outline and the drop box on a w x h picture.
void DrawDropButtonFrame(HDC dc, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  graphics::GfxGraphics g;
  graphics::GfxGraphicsPath whole;
  if (!g.FromHdc(dc) || !whole.Create() || !whole.AddRectangle(0, 0, w, h)) return;
  graphics::GfxPen pen;
  // The ring: cleared white, inside a dark outline and a faint second line.
  g.SetClipPath(whole, 0);
  // Mode 3 is GDI+'s XOR: the inner rectangle lies in both shapes and drops out of the clip. At
  // 120 x 30 that is (3, 3)-(117, 27), leaving a band three pixels wide for the clear and both
  // outlines.
  g.SetClipRect(3, 3, w - 6, h - 6, 3);
  g.Clear(ColorRefToArgb(kWhite));
  // Black at alpha 120 over white gives 255 - 120 = 135, and the next line at alpha 10 gives 245.
  // Neither is pure white, so both survive the white key while the third pixel of the ring
  // vanishes.
  if (pen.Create(ColorRefToArgb(0, 120), 1.0f)) g.DrawRectangle(pen, 0, 0, w - 1, h - 1);
  if (pen.Create(ColorRefToArgb(0, 10), 1.0f)) g.DrawRectangle(pen, 1, 1, w - 3, h - 3);
  // The drop box lies in the part the clip left out, so nothing of it would show without this.
  g.ResetClip();
  // Below these sizes the box would start left of the picture or have a negative height.
  if (width >= 20 && height >= 7) {
    graphics::GfxSolidBrush fill;
    if (fill.Create(ColorRefToArgb(0xFF8800, 80))) g.FillRectangle(fill, w - 20, 3, 17, h - 7);
    if (pen.Create(ColorRefToArgb(0, 100), 1.0f)) g.DrawRectangle(pen, w - 20, 3, 17, h - 7);
    // The integer division keeps the chevron on a whole pixel row: at height 30, 19 / 2 + 3 = 12.
    DrawArgbPixels(g, ComboDropArrowPixels().data(), kComboArrowSize, kComboArrowSize, w - 15,
                   static_cast<float>((height - 11) / 2 + 3));
  }
  // Waits until GDI+ has finished drawing, as the pixels are next changed directly in memory.
  g.GdipFlush(1);
}

// GDI+ leaves an alpha byte in the pixels it draws, and GDI's colour keys
// count it: with it cleared, a white drawn here matches the white key.
void DropAlphaBytes(HDC dc) {
  DIBSECTION dib{};
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  // GetObjectW fills a whole DIBSECTION only for a DIB section; other bitmaps offer no pixels to
  // reach here.
  if (!bitmap || GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 32 || !dib.dsBm.bmBits)
    return;
  GdiFlush();
  auto* pixels = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
  // Rows of 32-bit pixels have no padding, so width times height covers the bitmap in one run.
  const std::size_t count =
      static_cast<std::size_t>(dib.dsBm.bmWidth) * static_cast<std::size_t>(std::abs(dib.dsBm.bmHeight));
  for (std::size_t i = 0; i < count; ++i) pixels[i] &= 0x00FFFFFFu;
}

}  // namespace

void AttachSkinToToolbars(int, HWND parent) {
  for (HWND toolbar = FindWindowExW(parent, nullptr, TOOLBARCLASSNAMEW, nullptr); toolbar;
       toolbar = FindWindowExW(parent, toolbar, TOOLBARCLASSNAMEW, nullptr)) {
    // Done before the attach, which returns early for a known toolbar, so a repeated call still
    // notes the current image list.
    SetPropW(toolbar, win32::property::kImageList,
             reinterpret_cast<HANDLE>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0)));
    AttachSkinToToolbar(toolbar);
  }
}

SkinCommonControlRecord* AttachSkinToToolbar(HWND control, const CommonControlOptions& options) {
  // The options of a repeated call are ignored; the first registration's values stay.
  if (SkinCommonControlRecord* known = FindSkinCommonControl(control)) return known;
  const int window_index = FindSkinnedAncestorIndex(control);
  SkinCommonControlRecord* record =
      CommonControls().Attach(window_index, ControlFamily::kCommonControls, control, SkinCommonControlWindowProc);
  if (!record) return nullptr;
  // A new toolbar has no picture of its own in the composition yet, so its first paint must be a
  // full one.
  record->needs_full_repaint = IsToolbar(control);
  const ControlText font = GetControlFontInfo(control);
  record->font_name = font.font_name.empty() ? "宋体" : font.font_name;
  record->font_size = font.font_size > 0 ? font.font_size : 12;
  record->font_style = font.font_style;
  record->kind = options.kind.value_or(0);
  // Must be the colour the control really fills its background with, or that background stays
  // visible over the picture.
  record->background_color = options.background_color.value_or(GetSysColor(COLOR_BTNFACE));
  // Looked at only now: children created later do not make the control a container.
  if (FindWindowExW(control, nullptr, nullptr, nullptr)) {
    AttachSkinToContainer(control, {.skin_background = false,
                                    .background_color = options.container_color.value_or(0),
                                    .background_alpha = options.container_alpha.value_or(0)});
  }
  return record;
}

int SkinCommonControlRecordCount() { return CommonControls().Count(); }

void MarkSkinCommonControlsForRepaint(int window_index) {
  SkinWindowRecord* window = SkinRecordAt(window_index);
  if (!window) return;
  const FamilyList& controls = window->Family(ControlFamily::kCommonControls);
  // Places count from 1, and a destroyed control's place is not closed up, so a lookup may find no
  // record.
  for (int i = 1; i <= controls.Count(); ++i) {
    if (SkinCommonControlRecord* record = FindSkinCommonControl(controls.At(i).window))
      record->needs_full_repaint = true;
  }
}

bool ShouldRepaintControlNow(HWND control, bool use_control_index) {
  const SkinWindowRecord* window = SkinRecordAt(
      IndexProperty(control, use_control_index ? win32::property::kCommonWindowIndex : win32::property::kWindowIndex));
  if (!window) return false;
  // While the window is moving, its active state does not count: sizing alone decides, even for an
  // inactive window.
  return window->moving ? window->sizing : window->active;
}

void RestoreToolbarFromComposite(HWND toolbar, HDC paint_dc) {
  PaintControlWithChildrenClipped(toolbar, true, false, paint_dc);
}

LRESULT SkinCommonControlWindowProc(SkinCommonControlRecord& r, const win32::WindowMessage& m) {
  const ModuleOptions& options = SkinModuleOptions();
  HWND control = m.hwnd;
  switch (m.msg) {
    case WM_MOUSEMOVE:
      r.needs_full_repaint = true;
      // Windows ends the tracking once it has sent WM_MOUSELEAVE, so it is asked for once per
      // visit and again after the mouse has left.
      if (!r.mouse_tracked) {
        r.mouse_tracked = true;
        TrackMouseLeave(control);
      }
      break;
    case WM_LBUTTONDOWN:
      r.needs_full_repaint = true;
      break;
    case WM_MOUSELEAVE:
      r.mouse_tracked = false;
      r.needs_full_repaint = true;
      break;
    case WM_WINDOWPOSCHANGING:  // a container behind it repaints in full
      MarkContainerBackgroundStale(control);
      break;
    case WM_MOVE:
      // Another part of the picture lies behind the control at its new place.
      if (options.transparent_controls) InvalidateRect(control, nullptr, FALSE);
      break;
    case WM_ERASEBKGND:
      if (!options.transparent_controls) break;
      // An erase can only raise the flag; a full repaint already due is kept even during a drag.
      if (IsToolbar(control) && !r.needs_full_repaint) r.needs_full_repaint = ShouldRepaintControlNow(control, true);
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      // Nonzero reports the background as erased, so the control's own erase never covers the
      // picture.
      return 1;
    case WM_SIZE:
      if (IsToolbar(control)) r.needs_full_repaint = true;
      break;
    case WM_PAINT:
      if (!options.auto_attach_controls) break;
      if (IsToolbar(control)) {
        ToolbarPaint(r, control);
        return 0;
      }
      return PaintsIntoGivenDc(control) ? PaintIntoGivenDc(r, m) : PaintOverScreen(r, m);
    case WM_VSCROLL:
    case WM_HSCROLL:
      // Scrolling can shift pixels already on screen, picture included, so the whole control is
      // painted again.
      if (HasClassName(control, L"RichEdit20A")) InvalidateRect(control, nullptr, FALSE);
      break;
    default:
      break;
  }
  return win32::CallNext(m);
}

void PaintDropButtonFrame(HWND control, HDC dc) {
  const RECT client = ClientRectOf(control);
  // Two borders of three pixels need six; below that the inner clip rectangle would have a
  // negative size.
  if (client.right < 6 || client.bottom < 6) return;
  DrawDropButtonFrame(dc, client.right, client.bottom);
  DropAlphaBytes(dc);
}

}  // namespace skin::core
