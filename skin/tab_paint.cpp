/*
 * Paints a tab control: the page frame, the tabs and the seam between the selected tab and its
 * page. PaintTabControl measures the control, works out the page for the tab side, sends each item
 * through PaintItem and last copies the parent's background over the seam. PaintTabItem uses the
 * same item drawing for one tab and leaves frame and seam alone. Colours and font size come from
 * the tab's container record, and a tab without one is not painted.
 */
#include "skin/tab_paint.hpp"

#include <commctrl.h>

#include <string>

#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/large_paint.hpp"

namespace skin::core {

namespace {

using graphics::GfxGraphics;
using graphics::GfxGraphicsPath;
using graphics::GfxPen;

constexpr int kFormatMeasureTrailingSpaces = 0x800;
constexpr int kFormatDirectionVertical = 0x2;
constexpr int kAlignCentre = 1;

// A failed query gives an all-zero rectangle.
EdgeRect ItemRect(HWND tab, int item) {
  RECT r{};
  if (!SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r))) return {};
  return {r.left, r.top, r.right, r.bottom};
}

int WindowIndexOf(HWND window) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(window, win32::property::kWindowIndex)));
}

// A coloured container sitting directly on its window tints its tabs.
bool TintsTabs(HWND tab, const SkinContainerRecord& record) {
  // A colour value of 0 counts as no colour, and inside a registered container the answer is
  // false.
  return record.background_color != 0 && !IsRegisteredContainer(WindowIndexOf(tab), GetParent(tab));
}

void FillGradient(GfxGraphics& g, const GfxGraphicsPath& path, const TabGradient& gradient, Argb outer, Argb page) {
  graphics::GfxLinearGradientBrush brush;
  // The outer_first flag tells which colour lies at gradient.from. Equal colours give an even
  // fill, as PaintItem uses for a tint; if the brush cannot be made, the path stays unfilled.
  const Argb first = gradient.outer_first ? outer : page, second = gradient.outer_first ? page : outer;
  if (brush.Create(gradient.from, gradient.to, first, second)) g.FillPath(brush, path);
}

void DrawItemText(GfxGraphics& g, HWND tab, const SkinContainerRecord& record, const std::u16string& text,
                  const EdgeRect& item, TabSide side) {
  graphics::GfxSolidBrush ink;
  graphics::GfxFont font;
  graphics::GfxStringFormat format;
  // Without the property this reads 0, so the text comes out black.
  const ColorRef color = static_cast<ColorRef>(reinterpret_cast<INT_PTR>(GetPropW(tab, win32::property::kTextColour)));
  if (!ink.Create(ColorRefToArgb(color)) ||
      !font.Create(record.font_name, static_cast<float>(record.font_size), record.font_style, 0) ||
      !format.Create(IsVerticalTabSide(side) ? kFormatDirectionVertical : kFormatMeasureTrailingSpaces)) {
    return;
  }
  format.SetAlignment(kAlignCentre);
  format.SetLineAlignment(kAlignCentre);
  g.DrawStringW(text, font, ink, TabTextRect(item), &format);
}

void PaintItem(GfxGraphics& g, HWND tab, const SkinContainerRecord& record, int index, bool selected, TabSide side) {
  // The control writes at most 255 characters and the terminator.
  wchar_t buffer[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = buffer;
  item.cchTextMax = 256;
  SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  buffer[255] = L'\0';
  const EdgeRect r = ItemRect(tab, index);

  GfxGraphicsPath outline;
  if (!outline.Create()) return;
  AddTabShapePath(outline, side, TabOutline(side, r));
  const TabGradient gradient = TabFillGradient(side, r, selected);
  // Unselected tabs get a white wash at alpha 80, then a tint or a faint accent gradient over it.
  // The selected tab runs from white at 220 on the outer side to white at the record's alpha on
  // the page side, with a stronger dark outline and a light line inside.
  if (!selected) {
    graphics::GfxSolidBrush wash;
    if (wash.Create(ColorRefToArgb(0xFFFFFF, 80))) g.FillPath(wash, outline);
    if (TintsTabs(tab, record)) {
      const Argb tint = ColorRefToArgb(record.background_color, record.background_alpha);
      FillGradient(g, outline, gradient, tint, tint);
    } else {
      FillGradient(g, outline, gradient, ColorRefToArgb(0xFFFFFF, 80),
                   ColorRefToArgb(SkinModuleOptions().accent_color, 10));
    }
    Outline(g, outline, ColorRefToArgb(0, 70));
  } else {
    FillGradient(g, outline, gradient, ColorRefToArgb(0xFFFFFF, 220),
                 ColorRefToArgb(0xFFFFFF, record.background_alpha));
    Outline(g, outline, ColorRefToArgb(0, 120));
    GfxGraphicsPath inner;
    if (inner.Create()) {
      AddTabShapePath(inner, side, TabInnerOutline(side, r));
      Outline(g, inner, ColorRefToArgb(0xFFFFFF, 120));
    }
  }
  // On Windows wchar_t has 16 bits, which allows the cast. The copy ends at the first zero, so an
  // untouched buffer gives empty text.
  std::u16string text(reinterpret_cast<const char16_t*>(buffer));
  DrawItemText(g, tab, record, text, r, side);
}

}  // namespace

bool IsRegisteredContainer(int window_index, HWND window) { return FindSkinContainerIndex(window_index, window) > 0; }

void PaintTabItem(HWND tab, HDC dc, int item, bool selected, TabSide side) {
  const SkinContainerRecord* record = FindSkinContainer(tab);
  GfxGraphics g;
  if (record && g.FromHdc(dc)) PaintItem(g, tab, *record, item, selected, side);
}

void PaintTabControl(HWND tab, HDC dc) {
  const SkinContainerRecord* record = FindSkinContainer(tab);
  if (!record) return;
  RECT client{};
  GetClientRect(tab, &client);
  const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
  const int selected = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
  const int rows = static_cast<int>(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0));
  // With no tab selected the message returns -1, and the layout gets an empty rectangle.
  const EdgeRect s = selected >= 0 ? ItemRect(tab, selected) : EdgeRect{};
  const TabSide side = TabSideOf(static_cast<unsigned>(GetWindowLongPtrW(tab, GWL_STYLE)));
  const TabPageLayout layout = LayOutTabPage(side, client.right, client.bottom, s, rows);
  {
    // The block ends the GDI+ object, and with it any drawing it still holds, before BitBlt writes
    // to the same dc below.
    GfxGraphics g;
    if (!g.FromHdc(dc)) return;
    OutlineFrame(dc, client.right, client.bottom, TabPageFrameOf(layout.page), ColorRefToArgb(0, 80),
                 ColorRefToArgb(0xFFFFFF, 120));
    for (int i = 0; i < count; ++i) PaintItem(g, tab, *record, i, i == selected, side);
  }
  // The selected tab flows into its page: the background goes back over
  // the frame lines where they meet.
  const EdgeRect& j = layout.join;
  if (j.right <= j.left || j.bottom <= j.top) return;
  // The band holds just the seam, so its point 0,0 is j.left, j.top on the tab: a seam from 2,20
  // to 62,23 makes a band of 60 x 3. It has to be released here after the copy.
  HDC band = PaintParentBackground(tab, RECT{j.left, j.top, j.right, j.bottom});
  if (!band) return;
  // Only top and left tabs take the tint here. This graphics object is also gone before the band
  // is copied.
  if ((side == TabSide::kTop || side == TabSide::kLeft) && TintsTabs(tab, *record)) {
    GfxGraphics g;
    graphics::GfxSolidBrush tint;
    if (g.FromHdc(band) && tint.Create(ColorRefToArgb(record->background_color, record->background_alpha))) {
      g.FillRectangle(tint, 0.0f, 0.0f, static_cast<float>(j.right - j.left), static_cast<float>(j.bottom - j.top));
    }
  }
  BitBlt(dc, j.left, j.top, j.right - j.left, j.bottom - j.top, band, 0, 0, SRCCOPY);
  ReleaseMemoryDc(band);
}

}  // namespace skin::core
