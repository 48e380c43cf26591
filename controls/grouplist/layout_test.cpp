/*
 * Checks the layout arithmetic against rectangles worked out by hand. The first tests build an
 * ElementLine with LineOf, run LayoutRowLine or LayoutCellStack on it directly and read the result
 * back with RectsOf, so they need no list. The later ones fill a GroupList, set its client size
 * and compare scroll values, column widths and the rectangles of rows, cells, elements and badges.
 * A Rect is written as left, top, right, bottom, but a FloatBox as x, y, width, height.
 */
#include <gtest/gtest.h>

#include "controls/grouplist/grouplist_test_support.hpp"

namespace controls::grouplist::testing {
namespace {

struct Sized {
  int width;
  int height;
  int alignment = 0;
  bool auto_size = false;
};

// Each element is marked present, even one of zero size, and auto_size sets the width and height
// flags together. Only the alignment says that an element is docked; the line's docks table is
// left as constructed.
ElementLine LineOf(const std::vector<Sized>& sizes, int line_alignment) {
  ElementLine line;
  line.alignment = line_alignment;
  for (const Sized& s : sizes) {
    ElementRecord e;
    e.present = true;
    e.width = s.width;
    e.height = s.height;
    e.alignment = s.alignment;
    e.auto_width = e.auto_height = s.auto_size;
    line.elements.push_back(e);
  }
  return line;
}

std::vector<Rect> RectsOf(const ElementLine& line) {
  std::vector<Rect> rects;
  for (const ElementRecord& e : line.elements) rects.push_back(e.rect);
  return rects;
}

// In a row the line's alignment moves the elements along x, and an element's own alignment moves
// it along y. A gap of 3 is counted after each element, the last one too, which is why the total
// for two holds 2 x 3. Centring then adds 2 on a header and 1 on an item: 3 + 122 + 2 = 127
// against 126. The second element follows at 127 + 20 + 3 = 150.
TEST(ElementLayout, RowsPlaceElementsSideBySide) {
  // A row 300 wide and 26 high from (3, 10).
  const Rect frame{3, 10, 303, 36};
  struct Case {
    const char* what;
    std::vector<Sized> elements;
    int line_alignment;
    bool header;
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      // total 20 + 30 + 2 x 3 = 56; (300 - 56) / 2 = 122; y 10 + (26 - 18) / 2.
      {"centred on a header", {{20, 18}, {30, 18}}, 0, true, {{127, 14, 147, 32}, {150, 14, 180, 32}}},
      {"centred on an item", {{20, 18}, {30, 18}}, 0, false, {{126, 14, 146, 32}, {149, 14, 179, 32}}},
      {"at the start", {{20, 18}, {30, 18}}, 1, true, {{3, 14, 23, 32}, {26, 14, 56, 32}}},
      // 3 + 300 - 56 + 3: the last right edge is the row's right edge.
      {"at the end of a header", {{20, 18}, {30, 18}}, 2, true, {{250, 14, 270, 32}, {273, 14, 303, 32}}},
      {"at the end of an item", {{20, 18}, {30, 18}}, 2, false, {{248, 14, 268, 32}, {271, 14, 301, 32}}},
      // The docked one takes no room: the one after it begins where it does.
      {"a docked element between two",
       {{20, 18}, {10, 8, kFirstLineLeft}, {30, 18}},
       0,
       true,
       {{127, 14, 147, 32}, {150, 19, 160, 27}, {150, 14, 180, 32}}},
      {"top and bottom across the row",
       {{20, 18, 1}, {30, 18, 2}},
       1,
       true,
       {{3, 10, 23, 28}, {26, 16, 56, 34}}},
      // Auto size: 300 x 24 on a header, 298 x 24 on an item;
      // 3 + (300 - 303) / 2 + 2 = 3.5 and 3 + (300 - 301) / 2 + 1 = 3.5.
      {"auto size on a header", {{0, 0, 0, true}}, 0, true, {{3, 11, 303, 35}}},
      {"auto size on an item", {{0, 0, 0, true}}, 0, false, {{3, 11, 301, 35}}},
      // The blank entry of a new list: 3 pixels of total, zero size.
      {"the blank element", {{0, 0}}, 0, true, {{153, 23, 153, 23}}},
      {"no elements", {}, 0, true, {}},
  };
  for (const Case& c : cases) {
    ElementLine line = LineOf(c.elements, c.line_alignment);
    LayoutRowLine(line, frame, c.header, std::nullopt);
    EXPECT_EQ(RectsOf(line), c.expected) << c.what;
  }
}

// Negative coordinates tell truncation from rounding down, which agree above zero: -16.5 must
// become -16, where a floor would give -17.
TEST(ElementLayout, ValuesAreTruncatedTowardZero) {
  // 26 high from -20, a 19-high element: -20 + 3.5 = -16.5 stores -16.
  ElementLine line = LineOf({{10, 19}}, 1);
  LayoutRowLine(line, Rect{-40, -20, 60, 6}, true, std::nullopt);
  EXPECT_EQ(line.elements[0].rect, (Rect{-40, -16, -30, 3}));
  // A cell 11 high from -30 with a 6-high element: total 9, -30 + 1 = -29.
  line = LineOf({{4, 6}}, 0);
  LayoutCellStack(line, FloatBox{-10.7f, -30.9f, 21.9f, 11.5f}, false, std::nullopt);
  // Box truncated to (-10, -30, 21, 11); x -10 + 8.5 - 2 = -3.5.
  EXPECT_EQ(line.elements[0].rect, (Rect{-3, -29, 1, -23}));
}

// A cell swaps the axes of a row: the stack's alignment works along y and the element's own along
// x. An element takes its height plus 3, so the second of two starts at 8 + 18 + 3 = 29. Right
// alignment starts from 10 + 100 - 20 = 90, less 2 in a header cell and less 3 in an item cell.
TEST(ElementLayout, CellsStackElementsDownTheBox) {
  // The last two numbers are sizes, so the box reaches from (10, 5) to (110, 45).
  const FloatBox box{10, 5, 100, 40};
  struct Case {
    const char* what;
    std::vector<Sized> elements;
    int stack_alignment;
    bool header;
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      // total 18 + 3 = 21; 5 + (40 - 21) / 2 = 14.5; x 10 + 40 - 2.
      {"one element centred", {{20, 18}}, 0, false, {{48, 14, 68, 32}}},
      {"at the top", {{20, 18}}, 1, false, {{48, 6, 68, 24}}},
      {"at the bottom", {{20, 18}}, 2, false, {{48, 23, 68, 41}}},
      {"left", {{20, 18, 1}}, 0, false, {{10, 14, 30, 32}}},
      {"right in an item cell", {{20, 18, 2}}, 0, false, {{87, 14, 107, 32}}},
      {"right in a header cell", {{20, 18, 2}}, 0, true, {{88, 14, 108, 32}}},
      // total 34: 5 + 3 = 8.
      {"two stacked", {{20, 18}, {30, 10}}, 0, false, {{48, 8, 68, 26}, {43, 29, 73, 39}}},
      {"a docked one takes no room",
       {{20, 18}, {10, 10, kSecondLineRight}, {30, 10}},
       0,
       false,
       {{48, 8, 68, 26}, {53, 29, 63, 39}, {43, 29, 73, 39}}},
  };
  for (const Case& c : cases) {
    ElementLine line = LineOf(c.elements, c.stack_alignment);
    LayoutCellStack(line, box, c.header, std::nullopt);
    EXPECT_EQ(RectsOf(line), c.expected) << c.what;
  }
}

// The last argument counts elements from 1, so 2 names elements[1]. The line is still measured as
// a whole: the stored rectangle must equal the one a full layout gives, while the first element
// keeps what it had.
TEST(ElementLayout, OneGivenElementIsStoredAlone) {
  const Rect old{1, 2, 3, 4};
  for (bool row : {true, false}) {
    ElementLine line = LineOf({{20, 18}, {30, 18}}, 0);
    for (ElementRecord& e : line.elements) e.rect = old;
    ElementLine full = line;
    if (row) {
      LayoutRowLine(line, Rect{3, 10, 303, 36}, true, 2);
      LayoutRowLine(full, Rect{3, 10, 303, 36}, true, std::nullopt);
    } else {
      LayoutCellStack(line, FloatBox{10, 5, 100, 80}, false, 2);
      LayoutCellStack(full, FloatBox{10, 5, 100, 80}, false, std::nullopt);
    }
    EXPECT_EQ(line.elements[0].rect, old);
    EXPECT_EQ(line.elements[1].rect, full.elements[1].rect);
    // Keeps the comparison above from passing when neither call wrote anything.
    EXPECT_NE(full.elements[1].rect, old);
  }
}

class ListLayout : public ListTest {};

// Header and item heights differ here, so a row that advances by the wrong one shows up. Group 1
// takes 30 + 2 x 20 from y 3, which puts the next header at 73. The content is 3 x 30 + 2 x 20 =
// 130, since the item of collapsed group 3 adds nothing, and it fits into 200 - 6.
TEST(ListLayoutRows, RowsFollowEachOtherDownTheList) {
  // 300 x 200, headers 30 and items 20 high, margins 3.
  GroupList list;
  CreateOptions options;
  options.header_height = 30;
  options.item_height = 20;
  list.Create(options);
  list.SetClientSize(300, 200);
  list.AddGroup("g1", 1);
  list.AddItem(1, "a");
  list.AddItem(1, "b");
  list.AddGroup("g2", 1);
  list.AddGroup("g3", 0);
  list.AddItem(3, "c");
  list.Layout();
  EXPECT_FALSE(list.scroll().shown);
  EXPECT_EQ(list.Group(1)->header, (Rect{3, 3, 297, 33}));
  EXPECT_EQ(list.Group(1)->glyph_place, (Rect{3, 3, 13, 33}));
  EXPECT_EQ(list.Item(1, 1)->rect, (Rect{5, 33, 297, 53})) << "items stand 2 pixels right of their header";
  EXPECT_EQ(list.Item(1, 2)->rect, (Rect{5, 53, 297, 73}));
  EXPECT_EQ(list.Group(2)->header, (Rect{3, 73, 297, 103}));
  EXPECT_EQ(list.Group(3)->header, (Rect{3, 103, 297, 133})) << "an expanded empty group is one header high";
}

// The comparison is strict: at height 58 the content just fills 58 - 6 and no bar shows, at 57 it
// exceeds 51 by one. The bar takes 17 pixels, which moves the right edge from 300 - 3 = 297 to
// 280.
TEST_F(ListLayout, TheScrollBarShowsOnlyWhenTheContentIsTaller) {
  struct Case {
    int client_height;
    bool shown;
  };
  // Two headers: 52 pixels of content, 6 of margins.
  const Case cases[] = {{58, false}, {57, true}, {100, false}, {20, true}};
  Fill({1, 1});
  for (const Case& c : cases) {
    list_.SetClientSize(300, c.client_height);
    // Set before Layout, which puts the position back to 0 when the content fits.
    list_.SetScrollPosition(5);
    list_.Layout();
    EXPECT_EQ(list_.scroll().shown, c.shown) << c.client_height;
    EXPECT_EQ(list_.scroll().position, c.shown ? 5 : 0) << c.client_height << ": a list that fits is not scrolled";
    EXPECT_EQ(list_.Group(1)->header.right, c.shown ? 280 : 297) << c.client_height;
  }
}

TEST_F(ListLayout, ScrollValuesAndTheScrolledRows) {
  // Five expanded groups of two items: 15 rows of 26 = 390 in a list 100 high.
  Fill({2, 2, 2, 2, 2}, true);
  list_.SetClientSize(300, 100);
  list_.SetScrollPosition(40);
  list_.Layout();
  const ScrollValues& s = list_.scroll();
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(s.track_length, 97);
  EXPECT_EQ(s.maximum, 296);  // 390 - 100 + 6
  EXPECT_EQ(s.page, 94);
  EXPECT_EQ(s.step, 26);
  EXPECT_EQ(s.thumb_length, 17);  // 70 x 97 / 390 = 17.4
  EXPECT_EQ(list_.inner_width(), 277);
  EXPECT_EQ(list_.columns_width(), 275);
  EXPECT_EQ(list_.Group(1)->header, (Rect{3, -37, 280, -11}));
  EXPECT_EQ(list_.Item(5, 2)->rect, (Rect{5, 327, 280, 353})) << "row 15 of 26 from -37";

  // No Layout call follows, so ClearGroups itself has to bring the scroll values up to date. The
  // thumb length divides by the content height, so a height of 0 is handled apart and gives 0.
  list_.ClearGroups();
  EXPECT_FALSE(list_.scroll().shown);
  EXPECT_EQ(list_.scroll().thumb_length, 0) << "an empty list has no thumb";
  EXPECT_EQ(list_.scroll().position, 0);
}

TEST_F(ListLayout, ColumnsShareTheWidthAndCellsFollowTheColumns) {
  EXPECT_EQ(GroupList().GetColumnWidth(1), -1) << "a list not created has no column";
  GroupList fresh;
  fresh.Create();
  EXPECT_EQ(fresh.GetColumnWidth(1), 0) << "not laid out yet";
  list_.Layout();
  EXPECT_EQ(list_.GetColumnWidth(1), 292) << "one automatic column takes the columns width";
  EXPECT_EQ(list_.GetColumnWidth(2), -1);
  EXPECT_EQ(list_.GetColumnWidth(0), -1);

  list_.AddColumn(100);
  list_.AddColumn();
  Fill({1}, true);
  // 292 - 100 shared by two automatic columns.
  EXPECT_EQ(list_.GetColumnWidth(1), 96);
  EXPECT_EQ(list_.GetColumnWidth(2), 100);
  EXPECT_EQ(list_.GetColumnWidth(3), 96);
  // cells[0] belongs to column 2, as column 1 is the row itself. It starts at 3 + 96 = 99 on the
  // header and at 5 + 96 = 101 on the item.
  EXPECT_EQ(list_.Group(1)->cells[0].box, (FloatBox{99, 3, 100, 26}));
  EXPECT_EQ(list_.Group(1)->cells[1].box, (FloatBox{199, 3, 96, 26}));
  EXPECT_EQ(list_.Item(1, 1)->cells[0].box, (FloatBox{101, 29, 100, 26})) << "item cells move with the item";
  EXPECT_EQ(list_.Item(1, 1)->cells[1].box, (FloatBox{201, 29, 96, 26}));
}

TEST_F(ListLayout, FixedColumnsNarrowInProportionWhenTheListIsTooNarrow) {
  list_.AddColumn(200);
  list_.AddColumn(100);
  list_.AddColumn();
  list_.SetClientSize(150, 200);
  list_.Layout();
  // Columns width 142, fixed 300: the excess 158 comes 2 : 1 off them.
  EXPECT_EQ(list_.GetColumnWidth(1), 0);
  EXPECT_EQ(list_.GetColumnWidth(2), 94);  // 200 - 105.3
  EXPECT_EQ(list_.GetColumnWidth(3), 47);  // 100 - 52.7
  EXPECT_EQ(list_.GetColumnWidth(4), 0);
  list_.SetClientSize(300, 200);
  list_.Layout();
  // The narrowed widths stay; the automatic ones share 292 - 141.
  EXPECT_EQ(list_.GetColumnWidth(2), 94);
  EXPECT_EQ(list_.GetColumnWidth(1), 75);
  EXPECT_EQ(list_.GetColumnWidth(4), 75);
  // At height 0 even a list without rows counts as too tall, 0 against -6, so the bar's 17 comes
  // off as well. The columns width is -6 - 17 - 2 = -25 and the excess 141 + 25 = 166. Column 2
  // would come to 94 - 94 / 141 x 166, about -16.7, and is held at 0.
  list_.SetClientSize(0, 0);
  list_.Layout();
  EXPECT_EQ(list_.GetColumnWidth(2), 0) << "a list narrower than its margins leaves no negative width";
}

// Column 1's elements are centred on the whole row, not on that column's width. Item 0 in
// AddElement means the group's header.
TEST_F(ListLayout, TheLayoutPlacesEveryRowsElementsAndBadges) {
  list_.AddColumn();
  Fill({1}, true);
  list_.AddElement(1, 1, 0, Element("h", 20, 18));
  list_.AddElement(1, 1, 1, Element("i", 20, 18));
  list_.AddElement(2, 1, 1, Element("c", 20, 18));
  list_.SetScrollPosition(0);
  list_.Layout();
  // Header (3, 3)-(297, 29), W 294: 3 + (294 - 23) / 2 + 2 = 140.5.
  EXPECT_EQ(list_.Group(1)->elements.elements[0].rect, (Rect{140, 7, 160, 25}));
  // Item (5, 29)-(297, 55), W 292: 5 + (292 - 23) / 2 + 1 = 140.5.
  EXPECT_EQ(list_.Item(1, 1)->elements.elements[0].rect, (Rect{140, 33, 160, 51}));
  // Columns of 146: the item's cell at x 151, 146 wide, 26 high from 29;
  // 151 + (146 - 20) / 2 - 2 and 29 + (26 - 21) / 2 = 31.5.
  EXPECT_EQ(list_.Item(1, 1)->cells[0].elements.elements[0].rect, (Rect{212, 31, 232, 49}));
  // Badge 1: 5 + trunc(0.7 x 26) + 6 = 29, 20 above the bottom.
  EXPECT_EQ(list_.Item(1, 1)->badges[0].rect, (Rect{29, 35, 48, 53}));
}

}  // namespace
}  // namespace controls::grouplist::testing
