// The elements of the grouped list's rows: one painter for every style
// and state (plain text and icon, button face, picture with its state
// pictures), and the four places an element is drawn from (a header's or
// an item's own list, a header's or an item's cell), where a docked
// element is first moved beside the text line it belongs to.
#include "controls/grouplist/row_painting.hpp"
#include "skin/core/paint_helpers.hpp"

namespace controls::grouplist::paint {

namespace {

using graphics::GfxGraphics;
using graphics::GfxPointF;
using graphics::GfxRectF;

// Paints one element of a row, from finding its record to its last pixel. The four entry points at
// the end find the list that holds the element and pass it to DrawElementOf with the text boxes it
// may dock beside. That function moves a docked element, gathers an ElementLook and calls
// DrawListElement, which clips to the element, paints the ground for its style and state and then
// the icon and text over it. The text boxes must therefore be measured before the elements are
// drawn, and the clip must be set again after each one.
constexpr Colour kBlack = 0x000000, kWhite = 0xFFFFFF, kLinkBlue = 0xFF0000, kGreyEnd = 0x606060;
constexpr int kUnderline = 4;

void Gradient(GfxGraphics& g, const graphics::GfxGraphicsPath& path, double x1, double y1, graphics::ARGB from,
              double x2, double y2, graphics::ARGB to) {
  skin::core::FillLinear(g, path, GfxPointF{static_cast<float>(x1), static_cast<float>(y1)},
                         GfxPointF{static_cast<float>(x2), static_cast<float>(y2)}, from, to);
}

// The sunken or lit box shared by a pressed or hot element: a white
// ground, a gradient over it, a dark rim and a light inner rim.
void FeedbackBox(GfxGraphics& g, double x, double y, double w, double h, graphics::ARGB from, graphics::ARGB to) {
  // The inner rim drawn last lies one pixel inside this path: it starts at x + 1 and, being w - 3
  // wide, ends at x + w - 2, while this one ends at x + w - 1.
  const auto p = RoundRect(x, y, w - 1, h - 1, 5);
  skin::core::FillSolid(g, p, Argb(kWhite, 100));
  Gradient(g, p, x, y, from, x, y + h, to);
  skin::core::Outline(g, p, Argb(kBlack, 60));
  skin::core::Outline(g, RoundRect(x + 1, y + 1, w - 3, h - 3, 3), Argb(kWhite, 100));
}

void ButtonBase(GfxGraphics& g, const ElementLook& e, double x, double y, double w, double h) {
  const auto p = RoundRect(x, y, w - 1, h - 1, 5);
  skin::core::Outline(g, p, Argb(kBlack, 60));
  if (e.hot) skin::core::Outline(g, p, Argb(e.accent, 100));
  // The clip keeps the fills inside the rounded corners. It is not lifted here, so the pressed
  // face, icon and text drawn afterwards are held to it too, until DrawListElement resets the
  // clip.
  g.SetClipPath(p, kClipIntersect);
  skin::core::FillSolid(g, p, Argb(kWhite, 100));
  Gradient(g, p, x, y - 1, Argb(kWhite, 80), x, y + h, Argb(e.greyed ? kGreyEnd : e.accent, 60));
  // The fills have covered the inner part of the first rim, so it is drawn once more on top.
  skin::core::Outline(g, p, Argb(kBlack, 60));
  skin::core::Outline(g, RoundRect(x + 1, y + 1, w - 3, h - 3, 3), Argb(kWhite, 100));
}

void PressedButton(GfxGraphics& g, double x, double y, double w, double h) {
  const auto whole = RoundRect(x, y, w, h, 5);
  // Painted over the finished ButtonBase, whose accent gradient this white ground mutes before the
  // dark one goes on.
  skin::core::FillSolid(g, whole, Argb(kWhite, 100));
  Gradient(g, whole, x, y, Argb(kBlack, 80), x, y + h, Argb(kWhite, 0));
  skin::core::Outline(g, RoundRect(x, y, w - 1, h - 1, 5), Argb(kBlack, 60));
  skin::core::Outline(g, RoundRect(x + 1, y + 1, w - 3, h - 3, 3), Argb(kWhite, 100));
}

// Any value other than 1 and 2 centres the text, including the 0 a new element starts with.
int TextAlignment(int alignment) { return alignment == 1 ? kAlignNear : alignment == 2 ? kAlignFar : kAlignCentre; }

void TextAlone(GfxGraphics& g, const ElementLook& e, double x, double y, double w, double h) {
  int alignment = kAlignCentre, style = 0;
  Colour colour = e.text_colour;
  // Greying is tested first, so a greyed element shows no link colour or underline while hot.
  if (e.greyed) {
    colour = e.greyed_text_colour;
  } else if (e.style == kTextWithIcon) {
    alignment = TextAlignment(e.alignment);
    if (e.hot) {
      colour = kLinkBlue;
      if (e.hover_highlight) style = kUnderline;
    }
  }
  const auto font = MakeFont(kDefaultFontName, kDefaultFontSize, style);
  const auto format = MakeFormat({.flags = kFormatNoWrap,
                                  .alignment = alignment,
                                  .line_alignment = kAlignCentre,
                                  .trimming = kTrimmingEllipsis,
                                  .hotkey_prefix = kHotkeyPrefixShow});
  // The box is inset 2 pixels on both sides and made 4 taller than the element, which puts
  // vertically centred text 2 pixels below the element's middle.
  PaintText(g, e.text, font, format,
           GfxRectF{static_cast<float>(x + 2), static_cast<float>(y), static_cast<float>(w - 4), static_cast<float>(h + 4)},
           Argb(colour, 254));
}

void IconAlone(GfxGraphics& g, Picture& icon, int x, int y, int w, int h) {
  int pw = icon.width, ph = icon.height;
  // A square icon stays square: the height is limited first, then the result is checked against
  // the width. Other shapes have each side limited by itself, so their proportions can change. A
  // 32 by 32 icon in an element 100 by 20 becomes 16 by 16.
  if (pw == ph) {
    if (ph >= h) pw = ph = h - 4;
    if (pw >= w) pw = ph = w - 4;
  } else {
    if (ph >= h) ph = h - 4;
    if (pw >= w) pw = w - 4;
  }
  // For that 16 by 16 icon the offsets are 42 and 2.
  const int ix = Truncate(x + (w - pw) / 2.0), iy = Truncate(y + (h - ph) / 2.0);
  g.DrawImageRect(icon.bitmap, static_cast<float>(ix), static_cast<float>(iy), static_cast<float>(pw + 1),
                  static_cast<float>(ph + 1));
}

void IconAndText(GfxGraphics& g, const ElementLook& e, Picture& icon, int x, int y, int w, int h) {
  int pw = icon.width, ph = icon.height;
  // Above a text the icon leaves 24 pixels for it; beside one, 4.
  const int room = e.multi_line ? h - 24 : h - 4;
  if (pw == ph) {
    if (ph > room) pw = ph = room;
    if (pw >= w) pw = ph = w - 4;
  } else {
    if (ph > room) ph = room;
    if (pw >= w) pw = w - 4;
  }
  int ix = 0, iy = 0;
  GfxRectF layout{};
  TextFormat text{.trimming = kTrimmingEllipsis, .hotkey_prefix = kHotkeyPrefixShow};
  if (e.multi_line) {
    ix = Truncate(x + (w - pw) / 2.0);
    iy = Truncate(y + 2.0);
    // The text starts 3 pixels below the icon and ends 3 above the element's bottom. With h = 60 a
    // 48 pixel square icon shrinks to 36 and sits at y + 2, leaving the text 16 pixels from y +
    // 41.
    layout = {static_cast<float>(x + 2), static_cast<float>(iy + ph + 3), static_cast<float>(w - 4),
              static_cast<float>(h - ph - 8)};
    text.alignment = kAlignCentre;
    text.line_alignment = kAlignNear;
  } else {
    ix = Truncate(x + 2.0);
    iy = Truncate(y + (h - ph) / 2.0 + 1);
    // The text follows the icon after 2 pixels: a 16 pixel wide icon at x + 2 puts it at x + 20.
    layout = {static_cast<float>(ix + pw + 2), static_cast<float>(y), static_cast<float>(w - pw - 2),
              static_cast<float>(h + 4)};
    text.flags = kFormatNoWrap;
    text.alignment = kAlignNear;
    text.line_alignment = kAlignCentre;
  }
  // Text goes first, so the icon covers it wherever the two overlap.
  PaintText(g, e.text, MakeFont(kDefaultFontName, kDefaultFontSize, 0), MakeFormat(text), layout,
           Argb(e.text_colour, 254));
  g.DrawImageRect(icon.bitmap, static_cast<float>(ix), static_cast<float>(iy), static_cast<float>(pw),
                  static_cast<float>(ph));
}

void PictureStyle(GfxGraphics& g, const ElementLook& e, skin::core::NineGridImage* grid) {
  // States count from 1: normal, hot, pressed, greyed, and the later one wins when several flags
  // are set. The same number less one selects the nine-grid state and the entry in the picture
  // list, so both must keep this order.
  const int s = e.greyed ? 4 : e.pressed ? 3 : e.hot ? 2 : 1;
  // A grid that failed to load falls through to the plain pictures.
  if (grid && grid->IsLoaded()) {
    grid->SetDrawRect(static_cast<float>(e.x), static_cast<float>(e.y), static_cast<float>(e.width),
                      static_cast<float>(e.height));
    grid->Draw(g, static_cast<skin::core::NineGridState>(s - 1));
  } else if (e.pictures) {
    Picture p = LoadPicture((*e.pictures)[static_cast<std::size_t>(s - 1)]);
    int pw = p.width, ph = p.height;
    // Without a grid a picture is shrunk to fit but not enlarged, and it stays in the top left
    // corner. A 64 by 64 picture in an element 40 by 24 is drawn 24 by 24.
    if (pw == ph) {
      if (ph > e.height) pw = ph = e.height;
      if (pw > e.width) pw = ph = e.width;
    } else {
      if (ph > e.height) ph = e.height;
      if (pw > e.width) pw = e.width;
    }
    // A picture that cannot be loaded is left out, while the text below is still drawn.
    if (p.ok())
      g.DrawImageRect(p.bitmap, static_cast<float>(e.x), static_cast<float>(e.y), static_cast<float>(pw),
                      static_cast<float>(ph));
  }
  PaintText(g, e.text, MakeFont(kDefaultFontName, kDefaultFontSize, 0),
           MakeFormat({.alignment = kAlignCentre,
                       .line_alignment = kAlignCentre,
                       .trimming = kTrimmingEllipsis,
                       .hotkey_prefix = kHotkeyPrefixShow}),
           GfxRectF{static_cast<float>(e.x + 3), static_cast<float>(e.y), static_cast<float>(e.width - 6),
                    static_cast<float>(e.height)},
           Argb(e.text_colour, 254));
}

}  // namespace

void DrawListElement(const ElementLook& e, GfxGraphics& g, skin::core::NineGridImage* grid) {
  const double x = e.x, y = e.y, w = e.width, h = e.height;
  // Intersecting keeps the caller's band in force, so an element reaching beyond it is cut off
  // there.
  g.SetClipRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w + 1), static_cast<float>(h + 1),
                kClipIntersect);
  if (e.style == kPicture) {
    PictureStyle(g, e, grid);
    // This removes the caller's clip as well as the element's own; DrawElementOf restores the band
    // afterwards.
    g.ResetClip();
    return;
  }
  // The icon itself decides, not its grey copy, because the grey copy can outlast an icon that was
  // set to empty.
  const bool has_icon = !e.icon.empty();
  if (e.style == kButton) ButtonBase(g, e, x, y, w, h);
  // A greyed element gets neither pressed nor hot feedback. Pressed wins over hot, and outside the
  // button style both boxes need an icon as well as the hover highlight.
  if (e.pressed && !e.greyed) {
    if (e.style == kButton) {
      PressedButton(g, x, y, w, h);
    } else if (e.hover_highlight && has_icon) {
      FeedbackBox(g, x, y, w, h, Argb(kBlack, 50), Argb(kWhite, 0));
    }
  } else if (e.hot && !e.pressed && !e.greyed) {
    if (e.style == kButton) {
      Gradient(g, RoundRect(x, y, w - 1, h - 1, 5), x, y, Argb(e.accent, 30), x, y + h - 1, Argb(e.accent, 50));
    } else if (e.hover_highlight && has_icon) {
      FeedbackBox(g, x, y, w, h, Argb(e.accent, 20), Argb(e.accent, 30));
    }
  }
  if (!has_icon) {
    TextAlone(g, e, x, y, w, h);
  } else {
    Picture icon = LoadPicture(e.greyed ? e.grey_icon : e.icon);
    if (e.text.empty()) {
      IconAlone(g, icon, e.x, e.y, e.width, e.height);
    } else {
      IconAndText(g, e, icon, e.x, e.y, e.width, e.height);
    }
  }
  // Both modes go back to 0 so that nothing set while drawing this element carries over to the
  // next.
  g.SetSmoothingMode(0);
  g.SetPixelOffsetMode(0);
  g.ResetClip();
}

namespace {

// Which text line a dock place belongs to, and on which side of it.
struct DockSide {
  bool second_line = false;
  bool left = false;
};

// No value means the alignment is not a dock place, and the element stays where the layout put it.
std::optional<DockSide> SideOf(int alignment) {
  switch (alignment) {
    case kFirstLineLeft: return DockSide{false, true};
    case kFirstLineRight: return DockSide{false, false};
    case kSecondLineLeft: return DockSide{true, true};
    case kSecondLineRight: return DockSide{true, false};
    default: return std::nullopt;
  }
}

// Moves the element beside the measured text box: its right edge on the
// text's left edge, or two pixels inside the text's right edge; centred on
// the line, one pixel higher. The size never changes.
void Dock(ElementRecord& e, const FloatBox& text, bool left) {
  const int w = e.rect.right - e.rect.left, h = e.rect.bottom - e.rect.top;
  // The box is cut to whole pixels before any sums, so the element lines up with the truncated
  // text edges.
  const int tx = Truncate(text.x), ty = Truncate(text.y), tw = Truncate(text.width), th = Truncate(text.height);
  // For a text box at 50 that is 80 wide, an element 16 wide goes to 34 on the left, ending at 50,
  // or to 128 on the right.
  const int x = left ? tx - w : tx + tw - 2;
  // A text line at 10 that is 16 high puts an element 20 high at 7, since 10 - 2 - 1 = 7.
  const int y = Truncate(ty - (h - th) / 2.0 - 1);
  e.rect = Rect{x, y, x + w, y + h};
}

// The text lines elements dock beside; a header and its cells have no
// second line.
struct TextLines {
  // A null box means there is no such line to dock beside; the element then keeps its laid out
  // rectangle.
  const FloatBox* first = nullptr;
  const FloatBox* second = nullptr;
};

void DrawElementOf(const RowContext& row, ElementLine& line, int element, const TextLines& lines,
                   bool header_nine_grid) {
  ElementRecord* e = line.At(element);
  // Blank placeholders hold an index in the list without being drawn.
  if (!e || !e->present) return;
  if (const std::optional<DockSide> side = SideOf(e->alignment)) {
    const FloatBox* box = side->second_line ? lines.second : lines.first;
    // The new place is written into the list's own record, so it outlives this paint until the
    // next layout stores another rectangle.
    if (box) Dock(*e, *box, side->left);
  }
  std::optional<skin::core::NineGridImage> grid;
  if (header_nine_grid && e->style == kPicture) {
    // The grid is cut from the four state pictures again at every draw and lives until this
    // function returns, which covers the pointer handed on below.
    grid.emplace();
    grid->Load(e->pictures[0], e->pictures[1], e->pictures[2], e->pictures[3]);
  }
  // The position comes from the rectangle but the size from the stored width and height, so a
  // layout must have run since either size changed.
  const ElementLook look{.x = e->rect.left,
                         .y = e->rect.top,
                         .width = e->width,
                         .height = e->height,
                         .text = e->text,
                         .icon = e->icon,
                         .grey_icon = row.pictures.Grey(e->grey_icon),
                         .accent = e->accent,
                         .text_colour = e->text_colour,
                         .greyed_text_colour = e->greyed_text_colour,
                         .alignment = e->alignment,
                         .hover_highlight = e->hover_highlight,
                         .style = e->style,
                         .pictures = &e->pictures,
                         .hot = e->hot,
                         .pressed = e->pressed,
                         .greyed = e->greyed,
                         .multi_line = e->multi_line};
  DrawListElement(look, row.g, grid ? &*grid : nullptr);
  // DrawListElement ended by resetting the clip; without this the next drawing could leave the
  // row's band.
  row.ClipToBand();
}

}  // namespace

void DrawGroupElement(const RowContext& row, int group, int element) {
  GroupRecord* g = row.list.Group(group);
  if (!g) return;
  const ElementRecord* e = g->elements.At(element);
  // A header's own picture elements are drawn through their nine-grid cut
  // once the list has cut it for them.
  DrawElementOf(row, g->elements, element, {&g->caption_box, nullptr}, e && e->nine_grid_loaded);
}

// Cell numbers count from 1 and one outside the header's cells draws nothing. Picture elements
// here take the nine-grid path without the loaded flag a header's own list asks for.
void DrawGroupCellElement(const RowContext& row, int cell, int group, int element) {
  GroupRecord* g = row.list.Group(group);
  if (!g || cell < 1 || cell > static_cast<int>(g->cells.size())) return;
  CellRecord& c = g->cells[static_cast<std::size_t>(cell - 1)];
  DrawElementOf(row, c.elements, element, {&c.caption_box, nullptr}, true);
}

// Items have both text lines, so all four dock places work here; picture elements are drawn from
// their plain state pictures.
void DrawItemElement(const RowContext& row, int group, int item, int element) {
  ItemRecord* i = row.list.Item(group, item);
  if (!i) return;
  DrawElementOf(row, i->elements, element, {&i->title_box, &i->second_line_box}, false);
}

// Works like DrawItemElement, with the cell's caption and second text as the two lines.
void DrawItemCellElement(const RowContext& row, int cell, int group, int item, int element) {
  ItemRecord* i = row.list.Item(group, item);
  if (!i || cell < 1 || cell > static_cast<int>(i->cells.size())) return;
  CellRecord& c = i->cells[static_cast<std::size_t>(cell - 1)];
  DrawElementOf(row, c.elements, element, {&c.caption_box, &c.second_text_box}, false);
}

}  // namespace controls::grouplist::paint
