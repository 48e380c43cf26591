#include "platform/gui/gridview/grid_paint.hpp"

#include <algorithm>
#include <cwchar>

#include "platform/win32/wide.hpp"

namespace gridview::detail {

namespace {

// Far outside any surface, well inside what GDI takes.
constexpr std::int64_t kFarAway = 1 << 26;

int ClampPosition(std::int64_t position) {
  return static_cast<int>(std::clamp<std::int64_t>(position, -kFarAway, kFarAway));
}

constexpr std::size_t kMaxCachedFonts = 64;

// Text keeps this far from the cell's left and right edges.
constexpr int kTextPadding = 2;

}  // namespace

void Offsets::Build(const grid::GridModel& grid) {
  BuildRows(grid);
  BuildColumns(grid);
}

void Offsets::BuildRows(const grid::GridModel& grid) {
  rows.assign(static_cast<std::size_t>(grid.RowCount()) + 1, 0);
  for (int r = 0; r < grid.RowCount(); ++r) rows[r + 1] = rows[r] + grid.RowHeight(r);
}

void Offsets::BuildColumns(const grid::GridModel& grid) {
  columns.assign(static_cast<std::size_t>(grid.ColumnCount()) + 1, 0);
  for (int c = 0; c < grid.ColumnCount(); ++c) columns[c + 1] = columns[c] + grid.ColumnWidth(c);
}

int BandPosition(const Band& band, const std::vector<std::int64_t>& edges, int index) {
  return ClampPosition(band.origin + edges[static_cast<std::size_t>(index)] - edges[static_cast<std::size_t>(band.first)]);
}

int BandIndexAt(const Band& band, const std::vector<std::int64_t>& edges, int position) {
  if (band.Empty() || position < band.clip_begin || position >= band.clip_end || position < band.origin) return -1;
  const std::int64_t target = edges[static_cast<std::size_t>(band.first)] + (position - band.origin);
  // The last edge at or before the target starts the cell; zero-sized
  // cells share their edge with the next one and are never hit.
  const auto begin = edges.begin() + band.first;
  const auto end = edges.begin() + band.last + 2;
  const auto after = std::upper_bound(begin, end, target);
  if (after == end) return -1;  // beyond the band's last cell
  return static_cast<int>(after - edges.begin()) - 1;
}

bool BandVisibleRange(const Band& band, const std::vector<std::int64_t>& edges, int begin, int end, int& first,
                      int& last) {
  begin = std::max(begin, std::max(band.clip_begin, band.origin));
  end = std::min(end, band.clip_end);
  if (band.Empty() || begin >= end) return false;
  const std::int64_t base = edges[static_cast<std::size_t>(band.first)] - band.origin;
  const auto lo = edges.begin() + band.first;
  const auto hi = edges.begin() + band.last + 1;  // the leading edges of the band's cells
  // First cell whose trailing edge lies beyond `begin`; last whose leading
  // edge lies before `end`.
  const auto first_it = std::upper_bound(lo, hi + 1, base + begin);
  const int first_index = static_cast<int>(first_it - edges.begin()) - 1;
  const auto last_it = std::lower_bound(lo, hi, base + end);
  const int last_index = static_cast<int>(last_it - edges.begin()) - 1;
  first = std::max(first_index, band.first);
  last = std::min(last_index, band.last);
  return first <= last;
}

HFONT Painter::Font(HDC dc, std::string_view face, int height, int style, int width) {
  const auto key = std::make_tuple(face, height, style, width);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  if (fonts_.size() >= kMaxCachedFonts) {
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    fonts_.clear();
    ++font_generation_;
  }
  LOGFONTW lf{};
  lf.lfHeight = -height;  // the model's font height is the character height in pixels
  lf.lfWidth = width;
  lf.lfWeight = (style & grid::kFontBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & grid::kFontItalic) ? TRUE : FALSE;
  lf.lfUnderline = (style & grid::kFontUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (style & grid::kFontStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring wide = win32::Wide(face);
  wcsncpy(lf.lfFaceName, wide.c_str(), LF_FACESIZE - 1);
  win32::Font font(CreateFontIndirectW(&lf));
  if (!font) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return fonts_.emplace(std::make_tuple(std::string(face), height, style, width), std::move(font)).first->second;
}

HFONT Painter::CondensedFont(HDC dc, std::string_view face, int height, int style, const std::wstring& text,
                             int room, SIZE& size) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int normal = metrics.tmAveCharWidth;
  const int length = static_cast<int>(text.size());
  HFONT font = nullptr;
  // The extent shrinks with the width in proportion, but for the rounding
  // of each advance: start one above the proportional width, then narrow.
  const int proportional = static_cast<int>(static_cast<std::int64_t>(normal) * room / std::max<LONG>(size.cx, 1));
  const int narrowest = std::max(1, (normal + 1) / 2);
  for (int width = std::max(narrowest, std::min(normal - 1, proportional + 1)); width >= narrowest; --width) {
    font = Font(dc, face, height, style, width);
    SelectObject(dc, font);
    if (!GetTextExtentPoint32W(dc, text.c_str(), length, &size)) return font;
    if (size.cx <= room) break;
  }
  return font;
}

void Painter::Fill(HDC dc, const RECT& rect, COLORREF colour) { win32::FillSolid(dc, rect, colour); }

void Painter::PaintCells(HDC dc, const grid::GridModel& grid, const Offsets& offsets, const Band& rows,
                         const Band& columns, const RECT& clip, MergedText merged_text) {
  RECT area{std::max<LONG>(clip.left, columns.clip_begin), std::max<LONG>(clip.top, rows.clip_begin),
            std::min<LONG>(clip.right, columns.clip_end), std::min<LONG>(clip.bottom, rows.clip_end)};
  if (area.left >= area.right || area.top >= area.bottom) return;
  int r0 = 0, r1 = -1, c0 = 0, c1 = -1;
  if (!BandVisibleRange(rows, offsets.rows, area.top, area.bottom, r0, r1)) return;
  if (!BandVisibleRange(columns, offsets.columns, area.left, area.right, c0, c1)) return;

  // Only the merged ranges that meet the visible block matter here.
  merges_.clear();
  for (const grid::CellRange& m : grid.MergedRanges()) {
    if (m.first_row <= r1 && m.last_row >= r0 && m.first_column <= c1 && m.last_column >= c0) merges_.push_back(m);
  }
  auto covered = [this](int row, int column) {
    for (const grid::CellRange& m : merges_) {
      if (m.Contains(row, column)) return true;
    }
    return false;
  };
  shown_.clear();
  for (int r = r0; r <= r1; ++r) {
    const int top = BandPosition(rows, offsets.rows, r);
    const int bottom = BandPosition(rows, offsets.rows, r + 1);
    if (bottom <= top) continue;
    for (int c = c0; c <= c1; ++c) {
      const int left = BandPosition(columns, offsets.columns, c);
      const int right = BandPosition(columns, offsets.columns, c + 1);
      if (right <= left || (!merges_.empty() && covered(r, c))) continue;
      const RECT cell{left, top, right, bottom};
      shown_.push_back(Shown{r, c, cell, cell});
    }
  }
  // The band's own cells, where a cut merged range shows its text on a page.
  const RECT band_cells{BandPosition(columns, offsets.columns, columns.first), BandPosition(rows, offsets.rows, rows.first),
                        std::min(BandPosition(columns, offsets.columns, columns.last + 1), columns.clip_end),
                        std::min(BandPosition(rows, offsets.rows, rows.last + 1), rows.clip_end)};
  for (const grid::CellRange& m : merges_) {
    const RECT cell{BandPosition(columns, offsets.columns, m.first_column),
                    BandPosition(rows, offsets.rows, m.first_row),
                    BandPosition(columns, offsets.columns, m.last_column + 1),
                    BandPosition(rows, offsets.rows, m.last_row + 1)};
    if (cell.right <= cell.left || cell.bottom <= cell.top) continue;
    RECT text = cell;
    if (merged_text == MergedText::kOverShownPart && !IntersectRect(&text, &cell, &band_cells)) text = cell;
    shown_.push_back(Shown{m.first_row, m.first_column, cell, text});
  }

  const win32::SavedDc saved(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  SetBkMode(dc, TRANSPARENT);
  // Backgrounds, then the grid lines over them, then the texts: scaled down
  // (preview) a line and the next cell's background may fall on the same
  // device pixel, and the line must win.
  FillBackgrounds(dc, grid);
  DrawLines(dc, grid);
  TextState state;
  for (const Shown& s : shown_) PaintText(dc, grid, s.row, s.column, s.text, state);
}

// A table has a few thousand cells on screen and each GDI call costs
// microseconds under Wine: neighbours of one colour are filled as one
// rectangle, the same pixels as cell by cell.
void Painter::FillBackgrounds(HDC dc, const grid::GridModel& grid) {
  RECT run{};
  COLORREF run_colour = 0;
  bool open = false;
  for (const Shown& s : shown_) {
    const COLORREF colour = ToColorRef(grid.BackColour(s.row, s.column));
    if (open && colour == run_colour && s.rect.top == run.top && s.rect.bottom == run.bottom &&
        s.rect.left == run.right) {
      run.right = s.rect.right;
      continue;
    }
    if (open) Fill(dc, run, run_colour);
    run = s.rect;
    run_colour = colour;
    open = true;
  }
  if (open) Fill(dc, run, run_colour);
}

// Each cell's lines are its own last pixel column and row; the cells'
// lines of one pen go in one call, in the cells' order.
void Painter::DrawLines(HDC dc, const grid::GridModel& grid) {
  HPEN current_pen = nullptr;
  auto flush = [&] {
    if (!line_counts_.empty()) {
      PolyPolyline(dc, line_points_.data(), line_counts_.data(), static_cast<DWORD>(line_counts_.size()));
    }
    line_points_.clear();
    line_counts_.clear();
  };
  for (const Shown& s : shown_) {
    HPEN pen = Pen(grid.IsFixedCell(s.row, s.column) ? kFixedGridLineColour : kGridLineColour);
    if (pen != current_pen) {
      flush();
      SelectObject(dc, current_pen = pen);
    }
    line_points_.push_back(POINT{s.rect.right - 1, s.rect.top});
    line_points_.push_back(POINT{s.rect.right - 1, s.rect.bottom});
    line_points_.push_back(POINT{s.rect.left, s.rect.bottom - 1});
    line_points_.push_back(POINT{s.rect.right, s.rect.bottom - 1});
    line_counts_.push_back(2);
    line_counts_.push_back(2);
  }
  flush();
}

HPEN Painter::Pen(COLORREF colour) {
  win32::Pen& pen = colour == kFixedGridLineColour ? fixed_line_pen_ : line_pen_;
  // Width 0: one device pixel at any scale, so lines never vanish in a
  // reduced preview.
  if (!pen) pen.reset(CreatePen(PS_SOLID, 0, colour));
  return pen;
}

void Painter::PaintText(HDC dc, const grid::GridModel& grid, int row, int column, const RECT& cell,
                        TextState& state) {
  const std::string_view text = grid.ReadCell(row, column);
  if (text.empty()) return;
  // Centred text sits at the same place without the padding, and a text a
  // little wider than its cell then loses only its blank edges, not the
  // ends of its figures.
  const int padding = grid.Alignment(row, column) == grid::HorizontalAlignment::kCentre ? 0 : kTextPadding;
  RECT box{cell.left + padding, cell.top, cell.right - 1 - padding, cell.bottom - 1};
  if (box.right <= box.left || box.bottom <= box.top) return;
  HFONT font = Font(dc, grid.FontName(row, column), grid.FontHeight(row, column), grid.FontStyle(row, column));
  if (font != state.font || state.font_generation != font_generation_) {
    SelectObject(dc, font);
    state.font = font;
    state.font_generation = font_generation_;
  }
  const COLORREF colour = ToColorRef(grid.TextColour(row, column));
  if (colour != state.colour) {
    SetTextColor(dc, colour);
    state.colour = colour;
  }
  // One line, centred in height and placed as DrawText places it
  // (DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, clipped to the box), in two
  // calls instead of its several.
  const std::wstring wide = win32::Wide(text);
  const int length = static_cast<int>(wide.size());
  SIZE size{};
  if (!GetTextExtentPoint32W(dc, wide.c_str(), length, &size)) return;
  if (size.cx > box.right - box.left) {
    const HFONT narrow = CondensedFont(dc, grid.FontName(row, column), grid.FontHeight(row, column),
                                       grid.FontStyle(row, column), wide, box.right - box.left, size);
    if (narrow) font = narrow;  // none for a face too narrow to condense: then clipped as it is
    state.font = font;
    state.font_generation = font_generation_;
  }
  int x = box.left;
  switch (grid.Alignment(row, column)) {
    case grid::HorizontalAlignment::kCentre: x = (box.left + box.right - size.cx) / 2; break;
    case grid::HorizontalAlignment::kRight: x = box.right - size.cx; break;
    default: break;
  }
  const int y = box.top + (box.bottom - box.top) / 2 - size.cy / 2;
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &box, wide.c_str(), static_cast<UINT>(length), nullptr);
}

}  // namespace gridview::detail
