#include "platform/grid/grid.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid/grid_cache.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/text/number_format.hpp"

namespace grid {
namespace {

constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kYellow = 0x00FFFF;
constexpr ColourRef kAccent = 0x996633;

GridModel MakeGrid(int rows, int columns) {
  GridModel g;
  EXPECT_TRUE(g.SetColumnCount(columns));
  EXPECT_TRUE(g.SetRowCount(rows));
  return g;
}

TEST(GridCells, TypedWritesReadBackAsText) {
  GridModel g = MakeGrid(2, 2);
  struct Case {
    std::function<bool(GridModel&)> write;
    const char* text;
  };
  const Case cases[] = {
      {[](GridModel& m) { return m.WriteCell(1, 1, 0); }, "0"},
      {[](GridModel& m) { return m.WriteCell(1, 1, -7); }, "-7"},
      {[](GridModel& m) { return m.WriteCell(1, 1, INT_MAX); }, "2147483647"},
      {[](GridModel& m) { return m.WriteCell(1, 1, LLONG_MIN); }, "-9223372036854775808"},
      // Single reals: at most 6 significant digits.
      {[](GridModel& m) { return m.WriteCell(1, 1, 60.0f); }, "60"},
      {[](GridModel& m) { return m.WriteCell(1, 1, 2.5f); }, "2.5"},
      {[](GridModel& m) { return m.WriteCell(1, 1, 0.1f); }, "0.1"},
      {[](GridModel& m) { return m.WriteCell(1, 1, 1.0f / 3); }, "0.333333"},
      {[](GridModel& m) { return m.WriteCell(1, 1, 1234567.0f); }, "1.23457e+06"},
      // Double reals: at most 13.
      {[](GridModel& m) { return m.WriteCell(1, 1, 2.0); }, "2"},
      {[](GridModel& m) { return m.WriteCell(1, 1, 12.6); }, "12.6"},
      {[](GridModel& m) { return m.WriteCell(1, 1, 0.1 + 0.2); }, "0.3"},
      {[](GridModel& m) { return m.WriteCell(1, 1, 1.0 / 3); }, "0.3333333333333"},
      {[](GridModel& m) { return m.WriteCell(1, 1, -0.0); }, "0"},
      {[](GridModel& m) { return m.WriteCell(1, 1, 123456789.0); }, "123456789"},
      // Text as given, GBK bytes and all.
      {[](GridModel& m) { return m.WriteCell(1, 1, "本  期  遗  漏"); }, "本  期  遗  漏"},
      {[](GridModel& m) { return m.WriteCell(1, 1, std::string("60") + "期 理论次数"); }, "60期 理论次数"},
      {[](GridModel& m) { return m.WriteCell(1, 1, ""); }, ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.write(g)) << c.text;
    EXPECT_EQ(text::Gbk(g.ReadCell(1, 1)), text::Gbk(c.text));
  }
  // Nothing else moved.
  EXPECT_EQ(g.ReadCell(0, 0), "");
  EXPECT_EQ(g.ReadCell(1, 0), "");
}

// A text a cell keeps in place is copied by lengths (one to three bytes,
// four to seven, eight to fifteen); a cell may be written from a part of
// its own text, overlapping it either way.
TEST(GridCells, EveryInPlaceLengthCopiesExactlyItsBytes) {
  const std::string source = "abcdefghijklmnopqrstuvwxyz";
  GridModel g = MakeGrid(1, 3);
  for (std::size_t n = 0; n <= 15; ++n) {
    SCOPED_TRACE(n);
    g.WriteCell(0, 1, "0123456789ABCDE");  // a full cell the shorter texts must not show
    ASSERT_TRUE(g.WriteCell(0, 1, std::string_view(source).substr(3, n)));
    EXPECT_EQ(g.ReadCell(0, 1), source.substr(3, n));
    EXPECT_EQ(g.ReadCell(0, 0), "");
    EXPECT_EQ(g.ReadCell(0, 2), "");
    // From its own text: the tail onto the head, and the head onto itself.
    g.WriteCell(0, 1, "0123456789ABCDE");
    ASSERT_TRUE(g.WriteCell(0, 1, g.ReadCell(0, 1).substr(15 - n)));
    EXPECT_EQ(g.ReadCell(0, 1), std::string("0123456789ABCDE").substr(15 - n));
    g.WriteCell(0, 1, "0123456789ABCDE");
    ASSERT_TRUE(g.WriteCell(0, 1, g.ReadCell(0, 1).substr(0, n)));
    EXPECT_EQ(g.ReadCell(0, 1), std::string("0123456789ABCDE").substr(0, n));
  }
}

TEST(GridCells, DoublesReadBackAsTheThirteenDigitGeneralForm) {
  // Whole numbers and tenths take a shorter way to their text than other
  // values; every value must still read back as the general form gives it.
  std::vector<double> values = {0.0, -0.0, 0.1, -0.1, 0.3, 0.1 + 0.2, 2.5, -2.5, 9.9, 10.0, 99.95, 1e11 + 0.5,
                                1e12 - 0.1, 1e12, 1e13, 1e15, 123456789012.3, 0.05, 1.0 / 3, 7.0 / 3 * 3, 1e-5,
                                std::nan(""), HUGE_VAL, -HUGE_VAL};
  for (int k = -2000; k <= 2000; ++k) values.push_back(k / 10.0);
  for (int k = 0; k < 200; ++k) values.push_back((k * 37 % 1000) * 0.06 + k / 100.0);
  GridModel g;
  g.SetColumnCount(1);
  g.SetRowCount(1);
  for (const double v : values) {
    ASSERT_TRUE(g.WriteCell(0, 0, v));
    EXPECT_EQ(g.ReadCell(0, 0), text::FormatNumber(v, 13)) << v;
  }
}

TEST(GridCells, OutsideTheGridNothingIsWritten) {
  GridModel g = MakeGrid(3, 4);
  g.WriteCell(2, 3, "x");
  const GridModel before = g;
  EXPECT_FALSE(g.WriteCell(3, 0, "x"));
  EXPECT_FALSE(g.WriteCell(0, 4, 1));
  EXPECT_FALSE(g.WriteCell(-1, 0, 1.5));
  EXPECT_FALSE(g.WriteCell(0, -1, 1.5f));
  EXPECT_FALSE(g.SetColumnWidth(4, 10));
  EXPECT_FALSE(g.SetRowHeight(-1, 10));
  EXPECT_EQ(g, before);
  EXPECT_EQ(g.ReadCell(3, 0), "");
  EXPECT_EQ(g.ReadCell(-1, -1), "");
  EXPECT_EQ(g.ColumnWidth(4), 0);
  EXPECT_EQ(g.BackColour(99, 99), kDefaultBackColour);
}

// A row of marked cells in one call is the grid the single writes make:
// texts short and long (a long one replacing a long one, a short one a
// long one), colours, later cells of a column over earlier ones, and cells
// outside the grid passed over.
TEST(GridCells, MarkedCellsAreTheCellWritesOfTheirRow) {
  GridModel one_call, cell_by_cell;
  for (GridModel* g : {&one_call, &cell_by_cell}) {
    g->SetRowCount(4);
    g->SetColumnCount(6);
    g->WriteCell(2, 1, std::string(40, 'x'));
    g->WriteCell(2, 4, std::string(30, 'y'));
  }
  const std::string long_text(20, 'z');
  const MarkedCell cells[] = {{0, "a", 0x0000FF}, {1, long_text, 0x00FF00}, {4, "b", 0xFF0000},
                              {3, "c", 0x00FF00}, {3, "d", 0x123456},    {-1, "e", 1},
                              {6, "f", 2}};
  one_call.WriteMarkedCells(2, cells);
  for (const MarkedCell& c : cells) {
    cell_by_cell.WriteCell(2, c.column, c.text);
    cell_by_cell.SetBackColour(2, c.column, 2, c.column, c.back);
  }
  EXPECT_TRUE(one_call == cell_by_cell);
  EXPECT_EQ(one_call.ReadCell(2, 1), long_text);
  EXPECT_EQ(one_call.ReadCell(2, 3), "d");
  EXPECT_EQ(one_call.BackColour(2, 3), 0x123456u);
  EXPECT_FALSE(one_call.HasOwnBackColour(2, 5));
  one_call.WriteMarkedCells(4, cells);  // a row outside the grid
  one_call.WriteMarkedCells(-1, cells);
  EXPECT_TRUE(one_call == cell_by_cell);
}

TEST(GridColours, RangesAreClampedToTheLastRowAndColumn) {
  GridModel g = MakeGrid(10, 8);
  g.SetBackColour(2, 3, 1000, 1000, kRed);  // band "to the last row" past the grid
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 8; ++c) {
      const bool inside = r >= 2 && c >= 3;
      EXPECT_EQ(g.BackColour(r, c), inside ? kRed : kDefaultBackColour) << r << "," << c;
      EXPECT_EQ(g.HasOwnBackColour(r, c), inside);
    }
  }
  const GridModel banded = g;
  g.SetBackColour(10, 0, 20, 7, kYellow);   // wholly below the grid
  g.SetBackColour(0, 8, 9, 100, kYellow);   // wholly right of it
  g.SetBackColour(5, 5, 4, 5, kYellow);     // reversed: empty
  EXPECT_EQ(g, banded);

  g.SetBackColour(-3, -3, 0, 0, kYellow);   // starts before the grid
  EXPECT_EQ(g.BackColour(0, 0), kYellow);
  EXPECT_EQ(g.BackColour(0, 1), kDefaultBackColour);

  g.SetTextColour(9, 7, 50, 50, 0xFFFFFF);
  EXPECT_EQ(g.TextColour(9, 7), 0xFFFFFFu);
  EXPECT_EQ(g.TextColour(8, 7), kDefaultTextColour);
}

TEST(GridColours, FixedCellsShowTheFixedCellColourUnlessColouredThemselves) {
  GridModel g = MakeGrid(6, 5);
  g.SetFixedRows(2);
  g.SetFixedColumns(1);
  EXPECT_TRUE(g.IsFixedCell(1, 4));
  EXPECT_TRUE(g.IsFixedCell(5, 0));
  EXPECT_FALSE(g.IsFixedCell(2, 1));
  EXPECT_FALSE(g.IsFixedCell(6, 0));

  EXPECT_EQ(g.BackColour(0, 3), kDefaultFixedBackColour);
  g.SetFixedBackColour(kAccent);
  EXPECT_EQ(g.BackColour(0, 3), kAccent);  // header row
  EXPECT_EQ(g.BackColour(4, 0), kAccent);  // fixed column
  EXPECT_EQ(g.BackColour(4, 1), kDefaultBackColour);

  // A title cell coloured by a table keeps its own colour.
  g.SetBackColour(0, 2, 0, 2, kYellow);
  EXPECT_EQ(g.BackColour(0, 2), kYellow);
  g.SetFixedBackColour(kRed);
  EXPECT_EQ(g.BackColour(0, 2), kYellow);
  EXPECT_EQ(g.BackColour(0, 3), kRed);

  // The fixed counts fit the grid.
  g.SetFixedRows(10);
  EXPECT_EQ(g.FixedRows(), 6);
  g.SetFixedColumns(-1);
  EXPECT_EQ(g.FixedColumns(), 0);
  ASSERT_TRUE(g.SetRowCount(3));
  EXPECT_EQ(g.FixedRows(), 3);
}

TEST(GridFonts, NameHeightStyleAndAlignmentOverARange) {
  GridModel g = MakeGrid(5, 4);
  EXPECT_EQ(text::Gbk(g.FontName(0, 0)), text::Gbk("宋体"));
  EXPECT_EQ(g.FontHeight(0, 0), kDefaultFontHeight);
  EXPECT_EQ(g.Alignment(0, 0), HorizontalAlignment::kLeft);

  // The table frame's settings.
  EXPECT_TRUE(g.SetFontName(0, 0, 4, 99, "仿宋"));
  EXPECT_TRUE(g.SetAlignment(0, 0, 4, 3, HorizontalAlignment::kCentre));
  EXPECT_TRUE(g.SetFontHeight(0, 0, 0, 3, 14));
  EXPECT_TRUE(g.SetFontHeight(1, 0, 4, 99, 12));
  g.SetFontStyle(0, 0, 4, 3, kFontBold);
  g.SetFontStyle(3, 2, 3, 2, 0);  // an omission count, written plain

  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(text::Gbk(g.FontName(r, c)), text::Gbk("仿宋"));
      EXPECT_EQ(g.Alignment(r, c), HorizontalAlignment::kCentre);
      EXPECT_EQ(g.FontHeight(r, c), r == 0 ? 14 : 12);
      EXPECT_EQ(g.FontStyle(r, c), r == 3 && c == 2 ? 0 : kFontBold);
    }
  }

  g.SetFontStyle(0, 0, 0, 0, 0xFF);  // only the four style bits count
  EXPECT_EQ(g.FontStyle(0, 0), kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut);

  const GridModel before = g;
  EXPECT_FALSE(g.SetFontHeight(0, 0, 4, 3, 0));
  EXPECT_FALSE(g.SetFontHeight(0, 0, 4, 3, kMaxFontHeight + 1));
  EXPECT_FALSE(g.SetAlignment(0, 0, 4, 3, static_cast<HorizontalAlignment>(4)));
  EXPECT_FALSE(g.SetFontName(0, 0, 4, 3, std::string(kMaxFontNameBytes + 1, 'a')));
  EXPECT_EQ(g, before);
}

// Several settings in one pass leave a range as the single settings would,
// one after another, each with its own clamps and refusals; the fields not
// given, and the cells outside, stay as they were.
TEST(GridFonts, OnePassStyleIsTheSingleSettingsInTurn) {
  using Style = GridModel::RangeStyle;
  const std::string too_long(kMaxFontNameBytes + 1, 'x');
  struct Case {
    const char* name;
    CellRange range;
    Style style;
    bool accepted;
  } cases[] = {
      {"everything", {0, 0, 4, 3}, {"仿宋", kYellow, 14, kFontBold, HorizontalAlignment::kCentre}, true},
      {"nothing", {0, 0, 4, 3}, {}, true},
      {"font name only", {1, 1, 2, 2}, {"黑体", {}, {}, {}, {}}, true},
      {"text colour only", {1, 0, 1, 3}, {{}, kRed, {}, {}, {}}, true},
      {"height only", {0, 2, 4, 2}, {{}, {}, 1000, {}, {}}, true},
      {"style bits only, the other bits ignored", {0, 0, 0, 3}, {{}, {}, {}, 0xF3, {}}, true},
      {"alignment only", {3, 0, 4, 3}, {{}, {}, {}, {}, HorizontalAlignment::kRight}, true},
      {"clamped to the grid", {3, 2, 99, 99}, {"仿宋", 0xFFFFFF, 12, 0, HorizontalAlignment::kLeft}, true},
      {"wholly outside", {5, 0, 9, 3}, {"Font outside", kRed, 20, kFontItalic, HorizontalAlignment::kRight}, true},
      {"height refused", {0, 0, 4, 3}, {"仿宋", kRed, 0, kFontBold, {}}, false},
      {"alignment refused", {0, 0, 4, 3}, {{}, kRed, {}, {}, static_cast<HorizontalAlignment>(0)}, false},
      {"name refused", {0, 0, 4, 3}, {too_long, {}, {}, {}, {}}, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Cells that differ in every setting first.
    GridModel g = MakeGrid(5, 4);
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 4; ++c) {
        g.SetFontName(r, c, r, c, (r + c) % 2 ? "宋体" : "楷体");
        g.SetTextColour(r, c, r, c, static_cast<ColourRef>(r * 16 + c));
        g.SetFontHeight(r, c, r, c, 9 + r);
        g.SetFontStyle(r, c, r, c, (r * 4 + c) % 16);
        g.SetAlignment(r, c, r, c, static_cast<HorizontalAlignment>(1 + (r + c) % 3));
        if (c == 1) g.SetBackColour(r, c, r, c, kAccent);
      }
    }
    GridModel plain = g;
    const auto [r0, c0, r1, c1] = t.range;
    const Style& s = t.style;
    bool accepted = true;
    if (s.font_name) accepted = plain.SetFontName(r0, c0, r1, c1, *s.font_name) && accepted;
    if (s.text_colour) plain.SetTextColour(r0, c0, r1, c1, *s.text_colour);
    if (s.font_height) accepted = plain.SetFontHeight(r0, c0, r1, c1, *s.font_height) && accepted;
    if (s.font_style) plain.SetFontStyle(r0, c0, r1, c1, *s.font_style);
    if (s.alignment) accepted = plain.SetAlignment(r0, c0, r1, c1, *s.alignment) && accepted;
    ASSERT_EQ(accepted, t.accepted);
    const GridModel before = g;
    EXPECT_EQ(g.SetStyle(r0, c0, r1, c1, s), t.accepted);
    if (t.accepted) {
      EXPECT_TRUE(g == plain);
      EXPECT_EQ(SerializeTableCache(g), SerializeTableCache(plain));
    } else {
      EXPECT_TRUE(g == before);  // a refused value changes nothing at all
    }
  }
}

TEST(GridFonts, FontNamesNoLongerInUseAreRecycled) {
  GridModel g = MakeGrid(2, 2);
  ASSERT_TRUE(g.SetFontName(0, 0, 0, 0, "仿宋"));
  // One cell changes its font far more often than there are name slots.
  for (int i = 0; i < 3 * kMaxFontNames; ++i) {
    ASSERT_TRUE(g.SetFontName(1, 1, 1, 1, "Font " + std::to_string(i))) << i;
  }
  EXPECT_EQ(text::Gbk(g.FontName(0, 0)), text::Gbk("仿宋"));
  EXPECT_EQ(g.FontName(1, 1), "Font " + std::to_string(3 * kMaxFontNames - 1));
  EXPECT_EQ(g.FontName(0, 1), kDefaultFontName);

  // Names really in use at the same time are limited.
  GridModel wide = MakeGrid(1, kMaxFontNames + 1);
  for (int c = 0; c < kMaxFontNames - 1; ++c) ASSERT_TRUE(wide.SetFontName(0, c, 0, c, "F" + std::to_string(c)));
  EXPECT_FALSE(wide.SetFontName(0, kMaxFontNames, 0, kMaxFontNames, "one too many"));
  EXPECT_EQ(wide.FontName(0, kMaxFontNames), kDefaultFontName);
}

TEST(GridMerges, MergeFindReplaceAndClamp) {
  GridModel g = MakeGrid(12, 10);
  EXPECT_TRUE(g.MergeCells(0, 0, 1, 0));  // "期号" over both header rows
  EXPECT_TRUE(g.MergeCells(0, 3, 0, 5));  // a group title
  EXPECT_EQ(g.MergedRanges().size(), 2u);
  EXPECT_EQ(g.MergedRangeAt(1, 0), (CellRange{0, 0, 1, 0}));
  EXPECT_EQ(g.MergedRangeAt(0, 4), (CellRange{0, 3, 0, 5}));
  EXPECT_FALSE(g.MergedRangeAt(1, 4).has_value());

  // A new range dissolves the ones it overlaps, and only those.
  EXPECT_TRUE(g.MergeCells(0, 5, 1, 6));
  EXPECT_FALSE(g.MergedRangeAt(0, 3).has_value());
  EXPECT_EQ(g.MergedRangeAt(1, 6), (CellRange{0, 5, 1, 6}));
  EXPECT_EQ(g.MergedRangeAt(0, 0), (CellRange{0, 0, 1, 0}));

  // Clamped like every range: summary titles over the fixed columns.
  EXPECT_TRUE(g.MergeCells(11, 0, 11, 50));
  EXPECT_EQ(g.MergedRangeAt(11, 9), (CellRange{11, 0, 11, 9}));

  // Merging one cell dissolves what covered it; an empty range merges nothing.
  EXPECT_TRUE(g.MergeCells(1, 0, 1, 0));
  EXPECT_FALSE(g.MergedRangeAt(0, 0).has_value());
  EXPECT_FALSE(g.MergeCells(12, 0, 13, 3));
  EXPECT_EQ(g.MergedRanges().size(), 2u);
}

// The Zorbin edition deletes the composite table's columns 49 to 51 by
// deleting column 49 three times; columns 52 and 53 then become 49 and 50.
TEST(GridDeletion, LaterColumnsMoveLeftWithEverythingTheyCarry) {
  const int rows = 8;
  GridModel g = MakeGrid(rows, 54);
  g.SetFixedColumns(3);
  struct Group {
    int first, last;
    const char* title;
    ColourRef band;
  };
  const Group groups[] = {{46, 48, "重   号", 0x111111}, {49, 51, "中号偏移", 0x222222}, {52, 53, "组选类型", 0x333333}};
  for (const Group& grp : groups) {
    g.MergeCells(0, grp.first, 0, grp.last);
    g.WriteCell(0, grp.first, grp.title);
    for (int c = grp.first; c <= grp.last; ++c) {
      g.SetColumnWidth(c, 30 + c);
      g.WriteCell(2, c, c);
    }
    g.SetBackColour(2, grp.first, rows - 1, grp.last, grp.band);
  }
  g.WriteCell(1, 52, "组六");
  g.WriteCell(1, 53, "组三");
  g.MergeCells(5, 48, 5, 52);  // a range across the deleted columns
  g.MergeCells(rows - 1, 0, rows - 1, 2);
  g.SetCurrentCell(3, 53);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.DeleteColumn(49));

  EXPECT_EQ(g.ColumnCount(), 51);
  EXPECT_EQ(g.FixedColumns(), 3);
  EXPECT_EQ(text::Gbk(g.ReadCell(0, 49)), text::Gbk("组选类型"));
  EXPECT_EQ(g.MergedRangeAt(0, 50), (CellRange{0, 49, 0, 50}));
  EXPECT_EQ(text::Gbk(g.ReadCell(1, 49)), text::Gbk("组六"));
  EXPECT_EQ(text::Gbk(g.ReadCell(1, 50)), text::Gbk("组三"));
  EXPECT_EQ(g.ReadCell(2, 49), "52");
  EXPECT_EQ(g.ColumnWidth(49), 30 + 52);
  EXPECT_EQ(g.ColumnWidth(50), 30 + 53);
  EXPECT_EQ(g.BackColour(4, 49), 0x333333u);
  // Untouched on the left.
  EXPECT_EQ(text::Gbk(g.ReadCell(0, 46)), text::Gbk("重   号"));
  EXPECT_EQ(g.MergedRangeAt(0, 48), (CellRange{0, 46, 0, 48}));
  EXPECT_EQ(g.BackColour(4, 48), 0x111111u);
  EXPECT_EQ(g.MergedRangeAt(rows - 1, 1), (CellRange{rows - 1, 0, rows - 1, 2}));
  // The title of the deleted group went with its cell; its range is gone.
  for (int c = 0; c < g.ColumnCount(); ++c) EXPECT_NE(text::Gbk(g.ReadCell(0, c)), text::Gbk("中号偏移"));
  EXPECT_FALSE(g.MergedRangeAt(0, 51).has_value());
  // The range across the deleted columns shrank by three.
  EXPECT_EQ(g.MergedRangeAt(5, 48), (CellRange{5, 48, 5, 49}));
  EXPECT_EQ(g.CurrentColumn(), 50);

  // A range shrunk to one cell is dissolved; a fixed column deleted
  // lowers the fixed count.
  ASSERT_TRUE(g.DeleteColumn(49));
  EXPECT_FALSE(g.MergedRangeAt(5, 48).has_value());
  EXPECT_FALSE(g.MergedRangeAt(0, 49).has_value());
  ASSERT_TRUE(g.DeleteColumn(0));
  EXPECT_EQ(g.FixedColumns(), 2);
  EXPECT_EQ(g.MergedRangeAt(rows - 1, 1), (CellRange{rows - 1, 0, rows - 1, 1}));
  EXPECT_FALSE(g.DeleteColumn(g.ColumnCount()));
}

// A range of columns deleted in one pass leaves the grid exactly as
// deleting its columns one at a time does: texts (spilled ones too),
// styles, widths, merged ranges, fixed count and current cell.
TEST(GridDeletion, ColumnRangeIsTheColumnsDeletedOneAtATime) {
  const auto make = [] {
    GridModel g = MakeGrid(7, 12);
    g.SetFixedRows(2);
    g.SetFixedColumns(3);
    for (int r = 0; r < g.RowCount(); ++r) {
      for (int c = 0; c < g.ColumnCount(); ++c) {
        const std::string text = std::to_string(r) + "," + std::to_string(c);
        // Every third cell longer than a cell holds in place.
        g.WriteCell(r, c, (r + c) % 3 == 0 ? text + " spilled past the in-place bytes" : text);
      }
    }
    for (int c = 0; c < g.ColumnCount(); ++c) {
      g.SetColumnWidth(c, 30 + c);
      g.SetBackColour(2, c, 5, c, static_cast<ColourRef>(0x010101 * (c + 1)));
    }
    g.SetTextColour(1, 4, 3, 9, kAccent);
    const CellRange merges[] = {{0, 0, 1, 0}, {0, 2, 0, 4}, {0, 5, 0, 7}, {1, 6, 1, 9},
                                {2, 8, 2, 11}, {3, 1, 3, 10}, {6, 0, 6, 2}};
    for (const CellRange& m : merges) g.MergeCells(m.first_row, m.first_column, m.last_row, m.last_column);
    g.SetCurrentCell(4, 10);
    return g;
  };
  struct Case {
    const char* what;
    int first, last;
    int deleted;
  };
  const Case cases[] = {
      {"ends one range and starts the next", 4, 5, 2},
      {"a whole range and parts of two", 5, 7, 3},
      {"one column", 6, 6, 1},
      {"inside the long range, across the edge one", 7, 9, 3},
      {"fixed columns and the ranges they start", 1, 3, 3},
      {"the whole grid", 0, 11, 12},
      {"clamped at the left", -3, 1, 2},
      {"clamped at the right", 9, 20, 3},
      {"beyond the last column", 12, 15, 0},
      {"before the first column", -5, -1, 0},
      {"empty", 5, 4, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    GridModel one_pass = make();
    GridModel one_by_one = make();
    EXPECT_EQ(one_pass.DeleteColumns(t.first, t.last), t.deleted);
    for (int c = std::min(t.last, one_by_one.ColumnCount() - 1); c >= std::max(t.first, 0); --c) {
      ASSERT_TRUE(one_by_one.DeleteColumn(c));
    }
    EXPECT_EQ(one_pass.ColumnCount(), 12 - t.deleted);
    EXPECT_TRUE(one_pass == one_by_one);
    EXPECT_EQ(one_pass.MergedRanges(), one_by_one.MergedRanges());
    EXPECT_EQ(one_pass.FixedColumns(), one_by_one.FixedColumns());
    EXPECT_EQ(one_pass.CurrentColumn(), one_by_one.CurrentColumn());
    // Only the deleted cells gave their spilled texts back: new long texts
    // take those places and overwrite no kept cell's text.
    for (GridModel* g : {&one_pass, &one_by_one}) {
      for (int c = 0; c < g->ColumnCount(); ++c) g->WriteCell(3, c, "a new text past the in-place bytes " + std::to_string(c));
    }
    EXPECT_TRUE(one_pass == one_by_one);
  }
}

TEST(GridDeletion, LaterRowsMoveUpWithEverythingTheyCarry) {
  // The frame's last summary rows, each merged over the fixed columns.
  const int rows = 12;
  GridModel g = MakeGrid(rows, 6);
  g.SetFixedRows(2);
  g.SetFixedColumns(2);
  g.MergeCells(0, 0, 1, 0);
  for (int k = 1; k <= 3; ++k) {
    g.MergeCells(rows - k, 0, rows - k, 1);
    g.WriteCell(rows - k, 0, k);
    g.SetBackColour(rows - k, 2, rows - k, 5, 0x010101u * static_cast<ColourRef>(k));
    g.SetRowHeight(rows - k, 20 + k);
  }
  g.SetRowHeight(0, 22);
  g.SetCurrentCell(rows - 1, 1);

  // FinishTableLayout deletes the last row.
  ASSERT_TRUE(g.DeleteRow(rows - 1));
  EXPECT_EQ(g.RowCount(), rows - 1);
  EXPECT_EQ(g.MergedRanges().size(), 3u);  // the deleted row's range went with it
  EXPECT_EQ(g.ReadCell(rows - 2, 0), "2");
  EXPECT_EQ(g.MergedRangeAt(rows - 2, 1), (CellRange{rows - 2, 0, rows - 2, 1}));
  EXPECT_EQ(g.CurrentRow(), rows - 2);

  // Deleting a row above moves the later rows up.
  ASSERT_TRUE(g.DeleteRow(5));
  EXPECT_EQ(g.ReadCell(rows - 3, 0), "2");
  EXPECT_EQ(g.ReadCell(rows - 4, 0), "3");
  EXPECT_EQ(g.BackColour(rows - 4, 3), 0x030303u);
  EXPECT_EQ(g.RowHeight(rows - 4), 23);
  EXPECT_EQ(g.MergedRangeAt(rows - 4, 1), (CellRange{rows - 4, 0, rows - 4, 1}));

  // A header row: the fixed count drops, the two-row range dissolves.
  ASSERT_TRUE(g.DeleteRow(1));
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_FALSE(g.MergedRangeAt(0, 0).has_value());
  EXPECT_EQ(g.RowHeight(0), 22);
  EXPECT_FALSE(g.DeleteRow(-1));
  EXPECT_FALSE(g.DeleteRow(g.RowCount()));
}

TEST(GridShape, ResizingKeepsWhatFitsAndCutsTheRest) {
  // The frame lays 100 columns; the header builder then sets its own count.
  GridModel g = MakeGrid(5, 100);
  g.SetFixedColumns(3);
  g.MergeCells(0, 50, 0, 60);
  g.MergeCells(0, 61, 0, 70);
  g.MergeCells(1, 53, 2, 60);
  g.MergeCells(3, 53, 3, 60);
  g.WriteCell(3, 53, "kept");
  g.WriteCell(3, 54, "dropped");
  g.SetColumnWidth(53, 20);
  g.SetCurrentCell(4, 99);

  ASSERT_TRUE(g.SetColumnCount(54));
  EXPECT_EQ(g.ReadCell(3, 53), "kept");
  EXPECT_EQ(g.MergedRangeAt(0, 53), (CellRange{0, 50, 0, 53}));
  EXPECT_EQ(g.MergedRangeAt(2, 53), (CellRange{1, 53, 2, 53}));
  EXPECT_FALSE(g.MergedRangeAt(3, 53).has_value());  // cut down to one cell
  EXPECT_EQ(g.MergedRanges().size(), 2u);            // the range beyond the new last column is gone
  EXPECT_EQ(g.ColumnWidth(53), 20);
  EXPECT_EQ(g.CurrentColumn(), 53);

  // Grown columns come back empty, in the design state.
  ASSERT_TRUE(g.SetColumnCount(56));
  EXPECT_EQ(g.ReadCell(3, 54), "");
  EXPECT_EQ(g.ColumnWidth(55), kDefaultColumnWidth);
  EXPECT_EQ(g.BackColour(3, 55), kDefaultBackColour);
  ASSERT_TRUE(g.SetRowCount(7));
  EXPECT_EQ(g.RowHeight(6), kDefaultRowHeight);
  EXPECT_EQ(g.ReadCell(3, 53), "kept");

  // Counts beyond the limits are refused and change nothing.
  const GridModel before = g;
  EXPECT_FALSE(g.SetRowCount(-1));
  EXPECT_FALSE(g.SetColumnCount(kMaxColumns + 1));
  EXPECT_FALSE(g.SetRowCount(kMaxCells / 56 + 1));
  EXPECT_EQ(g, before);
}

// Widening a laid-out grid moves every row in its own storage: each cell
// keeps its text (in place or spilled), style, colour and merged range at
// the same row and column, and the new columns are design-state cells.
// Judged against the same cells written straight into a grid of the final
// width, by equality and by the cache bytes.
void WritePattern(GridModel& g, int columns) {
  for (int r = 0; r < g.RowCount(); ++r) {
    for (int c = 0; c < columns; ++c) {
      const std::string text = std::to_string(r * 100 + c);
      // Every third cell holds a text longer than a cell keeps in place.
      g.WriteCell(r, c, (r + c) % 3 == 0 ? text + "-a-long-text-spilled" : text);
      if ((r + c) % 2 == 0) g.SetBackColour(r, c, r, c, static_cast<ColourRef>(r * 7 + c));
      g.SetFontStyle(r, c, r, c, (r + c) % 16);
      g.SetFontHeight(r, c, r, c, 10 + c);
      if (c % 2 == 1) g.SetAlignment(r, c, r, c, HorizontalAlignment::kRight);
    }
  }
  for (int c = 0; c < columns && g.RowCount() >= 3; c += 2) g.MergeCells(0, c, 1, c);
  if (columns > 0) g.SetFontName(2, 0, g.RowCount() - 1, 0, "仿宋");
}

TEST(GridShape, WideningKeepsEveryCellInItsRowAndColumn) {
  struct Case {
    int rows;
    int columns;  // laid out and written
    int cut_to;   // the count it is cut down to first (its storage stays), or -1
    int widened_to;
  } cases[] = {
      {71, 2, -1, 30},  // a frame's fixed columns grown to a table's
      {71, 3, -1, 100},
      {5, 3, -1, 4},    // by one column: rows overlap their old places
      {1, 2, -1, 9},    // a single row stays where it is
      {6, 0, -1, 5},    // from no columns
      {0, 3, -1, 8},    // no rows
      {8, 10, 3, 12},   // cut down, then wider than before
      {8, 10, 4, 6},    // cut down, then back within the storage it had
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.rows) + " rows, " + std::to_string(t.columns) + " -> " +
                 std::to_string(t.widened_to));
    GridModel g = MakeGrid(t.rows, t.columns);
    WritePattern(g, t.columns);
    int kept = t.columns;
    if (t.cut_to >= 0) {
      ASSERT_TRUE(g.SetColumnCount(t.cut_to));
      kept = t.cut_to;
    }
    ASSERT_TRUE(g.SetColumnCount(t.widened_to));

    GridModel expected = MakeGrid(t.rows, t.widened_to);
    WritePattern(expected, kept);
    EXPECT_TRUE(g == expected);
    EXPECT_EQ(SerializeTableCache(g), SerializeTableCache(expected));
    for (int r = 0; r < t.rows; ++r) {
      for (int c = kept; c < t.widened_to; ++c) {
        ASSERT_EQ(g.ReadCell(r, c), "") << r << "," << c;
        ASSERT_FALSE(g.HasOwnBackColour(r, c)) << r << "," << c;
        ASSERT_EQ(g.FontHeight(r, c), kDefaultFontHeight) << r << "," << c;
        ASSERT_EQ(g.Alignment(r, c), HorizontalAlignment::kLeft) << r << "," << c;
      }
    }
    // The spilled texts are still each cell's own.
    if (t.rows > 1 && kept > 0) {
      g.WriteCell(0, 0, "rewritten-past-fifteen-bytes");
      EXPECT_EQ(g.ReadCell(t.rows - 1, 0), expected.ReadCell(t.rows - 1, 0));
    }
  }
}

// Texts longer than a cell holds in place live apart from it: they follow
// their cells through every change of shape, are dropped with them, and
// read back, compare and save like the short ones. Checked against a plain
// table of strings over a fixed run of random steps.
TEST(GridShape, LongAndShortTextsFollowTheirCellsThroughEveryChange) {
  std::vector<std::vector<std::string>> plain(4, std::vector<std::string>(5));
  GridModel g = MakeGrid(4, 5);
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  const std::string lengths_from = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int step = 0; step < 3000; ++step) {
    const int rows = static_cast<int>(plain.size());
    const int columns = rows > 0 ? static_cast<int>(plain[0].size()) : 0;
    const std::uint32_t op = next(20);
    if (op < 12 && rows > 0 && columns > 0) {
      // 0 to 30 bytes: around the 15 a cell holds in place.
      const int r = static_cast<int>(next(static_cast<std::uint32_t>(rows)));
      const int c = static_cast<int>(next(static_cast<std::uint32_t>(columns)));
      const std::string text = lengths_from.substr(next(6), next(31));
      ASSERT_TRUE(g.WriteCell(r, c, text));
      plain[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = text;
    } else if (op == 12 && rows > 1) {
      const int r = static_cast<int>(next(static_cast<std::uint32_t>(rows)));
      ASSERT_TRUE(g.DeleteRow(r));
      plain.erase(plain.begin() + r);
    } else if (op == 13 && columns > 1) {
      const int c = static_cast<int>(next(static_cast<std::uint32_t>(columns)));
      ASSERT_TRUE(g.DeleteColumn(c));
      for (auto& row : plain) row.erase(row.begin() + c);
    } else if (op == 14 || op == 15) {
      const int to = 1 + static_cast<int>(next(8));
      ASSERT_TRUE(g.SetColumnCount(to));
      for (auto& row : plain) row.resize(static_cast<std::size_t>(to));
    } else if (op == 16 || op == 17) {
      const int to = 1 + static_cast<int>(next(8));
      ASSERT_TRUE(g.SetRowCount(to));
      plain.resize(static_cast<std::size_t>(to), std::vector<std::string>(static_cast<std::size_t>(columns)));
    } else if (op == 18 && rows > 0 && columns > 0) {
      // A cell written from another cell's text, and from its own.
      const int r = static_cast<int>(next(static_cast<std::uint32_t>(rows)));
      const int c = static_cast<int>(next(static_cast<std::uint32_t>(columns)));
      const int from = static_cast<int>(next(static_cast<std::uint32_t>(columns)));
      ASSERT_TRUE(g.WriteCell(r, c, g.ReadCell(r, from)));
      plain[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          plain[static_cast<std::size_t>(r)][static_cast<std::size_t>(from)];
    } else if (op == 19) {
      GridModel copy = g;
      ASSERT_TRUE(copy == g);
      if (rows > 0 && columns > 0) {
        copy.WriteCell(0, 0, std::string(copy.ReadCell(0, 0)) + "-changed-past-fifteen");
        EXPECT_FALSE(copy == g);
      }
      GridModel loaded;
      ASSERT_EQ(ParseTableCache(SerializeTableCache(g), loaded), CacheLoadResult::kLoaded);
      ASSERT_TRUE(loaded == g);
    }
    ASSERT_EQ(g.RowCount(), static_cast<int>(plain.size()));
    for (int r = 0; r < g.RowCount(); ++r) {
      ASSERT_EQ(g.ColumnCount(), static_cast<int>(plain[static_cast<std::size_t>(r)].size()));
      for (int c = 0; c < g.ColumnCount(); ++c) {
        ASSERT_EQ(g.ReadCell(r, c), plain[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
            << "step " << step << " cell " << r << "," << c;
      }
    }
  }
}

TEST(GridShape, CurrentCellAndReset) {
  GridModel g = MakeGrid(4, 3);
  EXPECT_TRUE(g.SetCurrentCell(3, 1));  // scrolls the view to the bottom
  EXPECT_EQ(g.CurrentRow(), 3);
  EXPECT_EQ(g.CurrentColumn(), 1);
  EXPECT_FALSE(g.SetCurrentCell(4, 1));
  EXPECT_EQ(g.CurrentRow(), 3);

  g.SetFixedRows(2);
  g.SetFixedBackColour(kAccent);
  g.MergeCells(0, 0, 1, 1);
  g.SetFontName(0, 0, 3, 2, "仿宋");
  g.Reset();
  EXPECT_EQ(g, GridModel());
  EXPECT_EQ(g.RowCount(), 0);
  EXPECT_EQ(g.FixedBackColour(), kDefaultFixedBackColour);
  EXPECT_EQ(g.CurrentRow(), 0);
}

// Round trips are judged by equality, so equality must see every difference
// and no false one.
TEST(GridShape, EqualityComparesTheWholeTable) {
  auto sample = [] {
    GridModel g = MakeGrid(4, 4);
    g.SetFixedRows(1);
    g.MergeCells(0, 0, 0, 1);
    g.MergeCells(2, 2, 3, 3);
    g.SetFontName(1, 1, 1, 1, "黑体");
    g.SetFontName(2, 2, 2, 2, "仿宋");
    g.WriteCell(1, 1, "a");
    return g;
  };
  const GridModel base = sample();

  // Same table built in another order: equal.
  GridModel other = MakeGrid(4, 4);
  other.SetFixedRows(1);
  other.MergeCells(2, 2, 3, 3);
  other.MergeCells(0, 0, 0, 1);
  other.SetFontName(2, 2, 2, 2, "仿宋");
  other.SetFontName(1, 1, 1, 1, "黑体");
  other.WriteCell(1, 1, "a");
  other.SetCurrentCell(3, 3);
  EXPECT_EQ(other, base);

  const std::function<void(GridModel&)> changes[] = {
      [](GridModel& g) { g.WriteCell(3, 3, "b"); },
      [](GridModel& g) { g.WriteCell(1, 1, std::string("a\0", 2)); },
      [](GridModel& g) { g.SetBackColour(0, 0, 0, 0, kDefaultBackColour); },  // own colour, same value
      [](GridModel& g) { g.SetTextColour(3, 0, 3, 0, 1); },
      [](GridModel& g) { g.SetFontName(1, 1, 1, 1, "仿宋"); },
      [](GridModel& g) { g.SetFontHeight(0, 0, 0, 0, 13); },
      [](GridModel& g) { g.SetFontStyle(0, 0, 0, 0, kFontItalic); },
      [](GridModel& g) { g.SetAlignment(0, 0, 0, 0, HorizontalAlignment::kRight); },
      [](GridModel& g) { g.MergeCells(0, 2, 0, 3); },
      [](GridModel& g) { g.SetColumnWidth(2, 1); },
      [](GridModel& g) { g.SetRowHeight(2, 1); },
      [](GridModel& g) { g.SetFixedColumns(1); },
      [](GridModel& g) { g.SetFixedBackColour(kAccent); },
      [](GridModel& g) { g.SetRowCount(5); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    GridModel g = sample();
    changes[i](g);
    EXPECT_FALSE(g == base) << "change " << i;
  }
}

}  // namespace
}  // namespace grid
