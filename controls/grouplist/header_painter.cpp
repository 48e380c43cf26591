// A group header: the selection or hover shape, the expander glyph (the
// group's own, else the list's), the caption past it, the header's
// elements and cells and the separator. The glyph's place and the measured
// caption are written back to the group.
#include "controls/grouplist/row_painting.hpp"
#include "skin/core/paint_helpers.hpp"

namespace controls::grouplist::paint {

namespace {

using graphics::GfxRectF;

// Nothing is drawn when RowFill gives no colour. The square form is a bare fill, and the rounded
// one also gets a faint black outline, one pixel narrower and lower than the fill.
void DrawShape(const RowContext& row, const GroupRecord& g, int x, int y, int w, int h) {
  const std::optional<graphics::ARGB> fill = RowFill(row.list, g.selected, g.hovered);
  if (!fill) return;
  if (row.list.options().square_highlight) {
    FillRect(row.g, x, y, w + 1, h - 1, *fill);
    return;
  }
  skin::core::FillSolid(row.g, RoundRect(x, y, w + 1, h - 1, 5), *fill);
  skin::core::Outline(row.g, RoundRect(x, y, w, h - 2, 5), Argb(0x000000, 50));
}

// The fallback is judged for each state by itself: a group with only an expanded glyph of its own
// shows the list's glyph once it is collapsed.
const Bytes& GlyphOf(const GroupList& list, const GroupRecord& g) {
  if (g.expanded) return g.expanded_glyph.empty() ? list.expanded_glyph() : g.expanded_glyph;
  return g.collapsed_glyph.empty() ? list.collapsed_glyph() : g.collapsed_glyph;
}

// Draws the glyph and answers its drawn width (0 without one).
int DrawGlyph(const RowContext& row, GroupRecord& g, int x, int y) {
  const int header = row.list.GetGroupHeaderHeight();
  Picture glyph = LoadPicture(GlyphOf(row.list, g));
  // Only the height is checked, so a wide but low glyph keeps its size. With a 26 high header a 32
  // by 32 glyph becomes 22 by 22, and its top is y + (26 - 22) / 2 - 1 = y + 1.
  int gw = glyph.width, gh = glyph.height;
  // A glyph too tall for the header becomes a square that fits it.
  if (gh > header - 4) gw = gh = header - 4;
  const int top = Truncate(y + (header - gh) / 2.0 - 1);
  if (glyph.ok())
    row.g.DrawImageRect(glyph.bitmap, static_cast<float>(x + 3), static_cast<float>(top), static_cast<float>(gw),
                        static_cast<float>(gh));
  // Stored even when no picture loaded, because IsPointOnRowIcon tests clicks against it. It
  // follows the header only when the header is painted again.
  g.glyph_rect = Rect{x + 3, top, x + gw + 3, top + gh};
  return gw;
}

// An empty caption returns early and leaves caption_box as the last paint set it.
void DrawCaption(const RowContext& row, int group, GroupRecord& g, int x, int y, int h, int gw) {
  if (g.caption.empty()) return;
  const GroupFont& look = row.list.group_font();
  const int docked = row.list.DockedElementWidth(1, group, 0, kFirstLineLeft);
  const int column = row.list.columns().empty() ? 0 : row.list.columns().front().width;
  // What the glyph and the docked element take on the left comes off the width, so the right edge
  // stays at the column's end. With a column of 200, a glyph of 16 and a docked width of 20 the
  // text starts at x + 39 and is 161 wide, ending at x + 200.
  const GfxRectF layout{static_cast<float>(x + gw + docked + 3), static_cast<float>(y),
                        static_cast<float>(column - gw - 3 - docked), static_cast<float>(h)};
  const auto font = MakeFont(look.name, look.size, look.style);
  const auto format = MakeFormat({.line_alignment = kAlignCentre, .trimming = kTrimmingEllipsis});
  const Colour colour = row.list.use_skin_text_colour() ? kSkinTextColour : look.colour;
  if (look.shadow) {
    skin::core::DrawTextInRect(row.g, g.caption, layout,
                               {.text_color = static_cast<skin::core::ColorRef>(colour),
                                .glow_color = static_cast<skin::core::ColorRef>(look.shadow_colour),
                                .font_name = look.name,
                                .font_style = look.style,
                                .font_size = look.size,
                                .format = &format});
  } else {
    PaintText(row.g, g.caption, font, format, layout, Argb(colour));
  }
  // Measured with the same font, format and layout as the plain text drawing, so the box fits what
  // that draws.
  g.caption_box = Measure(row.g, g.caption, font, format, layout);
}

}  // namespace

// The order is fixed by what depends on what: the shape lies under everything, and the glyph comes
// before the caption because its width decides where the caption starts.
void DrawGroupHeader(const RowContext& row, int group) {
  GroupRecord* g = row.list.Group(group);
  if (!g) return;
  const int x = g->header.left, y = g->header.top;
  const int w = g->header.right - g->header.left, h = g->header.bottom - g->header.top;
  DrawShape(row, *g, x, y, w, h);
  const int gw = DrawGlyph(row, *g, x, y);
  DrawCaption(row, group, *g, x, y, h, gw);
  for (int e = 1; e <= g->elements.count(); ++e) DrawGroupElement(row, group, e);
  for (int k = 1; k <= static_cast<int>(g->cells.size()); ++k) DrawGroupCell(row, group, k);
  const GroupList::Options& o = row.list.options();
  if (o.separator_shown)
    Line(row.g, x, y + h - 1, x + w + 1, y + h - 1, Argb(o.separator_colour, o.separator_alpha));
}

}  // namespace controls::grouplist::paint
