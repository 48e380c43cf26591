#pragma once
// Printing a grid: the split of a table into pages, the drawing of one
// page, the preview window and printing through the standard print dialog.
//
// Pages are laid out in grid pixels (1/96 inch on paper). The fixed rows
// are repeated at the top of every page and the fixed columns at its left,
// as long as they leave room for the rest; a table wider than a page is cut
// into column strips, and the pages run down the rows of the first strip,
// then down those of the next.

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "controls/base/custom_window.hpp"
#include "platform/grid/grid.hpp"

namespace gridview {

// The non-fixed rows and columns one page shows, both ends inclusive
// (last < first: none, a page of the fixed cells alone).
struct PrintPage {
  int first_row = 0;
  int last_row = -1;
  int first_column = 0;
  int last_column = -1;
  friend bool operator==(const PrintPage&, const PrintPage&) = default;
};

struct PrintLayout {
  int page_width = 0;  // the printable area the pages were laid out for
  int page_height = 0;
  int repeated_rows = 0;     // fixed rows printed at the top of every page
  int repeated_columns = 0;  // fixed columns printed at the left of every page
  int row_strips = 0;        // pages per column strip
  int column_strips = 0;
  std::vector<PrintPage> pages;  // down the rows, then across
};

// Splits the table into pages of width × height grid pixels (the printable
// area). Fixed rows or columns that fill the page are not repeated but
// printed once, like the others. A row or column larger than the page gets
// a page of its own, cut at the edge. No pages for a table without cells.
PrintLayout LayOutPrintPages(const grid::GridModel& grid, int width, int height);

// Paper as the preview shows it and the layout uses it, in grid pixels: the
// whole sheet and the blank margin around the printable area.
struct Paper {
  int width = 794;  // A4 portrait
  int height = 1123;
  int margin = 48;
  int PrintableWidth() const { return width - 2 * margin; }
  int PrintableHeight() const { return height - 2 * margin; }
};

// The default printer's paper; A4 when there is no printer.
Paper DefaultPaper();

// Draws page `index` of `layout` with its printable area's top-left at the
// logical origin of `dc`, one logical unit per grid pixel (scale with the
// mapping mode). Nothing for an index outside the layout.
void PaintPrintPage(HDC dc, const grid::GridModel& grid, const PrintLayout& layout, int index);

// Asks for a printer and pages with the standard print dialog (PrintDlgW),
// lays the table out on that printer's pages and prints them (StartDocW).
// False when the user cancels or printing fails.
bool PrintGrid(HWND owner, const grid::GridModel& grid);

inline constexpr wchar_t kPreviewClassName[] = L"PlatformGridPrintPreview";

// The preview window: one page at a time, scaled to fit, with buttons for
// printing, the previous and next page and closing.
class PrintPreview : public controls::CustomWindow {
 public:
  // Opens a preview of a copy of `grid`, owned by `owner`, on `paper`
  // (DefaultPaper() when not given). nullptr when the window cannot be made.
  static HWND Open(HWND owner, const grid::GridModel& grid, std::optional<Paper> paper = std::nullopt);
  static PrintPreview* Attach(HWND window);

  const PrintLayout& Layout() const { return layout_; }
  const Paper& PaperSize() const { return paper_; }
  int PageCount() const { return static_cast<int>(layout_.pages.size()); }
  int CurrentPage() const { return page_; }
  bool ShowPage(int index);
  // Shows another copy of a table (back at its first page).
  void SetGrid(const grid::GridModel& grid);
  // Where the sheet is drawn in the client area (empty without pages).
  RECT SheetRect() const;
  void PaintTo(HDC dc);

  PrintPreview(const PrintPreview&) = delete;
  PrintPreview& operator=(const PrintPreview&) = delete;

 private:
  friend class controls::WindowClass<PrintPreview>;
  // The window's creation parameter is the table and paper to show.
  PrintPreview(HWND window, const CREATESTRUCTW& create);
  ~PrintPreview() override;
  void Paint(HDC dc, const RECT&) override { PaintTo(dc); }
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override;
  void CreateButtons();
  void UpdateButtons();
  class Impl;

  grid::GridModel grid_;
  Paper paper_;
  PrintLayout layout_;
  int page_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gridview
