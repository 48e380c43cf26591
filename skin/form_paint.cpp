/*
 * Composes a skinned form from the bottom up in an off-screen buffer: base colour, picture, tint,
 * then the frame and caption if the form is framed, and last the status bar. PaintSkinForm sets
 * the order; the part painters look the record up again by its 1-based index and draw into the
 * same buffer, some through the shared graphics and some directly on the DC, so their order
 * matters. The finished buffer is copied to the composite picture, then to the window with the
 * children cut out, and only then are the children asked to repaint.
 */
#include "skin/form_paint.hpp"

#include <cstdlib>

#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/caption_paint.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/form_paint_rules.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/large_paint.hpp"
#include "skin/refresh.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

using namespace graphics;

// The colour under every form without a picture.
constexpr ColorRef kBaseColor = 0;

struct ClientSize {
  int width = 0, height = 0;
};
// A client rectangle starts at 0,0, so its right and bottom edges are the width and height.
ClientSize ClientSizeOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Keeps the memory DC at `dc` while it has that size, else makes it again.
void KeepMemoryDc(HDC& dc, int width, int height) {
  // The size is read back from the bitmap selected into the DC, with a height of either sign
  // accepted. The parameter is a reference, so a new DC replaces the handle in the record and any
  // copy of the old handle is stale.
  if (dc) {
    BITMAP bitmap{};
    if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(bitmap), &bitmap) == sizeof(bitmap) &&
        bitmap.bmWidth == width && std::abs(bitmap.bmHeight) == height) {
      return;
    }
    ReleaseMemoryDc(dc);
  }
  dc = CreateRegisteredMemoryDc(width, height);
}

void DrawBackgroundPicture(GfxGraphics& g, int window_index, const SkinWindowRecord& record, ClientSize client) {
  GfxBitmap picture;
  // The size used for placement is that of the loaded picture, not of the stored one: in mode 4 it
  // is the band already built across the client width. An empty result leaves the base colour
  // showing.
  LoadBackgroundPicture(window_index, picture);
  if (picture.IsEmpty()) return;
  const BackgroundPlace at =
      PlaceBackgroundPicture(static_cast<int>(record.background_mode), client.width, client.height,
                             static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()));
  switch (at.placement) {
    case PicturePlacement::kAtPoint:
    case PicturePlacement::kBand:
      g.DrawImage(picture, at.place.x, at.place.y);
      break;
    case PicturePlacement::kIntoRect:
      // Stretched, it is the window's slowest step: drawn in bands at once.
      if (!DrawStretchedPicture(record.frame_buffer_dc, client.width, client.height, record.background, at.place)) {
        // Reached only when the banded drawing returns false; the decoded picture then goes into
        // the same rectangle in one call.
        g.DrawImageRect(picture, at.place.x, at.place.y, at.place.width, at.place.height);
      }
      break;
    case PicturePlacement::kNone:
      break;
  }
}

void DrawTint(GfxGraphics& g, const SkinWindowRecord& record, ClientSize client) {
  const FormTint tint = FormTintOf(record.tint_color, record.tint_alpha, record.tint_below_caption,
                                   client.width, client.height, record.caption_height);
  if (tint.drawn) {
    const Rect& a = tint.area;
    if (tint.opaque) {
      // The rectangle takes edges, not sizes: an area at x 10 with width 200 has its right edge at
      // 210, which is itself not filled.
      win32::FillSolid(record.frame_buffer_dc, {a.x, a.y, a.x + a.width, a.y + a.height}, tint.color);
    } else {
      GfxSolidBrush wash;
      if (wash.Create(ColorRefToArgb(tint.color, tint.alpha)))
        g.FillRectangle(wash, static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.width),
                        static_cast<float>(a.height));
    }
  }
  // Tested apart from the flat tint and drawn after it, so where both apply the gradient lies on
  // top. It spans the client width from the top edge down to the caption height.
  if (tint.gradient) {
    const float c = static_cast<float>(record.caption_height);
    GfxLinearGradientBrush band;
    if (band.Create({0, 0}, {0, c}, tint.gradient_top, tint.gradient_bottom))
      g.FillRectangle(band, 0.0f, 0.0f, static_cast<float>(client.width), c);
  }
}

}  // namespace

void ApplyRoundedWindowRegion(HWND window) {
  if (!IsWindow(window)) return;
  const ClientSize client = ClientSizeOf(window);
  const RoundedRegion shape = RoundedWindowRegion(client.width, client.height);
  win32::Region wanted(CreateRoundRectRgn(shape.rect.left, shape.rect.top, shape.rect.right, shape.rect.bottom,
                                          shape.corner_width, shape.corner_height));
  if (!wanted) return;
  // Setting a region redraws the window: the region in force is kept.
  // (Compared by area: the system may keep the same region in other bands.)
  const bool same = [&] {
    // GetWindowRgn copies into an existing region, hence the empty one made first. A window
    // without a region gives ERROR and counts as different; otherwise the XOR of two equal areas
    // is empty, which CombineRgn reports as NULLREGION.
    win32::Region current(CreateRectRgn(0, 0, 0, 0));
    return GetWindowRgn(window, current) != ERROR && CombineRgn(current, current, wanted, RGN_XOR) == NULLREGION;
  }();
  if (!same && SetWindowRgn(window, wanted, TRUE)) wanted.release();  // once set, the window owns it
}

void LoadBackgroundPicture(int window_index, GfxBitmap& bitmap) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || record->background.empty()) return;
  if (static_cast<int>(record->background_mode) != 4) {
    bitmap.FromBytes(record->background);
    return;
  }
  // Mode 4 builds a new bitmap with the picture's height and the client's width. A 200 x 80
  // picture on a client 1000 wide gives a 1000 x 80 band holding five copies, the second and
  // fourth mirrored. The graphics is opened on the caller's bitmap, so the tiles land directly in
  // the result.
  GfxImage image;
  if (!image.LoadFromBytes(record->background)) return;
  const int band_height = static_cast<int>(image.GetHeight());
  const int width = ClientSizeOf(record->window).width;
  GfxGraphics on_band;
  GfxTextureBrush tiles;
  if (!bitmap.Create(width, band_height, kPixelFormat32bppARGB) || !on_band.FromImage(bitmap)) return;
  if (tiles.Create(image, 1))  // side by side, every second copy mirrored
    on_band.FillRectangle(tiles, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(band_height));
}

void PaintFormBackground(GfxGraphics& g, int window_index) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || !record->frame_buffer_dc) return;
  const ClientSize client = ClientSizeOf(record->window);
  const bool has_picture = !record->background.empty();
  // The buffer is reused while the size stays, so this fill also wipes the previous composition.
  // Where a picture does not cover the client, its mean colour shows instead of black.
  win32::FillSolid(record->frame_buffer_dc, {0, 0, client.width, client.height},
                   has_picture ? record->background_mean_color : kBaseColor);
  if (has_picture) DrawBackgroundPicture(g, window_index, *record, client);
  DrawTint(g, *record, client);
}

void PaintFormFrame(int window_index) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || !record->frame_buffer_dc) return;
  const ClientSize client = ClientSizeOf(record->window);
  const float w = static_cast<float>(client.width), h = static_cast<float>(client.height);
  HDC dc = record->frame_buffer_dc;
  // The far edge is one less than the size so that the line stays inside the buffer: at a client
  // width of 400 it runs from 0 to 399, and the white line below from 1 to 1 + 397 = 398, one
  // pixel further in.
  OutlineRoundRect(dc, client.width, client.height, {0, 0, w - 1, h - 1, 7}, ColorRefToArgb(0, 155));
  // The drop shadow draws its own edge.
  if (!record->shadow_window) {
    OutlineRoundRect(dc, client.width, client.height, {1, 1, w - 3, h - 3, 6}, ColorRefToArgb(0xFFFFFF, 140));
  }
}

void PaintStatusBarItem(int window_index, GfxGraphics& g, int item) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || record->status_bar_height <= 0 || item < 1) return;
  const std::size_t i = static_cast<std::size_t>(item - 1);
  // Content and laid-out cells are two separate lists; an item is painted only when both have an
  // entry for it.
  if (i >= record->status_items.size() || i >= record->status_bar.items.size()) return;
  const StatusBarItem& entry = record->status_items[i];
  const Rect& cell = record->status_bar.items[i];
  if (cell.width <= 0) return;  // an item with no room shows nothing

  GfxBitmap icon;
  // An icon that does not decode counts as none, so the item is placed as if it had only text.
  const bool has_icon = !entry.icon.empty() && icon.FromBytes(entry.icon);
  const StatusItemPlace at = has_icon
                                 ? PlaceStatusItem(cell, record->status_bar_height, static_cast<int>(icon.GetWidth()),
                                                   static_cast<int>(icon.GetHeight()))
                                 : PlaceStatusItem(cell, record->status_bar_height);
  GfxLinearGradientBrush sheen;
  if (sheen.Create(at.sheen_from, at.sheen_to, ColorRefToArgb(0xFFFFFF, 60), ColorRefToArgb(0xFFFFFF, 10)))
    g.FillRectangle(sheen, at.sheen.x, at.sheen.y, at.sheen.width, at.sheen.height);
  if (at.icon) g.DrawImageRect(icon, at.icon->x, at.icon->y, at.icon->width, at.icon->height);
  if (entry.text.empty() || at.text.width <= 0) return;  // a layout of width 0 would not cut the text

  GfxFont font;
  GfxSolidBrush ink;
  GfxStringFormat format;
  if (!font.Create(record->status_font_name.empty() ? "宋体" : record->status_font_name,
                   static_cast<float>(record->status_font_size > 0 ? record->status_font_size : 12), 0, kUnitPixel) ||
      !ink.Create(ColorRefToArgb(record->status_text_color)) || !format.Create(0))
    return;
  // Near alignment along the line and centred across it: the text starts at the left of its box
  // and sits in the middle of its height.
  format.SetAlignment(0);
  format.SetLineAlignment(1);
  g.DrawString(entry.text, font, ink, {at.text.x, at.text.y, at.text.width, at.text.height}, &format);
}

void RefreshDirectChildren(int window_index) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record) return;
  HWND form = record->window;
  // List controls first: they keep their own pictures and need telling.
  const struct {
    ControlFamily family;
    bool erase;
  } order[] = {{ControlFamily::kListControls, true}, {ControlFamily::kCombos, true},
               {ControlFamily::kEdits, true},        {ControlFamily::kButtons, false},
               {ControlFamily::kTrackbars, false},   {ControlFamily::kProgressBars, false},
               {ControlFamily::kUpDowns, false}};
  for (const auto& step : order) {
    const FamilyList& list = record->Family(step.family);
    for (int e = 1; e <= list.Count(); ++e) {
      HWND control = list.At(e).window;
      // A destroyed control leaves a blank entry, so that later positions do not move; it is
      // skipped here, as are controls whose parent is not the form itself.
      if (!control || GetParent(control) != form) continue;
      if (step.family == ControlFamily::kListControls) {
        RefreshSkinnedControl(control, true);
      } else {
        InvalidateRect(control, nullptr, step.erase ? TRUE : FALSE);
      }
    }
  }
}

void PaintSkinForm(int window_index) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || !IsWindow(record->window)) return;
  HWND window = record->window;
  const ClientSize client = ClientSizeOf(window);
  if (client.width <= 0 || client.height <= 0) {
    // With no area to compose there is nothing left to do, so the request is cleared and the
    // pictures are not remade at size 0.
    record->recompose_needed = false;
    return;
  }
  if (record->framed) ApplyRoundedWindowRegion(window);
  KeepMemoryDc(record->frame_buffer_dc, client.width, client.height);
  // Returns with the recompose flag untouched, so a request that was pending stays pending.
  if (!record->frame_buffer_dc) return;
  {
    // The block closes the graphics before the buffer is copied below; drawing still queued in it
    // could otherwise be absent from the copies.
    GfxGraphics g;
    g.FromHdc(record->frame_buffer_dc);
    PaintFormBackground(g, window_index);
    if (record->framed) {
      g.GdipFlush(0);  // the frame is drawn on the DC itself
      PaintFormFrame(window_index);
      // The bare band: what the title and the buttons are painted over again.
      KeepMemoryDc(record->caption_cache_dc, client.width, record->caption_height);
      BitBlt(record->caption_cache_dc, 0, 0, client.width, record->caption_height, record->frame_buffer_dc, 0, 0,
             SRCCOPY);
      if (record->show_caption) PaintCaptionTextAndIcon(window_index, &g);
      for (int b = 1; b <= static_cast<int>(record->caption_buttons.size()); ++b)
        PaintCaptionButton(window_index, b, &g, false, 0);
    }
    if (record->status_bar_height > 0) {
      for (int item = 1; item <= static_cast<int>(record->status_items.size()); ++item)
        PaintStatusBarItem(window_index, g, item);
    }
  }
  KeepMemoryDc(record->composite_dc, client.width, client.height);
  BitBlt(record->composite_dc, 0, 0, client.width, client.height, record->frame_buffer_dc, 0, 0, SRCCOPY);
  // Set again at each composition, because the handle changes whenever the composite DC is remade
  // for a new size. The property holds only the handle; the DC still belongs to the record.
  SetPropW(window, win32::property::kComposition, record->composite_dc);
  // Set before presenting: the children are cut out of the copy at this size.
  record->last_composed_width = client.width;
  record->last_composed_height = client.height;
  {
    win32::WindowDc dc(window);
    // Keeps the copy from painting over the child controls; those placed directly on the form are
    // asked to repaint at the end, when the composite behind them is already the new one.
    ExcludeChildrenFromClip(window, dc);
    BitBlt(dc, 0, 0, client.width, client.height, record->frame_buffer_dc, 0, 0, SRCCOPY);
  }
  record->recompose_needed = false;
  RefreshDirectChildren(window_index);
}

}  // namespace skin::core
