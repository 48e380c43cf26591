// The grid control in real windows: what it paints (read back as pixels),
// where it scrolls, which cell a click reports and what it repaints.
#include "platform/gui/gridview/gridview.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "platform/gui/gridview/grid_paint.hpp"
#include "platform/gui/gridview/gui_test_support.hpp"
#include "platform/win32/wide.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using guitest::Canvas;
using gridview::CellAddress;

// Even sizes, so Centre falls on a whole pixel: cell (5, 3) of an unscrolled grid has its centre
// at x = 3 * 50 + 25 = 175, y = 5 * 20 + 10 = 110. Tests that set other sizes work out their own
// positions and must not use Centre.
constexpr int kWidth = 50;   // every column in these tests
constexpr int kHeight = 20;  // every row

// Colours that a pixel read can tell from one another, from a white cell and from the grid lines.
// kFixed also differs from every CellColour the tables here produce, so a header pixel cannot pass
// for a body cell.
constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF kGreen = RGB(0x00, 0xC0, 0x00);
constexpr COLORREF kFixed = RGB(0x30, 0x60, 0x90);

// The counts come first because a size is refused for a row or column that does not exist yet. The
// cells hold no text, so a pixel at a cell's centre shows its background.
grid::GridModel Table(int rows, int columns, int fixed_rows, int fixed_columns) {
  grid::GridModel g;
  g.SetColumnCount(columns);
  g.SetRowCount(rows);
  g.SetFixedRows(fixed_rows);
  g.SetFixedColumns(fixed_columns);
  for (int c = 0; c < columns; ++c) g.SetColumnWidth(c, kWidth);
  for (int r = 0; r < rows; ++r) g.SetRowHeight(r, kHeight);
  g.SetFixedBackColour(kFixed);
  return g;
}

// A colour of its own for every body cell, so that a pixel tells which
// cell was painted there.
COLORREF CellColour(int row, int column) {
  // Blue gives the column, red the low byte of the row and green, once the column is known, the
  // high byte. Row 5001, column 2: 5001 = 19 * 256 + 137, so red 137, green 19 * 5 + 2 * 8 = 111,
  // blue 130. Red alone would repeat every 256 rows, and a view scrolled 256 rows wrong would go
  // unnoticed in the ten-thousand-row test.
  return RGB(row & 0xFF, ((row >> 8) * 5 + column * 8) & 0xFF, 0x80 + column);
}

// Starts at the fixed counts, so they must be set before the call; the header cells keep the
// fixed-cell colour and stay recognisable after scrolling.
void PaintEveryCell(grid::GridModel& g) {
  for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
    for (int c = g.FixedColumns(); c < g.ColumnCount(); ++c) g.SetBackColour(r, c, r, c, CellColour(r, c));
  }
}

// Centre of a cell of an unscrolled grid of equal cells.
POINT Centre(int row, int column) { return POINT{column * kWidth + kWidth / 2, row * kHeight + kHeight / 2}; }

// Gives each test a new host window with one empty control filling 600 by 400 pixels. The client
// area shrinks when scroll bars appear, so tests that depend on its size ask for it after SetModel
// instead of using these numbers.
class GridViewTest : public ::testing::Test {
 protected:
  // Only creates and looks up; a fatal assertion cannot be used in a constructor, so the results
  // are checked in SetUp, which keeps the test body from running on a null pointer.
  GridViewTest() : host_(600, 400) {
    window_ = gridview::Create(host_.get(), 0, 0, 600, 400, 7);
    view_ = gridview::GridView::Attach(window_);
  }

  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    ASSERT_NE(view_, nullptr);
  }

  // What the control paints now, the size of its client area.
  std::unique_ptr<Canvas> Capture() {
    // Read at each call, since the client area changes as scroll bars come and go. The canvas is a
    // picture of this moment: after a change or a scroll, capture again.
    const RECT client = guitest::ClientOf(window_);
    auto canvas = std::make_unique<Canvas>(client.right, client.bottom);
    guitest::CaptureClient(window_, *canvas);
    return canvas;
  }

  // Where the control shows a cell; fails the test when it is not shown.
  POINT Shown(int row, int column) {
    const auto rect = view_->CellRect(row, column);
    EXPECT_TRUE(rect.has_value()) << row << ", " << column;
    if (!rect) return POINT{-1, -1};
    return POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
  }

  // SendMessageW returns after the window has handled the message, so the handlers have run and
  // the current cell is updated when Click returns. The point is in client coordinates, the same
  // ones HitTest and CellRect use.
  void Click(UINT message, POINT at) {
    SendMessageW(window_, message, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }

  // Declared before the window so that it exists when the constructor body creates the control as
  // its child.
  guitest::HostWindow host_;
  // Not owned here: a child window is destroyed together with its parent. view_ points at an
  // object that the window destroys with itself, so neither may be used once the window is gone.
  HWND window_ = nullptr;
  gridview::GridView* view_ = nullptr;
};

// Uses no fixture, because the class has to be registered explicitly before CreateWindowExW can
// find it by name; gridview::Create does that itself.
TEST(GridViewClass, AttachKnowsOnlyItsOwnWindows) {
  guitest::HostWindow host(100, 100);
  ASSERT_TRUE(gridview::RegisterWindowClass());
  ASSERT_TRUE(gridview::RegisterWindowClass());  // again: nothing happens
  // A form creates the control by class name.
  HWND by_name = CreateWindowExW(0, gridview::kWindowClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, host.get(),
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(by_name, nullptr);
  EXPECT_NE(gridview::GridView::Attach(by_name), nullptr);
  EXPECT_EQ(gridview::GridView::Attach(by_name)->Window(), by_name);
  EXPECT_EQ(gridview::GridView::Attach(host.get()), nullptr);
  EXPECT_EQ(gridview::GridView::Attach(nullptr), nullptr);
  // Destroying the window destroys its control too, so the old handle must lead to nullptr and not
  // to the former object.
  DestroyWindow(by_name);
  EXPECT_EQ(gridview::GridView::Attach(by_name), nullptr);
}

// --- Loading and painting ----------------------------------------------------------

TEST_F(GridViewTest, ACellOfALoadedCacheFilePaintsInItsBackgroundColour) {
  testsupport::TempFolder folder("gridview");
  grid::GridModel saved = Table(20, 8, 2, 1);
  // One coloured cell among plain ones: its right-hand neighbour must stay white, which shows that
  // the colour was loaded for the right cell and not for the whole table.
  saved.SetBackColour(5, 3, 5, 3, kRed);
  saved.WriteCell(0, 0, "期号");
  ASSERT_TRUE(saved.SaveToFile(folder / "1"));

  ASSERT_EQ(view_->LoadFromFile(folder / "1"), grid::CacheLoadResult::kLoaded);
  EXPECT_TRUE(view_->Model() == saved);

  auto canvas = Capture();
  const POINT red = Centre(5, 3);
  EXPECT_EQ(canvas->Pixel(red.x, red.y), kRed);
  EXPECT_EQ(canvas->Pixel(red.x + kWidth, red.y), RGB(0xFF, 0xFF, 0xFF)) << "a cell without a colour of its own";
  const POINT fixed = Centre(1, 4);
  EXPECT_EQ(canvas->Pixel(fixed.x, fixed.y), kFixed) << "a header cell is drawn on the fixed-cell colour";

  // PrintWindow reaches the same painting.
  const RECT client = guitest::ClientOf(window_);
  // With PW_CLIENTONLY the picture starts at the client origin, so the point found for the
  // captured canvas is valid here too.
  Canvas printed(client.right, client.bottom);
  ASSERT_TRUE(PrintWindow(window_, printed.dc(), PW_CLIENTONLY));
  EXPECT_EQ(printed.Pixel(red.x, red.y), kRed);
}

TEST_F(GridViewTest, AFailedLoadLeavesTheShownTableAsItWas) {
  testsupport::TempFolder folder("gridview");
  grid::GridModel saved = Table(60, 20, 2, 1);  // larger than the control: it scrolls
  saved.SetBackColour(5, 3, 5, 3, kRed);
  ASSERT_TRUE(saved.SaveToFile(folder / "good"));
  ASSERT_TRUE(fileio::WriteFileAtomically(folder / "bad", "not a table"));
  ASSERT_EQ(view_->LoadFromFile(folder / "good"), grid::CacheLoadResult::kLoaded);
  // Differs from the starting position (2, 1) in both directions, so a failed load that reset the
  // scrolling, even with the table kept, would be noticed.
  view_->ScrollTo(6, 2);

  EXPECT_EQ(view_->LoadFromFile(folder / "missing"), grid::CacheLoadResult::kCannotRead);
  EXPECT_EQ(view_->LoadFromFile(folder / "bad"), grid::CacheLoadResult::kNotACacheFile);
  EXPECT_TRUE(view_->Model() == saved);
  EXPECT_EQ(view_->TopRow(), 6);
  EXPECT_EQ(view_->LeftColumn(), 2);

  // A good load starts again at the top-left.
  ASSERT_EQ(view_->LoadFromFile(folder / "good"), grid::CacheLoadResult::kLoaded);
  // The first scrolling row and column equal the fixed counts of the saved table, 2 and 1. Centre
  // can be used again below because the view is unscrolled.
  EXPECT_EQ(view_->TopRow(), 2);
  EXPECT_EQ(view_->LeftColumn(), 1);
  EXPECT_EQ(Capture()->Pixel(Centre(5, 3).x, Centre(5, 3).y), kRed);
}

TEST_F(GridViewTest, TextIsDrawnInItsColourFontAndAlignment) {
  grid::GridModel g = Table(6, 5, 0, 0);
  // Replaces the sizes Table gave: 5 columns of 100 and 6 rows of 40 pixels fit the control
  // without scrolling, and leave enough space around the text to measure its alignment.
  for (int c = 0; c < 5; ++c) g.SetColumnWidth(c, 100);
  for (int r = 0; r < 6; ++r) g.SetRowHeight(r, 40);
  g.SetFontName(0, 0, 5, 4, "仿宋");
  g.SetTextColour(0, 0, 5, 4, kRed);
  const grid::HorizontalAlignment alignments[] = {grid::HorizontalAlignment::kLeft,
                                                  grid::HorizontalAlignment::kCentre,
                                                  grid::HorizontalAlignment::kRight};
  for (int c = 0; c < 3; ++c) {
    g.WriteCell(0, c, "百十");
    g.SetAlignment(0, c, 0, c, alignments[c]);
  }
  g.WriteCell(1, 0, "百十");  // plain, 12 pixels
  g.WriteCell(1, 1, "百十");
  g.SetFontStyle(1, 1, 1, 1, grid::kFontBold);
  g.WriteCell(1, 2, "百十");
  g.SetFontHeight(1, 2, 1, 2, 24);
  view_->SetModel(g);
  auto canvas = Capture();

  // Finds the box around the red text pixels of a cell. The rectangle ends at the cell's right and
  // bottom grid lines, 99 and 39 pixels in.
  auto ink = [&](int row, int column) {
    return canvas->Bounds(RECT{column * 100, row * 40, column * 100 + 99, row * 40 + 39}, guitest::IsReddish);
  };
  const RECT left = ink(0, 0), centre = ink(0, 1), right = ink(0, 2);
  // Checked first and fatally, because the distances below mean nothing when there is no ink.
  ASSERT_LT(left.left, left.right) << "no text drawn";
  EXPECT_LE(left.left - 0, 6);
  // Column 1 spans x = 100 to 199, so its middle is 150; column 2 ends at 299. The tolerances
  // leave room for the cell padding and for the blank margin inside the glyphs.
  EXPECT_LE(std::abs((centre.left + centre.right) / 2 - 150), 3);
  EXPECT_LE(299 - right.right, 6);
  EXPECT_LE(std::abs((left.top + left.bottom) / 2 - 20), 3) << "vertically centred";

  const RECT plain = ink(1, 0), tall = ink(1, 2);
  // The font is twice as high, but the ink of a glyph does not fill its font height and does not
  // scale exactly, so one and a half times is required: plain ink 11 pixels high asks for more
  // than 16.
  EXPECT_GT(tall.bottom - tall.top, (plain.bottom - plain.top) * 3 / 2) << "font height";
  auto count = [&](int row, int column) {
    return canvas->Count(RECT{column * 100, row * 40, column * 100 + 99, row * 40 + 39}, guitest::IsReddish);
  };
  // Same text, height and cell size in both cells; only the style differs, so more red pixels mean
  // heavier strokes.
  EXPECT_GT(count(1, 1), count(1, 0)) << "bold draws heavier strokes";
}

// A text wider than its box is drawn condensed: in the widest narrower
// font of its face that it fits in, but never below half the face's width
// ("024681" in the 20-pixel column needs more and is clipped).
TEST_F(GridViewTest, TextLiesWhereDrawTextPutsItAndIsCondensedWhenWiderThanItsCell) {
  // Odd and even cell sizes, texts narrower and wider than their cells.
  const int widths[] = {41, 40, 20};
  const int heights[] = {21, 20, 13};
  const char* texts[] = {"7", "2646", "024681"};
  const grid::HorizontalAlignment alignments[] = {grid::HorizontalAlignment::kLeft,
                                                  grid::HorizontalAlignment::kCentre,
                                                  grid::HorizontalAlignment::kRight};
  // Three blocks of three rows, one block for each alignment. Within a block the row picks the
  // height, the column the width, and (r + c) % 3 the text, so each text meets each width and each
  // height once under each alignment.
  grid::GridModel g = Table(9, 3, 0, 0);
  for (int c = 0; c < 3; ++c) g.SetColumnWidth(c, widths[c]);
  for (int r = 0; r < 9; ++r) {
    g.SetRowHeight(r, heights[r % 3]);
    for (int c = 0; c < 3; ++c) {
      g.WriteCell(r, c, texts[(r + c) % 3]);
      g.SetAlignment(r, c, r, c, alignments[r / 3]);
    }
  }
  g.SetTextColour(0, 0, 8, 2, kRed);
  view_->SetModel(g);
  auto canvas = Capture();

  // The same texts as DrawText draws them in the boxes the grid gives them.
  Canvas expected(canvas->width(), canvas->height());
  // Supplies the fonts for the reference picture through the same code the control's painting
  // uses, so that a difference comes from placing or condensing and not from another font choice.
  gridview::detail::Painter fonts;
  SetBkMode(expected.dc(), TRANSPARENT);
  SetTextColor(expected.dc(), kRed);
  int top = 0;
  for (int r = 0; r < 9; ++r) {
    int left = 0;
    for (int c = 0; c < 3; ++c) {
      // Left and right aligned texts keep 2 pixels from both sides; centred ones use the whole
      // width. The box also leaves out the last pixel of the cell, where the grid line runs: a
      // left aligned 20-pixel column offers 20 - 1 - 4 = 15 pixels, a centred one 19.
      const int padding = alignments[r / 3] == grid::HorizontalAlignment::kCentre ? 0 : 2;
      RECT box{left + padding, top, left + widths[c] - 1 - padding, top + heights[r % 3] - 1};
      SelectObject(expected.dc(), fonts.Font(expected.dc(), g.FontName(r, c), g.FontHeight(r, c), 0));
      const UINT align = r / 3 == 0 ? DT_LEFT : r / 3 == 1 ? DT_CENTER : DT_RIGHT;
      const std::wstring text = win32::Wide(texts[(r + c) % 3]);
      SIZE size{};
      // Measures with the font currently selected, so the SelectObject above has to come first.
      GetTextExtentPoint32W(expected.dc(), text.c_str(), static_cast<int>(text.size()), &size);
      if (size.cx > box.right - box.left) {
        // Taken while the normal font is still selected; the loop needs its average width as a
        // fixed starting point and lower limit.
        TEXTMETRICW metrics{};
        GetTextMetricsW(expected.dc(), &metrics);
        // Tries one pixel less each time and stops at half the width, rounded up: an average width
        // of 6 gives 5, 4, 3, and 7 gives 6, 5, 4. If none fits, the narrowest stays selected and
        // DrawText clips the text to the box.
        for (int width = metrics.tmAveCharWidth - 1; width >= (metrics.tmAveCharWidth + 1) / 2; --width) {
          SelectObject(expected.dc(), fonts.Font(expected.dc(), g.FontName(r, c), g.FontHeight(r, c), 0, width));
          GetTextExtentPoint32W(expected.dc(), text.c_str(), static_cast<int>(text.size()), &size);
          if (size.cx <= box.right - box.left) break;
        }
      }
      // DT_VCENTER works only together with DT_SINGLELINE. No ellipsis flag is given, so a text
      // that is still too wide is cut at the box edge.
      DrawTextW(expected.dc(), text.c_str(), static_cast<int>(text.size()), &box,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
      left += widths[c];
    }
    top += heights[r % 3];
  }
  // fonts is declared after expected and is therefore destroyed first. A font should not be
  // deleted while it is selected into a device context, so a stock font takes its place.
  SelectObject(expected.dc(), GetStockObject(DEFAULT_GUI_FONT));
  int inked = 0;
  // Compares whether a pixel is text or not, so backgrounds and grid lines, which the reference
  // picture lacks, do not count. top is now 3 * (21 + 20 + 13) = 162. The fatal assertion stops at
  // the first difference instead of reporting thousands.
  for (int y = 0; y < top; ++y) {
    for (int x = 0; x < 41 + 40 + 20; ++x) {
      const bool drawn = guitest::IsReddish(canvas->Pixel(x, y));
      inked += drawn;
      ASSERT_EQ(drawn, guitest::IsReddish(expected.Pixel(x, y))) << x << ", " << y;
    }
  }
  // Two empty pictures would also be equal; this rules that out.
  EXPECT_GT(inked, 100) << "text was drawn";
}

TEST_F(GridViewTest, MoreFontsThanTheCacheHoldsStillDrawEveryCell) {
  // 80 different fonts in one picture; the font cache keeps 64.
  grid::GridModel g = Table(5, 16, 0, 0);
  // 16 columns of 36 make 576 pixels and 5 rows of 56 make 280, so all 80 cells are on screen
  // together and one paint needs more fonts than the cache can keep.
  for (int c = 0; c < 16; ++c) g.SetColumnWidth(c, 36);
  for (int r = 0; r < 5; ++r) g.SetRowHeight(r, 56);
  for (int i = 0; i < 80; ++i) {
    const int r = i / 16, c = i % 16;
    g.WriteCell(r, c, "百");
    g.SetTextColour(r, c, r, c, kRed);
    // Integer division gives each height to two neighbouring cells, one plain and one bold:
    // heights 12 to 51 in two styles make 80 fonts. The largest still fits the 56-pixel row.
    g.SetFontHeight(r, c, r, c, 12 + i / 2);
    g.SetFontStyle(r, c, r, c, i % 2 ? grid::kFontBold : 0);
  }
  view_->SetModel(g);
  for (int pass = 0; pass < 2; ++pass) {  // the second paint starts from a full cache
    auto canvas = Capture();
    for (int i = 0; i < 80; ++i) {
      const RECT cell{(i % 16) * 36, (i / 16) * 56, (i % 16 + 1) * 36 - 1, (i / 16 + 1) * 56 - 1};
      EXPECT_GT(canvas->Count(cell, guitest::IsReddish), 0) << "cell " << i;
    }
  }
}

TEST_F(GridViewTest, AMergedRangePaintsAsOneCell) {
  grid::GridModel g = Table(8, 6, 1, 1);
  // Rows 2 to 3 and columns 1 to 2, that is x from 50 to 150 and y from 40 to 80.
  ASSERT_TRUE(g.MergeCells(2, 1, 3, 2));
  g.SetBackColour(2, 1, 3, 2, kGreen);
  g.WriteCell(2, 1, "合并");
  g.SetTextColour(2, 1, 2, 1, kRed);
  g.SetAlignment(2, 1, 2, 1, grid::HorizontalAlignment::kCentre);
  // Left in the default text colour, not red, so that the count of dark pixels below would find it
  // if it were drawn.
  g.WriteCell(3, 2, "藏");  // hidden under the merge
  view_->SetModel(g);
  auto canvas = Capture();

  // No grid line inside: the bottom line of row 2 and the right line of
  // column 1 are merge colour where they cross the range.
  EXPECT_EQ(canvas->Pixel(1 * kWidth + 10, 3 * kHeight - 1), kGreen);
  EXPECT_EQ(canvas->Pixel(2 * kWidth - 1, 2 * kHeight + 5), kGreen);
  EXPECT_EQ(canvas->Pixel(2 * kWidth - 1, 4 * kHeight + 5), gridview::detail::kGridLineColour) << "outside the range the line is there";
  // The text stands in the middle of the whole range.
  const RECT merged{kWidth, 2 * kHeight, 3 * kWidth, 4 * kHeight};
  const RECT text = canvas->Bounds(merged, guitest::IsReddish);
  ASSERT_LT(text.left, text.right);
  // The range's middle is x = 100, y = 60. A text centred in the first cell alone would lie around
  // x = 75, y = 50 and fail.
  EXPECT_LE(std::abs((text.left + text.right) / 2 - 2 * kWidth), 3);
  EXPECT_LE(std::abs((text.top + text.bottom) / 2 - 3 * kHeight), 3);
  EXPECT_EQ(canvas->Count(merged, guitest::IsDark), 0) << "the hidden cell's text is not drawn";

  // Any point of the range is the range's top-left cell.
  EXPECT_EQ(view_->HitTest(2 * kWidth + 20, 3 * kHeight + 10), (CellAddress{2, 1}));
  // Column 2 itself starts at 100; the answer is 50 because a cell under a merge is reported with
  // the rectangle of its whole range.
  EXPECT_EQ(view_->CellRect(3, 2).value().left, kWidth);
}

// --- Scrolling -----------------------------------------------------------------------

TEST_F(GridViewTest, FixedRowsAndColumnsStayWhileTheRestScrolls) {
  grid::GridModel g = Table(60, 30, 2, 1);
  PaintEveryCell(g);
  view_->SetModel(g);
  ASSERT_EQ(view_->TopRow(), 2);
  ASSERT_EQ(view_->LeftColumn(), 1);

  for (int i = 0; i < 3; ++i) SendMessageW(window_, WM_VSCROLL, SB_LINEDOWN, 0);
  // SB_LINEDOWN has the same value as SB_LINERIGHT, so here it moves one column to the right.
  for (int i = 0; i < 2; ++i) SendMessageW(window_, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(view_->TopRow(), 5);
  EXPECT_EQ(view_->LeftColumn(), 3);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  ASSERT_TRUE(GetScrollInfo(window_, SB_VERT, &info));
  // The scroll bar counts from 0 at the first scrolling row, so its position is the top row less
  // the fixed rows: 5 - 2 = 3.
  EXPECT_EQ(info.nPos, 3);

  auto canvas = Capture();
  // Rows 0 and 1 and column 0 are where they were.
  EXPECT_EQ(canvas->Pixel(Centre(0, 0).x, Centre(0, 0).y), kFixed);
  EXPECT_EQ(canvas->Pixel(Centre(1, 4).x, Centre(1, 4).y), kFixed);
  EXPECT_EQ(canvas->Pixel(Centre(3, 0).x, Centre(3, 0).y), kFixed);
  // The first body position shows row 5, column 3; the next ones follow.
  EXPECT_EQ(canvas->Pixel(Centre(2, 1).x, Centre(2, 1).y), CellColour(5, 3));
  // Centre takes positions on screen here, not table cells: one step down and one to the right of
  // the first body position is row 6, column 4.
  EXPECT_EQ(canvas->Pixel(Centre(3, 2).x, Centre(3, 2).y), CellColour(6, 4));
  EXPECT_EQ(view_->HitTest(Centre(2, 1).x, Centre(2, 1).y), (CellAddress{5, 3}));
  EXPECT_EQ(view_->HitTest(Centre(0, 1).x, Centre(0, 1).y), (CellAddress{0, 3})) << "header of the scrolled column";
  EXPECT_EQ(view_->HitTest(Centre(2, 0).x, Centre(2, 0).y), (CellAddress{5, 0})) << "fixed column of the row";
  EXPECT_FALSE(view_->CellRect(3, 3).has_value()) << "scrolled out above";

  // Back up does not pass the first body row.
  for (int i = 0; i < 10; ++i) SendMessageW(window_, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(view_->TopRow(), 2);
}

TEST_F(GridViewTest, TenThousandRowsScrollAndPaintTheRightRows) {
  grid::GridModel g = Table(10000, 4, 1, 1);
  PaintEveryCell(g);
  view_->SetModel(g);
  const RECT client = guitest::ClientOf(window_);
  // The division drops a row that is only partly visible. With a client height of 400 it gives
  // (400 - 20) / 20 = 19.
  const int body_rows = (client.bottom - kHeight) / kHeight;  // rows shown whole under the header

  // Position 5000 plus the one fixed row is row 5001. The message carries the position in 16 bits,
  // which is enough for this table.
  SendMessageW(window_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5000), 0);
  EXPECT_EQ(view_->TopRow(), 5001);
  {
    auto canvas = Capture();
    EXPECT_EQ(canvas->Pixel(Centre(1, 2).x, Centre(1, 2).y), CellColour(5001, 2));
    EXPECT_EQ(canvas->Pixel(Centre(2, 2).x, Centre(2, 2).y), CellColour(5002, 2));
    EXPECT_EQ(canvas->Pixel(Centre(0, 2).x, Centre(0, 2).y), kFixed);
  }

  // The number of lines per notch is a user setting, so the expected rows are worked out from it;
  // 3 remains if the query fails. The page setting is a special value and not a line count, hence
  // the assertion after it.
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ASSERT_NE(lines, WHEEL_PAGESCROLL);
  // A negative delta in the high word means the wheel turns towards the user. The two half notches
  // below add up to one whole notch back, which returns the view to row 5001.
  SendMessageW(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(50, 50));
  EXPECT_EQ(view_->TopRow(), 5001 + static_cast<int>(lines)) << "the wheel towards the user scrolls down";
  SendMessageW(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), MAKELPARAM(50, 50));
  EXPECT_EQ(view_->TopRow(), 5001 + static_cast<int>(lines)) << "half a notch waits for the other half";
  SendMessageW(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), MAKELPARAM(50, 50));
  EXPECT_EQ(view_->TopRow(), 5001);

  SendMessageW(window_, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(view_->TopRow(), 5001 + body_rows);
  SendMessageW(window_, WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(view_->TopRow(), 5001);

  // At the bottom the last row sits whole at the lower edge.
  SendMessageW(window_, WM_VSCROLL, SB_BOTTOM, 0);
  // The rows from here to 9999 are exactly as many as fit whole: with 19 of them the top row is
  // 9981.
  EXPECT_EQ(view_->TopRow(), 10000 - body_rows);
  const auto last = view_->CellRect(9999, 2);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->bottom - last->top, kHeight);
  // Not an equality: scrolling goes by whole rows, so some pixels may remain below the last one.
  EXPECT_LE(last->bottom, client.bottom);
  auto canvas = Capture();
  EXPECT_EQ(canvas->Pixel((last->left + last->right) / 2, (last->top + last->bottom) / 2), CellColour(9999, 2));
  SendMessageW(window_, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(view_->TopRow(), 10000 - body_rows) << "nothing to scroll past the last row";

  SendMessageW(window_, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(view_->TopRow(), 1);
}

TEST_F(GridViewTest, MakingACellCurrentScrollsItIntoView) {
  grid::GridModel g = Table(200, 40, 2, 2);
  PaintEveryCell(g);
  view_->SetModel(g);

  // The row must scroll although the column is fixed: the two directions are decided separately.
  ASSERT_TRUE(view_->SetCurrentCell(199, 1));  // what the table display does: last row, column 1
  EXPECT_EQ(view_->CurrentCell(), (CellAddress{199, 1}));
  const RECT client = guitest::ClientOf(window_);
  const auto last = view_->CellRect(199, 1);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->bottom - last->top, kHeight) << "shown whole";
  // Scrolling as little as needed leaves the row at the bottom, less than one row height from the
  // edge; bringing it to the top would also show it whole but fail here.
  EXPECT_GT(last->bottom, client.bottom - kHeight) << "at the lower edge";
  EXPECT_EQ(view_->LeftColumn(), 2) << "a fixed column needs no horizontal scrolling";

  ASSERT_TRUE(view_->SetCurrentCell(150, 39));
  const auto right = view_->CellRect(150, 39);
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->right - right->left, kWidth);
  EXPECT_LE(right->right, client.right);
  const int top = view_->TopRow();
  EXPECT_LE(top, 150);

  // The cell lies above and to the left of the view, so it becomes the first scrolling one. The
  // top row is 3 and not 2, since row 2 need not be shown.
  ASSERT_TRUE(view_->SetCurrentCell(3, 2));
  EXPECT_EQ(view_->TopRow(), 3);
  EXPECT_EQ(view_->LeftColumn(), 2);

  EXPECT_FALSE(view_->SetCurrentCell(200, 0));
  EXPECT_FALSE(view_->SetCurrentCell(0, -1));
  EXPECT_EQ(view_->CurrentCell(), (CellAddress{3, 2}));
}

TEST_F(GridViewTest, KeysMoveTheCurrentCellAmongTheScrollingCells) {
  view_->SetModel(Table(100, 20, 2, 1));
  struct Step {
    WPARAM key;
    CellAddress expected;
  };
  // Asked after SetModel: 20 columns and 100 rows need both scroll bars, and these reduce the rows
  // a page holds.
  const RECT client = guitest::ClientOf(window_);
  const int page = (client.bottom - 2 * kHeight) / kHeight;
  // Each step starts from the cell the one before it reached, so an inserted step shifts all that
  // follow. Page down moves by the rows that fit whole under the two fixed ones; End and Home go
  // to the last and the first scrolling column, 19 and 1.
  const Step steps[] = {
      {VK_DOWN, {2, 1}},  // from the fixed corner into the body
      {VK_DOWN, {3, 1}},  {VK_RIGHT, {3, 2}}, {VK_LEFT, {3, 1}},
      {VK_LEFT, {3, 1}},  // not into the fixed column
      {VK_NEXT, {3 + page, 1}}, {VK_END, {3 + page, 19}}, {VK_HOME, {3 + page, 1}},
      {VK_UP, {2 + page, 1}},
  };
  for (const Step& step : steps) {
    SendMessageW(window_, WM_KEYDOWN, step.key, 0);
    EXPECT_EQ(view_->CurrentCell(), step.expected) << "key " << step.key;
  }
  EXPECT_TRUE(view_->CellRect(view_->CurrentCell().row, view_->CurrentCell().column).has_value());
}

// --- Mouse -----------------------------------------------------------------------------

TEST_F(GridViewTest, ClicksAndDoubleClicksReportTheCellUnderThePointer) {
  grid::GridModel g = Table(40, 10, 2, 1);  // narrower than the control
  ASSERT_TRUE(g.MergeCells(0, 0, 1, 0));
  view_->SetModel(g);
  std::vector<CellAddress> clicked, double_clicked;
  view_->SetOnCellClicked([&](int row, int column) { clicked.push_back({row, column}); });
  view_->SetOnCellDoubleClicked([&](int row, int column) { double_clicked.push_back({row, column}); });

  struct Case {
    POINT at;
    std::optional<CellAddress> expected;
  };
  // The points test both sides of a cell border: (150, 100) is the first pixel of cell (5, 3), and
  // (149, 99) the last of cell (4, 2).
  const Case cases[] = {
      {Centre(5, 3), CellAddress{5, 3}},
      {{3 * kWidth, 5 * kHeight}, CellAddress{5, 3}},          // a cell's first pixel
      {{3 * kWidth - 1, 5 * kHeight - 1}, CellAddress{4, 2}},  // the last pixel of the one before
      {Centre(0, 4), CellAddress{0, 4}},                       // a header cell
      {Centre(1, 0), CellAddress{0, 0}},                       // lower half of the merged corner
      {{10 * kWidth + 5, 100}, std::nullopt},                  // right of the last column
  };
  for (const Case& c : cases) {
    clicked.clear();
    Click(WM_LBUTTONDOWN, c.at);
    Click(WM_LBUTTONUP, c.at);
    if (c.expected) {
      // Exactly one report for press and release together, so the release must not count as a
      // second click. The size is asserted fatally because the next line reads the first element.
      ASSERT_EQ(clicked.size(), 1u) << c.at.x << "," << c.at.y;
      EXPECT_EQ(clicked[0], *c.expected) << c.at.x << "," << c.at.y;
    } else {
      EXPECT_TRUE(clicked.empty()) << c.at.x << "," << c.at.y;
    }
  }

  // A click on a body cell makes it current, one on a header cell does not.
  Click(WM_LBUTTONDOWN, Centre(6, 2));
  EXPECT_EQ(view_->CurrentCell(), (CellAddress{6, 2}));
  Click(WM_LBUTTONDOWN, Centre(0, 5));
  EXPECT_EQ(view_->CurrentCell(), (CellAddress{6, 2}));

  // A double click arrives as press, release, double click, release.
  clicked.clear();
  Click(WM_LBUTTONDOWN, Centre(7, 4));
  Click(WM_LBUTTONUP, Centre(7, 4));
  Click(WM_LBUTTONDBLCLK, Centre(7, 4));
  Click(WM_LBUTTONUP, Centre(7, 4));
  // The second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, so a double click
  // gives one click and one double click, not two clicks.
  EXPECT_EQ(clicked, (std::vector<CellAddress>{{7, 4}}));
  EXPECT_EQ(double_clicked, (std::vector<CellAddress>{{7, 4}}));

  // After scrolling the same pixels are another cell.
  SendMessageW(window_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
  clicked.clear();
  Click(WM_LBUTTONDOWN, Centre(2, 3));
  EXPECT_EQ(clicked, (std::vector<CellAddress>{{12, 3}}));
}

TEST_F(GridViewTest, AHandlerMayDestroyTheControl) {
  view_->SetModel(Table(10, 5, 1, 1));
  // The handler captures a copy of the handle and not the fixture. Destroying the window inside it
  // also destroys the control and the stored handler that is running, so the control may not touch
  // its members after the call. view_ is dangling from here on.
  HWND window = window_;
  view_->SetOnCellClicked([window](int, int) { DestroyWindow(window); });
  Click(WM_LBUTTONDOWN, Centre(3, 3));
  EXPECT_FALSE(IsWindow(window));
}

// --- Sizes -----------------------------------------------------------------------------

TEST_F(GridViewTest, ColumnWidthsAreSetReadAndUsedAtOnce) {
  view_->SetModel(Table(10, 8, 1, 1));
  // Column 2 now spans x = 100 to 179, so x = 160 is still in it and x = 180 is the first pixel of
  // column 3. The height y = 50 lies in row 2.
  EXPECT_TRUE(view_->SetColumnWidth(2, 80));
  EXPECT_EQ(view_->ColumnWidth(2), 80);
  EXPECT_EQ(view_->Model().ColumnWidth(2), 80);
  // Column 3 now starts 30 pixels later.
  EXPECT_EQ(view_->HitTest(3 * kWidth + 10, 50), (CellAddress{2, 2}));
  EXPECT_EQ(view_->HitTest(3 * kWidth + 30, 50), (CellAddress{2, 3}));

  // A negative width is accepted and stored as 0, while a column outside the grid (here 8 of 0 to
  // 7) is refused and reads as 0.
  EXPECT_TRUE(view_->SetColumnWidth(4, -5));
  EXPECT_EQ(view_->ColumnWidth(4), 0) << "clamped";
  EXPECT_FALSE(view_->SetColumnWidth(8, 40));
  EXPECT_EQ(view_->ColumnWidth(8), 0);
  // A column of no width is never hit: its neighbour is.
  EXPECT_EQ(view_->HitTest(4 * kWidth + 30 + 1, 50), (CellAddress{2, 5}));

  EXPECT_TRUE(view_->SetRowHeight(1, 40));
  // Row 1 now spans y = 20 to 59, so y = 50, formerly in row 2, is in row 1.
  EXPECT_EQ(view_->HitTest(10, 2 * kHeight + 10), (CellAddress{1, 0}));
}

// --- Repainting --------------------------------------------------------------------------

TEST_F(GridViewTest, AChangeRepaintsOnlyWhatItTouches) {
  grid::GridModel g = Table(100, 20, 2, 1);
  ASSERT_TRUE(g.MergeCells(4, 4, 5, 6));
  view_->SetModel(g);
  // Lets the paints caused by creating the control and setting the model happen first, so that
  // they do not mix with the regions measured below.
  guitest::PumpMessages();
  // Reads the rectangle around everything waiting to be repainted, without painting or erasing it.
  // Messages must not be pumped between a change and this call, or a paint would empty the region.
  auto pending = [&]() -> RECT {
    RECT r{};
    if (!GetUpdateRect(window_, &r, FALSE)) return RECT{0, 0, 0, 0};
    return r;
  };
  // Marks the whole window as painted, so that the next region comes from one change alone.
  auto settle = [&] { ValidateRect(window_, nullptr); };

  settle();
  view_->WriteCell(3, 2, 17);
  RECT touched = pending();
  const RECT cell = view_->CellRect(3, 2).value();
  EXPECT_TRUE(EqualRect(&touched, &cell));
  EXPECT_EQ(view_->Model().ReadCell(3, 2), "17");

  settle();
  view_->SetBackColour(6, 1, 7, 2, kRed);
  const RECT range{1 * kWidth, 6 * kHeight, 3 * kWidth, 8 * kHeight};
  touched = pending();
  EXPECT_TRUE(EqualRect(&touched, &range));

  settle();
  view_->WriteCell(5, 6, "x");  // hidden part of a merged range: the whole range
  // Columns 4 to 6 and rows 4 to 5: x from 200 to 350, y from 80 to 120. The cell written to is
  // not the top-left one, so the change has to be widened to the range.
  const RECT merged{4 * kWidth, 4 * kHeight, 7 * kWidth, 6 * kHeight};
  touched = pending();
  EXPECT_TRUE(EqualRect(&touched, &merged));

  settle();
  view_->WriteCell(90, 2, "out of view");
  touched = pending();
  EXPECT_TRUE(IsRectEmpty(&touched));

  // Scrolling by one row moves the picture and repaints the new strip only.
  settle();
  view_->ScrollTo(3, 1);
  const RECT strip = pending();
  // One new row comes in at the bottom, and the row that was cut off there may need completing,
  // hence up to two row heights. The strip must also stay below the two fixed rows, which do not
  // move.
  EXPECT_LE(strip.bottom - strip.top, 2 * kHeight);
  EXPECT_GE(strip.top, 2 * kHeight);
}

TEST_F(GridViewTest, APointerSetForTheControlIsShownOverIt) {
  // System cursors are shared: loading one again gives the same handle, which the comparisons with
  // GetCursor rely on, and they need not be destroyed.
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  view_->SetPointer(wait);
  // HTCLIENT says that the pointer is over the client area; a true result tells Windows that the
  // cursor has been set and needs no further handling.
  EXPECT_TRUE(SendMessageW(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(GetCursor(), wait);
  view_->SetPointer(nullptr);
  SendMessageW(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace
