/*
 * Turns scrolling, input and model changes of a grid window into a pair of scroll positions and as
 * little repainting as possible. The client area is the product of two row bands and two column
 * bands, one fixed and one scrolling in each direction; painting, hit testing and invalidation all
 * derive them afresh from the model, the cached cell edges and the first scrolling row and column.
 * Those edges must be rebuilt after a change of size or count and before the scroll bars are
 * updated, since the scroll arithmetic reads them. Window messages end in the same methods that
 * callers use.
 */
#include "platform/gui/gridview/gridview.hpp"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "platform/gui/control_type.hpp"
#include "platform/gui/gridview/grid_paint.hpp"
#include "platform/gui/gridview/print_preview.hpp"
#include "platform/win32/gdi.hpp"

namespace gridview {

namespace {

using GridClass = controls::WindowClass<GridView>;

// Brings a 64-bit extent into int: negative values become 0, larger ones stop at 2^30. That leaves
// room below the int limit to add or subtract a client size without overflow.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, 1 << 30));
}

// One direction of the view: its cells' edges, the fixed cells at the
// start, the first scrolling cell shown and the room the client area has.
struct Axis {
  // Only a reference: an Axis is a short-lived snapshot for one calculation, and must not outlive
  // the offsets it was made from or be used after they are rebuilt.
  const std::vector<std::int64_t>& edges;
  int count;
  int fixed;
  int first;   // first scrolling cell shown
  int extent;  // client width or height

  int FixedExtent() const { return ClampToInt(edges[static_cast<std::size_t>(fixed)]); }
  // Negative when the fixed cells alone are larger than the client area, so the methods below
  // either test for that or raise it to 0.
  int Room() const { return extent - FixedExtent(); }

  // The largest first cell: the one from which the rest just fits.
  int MaxFirst() const {
    // With nothing to scroll the result is the fixed count, which may equal `count`. It is
    // therefore not always the index of a cell.
    if (count <= fixed) return fixed;
    const int room = Room();
    if (room <= 0) return count - 1;
    // The first edge at or past this target starts the last screenful. Ten rows of 20 with one
    // fixed in a height of 120 leave a room of 100: the target is 200 - 100 = 100, the edge of row
    // 5, and rows 5 to 9 just fit.
    const std::int64_t target = edges[static_cast<std::size_t>(count)] - room;
    const auto it = std::lower_bound(edges.begin() + fixed, edges.begin() + count, target);
    // When the last cell is larger than the room, the search runs past it; the minimum then lets
    // the view start at that cell.
    return std::min(static_cast<int>(it - edges.begin()), count - 1);
  }
  // std::clamp needs its bounds in order. They are, because MaxFirst does not return less than
  // `fixed` as long as the fixed count is not negative.
  int Clamp(int value) const { return std::clamp(value, fixed, MaxFirst()); }

  // Cells shown whole from `first` on; at least 1.
  int WholeCells() const {
    const int room = Room();
    int n = 0;
    while (first + n < count && edges[first + n + 1] - edges[first] <= room) ++n;
    // Even a cell taller than the room counts as one, so that paging down or the Page Down key
    // still moves on.
    return std::max(n, 1);
  }

  // The first cell of the page before: the earliest from which the cells up
  // to the current first one fit.
  int PageBack() const {
    // With rows of 20, a room of 100 and row 7 first, the target is 140 - 100 = 40, which is row
    // 2: rows 2 to 6 fill the page before.
    const std::int64_t target = edges[static_cast<std::size_t>(first)] - std::max(Room(), 0);
    const auto it = std::lower_bound(edges.begin() + fixed, edges.begin() + first, target);
    const int back = static_cast<int>(it - edges.begin());
    // If the cell just before does not fit whole, the search ends at `first` itself; stepping back
    // one keeps the view from sticking there. At the first scrolling cell this gives an index
    // below `fixed`, which ScrollTo clamps.
    return back == first ? first - 1 : back;
  }

  // The first cell that shows `index` whole, moving as little as possible.
  int FirstShowing(int index) const {
    // Fixed cells are not reached by scrolling, and an index past the end has no edges to read:
    // both leave the view where it is.
    if (index < fixed || index >= count) return first;
    if (index < first) return index;
    // To show a cell whole, its far edge may lie at most one room past the first cell's edge. For
    // row 8 with rows of 20 and a room of 100 the target is 180 - 100 = 80, so row 4 comes first
    // and row 8 ends at the lower edge.
    const std::int64_t target = edges[static_cast<std::size_t>(index) + 1] - std::max(Room(), 0);
    if (edges[static_cast<std::size_t>(first)] >= target) return first;
    // The search stops at `index`, so a cell larger than the room is put first and shows its
    // beginning.
    const auto it = std::lower_bound(edges.begin() + first, edges.begin() + index, target);
    return static_cast<int>(it - edges.begin());
  }
};

// The four bands the client area is made of.
struct ViewBands {
  detail::Band fixed_rows, rows, fixed_columns, columns;
  int width = 0;
  int height = 0;
};

// Left and top of a client rectangle are 0, so callers use right and bottom as width and height.
// If the call fails, the zeros from the initialisation remain and the area counts as empty.
RECT ClientRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

// Sets what `wanted.fMask` names of a scroll bar, drawing nothing: a bar
// drawn at once costs a trip to the display each time (several
// milliseconds under Wine), and one table change sets both bars a few
// times. True when anything changed.
bool SetScrollBarQuietly(HWND window, int bar, const SCROLLINFO& wanted) {
  SCROLLINFO now{};
  now.cbSize = sizeof(now);
  now.fMask = wanted.fMask;
  // Compares just the fields the mask names, as the others hold no wanted value. If the current
  // state cannot be read, the bar is set anyway.
  if (GetScrollInfo(window, bar, &now) &&
      (!(wanted.fMask & SIF_RANGE) || (now.nMin == wanted.nMin && now.nMax == wanted.nMax)) &&
      (!(wanted.fMask & SIF_PAGE) || now.nPage == wanted.nPage) &&
      (!(wanted.fMask & SIF_POS) || now.nPos == wanted.nPos)) {
    return false;
  }
  // FALSE suppresses the drawing; after a true result the caller has to call InvalidateFrame, or
  // the bar on screen stays out of date.
  SetScrollInfo(window, bar, &wanted, FALSE);
  return true;
}

// Has the window's frame (its scroll bars) drawn with its next paint, the
// client area left as it is.
void InvalidateFrame(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  // From screen to client coordinates, the system in which RedrawWindow expects its region. The
  // frame then reaches to negative positions left of and above the client area.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&outer), 2);
  const RECT client = ClientRect(window);
  win32::Region frame(CreateRectRgnIndirect(&outer));
  win32::Region inside(CreateRectRgnIndirect(&client));
  // The window rectangle less the client rectangle leaves only borders and bars, so no cell is
  // repainted for a moved scroll thumb.
  CombineRgn(frame, frame, inside, RGN_DIFF);
  RedrawWindow(window, nullptr, frame, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

}  // namespace

class GridView::Impl {
 public:
  // Derived from the model's row heights and column widths. Code that changes these or the counts
  // must rebuild it before a band or an Axis is made.
  detail::Offsets offsets;
  detail::Painter painter;
  // Set while UpdateScrollBars runs: showing or hiding a bar resizes the client area, and the
  // WM_SIZE this sends would otherwise start the method again inside itself.
  bool updating_scroll_bars = false;
  // Wheel movement not yet amounting to a whole notch, kept for the next message. The two
  // directions are counted apart, so that one does not complete the other's notch.
  int wheel_rest = 0;
  int horizontal_wheel_rest = 0;
  // Null stands for the standard arrow. The handle is only stored, not destroyed here.
  HCURSOR pointer = nullptr;
  // May name a window that has been closed since, so OpenPrintPreview checks it before use.
  HWND preview = nullptr;
};

bool RegisterWindowClass() {
  // Without CS_DBLCLKS the system sends no WM_LBUTTONDBLCLK, and the double-click handler would
  // not run.
  return GridClass::Register({.name = kWindowClassName, .style = CS_GLOBALCLASS | CS_DBLCLKS});
}

// The control type forms host it by; its class is registered when a form
// first makes one.
[[maybe_unused]] const bool kTypeRegistered =
    gui::RegisterControlType<GridView>(kControlType, kWindowClassName, &RegisterWindowClass);

HWND Create(HWND parent, int x, int y, int width, int height, int control_id, DWORD style) {
  if (!RegisterWindowClass()) return nullptr;
  return GridClass::Create(0, L"", style, x, y, width, height, parent, control_id);
}

GridView* GridView::Attach(HWND window) { return GridClass::Attach(window); }

// Until WM_CREATE lays the grid out, the offsets hold the single edge 0 in each direction, which
// matches a grid without cells.
GridView::GridView(HWND window, const CREATESTRUCTW&) : CustomWindow(window), impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as deleting it through impl_ requires.
GridView::~GridView() = default;

// --- Layout -----------------------------------------------------------------

namespace {

// Lays the fixed cells from 0 and the scrolling ones directly after them, starting with the given
// first row and column. With 30 pixels of fixed rows, a height of 300 and top row 5, the fixed
// band shows [0, 30) and row 5 starts at 30 in a band that shows [30, 300). Offsets and model must
// agree, since the fixed counts index the edges.
ViewBands Bands(HWND window, const grid::GridModel& model, const detail::Offsets& offsets, int top_row,
                int left_column) {
  const RECT client = ClientRect(window);
  ViewBands b;
  b.width = client.right;
  b.height = client.bottom;
  const int fixed_height = ClampToInt(offsets.rows[static_cast<std::size_t>(model.FixedRows())]);
  const int fixed_width = ClampToInt(offsets.columns[static_cast<std::size_t>(model.FixedColumns())]);
  // If the fixed rows are taller than the window, their clip ends at the window's edge; the
  // scrolling band then has a clip that ends no later than it begins, and counts as empty.
  b.fixed_rows = {0, model.FixedRows() - 1, 0, 0, std::min(fixed_height, b.height)};
  b.rows = {top_row, model.RowCount() - 1, fixed_height, fixed_height, b.height};
  b.fixed_columns = {0, model.FixedColumns() - 1, 0, 0, std::min(fixed_width, b.width)};
  b.columns = {left_column, model.ColumnCount() - 1, fixed_width, fixed_width, b.width};
  return b;
}

// The visible part of rows × columns of the range in one pair of bands.
std::optional<RECT> RangeInBands(const grid::CellRange& range, const detail::Band& rows,
                                 const detail::Band& columns, const detail::Offsets& offsets) {
  // The cells are first cut to the band's indexes, then the pixels to its clip. A range that spans
  // fixed and scrolling cells therefore yields one part per pair of bands, and nothing for cells
  // scrolled out of sight.
  if (rows.Empty() || columns.Empty()) return std::nullopt;
  const int r0 = std::max(range.first_row, rows.first);
  const int r1 = std::min(range.last_row, rows.last);
  const int c0 = std::max(range.first_column, columns.first);
  const int c1 = std::min(range.last_column, columns.last);
  if (r0 > r1 || c0 > c1) return std::nullopt;
  // A cell's far edge is the leading edge of the next index, hence the + 1; for the last cell that
  // is the closing entry of the offsets.
  RECT rect{std::max(detail::BandPosition(columns, offsets.columns, c0), columns.clip_begin),
            std::max(detail::BandPosition(rows, offsets.rows, r0), rows.clip_begin),
            std::min(detail::BandPosition(columns, offsets.columns, c1 + 1), columns.clip_end),
            std::min(detail::BandPosition(rows, offsets.rows, r1 + 1), rows.clip_end)};
  if (rect.left >= rect.right || rect.top >= rect.bottom) return std::nullopt;
  return rect;
}

}  // namespace

void GridView::Relayout() {
  // The edges come first, as the scroll limits are computed from them. Nothing is erased on
  // invalidation, because PaintTo fills the background itself.
  impl_->offsets.Build(model_);
  UpdateScrollBars();
  InvalidateRect(window_, nullptr, FALSE);
}

// Clamps the scroll position to what the present sizes allow and sets both bars to match. It does
// not invalidate the client area when the position changes: callers compare the position before
// and after, or repaint everything.
void GridView::UpdateScrollBars() {
  if (impl_->updating_scroll_bars) return;
  impl_->updating_scroll_bars = true;
  bool changed = false;
  // Showing or hiding one scroll bar changes the room for the other: a few
  // rounds settle it.
  for (int round = 0; round < 3; ++round) {
    const RECT before = ClientRect(window_);
    const Axis vertical{impl_->offsets.rows, model_.RowCount(), model_.FixedRows(), top_row_, before.bottom};
    const Axis horizontal{impl_->offsets.columns, model_.ColumnCount(), model_.FixedColumns(), left_column_,
                          before.right};
    // Both positions are clamped before the loop below copies them. The axes keep the old first
    // cell, but the limits used from them here do not depend on it.
    top_row_ = vertical.Clamp(top_row_);
    left_column_ = horizontal.Clamp(left_column_);
    for (const auto& [axis, bar, first] : {std::tuple{&vertical, SB_VERT, top_row_},
                                           std::tuple{&horizontal, SB_HORZ, left_column_}}) {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      const int scrolling = axis->count - axis->fixed;
      info.nMin = 0;
      // A page of 1 over the single position 0 covers the whole range, for which the system hides
      // the bar.
      if (scrolling <= 0) {
        info.nMax = 0;
        info.nPage = 1;
        info.nPos = 0;
      } else {
        // The page is what fits at the end, so the last position shows the
        // last cell at the far edge.
        info.nMax = scrolling - 1;
        // With ten rows, one fixed and row 5 the largest first row, positions run from 0 to 8 and
        // the page is 5. The system's largest position is then 8 - 5 + 1 = 4, and 4 plus the fixed
        // row is row 5 again.
        info.nPage = static_cast<UINT>(axis->count - axis->MaxFirst());
        info.nPos = first - axis->fixed;
      }
      // The call stands left of the `||` so that it is made even when an earlier bar has already
      // changed.
      changed = SetScrollBarQuietly(window_, bar, info) || changed;
    }
    const RECT after = ClientRect(window_);
    // An unchanged client size means the limits just used still hold.
    if (EqualRect(&before, &after)) break;
  }
  if (changed) InvalidateFrame(window_);
  impl_->updating_scroll_bars = false;
}

// The one place that moves the view on request. Arguments may lie outside the grid, as they are
// clamped here; callers add steps to the position without checking.
void GridView::ScrollTo(int top_row, int left_column) {
  const RECT client = ClientRect(window_);
  const Axis vertical{impl_->offsets.rows, model_.RowCount(), model_.FixedRows(), top_row_, client.bottom};
  const Axis horizontal{impl_->offsets.columns, model_.ColumnCount(), model_.FixedColumns(), left_column_,
                        client.right};
  top_row = vertical.Clamp(top_row);
  left_column = horizontal.Clamp(left_column);
  if (top_row == top_row_ && left_column == left_column_) return;

  // The distance the cells move on screen: old edge less new edge, negative when the content goes
  // up. From row 5 to row 7 with rows of 20 it is 100 - 140 = -40.
  const std::int64_t dy = impl_->offsets.rows[static_cast<std::size_t>(top_row_)] -
                          impl_->offsets.rows[static_cast<std::size_t>(top_row)];
  const std::int64_t dx = impl_->offsets.columns[static_cast<std::size_t>(left_column_)] -
                          impl_->offsets.columns[static_cast<std::size_t>(left_column)];
  top_row_ = top_row;
  left_column_ = left_column;

  // Only the scrolling part moves: what stays on screen is moved by the
  // system and only the uncovered strip is painted again.
  const RECT rows_part{0, vertical.FixedExtent(), client.right, client.bottom};
  const RECT columns_part{horizontal.FixedExtent(), 0, client.right, client.bottom};
  // No single shift fits both directions: the fixed rows move only sideways and the fixed columns
  // only up and down.
  if (dx != 0 && dy != 0) {
    InvalidateRect(window_, nullptr, FALSE);
  } else if (dy != 0) {
    // At a distance of the part's full height or more nothing shown would remain to be moved. The
    // test also keeps the 64-bit distance within int for the cast.
    if (dy > -(rows_part.bottom - rows_part.top) && dy < rows_part.bottom - rows_part.top) {
      ScrollWindowEx(window_, 0, static_cast<int>(dy), &rows_part, &rows_part, nullptr, nullptr, SW_INVALIDATE);
    } else {
      InvalidateRect(window_, &rows_part, FALSE);
    }
  } else if (dx != 0) {
    if (dx > -(columns_part.right - columns_part.left) && dx < columns_part.right - columns_part.left) {
      ScrollWindowEx(window_, static_cast<int>(dx), 0, &columns_part, &columns_part, nullptr, nullptr,
                     SW_INVALIDATE);
    } else {
      InvalidateRect(window_, &columns_part, FALSE);
    }
  }
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  // Bar positions count scrolling cells from 0, so the fixed ones are taken off; range and page
  // have not changed and are left out of the mask.
  info.nPos = top_row_ - model_.FixedRows();
  bool moved = SetScrollBarQuietly(window_, SB_VERT, info);
  info.nPos = left_column_ - model_.FixedColumns();
  moved = SetScrollBarQuietly(window_, SB_HORZ, info) || moved;
  if (moved) InvalidateFrame(window_);
}

void GridView::EnsureVisible(int row, int column) {
  const RECT client = ClientRect(window_);
  const Axis vertical{impl_->offsets.rows, model_.RowCount(), model_.FixedRows(), top_row_, client.bottom};
  const Axis horizontal{impl_->offsets.columns, model_.ColumnCount(), model_.FixedColumns(), left_column_,
                        client.right};
  // A fixed row or column keeps the current position in its direction, so a cell fixed in just one
  // direction still scrolls in the other.
  ScrollTo(vertical.FirstShowing(row), horizontal.FirstShowing(column));
}

// --- Whole-table changes -------------------------------------------------------

grid::CacheLoadResult GridView::LoadFromFile(const std::filesystem::path& file) {
  const grid::CacheLoadResult result = model_.LoadFromFile(file);
  // Only a successful load goes back to the first scrolling cell and rebuilds the edges; other
  // results are just passed on.
  if (result == grid::CacheLoadResult::kLoaded) {
    top_row_ = model_.FixedRows();
    left_column_ = model_.FixedColumns();
    Relayout();
  }
  return result;
}

void GridView::Reset() {
  model_.Reset();
  // Zero is only a starting value: Relayout raises it to the fixed count if the model still has
  // fixed cells.
  top_row_ = 0;
  left_column_ = 0;
  Relayout();
}

void GridView::SetModel(grid::GridModel model) {
  model_ = std::move(model);
  top_row_ = model_.FixedRows();
  left_column_ = model_.FixedColumns();
  Relayout();
}

void GridView::Edit(const std::function<void(grid::GridModel&)>& change) {
  // The whole layout is rebuilt afterwards, so the change may alter counts, sizes and merges. The
  // scroll position stays, as far as the new limits allow.
  change(model_);
  Relayout();
}

// --- Cell changes ----------------------------------------------------------------

void GridView::InvalidateCells(grid::CellRange range) {
  // Callers may pass ranges reaching beyond the grid; they are cut to it, and in an empty grid the
  // last index becomes -1, which ends the method below.
  range.first_row = std::max(range.first_row, 0);
  range.first_column = std::max(range.first_column, 0);
  range.last_row = std::min(range.last_row, model_.RowCount() - 1);
  range.last_column = std::min(range.last_column, model_.ColumnCount() - 1);
  if (range.first_row > range.last_row || range.first_column > range.last_column) return;
  // A merged range draws as one: touching part of it repaints all of it.
  for (bool grown = true; grown;) {
    grown = false;
    for (const grid::CellRange& m : model_.MergedRanges()) {
      if (m.first_row > range.last_row || m.last_row < range.first_row || m.first_column > range.last_column ||
          m.last_column < range.first_column) {
        continue;
      }
      const grid::CellRange wider{std::min(range.first_row, m.first_row), std::min(range.first_column, m.first_column),
                                  std::max(range.last_row, m.last_row), std::max(range.last_column, m.last_column)};
      if (!(wider == range)) {
        range = wider;
        grown = true;
      }
    }
  }
  const ViewBands b = Bands(window_, model_, impl_->offsets, top_row_, left_column_);
  for (const detail::Band* rows : {&b.fixed_rows, &b.rows}) {
    for (const detail::Band* columns : {&b.fixed_columns, &b.columns}) {
      if (auto rect = RangeInBands(range, *rows, *columns, impl_->offsets)) InvalidateRect(window_, &*rect, FALSE);
    }
  }
}

void GridView::EditCells(const grid::CellRange& range, const std::function<void(grid::GridModel&)>& change) {
  // The edges are not rebuilt here: the change must leave counts, row heights and column widths
  // alone and stay within `range`. Anything else belongs in Edit.
  change(model_);
  InvalidateCells(range);
}

void GridView::SetBackColour(int first_row, int first_column, int last_row, int last_column,
                             grid::ColourRef colour) {
  model_.SetBackColour(first_row, first_column, last_row, last_column, colour);
  InvalidateCells({first_row, first_column, last_row, last_column});
}

void GridView::SetTextColour(int first_row, int first_column, int last_row, int last_column,
                             grid::ColourRef colour) {
  model_.SetTextColour(first_row, first_column, last_row, last_column, colour);
  InvalidateCells({first_row, first_column, last_row, last_column});
}

bool GridView::SetFontName(int first_row, int first_column, int last_row, int last_column, std::string_view name) {
  // Only a change the model accepts is repainted. The other setters with a result work the same
  // way.
  const bool set = model_.SetFontName(first_row, first_column, last_row, last_column, name);
  if (set) InvalidateCells({first_row, first_column, last_row, last_column});
  return set;
}

bool GridView::SetFontHeight(int first_row, int first_column, int last_row, int last_column, int height) {
  // Only the text is affected; the row keeps its height, so the offsets stay valid.
  const bool set = model_.SetFontHeight(first_row, first_column, last_row, last_column, height);
  if (set) InvalidateCells({first_row, first_column, last_row, last_column});
  return set;
}

void GridView::SetFontStyle(int first_row, int first_column, int last_row, int last_column, int style) {
  model_.SetFontStyle(first_row, first_column, last_row, last_column, style);
  InvalidateCells({first_row, first_column, last_row, last_column});
}

bool GridView::SetAlignment(int first_row, int first_column, int last_row, int last_column,
                            grid::HorizontalAlignment alignment) {
  const bool set = model_.SetAlignment(first_row, first_column, last_row, last_column, alignment);
  if (set) InvalidateCells({first_row, first_column, last_row, last_column});
  return set;
}

void GridView::SetFixedBackColour(grid::ColourRef colour) {
  if (colour == model_.FixedBackColour()) return;
  model_.SetFixedBackColour(colour);
  // The fixed cells can cross the whole window along both edges, so it is repainted as one.
  InvalidateRect(window_, nullptr, FALSE);
}

// --- Sizes -------------------------------------------------------------------------

bool GridView::SetColumnWidth(int column, int width) {
  const int before = model_.ColumnWidth(column);
  if (!model_.SetColumnWidth(column, width)) return false;
  // The model has accepted the call but the width is as before, so neither edges nor screen need
  // work.
  if (model_.ColumnWidth(column) == before) return true;
  // The old bands and the start position must be taken before BuildColumns, while the edges still
  // describe what is on screen.
  const ViewBands old = Bands(window_, model_, impl_->offsets, top_row_, left_column_);
  // Where the column starts on screen: everything right of it moves. A
  // column scrolled out to the left moves nothing that is shown.
  int from = old.width;
  if (column < model_.FixedColumns()) from = detail::BandPosition(old.fixed_columns, impl_->offsets.columns, column);
  else if (column >= left_column_) from = detail::BandPosition(old.columns, impl_->offsets.columns, column);
  impl_->offsets.BuildColumns(model_);
  const int left = left_column_;
  UpdateScrollBars();
  // A narrower grid can lower the scroll limit and so pull the view back; then every scrolling
  // column has moved, not just those right of the changed one.
  if (left != left_column_) from = 0;
  const RECT client = ClientRect(window_);
  if (from < client.right) {
    const RECT moved{std::max(from, 0), 0, client.right, client.bottom};
    InvalidateRect(window_, &moved, FALSE);
  }
  return true;
}

// Works as SetColumnWidth does, with everything below the row moving. With rows of 20, one fixed,
// and row 2 at the top, a change to row 4 repaints from 20 + 2 * 20 = 60 downwards.
bool GridView::SetRowHeight(int row, int height) {
  const int before = model_.RowHeight(row);
  if (!model_.SetRowHeight(row, height)) return false;
  if (model_.RowHeight(row) == before) return true;
  const ViewBands old = Bands(window_, model_, impl_->offsets, top_row_, left_column_);
  int from = old.height;
  if (row < model_.FixedRows()) from = detail::BandPosition(old.fixed_rows, impl_->offsets.rows, row);
  else if (row >= top_row_) from = detail::BandPosition(old.rows, impl_->offsets.rows, row);
  impl_->offsets.BuildRows(model_);
  const int top = top_row_;
  UpdateScrollBars();
  if (top != top_row_) from = 0;
  const RECT client = ClientRect(window_);
  if (from < client.bottom) {
    const RECT moved{0, std::max(from, 0), client.right, client.bottom};
    InvalidateRect(window_, &moved, FALSE);
  }
  return true;
}

// --- Current cell ----------------------------------------------------------------------

bool GridView::SetCurrentCell(int row, int column) {
  // The old address is read before the model changes, since its cell must lose the focus
  // rectangle. InvalidateCells widens both addresses to their merged ranges.
  const CellAddress before = CurrentCell();
  if (!model_.SetCurrentCell(row, column)) return false;
  InvalidateCells({before.row, before.column, before.row, before.column});
  InvalidateCells({row, column, row, column});
  EnsureVisible(row, column);
  return true;
}

// --- Geometry ----------------------------------------------------------------------------

std::optional<CellAddress> GridView::HitTest(int x, int y) const {
  const ViewBands b = Bands(window_, model_, impl_->offsets, top_row_, left_column_);
  // Mouse positions can lie outside the client area, even at negative coordinates.
  if (x < 0 || y < 0 || x >= b.width || y >= b.height) return std::nullopt;
  // The fixed band is asked first, within its clip; past that only the scrolling band can hold the
  // position. Space beyond the last cell gives -1 and so no hit.
  const int row = y < b.fixed_rows.clip_end ? detail::BandIndexAt(b.fixed_rows, impl_->offsets.rows, y)
                                            : detail::BandIndexAt(b.rows, impl_->offsets.rows, y);
  const int column = x < b.fixed_columns.clip_end
                         ? detail::BandIndexAt(b.fixed_columns, impl_->offsets.columns, x)
                         : detail::BandIndexAt(b.columns, impl_->offsets.columns, x);
  if (row < 0 || column < 0) return std::nullopt;
  // Any part of a merged range answers with its top-left cell, whose text and style the range
  // shows.
  if (auto merged = model_.MergedRangeAt(row, column)) return CellAddress{merged->first_row, merged->first_column};
  return CellAddress{row, column};
}

std::optional<RECT> GridView::CellRect(int row, int column) const {
  if (row < 0 || column < 0 || row >= model_.RowCount() || column >= model_.ColumnCount()) return std::nullopt;
  const grid::CellRange range = model_.MergedRangeAt(row, column).value_or(grid::CellRange{row, column, row, column});
  const ViewBands b = Bands(window_, model_, impl_->offsets, top_row_, left_column_);
  std::optional<RECT> shown;
  for (const detail::Band* rows : {&b.fixed_rows, &b.rows}) {
    for (const detail::Band* columns : {&b.fixed_columns, &b.columns}) {
      if (auto part = RangeInBands(range, *rows, *columns, impl_->offsets)) {
        // A merge across the fixed edge shows in several bands. With one fixed column and column 3
        // scrolled to the front, a merge of columns 0 to 3 shows columns 0 and 3 side by side, and
        // the union covers both.
        if (shown) UnionRect(&*shown, &*shown, &*part);
        else shown = part;
      }
    }
  }
  return shown;
}

// --- Painting --------------------------------------------------------------------------------

void GridView::PaintTo(HDC dc, const RECT& area) {
  // Filled first, so that the cells paint over it and the colour remains only where there are
  // none.
  impl_->painter.Fill(dc, area, detail::kEmptyAreaColour);
  const ViewBands b = Bands(window_, model_, impl_->offsets, top_row_, left_column_);
  for (const detail::Band* rows : {&b.fixed_rows, &b.rows}) {
    for (const detail::Band* columns : {&b.fixed_columns, &b.columns}) {
      impl_->painter.PaintCells(dc, model_, impl_->offsets, *rows, *columns, area);
    }
  }
  // Drawn last, over the finished cells. The rectangle comes from CellRect, so a merged current
  // cell gets one frame around its shown part.
  if (GetFocus() == window_ && model_.RowCount() > 0 && model_.ColumnCount() > 0) {
    if (auto rect = CellRect(model_.CurrentRow(), model_.CurrentColumn())) {
      // Inset so that the frame stays inside the cell and off its edges: a cell from 100 to 180
      // gets a frame from 101 to 178.
      RECT focus{rect->left + 1, rect->top + 1, rect->right - 2, rect->bottom - 2};
      RECT visible{};
      if (focus.right > focus.left && focus.bottom > focus.top && IntersectRect(&visible, &focus, &area)) {
        const win32::SavedDc saved(dc);
        // Set explicitly so that the dotted pattern does not depend on the colours the cell
        // painting left in the DC.
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        // The full rectangle is drawn, not the intersection, which would show a false edge where
        // the painted area ends. The intersection only tells whether drawing is needed.
        DrawFocusRect(dc, &focus);
      }
    }
  }
}

void GridView::PaintTo(HDC dc) { PaintTo(dc, ClientRect(window_)); }

void GridView::SetPointer(HCURSOR cursor) {
  impl_->pointer = cursor;
  POINT at{};
  // The system asks for the pointer again only when the mouse moves; setting it at once makes the
  // change visible under a resting mouse.
  if (GetCursorPos(&at) && WindowFromPoint(at) == window_) {
    SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
  }
}

HWND GridView::OpenPrintPreview() {
  controls::CancelMousePress();
  // An open preview is given the current model and brought forward instead of opening a second
  // one. If the window is gone or cannot be attached, a new one is opened below.
  if (impl_->preview && IsWindow(impl_->preview)) {
    if (PrintPreview* open = PrintPreview::Attach(impl_->preview)) {
      open->SetGrid(model_);
      ShowWindow(impl_->preview, SW_SHOWNORMAL);
      SetActiveWindow(impl_->preview);
      return impl_->preview;
    }
  }
  HWND owner = GetAncestor(window_, GA_ROOT);
  impl_->preview = PrintPreview::Open(owner, model_);
  return impl_->preview;
}

// --- Messages ------------------------------------------------------------------------------

LRESULT GridView::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      Relayout();
      return 0;

    case WM_SIZE: {
      const int top = top_row_;
      const int left = left_column_;
      UpdateScrollBars();
      // A larger window lowers the scroll limit, so a view at the end of the table moves back and
      // its cells shift. Otherwise the shown cells stay where they were.
      if (top != top_row_ || left != left_column_) InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }

    case WM_VSCROLL:
    case WM_HSCROLL: {
      const bool vertical = message == WM_VSCROLL;
      const RECT client = ClientRect(window_);
      const Axis axis = vertical ? Axis{impl_->offsets.rows, model_.RowCount(), model_.FixedRows(), top_row_,
                                        client.bottom}
                                 : Axis{impl_->offsets.columns, model_.ColumnCount(), model_.FixedColumns(),
                                        left_column_, client.right};
      int first = axis.first;
      // The horizontal codes have the same values as the vertical ones, so SB_LINEUP also stands
      // for one column to the left.
      switch (LOWORD(wparam)) {
        case SB_LINEUP: first -= 1; break;
        case SB_LINEDOWN: first += 1; break;
        case SB_PAGEUP: first = axis.PageBack(); break;
        case SB_PAGEDOWN: first += axis.WholeCells(); break;
        case SB_TOP: first = axis.fixed; break;
        // One past the last cell; ScrollTo brings it back to the largest first cell.
        case SB_BOTTOM: first = axis.count; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          // The 16-bit position of the message is exact for short tables;
          // longer ones read the 32-bit tracking position.
          int position = HIWORD(wparam);
          if (axis.count - axis.fixed > 0xFFFF) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            if (GetScrollInfo(window_, vertical ? SB_VERT : SB_HORZ, &info)) position = info.nTrackPos;
          }
          first = axis.fixed + position;
          break;
        }
        default: return 0;
      }
      if (vertical) ScrollTo(first, left_column_);
      else ScrollTo(top_row_, first);
      // Paints at once, so that the cells follow the thumb while it is dragged.
      UpdateWindow(window_);
      return 0;
    }

    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      const bool vertical = message == WM_MOUSEWHEEL;
      int& rest = vertical ? impl_->wheel_rest : impl_->horizontal_wheel_rest;
      rest += GET_WHEEL_DELTA_WPARAM(wparam);
      // Division truncates towards zero, so both directions collect alike. Three movements of 50
      // give 50, 100 and 150: the third makes one notch of 120 and leaves 30.
      const int notches = rest / WHEEL_DELTA;
      rest -= notches * WHEEL_DELTA;
      if (notches == 0) return 0;
      // Stays in force if the system setting cannot be read.
      UINT lines = 3;
      SystemParametersInfoW(vertical ? SPI_GETWHEELSCROLLLINES : SPI_GETWHEELSCROLLCHARS, 0, &lines, 0);
      const RECT client = ClientRect(window_);
      if (vertical) {
        const Axis axis{impl_->offsets.rows, model_.RowCount(), model_.FixedRows(), top_row_, client.bottom};
        // The setting can ask for a page per notch instead of lines. A setting of 0 gives a step
        // of 0, and ScrollTo returns without doing anything.
        const int step = lines == WHEEL_PAGESCROLL ? axis.WholeCells() : static_cast<int>(lines);
        ScrollTo(top_row_ - notches * step, left_column_);  // the wheel away from the user scrolls up
      } else {
        // The sign is opposite to the vertical case: a positive horizontal delta means a tilt to
        // the right.
        ScrollTo(top_row_, left_column_ + notches * static_cast<int>(lines == 0 ? 3 : lines));
      }
      UpdateWindow(window_);
      return 0;
    }

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(window_);
      // The coordinates are signed 16-bit values; without the cast a negative one would become a
      // large positive position.
      const auto hit = HitTest(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      if (!hit) return 0;
      const bool double_click = message == WM_LBUTTONDBLCLK;
      // Fixed cells do not become the current cell by a click, yet their clicks still reach the
      // handler below.
      if (!double_click && !model_.IsFixedCell(hit->row, hit->column)) {
        // A click selects without scrolling, so that the second click of a
        // double click lands on the same cell.
        const CellAddress before = CurrentCell();
        model_.SetCurrentCell(hit->row, hit->column);
        InvalidateCells({before.row, before.column, before.row, before.column});
        InvalidateCells({hit->row, hit->column, hit->row, hit->column});
      }
      // The handler may do anything, destroying this window included: it
      // runs last, on a copy.
      const auto handler = double_click ? on_double_click_ : on_click_;
      if (handler) handler(hit->row, hit->column);
      return 0;
    }

    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between its controls.
      return DLGC_WANTARROWS;

    case WM_KEYDOWN: {
      const int rows = model_.RowCount();
      const int columns = model_.ColumnCount();
      // There is no cell to move to, and the clamps below would get an upper bound of -1.
      if (rows == 0 || columns == 0) break;
      const RECT client = ClientRect(window_);
      const Axis vertical{impl_->offsets.rows, rows, model_.FixedRows(), top_row_, client.bottom};
      const bool control = GetKeyState(VK_CONTROL) < 0;
      int row = model_.CurrentRow();
      int column = model_.CurrentColumn();
      switch (wparam) {
        case VK_UP: row -= 1; break;
        case VK_DOWN: row += 1; break;
        case VK_LEFT: column -= 1; break;
        case VK_RIGHT: column += 1; break;
        case VK_PRIOR: row -= vertical.WholeCells(); break;
        case VK_NEXT: row += vertical.WholeCells(); break;
        case VK_HOME:
          if (control) row = 0;
          else column = 0;
          break;
        case VK_END:
          if (control) row = rows - 1;
          else column = columns - 1;
          break;
        default: return Default(message, wparam, lparam);
      }
      // The keys move among the scrolling cells.
      row = std::clamp(row, std::min(model_.FixedRows(), rows - 1), rows - 1);
      column = std::clamp(column, std::min(model_.FixedColumns(), columns - 1), columns - 1);
      SetCurrentCell(row, column);
      return 0;
    }

    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // PaintTo draws the focus rectangle only while the window has the focus, so gaining or
      // losing it means painting the current cell again. In an empty grid the range comes out
      // empty.
      InvalidateCells({model_.CurrentRow(), model_.CurrentColumn(), model_.CurrentRow(), model_.CurrentColumn()});
      return 0;

    case WM_SETCURSOR:
      // Over the frame and the scroll bars the default handling picks the pointer; TRUE ends the
      // processing for the client area.
      if (LOWORD(lparam) == HTCLIENT) {
        SetCursor(impl_->pointer ? impl_->pointer : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;

    default:
      break;
  }
  return Default(message, wparam, lparam);
}

}  // namespace gridview
