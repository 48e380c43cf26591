/*
 * Paints the visible part of a tree view into an off-screen picture over the parent's background
 * and then shows it. It walks from the first visible item downwards, collects facts about each
 * item by messages, has them turned into positions, and draws fill, icon, text, check box, expand
 * button and lines in that order. Colours, font and mouse position come from the list record, some
 * of them refreshed at the start of each paint. The two Read functions give the same facts and
 * text for a single item.
 */
#include "skin/tree_view.hpp"

#include <array>
#include <cstring>
#include <string_view>

#include "graphics/gfx.hpp"
#include "platform/text/gbk.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/check_box.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/tree_view_layout.hpp"
#include "skin/list_record.hpp"
#include "skin/skin_button.hpp"

namespace skin::core {

namespace {

using namespace graphics;

// For relations that start from the tree itself, such as the selected or the first visible item,
// `item` is null.
HTREEITEM Next(HWND tree, HTREEITEM item, WPARAM relation) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// Returns false and leaves `out` untouched when the tree has no rectangle for the item. With
// `text_only` the rectangle covers the label, otherwise the whole row.
bool ItemRect(HWND tree, HTREEITEM item, bool text_only, TreeRect& out) {
  RECT r{};
  // The handle takes the first bytes of the structure, 8 of its 16 in a 64-bit build, and the
  // answer then overwrites them. Copying the bytes avoids writing through a pointer of another
  // type.
  std::memcpy(&r, &item, sizeof(item));  // the message finds the item in the rectangle it fills
  if (!SendMessageW(tree, TVM_GETITEMRECT, text_only, reinterpret_cast<LPARAM>(&r))) return false;
  out = {r.left, r.top, r.right, r.bottom};
  return true;
}

void FillAndOutline(GfxGraphics& g, const TreeRect& r, ARGB fill, ARGB outline) {
  const float x = static_cast<float>(r.left), y = static_cast<float>(r.top);
  const float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
  GfxSolidBrush brush;
  if (brush.Create(fill)) g.FillRectangle(brush, x, y, w, h);
  GfxPen pen;
  if (pen.Create(outline, 1.0f)) g.DrawRectangle(pen, x, y, w, h);
}

void FillSquare(GfxGraphics& g, float x, float y, float size, ARGB fill) {
  GfxSolidBrush brush;
  if (brush.Create(fill)) g.FillRectangle(brush, x, y, size, size);
}

void GradientSquare(GfxGraphics& g, float x, float y, float size, ARGB top, ARGB bottom) {
  GfxLinearGradientBrush brush;
  if (brush.Create({x, y}, {x, y + size}, top, bottom)) g.FillRectangle(brush, x, y, size, size);
}

void OutlineSquare(GfxGraphics& g, float x, float y, float size, ARGB color) {
  GfxPen pen;
  if (pen.Create(color, 1.0f)) g.DrawRectangle(pen, x, y, size, size);
}

void DrawPicture(GfxGraphics& g, const std::string& png, float x, float y, float size) {
  GfxImage image;
  // The picture is decoded on each call; bytes that cannot be loaded draw nothing.
  if (image.LoadFromBytes(png)) g.DrawImageRect(image, x, y, size, size);
}

// Three layers make the box: a pale base, a gradient from faint black to white, and a nearly
// opaque outline. The mark goes on top, and any mark other than the two tested here leaves the box
// empty.
void DrawCheckBox(GfxGraphics& g, const TreeItemLayout& at) {
  const float x = static_cast<float>(at.box_x), y = static_cast<float>(at.box_y);
  const float size = static_cast<float>(kTreeCheckBoxSize);
  FillSquare(g, x, y, size, ColorRefToArgb(0xFFFFFF, 180));
  GradientSquare(g, x, y, size, ColorRefToArgb(0, 20), ColorRefToArgb(0xFFFFFF, 100));
  OutlineSquare(g, x, y, size, ColorRefToArgb(0, 254));
  if (at.mark == TreeCheckMark::kChecked) DrawPicture(g, CheckMarkPicture(), x, y, 12);
  if (at.mark == TreeCheckMark::kSquare) DrawPicture(g, TreeCheckSquarePng(), x + 2.5f, y + 2.5f, 6);
}

void DrawExpandButton(GfxGraphics& g, const TreeItemLayout& at, ColorRef text_color) {
  const float x = static_cast<float>(at.button_x), y = static_cast<float>(at.button_y);
  const float size = static_cast<float>(kTreeExpandButtonSize);
  FillSquare(g, x, y, size, ColorRefToArgb(0xFFFFFF, 100));
  GradientSquare(g, x, y, size, ColorRefToArgb(0xFFFFFF, 245), ColorRefToArgb(0, 10));
  OutlineSquare(g, x, y, size, ColorRefToArgb(0, 120));
  GfxPen pen;
  if (!pen.Create(ColorRefToArgb(text_color, 254), 1.0f)) return;
  // For a button at (10, 20) the minus runs from (12, 24) to (16, 24), and the plus adds a stroke
  // from (14, 22) to (14, 26); both are centred on (14, 24).
  g.DrawLine(pen, x + 2, y + 4, x + 6, y + 4);
  if (at.plus) g.DrawLine(pen, x + 4, y + 2, x + 4, y + 6);
}

// The item's images, state (its state image and expanded bit) and whether
// it has children.
TVITEMW ItemOf(HWND tree, HTREEITEM item) {
  TVITEMW tv{};
  tv.mask = TVIF_IMAGE | TVIF_STATE | TVIF_HANDLE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  tv.hItem = item;
  // Limits the answer to these state bits. Selection is not among them; it is found by comparing
  // handles with the selected item.
  tv.stateMask = TVIS_STATEIMAGEMASK | TVIS_EXPANDED;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return tv;
}

// The facts of one visible item that the layout needs.
TreeItemFacts FactsOf(HWND tree, HTREEITEM item, HTREEITEM selected, const TVITEMW& tv, int icon_width, int indent) {
  // The caller passes in what is the same for all items, so that a paint asks for it once. The
  // rest costs several messages per item, and more the deeper the item lies.
  TreeItemFacts f;
  ItemRect(tree, item, false, f.row);
  ItemRect(tree, item, true, f.text);
  f.icon_width = icon_width;
  f.indent = indent;
  f.state = tv.state;
  f.selected = item == selected;
  f.has_children = tv.cChildren > 0;
  HTREEITEM parent = Next(tree, item, TVGN_PARENT);
  f.has_parent = parent != nullptr;
  f.has_next_sibling = Next(tree, item, TVGN_NEXT) != nullptr;
  f.has_previous_sibling = Next(tree, item, TVGN_PREVIOUS) != nullptr;
  // Goes from the nearest ancestor up to the root. If the parent is the last of its siblings and
  // the grandparent is not, the list is {false, true}; for a root item it stays empty.
  for (HTREEITEM p = parent; p; p = Next(tree, p, TVGN_PARENT)) {
    f.ancestor_has_next.push_back(Next(tree, p, TVGN_NEXT) != nullptr);
  }
  return f;
}

}  // namespace

TreeItemFacts ReadTreeItemFacts(HWND tree, HTREEITEM item) {
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  int cx = 0, cy = 0;
  // Without an image list the icon width stays 0, as it does in the painter.
  if (images) ImageList_GetIconSize(images, &cx, &cy);
  TVITEMW tv = ItemOf(tree, item);
  return FactsOf(tree, item, Next(tree, nullptr, TVGN_CARET), tv, cx,
                 static_cast<int>(SendMessageW(tree, TVM_GETINDENT, 0, 0)));
}

std::string ReadTreeItemText(HWND tree, HTREEITEM item) {
  // Room for the longest text the painter keeps and its terminator.
  std::array<wchar_t, kTreeItemTextBytes + 1> buffer{};
  TVITEMW tv{};
  tv.mask = TVIF_TEXT | TVIF_HANDLE;
  tv.hItem = item;
  tv.pszText = buffer.data();
  tv.cchTextMax = static_cast<int>(buffer.size());
  // An item that cannot be read gives an empty text.
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv))) return {};
  // Guarantees an end to the text in the buffer even if it was filled to the last place.
  buffer.back() = L'\0';
  // Reads through the returned pointer, since the control may point it at its own text instead of
  // filling the buffer. The limit counts bytes after narrowing, where one wide character can take
  // two, so the cut comes last.
  return std::string(text::GbkCutBytes(win32::Narrow(tv.pszText), kTreeItemTextBytes));
}

// Needs the list record of the tree and paints nothing without it. What it reads from the control
// is stored back into the record, so a changed font or text colour shows at the next paint.
void PaintSkinTreeView(HWND tree) {
  SkinListRecord* record = FindSkinListRecord(tree);
  if (!record) return;
  RECT rc{};
  GetClientRect(tree, &rc);
  record->text_color = static_cast<ColorRef>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0));
  const ControlText font_info = GetControlFontInfo(tree);
  record->font_name = font_info.font_name;
  record->font_size = font_info.font_size;
  record->font_style = font_info.font_style;
  const TreeStyle style = TreeStyleFrom(static_cast<std::uint32_t>(GetWindowLongPtrW(tree, GWL_STYLE)));

  const RECT client = GetClientRectInWindow(tree);
  HDC mem = PaintParentBackground(tree, client);
  if (!mem) return;
  {
    // The inner block ends the life of the GDI+ objects before the picture is shown, so none of
    // them still holds the DC at that point.
    GfxGraphics g;
    GfxStringFormat format;
    if (g.FromHdc(mem) && format.GenericTypographic()) {
      format.SetFormatFlags(0x3000);
      format.SetLineAlignment(1);
      // Indent, images and selection are read once before the loop and hold for all rows of this
      // paint.
      const int indent = static_cast<int>(SendMessageW(tree, TVM_GETINDENT, 0, 0));
      HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
      int cx = 0, cy = 0;
      if (images) ImageList_GetIconSize(images, &cx, &cy);
      HTREEITEM selected = Next(tree, nullptr, TVGN_CARET);
      for (HTREEITEM item = Next(tree, nullptr, TVGN_FIRSTVISIBLE); item; item = Next(tree, item, TVGN_NEXTVISIBLE)) {
        TreeRect row;
        if (!ItemRect(tree, item, false, row)) break;  // scrolled out of view
        const TVITEMW tv = ItemOf(tree, item);
        const TreeItemFacts facts = FactsOf(tree, item, selected, tv, cx, indent);
        // The mouse position goes into the layout, which decides on the hot fill; the single fill
        // value means that a row is drawn either selected or hot, not both.
        const TreeItemLayout at = LayoutTreeItem(style, facts, record->mouse_x, record->mouse_y);

        if (at.fill == TreeFill::kSelected)
          FillAndOutline(g, at.fill_rect, ColorRefToArgb(record->selected_fill_color, 120), ColorRefToArgb(0, 80));
        if (at.fill == TreeFill::kHot)
          FillAndOutline(g, at.fill_rect, ColorRefToArgb(record->hot_fill_color, 60), ColorRefToArgb(0, 30));
        if (images) {
          // Position and clipping come from the DC, not from the GDI+ object. The selected item
          // shows its own second image.
          ImageList_Draw(images, facts.selected ? tv.iSelectedImage : tv.iImage, mem, at.icon_x, at.icon_y,
                         ILD_TRANSPARENT);
        }
        GfxSolidBrush ink;
        GfxFont font;
        // If the brush or font cannot be made, this item loses its text while its box, button and
        // lines are still drawn.
        if (ink.Create(ColorRefToArgb(facts.selected ? record->selected_text_color : record->text_color, 254)) &&
            font.Create(record->font_name, record->font_size, record->font_style, 0)) {
          const TreeRect& t = facts.text;
          // The layout rectangle is one pixel taller than the label, 19 for a label of 18.
          g.DrawString(ReadTreeItemText(tree, item), font, ink,
                       {static_cast<float>(t.left), static_cast<float>(t.top), static_cast<float>(t.Width()),
                        static_cast<float>(t.Height() + 1)},
                       &format);
        }
        // Box and button come after the text, so they stay on top wherever they touch it.
        if (at.has_check_box) DrawCheckBox(g, at);
        if (at.has_button) DrawExpandButton(g, at, record->text_color);
        if (!at.lines.empty()) {
          // The lines never cross a drawn button; the exclusion stays for the rest of the paint.
          if (at.has_button)
            g.SetClipRect(static_cast<float>(at.button_x), static_cast<float>(at.button_y),
                          static_cast<float>(kTreeExpandButtonSize), static_cast<float>(kTreeExpandButtonSize), 4);
          GfxPen dots;
          const auto line_color = static_cast<ColorRef>(SendMessageW(tree, TVM_GETLINECOLOR, 0, 0));
          if (dots.Create(ColorRefToArgb(line_color, 254), 1.0f) && dots.SetDashStyle(2)) {
            for (const TreeLine& line : at.lines) g.DrawLine(dots, line.x1, line.y1, line.x2, line.y2);
          }
        }
      }
    }
  }
  // Outside the test for the GDI+ objects: if those fail, the bare background is still shown.
  ShowClientPicture(tree, mem, rc.right, rc.bottom);
}

}  // namespace skin::core
