/*
 * Checks how a group list reads, changes, opens, greys and selects its rows, and how its fonts,
 * colours and group glyphs are set. The tests call the list directly, then look at the records it
 * holds and at what it asked its view to repaint: a count of whole-list repaints and a sequence of
 * group/item rows. Those recordings add up until Reset, so the place of a Reset decides which
 * calls an expectation covers. Groups, items and columns count from 1, and item 0 stands for the
 * group's header.
 */
#include <gtest/gtest.h>

#include "controls/grouplist/grouplist_test_support.hpp"

namespace controls::grouplist::testing {
namespace {

using Rows = std::vector<std::pair<int, int>>;

class Content : public ListTest {
 protected:
  Content() {
    // Two columns; group 1 of two items whose cell 1 says "c" + title.
    list_.AddColumn();
    Fill({2, 0});
    list_.SetItem(1, 0, {}, std::string("header second"));
    list_.SetItem(1, 0, std::string("hc"), {}, {}, 2);
    for (int i = 1; i <= 2; ++i) {
      list_.SetItem(1, i, {}, "second " + std::to_string(i), Bytes("icon"));
      list_.SetItem(1, i, "c" + std::to_string(i), std::string("cs"), {}, 2);
    }
    // Filling the list repaints too; dropping those recordings lets a test count from zero.
    view_.Reset();
  }
};

TEST_F(Content, TextsByRowAndColumn) {
  struct Case {
    const char* what;
    int group, item, column;
    const char* text;
    const char* second;
  };
  // Column 1 is the row's own text and column n is cell n - 1, so with two columns only 1 and 2
  // give text. A row or column that does not exist reads as an empty string, not as an error.
  const Case cases[] = {
      {"the header", 1, 0, 1, "g1", "header second"},
      {"the header's cell", 1, 0, 2, "hc", ""},
      {"an item", 1, 1, 1, "g1i1", "second 1"},
      {"an item's cell 1 is column 2", 1, 2, 2, "c2", "cs"},
      {"column 5 of two", 1, 1, 5, "", ""},
      {"column 3 of two", 1, 1, 3, "", ""},
      {"column 0", 1, 1, 0, "", ""},
      {"an item below 0", 1, -1, 1, "", ""},
      {"an item beyond the count", 1, 3, 1, "", ""},
      {"group 0", 0, 0, 1, "", ""},
      {"a group beyond the count", 3, 0, 1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list_.GetItemText(c.group, c.item, c.column), c.text) << c.what;
    EXPECT_EQ(list_.GetItemSubText(c.group, c.item, c.column), c.second) << c.what;
  }
  EXPECT_EQ(list_.GetItemText(1, 2), "g1i2") << "column 1 when not given";
}

TEST_F(Content, SetItemReplacesWhatIsGivenAndRepaintsWithoutLayout) {
  list_.Layout();
  const Rect header = list_.Group(1)->header;
  list_.SetClientSize(100, 100);  // a layout would move the rows now
  EXPECT_EQ(list_.SetItem(1, 1, {}, std::string("new second")), 1);
  EXPECT_EQ(list_.Item(1, 1)->title, "g1i1");
  EXPECT_EQ(list_.Item(1, 1)->second_line, "new second");
  EXPECT_EQ(list_.Item(1, 1)->icon, "icon");
  EXPECT_EQ(view_.lists, 1);
  EXPECT_EQ(list_.Group(1)->header, header);

  // Writing takes an item below 0 as the header, while reading one, as in the table above, gives
  // an empty text.
  EXPECT_EQ(list_.SetItem(1, -3, std::string("caption")), 1) << "item below 0 is the header";
  EXPECT_EQ(list_.Group(1)->caption, "caption");
  view_.Reset();
  struct Case {
    int group, item, column;
  };
  // Column 3 and column 0, an item past the end, and a group on either side of the range: each is
  // refused before anything is written or repainted.
  const Case refused[] = {{1, 1, 3}, {1, 1, 0}, {1, 3, 1}, {0, 0, 1}, {3, 0, 1}};
  for (const Case& c : refused) {
    EXPECT_EQ(list_.SetItem(c.group, c.item, std::string("x"), std::string("y"), Bytes("z"), c.column), 0)
        << c.group << "/" << c.item << " column " << c.column;
  }
  EXPECT_EQ(view_.lists, 0);
  EXPECT_EQ(list_.GetItemText(1, 1, 2), "c1");
}

TEST_F(Content, ExpandAndCollapseRepaintOnlyWhenTheyChangeSomething) {
  struct Case {
    const char* what;
    std::function<int(GroupList&)> act;
    int result;
    int repaints;
  };
  // The cases share one list and run in order: "expand it again" relies on the group the first
  // case left open. A call that finds the group already in the wanted state still returns 1; 0 is
  // kept for a group that does not exist.
  const Case cases[] = {
      {"expand a collapsed group", [](GroupList& l) { return l.ExpandGroup(1); }, 1, 1},
      {"expand it again", [](GroupList& l) { return l.ExpandGroup(1); }, 1, 0},
      {"collapse it", [](GroupList& l) { return l.CollapseGroup(1); }, 1, 1},
      {"collapse it again", [](GroupList& l) { return l.CollapseGroup(1); }, 1, 0},
      {"expand group 0", [](GroupList& l) { return l.ExpandGroup(0); }, 0, 0},
      {"collapse a group beyond the count", [](GroupList& l) { return l.CollapseGroup(3); }, 0, 0},
  };
  for (const Case& c : cases) {
    view_.Reset();
    EXPECT_EQ(c.act(list_), c.result) << c.what;
    EXPECT_EQ(view_.lists, c.repaints) << c.what;
  }
  EXPECT_EQ(list_.IsGroupExpanded(1), 0);
  list_.ExpandGroup(1);
  EXPECT_EQ(list_.IsGroupExpanded(1), 1);
  EXPECT_EQ(list_.IsGroupExpanded(0), 0);
  EXPECT_EQ(list_.IsGroupExpanded(3), 0);
}

TEST_F(Content, CollapsingDropsTheHoverOnTheGroupsItemsOnly) {
  struct Case {
    const char* what;
    int hover_group, hover_item, collapse;
    int after_group, after_item;
  };
  // The hover is dropped only if it is on an item of the group being collapsed. Item 2 of group 1
  // goes to 0/0, but the header 1/0 stays hovered because it remains visible.
  const Case cases[] = {
      {"over one of its items", 1, 2, 1, 0, 0},
      {"over its header", 1, 0, 1, 1, 0},
      {"over another group", 2, 0, 1, 2, 0},
  };
  for (const Case& c : cases) {
    // The case before left group 1 collapsed, and collapsing a closed group returns early without
    // touching the hover.
    list_.ExpandGroup(1);
    list_.ExpandGroup(2);
    list_.SetHover(c.hover_group, c.hover_item);
    list_.CollapseGroup(c.collapse);
    EXPECT_EQ(list_.hover_group(), c.after_group) << c.what;
    EXPECT_EQ(list_.hover_item(), c.after_item) << c.what;
    EXPECT_FALSE(list_.Item(1, 2)->hovered) << c.what;
  }
}

TEST_F(Content, TheSelectionIsOneRowAtATime) {
  list_.AddItem(1, "g1i3");
  list_.AddItem(2, "g2i1");
  list_.AddItem(2, "g2i2");
  list_.AddItem(2, "g2i3");
  struct Step {
    int group, item;
    int result;
    Rows repainted;
    int selected_group, selected_item;  // GetSelection afterwards
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // The old group's header is repainted first, then the old item, then the new row. Going from 2/3
  // to 1/3 therefore gives 2/0, 2/3, 1/3, and going from item 1/2 to its own header lists 1/0
  // twice, once as the old header and once as the new row. A first selection has no old row, so
  // only the new one appears.
  const Case cases[] = {
      {"item 3 of group 2, then of group 1",
       {{2, 3, 1, {{2, 3}}, 2, 3}, {1, 3, 1, {{2, 0}, {2, 3}, {1, 3}}, 1, 3}}},
      {"an item, then its header", {{1, 2, 1, {{1, 2}}, 1, 2}, {1, 0, 1, {{1, 0}, {1, 2}, {1, 0}}, 1, 0}}},
      {"an item beyond the count marks the header", {{1, 99, 1, {{1, 0}}, 1, 0}}},
      {"the same row twice", {{2, 1, 1, {{2, 1}}, 2, 1}, {2, 1, 1, {}, 2, 1}}},
      {"a group that does not exist changes nothing", {{2, 1, 1, {{2, 1}}, 2, 1}, {3, 1, 0, {}, 2, 1}}},
  };
  for (const Case& c : cases) {
    // A copy for each case starts with nothing selected, and its own view keeps the recordings
    // apart.
    GroupList list = list_;
    RecordingView view;
    list.SetView(&view);
    for (const Step& s : c.steps) {
      view.Reset();
      EXPECT_EQ(list.SetSelection(s.group, s.item), s.result) << c.what;
      EXPECT_EQ(view.rows, s.repainted) << c.what;
      // GetSelection does not write the item when a header is selected, so the 0 set here is what
      // a header case compares with.
      int group = 0, item = 0;
      EXPECT_EQ(list.GetSelection(group, item), 1) << c.what;
      EXPECT_EQ(group, s.selected_group) << c.what;
      EXPECT_EQ(item, s.selected_item) << c.what;
      // Counts the marks on headers and items together, so a mark left behind on an old row would
      // show up as 2.
      int marked = 0;
      for (const GroupRecord& g : list.groups()) {
        marked += g.selected;
        for (const ItemRecord& i : g.items) marked += i.selected;
      }
      EXPECT_EQ(marked, 1) << c.what;
    }
  }
  // The stored item is 0 and not 99, so the header is the old row when the new item 4 is selected
  // below, and its mark is cleared.
  list_.SetSelection(1, 99);
  EXPECT_EQ(list_.selected_item(), 0) << "the header is what is selected";
  list_.AddItem(1, "g1i4");
  EXPECT_EQ(list_.SetSelection(1, 4), 1);
  EXPECT_TRUE(list_.Item(1, 4)->selected);
  EXPECT_FALSE(list_.Group(1)->selected);
  list_.ClearGroups();
  // Values no selection here would give, to show that both arguments are left alone when nothing
  // is found.
  int group = 7, item = 8;
  EXPECT_EQ(list_.GetSelection(group, item), 0) << "nothing selected";
  EXPECT_EQ(group, 7);
  EXPECT_EQ(item, 8);
}

TEST_F(Content, TheGreyIconIsMadeOnceAndOnlyWhenGreying) {
  // Clearing the flag on an item that was never greyed must not make a picture.
  EXPECT_EQ(list_.SetItemGreyed(1, 1, 0), 1);
  EXPECT_TRUE(list_.Item(1, 1)->grey_icon.empty()) << "never greyed";
  EXPECT_EQ(pictures_.made, 0u);
  view_.Reset();
  EXPECT_EQ(list_.SetItemGreyed(1, 1), 1);
  EXPECT_EQ(list_.SetItemGreyed(1, 1, 0), 1);
  EXPECT_FALSE(list_.Item(1, 1)->greyed);
  // A new icon does not discard the grey copy, so the next greying still uses the first one and
  // the count of pictures made stays at 1.
  list_.SetItem(1, 1, {}, {}, Bytes("another icon"));
  EXPECT_EQ(list_.SetItemGreyed(1, 1, 5), 1);
  EXPECT_TRUE(list_.Item(1, 1)->greyed);
  EXPECT_EQ(pictures_.made, 1u);
  EXPECT_EQ(list_.Item(1, 1)->grey_icon, PictureId{1});
  // One row repaint for each of the three greying calls since the Reset; the SetItem between them
  // repaints the whole list and adds no row.
  EXPECT_EQ(view_.rows, (Rows{{1, 1}, {1, 1}, {1, 1}}));
  // A header cannot be greyed, so item 0 is refused like a row that does not exist.
  for (auto [g, i] : Rows{{0, 1}, {3, 1}, {1, 0}, {1, 3}}) EXPECT_EQ(list_.SetItemGreyed(g, i), 0) << g << "/" << i;
}

TEST_F(ListTest, FontsAndOptionsChangeOnlyWhatIsGiven) {
  ItemFontChange title;
  title.title_colour = 0x0000FF;
  EXPECT_EQ(list_.SetItemFont(title), 1);
  EXPECT_EQ(list_.item_font().title_colour, 0x0000FF);
  EXPECT_EQ(list_.item_font().name, kDefaultFontName);
  EXPECT_EQ(list_.item_font().size, 12);
  EXPECT_EQ(list_.item_font().second_line_colour, 0x808080);
  GroupFontChange group;
  group.size = 14;
  group.name = "Arial";
  list_.SetGroupFont(group);
  EXPECT_EQ(list_.group_font().size, 14);
  EXPECT_EQ(list_.group_font().name, "Arial");
  EXPECT_EQ(list_.group_font().shadow_colour, 0xFFFFFF);
  // One whole-list repaint from SetItemFont and one from SetGroupFont.
  EXPECT_EQ(view_.lists, 2) << "font changes lay out and repaint";

  view_.Reset();
  list_.SetColours(0x00FF00);
  EXPECT_EQ(list_.options().hover_colour, 0x00FF00);
  EXPECT_EQ(list_.options().hover_alpha, 60);
  EXPECT_EQ(list_.options().press_colour, kSkinAccent);
  EXPECT_EQ(list_.options().press_alpha, 120);
  EXPECT_EQ(view_.lists, 0) << "colours show at the next repaint";

  EXPECT_EQ(list_.SetUseSkinTextColour(), 1);
  EXPECT_TRUE(list_.use_skin_text_colour());
  EXPECT_EQ(list_.SetSeparatorLine(), 1);
  EXPECT_EQ(list_.options().separator_shown, 1);
  EXPECT_EQ(list_.options().separator_colour, 0x808080);
  EXPECT_EQ(list_.options().separator_alpha, 255);
  list_.SetSeparatorLine(0, 0x123456);
  EXPECT_EQ(list_.options().separator_shown, 0);
  EXPECT_EQ(list_.options().separator_colour, 0x123456);
  EXPECT_EQ(list_.options().separator_alpha, 255) << "not given: the default again";
}

// The list's glyphs are replaced whichever group is named; a named group gets the pair as its own
// as well.
TEST_F(ListTest, GroupGlyphsReplaceTheListsAndANamedGroupsOwn) {
  Fill({0, 0});
  EXPECT_EQ(list_.SetGroupGlyphs("right", {}, 0), 1);
  EXPECT_EQ(list_.collapsed_glyph(), "right");
  EXPECT_EQ(list_.expanded_glyph(), "right") << "not given: the collapsed one";
  EXPECT_TRUE(view_.rows.empty() && view_.lists == 0) << "group 0 draws nothing";
  EXPECT_EQ(list_.SetGroupGlyphs("r2", Bytes("down"), 2), 1);
  EXPECT_EQ(list_.expanded_glyph(), "down");
  EXPECT_EQ(list_.Group(2)->collapsed_glyph, "r2");
  EXPECT_EQ(list_.Group(2)->expanded_glyph, "down");
  EXPECT_TRUE(list_.Group(1)->collapsed_glyph.empty());
  // Only the header of the named group is repainted, though the list's glyphs changed too.
  EXPECT_EQ(view_.rows, (Rows{{2, 0}}));
}

}  // namespace
}  // namespace controls::grouplist::testing
