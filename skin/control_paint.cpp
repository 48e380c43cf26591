/*
 * Puts prepared pictures on controls without painting over their children, prepares such pictures
 * in memory DCs, and converts window rectangles between screen, window and parent-client
 * coordinates. The painting functions narrow a DC's clip by the children's rectangles first and
 * copy afterwards. A picture made here belongs to the caller until it is given to
 * ShowClientPicture, which releases it.
 */
#include "skin/control_paint.hpp"

#include <vector>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/control_records.hpp"
#include "skin/core/control_paint_rules.hpp"
#include "skin/core/options.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

bool IsTransparentWindow(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0; }

// A longer class name is cut to 15 characters and so can't match by accident. Case is ignored, but
// a control derived from Edit under another class name doesn't count.
bool IsEditBox(HWND window) {
  wchar_t name[16]{};
  GetClassNameW(window, name, 16);
  return lstrcmpiW(name, L"Edit") == 0;
}

// How far the window's children may reach into its paint.
ChildLimits ChildLimitsOf(HWND window) {
  // The window is tried as a skinned window, then as a skinned panel, then as a registered
  // control; one that is none of these gets default limits.
  if (const SkinWindowRecord* record = SkinRecordAt(FindSkinWindowIndex(window))) {
    return {true, record->client_width, record->client_height};
  }
  if (const int panel = IndexProperty(window, win32::property::kPanelIndex); panel > 0) {
    // A panel is asked for its size now, packed into one 32-bit result, whereas a container below
    // uses the size stored at its last full paint.
    return PanelLimits(static_cast<std::uint32_t>(
        controls::CallControlCommand(panel, static_cast<int>(controls::ControlCommand::kClientSize), 0, 0)));
  }
  const int window_index = IndexProperty(window, win32::property::kWindowIndex);
  if (window_index <= 0) return {};
  // A registered control that is not a container keeps the limits 0, 0.
  ChildLimits limits{true, 0, 0};
  if (const SkinContainerRecord* container =
          SkinContainerAt(window_index, FindSkinContainerIndex(window_index, window))) {
    limits.right = container->client_width;
    limits.bottom = container->client_height;
  }
  return limits;
}

// Visits direct children, not grandchildren. IsWindowVisible also fails when a parent is hidden,
// so nothing is visited then.
template <class Visit>
void ForEachVisibleChild(HWND window, Visit visit) {
  for (HWND child = FindWindowExW(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(window, child, nullptr, nullptr)) {
    if (IsWindowVisible(child)) visit(child);
  }
}

}  // namespace

// This can only shrink the clip of dc, so a caller that goes on using the DC has to save and
// restore it.
void ExcludeChildrenFromClip(HWND window, HDC dc) {
  const ChildLimits limits = ChildLimitsOf(window);
  const bool transparent_controls = SkinModuleOptions().transparent_controls;
  ForEachVisibleChild(window, [&](HWND child) {
    if (!ExcludesChild(IsTransparentWindow(child), transparent_controls)) return;
    const RECT in_parent = GetRectInParentClient(child);
    const EdgeRect r = ClampChildRect({in_parent.left, in_parent.top, in_parent.right, in_parent.bottom}, limits);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  });
}

void ExcludeUnskinnedChildrenFromClip(HWND window, HDC dc) {
  ForEachVisibleChild(window, [&](HWND child) {
    if (IsTransparentWindow(child)) return;
    // A child with a window index is left in the clip unless it is an edit box; edit boxes are cut
    // out whether registered or not.
    if (GetPropW(child, win32::property::kWindowIndex) && !IsEditBox(child)) return;
    const RECT r = GetRectInParentClient(child);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  });
}

RECT GetClientRectInWindow(HWND control) {
  const RECT outer = WindowRect(control);
  RECT client{};
  GetClientRect(control, &client);
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  // Works from the two sizes and the scroll bar styles; the control's position on screen cancels
  // out.
  const EdgeRect r = ClientRectInWindow(outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom,
                                        (style & WS_VSCROLL) != 0, (style & WS_HSCROLL) != 0);
  return {r.left, r.top, r.right, r.bottom};
}

// part is in client coordinates, and leaving it out means the whole client area.
HDC PaintBackgroundBehindClient(HWND control, std::optional<RECT> part) {
  RECT area{};
  if (part) {
    area = *part;
  } else {
    GetClientRect(control, &area);
  }
  // The client area's place in the window rectangle, exactly: a toolbar's
  // divider sits on one side only.
  const RECT outer = GetWindowRectInSkinWindow(control), client = GetClientRectInSkinWindow(control);
  // Shifts from client to window coordinates: a client left of 12 against a window left of 10
  // moves the area right by 2.
  OffsetRect(&area, client.left - outer.left, client.top - outer.top);
  return PaintParentBackground(control, area);
}

void ShowClientPicture(HWND control, HDC picture, int width, int height) {
  BlitBackgroundToControl(control, picture);
  win32::WindowDc dc(control);
  // Must come before the copy, or the picture would cover the children.
  ExcludeChildrenFromClip(control, dc);
  BitBlt(dc, 0, 0, width, height, picture, 0, 0, SRCCOPY);
  ReleaseMemoryDc(picture);
}

HDC PrepareControlPaintDc(HWND control) {
  const RECT r = GetClientRectInWindow(control);
  HDC memory = PaintParentBackground(control, r);
  if (!memory) return nullptr;
  const Argb tint =
      ControlTint(static_cast<ColorRef>(IndexProperty(control, win32::property::kBackgroundColour)),
                  IndexProperty(control, win32::property::kBackgroundAlpha), SkinModuleOptions().control_alpha);
  graphics::GfxGraphics g;
  graphics::GfxSolidBrush brush;
  if (g.FromHdc(memory) && brush.Create(tint)) {
    // The fill starts at 0, 0 and not at r's corner, because the memory picture holds just the
    // area r. If the brush fails, the background is returned untinted.
    g.FillRectangle(brush, 0.0f, 0.0f, static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top));
  }
  return memory;
}

void PaintControlWithChildrenClipped(HWND control, bool use_common_control_index, bool clip_unskinned_only, HDC dc) {
  const int index = IndexProperty(
      control, use_common_control_index ? win32::property::kCommonWindowIndex : win32::property::kWindowIndex);
  // Without a usable index property the record is looked up from the control itself. Nothing is
  // painted when there is no record or it has no composite yet.
  const SkinWindowRecord* record = index > 0 ? SkinRecordAt(index) : SkinRecordOf(control);
  if (!record || !record->composite_dc) return;
  const RECT r = GetClientRectInSkinWindow(control);
  const auto copy = [&](HDC target) {
    BitBlt(target, 0, 0, r.right - r.left, r.bottom - r.top, record->composite_dc, r.left, r.top, SRCCOPY);
  };
  // A DC of the caller's is used only outside clip-unskinned-only mode and
  // gets its clip back afterwards.
  if (clip_unskinned_only || dc == nullptr) {
    win32::WindowDc own(control);
    if (clip_unskinned_only) {
      ExcludeUnskinnedChildrenFromClip(control, own);
    } else {
      ExcludeChildrenFromClip(control, own);
    }
    copy(own);
    return;
  }
  // Saved before the children are cut out, so that the caller gets back the clip it came with.
  win32::SavedDc saved(dc);
  ExcludeChildrenFromClip(control, dc);
  copy(dc);
}

// With from_picture the size comes from the decoded picture and width and height are ignored;
// otherwise the bytes are ignored. Null means the bitmap could not be made.
HDC CreateMemoryDc(int width, int height, std::string_view picture_bytes, bool from_picture) {
  graphics::GfxBitmap picture;
  const bool made = from_picture ? picture.FromBytes(picture_bytes) : picture.Create(width, height);
  if (!made) return nullptr;
  return RegisterBitmapInMemoryDc(win32::Bitmap(static_cast<HBITMAP>(picture.GetHBitmap(0))));
}

void DrawIpAddressDots(HWND ip_address, HDC dc) {
  RECT client{};
  GetClientRect(ip_address, &client);
  graphics::GfxGraphics g;
  graphics::GfxPen pen;
  if (!g.FromHdc(dc) || !pen.Create(0xFF000000u, 1.0f)) return;
  for (HWND field = FindWindowExW(ip_address, nullptr, L"Edit", nullptr); field;
       field = FindWindowExW(ip_address, field, L"Edit", nullptr)) {
    const RECT r = GetWindowRectInParent(field);
    // A field whose right edge is 40 in a control 20 pixels high gets its dot at 41, 10.
    g.DrawEllipse(pen, static_cast<float>(r.right + 1), static_cast<float>(client.bottom / 2), 1.0f, 1.0f);
  }
}

void InvalidateVisibleChildren(HWND window) {
  // This just marks the children; they repaint when their paint messages are handled.
  ForEachVisibleChild(window, [](HWND child) { InvalidateRect(child, nullptr, TRUE); });
}

// Measures from the reference's outer corner, borders included: a reference at 100, 50 and a
// window at 130, 70 give left 30 and top 20.
RECT GetRectRelativeToWindow(HWND reference, HWND window) {
  const RECT origin = WindowRect(reference);
  RECT r = WindowRect(window);
  OffsetRect(&r, -origin.left, -origin.top);
  return r;
}

RECT GetWindowRectInParent(HWND window) {
  if (FindSkinWindowIndex(window) > 0) return {};
  // GA_PARENT gives the real parent, while GetParent would return the owner of a popup.
  return GetRectRelativeToWindow(GetAncestor(window, GA_PARENT), window);
}

RECT GetRectInParentClient(HWND window) {
  if (FindSkinWindowIndex(window) > 0) return {};
  HWND parent = GetAncestor(window, GA_PARENT);
  POINT origin{0, 0};
  // Measures from the parent's client corner, leaving out its border and caption: with the parent
  // at 100, its client area at 108 and the child at 118, left is 10 here but 18 from
  // GetWindowRectInParent.
  ClientToScreen(parent, &origin);
  RECT r = WindowRect(window);
  OffsetRect(&r, -origin.x, -origin.y);
  return r;
}

}  // namespace skin::core
