/*
 * Checks which row, element, icon or badge a point falls on, and the docked widths the painters
 * use to place text. Most of the rectangles are either set by hand or come from a layout, so the
 * expected hits can be worked out from the numbers alone. Rectangles include all four of their
 * edges, which makes shared edges and zero-sized blanks the cases to watch. Output arguments start
 * with marker values, because a miss must leave them untouched.
 */
#include <gtest/gtest.h>

#include "controls/grouplist/grouplist_test_support.hpp"

namespace controls::grouplist::testing {
namespace {

// Where two rows share an edge the upper one answers: y 29 is still the header of group 1, and y
// 55 its first item. The marker 77 shows that a header hit does not write the item.
TEST_F(ListTest, HitTestFindsTheFirstRowHoldingThePoint) {
  // Group 1 expanded: header 3..29, items 29..55 and 55..81; group 2 from
  // 81 to 107 with its item laid out at 107..133 and then collapsed.
  Fill({2, 1}, true);
  list_.CollapseGroup(2);
  // The collapsed item must still hold its old rectangle, or the case at y 120 would miss for lack
  // of a place and not because the group is collapsed.
  ASSERT_EQ(list_.Item(2, 1)->rect, (Rect{5, 107, 297, 133}));
  struct Case {
    const char* what;
    int x, y;
    int result, group, item;  // item 77: left as the caller had it
  };
  const Case cases[] = {
      {"a header", 100, 10, 1, 1, 77},
      {"the edge a header shares with its first item", 100, 29, 1, 1, 77},
      {"the edge two items share", 100, 55, 1, 1, 1},
      {"the bottom right corner of the last item", 297, 81, 1, 1, 2},
      {"left of the indented item", 4, 40, 0, 0, 77},
      {"the second header", 3, 90, 1, 2, 77},
      {"an item of a collapsed group", 100, 120, 0, 0, 77},
      {"right of the rows", 298, 10, 0, 0, 77},
  };
  for (const Case& c : cases) {
    int group = 0, item = 77;
    EXPECT_EQ(list_.HitTest(c.x, c.y, group, item), c.result) << c.what;
    EXPECT_EQ(group, c.group) << c.what;
    EXPECT_EQ(item, c.item) << c.what;
  }
  // Without groups the loop never runs, and both arguments keep the caller's values.
  list_.ClearGroups();
  int group = 5, item = 6;
  EXPECT_EQ(list_.HitTest(100, 10, group, item), 0) << "no groups";
  EXPECT_EQ(group, 5);
  EXPECT_EQ(item, 6);
}

// An answer names column, group, item and element in that order, with cell k reported as column k
// + 1. The point 18, 18 lies both in the own element at 10..20 and in the cell's at 15..25, and
// the own one wins; 24, 24 lies only in the cell's.
TEST_F(ListTest, HitTestElementNamesColumnRowAndElement) {
  list_.AddColumn();
  list_.AddColumn();
  Fill({1});
  ItemRecord& item = *list_.Item(1, 1);
  // The own list: the blank entry at the single point (50, 50) and one at
  // 10..20; cell 2: one at 100..110 and one overlapping the own one.
  item.elements.elements[0].rect = Rect{50, 50, 50, 50};
  item.elements.elements.push_back(ElementRecord{});
  item.elements.elements[1].rect = Rect{10, 10, 20, 20};
  item.cells[1].elements.elements[0].rect = Rect{15, 15, 25, 25};
  item.cells[1].elements.elements.push_back(ElementRecord{});
  item.cells[1].elements.elements[1].rect = Rect{100, 10, 110, 20};
  // Set on the header's cell alone, so the same point must hit for item 0 and for -4, which is
  // reported as 0, and miss for item 1.
  list_.Group(1)->cells[0].elements.elements[0].rect = Rect{200, 0, 210, 5};
  struct Case {
    const char* what;
    int x, y, item;
    int result;
    ElementRef expected;
  };
  const ElementRef untouched{9, 9, 9, 9};
  const Case cases[] = {
      {"the blank element's one point", 50, 50, 1, 1, {1, 1, 1, 1}},
      {"next to the blank element", 51, 50, 1, 0, untouched},
      {"the own list before the cells", 18, 18, 1, 1, {1, 1, 1, 2}},
      {"a cell's element where the own list has none", 24, 24, 1, 1, {3, 1, 1, 1}},
      {"cell 2 is column 3", 110, 20, 1, 1, {3, 1, 1, 2}},
      {"the header's cell", 205, 5, 0, 1, {2, 1, 0, 1}},
      {"a negative item is the header", 205, 5, -4, 1, {2, 1, 0, 1}},
      {"the item does not see the header's cell", 205, 5, 1, 0, untouched},
      {"an item that does not exist", 18, 18, 2, 0, untouched},
  };
  for (const Case& c : cases) {
    // Reset for each case, so that a miss is seen to leave the reference alone and not to repeat
    // an earlier hit.
    ElementRef found = untouched;
    EXPECT_EQ(list_.HitTestElement(c.x, c.y, 1, c.item, found), c.result) << c.what;
    EXPECT_EQ(found, c.expected) << c.what;
  }
  ElementRef found = untouched;
  EXPECT_EQ(list_.HitTestElement(18, 18, 2, 1, found), 0) << "a group that does not exist";
}

TEST_F(ListTest, TheRowIconCountsOnlyWhileIconClicksAreOn) {
  Fill({1});
  // Nothing is painted in this test, so the places a painter would have stored are written by
  // hand.
  list_.Group(1)->glyph_rect = Rect{5, 5, 15, 15};
  list_.Item(1, 1)->icon_rect = Rect{40, 30, 60, 50};
  EXPECT_EQ(list_.IsPointOnRowIcon(15, 15, 1, 0), 0) << "icon clicks are off";
  int clicked = 0;
  list_.SetIconClickHandler({}, [&clicked](int, int) { ++clicked; });
  struct Case {
    int x, y, group, item, expected;
  };
  // Here 15 is the last column of the glyph and 16 is already outside. Item -1 asks for the header
  // as 0 does, and the glyph's own corner misses when the item is asked, whose icon is elsewhere.
  const Case cases[] = {
      {15, 15, 1, 0, 1}, {16, 15, 1, 0, 0}, {5, 5, 1, -1, 1}, {60, 50, 1, 1, 1},
      {15, 15, 1, 1, 0}, {15, 15, 0, 0, 0}, {15, 15, 2, 0, 0}, {60, 50, 1, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list_.IsPointOnRowIcon(c.x, c.y, c.group, c.item), c.expected)
        << c.x << "," << c.y << " on " << c.group << "/" << c.item;
  // An item that was never painted has an all-zero icon place. Since edges count as inside, it
  // still holds exactly one point, 0, 0.
  list_.AddItem(1, "never painted");
  EXPECT_EQ(list_.IsPointOnRowIcon(0, 0, 1, 2), 1);
  EXPECT_EQ(list_.IsPointOnRowIcon(1, 0, 1, 2), 0);

  // The routine passed along with 0 is not taken over: calling the stored one still raises
  // clicked, so the first routine is in place.
  list_.SetIconClickHandler(0, [](int, int) {});
  EXPECT_EQ(list_.IsPointOnRowIcon(15, 15, 1, 0), 0);
  list_.handlers().icon(1, 1);
  EXPECT_EQ(clicked, 1) << "turning icon clicks off keeps the routine";
}

// An appended badge replaces a lone blank, while an explicit position inserts beside it. A badge
// counts as blank by its empty picture, even with a tip, so the second empty one replaces the
// first and only "b" is left.
TEST_F(ListTest, BadgesTakeTheBlankPlaceOrAreInserted) {
  struct Step {
    Bytes picture;
    std::string tip;
    int position;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> tips;  // the badges' tips after the steps, "-" = the blank
  };
  const Case cases[] = {
      {"one appended replaces the blank", {{"p", "a", -1}}, {"a"}},
      {"two appended", {{"p", "a", -1}, {"q", "b", -1}}, {"a", "b"}},
      {"an empty picture appended stays in the blank place", {{"", "a", -1}, {"", "b", -1}}, {"b"}},
      {"inserted at 1 in front of the blank", {{"p", "a", 1}}, {"a", "-"}},
      {"inserted at length + 1", {{"p", "a", 2}}, {"-", "a"}},
      {"position 0 adds nothing", {{"p", "a", 0}}, {"-"}},
      {"beyond length + 1 adds nothing", {{"p", "a", 3}}, {"-"}},
  };
  for (const Case& c : cases) {
    GroupList list;
    list.Create();
    list.AddGroup("g");
    list.AddItem(1, "i");
    // The answer is 1 even for positions 0 and 3, where nothing is added: it tells that the item
    // exists, not that a badge was stored.
    for (const Step& s : c.steps) EXPECT_EQ(list.AddItemBadge(1, 1, s.picture, s.tip, s.position), 1) << c.what;
    std::vector<std::string> tips;
    // The dash needs both parts empty, so a badge with a tip but no picture still shows its tip.
    for (const Badge& b : list.Item(1, 1)->badges) tips.push_back(b.tip.empty() && b.picture.empty() ? "-" : b.tip);
    EXPECT_EQ(tips, c.tips) << c.what;
  }
  Fill({1});
  EXPECT_EQ(list_.AddItemBadge(1, 2, "p", "a"), 0);
  EXPECT_EQ(list_.AddItemBadge(2, 1, "p", "a"), 0);
  EXPECT_EQ(list_.AddItemBadge(1, 0, "p", "a"), 0) << "a header has no badges";
}

TEST(Badges, StandInARowAlongTheItemsBottomAndAreHitOnTheirEdges) {
  GroupList list;
  CreateOptions options;
  options.item_height = 50;
  list.Create(options);
  list.AddGroup("g");
  list.AddItem(1, "i");
  list.AddItem(1, "blank only");
  // The badges are placed from the item's rectangle, so it is set before any badge is added.
  list.Item(1, 1)->rect = Rect{3, 100, 200, 150};
  list.Item(1, 2)->rect = Rect{3, 150, 200, 200};
  list.AddItemBadge(1, 1, "p", "first");
  list.AddItemBadge(1, 1, "q", "second");
  list.LayoutItemBadges(1, 2);
  // 3 + trunc(0.7 x 50) + 6 = 44; the next 20 further; tops 150 - 20.
  EXPECT_EQ(list.Item(1, 1)->badges[0].rect, (Rect{44, 130, 63, 148}));
  EXPECT_EQ(list.Item(1, 1)->badges[1].rect, (Rect{64, 130, 83, 148}));
  struct Case {
    int item, x, y, expected;
  };
  // Each badge spans 19 by 18 at steps of 20, so x 63 is the last of the first badge and 64 the
  // first of the second, while y 149 lies just below both. Item 2 holds only its blank, which
  // stands at 200 - 20 = 180 and is hit like any other badge. Item 3 does not exist.
  const Case cases[] = {
      {1, 44, 130, 1}, {1, 63, 148, 1}, {1, 64, 148, 2}, {1, 83, 130, 2},
      {1, 84, 130, 0}, {1, 50, 149, 0}, {2, 44, 180, 1}, {3, 44, 130, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list.HitTestItemBadge(1, c.item, c.x, c.y), c.expected) << c.item << ": " << c.x << "," << c.y;
  EXPECT_EQ(list.Item(1, 2)->badges[0].tip, "") << "the blank badge of an item has no tip";
}

TEST_F(ListTest, DockedElementWidthIsTheHoldersLaidOutWidth) {
  Fill({1});
  list_.SetAutoRedraw(false);  // added, not laid out
  // "a" takes the blank's place as element 1 and "b" becomes element 2, the one docked below.
  list_.AddElement(1, 1, 1, Element("a", 20, 10));
  list_.AddElement(1, 1, 1, Element("b", 30, 10));
  list_.SetElementAlignment({1, 1, 1, 2}, kSecondLineRight, {}, false);
  EXPECT_EQ(list_.DockedElementWidth(1, 1, 1, kSecondLineRight), 0) << "held, but not laid out";
  EXPECT_EQ(list_.DockedElementWidth(1, 1, 1, kFirstLineLeft), 0) << "free";
  // Only this call gives the elements their rectangles; the same question that answered 0 above
  // now answers the 30 that "b" was made with.
  list_.LayoutRowElements(1, 1, std::nullopt);
  EXPECT_EQ(list_.DockedElementWidth(1, 1, 1, kSecondLineRight), 30);
  EXPECT_EQ(list_.DockedElementWidth(1, 1, 2, kSecondLineRight), 0) << "no such item";
  EXPECT_EQ(list_.DockedElementWidth(2, 1, 1, kSecondLineRight), 0) << "no such column";
  // Only two elements exist, so a dock naming element 9 must count as having no holder.
  list_.Item(1, 1)->elements.docks.second_left = 9;
  EXPECT_EQ(list_.DockedElementWidth(1, 1, 1, kSecondLineLeft), 0) << "a holder that is not there";
}

}  // namespace
}  // namespace controls::grouplist::testing
