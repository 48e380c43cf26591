/*
 * Builds the picture that lies behind a control and places finished pictures in the skinned
 * window's composition. PaintParentBackground asks FindBackgroundOwner whose pixels are behind the
 * control, copies that part of a frame buffer or panel picture into a new memory DC, then lays a
 * container tint over it. The DC stays in a shared table until ReleaseMemoryDc is called with it,
 * so each successful request needs a matching release. The Blit functions take such a picture the
 * other way, into the composite DC, leaving visible child windows uncovered. Positions are
 * exchanged in the skinned window's coordinates, measured from its outer top left corner.
 */
#include "skin/background_painter.hpp"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/container_record.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/tab_layout.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// The table owns the DCs and their bitmaps; callers hold bare HDC values. Being a function-local
// static, it is built on first use.
std::vector<win32::BitmapDc>& MemoryDcs() {
  static std::vector<win32::BitmapDc> table;
  return table;
}

// Screen coordinates; the rectangle stays all zero if the call fails.
RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The client area inside the window rectangle, in the skinned window's
// window coordinates.
RECT ClientRectInSkinWindow(HWND control) {
  RECT outer = GetWindowRectInSkinWindow(control);
  POINT origin{0, 0};
  ClientToScreen(control, &origin);
  RECT window = WindowRect(control);
  RECT client{};
  GetClientRect(control, &client);
  // The client origin minus the window corner, both in screen coordinates, gives the border
  // offset, which is then added to the position in the skinned window. With outer at (10, 40),
  // window at (110, 140) and client origin at (112, 142), the result starts at (12, 42).
  const int left = outer.left + origin.x - window.left, top = outer.top + origin.y - window.top;
  return {left, top, left + client.right, top + client.bottom};
}

}  // namespace

// The positive height makes a bottom-up bitmap. The pixel pointer is dropped, so drawing goes
// through a DC that has the bitmap selected. Returns null on failure.
HBITMAP CreateDibSection32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// Sizes below 1 are raised to 1, so an empty rectangle still yields a usable DC instead of a
// failed bitmap.
HDC CreateRegisteredMemoryDc(int width, int height) {
  return RegisterBitmapInMemoryDc(win32::Bitmap(CreateDibSection32(std::max(width, 1), std::max(height, 1))));
}

// Takes ownership of the bitmap. If no DC can be set up, nothing is registered, the bitmap goes
// away with the local holder and the caller gets null.
HDC RegisterBitmapInMemoryDc(win32::Bitmap bitmap) {
  win32::BitmapDc held(std::move(bitmap));
  if (!held) return nullptr;
  MemoryDcs().push_back(std::move(held));
  return MemoryDcs().back();
}

// Entries are found by handle value and not by position, since erasing one shifts those after it.
// A null or unregistered DC, including one already released, changes nothing and returns false.
bool ReleaseMemoryDc(HDC dc) {
  auto& table = MemoryDcs();
  auto found = std::find_if(table.begin(), table.end(), [dc](const win32::BitmapDc& e) { return e.get() == dc; });
  if (!dc || found == table.end()) return false;
  table.erase(found);  // the DC and its bitmap are deleted with the entry
  return true;
}

// Counts the DCs still waiting for ReleaseMemoryDc.
int RegisteredMemoryDcCount() { return static_cast<int>(MemoryDcs().size()); }

// Returns the index of the window itself if it is skinned, else that of the nearest skinned window
// above it, or 0 when there is none. Valid indexes start at 1.
int FindSkinnedAncestorIndex(HWND window) {
  if (int index = FindSkinWindowIndex(window); index > 0) return index;
  HWND root_owner = GetAncestor(window, GA_ROOTOWNER);
  // GetParent gives the owner for an owned top-level window, so the climb can pass from a dialog
  // to its owner. The root owner is itself tested before the loop ends.
  for (HWND w = GetParent(window); w; w = GetParent(w)) {
    if (int index = FindSkinWindowIndex(w); index > 0) return index;
    if (w == root_owner) break;
  }
  return 0;
}

RECT GetClientRectInSkinWindow(HWND control) { return ClientRectInSkinWindow(control); }

// Without a skinned ancestor the result is an empty rectangle at the origin, which callers can't
// tell from a real position.
RECT GetWindowRectInSkinWindow(HWND control) {
  const SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(control));
  if (!record) return {};
  RECT outer = WindowRect(record->window), r = WindowRect(control);
  OffsetRect(&r, -outer.left, -outer.top);
  return r;
}

namespace {

bool IsShapeBox(HWND window) { return reinterpret_cast<INT_PTR>(GetPropW(window, win32::property::kShapeBox)) == 1; }
// A window property links the control to its panel, so the panel is found without walking the
// parents.
HWND EnclosingShapeBox(HWND window) {
  return static_cast<HWND>(GetPropW(window, win32::property::kEnclosingShapeBox));
}
HDC PanelPicture(HWND panel) { return static_cast<HDC>(GetPropW(panel, win32::property::kPanelBackground)); }
// Null when the index has no record; CopyFrom accepts that and copies nothing.
HDC FrameBufferOf(int window_index) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  return record ? record->frame_buffer_dc : nullptr;
}

// `window`'s rectangle relative to the reference's.
RECT RelativeTo(HWND reference, HWND window) {
  RECT r = WindowRect(window);
  const RECT outer = WindowRect(reference);
  OffsetRect(&r, -outer.left, -outer.top);
  return r;
}

// The nearest registered container above the control (not beyond `stop`)
// that lays a colour over what it holds.
const SkinContainerRecord* TintingAncestor(int window_index, HWND control, HWND stop) {
  for (HWND w = GetParent(control); w && w != stop; w = GetParent(w)) {
    const SkinContainerRecord* c = SkinContainerAt(window_index, FindSkinContainerIndex(window_index, w));
    // Colour 0 means no tint, so such a container is passed over and the search goes on upwards.
    // The first coloured one wins; tints further out are not added.
    if (c && c->background_color != 0) return c;
  }
  return nullptr;
}

// Where the picture behind a control came from, for the shape of its own tint.
enum class BackgroundCase { kSkinnedWindow, kEnclosingPanel, kOther };

// The alpha lets the copied picture show through. If the graphics object or brush can't be made,
// the picture is left as it was.
void FillPath(HDC dc, const graphics::GfxGraphicsPath& path, ColorRef colour, std::uint8_t alpha) {
  graphics::GfxGraphics g;
  graphics::GfxSolidBrush brush;
  if (g.FromHdc(dc) && brush.Create(ColorRefToArgb(colour, alpha))) g.FillPath(brush, path);
}

RECT TabPageOf(HWND tab) {
  RECT client{}, item{};
  GetClientRect(tab, &client);
  // The size of the first tab is used for the header. With no tabs the message fails and the item
  // size stays 0 by 0.
  SendMessageW(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  const int rows = static_cast<int>(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0));
  const EdgeRect page =
      TabPageRect(TabSideOf(static_cast<unsigned>(GetWindowLongPtrW(tab, GWL_STYLE))), client.right, client.bottom,
                  rows, item.right - item.left, item.bottom - item.top);
  return {page.left, page.top, page.right, page.bottom};
}

// An exact, case-sensitive match: a tab control registered under another class name is treated as
// a plain rectangle.
bool IsTabControl(HWND window) {
  wchar_t name[32]{};
  GetClassNameW(window, name, 32);
  return lstrcmpW(name, L"SysTabControl32") == 0;
}

// The control's own colour as container `own` of its window, laid over the
// copied picture in the shape of its kind.
void TintOwnColour(int window_index, const SkinContainerRecord& own, HDC dc, const RECT& r, BackgroundCase from,
                   std::optional<int> inset, std::optional<int> radius) {
  if (own.background_color == 0) return;
  const int wd = r.right - r.left, ht = r.bottom - r.top;
  graphics::GfxGraphicsPath path;
  if (!path.Create()) return;
  if (own.kind == ContainerKind::kGroupBox) {
    HWND parent = GetParent(own.window);
    const SkinContainerRecord* enclosing = SkinContainerAt(window_index, FindSkinContainerIndex(window_index, parent));
    if (from == BackgroundCase::kOther && enclosing && !IsShapeBox(parent) && enclosing->background_color != 0) {
      // The corners and the strip above the frame show the enclosing tint.
      graphics::GfxGraphics g;
      graphics::GfxGraphicsPath frame;
      graphics::GfxSolidBrush brush;
      if (g.FromHdc(dc) && frame.Create() &&
          AddRoundRectPathF(frame, 0, 5, static_cast<float>(r.right), static_cast<float>(r.bottom - 6), 5) &&
          brush.Create(ColorRefToArgb(enclosing->background_color, enclosing->background_alpha))) {
        // The clip starts as the whole rectangle and is then combined with the frame, leaving just
        // the area outside it. The inside gets the group box's own colour below, so the two
        // translucent tints don't pile up there.
        g.SetClipRect(0, 0, static_cast<float>(r.right), static_cast<float>(r.bottom), 0);
        g.SetClipPath(frame, 3);
        g.FillRectangle(brush, 0.0f, 0.0f, static_cast<float>(r.right), static_cast<float>(r.bottom));
      }
    }
    // The frame starts 5 pixels down, leaving the strip above it free, and ends one pixel short of
    // the bottom: for a height of 100 it is 94 high and runs from 5 to 99.
    AddRoundRectPathF(path, 0, 5, static_cast<float>(r.right), static_cast<float>(r.bottom - 6), 5);
  } else if (IsTabControl(own.window) && from != BackgroundCase::kOther) {
    const RECT p = TabPageOf(own.window);
    // Directly on the skinned window the page shape is one pixel smaller each way, so a page 200
    // wide is filled 199 wide; inside a panel it keeps its full size.
    const int narrower = from == BackgroundCase::kSkinnedWindow ? 1 : 0;
    AddRoundRectPathF(path, static_cast<float>(p.left), static_cast<float>(p.top),
                      static_cast<float>(p.right - p.left - narrower), static_cast<float>(p.bottom - p.top - narrower),
                      5);
  } else if (inset && radius) {
    // Both inset and radius must be given, otherwise the full rectangle is filled. An inset of 2
    // on a 100 by 40 control gives a shape at (2, 2) measuring 96 by 36.
    const int q = *inset;
    AddRoundRectPathI(path, static_cast<float>(q), static_cast<float>(q), static_cast<float>(wd - 2 * q),
                      static_cast<float>(ht - 2 * q), *radius);
  } else {
    path.AddRectangle(0.0f, 0.0f, static_cast<float>(wd), static_cast<float>(ht));
  }
  FillPath(dc, path, own.background_color, own.background_alpha);
}

// The control's own tint when it is a container of the window, else the
// tint of the container it lies in.
void Tint(int window_index, HWND control, HWND stop, HDC dc, const RECT& r, BackgroundCase from,
          std::optional<int> inset, std::optional<int> radius) {
  // Being registered settles the choice: a container whose own colour is 0 stays untinted and does
  // not fall back to the colour of one above it.
  if (const SkinContainerRecord* own =
          SkinContainerAt(window_index, FindSkinContainerIndex(window_index, control))) {
    TintOwnColour(window_index, *own, dc, r, from, inset, radius);
    return;
  }
  // Here the climb reached the skinned window without meeting a container on the way, so there is
  // no enclosing tint to look for.
  if (from == BackgroundCase::kSkinnedWindow) return;
  if (const SkinContainerRecord* ancestor = TintingAncestor(window_index, control, stop)) {
    graphics::GfxGraphicsPath path;
    if (path.Create() &&
        path.AddRectangle(0.0f, 0.0f, static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top))) {
      FillPath(dc, path, ancestor->background_color, ancestor->background_alpha);
    }
  }
}

// `r` is relative to the control and `offset` places the control in the source. A control at (20,
// 30) asking for (0, 0, 80, 24) reads 80 by 24 pixels from (20, 30). With a null source the target
// keeps its contents.
void CopyFrom(HDC dc, HDC source, const RECT& r, const RECT& offset) {
  if (source) {
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, source, offset.left + r.left, offset.top + r.top, SRCCOPY);
  }
}

}  // namespace

// Climbs from the window until something owns the picture behind it: a shape box, a skinned window
// or a container. The window itself counts as a shape box or skinned window, so a panel gets
// itself back and PaintParentBackground has to handle that case. An empty result means the climb
// found none.
BackgroundOwner FindBackgroundOwner(HWND window) {
  for (HWND w = window; w; w = GetParent(w)) {
    if (IsShapeBox(w)) return {false, 0, w, 0};
    for (int k = 1; k <= SkinWindowCount(); ++k) {
      if (SkinRecordAt(k)->window == w) return {true, k, nullptr, 0};
      // A container's own picture lies behind it, not in it: only the
      // containers above the window own its background.
      if (w == window) continue;
      if (const int c = FindSkinContainerIndex(k, w); c > 0) {
        // A container that lies in a shape box hands over to that box, whose picture is the one to
        // copy.
        if (HWND enclosing = EnclosingShapeBox(w)) return {false, 0, enclosing, 0};
        return {false, k, nullptr, c};
      }
    }
  }
  return {};
}

// The caller owns the returned DC and must give it to ReleaseMemoryDc. Null means that no owner
// was found or the DC could not be made.
HDC PaintParentBackground(HWND control, const RECT& rect, std::optional<int> inset, std::optional<int> radius) {
  const BackgroundOwner owner = FindBackgroundOwner(control);
  // A shape box result carries window index 0, so the skinned window is looked up separately; its
  // frame buffer and containers are still needed below.
  const int k = owner.skinned || owner.window_index > 0 ? owner.window_index : FindSkinnedAncestorIndex(control);
  if (!owner.shape_box && k == 0) return nullptr;
  HDC dc = CreateRegisteredMemoryDc(rect.right - rect.left, rect.bottom - rect.top);
  if (!dc) return nullptr;
  if (owner.skinned) {
    // When the control is the skinned window itself, its coordinates already match the frame
    // buffer and no offset applies.
    const RECT offset = SkinRecordAt(k)->window == control ? RECT{} : GetWindowRectInSkinWindow(control);
    CopyFrom(dc, FrameBufferOf(k), rect, offset);
    Tint(k, control, nullptr, dc, rect, BackgroundCase::kSkinnedWindow, inset, radius);
  } else if (owner.shape_box == control) {
    // A panel takes the picture behind it from the panel it lies in, or
    // from its window; its own look it draws itself.
    if (HWND enclosing = EnclosingShapeBox(control); enclosing && PanelPicture(enclosing)) {
      CopyFrom(dc, PanelPicture(enclosing), rect, RelativeTo(enclosing, control));
    } else {
      CopyFrom(dc, FrameBufferOf(k), rect, GetWindowRectInSkinWindow(control));
    }
  } else if (owner.shape_box) {
    // A panel not drawn yet has no picture to give: the window's is behind it.
    if (HDC picture = PanelPicture(owner.shape_box)) {
      CopyFrom(dc, picture, rect, RelativeTo(owner.shape_box, control));
    } else {
      CopyFrom(dc, FrameBufferOf(k), rect, GetWindowRectInSkinWindow(control));
    }
    // The search for a tint stops at the panel, so containers outside it add no colour. With no
    // skinned window there is no container list to consult.
    if (k > 0) Tint(k, control, owner.shape_box, dc, rect, BackgroundCase::kEnclosingPanel, inset, radius);
  } else {
    CopyFrom(dc, FrameBufferOf(k), rect, GetWindowRectInSkinWindow(control));
    Tint(k, control, nullptr, dc, rect, BackgroundCase::kOther, inset, radius);
  }
  return dc;
}

// Children are excluded in the skinned window's coordinates, so `dc` must use these too. Just the
// direct children are visited. Transparent ones stay in the clip, because they need the picture
// painted beneath them.
void ExcludeVisibleChildrenFromClip(HWND control, HDC dc) {
  for (HWND child = FindWindowExW(control, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(control, child, nullptr, nullptr)) {
    if (!IsWindowVisible(child) || (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) continue;
    RECT r = GetWindowRectInSkinWindow(child);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

namespace {

// The picture into the composition at `target` (skinned-window coordinates).
void StoreInComposition(HWND control, HDC picture, const RECT& target) {
  const SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(control));
  if (!record || !record->composite_dc) return;
  HDC composition = record->composite_dc;
  ExcludeVisibleChildrenFromClip(control, composition);
  BitBlt(composition, target.left, target.top, target.right - target.left, target.bottom - target.top, picture, 0, 0,
         SRCCOPY);
  // The composite DC is shared, so the child exclusions must be dropped or they would cut holes in
  // later drawing. This removes the whole clip, including one set before the call.
  SelectClipRgn(composition, nullptr);
}

}  // namespace

// The flag must match how the picture was made: with it set, the picture starts at the window's
// outer corner, borders included; otherwise at the client corner.
void BlitBackgroundToControl(HWND control, HDC picture, bool use_window_rect) {
  StoreInComposition(control, picture,
                     use_window_rect ? GetWindowRectInSkinWindow(control) : ClientRectInSkinWindow(control));
}

// `part` is in client coordinates and the picture holds that part alone, starting at its own (0,
// 0). With the client area at (12, 42), part (5, 5, 25, 15) lands on (17, 47, 37, 57).
void BlitClientPartToComposite(HWND control, HDC picture, const RECT& part) {
  RECT target = part;
  const RECT client = ClientRectInSkinWindow(control);
  OffsetRect(&target, client.left, client.top);
  StoreInComposition(control, picture, target);
}

}  // namespace skin::core
