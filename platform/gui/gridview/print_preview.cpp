/*
 * Splits a grid into printable pages, shows them in a preview window and sends them to a printer.
 * Paper sizes, margins and cell offsets are all in units of 1/96 inch, and each device context
 * gets a mapping from those units to its own pixels before a page is painted. LayOutPrintPages
 * decides which cells go on which page, and PaintPage draws one such page for both the screen and
 * the printer. A layout holds only cell indexes, so it must be painted with offsets built from the
 * same grid.
 */
#include "platform/gui/gridview/print_preview.hpp"

#include <commdlg.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/gui/gridview/grid_paint.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"

namespace gridview {

namespace {

// Runs of cells [first, last] that each fit into `room` after the
// cells from `start` on; a cell larger than the room gets a run of its own.
std::vector<std::pair<int, int>> Strips(const std::vector<std::int64_t>& edges, int start, int count,
                                        std::int64_t room) {
  // `edges` holds running totals, one more than there are cells, so edges[last + 2] - edges[first]
  // is the size of the run with the next cell added. With edges 0, 40, 80, 120 and room 90, cells
  // 0 and 1 take 80 and a third would make 120, which gives the runs [0, 1] and [2, 2].
  std::vector<std::pair<int, int>> strips;
  if (start >= count) {
    // The run ends before it starts. It still yields one page, and PaintPage recognises it by last
    // < first and gives the body no size.
    strips.emplace_back(start, start - 1);  // nothing but the repeated cells
    return strips;
  }
  int first = start;
  while (first < count) {
    int last = first;
    while (last + 1 < count && edges[last + 2] - edges[first] <= room) ++last;
    strips.emplace_back(first, last);
    first = last + 1;
  }
  return strips;
}

// Offsets are 64-bit sums while GDI takes int coordinates, so a negative size becomes 0 and a huge
// one stops at 2^30 instead of wrapping in the cast.
int ClampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, 1 << 30)); }

// Draws one page as four blocks: body, fixed columns, fixed rows and the corner where they cross.
// The DC must already map layout units to its pixels, with 0,0 at the corner of the printable
// area. An index without a page draws nothing.
void PaintPage(HDC dc, const grid::GridModel& grid, const detail::Offsets& offsets, const PrintLayout& layout,
               int index, detail::Painter& painter) {
  if (index < 0 || index >= static_cast<int>(layout.pages.size())) return;
  const PrintPage& page = layout.pages[static_cast<std::size_t>(index)];
  const int fixed_height = ClampToInt(offsets.rows[static_cast<std::size_t>(layout.repeated_rows)]);
  const int fixed_width = ClampToInt(offsets.columns[static_cast<std::size_t>(layout.repeated_columns)]);
  const int body_height =
      page.last_row < page.first_row
          ? 0
          : ClampToInt(offsets.rows[static_cast<std::size_t>(page.last_row) + 1] - offsets.rows[page.first_row]);
  const int body_width = page.last_column < page.first_column
                             ? 0
                             : ClampToInt(offsets.columns[static_cast<std::size_t>(page.last_column) + 1] -
                                          offsets.columns[page.first_column]);
  // Scaled down, the line on a cell's last unit may round onto the device
  // pixel just past the cell: every band reaches a device pixel further
  // than its cells, and the fixed bands are drawn last, so that their last
  // line is not covered by the first body cell.
  POINT pixel[2] = {{0, 0}, {1, 1}};
  // Converting two neighbouring device pixels back to logical units gives the size of a pixel at
  // the current scale. At one third of full size a pixel covers about 3 units, so the bands reach
  // 3 + 1 = 4 units further; at full size they reach 2.
  DPtoLP(dc, pixel, 2);
  const int extra_x = std::max<int>(std::abs(pixel[1].x - pixel[0].x), 1) + 1;
  const int extra_y = std::max<int>(std::abs(pixel[1].y - pixel[0].y), 1) + 1;
  // A single row taller than the page gets a page of its own, so its height can exceed the paper;
  // the minimum cuts it off at the page's edge.
  const int bottom = std::min(fixed_height + body_height, layout.page_height) + extra_y;
  const int right = std::min(fixed_width + body_width, layout.page_width) + extra_x;
  // Without repeated rows the range is 0 to -1, which is empty; the same goes for the columns
  // below.
  const detail::Band fixed_rows{0, layout.repeated_rows - 1, 0, 0, std::min(fixed_height + extra_y, bottom)};
  const detail::Band rows{page.first_row, page.last_row, fixed_height, fixed_height, bottom};
  const detail::Band fixed_columns{0, layout.repeated_columns - 1, 0, 0, std::min(fixed_width + extra_x, right)};
  const detail::Band columns{page.first_column, page.last_column, fixed_width, fixed_width, right};
  const RECT clip{0, 0, right, bottom};
  // A merged range that a page break cuts (a group title over columns
  // that continue from the page before) shows its text on every page it
  // reaches, centred over its part there.
  constexpr auto kOnPage = detail::MergedText::kOverShownPart;
  painter.PaintCells(dc, grid, offsets, rows, columns, clip, kOnPage);
  painter.PaintCells(dc, grid, offsets, rows, fixed_columns, clip, kOnPage);
  painter.PaintCells(dc, grid, offsets, fixed_rows, columns, clip, kOnPage);
  painter.PaintCells(dc, grid, offsets, fixed_rows, fixed_columns, clip, kOnPage);
}

// The paper of a printer, from its device context: the sheet, and a margin
// that keeps a quarter inch inside what the printer can reach.
Paper PaperOf(HDC printer) {
  const int dpi_x = std::max(GetDeviceCaps(printer, LOGPIXELSX), 1);
  const int dpi_y = std::max(GetDeviceCaps(printer, LOGPIXELSY), 1);
  Paper paper;
  const int physical_width = GetDeviceCaps(printer, PHYSICALWIDTH);
  const int physical_height = GetDeviceCaps(printer, PHYSICALHEIGHT);
  // A device that reports no physical page leaves the default Paper in place.
  if (physical_width <= 0 || physical_height <= 0) return paper;
  // Device pixels become 1/96 inch: 5100 pixels at 600 dpi are 816 units, or 8.5 inches.
  paper.width = MulDiv(physical_width, 96, dpi_x);
  paper.height = MulDiv(physical_height, 96, dpi_y);
  const int offset = std::max(MulDiv(GetDeviceCaps(printer, PHYSICALOFFSETX), 96, dpi_x),
                              MulDiv(GetDeviceCaps(printer, PHYSICALOFFSETY), 96, dpi_y));
  // The larger of the two unprintable offsets is used for all sides. An offset of 100 pixels at
  // 600 dpi is 16 units, which makes the margin 40.
  paper.margin = offset + 24;
  if (paper.PrintableWidth() <= 0 || paper.PrintableHeight() <= 0) return Paper{};
  return paper;
}

constexpr int kToolbarHeight = 36;
constexpr int kSheetGap = 16;
constexpr COLORREF kDeskColour = RGB(0x80, 0x80, 0x80);

// Child window ids: WM_COMMAND reports them for the buttons, and UpdateButtons finds the controls
// by them. The label shares the numbering, so the values must stay distinct.
enum ButtonId { kPrintButton = 101, kPreviousButton, kNextButton, kCloseButton, kPageLabel };

// Carried through the window's creation parameter to the PrintPreview constructor. It lives on the
// stack of Open, so the pointer to it must not be kept once creation is over.
struct OpenRequest {
  const grid::GridModel* grid;
  Paper paper;
};

const OpenRequest& RequestOf(const CREATESTRUCTW& create) {
  const auto* request = static_cast<const OpenRequest*>(create.lpCreateParams);
  if (!request) throw std::invalid_argument("a print preview needs its table");
  return *request;
}

}  // namespace

// Cuts rows and columns into strips independently and makes a page of every pair. An empty grid or
// a sheet without room gives a layout with no pages, which callers take as nothing to print.
PrintLayout LayOutPrintPages(const grid::GridModel& grid, int width, int height) {
  PrintLayout layout;
  layout.page_width = std::max(width, 0);
  layout.page_height = std::max(height, 0);
  if (grid.RowCount() == 0 || grid.ColumnCount() == 0 || width <= 0 || height <= 0) return layout;
  detail::Offsets offsets;
  offsets.Build(grid);
  // Fixed cells are repeated only when they leave room for others.
  layout.repeated_rows = offsets.rows[static_cast<std::size_t>(grid.FixedRows())] < height ? grid.FixedRows() : 0;
  layout.repeated_columns =
      offsets.columns[static_cast<std::size_t>(grid.FixedColumns())] < width ? grid.FixedColumns() : 0;
  // Repeated rows take their height from every page, so the strips get only the rest: 40 units of
  // fixed rows on a page of 100 leave 60.
  const auto row_strips = Strips(offsets.rows, layout.repeated_rows, grid.RowCount(),
                                 height - offsets.rows[static_cast<std::size_t>(layout.repeated_rows)]);
  const auto column_strips = Strips(offsets.columns, layout.repeated_columns, grid.ColumnCount(),
                                    width - offsets.columns[static_cast<std::size_t>(layout.repeated_columns)]);
  layout.row_strips = static_cast<int>(row_strips.size());
  layout.column_strips = static_cast<int>(column_strips.size());
  // Pages run down all the rows before moving right to the next columns. With 3 row strips and 2
  // column strips, pages 0 to 2 show the left columns and page 3 starts again at the top with the
  // right ones.
  for (const auto& [first_column, last_column] : column_strips) {
    for (const auto& [first_row, last_row] : row_strips) {
      layout.pages.push_back(PrintPage{first_row, last_row, first_column, last_column});
    }
  }
  return layout;
}

// Builds the offsets anew on each call, so `grid` must be the one the layout was made from.
// Callers that draw repeatedly keep their offsets and use PaintPage directly.
void PaintPrintPage(HDC dc, const grid::GridModel& grid, const PrintLayout& layout, int index) {
  detail::Offsets offsets;
  offsets.Build(grid);
  detail::Painter painter;
  PaintPage(dc, grid, offsets, layout, index, painter);
}

Paper DefaultPaper() {
  PRINTDLGW request{};
  request.lStructSize = sizeof(request);
  // PD_RETURNDEFAULT fetches the default printer without showing a dialog and requires both
  // handles to be null on entry, which the zeroed struct provides. An information context is
  // enough, since only its capabilities are read.
  request.Flags = PD_RETURNDEFAULT | PD_RETURNIC;
  Paper paper;
  if (PrintDlgW(&request) && request.hDC) paper = PaperOf(request.hDC);
  // The context and both memory handles belong to the caller, and are released whether or not the
  // call succeeded.
  if (request.hDC) DeleteDC(request.hDC);
  if (request.hDevMode) GlobalFree(request.hDevMode);
  if (request.hDevNames) GlobalFree(request.hDevNames);
  return paper;
}

// Returns true only when the whole document went through; an empty grid, a cancelled dialog and a
// failed job all give false.
bool PrintGrid(HWND owner, const grid::GridModel& grid) {
  // The dialog needs a page range before a printer is chosen, so the default printer's paper
  // supplies an estimate. The real layout is made afterwards and may have a different number of
  // pages.
  const Paper guess = DefaultPaper();
  const PrintLayout estimate = LayOutPrintPages(grid, guess.PrintableWidth(), guess.PrintableHeight());
  if (estimate.pages.empty()) return false;

  PRINTDLGW request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = owner;
  // With PD_USEDEVMODECOPIESANDCOLLATE, copies and collation are left to the printer driver, so
  // the loop below sends each page once.
  request.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  request.nMinPage = 1;
  request.nMaxPage = static_cast<WORD>(std::min<std::size_t>(estimate.pages.size(), 0xFFFF));
  request.nFromPage = 1;
  request.nToPage = request.nMaxPage;
  request.nCopies = 1;
  const bool chosen = PrintDlgW(&request) && request.hDC;
  if (request.hDevMode) GlobalFree(request.hDevMode);
  if (request.hDevNames) GlobalFree(request.hDevNames);
  if (!chosen) {
    if (request.hDC) DeleteDC(request.hDC);
    return false;
  }
  HDC printer = request.hDC;
  // The chosen printer's sheet decides the pages; a range typed in the
  // dialog is cut to what there is.
  const Paper paper = PaperOf(printer);
  const PrintLayout layout = LayOutPrintPages(grid, paper.PrintableWidth(), paper.PrintableHeight());
  const int count = static_cast<int>(layout.pages.size());
  int first = 0;
  int last = count - 1;
  // The dialog counts from 1 and the layout from 0. Pages 3 to 9 of a 5-page layout become indexes
  // 2 to 4; pages 7 to 9 become 6 to 4, an empty range for which no document is started.
  if (request.Flags & PD_PAGENUMS) {
    first = std::max(static_cast<int>(request.nFromPage), 1) - 1;
    last = std::min(static_cast<int>(request.nToPage), count) - 1;
  }
  const int dpi_x = std::max(GetDeviceCaps(printer, LOGPIXELSX), 1);
  const int dpi_y = std::max(GetDeviceCaps(printer, LOGPIXELSY), 1);
  // Device coordinates start at the printable area, inside the physical offset.
  const int origin_x = MulDiv(paper.margin, dpi_x, 96) - GetDeviceCaps(printer, PHYSICALOFFSETX);
  const int origin_y = MulDiv(paper.margin, dpi_y, 96) - GetDeviceCaps(printer, PHYSICALOFFSETY);

  const std::wstring name = win32::Wide("表格");
  DOCINFOW document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = name.c_str();
  bool ok = first <= last && StartDocW(printer, &document) > 0;
  if (ok) {
    detail::Offsets offsets;
    offsets.Build(grid);
    detail::Painter painter;
    for (int page = first; ok && page <= last; ++page) {
      if (StartPage(printer) <= 0) {
        ok = false;
        break;
      }
      {
        const win32::SavedDc saved(printer);
        SetMapMode(printer, MM_ANISOTROPIC);
        // 96 logical units cover one inch of device pixels, so at 600 dpi a column of 80 units
        // prints 500 pixels wide.
        SetWindowExtEx(printer, 96, 96, nullptr);
        SetViewportExtEx(printer, dpi_x, dpi_y, nullptr);
        SetViewportOrgEx(printer, origin_x, origin_y, nullptr);
        PaintPage(printer, grid, offsets, layout, page, painter);
      }
      ok = EndPage(printer) > 0;
    }
    // A page that failed to start or end abandons the whole job rather than closing it as
    // complete.
    if (ok) ok = EndDoc(printer) > 0;
    else AbortDoc(printer);
  }
  DeleteDC(printer);
  return ok;
}

// --- The preview window ------------------------------------------------------------

using PreviewClass = controls::WindowClass<PrintPreview>;

// Keeps the offsets between paints, so a repaint need not measure the grid again; they must be
// rebuilt whenever grid_ changes. The font is here because WM_SETFONT does not hand over
// ownership, and the buttons use it for as long as they exist.
class PrintPreview::Impl {
 public:
  detail::Offsets offsets;
  detail::Painter painter;
  win32::Font font;
};

PrintPreview::PrintPreview(HWND window, const CREATESTRUCTW& create)
    : CustomWindow(window),
      grid_(*RequestOf(create).grid),
      paper_(RequestOf(create).paper),
      impl_(std::make_unique<Impl>()) {
  impl_->offsets.Build(grid_);
  layout_ = LayOutPrintPages(grid_, paper_.PrintableWidth(), paper_.PrintableHeight());
}

// Defined here because destroying the unique_ptr needs the complete Impl.
PrintPreview::~PrintPreview() = default;

HWND PrintPreview::Open(HWND owner, const grid::GridModel& grid, std::optional<Paper> paper) {
  if (!PreviewClass::Register({.name = kPreviewClassName, .style = CS_HREDRAW | CS_VREDRAW})) return nullptr;
  controls::CancelMousePress();
  const OpenRequest request{&grid, paper ? *paper : DefaultPaper()};
  // Most of the work area, centred on it.
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // On a work area of 1024 by 768 the window is 768 by 691, placed at 128, 38.
  const int width = (work.right - work.left) * 3 / 4;
  const int height = (work.bottom - work.top) * 9 / 10;
  const std::wstring caption = win32::Wide("打印预览");
  HWND window = PreviewClass::Create(0, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                     work.left + (work.right - work.left - width) / 2,
                                     work.top + (work.bottom - work.top - height) / 2, width, height, owner, 0,
                                     const_cast<OpenRequest*>(&request));
  if (!window) return nullptr;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  return window;
}

PrintPreview* PrintPreview::Attach(HWND window) { return PreviewClass::Attach(window); }

// An index out of range is refused and leaves the current page alone, so the buttons can ask for
// page_ - 1 or page_ + 1 unchecked. Asking for the page already shown succeeds without a repaint.
bool PrintPreview::ShowPage(int index) {
  if (index < 0 || index >= PageCount()) return false;
  if (index != page_) {
    page_ = index;
    InvalidateRect(window_, nullptr, FALSE);
  }
  UpdateButtons();
  return true;
}

// Offsets and layout are both derived from grid_, so they are rebuilt together after it is
// replaced. The view returns to the first page, as the old index may no longer exist.
void PrintPreview::SetGrid(const grid::GridModel& grid) {
  grid_ = grid;
  impl_->offsets.Build(grid_);
  layout_ = LayOutPrintPages(grid_, paper_.PrintableWidth(), paper_.PrintableHeight());
  page_ = 0;
  InvalidateRect(window_, nullptr, FALSE);
  UpdateButtons();
}

RECT PrintPreview::SheetRect() const {
  RECT client{};
  GetClientRect(window_, &client);
  const int room_width = client.right - 2 * kSheetGap;
  const int room_height = client.bottom - kToolbarHeight - 2 * kSheetGap;
  if (PageCount() == 0 || room_width <= 0 || room_height <= 0) return RECT{0, 0, 0, 0};
  // The whole sheet, as large as fits, in its own proportions.
  int width = room_width;
  // The full width is tried first, then the full height. A client area of 1000 by 800 leaves 968
  // by 732; paper of 816 by 1056 would be 1253 high at that width, so it becomes 566 by 732 with
  // its corner at 217, 52.
  int height = MulDiv(width, paper_.height, paper_.width);
  if (height > room_height) {
    height = room_height;
    width = MulDiv(height, paper_.width, paper_.height);
  }
  const int left = (client.right - width) / 2;
  const int top = kToolbarHeight + kSheetGap + (room_height - height) / 2;
  return RECT{left, top, left + width, top + height};
}

void PrintPreview::PaintTo(HDC dc) {
  RECT client{};
  GetClientRect(window_, &client);
  impl_->painter.Fill(dc, RECT{0, 0, client.right, kToolbarHeight}, GetSysColor(COLOR_BTNFACE));
  impl_->painter.Fill(dc, RECT{0, kToolbarHeight, client.right, client.bottom}, kDeskColour);
  const RECT sheet = SheetRect();
  if (sheet.right <= sheet.left) return;
  impl_->painter.Fill(dc, RECT{sheet.left + 4, sheet.top + 4, sheet.right + 4, sheet.bottom + 4}, RGB(0x40, 0x40, 0x40));
  impl_->painter.Fill(dc, sheet, RGB(0xFF, 0xFF, 0xFF));

  const win32::SavedDc saved(dc);
  // The clip must be set before the mapping changes, because IntersectClipRect takes logical
  // coordinates and the sheet is in client pixels.
  IntersectClipRect(dc, sheet.left, sheet.top, sheet.right, sheet.bottom);
  // The extents below have no effect in the default MM_TEXT mode, so the mode comes first. Paper
  // units then stretch over the sheet: with 816 units on 566 pixels, a margin of 40 places the
  // first cell about 28 pixels inside the edge.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, paper_.width, paper_.height, nullptr);
  SetViewportExtEx(dc, sheet.right - sheet.left, sheet.bottom - sheet.top, nullptr);
  SetViewportOrgEx(dc, sheet.left, sheet.top, nullptr);
  SetWindowOrgEx(dc, -paper_.margin, -paper_.margin, nullptr);  // the printable area starts inside the margin
  PaintPage(dc, grid_, impl_->offsets, layout_, page_, impl_->painter);
}

void PrintPreview::CreateButtons() {
  impl_->font.reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, win32::Wide("宋体").c_str()));
  struct Spec {
    int id;
    const char* caption;
    int width;
  };
  const Spec buttons[] = {
      {kPrintButton, "打印…", 72}, {kPreviousButton, "上一页", 64}, {kNextButton, "下一页", 64}, {kCloseButton, "关闭", 64}};
  // Each button starts 8 pixels after the one before, at 8, 88, 160 and 232, which puts the label
  // at 312.
  int x = 8;
  for (const Spec& b : buttons) {
    HWND button = CreateWindowExW(0, L"BUTTON", win32::Wide(b.caption).c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, 6, b.width, 24, window_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), GetModuleHandleW(nullptr),
                                  nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(impl_->font.get()), FALSE);
    x += b.width + 8;
  }
  HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, x + 8, 6, 200,
                               24, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPageLabel)),
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(impl_->font.get()), FALSE);
}

// Brings the buttons and the label in line with page_ and the layout, so it has to run after
// either changes. Without pages all three buttons it handles are disabled; on the first of 3 pages
// only the previous button is.
void PrintPreview::UpdateButtons() {
  EnableWindow(GetDlgItem(window_, kPrintButton), PageCount() > 0);
  EnableWindow(GetDlgItem(window_, kPreviousButton), page_ > 0);
  EnableWindow(GetDlgItem(window_, kNextButton), page_ + 1 < PageCount());
  const std::string text = PageCount() == 0 ? std::string("没有可打印的内容")
                                            : "第 " + std::to_string(page_ + 1) + " 页，共 " +
                                                  std::to_string(PageCount()) + " 页";
  SetWindowTextW(GetDlgItem(window_, kPageLabel), win32::Wide(text).c_str());
}

LRESULT PrintPreview::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      // The controls must exist before UpdateButtons looks them up by id. The page count it shows
      // comes from the layout made in the constructor.
      CreateButtons();
      UpdateButtons();
      return 0;

    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) {
        switch (LOWORD(wparam)) {
          // Printing lays the grid out again for the chosen printer, so its page breaks can differ
          // from those previewed.
          case kPrintButton: PrintGrid(window_, grid_); return 0;
          case kPreviousButton: ShowPage(page_ - 1); return 0;
          case kNextButton: ShowPage(page_ + 1); return 0;
          // Posted rather than sent, so that the button finishes handling its click before the
          // window and its children are destroyed.
          case kCloseButton: PostMessageW(window_, WM_CLOSE, 0, 0); return 0;
          default: break;
        }
      }
      break;

    default:
      break;
  }
  return Default(message, wparam, lparam);
}

}  // namespace gridview
