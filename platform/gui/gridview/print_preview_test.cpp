// Pages of a printed grid, the drawing of one page and the preview window.
// No printer is involved: printing itself is the standard dialog and GDI.
#include "platform/gui/gridview/print_preview.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/gridview/grid_paint.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/gridview/gui_test_support.hpp"
#include "platform/win32/wide.hpp"

namespace {

using gridview::PrintLayout;
using gridview::PrintPage;
using guitest::Canvas;

constexpr COLORREF kFixed = RGB(0x30, 0x60, 0x90);
constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF kBlue = RGB(0x00, 0x00, 0xFF);

// 2 header rows and 100 draw rows of 20 pixels; one fixed column of 40 and
// 20 columns of 50.
grid::GridModel KnownTable() {
  grid::GridModel g;
  g.SetColumnCount(21);
  g.SetRowCount(102);
  g.SetFixedRows(2);
  g.SetFixedColumns(1);
  g.SetFixedBackColour(kFixed);
  for (int r = 0; r < g.RowCount(); ++r) g.SetRowHeight(r, 20);
  g.SetColumnWidth(0, 40);
  for (int c = 1; c < g.ColumnCount(); ++c) g.SetColumnWidth(c, 50);
  return g;
}

TEST(PrintLayout, AKnownTableBreaksIntoPagesDownTheRowsThenAcross) {
  // A page of 500 × 300: 40 pixels of header leave room for exactly 13 rows,
  // 40 of fixed column for 9 columns of 50 (460 pixels).
  const PrintLayout layout = gridview::LayOutPrintPages(KnownTable(), 500, 300);
  EXPECT_EQ(layout.repeated_rows, 2);
  EXPECT_EQ(layout.repeated_columns, 1);
  EXPECT_EQ(layout.row_strips, 8);  // 7 pages of 13 rows, one of 9
  EXPECT_EQ(layout.column_strips, 3);
  ASSERT_EQ(layout.pages.size(), 24u);
  EXPECT_EQ(layout.pages[0], (PrintPage{2, 14, 1, 9}));
  EXPECT_EQ(layout.pages[1], (PrintPage{15, 27, 1, 9}));
  EXPECT_EQ(layout.pages[7], (PrintPage{93, 101, 1, 9}));
  EXPECT_EQ(layout.pages[8], (PrintPage{2, 14, 10, 18}));
  EXPECT_EQ(layout.pages[23], (PrintPage{93, 101, 19, 20}));
  // Every draw row and every column is on exactly one page of its strip.
  int rows = 0;
  for (int p = 0; p < layout.row_strips; ++p) rows += layout.pages[p].last_row - layout.pages[p].first_row + 1;
  EXPECT_EQ(rows, 100);

  // One pixel less and a row moves to the next page.
  const PrintLayout tighter = gridview::LayOutPrintPages(KnownTable(), 500, 299);
  EXPECT_EQ(tighter.pages[0], (PrintPage{2, 13, 1, 9}));
}

TEST(PrintLayout, EdgeCases) {
  grid::GridModel empty;
  EXPECT_TRUE(gridview::LayOutPrintPages(empty, 500, 300).pages.empty());
  EXPECT_TRUE(gridview::LayOutPrintPages(KnownTable(), 0, 300).pages.empty());

  // Header rows that fill the page are printed once, like any row.
  grid::GridModel tall_header = KnownTable();
  tall_header.SetRowHeight(0, 200);
  tall_header.SetRowHeight(1, 200);
  const PrintLayout once = gridview::LayOutPrintPages(tall_header, 500, 300);
  EXPECT_EQ(once.repeated_rows, 0);
  EXPECT_EQ(once.repeated_columns, 1);
  EXPECT_EQ(once.pages[0], (PrintPage{0, 0, 1, 9}));
  EXPECT_EQ(once.pages[1], (PrintPage{1, 6, 1, 9}));  // 200 + 5 × 20 fill the page exactly
  EXPECT_EQ(once.pages[2], (PrintPage{7, 21, 1, 9}));

  // A row higher than the page has a page of its own.
  grid::GridModel tall_row = KnownTable();
  tall_row.SetRowHeight(5, 1000);
  const PrintLayout cut = gridview::LayOutPrintPages(tall_row, 500, 300);
  EXPECT_EQ(cut.pages[0], (PrintPage{2, 4, 1, 9}));
  EXPECT_EQ(cut.pages[1], (PrintPage{5, 5, 1, 9}));
  EXPECT_EQ(cut.pages[2], (PrintPage{6, 18, 1, 9}));

  // A table of header rows only prints them on a page per column strip.
  grid::GridModel headers = KnownTable();
  headers.SetRowCount(2);
  const PrintLayout only = gridview::LayOutPrintPages(headers, 500, 300);
  ASSERT_EQ(only.pages.size(), 3u);
  EXPECT_GT(only.pages[0].first_row, only.pages[0].last_row);
  EXPECT_EQ(only.pages[0].first_column, 1);
}

TEST(PrintPage, APageShowsTheRepeatedHeaderAndItsOwnCells) {
  grid::GridModel g = KnownTable();
  g.SetBackColour(2, 10, 2, 10, kRed);   // first cell of the second column strip
  g.SetBackColour(20, 10, 20, 10, kBlue);  // on the page below it
  const PrintLayout layout = gridview::LayOutPrintPages(g, 500, 300);

  Canvas page(500, 300);
  gridview::PaintPrintPage(page.dc(), g, layout, 8);
  EXPECT_EQ(page.Pixel(20, 10), kFixed) << "the fixed corner";
  EXPECT_EQ(page.Pixel(40 + 25, 10), kFixed) << "the header row over column 10";
  EXPECT_EQ(page.Pixel(20, 50), kFixed) << "the fixed column";
  EXPECT_EQ(page.Pixel(40 + 25, 40 + 10), kRed);
  EXPECT_EQ(page.Pixel(40 + 25, 40 + 30), RGB(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(page.Pixel(495, 150), RGB(0xFF, 0x00, 0xFF)) << "beyond the strip's last column nothing is drawn";

  // At twice the scale (a printer) everything is twice as far and large.
  Canvas big(1000, 600);
  SetMapMode(big.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(big.dc(), 1, 1, nullptr);
  SetViewportExtEx(big.dc(), 2, 2, nullptr);
  gridview::PaintPrintPage(big.dc(), g, layout, 9);  // rows 15 to 27 of the second strip
  EXPECT_EQ(big.Pixel(2 * (40 + 25), 2 * (40 + (20 - 15) * 20 + 10)), kBlue);
  EXPECT_EQ(big.Pixel(2 * 20, 2 * 10), kFixed);

  // Reduced to an uneven scale (a preview) no grid line is lost: a scan
  // across a draw row crosses the line of every column on the page.
  Canvas small(200, 120);
  SetMapMode(small.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(small.dc(), 100, 100, nullptr);
  SetViewportExtEx(small.dc(), 37, 37, nullptr);
  gridview::PaintPrintPage(small.dc(), g, layout, 0);  // the fixed column and columns 1 to 9
  const int y = (40 + 5 * 20 + 10) * 37 / 100;
  int lines = 0;
  std::string where;
  for (int x = 0; x < 200; ++x) {
    if (small.Pixel(x, y) == gridview::detail::kGridLineColour ||
        small.Pixel(x, y) == gridview::detail::kFixedGridLineColour) {
      ++lines;
      where += std::to_string(x) + " ";
    }
  }
  EXPECT_EQ(lines, 10) << where;
  // Down a column: the two header rows and the page's 13 draw rows.
  const int x = (40 + 2 * 50 + 25) * 37 / 100;
  lines = 0;
  where.clear();
  for (int y = 0; y < 120; ++y) {
    if (small.Pixel(x, y) == gridview::detail::kGridLineColour ||
        small.Pixel(x, y) == gridview::detail::kFixedGridLineColour) {
      ++lines;
      where += std::to_string(y) + " ";
    }
  }
  EXPECT_EQ(lines, 15) << where;
}

// A group title merged over columns 7 to 11, which the page break after
// column 9 cuts: both pages that the columns reach show the title, centred
// over its part there. (Centred over the whole range, the second page would
// put it behind the repeated fixed column and lose it.)
TEST(PrintPage, AGroupTitleCutByThePageBreakShowsOnEveryPageItReaches) {
  grid::GridModel g = KnownTable();
  ASSERT_TRUE(g.MergeCells(0, 7, 0, 11));
  g.WriteCell(0, 7, "8888");
  g.SetAlignment(0, 7, 0, 7, grid::HorizontalAlignment::kCentre);
  g.SetBackColour(0, 7, 0, 7, RGB(0xFF, 0xFF, 0xFF));
  const PrintLayout layout = gridview::LayOutPrintPages(g, 500, 300);
  ASSERT_EQ(layout.pages[0].last_column, 9);
  ASSERT_EQ(layout.pages[8].first_column, 10);
  // Text: anything but the white background and the lines.
  const auto dark = [](COLORREF c) {
    return c != RGB(0xFF, 0xFF, 0xFF) && c != gridview::detail::kGridLineColour &&
           c != gridview::detail::kFixedGridLineColour;
  };
  struct Case {
    int page;
    RECT part;  // the title's part on the page, inside its lines
  };
  // Page 0: columns 7 to 9 at 40 + 6 × 50 = 340 to 490; page 8: columns 10
  // and 11 right of the fixed column, 40 to 140.
  for (const Case& c : {Case{0, RECT{341, 1, 489, 19}}, Case{8, RECT{41, 1, 139, 19}}}) {
    Canvas page(500, 300);
    gridview::PaintPrintPage(page.dc(), g, layout, c.page);
    const int all = page.Count(c.part, dark);
    EXPECT_GT(all, 20) << "page " << c.page;
    // The text lies in the middle of the part, not at one of its ends.
    const int middle = (c.part.left + c.part.right) / 2;
    EXPECT_EQ(page.Count(RECT{middle - 20, 1, middle + 20, 19}, dark), all) << "page " << c.page;
  }
}

class PrintPreviewTest : public ::testing::Test {
 protected:
  PrintPreviewTest() : owner_(300, 200) {}
  ~PrintPreviewTest() override {
    if (preview_ && IsWindow(preview_)) DestroyWindow(preview_);
    guitest::PumpMessages();
  }
  guitest::HostWindow owner_;
  HWND preview_ = nullptr;
};

TEST_F(PrintPreviewTest, OpensAndPaintsItsPagesScaledOntoTheSheet) {
  grid::GridModel g = KnownTable();
  g.SetColumnCount(5);  // one column strip
  g.SetBackColour(2, 1, 40, 4, kRed);
  g.SetBackColour(41, 1, 101, 4, kBlue);
  const gridview::Paper paper{600, 800, 50};  // 500 × 700 printable: 33 rows a page
  preview_ = gridview::PrintPreview::Open(owner_.get(), g, paper);
  ASSERT_NE(preview_, nullptr);
  EXPECT_TRUE(IsWindowVisible(preview_));
  EXPECT_EQ(GetWindow(preview_, GW_OWNER), owner_.get());
  gridview::PrintPreview* preview = gridview::PrintPreview::Attach(preview_);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->PageCount(), 4);  // 100 rows in pages of 33
  EXPECT_EQ(preview->CurrentPage(), 0);

  const RECT sheet = preview->SheetRect();
  ASSERT_GT(sheet.right - sheet.left, 100);
  EXPECT_NEAR((sheet.bottom - sheet.top) * 600.0 / (sheet.right - sheet.left), 800.0, 4.0) << "the sheet's proportions";
  // A point of the page in grid pixels, on the screen.
  auto on_sheet = [&](int x, int y) {
    return POINT{sheet.left + MulDiv(paper.margin + x, sheet.right - sheet.left, paper.width),
                 sheet.top + MulDiv(paper.margin + y, sheet.bottom - sheet.top, paper.height)};
  };
  const RECT client = guitest::ClientOf(preview_);
  {
    Canvas shot(client.right, client.bottom);
    guitest::CaptureClient(preview_, shot);
    EXPECT_EQ(shot.Pixel(sheet.left + 3, sheet.top + 3), RGB(0xFF, 0xFF, 0xFF)) << "the margin is blank paper";
    const POINT body = on_sheet(40 + 100, 40 + 200);
    EXPECT_EQ(shot.Pixel(body.x, body.y), kRed);
    const POINT header = on_sheet(20, 20);
    EXPECT_EQ(shot.Pixel(header.x, header.y), kFixed);
  }

  // The next-page button shows the second page: rows 35 to 67, blue from row 41.
  HWND next = FindWindowExW(preview_, nullptr, L"BUTTON", win32::Wide("下一页").c_str());
  ASSERT_NE(next, nullptr);
  SendMessageW(next, BM_CLICK, 0, 0);
  EXPECT_EQ(preview->CurrentPage(), 1);
  {
    Canvas shot(client.right, client.bottom);
    guitest::CaptureClient(preview_, shot);
    const POINT body = on_sheet(40 + 100, 40 + (50 - 35) * 20 + 10);
    EXPECT_EQ(shot.Pixel(body.x, body.y), kBlue);
  }
  EXPECT_FALSE(preview->ShowPage(4));
  EXPECT_TRUE(preview->ShowPage(3));
  EXPECT_FALSE(IsWindowEnabled(next)) << "no page after the last";

  HWND close = FindWindowExW(preview_, nullptr, L"BUTTON", win32::Wide("关闭").c_str());
  ASSERT_NE(close, nullptr);
  SendMessageW(close, BM_CLICK, 0, 0);
  guitest::PumpMessages();
  EXPECT_FALSE(IsWindow(preview_));
}

TEST_F(PrintPreviewTest, TheGridOpensOnePreviewOfItsTableAsItIsNow) {
  HWND window = gridview::Create(owner_.get(), 0, 0, 300, 200);
  gridview::GridView* view = gridview::GridView::Attach(window);
  ASSERT_NE(view, nullptr);
  view->SetModel(KnownTable());
  preview_ = view->OpenPrintPreview();
  ASSERT_NE(preview_, nullptr);
  EXPECT_EQ(GetWindow(preview_, GW_OWNER), owner_.get()) << "owned by the grid's top-level window";
  gridview::PrintPreview* preview = gridview::PrintPreview::Attach(preview_);
  ASSERT_NE(preview, nullptr);
  const int pages = preview->PageCount();
  EXPECT_GT(pages, 0);
  EXPECT_EQ(preview->Layout().pages.size(),
            gridview::LayOutPrintPages(KnownTable(), preview->PaperSize().PrintableWidth(),
                                       preview->PaperSize().PrintableHeight())
                .pages.size());

  // The preview keeps its copy; asking again brings the same window with the
  // table as it is then.
  view->Edit([](grid::GridModel& g) { g.SetRowCount(2); });
  EXPECT_EQ(preview->PageCount(), pages);
  EXPECT_EQ(view->OpenPrintPreview(), preview_);
  EXPECT_LT(preview->PageCount(), pages);

  // An empty table has nothing to print.
  view->Reset();
  view->OpenPrintPreview();
  EXPECT_EQ(preview->PageCount(), 0);
  EXPECT_FALSE(IsWindowEnabled(FindWindowExW(preview_, nullptr, L"BUTTON", win32::Wide("打印…").c_str())));
}

}  // namespace
