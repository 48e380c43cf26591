// An item row: the selection or hover shape, the icon, the title with its
// second line and the note at the top right, the elements, the badges
// while the pointer is over it, the cells and the separator; or, in tile
// view, a square with the icon above a centred title. The icon's place and
// the measured title and second line are written back to the item.
#include "controls/grouplist/row_painting.hpp"
#include "skin/core/paint_helpers.hpp"

namespace controls::grouplist::paint {

namespace {

using graphics::GfxRectF;

constexpr Colour kOutline = 0x000000, kHotBadgeFill = 0x00FFFF, kHotBadgeRim = 0x0000FF;
// The picture sits 2 in from the box on each side: 2 + 12 + 2 = 16.
constexpr int kBadgeBox = 16, kBadgePicture = 12;
// A title is this wide per byte when the note's room is judged.
constexpr double kTitleByteWidth = 6.5;
constexpr int kNoteWidth = 60, kNoteHeight = 30;

// Copied from the item's rectangle for one paint. The square's three fields are filled only in
// tile view and stay 0 otherwise.
struct ItemFrame {
  int x = 0, y = 0, w = 0, h = 0;
  // The tile's square.
  int side = 0, sx = 0, sy = 0;
};

// Tile view shades the square and not the row. There the square highlight setting only drops the
// outline, while in list view it also replaces the rounded shape by a plain rectangle.
void DrawShape(const RowContext& row, const ItemRecord& item, const ItemFrame& f) {
  const std::optional<graphics::ARGB> fill = RowFill(row.list, item.selected, item.hovered);
  if (!fill) return;
  const GroupList::Options& o = row.list.options();
  const bool tile = o.tile_view != 0, square = o.square_highlight != 0;
  if (tile) {
    skin::core::FillSolid(row.g, RoundRect(f.sx, f.sy, f.side - 1, f.side - 1, 5), *fill);
    if (!square) skin::core::Outline(row.g, RoundRect(f.sx, f.sy, f.side - 2, f.side - 2, 5), Argb(kOutline, 50));
    return;
  }
  // With the separator the shape runs the list's whole width.
  int x = f.x, w = f.w;
  if (o.separator_shown) {
    // The amounts differ with the border. An item from 5 to 297 is 292 wide; with a border the
    // shape starts at 2 with a width of 298, without one at 0 with a width of 300.
    const bool border = o.border != 0;
    x -= border ? 3 : 5;
    w += border ? 6 : 8;
  }
  if (square) {
    FillRect(row.g, x, f.y, w - 1, f.h - 1, *fill);
    return;
  }
  skin::core::FillSolid(row.g, RoundRect(x, f.y, w - 1, f.h - 1, 5), *fill);
  skin::core::Outline(row.g, RoundRect(x, f.y, w - 2, f.h - 2, 5), Argb(kOutline, 50));
}

// Draws the icon and answers the width the texts start past (0 without one).
int DrawIcon(const RowContext& row, ItemRecord& item, const ItemFrame& f) {
  if (item.icon.empty()) return 0;
  const GroupList::Options& o = row.list.options();
  // Whether there is an icon at all was decided above from item.icon, for greyed items too; only
  // the picture drawn differs.
  Picture icon = LoadPicture(item.greyed ? row.pictures.Grey(item.grey_icon) : item.icon);
  int iw = icon.width, ih = icon.height;
  const int line = row.list.GetItemHeight();
  const int column = row.list.columns().empty() ? 0 : row.list.columns().front().width;
  // Tile view returns before icon_rect is written, so that field keeps whatever the last list view
  // paint left. The width returned here is not used for the tile's title.
  if (o.tile_view) {
    if (!icon.ok()) return iw;
    if (item.title.empty()) {
      const int side = f.side - 4;
      row.g.DrawImageRect(icon.bitmap, static_cast<float>(f.sx + 2), static_cast<float>(f.sy + 2),
                          static_cast<float>(side), static_cast<float>(side));
    } else {
      // Leaves room for the title strip. In a square of 50 the icon is 26 wide, starts 12 in and
      // ends at sy + 28, and the title begins at sy + 30. Without a title it would be 46 wide.
      const int side = f.side - 24;
      row.g.DrawImageRect(icon.bitmap, static_cast<float>(f.sx + (f.side - side) / 2.0), static_cast<float>(f.sy + 2),
                          static_cast<float>(side), static_cast<float>(side));
    }
    return iw;
  }
  // Only the height is compared: on a line of 26, a 32 high icon is cut down to a 22 by 22 square,
  // whatever its width was.
  if (ih > line - 4) iw = ih = line - 4;
  if (item.title.empty() && item.second_line.empty() && item.note.empty()) {
    // Alone, the icon is centred in the first column at its own size.
    const double ix = f.x + (column - iw) / 2.0, iy = f.y + (f.h - ih) / 2.0;
    if (icon.ok()) row.g.DrawImage(icon.bitmap, static_cast<float>(ix), static_cast<float>(iy));
    item.icon_rect = Rect{Truncate(ix), Truncate(iy), Truncate(ix + iw), Truncate(iy + ih)};
    return iw;
  }
  // Centred on the list's item height and not on this row's own height. A 32 high icon on a line
  // of 50 starts 9 below the row's top.
  const int top = Truncate(f.y + (line - ih) / 2.0);
  if (icon.ok())
    row.g.DrawImageRect(icon.bitmap, static_cast<float>(f.x + 3), static_cast<float>(top), static_cast<float>(iw),
                        static_cast<float>(ih));
  // IsPointOnRowIcon tests clicks against this, so it has to match the place drawn just above.
  item.icon_rect = Rect{f.x + 3, top, f.x + iw + 3, top + ih};
  return iw;
}

Colour TitleColour(const GroupList& list) {
  return list.use_skin_text_colour() ? kSkinTextColour : list.item_font().title_colour;
}

// The title gets the lowest 20 pixels of the square, the strip that DrawIcon keeps free when the
// item has a title.
void DrawTileTitle(const RowContext& row, const ItemRecord& item, const ItemFrame& f) {
  const ItemFont& font = row.list.item_font();
  PaintText(row.g, item.title, MakeFont(font.name, font.size, font.style),
           MakeFormat({.alignment = kAlignCentre, .trimming = kTrimmingEllipsis}),
           GfxRectF{static_cast<float>(f.sx), static_cast<float>(f.sy + f.side - 20), static_cast<float>(f.side), 20.0f},
           Argb(TitleColour(row.list)));
}

// Works from top to bottom: the second line is placed under the measured title, so the title has
// to be measured first. iw is the width DrawIcon returned, 0 without an icon.
void DrawTexts(const RowContext& row, int group, int index, ItemRecord& item, const ItemFrame& f, int iw) {
  const ItemFont& look = row.list.item_font();
  const int line = row.list.GetItemHeight();
  const int column = row.list.columns().empty() ? 0 : row.list.columns().front().width;
  // Decides how the title uses the line. On a line of 50, a title with a second line gets the
  // upper 20 and sits at its bottom, close to the text below; alone it gets all 50 and is centred.
  const bool two_lines = !item.second_line.empty();

  // An element docked left on the first line pushes the title right and narrows it by the same
  // amount. With an icon of 32, a docked width of 20 and a column of 200, the title starts at f.x
  // + 56 and is 145 wide.
  const int left = row.list.DockedElementWidth(1, group, index, kFirstLineLeft);
  const GfxRectF title_layout{static_cast<float>(f.x + iw + left + 4), static_cast<float>(f.y + 2),
                              static_cast<float>(column - iw - 3 - left),
                              static_cast<float>(two_lines ? line * 0.4 : line)};
  const auto title_font = MakeFont(look.name, look.size, look.style);
  const auto title_format = MakeFormat({.flags = kFormatNoWrap,
                                        .alignment = kAlignNear,
                                        .line_alignment = two_lines ? kAlignFar : kAlignCentre,
                                        .trimming = kTrimmingEllipsis});
  if (look.title_shadow) {
    skin::core::DrawTextInRect(row.g, item.title, title_layout,
                               {.text_color = static_cast<skin::core::ColorRef>(look.title_colour),
                                .glow_color = static_cast<skin::core::ColorRef>(look.title_shadow_colour),
                                .blur = 4,
                                .font_name = look.name,
                                .font_style = look.style,
                                .font_size = look.size,
                                .format = &title_format});
  } else {
    PaintText(row.g, item.title, title_font, title_format, title_layout, Argb(TitleColour(row.list)));
  }
  // Measured with the same font, format and layout as the plain text drawing. The second line
  // below takes its top from this box, so the call cannot move further down.
  item.title_box = Measure(row.g, item.title, title_font, title_format, title_layout);

  const auto small = MakeFont(kDefaultFontName, kDefaultFontSize, 0);
  // The second line has a dock place of its own, so the two lines can start at different distances
  // from the icon.
  const int left2 = row.list.DockedElementWidth(1, group, index, kSecondLineLeft);
  const GfxRectF second_layout{static_cast<float>(f.x + iw + left2 + 6),
                               item.title_box.y + item.title_box.height + 2,
                               static_cast<float>(column - iw - 3 - left2), static_cast<float>(line * 0.5)};
  const auto second_format = MakeFormat({.flags = kFormatNoWrap, .trimming = kTrimmingEllipsis});
  item.second_line_box =
      DrawMeasured(row.g, item.second_line, small, second_format, second_layout, Argb(look.second_line_colour));

  // A long title keeps the note away, so the two never overlap.
  if (static_cast<double>(item.title.size()) * kTitleByteWidth < f.w - kNoteWidth) {
    // In a row 292 wide the limit is 232: a title of 35 bytes counts as 227.5 and lets the note be
    // drawn, while 36 bytes count as 234 and suppress it. Bytes are counted, not letters, so text
    // with multi-byte characters reaches the limit sooner.
    PaintText(row.g, item.note, small, MakeFormat({.alignment = kAlignFar}),
             GfxRectF{static_cast<float>(f.x + f.w - kNoteWidth), static_cast<float>(f.y + 2),
                      static_cast<float>(kNoteWidth), static_cast<float>(kNoteHeight)},
             Argb(look.note_colour));
  }
}

// Numbers run from 1 to match hot_badge, so a hot_badge of 0 marks none. The places are the ones
// stored in the badges; nothing is laid out here.
void DrawBadges(const RowContext& row, const ItemRecord& item) {
  for (int k = 1; k <= static_cast<int>(item.badges.size()); ++k) {
    const Badge& badge = item.badges[static_cast<std::size_t>(k - 1)];
    // Skips the blank entry that a new item starts with, and any badge given without a picture.
    if (badge.picture.empty()) continue;
    const float bx = static_cast<float>(badge.rect.left), by = static_cast<float>(badge.rect.top);
    // The highlight goes down before the picture, which would otherwise be tinted by it.
    if (k == item.hot_badge) {
      FillRect(row.g, bx, by, kBadgeBox, kBadgeBox, Argb(kHotBadgeFill, 100));
      graphics::GfxPen rim;
      if (rim.Create(Argb(kHotBadgeRim), 1.0f)) row.g.DrawRectangle(rim, bx, by, float{kBadgeBox}, float{kBadgeBox});
    }
    Picture p = LoadPicture(badge.picture);
    if (p.ok()) row.g.DrawImageRect(p.bitmap, bx + 2, by + 2, float{kBadgePicture}, float{kBadgePicture});
  }
}

}  // namespace

// Paints from back to front, so the shape comes first and the separator last. The icon must be
// drawn before the texts, as its width tells them where to start. An item that does not exist is
// skipped.
void DrawItem(const RowContext& row, int group, int index) {
  ItemRecord* item = row.list.Item(group, index);
  if (!item) return;
  const GroupList::Options& o = row.list.options();
  ItemFrame f{item->rect.left, item->rect.top, item->rect.right - item->rect.left, item->rect.bottom - item->rect.top};
  if (o.tile_view) {
    // The square is as high as the row and centred in its width: a row 292 wide and 50 high gives
    // a side of 50 that starts 121 in from the left.
    f.side = f.h;
    f.sx = Truncate(f.x + (f.w - f.side) / 2.0);
    f.sy = f.y;
  }
  DrawShape(row, *item, f);
  const int iw = DrawIcon(row, *item, f);
  // The second line and the note are drawn inside DrawTexts, so in list view they appear only for
  // an item with a title.
  if (!item->title.empty()) {
    if (o.tile_view) {
      DrawTileTitle(row, *item, f);
    } else {
      DrawTexts(row, group, index, *item, f, iw);
    }
  }
  for (int e = 1; e <= item->elements.count(); ++e) DrawItemElement(row, group, index, e);
  // Badges depend on the hovered flag, so a row has to be repainted when the pointer enters or
  // leaves it.
  if (item->hovered && !o.tile_view) DrawBadges(row, *item);
  // Cells are numbered from 1 here, as elements are. They come after the badges and so cover them
  // where the two overlap.
  for (int n = 1; n <= static_cast<int>(item->cells.size()); ++n) DrawItemCell(row, group, index, n);
  if (o.separator_shown)
    Line(row.g, f.x - 12, f.y + f.h - 1, f.x + f.w + 13, f.y + f.h - 1, Argb(o.separator_colour, o.separator_alpha));
}

}  // namespace controls::grouplist::paint
