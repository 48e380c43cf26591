/*
 * Routes owner-drawn items: buttons go to the button painters, and items of the skin's menus are
 * painted here. A menu item's data decodes to a 1-based menu and item number, which each painting
 * step looks up in the menu table again, giving up when either is out of range. The background and
 * then the content are drawn into one memory DC, and a single blit brings the finished item to the
 * menu, so no half-painted state is seen.
 */
#include "skin/owner_draw.hpp"

#include "graphics/gfx.hpp"
#include "skin/background_painter.hpp"
#include "skin/check_box.hpp"
#include "skin/core/background.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/popup_menu.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_button.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

using namespace graphics;

constexpr ColorRef kTintColor = 0;  // the skin's tint, black: covered by the white wash

// The menu entry and item an item's data names; nullptr when out of range.
const SkinMenuItemRecord* ItemOf(const DRAWITEMSTRUCT& d, const SkinMenuRecord** menu = nullptr) {
  const MenuItemRef ref = DecodeMenuItemData(d.itemData);
  auto& table = SkinMenuTable();
  // Both numbers are 1-based, so 0 is out of range: menu 2, item 3 names table[1].items[2], and
  // menu 2 in a table of one gives nullptr.
  if (ref.menu < 1 || ref.menu > static_cast<int>(table.size())) return nullptr;
  const SkinMenuRecord& entry = table[ref.menu - 1];
  if (ref.item < 1 || ref.item > static_cast<int>(entry.items.size())) return nullptr;
  // Set only on success. This pointer and the one returned reach into the table's vectors, so they
  // must not be kept once menus or items are added or removed.
  if (menu) *menu = &entry;
  return &entry.items[ref.item - 1];
}

void Fill(GfxGraphics& g, ARGB color, float x, float y, float w, float h) {
  GfxSolidBrush brush;
  if (brush.Create(color)) g.FillRectangle(brush, x, y, w, h);
}

void Line(GfxGraphics& g, ARGB color, float x1, float y1, float x2, float y2) {
  GfxPen pen;
  if (pen.Create(color, 1.0f)) g.DrawLine(pen, x1, y1, x2, y2);
}

ColorRef HighlightOf(const SkinMenuRecord& menu) {
  return MenuHighlightColor(menu.highlight_color, SkinModuleOptions().accent_color);
}

}  // namespace

bool DrawOwnerDrawnItem(int window_index, const DRAWITEMSTRUCT& d) {
  // Buttons: the push-button painters' one kind switch; radio buttons and
  // check boxes paint themselves in their own procedure.
  if (d.CtlType == ODT_BUTTON) return DrawOwnerDrawnButton(d);
  // For menus, hwndItem holds the menu handle. The handle only decides whether the menu is the
  // skin's; which entry is painted comes from the item's data. Both must fit, or the caller is
  // told to pass the message on.
  if (d.CtlType == ODT_MENU && FindSkinMenuIndex(reinterpret_cast<HMENU>(d.hwndItem)) > 0 && ItemOf(d)) {
    SkinWindowRecord* record = SkinRecordAt(window_index);
    // The menu window gets its skinned frame here too where no popup-start
    // event named it.
    SkinMenuWindowOfItem(d);
    // An index without a record does not stop the painting: the owner is then null, and
    // PaintSkinMenuItem makes no use of it.
    PaintSkinMenuItem(record ? record->window : nullptr, d);
    return true;
  }
  return false;
}

void PaintSkinMenuItem(HWND, const DRAWITEMSTRUCT& d) {
  const SkinMenuRecord* menu = nullptr;
  if (!ItemOf(d, &menu)) return;
  const RECT& r = d.rcItem;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  HDC mem = CreateRegisteredMemoryDc(w, h);
  if (!mem) return;
  {
    // The block ends this graphics object before the content pass opens its own on the same DC.
    // GDI+ may hold drawing back until its object is gone, and the GDI blit below needs all of it
    // done.
    GfxGraphics g;
    if (g.FromHdc(mem)) {
      const ColorRef highlight = HighlightOf(*menu);
      Fill(g, ColorRefToArgb(kTintColor, 255), 0, 0, static_cast<float>(w), static_cast<float>(h));
      // White at 254 over opaque black gives 254 in each channel, so the tint beneath darkens the
      // item by a single step.
      Fill(g, ColorRefToArgb(0xFFFFFF, 254), 0, 0, static_cast<float>(w), static_cast<float>(h));
      GfxGraphicsPath column;
      if (column.Create() &&
          column.AddRectangle(0.0f, 0.0f, static_cast<float>(kMenuIconColumnWidth), static_cast<float>(h))) {
        GfxSolidBrush tint;
        if (tint.Create(ColorRefToArgb(highlight, 60))) g.FillPath(tint, column);
        FillLinear(g, column, {0, 0}, {static_cast<float>(kMenuIconColumnWidth), 0}, ColorRefToArgb(0xFFFFFF, 160),
                   ColorRefToArgb(0xFFFFFF, 50));
      }
    }
  }
  PaintSkinMenuItemContent(d, mem);
  BitBlt(d.hDC, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
  // The returns above all come before the DC exists, so this one release is enough; a return added
  // in between would need its own.
  ReleaseMemoryDc(mem);
}

void PaintSkinMenuItemContent(const DRAWITEMSTRUCT& d, HDC memory) {
  const SkinMenuRecord* menu = nullptr;
  const SkinMenuItemRecord* item = ItemOf(d, &menu);
  if (!item) return;
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STATE | MIIM_DATA | MIIM_SUBMENU | MIIM_FTYPE;
  // Looked up by command id, not by position. Only fState is used afterwards.
  GetMenuItemInfoW(reinterpret_cast<HMENU>(d.hwndItem), d.itemID, FALSE, &info);
  const float w = static_cast<float>(d.rcItem.right - d.rcItem.left),
              h = static_cast<float>(d.rcItem.bottom - d.rcItem.top);
  const MenuItemLook look =
      PlanMenuItem(item->separator, info.fState, d.itemState, !item->icon.empty(), item->text_color);
  const ColorRef accent = SkinModuleOptions().accent_color;
  const ColorRef highlight = HighlightOf(*menu);

  GfxGraphics g;
  if (!g.FromHdc(memory)) return;
  if (look.separator) {
    const float mid = h / 2;
    // A groove: in a separator 12 high, the black and accent lines share y = 6 and the white one
    // lies at y = 7.
    Line(g, ColorRefToArgb(0, 80), kMenuTextLeft, mid, w - 4, mid);
    Line(g, ColorRefToArgb(accent, 80), kMenuTextLeft, mid, w - 4, mid);
    Line(g, ColorRefToArgb(0xFFFFFF, 160), kMenuTextLeft, mid + 1, w - 4, mid + 1);
    return;
  }
  if (look.highlight) {
    GfxGraphicsPath band;
    // Slightly smaller than the item, so that the right and bottom outline stays inside the
    // bitmap: at h = 24 the lower edge falls on y = 23, the last row.
    if (band.Create() && AddRoundRectPathF(band, 0, 0, w - 2, h - 1, 1)) {
      FillLinear(g, band, {0, 0}, {0, h}, ColorRefToArgb(highlight, 50), ColorRefToArgb(0xFFFFFF, 100));
      FillLinear(g, band, {0, 0}, {0, h}, ColorRefToArgb(0xFFFFFF, 100), ColorRefToArgb(highlight, 50));
      Outline(g, band, ColorRefToArgb(0, 90));
    }
  }
  // The check mark (14 wide at x 3) and the icon (16 wide at x 2) are both centred on x = 10.
  if (look.check_mark) {
    GfxImage glyph;
    if (glyph.LoadFromBytes(BuildCheckMarkGlyph()))
      g.DrawImageRect(glyph, 3, (h - 14) / 2, 14, 14);
  }
  GfxSolidBrush ink;
  GfxFont font;
  GfxStringFormat format;
  if (ink.Create(ColorRefToArgb(look.text_color, 255)) &&
      font.Create(item->font_name, item->font_size, item->font_style, 0) && format.Create(0)) {
    format.SetLineAlignment(1);
    format.SetAlignment(0);
    g.DrawString(item->text, font, ink, {static_cast<float>(kMenuTextLeft), 2, w - kMenuTextLeft, h}, &format);
  }
  if (look.icon) {
    GfxImage icon;
    // Decoded anew at each paint; bytes that are no picture just leave the item without an icon.
    if (icon.LoadFromBytes(item->icon)) g.DrawImageRect(icon, 2, (h - 16) / 2, 16, 16);
  }
}

}  // namespace skin::core
