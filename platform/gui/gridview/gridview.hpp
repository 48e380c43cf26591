#pragma once
// The advanced grid control: a window class of its own that shows a
// grid::GridModel. Fixed rows (top) and fixed columns (left) stay in place
// while the rest scrolls by whole rows and columns; merged ranges draw as
// one cell; every cell has its background and text colour, font (face,
// pixel height, style bits) and alignment from the model. A text wider
// than its cell in its font is drawn in a narrower font of the same face,
// so that a figure shows whole; the model keeps its font and widths.
//
// On a form: a row {.name = "表格1", .type = gridview::kControlType, ...}
// and form->Get<gridview::GridView>("表格1"). Elsewhere:
//   HWND h = CreateWindowExW(0, gridview::kWindowClassName, L"", WS_CHILD | WS_VISIBLE,
//                            x, y, w, h, form, id, instance, nullptr);
//   // or gridview::Create(form, x, y, w, h, id)
//   gridview::GridView* grid = gridview::GridView::Attach(h);
//   grid->LoadFromFile(cache_file);
//   grid->SetOnCellDoubleClicked([](int row, int column) { ... });
//
// The control owns its model. Reads go through Model(); changes go through
// the control so that it repaints: the cell operations repaint only the
// cells they touch, Edit() (any change, the shape included) repaints all.
// UI thread only, like every window.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "controls/base/custom_window.hpp"
#include "platform/grid/grid.hpp"

namespace gridview {

inline constexpr wchar_t kWindowClassName[] = L"PlatformGridView";
// Scroll bars come and go with the table's size.
inline constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL;

// Registers the window class (a global class, so a form may create it from
// any module by name). Safe to call again; false only when Windows refuses.
// What a form row names to host one: {.name = "...", .type = gridview::kControlType, ...}.
inline constexpr char kControlType[] = "GridView";

bool RegisterWindowClass();

// Registers the class if need be and creates a control; nullptr on failure.
HWND Create(HWND parent, int x, int y, int width, int height, int control_id = 0, DWORD style = kDefaultStyle);

struct CellAddress {
  int row = 0;
  int column = 0;
  friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

class GridView : public controls::CustomWindow {
 public:
  // The control of a window of this class; nullptr for any other window.
  static GridView* Attach(HWND window);

  const grid::GridModel& Model() const { return model_; }

  // --- Whole-table changes (repaint everything) -----------------------------
  // Loads a table cache file: on success the view shows the new table from
  // its top-left; on any failure the control is left as it was.
  grid::CacheLoadResult LoadFromFile(const std::filesystem::path& file);
  bool SaveToFile(const std::filesystem::path& file) const { return model_.SaveToFile(file); }
  void Reset();  // the design state: no rows, no columns
  void SetModel(grid::GridModel model);
  // Any change to the model: counts, deletions, merges, sizes, anything.
  void Edit(const std::function<void(grid::GridModel&)>& change);

  // --- Cell changes (repaint only the cells touched) -------------------------
  // The same overloads as GridModel::WriteCell (text, int, long long,
  // float, double); other arithmetic types do not compile.
  template <class T>
  bool WriteCell(int row, int column, T value) {
    const bool written = model_.WriteCell(row, column, value);
    if (written) InvalidateCells(grid::CellRange{row, column, row, column});
    return written;
  }
  void SetBackColour(int first_row, int first_column, int last_row, int last_column, grid::ColourRef colour);
  void SetTextColour(int first_row, int first_column, int last_row, int last_column, grid::ColourRef colour);
  bool SetFontName(int first_row, int first_column, int last_row, int last_column, std::string_view name);
  bool SetFontHeight(int first_row, int first_column, int last_row, int last_column, int height);
  void SetFontStyle(int first_row, int first_column, int last_row, int last_column, int style);
  bool SetAlignment(int first_row, int first_column, int last_row, int last_column,
                    grid::HorizontalAlignment alignment);
  // A change that stays inside `range` and leaves shape and sizes alone
  // (texts, colours, fonts, alignment); repaints that range only.
  void EditCells(const grid::CellRange& range, const std::function<void(grid::GridModel&)>& change);

  void SetFixedBackColour(grid::ColourRef colour);

  // --- Sizes -------------------------------------------------------------------
  bool SetColumnWidth(int column, int width);
  int ColumnWidth(int column) const { return model_.ColumnWidth(column); }
  bool SetRowHeight(int row, int height);
  int RowHeight(int row) const { return model_.RowHeight(row); }

  // --- Current cell and scrolling ----------------------------------------------
  // Makes the cell current and scrolls it into view; false outside the grid.
  bool SetCurrentCell(int row, int column);
  CellAddress CurrentCell() const { return {model_.CurrentRow(), model_.CurrentColumn()}; }
  // Scrolls as little as needed to show the cell whole (as far as it fits).
  void EnsureVisible(int row, int column);
  // The first scrolling row and column shown (the row just under the fixed
  // rows, the column just right of the fixed columns).
  int TopRow() const { return top_row_; }
  int LeftColumn() const { return left_column_; }
  // Clamped so that no more than needed is scrolled past the last row and
  // column.
  void ScrollTo(int top_row, int left_column);

  // --- Geometry (client coordinates) ---------------------------------------------
  // The cell shown at a point; for a merged range its top-left cell.
  std::optional<CellAddress> HitTest(int x, int y) const;
  // The visible part of a cell (of its whole merged range); none when it is
  // scrolled out of view or outside the grid.
  std::optional<RECT> CellRect(int row, int column) const;

  // Draws the client area (or the part `area` of it) as WM_PAINT does, into
  // any device context; WM_PRINTCLIENT uses it too.
  void PaintTo(HDC dc, const RECT& area);
  void PaintTo(HDC dc);

  // --- Events ------------------------------------------------------------------
  // Left button pressed on a cell (a non-fixed cell also becomes current),
  // and a left double click on a cell; the cell as HitTest gives it.
  void SetOnCellClicked(std::function<void(int row, int column)> handler) { on_click_ = std::move(handler); }
  void SetOnCellDoubleClicked(std::function<void(int row, int column)> handler) {
    on_double_click_ = std::move(handler);
  }

  // The mouse pointer over the control; nullptr for the standard arrow.
  void SetPointer(HCURSOR cursor);

  // --- Printing ------------------------------------------------------------------
  // Opens the print preview of the whole table (a copy taken now), owned by
  // the control's top-level window; a preview still open is brought
  // forward with the table as it is now. Returns the preview window.
  HWND OpenPrintPreview();

  GridView(const GridView&) = delete;
  GridView& operator=(const GridView&) = delete;

 private:
  // The window makes and destroys its control (WM_NCCREATE, WM_NCDESTROY).
  friend class controls::WindowClass<GridView>;
  GridView(HWND window, const CREATESTRUCTW& create);
  ~GridView() override;
  class Impl;

  void Paint(HDC dc, const RECT& area) override { PaintTo(dc, area); }
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Relayout();
  void InvalidateCells(grid::CellRange range);
  void UpdateScrollBars();

  grid::GridModel model_;
  std::unique_ptr<Impl> impl_;
  int top_row_ = 0;
  int left_column_ = 0;
  std::function<void(int, int)> on_click_;
  std::function<void(int, int)> on_double_click_;
};

}  // namespace gridview
