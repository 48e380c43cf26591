/*
 * Exercises the element side of the grouped list: adding, restyling, docking, querying and
 * removing the small elements of rows and cells. Expected values are read from the list's own
 * records, while a recording view tells which rows were drawn alone and how often the whole list
 * was repainted, and a picture source counts the grey copies made. Those records run on through a
 * test, so the view is reset just before the calls whose drawing is checked. Addresses read
 * column, group, item, element; item 0 is a header, and element 0 stands for a whole list in the
 * setters.
 */
#include <gtest/gtest.h>

#include "controls/grouplist/grouplist_test_support.hpp"

namespace controls::grouplist::testing {
namespace {

using Rows = std::vector<std::pair<int, int>>;

// A record that is not present reads as "-", so a blank entry can be told from an element with
// empty text, and one comparison checks order and count together.
std::vector<std::string> Texts(const ElementLine& line) {
  std::vector<std::string> texts;
  for (const ElementRecord& e : line.elements) texts.push_back(e.present ? e.text : "-");
  return texts;
}

// Leaves pictures 2 to 4 not given, which makes the first picture stand in for them; an empty
// picture gives the element that AddElement refuses.
NewElement PictureElement(const Bytes& picture) {
  NewElement given;
  given.style = kPicture;
  given.picture = picture;
  return given;
}

TEST_F(ListTest, AddElementFillsTheBlankThenAppends) {
  Fill({1});
  // A reference into the item's record, so it shows every later change to the line. It would
  // dangle if groups or items were added while it is in use.
  const ElementLine& own = list_.Item(1, 1)->elements;
  EXPECT_EQ(Texts(own), (std::vector<std::string>{"-"}));
  EXPECT_EQ(list_.AddElement(1, 1, 1, Element("a")), 1);
  EXPECT_EQ(Texts(own), (std::vector<std::string>{"a"})) << "the blank is filled";
  EXPECT_EQ(list_.AddElement(1, 1, 1, Element("b")), 1);
  EXPECT_EQ(Texts(own), (std::vector<std::string>{"a", "b"}));
  // Element 0 removes the whole list. What remains is a list of no entries, not a new blank, so
  // the next add has nothing to fill.
  list_.RemoveElement({1, 1, 1, 0});
  EXPECT_EQ(own.count(), 0);
  EXPECT_EQ(list_.AddElement(1, 1, 1, Element("c")), 1);
  EXPECT_EQ(Texts(own), (std::vector<std::string>{"c"})) << "an empty list gets its first at index 1";

  struct Case {
    const char* what;
    int column, group, item;
    NewElement given;
  };
  // One group, one item and one column exist, so item 2 and column 2 are the first ones past the
  // end. Item -1 is refused here, although the setters and queries take a negative item as the
  // header.
  const Case refused[] = {
      {"item -1", 1, 1, -1, Element("x")},
      {"an item beyond the count", 1, 1, 2, Element("x")},
      {"group 0", 1, 0, 0, Element("x")},
      {"column 0", 0, 1, 0, Element("x")},
      {"a column beyond the count", 2, 1, 0, Element("x")},
      {"a picture element without a picture", 1, 1, 0, PictureElement("")},
  };
  view_.Reset();
  for (const Case& c : refused) EXPECT_EQ(list_.AddElement(c.column, c.group, c.item, c.given), 0) << c.what;
  // Several refused cases name item 0 of group 1. The header's blank would have been filled if one
  // of them had got through.
  EXPECT_EQ(Texts(list_.Group(1)->elements), (std::vector<std::string>{"-"}));
  EXPECT_EQ(view_.rows, Rows{});
}

TEST_F(ListTest, ANewElementsStartingValues) {
  Fill({1}, true);
  // Colours can be written to an entry that is not present yet; filling it must then set the
  // accent and greyed-text defaults without touching this text colour.
  list_.SetElementColours({1, 1, 1, 1}, {}, 0x112233);  // on the blank entry
  view_.Reset();
  NewElement given = Element("a");
  given.tag = "tag";
  given.multi_line = 1;
  EXPECT_EQ(list_.AddElement(1, 1, 1, given), 1);
  const ElementRecord& e = list_.Item(1, 1)->elements.elements[0];
  EXPECT_TRUE(e.present);
  EXPECT_EQ(e.accent, 0xDDCA22);
  EXPECT_EQ(e.greyed_text_colour, 0x606060);
  EXPECT_EQ(e.text_colour, 0x112233) << "the blank's text colour stays";
  EXPECT_TRUE(e.hover_highlight);
  EXPECT_EQ(e.alignment, 0);
  EXPECT_TRUE(e.multi_line);
  EXPECT_EQ(e.tag, "tag");
  EXPECT_TRUE(e.grey_icon.empty()) << "no icon, no grey copy";
  EXPECT_EQ(pictures_.made, 0u);
  // The second add appends instead of filling, and its icon is the first picture to need a grey
  // copy, hence id 1.
  given.icon = "icon";
  list_.AddElement(1, 1, 1, given);
  EXPECT_EQ(list_.Item(1, 1)->elements.elements[1].grey_icon, PictureId{1});
  EXPECT_EQ(view_.rows, (Rows{{1, 1}, {1, 1}})) << "each add draws its row";
}

// Works on lists of its own with no view or picture source, so the client size and the order of
// the calls are fixed here and not by the fixture.
TEST(Elements, SizesNotGivenComeFromTheirContainer) {
  GroupList list;
  list.Create();
  list.SetClientSize(300, 200);
  list.AddGroup("g", 1);
  list.AddItem(1, "i");
  list.AddColumn(50);
  list.AddColumn();
  // Switched off after the columns are in: their widths have been shared out by then, but the adds
  // below store no rectangles.
  list.SetAutoRedraw(false);  // sizes as added, before any layout
  struct Case {
    const char* what;
    int column, item;
    int width, height;
  };
  // Header (3, 3)-(297, 29), item (5, 29)-(297, 55); columns 1 and 3 of
  // (292 - 50) / 2 = 121.
  const Case cases[] = {
      {"a header", 1, 0, 295, 26},
      {"an item", 1, 1, 290, 26},
      {"a fixed column's cell", 2, 1, 44, 18},
      {"an automatic column's cell", 3, 0, 115, 18},
  };
  // A cell element is 6 narrower than its column and 8 lower than its row: 50 gives 44, 121 gives
  // 115, and 26 gives 18.
  for (const Case& c : cases) {
    // Column 1 is the row's own list. Column 2 is the first cell, at index 0 of the vector, hence
    // column - 2.
    const ElementLine* line = c.column == 1 ? (c.item ? &list.Item(1, 1)->elements : &list.Group(1)->elements)
                                            : &(c.item ? list.Item(1, 1)->cells : list.Group(1)->cells)[c.column - 2].elements;
    // Each case names a different list, so back() is still the blank here. The add fills that same
    // record, which makes the two rectangles comparable.
    const Rect before = line->elements.back().rect;  // the blank's, as the last layout left it
    ASSERT_EQ(list.AddElement(c.column, 1, c.item, {}), 1) << c.what;
    const ElementRecord& e = line->elements.back();
    EXPECT_EQ(e.width, c.width) << c.what;
    EXPECT_EQ(e.height, c.height) << c.what;
    EXPECT_TRUE(e.auto_width && e.auto_height) << c.what;
    EXPECT_EQ(e.rect, before) << c.what << ": not laid out with auto redraw off";
  }
  GroupList fresh;
  fresh.Create();
  // With redraw off before the column exists, no layout gives the column a width. It is still 0,
  // and 0 less the 6 of a cell leaves -6.
  fresh.SetAutoRedraw(false);
  fresh.AddGroup("g");
  fresh.AddColumn();
  fresh.AddElement(2, 1, 0, {});
  EXPECT_EQ(fresh.Group(1)->cells[0].elements.elements[0].width, -6) << "a column not yet shared out";
}

TEST_F(ListTest, PictureElementsKeepFourPicturesAndHeadersCutANineGrid) {
  list_.AddColumn();
  Fill({1});
  NewElement given = PictureElement("n");
  given.picture3 = "p";
  ASSERT_EQ(list_.AddElement(1, 1, 0, given), 1);
  ASSERT_EQ(list_.AddElement(1, 1, 1, given), 1);
  ASSERT_EQ(list_.AddElement(2, 1, 0, given), 1);
  // Slots 2 and 4 were not given and repeat the first picture; slot 3 keeps its own.
  const std::array<Bytes, 4> expected{"n", "n", "p", "n"};
  EXPECT_EQ(list_.Group(1)->elements.elements[0].pictures, expected);
  // The same element goes to a header, an item and a header's cell, and the header's own list is
  // the one that loads the nine grid.
  EXPECT_TRUE(list_.Group(1)->elements.elements[0].nine_grid_loaded);
  EXPECT_EQ(list_.Item(1, 1)->elements.elements[0].pictures, expected);
  EXPECT_FALSE(list_.Item(1, 1)->elements.elements[0].nine_grid_loaded);
  EXPECT_FALSE(list_.Group(1)->cells[0].elements.elements[0].nine_grid_loaded);
}

// Rows in display order are header 1, item 1/1, header 2, item 2/1 and item 2/2: five rows of four
// elements, twenty in all.
class ElementSetters : public ListTest {
 protected:
  // Two columns; groups of 1 and 2 items; every own list and cell holds
  // elements "a" and "b".
  ElementSetters() {
    list_.AddColumn();
    Fill({1, 2}, true);
    // Item 0 takes in the header. In each list "a" fills the blank and "b" is appended, which
    // leaves exactly two elements.
    for (int g = 1; g <= 2; ++g)
      for (int i = 0; i <= list_.ItemCount(g); ++i)
        for (int c = 1; c <= 2; ++c)
          for (const char* t : {"a", "b"}) list_.AddElement(c, g, i, Element(t, 10, 10));
    view_.Reset();
  }

  // The greyed flags of every element in the list, row by row: own list, then cell.
  std::string GreyedMap() const {
    // Each row gives four characters and a space. The answer is compared with 1, so an element
    // that does not exist (-1) would read as '.' too.
    std::string map;
    for (int g = 1; g <= list_.GroupCount(); ++g) {
      for (int i = 0; i <= list_.ItemCount(g); ++i) {
        for (int c = 1; c <= 2; ++c)
          for (int e = 1; e <= 2; ++e) map += list_.IsElementGreyed({c, g, i, e}) == 1 ? 'x' : '.';
        map += ' ';
      }
    }
    return map;
  }
};

TEST_F(ElementSetters, TheAddressPicksTheElements) {
  struct Case {
    const char* what;
    ElementAddress address;
    int result;
    const char* greyed;  // per row: own a, b, cell a, b
    int lists;           // full repaints
    Rows rows;           // rows drawn alone
  };
  // With every group addressed, the item is ignored and element 7, past the end of each cell,
  // reaches both elements. In a single list an element past the end is refused instead, as {1, 1,
  // 1, 3} shows.
  const Case cases[] = {
      {"one element of a header", {1, 2, 0, 2}, 1, ".... .... .x.. .... .... ", 0, {{2, 0}}},
      {"every element of an item", {1, 2, 2, 0}, 1, ".... .... .... .... xx.. ", 0, {{2, 2}}},
      {"a negative item is the header", {2, 1, -1, 1}, 1, "..x. .... .... .... .... ", 0, {{1, 0}}},
      {"column 2 of every group", {2, 0, 5, 7}, 1, "..xx ..xx ..xx ..xx ..xx ", 1, {}},
      {"column 1 of every group", {1, 0, 0, 0}, 0, ".... .... .... .... .... ", 0, {}},
      {"an element beyond the list", {1, 1, 1, 3}, 0, ".... .... .... .... .... ", 0, {}},
      {"an item beyond the group", {1, 1, 2, 1}, 0, ".... .... .... .... .... ", 0, {}},
      {"a column beyond the count", {3, 0, 0, 0}, 0, ".... .... .... .... .... ", 0, {}},
  };
  for (const Case& c : cases) {
    // Each case greys a copy of the list that has a view of its own. The copy is swapped into
    // list_ because GreyedMap reads that member.
    GroupList list = list_;
    RecordingView view;
    list.SetView(&view);
    std::swap(list, list_);
    EXPECT_EQ(list_.SetElementGreyed(c.address), c.result) << c.what;
    EXPECT_EQ(GreyedMap(), c.greyed) << c.what;
    EXPECT_EQ(view.lists, c.lists) << c.what;
    EXPECT_EQ(view.rows, c.rows) << c.what;
    // Puts the ungreyed list back for the next case, and does so before the local view goes out of
    // scope, so list_ does not keep a pointer to it.
    std::swap(list, list_);
  }
  // Greys both elements of the item, then clears the second with flag 0; "x..." shows that the
  // flag works per element and in both directions.
  list_.SetElementGreyed({1, 1, 1, 0});
  list_.SetElementGreyed({1, 1, 1, 2}, 0);
  EXPECT_EQ(GreyedMap(), ".... x... .... .... .... ");
}

TEST_F(ElementSetters, EachSetterChangesOnlyItsFields) {
  const ElementAddress a{1, 1, 1, 1};
  list_.SetElementColours(a, {}, 0x0000FF);
  EXPECT_EQ(list_.GetElementTextColour(a), 0x0000FF);
  EXPECT_EQ(list_.GetElementAccentColour(a), 0xDDCA22);
  EXPECT_EQ(list_.Item(1, 1)->elements.elements[0].greyed_text_colour, 0x606060);

  // An empty optional means "not given" and leaves the text alone. Bytes("") further down is a
  // given value and does replace the icon.
  list_.SetElementContent(a, {}, Bytes("icon"));
  EXPECT_EQ(list_.Item(1, 1)->elements.elements[0].grey_icon, PictureId{1});
  list_.SetElementContent(a, std::string("new"), Bytes(""));
  // Filled beforehand so that the empty result proves the query wrote to it.
  Bytes icon = "untouched";
  EXPECT_EQ(list_.GetElementContent(a, &icon), "new");
  EXPECT_EQ(icon, "");
  EXPECT_EQ(list_.Item(1, 1)->elements.elements[0].grey_icon, PictureId{1}) << "an empty icon keeps the grey copy";
  view_.Reset();
  EXPECT_EQ(list_.SetElementContent(a), 1);
  EXPECT_EQ(list_.GetElementContent(a), "new");
  EXPECT_EQ(view_.rows, (Rows{{1, 1}})) << "nothing given still draws the row";
  EXPECT_EQ(pictures_.made, 1u);
  // Two elements in the cell of each of five rows make ten copies, taking the count from 1 to 11.
  // Copies are made per element even though the icon is the same.
  list_.SetElementContent({2, 0, 0, 0}, {}, Bytes("icon"));
  EXPECT_EQ(pictures_.made, 11u) << "a grey copy for each of the ten cell elements";

  EXPECT_EQ(list_.SetElementStyle(a, kPicture, "n", {}, Bytes("p")), 1);
  // The setters change the record in place, so this reference shows the outcome of each later
  // call.
  const ElementRecord& e = list_.Item(1, 1)->elements.elements[0];
  EXPECT_EQ(e.pictures, (std::array<Bytes, 4>{"n", "n", "p", "n"}));
  EXPECT_EQ(list_.SetElementStyle(a, kButton, "other"), 1);
  EXPECT_EQ(e.style, kButton);
  EXPECT_EQ(e.pictures[0], "n") << "another style leaves the pictures";
  // The picture style needs a picture, and the refusal comes before anything is written: the style
  // stays kButton.
  EXPECT_EQ(list_.SetElementStyle(a, kPicture, ""), 0);
  EXPECT_EQ(e.style, kButton);
  EXPECT_FALSE(e.nine_grid_loaded);
  list_.SetElementStyle({1, 1, 0, 1}, kPicture, "n");
  EXPECT_TRUE(list_.Group(1)->elements.elements[0].nine_grid_loaded) << "a header's own picture element";
}

TEST_F(ElementSetters, DockPlacesHaveOneHolderWithALaidOutWidth) {
  // Docks hold the 1-based index of the element in that place, 0 when it is free; the element's
  // own alignment field is stored separately.
  const ElementLine& line = list_.Item(1, 1)->elements;
  // Laid out: both 10 wide.
  EXPECT_EQ(list_.SetElementAlignment({1, 1, 1, 1}, kFirstLineLeft), 1);
  EXPECT_EQ(line.docks.first_left, 1);
  // The result is 1 because the address was good. Whether the element got the place shows in its
  // alignment and in the docks, not in the return value.
  EXPECT_EQ(list_.SetElementAlignment({1, 1, 1, 2}, kFirstLineLeft), 1) << "refused quietly";
  EXPECT_EQ(line.elements[1].alignment, 0);
  EXPECT_EQ(line.docks.first_left, 1);

  EXPECT_EQ(list_.SetElementAlignment({1, 1, 1, 1}, kFirstLineRight), 1);
  EXPECT_EQ(line.elements[0].alignment, kFirstLineRight);
  EXPECT_EQ(line.docks.first_right, 1);
  EXPECT_EQ(line.docks.first_left, 0) << "the element gives up the place it held";
  // Works now because element 1 gave up the left place when it moved to the right one; before that
  // the same call left element 2 undocked.
  EXPECT_EQ(list_.SetElementAlignment({1, 1, 1, 2}, kFirstLineLeft), 1);
  EXPECT_EQ(line.docks.first_left, 2);

  // Alignment 1 is outside the dock places 3 to 6, so it is stored and the held place becomes
  // free.
  EXPECT_EQ(list_.SetElementAlignment({1, 1, 1, 2}, 1), 1);
  EXPECT_EQ(line.elements[1].alignment, 1);
  EXPECT_EQ(line.docks.first_left, 0);
  // The alignment field and the docks can differ after this call: the field still says
  // kFirstLineRight while nobody holds that place. Code that needs the holder must read the docks.
  EXPECT_EQ(list_.SetElementAlignment({1, 1, 1, 1}), 1) << "no alignment: only the place is given up";
  EXPECT_EQ(line.elements[0].alignment, kFirstLineRight);
  EXPECT_EQ(line.docks.first_right, 0);
}

TEST_F(ElementSetters, AWholeListDocksWhileTheHolderHasNoWidth) {
  // Not laid out: every element in turn takes the place.
  list_.SetAutoRedraw(false);
  list_.AddElement(1, 2, 1, Element("c", 10, 10));
  // Throws away the elements laid out by the fixture. The three added next have empty rectangles,
  // so a holder among them has no width to defend its place with.
  list_.RemoveElement({1, 2, 1, 0});
  for (const char* t : {"a", "b", "c"}) list_.AddElement(1, 2, 1, Element(t, 10, 10));
  const ElementLine& fresh = list_.Item(2, 1)->elements;
  view_.Reset();
  EXPECT_EQ(list_.SetElementAlignment({1, 2, 1, 0}, kSecondLineLeft, 2, false), 1);
  // Elements 1, 2 and 3 take the place in turn and the last one keeps it. The first two are
  // displaced but keep their alignment value, as the loop below checks.
  EXPECT_EQ(fresh.docks.second_left, 3);
  EXPECT_EQ(fresh.alignment, 2) << "the list alignment of a whole list";
  for (const ElementRecord& e : fresh.elements) EXPECT_EQ(e.alignment, kSecondLineLeft);
  EXPECT_EQ(view_.lists + view_.rows.size(), 0u) << "relayout 0 draws nothing";
  EXPECT_EQ(fresh.elements[0].rect, Rect{});

  // Laid out: the first holder keeps the place against the others.
  const ElementLine& laid = list_.Item(2, 2)->elements;
  // This item was laid out by the fixture, so element 1 is 10 wide once it holds the place and
  // element 2 is turned away. The row is drawn although auto redraw is still off.
  EXPECT_EQ(list_.SetElementAlignment({1, 2, 2, 0}, kSecondLineRight), 1);
  EXPECT_EQ(laid.docks.second_right, 1);
  EXPECT_EQ(laid.elements[1].alignment, 0);
  EXPECT_EQ(view_.rows, (Rows{{2, 2}}));
  // Passes a list alignment of 1 for a single element; that value is dropped because it applies to
  // whole lists.
  EXPECT_EQ(list_.SetElementAlignment({1, 2, 2, 2}, {}, 1), 1);
  EXPECT_EQ(laid.alignment, 0) << "one element leaves the list alignment";
}

TEST_F(ElementSetters, EveryGroupsCellsAreDockedRowByRow) {
  view_.Reset();
  // Each of the five cells has its own docks, so the place is contested within a row and not
  // between rows. The change ends in one full repaint, not five row repaints.
  EXPECT_EQ(list_.SetElementAlignment({2, 0, 0, 0}, kFirstLineRight), 1);
  for (int g = 1; g <= 2; ++g) {
    for (int i = 0; i <= list_.ItemCount(g); ++i) {
      const CellRecord& cell = i == 0 ? list_.Group(g)->cells[0] : list_.Item(g, i)->cells[0];
      // Each row's own holder: the first, laid out by the layout that follows.
      EXPECT_EQ(cell.elements.docks.first_right, 1) << g << "/" << i;
      EXPECT_EQ(cell.elements.elements[1].alignment, 0) << g << "/" << i;
    }
  }
  EXPECT_EQ(view_.lists, 1);
}

TEST_F(ElementSetters, QueriesAnswerNeutrallyForAddressesThatDoNotExist) {
  // Covers both ends of each range, then a column addressed across every group. Element 0 is
  // refused as well, since a query has to name one element.
  const ElementAddress bad[] = {{0, 1, 0, 1}, {3, 1, 0, 1}, {1, 0, 0, 1}, {1, 3, 0, 1},
                                {1, 1, 2, 1}, {1, 1, 0, 0}, {1, 1, 0, 3}, {2, 0, 0, 1}};
  for (const ElementAddress& a : bad) {
    Bytes icon = "kept";
    EXPECT_EQ(list_.GetElementContent(a, &icon), "");
    EXPECT_EQ(icon, "kept");
    EXPECT_EQ(list_.IsElementGreyed(a), -1);
    EXPECT_EQ(list_.GetElementAccentColour(a), -1);
    EXPECT_EQ(list_.GetElementTextColour(a), -1);
    EXPECT_EQ(list_.GetElementTagText(a), "");
  }
  // This element exists but has no tag, so it answers just like a bad address; the empty text
  // alone does not tell the two apart.
  EXPECT_EQ(list_.GetElementTagText({1, 1, 0, 1}), "");
  EXPECT_EQ(list_.GetElementContent({2, 2, 2, 2}), "b");
  EXPECT_EQ(list_.GetElementContent({2, 2, -1, 1}), "a") << "a negative item is the header";
  // Any non-zero flag counts as greyed: 7 goes in and 1 comes back.
  list_.SetElementGreyed({1, 1, 0, 1}, 7);
  EXPECT_EQ(list_.IsElementGreyed({1, 1, 0, 1}), 1);
}

TEST_F(ElementSetters, HoverHighlightNeedsAValue) {
  // Group 0 with column 2 walks the cells of all five rows, and element 2 narrows the change to
  // the second element of each.
  list_.SetElementHoverHighlight({2, 0, 0, 2}, 0);
  for (int g = 1; g <= 2; ++g) {
    for (int i = 0; i <= list_.ItemCount(g); ++i) {
      const ElementLine& cell = (i == 0 ? list_.Group(g)->cells : list_.Item(g, i)->cells)[0].elements;
      EXPECT_TRUE(cell.elements[0].hover_highlight);
      EXPECT_FALSE(cell.elements[1].hover_highlight) << g << "/" << i;
    }
  }
  list_.SetElementHoverHighlight({1, 1, 1, 0}, {});
  EXPECT_TRUE(list_.Item(1, 1)->elements.elements[0].hover_highlight) << "no value changes nothing";
  list_.SetElementHoverHighlight({1, 1, 1, 0}, 0);
  EXPECT_FALSE(list_.Item(1, 1)->elements.elements[0].hover_highlight);
  EXPECT_FALSE(list_.Item(1, 1)->elements.elements[1].hover_highlight);
  // The setter returns nothing, so the unchanged flags are the only sign that element 3 of a
  // two-element list was ignored.
  list_.SetElementHoverHighlight({1, 1, 1, 3}, 1);
  EXPECT_FALSE(list_.Item(1, 1)->elements.elements[0].hover_highlight) << "beyond the list";
}

TEST_F(ElementSetters, RemovingElementsKeepsDocksAndMarksOnTheElementsThatStay) {
  // Sets up four elements with 2 and 4 docked, 3 hot and 2 pressed. Removing element 2 then has to
  // free one place, renumber the other from 4 to 3, move the hot mark from 3 to 2 and drop the
  // pressed mark.
  list_.AddElement(1, 1, 1, Element("c", 10, 10));
  list_.AddElement(1, 1, 1, Element("d", 10, 10));
  list_.SetElementAlignment({1, 1, 1, 2}, kFirstLineLeft);
  list_.SetElementAlignment({1, 1, 1, 4}, kSecondLineRight);
  list_.SetHotElement({1, 1, 1, 3});
  list_.SetPressedElement({1, 1, 1, 2});
  const ElementLine& line = list_.Item(1, 1)->elements;
  view_.Reset();
  EXPECT_EQ(list_.RemoveElement({1, 1, 1, 2}), 1);
  EXPECT_EQ(Texts(line), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(line.docks.first_left, 0);
  EXPECT_EQ(line.docks.second_right, 3) << "the holder moved up a place";
  EXPECT_EQ(list_.hot_element(), (ElementRef{1, 1, 1, 2})) << "\"c\" is hot still";
  EXPECT_TRUE(line.elements[1].hot);
  EXPECT_TRUE(list_.pressed_element().none());
  EXPECT_EQ(view_.rows, (Rows{{1, 1}}));
  // Re-laid: "d" follows "c" now.
  EXPECT_EQ(line.elements[1].rect.right + 3, line.elements[2].rect.left);

  // Removal reads an element past the end as the whole list, where the setters refuse it. A stale
  // index therefore empties the list.
  EXPECT_EQ(list_.RemoveElement({1, 1, 1, 9}), 1) << "beyond the count: all of them";
  EXPECT_EQ(line.count(), 0);
  EXPECT_EQ(line.docks.second_right, 0);
  EXPECT_TRUE(list_.hot_element().none());
  EXPECT_EQ(list_.RemoveElement({1, 1, 0, 0}), 1);
  EXPECT_EQ(list_.Group(1)->elements.count(), 0);
  // Removal has no form for every group: {2, 0, 0, 1} is refused, and the cell checked below keeps
  // its two elements.
  const ElementAddress refused[] = {{0, 1, 0, 1}, {2, 0, 0, 1}, {1, 3, 0, 1}, {1, 1, 2, 1}};
  for (const ElementAddress& a : refused) EXPECT_EQ(list_.RemoveElement(a), 0);
  EXPECT_EQ(list_.Group(2)->cells[0].elements.count(), 2);
}

}  // namespace
}  // namespace controls::grouplist::testing
