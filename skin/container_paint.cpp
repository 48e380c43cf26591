/*
 * Builds the picture of a container in a memory DC and puts it on screen. PaintSkinContainer
 * drives the full repaint: the background comes first, the decoration for the container's kind
 * goes over it, and the result passes to ShowClientPicture before the record's flags are cleared.
 * PaintBackground finds which DC holds the pixels behind the window, copies them and then tints
 * them with a container colour, so the order copy, clip, fill matters. Group-box captions reuse
 * the same background code to erase the frame line behind the text.
 */
#include "skin/container_paint.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/tab_layout.hpp"
#include "skin/large_paint.hpp"
#include "skin/tab_paint.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

using graphics::GfxGraphics;

// GDI+ combine modes as plain ints: replace discards the current clip, xor keeps what lies in
// exactly one of the two regions.
constexpr int kClipReplace = 0, kClipXor = 3;

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// A window without the property yields a null DC, which Copy skips.
HDC DcProperty(HWND window, const wchar_t* name) { return static_cast<HDC>(GetPropW(window, name)); }
bool IsShapeBox(HWND window) { return reinterpret_cast<INT_PTR>(GetPropW(window, win32::property::kShapeBox)) == 1; }

HDC FrameBufferOf(int window_index) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  return record ? record->frame_buffer_dc : nullptr;
}

// x and y say where dc's origin lies in the source, so r is added on the source side too: with
// r.left 10 and x 50, source column 60 lands in column 10. A null source leaves dc as it was.
void Copy(HDC dc, const RECT& r, HDC source, int x, int y) {
  if (source) BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, x + r.left, y + r.top, SRCCOPY);
}

void Fill(GfxGraphics& g, const SkinContainerRecord& record, const RECT& r) {
  graphics::GfxSolidBrush brush;
  if (brush.Create(ColorRefToArgb(record.background_color, record.background_alpha))) {
    g.FillRectangle(brush, static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                    static_cast<float>(r.bottom - r.top));
  }
}

// A group box's colour starts 4 pixels below its top, under its caption.
void ClipBelowCaption(GfxGraphics& g, const RECT& r, int mode) {
  // For r.top 0 and r.bottom 100 the region covers rows 4 to 99; mode decides how it joins the
  // clip already set on g.
  g.SetClipRect(static_cast<float>(r.left), static_cast<float>(r.top + 4), static_cast<float>(r.right - r.left),
                static_cast<float>(r.bottom - r.top - 4), mode);
}

// A framed container is tinted only inside its rounded frame.
void ClipRounded(GfxGraphics& g, const RECT& r) {
  // A 200 by 100 rectangle at 0, 0 gives a 198 by 98 path at 1, 1. The path replaces an earlier
  // clip, including the one from ClipBelowCaption; if it can't be built, the earlier clip stays in
  // force.
  graphics::GfxGraphicsPath path;
  if (path.Create() &&
      AddRoundRectPathF(path, static_cast<float>(r.left + 1), static_cast<float>(r.top + 1),
                        static_cast<float>(r.right - r.left - 2), static_cast<float>(r.bottom - r.top - 2), 5)) {
    g.SetClipPath(path, kClipReplace);
  }
}

// The window's own colour as a registered container of that window.
void TintWithOwnColour(int window_index, HWND window, HDC dc, const RECT& r, bool rounded) {
  // An unregistered window gives place 0, for which SkinContainerAt returns null, so it needs no
  // check of its own. Colour 0 means no tint, so pure black can't serve as one.
  const SkinContainerRecord* own = SkinContainerAt(window_index, FindSkinContainerIndex(window_index, window));
  GfxGraphics g;
  if (!own || own->background_color == 0 || !g.FromHdc(dc)) return;
  if (own->kind == ContainerKind::kGroupBox) ClipBelowCaption(g, r, kClipReplace);
  if (rounded) ClipRounded(g, r);
  Fill(g, *own, r);
}

// The cases are tried in order: a skinned owner, the window being itself a shape box, a shape box
// around it, and last a container or skinned ancestor. r is in window coordinates in each of them.
void PaintBackground(HWND window, HDC dc, const RECT& r, bool rounded) {
  const BackgroundOwner owner = FindBackgroundOwner(window);
  if (owner.skinned) {
    // A window that is itself the skinned owner shares its origin with the frame buffer, so
    // nothing is added; another window adds its position inside the skinned window.
    const RECT offset = FindSkinWindowIndex(window) == owner.window_index ? RECT{} : GetWindowRectInSkinWindow(window);
    Copy(dc, r, FrameBufferOf(owner.window_index), offset.left, offset.top);
    TintWithOwnColour(owner.window_index, window, dc, r, rounded);
    return;
  }
  if (owner.shape_box == window) {
    // A shape box takes its background from the box around it, or from the skinned window when
    // there is none, and gets no tint here.
    if (HWND enclosing = static_cast<HWND>(GetPropW(window, win32::property::kEnclosingShapeBox))) {
      const RECT offset = GetRectRelativeToWindow(enclosing, window);
      Copy(dc, r, DcProperty(enclosing, win32::property::kPanelBackground), offset.left, offset.top);
    } else {
      const RECT offset = GetWindowRectInSkinWindow(window);
      Copy(dc, r, FrameBufferOf(FindSkinnedAncestorIndex(window)), offset.left, offset.top);
    }
    return;
  }
  if (owner.shape_box) {
    // With the box at screen 100, 100 and the window at 130, 150 the offset is 30, 50, the point
    // in the box's picture that lies behind the window's corner.
    const RECT offset = GetRectRelativeToWindow(owner.shape_box, window);
    Copy(dc, r, DcProperty(owner.shape_box, win32::property::kPanelBackground), offset.left, offset.top);
    if (const int k = FindSkinnedAncestorIndex(window); k > 0) TintWithOwnColour(k, window, dc, r, rounded);
    return;
  }
  int k = owner.window_index, c = owner.container_index;
  if (k > 0) {
    // The window's own registration wins over the container found by the owner lookup, so a nested
    // container is tinted with its own colour.
    if (const int own = FindSkinContainerIndex(k, window); own > 0) c = own;
  } else {
    k = FindSkinnedAncestorIndex(window);
    if (k == 0) return;
  }
  const RECT offset = GetWindowRectInSkinWindow(window);
  Copy(dc, r, FrameBufferOf(k), offset.left, offset.top);
  const SkinContainerRecord* container = SkinContainerAt(k, c);
  GfxGraphics g;
  if (!container || container->background_color == 0 || !g.FromHdc(dc)) return;
  // A group box inside a coloured container needs two fills: the strip above its frame takes the
  // enclosing colour, the rest its own.
  if (container->window == window && container->kind == ContainerKind::kGroupBox) {
    HWND parent = GetParent(window);
    const SkinContainerRecord* enclosing = SkinContainerAt(k, FindSkinContainerIndex(k, parent));
    if (enclosing && !IsShapeBox(parent) && enclosing->background_color != 0) {
      g.SetClipRect(0.0f, 0.0f, static_cast<float>(r.right), static_cast<float>(r.bottom), kClipReplace);
      // For r from 0, 0 to 200, 100 the xor of rows 0 to 99 with rows 4 to 99 leaves rows 0 to 3,
      // so the enclosing colour reaches just that strip.
      ClipBelowCaption(g, r, kClipXor);
      Fill(g, *enclosing, r);
    }
    // Replaces the strip clip; without this the box's own colour would land in the strip instead
    // of below it.
    ClipBelowCaption(g, r, kClipReplace);
  }
  if (rounded) ClipRounded(g, r);
  Fill(g, *container, r);
}

// The picture behind the container's client area, the colour inside a
// rounded frame when it has one.
HDC ContainerBackground(HWND window, const RECT& client, bool rounded) {
  // The caller owns the returned DC; null means it could not be created. The client rectangle
  // starts at 0, 0, so right and bottom serve as width and height.
  HDC memory = CreateRegisteredMemoryDc(client.right, client.bottom);
  if (!memory) return nullptr;
  const RECT inner = GetClientRectInWindow(window);
  // With no offset between window and client coordinates the background can be painted straight
  // into the result.
  if (inner.left == 0 && inner.top == 0) {
    PaintBackground(window, memory, client, rounded);
    return memory;
  }
  // A border: the background is taken in window coordinates.
  const RECT outer = WindowRect(window);
  HDC whole = CreateRegisteredMemoryDc(outer.right - outer.left, outer.bottom - outer.top);
  if (whole) {
    PaintBackground(window, whole, inner, rounded);
    // Moves the client part to the origin: with inner starting at 2, 2, pixel 2, 2 of the window
    // picture becomes pixel 0, 0.
    BitBlt(memory, 0, 0, client.right, client.bottom, whole, inner.left, inner.top, SRCCOPY);
    ReleaseMemoryDc(whole);
  }
  return memory;
}

std::u16string WindowText(HWND window) {
  // One extra character leaves room for the terminator, which GetWindowTextW counts in its buffer
  // size. The text is then cut to the length really copied, as the reported length may be larger.
  std::u16string text(static_cast<std::size_t>(std::max(GetWindowTextLengthW(window), 0)) + 1, u'\0');
  const int length = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

}  // namespace

void PaintContainerBackground(HWND window, HDC dc, const RECT& rect) { PaintBackground(window, dc, rect, false); }

// The order is fixed: draw the whole frame, measure the caption, repaint the background where it
// will stand, then draw the text. An empty text or a font that can't be created leaves an unbroken
// frame.
void PaintGroupBoxFrame(int window_index, int container_index, HDC memory) {
  const SkinContainerRecord* record = SkinContainerAt(window_index, container_index);
  if (!record) return;
  HWND box = record->window;
  RECT client{};
  GetClientRect(box, &client);
  const std::u16string text = WindowText(box);
  graphics::GfxFont font;
  graphics::GfxStringFormat format;
  int text_width = 0;
  {
    GfxGraphics g;
    if (!g.FromHdc(memory)) return;
    OutlineFrame(memory, client.right, client.bottom, GroupBoxFrameOf(client.right, client.bottom),
                 ColorRefToArgb(0, 40), ColorRefToArgb(0xFFFFFF, 90));
    if (text.empty() || !font.Create(record->font_name, static_cast<float>(record->font_size), record->font_style, 0) ||
        !format.Create()) {
      return;
    }
    format.SetAlignment(1);
    graphics::GfxRectF bounds{};
    // The 10000 by 10000 layout box is there so that a caption is measured without being wrapped.
    // If measuring fails, the width stays 0.
    if (g.MeasureStringW(text, font, {0, 0, 10000, 10000}, nullptr, bounds))
      text_width = static_cast<int>(bounds.width);
  }
  const int x = GroupBoxCaptionX(static_cast<unsigned>(GetWindowLongPtrW(box, GWL_STYLE)), client.right, text_width);
  // The frame lines stop under the caption.
  PaintContainerBackground(box, memory, RECT{x, 1, x + text_width, 1 + record->font_size + 3});
  GfxGraphics g;
  graphics::GfxSolidBrush ink;
  // A box without the property reads as 0, which gives black text.
  const ColorRef color = static_cast<ColorRef>(reinterpret_cast<INT_PTR>(GetPropW(box, win32::property::kTextColour)));
  if (g.FromHdc(memory) && ink.Create(ColorRefToArgb(color))) {
    // The same rectangle as the background patch above: a font size of 12 covers rows 1 to 15.
    const graphics::GfxRectF caption{static_cast<float>(x), 1.0f, static_cast<float>(text_width),
                                     static_cast<float>(record->font_size + 3)};
    g.DrawStringW(text, font, ink, caption, &format);
  }
}

// An early return leaves the record's flags set, so the full repaint is still due at the next
// paint.
void PaintSkinContainer(int window_index, int container_index) {
  SkinContainerRecord* record = SkinContainerAt(window_index, container_index);
  if (!record) return;
  HWND window = record->window;
  RECT client{};
  GetClientRect(window, &client);
  HDC memory = ContainerBackground(window, client, record->framed);
  if (!memory) return;
  // The kind is tested before framed, so a framed group box or tab control gets its own decoration
  // and not the panel outline, though its tint is still clipped to the rounded shape.
  if (record->kind == ContainerKind::kGroupBox) {
    PaintGroupBoxFrame(window_index, container_index, memory);
  } else if (record->kind == ContainerKind::kTabControl) {
    PaintTabControl(window, memory);
  } else if (record->framed) {
    OutlineFrame(memory, client.right, client.bottom, PanelFrameOf(client.right, client.bottom), ColorRefToArgb(0, 40),
                 ColorRefToArgb(0xFFFFFF, 100));
  }
  // Releases memory as well, so the DC must not be used after this call.
  ShowClientPicture(window, memory, client.right, client.bottom);
  record->stale = false;
  record->child_moved = false;
  // ChildLimitsOf reads this size when it works out how far children may cut into the container's
  // paint.
  record->client_width = client.right;
  record->client_height = client.bottom;
}

// The indexes go unused because the callee finds the window record from the window's property. A
// null paint_dc makes it open a DC of its own.
void RepaintContainerFromComposite(int, int, HWND window, HDC paint_dc) {
  PaintControlWithChildrenClipped(window, false, false, paint_dc);
}

void RepaintTransparentChildren(HWND window) {
  for (HWND child = FindWindowExW(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(window, child, nullptr, nullptr)) {
    if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) {
      // Invalidating and then updating makes the child paint before the loop goes on, rather than
      // when the message queue gets to it.
      InvalidateRect(child, nullptr, TRUE);
      UpdateWindow(child);
    }
  }
}

// In a client area of 300 by 200, a full-width child with top 30 gets left 2, width 296 and height
// 170. One that isn't full width, with left 50 and top 30, gets width 248 and height 168.
void LayOutContainerDockedChildren(int window_index, int container_index) {
  const SkinContainerRecord* record = SkinContainerAt(window_index, container_index);
  if (!record) return;
  RECT c{};
  GetClientRect(record->window, &c);
  for (const DockedChild& child : record->docked_children) {
    // A new record's list starts with one blank entry, which is skipped here.
    if (!child.window) continue;
    if (child.full_width) {
      MoveWindow(child.window, 2, child.top, c.right - 4, c.bottom - child.top, TRUE);
    } else {
      MoveWindow(child.window, child.left, child.top, c.right - child.left - 2, c.bottom - child.top - 2, TRUE);
    }
  }
}

}  // namespace skin::core
