/*
 * Exercises how a group list is created, filled, changed and copied, reading the result back
 * through its accessors. Groups, items and columns are numbered from 1, and item 0 stands for the
 * group's header wherever a row is named. A refused group or item add answers -1 and a refused
 * column 0, and the row counts show that nothing was added. Table-driven tests mostly build a
 * fresh list per case, so no case depends on an earlier one; the item position test instead runs
 * its cases in order on one list.
 */
#include <gtest/gtest.h>

#include "controls/grouplist/grouplist_test_support.hpp"

namespace controls::grouplist::testing {
namespace {

// Pins the values Create gives without options, then a list whose options override some of them.
// The column exists only after Create, so ColumnCount goes from 0 to 1.
TEST(GroupListCreate, DefaultsAndGivenOptions) {
  GroupList plain;
  EXPECT_EQ(plain.ColumnCount(), 0) << "no column before creation";
  ASSERT_TRUE(plain.Create());
  EXPECT_EQ(plain.GetGroupHeaderHeight(), 26);
  EXPECT_EQ(plain.GetItemHeight(), 26);
  EXPECT_EQ(plain.options().background, -1);
  EXPECT_EQ(plain.options().background_alpha, 0);
  EXPECT_EQ(plain.options().border, 1);
  EXPECT_EQ(plain.options().hover_alpha, 60);
  EXPECT_EQ(plain.options().press_alpha, 120);
  EXPECT_EQ(plain.options().horizontal_margin, 3);
  EXPECT_EQ(plain.item_font().title_colour, 0);
  EXPECT_EQ(plain.item_font().second_line_colour, 0x808080);
  EXPECT_TRUE(plain.auto_redraw());
  ASSERT_EQ(plain.ColumnCount(), 1);
  EXPECT_TRUE(plain.columns()[0].auto_width);

  // Only the item height is raised, to 50; the header height must stay 26, since the two are set
  // apart from each other.
  GroupList chosen;
  CreateOptions options;
  options.item_height = 50;
  options.background = 0x102030;
  options.background_alpha = 255;
  options.second_line_colour = 0x0000FF;
  ASSERT_TRUE(chosen.Create(options));
  EXPECT_EQ(chosen.GetItemHeight(), 50);
  EXPECT_EQ(chosen.GetGroupHeaderHeight(), 26);
  EXPECT_EQ(chosen.options().background, 0x102030);
  EXPECT_EQ(chosen.item_font().second_line_colour, 0x0000FF);

  // The group and the different item height are there to expose a second Create that does part of
  // its work: the answer is false, the height stays 50 and not 10, and the group survives.
  chosen.AddGroup("a");
  options.item_height = 10;
  EXPECT_FALSE(chosen.Create(options)) << "a created list is not created again";
  EXPECT_EQ(chosen.GetItemHeight(), 50);
  EXPECT_EQ(chosen.GroupCount(), 1);
}

// With two groups, valid positions are 1 to 3 and -1 for the end. Position 3 is count + 1 and so
// appends, while 4 would leave a gap and is refused, as are 0 and -2.
TEST_F(ListTest, AddGroupPositions) {
  struct Case {
    const char* what;
    int position;
    int expected;           // the answer
    const char* captions;   // the captions after it, in order
  };
  // Each case starts from groups "a", "b".
  const Case cases[] = {
      {"append", -1, 3, "abN"},
      {"count + 1 appends", 3, 3, "abN"},
      {"first place", 1, 1, "Nab"},
      {"between", 2, 2, "aNb"},
      {"count + 2", 4, -1, "ab"},
      {"zero", 0, -1, "ab"},
      {"below -1", -2, -1, "ab"},
  };
  for (const Case& c : cases) {
    GroupList list;
    list.Create();
    list.AddGroup("a");
    list.AddGroup("b");
    EXPECT_EQ(list.AddGroup("N", 0, c.position), c.expected) << c.what;
    std::string captions;
    // Joining the captions checks order and count at once: "aNb" is an insert between the two, and
    // "ab" proves that a refused add left no row behind.
    for (const GroupRecord& g : list.groups()) captions += g.caption;
    EXPECT_EQ(captions, c.captions) << c.what;
  }
}

TEST_F(ListTest, AddItemPositionsAndRefusals) {
  Fill({2});
  struct Case {
    const char* what;
    int group;
    int position;
    int expected;
  };
  // The order of the cases matters because they share one list. Position 4 must be tried while
  // group 1 still has two items, since after the append at 3 it would be count + 1 and accepted.
  const Case cases[] = {
      {"group 0", 0, -1, -1},
      {"group beyond the count", 2, -1, -1},
      {"position 0", 1, 0, -1},
      {"position count + 2", 1, 4, -1},
      {"position count + 1 appends", 1, 3, 3},
      {"first place", 1, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(list_.AddItem(c.group, "N", {}, {}, {}, c.position), c.expected) << c.what;
  // Two items from Fill and the two accepted adds make four: N, g1i1, g1i2, N. The four refusals
  // added none.
  ASSERT_EQ(list_.ItemCount(1), 4);
  EXPECT_EQ(list_.Item(1, 1)->title, "N");
  EXPECT_EQ(list_.Item(1, 2)->title, "g1i1");
  EXPECT_EQ(list_.Item(1, 4)->title, "N");
  // Counting the items of a group that does not exist answers 0 and is not an error.
  EXPECT_EQ(list_.ItemCount(0), 0);
  EXPECT_EQ(list_.ItemCount(2), 0);
}

// Column 1 is the row itself, so three columns give two cells in the header and in the item alike.
// Every element list checked here starts with one blank entry, so a count of 1 does not mean that
// an element was added.
TEST_F(ListTest, NewRowsHoldOneCellPerFurtherColumnAndOneBlankOfEachList) {
  list_.AddColumn();
  list_.AddColumn(40);
  ASSERT_EQ(list_.ColumnCount(), 3);
  list_.AddGroup("a");
  list_.AddItem(1, "t", "icon", {}, "second");
  const GroupRecord& g = *list_.Group(1);
  EXPECT_EQ(g.cells.size(), 2u);
  ASSERT_EQ(g.elements.count(), 1);
  EXPECT_FALSE(g.elements.elements[0].present);
  const ItemRecord& i = *list_.Item(1, 1);
  EXPECT_EQ(i.cells.size(), 2u);
  EXPECT_EQ(i.note, "") << "no note given";
  // The badge list starts with a blank too, told by its empty picture.
  ASSERT_EQ(i.badges.size(), 1u);
  EXPECT_TRUE(i.badges[0].picture.empty());
  ASSERT_EQ(i.cells[0].elements.count(), 1);
  EXPECT_EQ(i.cells[0].font_name, kDefaultFontName);
  EXPECT_EQ(i.cells[0].caption_line_alignment, 1);
}

// A new column must put a cell into every existing row at the same place, headers included.
// AddColumn answers 1 or 0 and not the new column's number.
TEST_F(ListTest, AddColumnPlacesAndWidths) {
  Fill({2, 1});
  // Tell the cells apart by caption: every row's cell k says "k".
  auto label = [this]() {
    // Item 0 is the header, so the loop starts there. Column c is cell c - 1, which is why column
    // 2 gets the caption "1".
    for (int g = 1; g <= list_.GroupCount(); ++g)
      for (int i = 0; i <= list_.ItemCount(g); ++i)
        for (int c = 2; c <= list_.ColumnCount(); ++c) list_.SetItem(g, i, std::to_string(c - 1), {}, {}, c);
  };
  EXPECT_EQ(list_.AddColumn(-1, 1), 0) << "column 1 is the row itself";
  EXPECT_EQ(list_.AddColumn(-1, 0), 0);
  EXPECT_EQ(list_.ColumnCount(), 1);
  EXPECT_TRUE(list_.Group(1)->cells.empty());

  EXPECT_EQ(list_.AddColumn(30, 2), 1) << "position 2 on a one-column list";
  EXPECT_EQ(list_.ColumnCount(), 2);
  label();
  EXPECT_EQ(list_.AddColumn(0, 2), 1) << "in front of the cell made before";
  // The insert moved the older cell from column 2 to column 3. Labelling again names them "1" and
  // "2" in their new order, so that the next insert can be judged by what stands on either side of
  // it.
  label();
  EXPECT_EQ(list_.AddColumn(-1, 3), 1) << "between the two cells";
  for (int g = 1; g <= 2; ++g) {
    for (int i = 0; i <= list_.ItemCount(g); ++i) {
      // A header keeps its cells in the group record and an item in its own. The size is asserted
      // first, because the texts below mean something only when all three cells are there.
      ASSERT_EQ((i == 0 ? list_.Group(g)->cells : list_.Item(g, i)->cells).size(), 3u);
      EXPECT_EQ(list_.GetItemText(g, i, 2), "1");
      EXPECT_EQ(list_.GetItemText(g, i, 3), "") << "the new cell is at cell index 2";
      EXPECT_EQ(list_.GetItemText(g, i, 4), "2");
    }
  }
  EXPECT_FALSE(list_.columns()[1].auto_width) << "width 0 is a fixed column";
  EXPECT_EQ(list_.columns()[1].width, 0);
  EXPECT_EQ(list_.AddColumn(-5, 99), 1) << "beyond the count appends";
  EXPECT_TRUE(list_.columns()[4].auto_width) << "a width below -1 is automatic";
  // The 30 wide column was made first and then pushed on by two inserts, from index 1 to 2 to 3.
  EXPECT_EQ(list_.columns()[3].width, 30);
}

// Switching auto redraw off silences the adds, while removals and clears still repaint.
// RemoveGroup has its own redraw argument, and false keeps it quiet in both settings.
TEST_F(ListTest, AutoRedrawGovernsTheAddsOnly) {
  struct Case {
    const char* what;
    std::function<void(GroupList&)> act;
    int repaints_off;  // lists and rows repainted with auto redraw off
    int repaints_on;
  };
  const Case cases[] = {
      {"add a group", [](GroupList& l) { l.AddGroup("x"); }, 0, 1},
      {"add an item", [](GroupList& l) { l.AddItem(1, "x"); }, 0, 1},
      {"add a column", [](GroupList& l) { l.AddColumn(); }, 0, 1},
      {"add an element", [](GroupList& l) { l.AddElement(1, 1, 0, {}); }, 0, 1},
      {"remove an item", [](GroupList& l) { l.RemoveItem(1, 1); }, 1, 1},
      {"remove a group without redraw", [](GroupList& l) { l.RemoveGroup(1, false); }, 0, 0},
      {"clear the items", [](GroupList& l) { l.ClearItems(1); }, 1, 1},
      {"clear the groups", [](GroupList& l) { l.ClearGroups(); }, 1, 1},
  };
  for (bool on : {false, true}) {
    for (const Case& c : cases) {
      GroupList list;
      list.Create();
      list.AddGroup("a");
      list.AddItem(1, "t");
      RecordingView view;
      // The view is attached after the group and item are in place, so the repaints counted come
      // from the act under test and not from the setup.
      list.SetView(&view);
      list.SetAutoRedraw(on);
      c.act(list);
      // Whole-list and single-row repaints are added up, so the test fixes how many there are and
      // not which kind is used.
      EXPECT_EQ(view.lists + static_cast<int>(view.rows.size()), on ? c.repaints_on : c.repaints_off)
          << c.what << (on ? " (auto redraw on)" : " (auto redraw off)");
    }
  }
}

// Hover, selection and the element marks are held as row numbers, so each insert or removal has to
// renumber them. Removing group 1, for example, must turn the hover at group 2, item 2 into group
// 1, item 2, which still reads "g2i2".
TEST_F(ListTest, RemovalsAndClearsLeaveMarksOnlyOnTheRowsTheyNamed) {
  // Groups g1..g3 of three items each; every mark names group 2 or 3 and
  // follows its row by title.
  struct Case {
    const char* what;
    std::function<void(GroupList&)> act;
    const char* hover;     // the hovered row's title after it, "" = none
    const char* selected;  // likewise
  };
  const Case cases[] = {
      {"remove the hovered group", [](GroupList& l) { l.RemoveGroup(2); }, "", "g3i1"},
      {"remove a group before both", [](GroupList& l) { l.RemoveGroup(1); }, "g2i2", "g3i1"},
      {"remove the selected item", [](GroupList& l) { l.RemoveItem(3, 1); }, "g2i2", ""},
      {"remove an item before the hovered one", [](GroupList& l) { l.RemoveItem(2, 1); }, "g2i2", "g3i1"},
      {"remove an item after the hovered one", [](GroupList& l) { l.RemoveItem(2, 3); }, "g2i2", "g3i1"},
      {"insert a group in the hovered one's place", [](GroupList& l) { l.AddGroup("new", 1, 2); }, "g2i2", "g3i1"},
      {"insert an item in the hovered one's place", [](GroupList& l) { l.AddItem(2, "new", {}, {}, {}, 2); },
       "g2i2", "g3i1"},
      {"clear the hovered group's items", [](GroupList& l) { l.ClearItems(2); }, "", "g3i1"},
      {"clear every group", [](GroupList& l) { l.ClearGroups(); }, "", ""},
  };
  // Group 0 means no mark. A mark that points past the rows gives "missing row", which equals no
  // expected title and so fails the case.
  auto title_at = [](const GroupList& l, int g, int i) -> std::string {
    if (g == 0) return "";
    const ItemRecord* item = l.Item(g, i);
    return item ? item->title : "missing row";
  };
  for (const Case& c : cases) {
    GroupList list;
    list.Create();
    for (int g = 1; g <= 3; ++g) {
      list.AddGroup("g" + std::to_string(g), 1);
      for (int i = 1; i <= 3; ++i) list.AddItem(g, "g" + std::to_string(g) + "i" + std::to_string(i));
    }
    list.SetHover(2, 2);
    list.SetSelection(3, 1);
    list.AddElement(1, 3, 1, NewElement{});
    // The references read column, group, item, element. The hot element is put on the selected
    // item and the pressed one on the hovered item, so each pair must move or vanish together.
    list.SetHotElement({1, 3, 1, 1});
    list.SetPressedElement({1, 2, 2, 1});
    c.act(list);
    EXPECT_EQ(title_at(list, list.hover_group(), list.hover_item()), c.hover) << c.what;
    EXPECT_EQ(title_at(list, list.selected_group(), list.selected_item()), c.selected) << c.what;
    const ElementRef hot = list.hot_element();
    EXPECT_EQ(title_at(list, hot.group, hot.item), c.selected) << c.what << ": the hot element sits on the selected row";
    const ElementRef pressed = list.pressed_element();
    EXPECT_EQ(title_at(list, pressed.group, pressed.item), c.hover) << c.what << ": the pressed one on the hovered row";
    // The row's own hovered flag must travel along with the numbers, since the painters read the
    // flag to choose the fill.
    if (list.hover_group() != 0) {
      EXPECT_TRUE(list.Item(list.hover_group(), list.hover_item())->hovered) << c.what;
    }
    int g = 0, i = 0;
    EXPECT_EQ(list.GetSelection(g, i), c.selected[0] ? 1 : 0) << c.what;
  }
}

// The copy is changed at each level, from titles, cells, elements and badges to items and columns,
// and then the source is read. Any storage shared between the two would show up there.
TEST_F(ListTest, ACopySharesNothingWithItsSource) {
  list_.AddColumn();
  Fill({2}, true);
  NewElement given = Element("e");
  given.icon = "icon";
  given.tag = "tag";
  // The element goes to column 2 of item 1 and takes the blank entry's number, so it is found as
  // element 1.
  list_.AddElement(2, 1, 1, given);
  list_.AddItemBadge(1, 1, "badge", "tip");
  GroupList copy = list_;
  copy.SetItem(1, 1, "changed", {}, std::string("other"), 1);
  copy.SetItem(1, 0, "header", {}, {}, 2);
  copy.SetElementContent({2, 1, 1, 1}, std::string("e2"), Bytes("icon2"));
  copy.AddItemBadge(1, 1, "b2", "tip2");
  copy.RemoveItem(1, 2);
  copy.AddColumn(10);

  EXPECT_EQ(list_.GetItemText(1, 1), "g1i1");
  EXPECT_EQ(list_.Item(1, 1)->icon, "");
  EXPECT_EQ(list_.GetItemText(1, 0, 2), "");
  Bytes icon;
  EXPECT_EQ(list_.GetElementContent({2, 1, 1, 1}, &icon), "e");
  EXPECT_EQ(icon, "icon");
  // The source's one badge had taken the blank's place; a second one here would be the copy's
  // "b2".
  EXPECT_EQ(list_.Item(1, 1)->badges.size(), 1u);
  EXPECT_EQ(list_.ItemCount(1), 2);
  EXPECT_EQ(list_.ColumnCount(), 2);
  EXPECT_EQ(list_.Group(1)->cells.size(), 1u);
  EXPECT_EQ(copy.GetItemText(1, 1), "changed");
}

}  // namespace
}  // namespace controls::grouplist::testing
