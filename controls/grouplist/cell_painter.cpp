// The cells of the further columns, in items and in group headers: a
// picture at the left (centred when there is no caption), a caption and,
// in items, a second text under it, then the cell's elements. The caption
// and second text are measured into the cell, where docked elements find
// them.
#include "controls/grouplist/row_painting.hpp"

namespace controls::grouplist::paint {

namespace {

using graphics::GfxRectF;

struct CellFrame {
  int x = 0, y = 0, w = 0, h = 0;
};

CellFrame FrameOf(const CellRecord& c) {
  return {Truncate(c.box.x), Truncate(c.box.y), Truncate(c.box.width), Truncate(c.box.height)};
}

// Where the picture went: its left edge and width (px = x, pw = 0 when
// none was drawn).
struct PicturePlace {
  int px = 0;
  int pw = 0;
  bool drawn = false;
};

// Draws the cell's picture clipped to the cell. `fit` limits its size.
template <class FitFn>
PicturePlace DrawCellPicture(const RowContext& row, const CellRecord& c, const CellFrame& f, FitFn fit) {
  PicturePlace place{f.x, 0, false};
  if (c.picture.empty()) return place;
  Picture p = LoadPicture(c.picture);
  int pw = p.width, ph = p.height;
  fit(pw, ph);
  row.g.SetClipRect(static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.w), static_cast<float>(f.h),
                    kClipIntersect);
  const int px = c.caption.empty() ? Truncate(f.x + (f.w - pw) / 2.0) : f.x + 2;
  const int py = Truncate(f.y + (f.h - ph) / 2.0);
  if (p.ok())
    row.g.DrawImageRect(p.bitmap, static_cast<float>(px), static_cast<float>(py), static_cast<float>(pw),
                        static_cast<float>(ph));
  row.ClipToBand();
  return {px, pw, true};
}

// The caption's layout: past the picture and the element docked at its left.
GfxRectF CaptionLayout(const CellFrame& f, const PicturePlace& p, int docked, double height) {
  const int width = p.drawn ? f.w - p.pw - 4 - docked : f.w - docked;
  return {static_cast<float>(p.px + p.pw + docked + 2), static_cast<float>(f.y), static_cast<float>(width),
          static_cast<float>(height)};
}

bool DrawCaption(const RowContext& row, CellRecord& c, const GfxRectF& layout) {
  if (c.caption.empty()) return false;
  const auto font = MakeFont(c.font_name, c.font_size, c.font_style);
  const auto format = MakeFormat(
      {.alignment = c.caption_alignment, .line_alignment = c.caption_line_alignment, .trimming = kTrimmingEllipsis});
  c.caption_box = DrawMeasured(row.g, c.caption, font, format, layout, Argb(c.caption_colour));
  return true;
}

}  // namespace

void DrawItemCell(const RowContext& row, int group, int item, int cell) {
  ItemRecord* i = row.list.Item(group, item);
  if (!i || cell < 1 || cell > static_cast<int>(i->cells.size())) return;
  CellRecord& c = i->cells[static_cast<std::size_t>(cell - 1)];
  const CellFrame f = FrameOf(c);
  row.ClipToBand();
  const PicturePlace p = DrawCellPicture(row, c, f, [&f](int& pw, int& ph) {
    if (pw == ph) {
      if (ph > f.h - 4) pw = ph = f.h - 4;
      if (pw > f.w - 4) pw = ph = f.w - 4;
    } else {
      if (ph > f.h - 4) ph = f.h - 4;
      if (pw > f.w - 4) pw = f.w - 4;
    }
  });
  const int column = cell + 1;
  const int left = row.list.DockedElementWidth(column, group, item, kFirstLineLeft);
  const double caption_height = c.second_text.empty() ? f.h : f.h * 0.4;
  const bool caption_drawn = DrawCaption(row, c, CaptionLayout(f, p, left, caption_height));
  if (!c.second_text.empty()) {
    const int left2 = row.list.DockedElementWidth(column, group, item, kSecondLineLeft);
    GfxRectF layout = CaptionLayout(f, p, left2, f.h * 0.5);
    layout.y = caption_drawn ? c.caption_box.y + c.caption_box.height + 2 : static_cast<float>(f.y + 3);
    const auto font = MakeFont(kDefaultFontName, kDefaultFontSize, 0);
    const auto format = MakeFormat({.flags = kFormatNoWrap, .trimming = kTrimmingEllipsis});
    c.second_text_box = DrawMeasured(row.g, c.second_text, font, format, layout, Argb(c.second_text_colour));
  }
  for (int e = 1; e <= c.elements.count(); ++e) DrawItemCellElement(row, cell, group, item, e);
}

void DrawGroupCell(const RowContext& row, int group, int cell) {
  GroupRecord* g = row.list.Group(group);
  if (!g || cell < 1 || cell > static_cast<int>(g->cells.size())) return;
  CellRecord& c = g->cells[static_cast<std::size_t>(cell - 1)];
  const CellFrame f = FrameOf(c);
  row.ClipToBand();
  // Only a square picture as tall as the cell or taller is made smaller.
  const PicturePlace p = DrawCellPicture(row, c, f, [&f](int& pw, int& ph) {
    if (pw == ph && ph >= f.h) pw = ph = f.h - 4;
  });
  const int left = row.list.DockedElementWidth(cell + 1, group, 0, kFirstLineLeft);
  DrawCaption(row, c, CaptionLayout(f, p, left, f.h));
  for (int e = 1; e <= c.elements.count(); ++e) DrawGroupCellElement(row, cell, group, e);
}

}  // namespace controls::grouplist::paint
