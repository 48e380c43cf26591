/*
 * Pins the rules of the popup menu table through its public calls, with a fresh table in each test
 * or case so that numbers start from 1. The tests follow a menu through its life: made, filled,
 * queried, released, and its number handed out again. Refused calls are checked twice, once for
 * their answer and once for the unchanged items afterwards. The identifier functions are checked
 * with plain numbers, since they need no table.
 */
#include "app/core/popup_menus.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace shell {
namespace {

// Reads through ItemCount and Text from place 1 upwards, so the result shows menu order, and a
// menu not in use gives an empty list.
std::vector<std::string> Texts(const PopupMenuTable& table, int menu) {
  std::vector<std::string> texts;
  for (int p = 1; p <= table.ItemCount(menu); ++p) texts.push_back(table.Text(menu, p));
  return texts;
}

PopupMenuItem Named(std::string text) { return {.text = std::move(text)}; }

TEST(PopupMenus, MenusAreNumberedFromOneAndAReleasedEntryIsTakenOverFirst) {
  PopupMenuTable table;
  EXPECT_EQ(table.Create(), 1);
  EXPECT_EQ(table.Create(200, 30), 2);
  EXPECT_EQ(table.Create(), 3);
  // The item gives menu 2 something to lose, so the later count of 0 proves that the entry was
  // emptied.
  ASSERT_TRUE(table.Add(2, Named("x")));
  EXPECT_EQ(table.Entry(1)->item_width, 150);
  EXPECT_EQ(table.Entry(1)->item_height, 22);
  EXPECT_EQ(table.Entry(2)->item_width, 200);
  EXPECT_EQ(table.Entry(2)->item_height, 30);

  // Released in the order 2, 1: when Create then answers 1, the lowest free entry was taken and
  // not the one released last.
  ASSERT_TRUE(table.Release(2));
  ASSERT_TRUE(table.Release(1));
  // The first free entry, emptied and with the sizes of its new menu.
  EXPECT_EQ(table.Create(), 1);
  EXPECT_EQ(table.Create(), 2);
  EXPECT_EQ(table.ItemCount(2), 0);
  EXPECT_EQ(table.Entry(2)->item_width, 150);
  // Both released entries are in use again, so the table grows from three entries to four.
  EXPECT_EQ(table.Create(), 4);
}

TEST(PopupMenus, AnInsertionTakesItsPlaceAndRenumbersTheItemsBehindIt) {
  struct Case {
    const char* what;
    std::optional<int> position;
    bool added;
    std::vector<std::string> texts;
  };
  // With three items the valid places are 1 to 4; 0, 5 and -1 lie just outside or below and must
  // leave the three texts as they were.
  const Case cases[] = {
      {"at the end", std::nullopt, true, {"a", "b", "c", "new"}},
      {"before the first", 1, true, {"new", "a", "b", "c"}},
      {"before the second", 2, true, {"a", "new", "b", "c"}},
      {"one past the last", 4, true, {"a", "b", "c", "new"}},
      {"at 0", 0, false, {"a", "b", "c"}},
      {"two past the last", 5, false, {"a", "b", "c"}},
      {"negative", -1, false, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PopupMenuTable table;
    const int m = table.Create();
    for (const char* t : {"a", "b", "c"}) ASSERT_TRUE(table.Add(m, Named(t)));
    EXPECT_EQ(table.Add(m, Named("new"), c.position), c.added);
    EXPECT_EQ(Texts(table, m), c.texts);
  }
  // Identifiers and item data follow the place: the first item of menu 1
  // is 10001 whatever it was before.
  const std::pair<int, int> places[] = {{1, 1}, {1, 4}, {2, 1}, {6, 9999}};
  // The identifier is menu × 10000 + place: menu 6, place 9999 gives 69999.
  const std::uint64_t ids[] = {10001, 10004, 20001, 69999};
  // The item data keeps the menu above the low 16 bits and the place in them: 9999 is 0x270F, so
  // menu 6 gives 0x6270F.
  const std::uint64_t data[] = {0x10001, 0x10004, 0x20001, 0x6270F};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    EXPECT_EQ(PopupMenuCommandId(places[i].first, places[i].second), ids[i]);
    EXPECT_EQ(PopupMenuItemData(places[i].first, places[i].second), data[i]);
  }
}

TEST(PopupMenus, QueriesOutsideAMenuAnswerNothingAndChangeNothing) {
  PopupMenuTable table;
  const int m = table.Create();
  ASSERT_TRUE(table.Add(m, {.text = "a", .checked = true}));
  ASSERT_TRUE(table.Add(m, {.text = "b", .grayed = true}));
  EXPECT_TRUE(table.IsChecked(m, 1));
  EXPECT_FALSE(table.IsChecked(m, 2));
  // The two marks are swapped, which shows that each call changes its own item only; the greyed
  // state of item 2 must survive it.
  ASSERT_TRUE(table.SetChecked(m, 2, true));
  ASSERT_TRUE(table.SetChecked(m, 1, false));
  EXPECT_FALSE(table.IsChecked(m, 1));
  EXPECT_TRUE(table.IsChecked(m, 2));
  EXPECT_TRUE(table.Item(m, 2)->grayed);

  // Places 0 and 3 lie on either side of the two items; menus 0, 2 and -1 lie outside a table that
  // holds one menu.
  const std::pair<int, int> outside[] = {{m, 0}, {m, 3}, {0, 1}, {2, 1}, {-1, 1}};
  for (const auto& [menu, position] : outside) {
    SCOPED_TRACE(testing::Message() << menu << ", " << position);
    EXPECT_EQ(table.Text(menu, position), "");
    EXPECT_FALSE(table.IsChecked(menu, position));
    EXPECT_FALSE(table.SetChecked(menu, position, true));
    EXPECT_EQ(table.Item(menu, position), nullptr);
  }
  EXPECT_FALSE(table.Add(0, Named("x")));
  EXPECT_FALSE(table.Add(2, Named("x")));
  EXPECT_EQ(Texts(table, m), (std::vector<std::string>{"a", "b"}));
}

TEST(PopupMenus, AReleasedMenuIsGoneForEveryOperationAndASecondReleaseDoesNothing) {
  PopupMenuTable table;
  const int m = table.Create();
  const int other = table.Create();
  ASSERT_TRUE(table.Add(m, Named("a")));
  ASSERT_TRUE(table.Add(other, Named("b")));
  ASSERT_TRUE(table.Release(m));
  EXPECT_FALSE(table.InUse(m));
  // Three ways of not being in use: released already, below the first number, and past the two
  // menus made.
  EXPECT_FALSE(table.Release(m));
  EXPECT_FALSE(table.Release(0));
  EXPECT_FALSE(table.Release(3));
  EXPECT_FALSE(table.Add(m, Named("x")));
  EXPECT_EQ(table.Text(m, 1), "");
  EXPECT_FALSE(table.SetChecked(m, 1, true));
  EXPECT_EQ(table.ItemCount(m), 0);
  // The other menu keeps its items.
  EXPECT_TRUE(table.InUse(other));
  EXPECT_EQ(table.Text(other, 1), "b");

  // Unlike Release, which keeps the entry for reuse, this empties the table itself, so numbering
  // starts again at 1.
  table.ReleaseAll();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_FALSE(table.InUse(other));
  EXPECT_EQ(table.Create(), 1);
}

TEST(PopupMenus, ASubmenuIsAnotherMenuInUse) {
  PopupMenuTable table;
  const int top = table.Create();
  const int sub = table.Create();
  const int gone = table.Create();
  ASSERT_TRUE(table.Release(gone));
  // Each refusal has its own reason: the menu itself, a released entry, and a number never made.
  EXPECT_FALSE(table.Add(top, {.text = "self", .submenu = top}));
  EXPECT_FALSE(table.Add(top, {.text = "released", .submenu = gone}));
  EXPECT_FALSE(table.Add(top, {.text = "none", .submenu = 9}));
  EXPECT_FALSE(table.OpenedByMenuInUse(sub));
  ASSERT_TRUE(table.Add(top, {.text = "more", .submenu = sub}));
  EXPECT_TRUE(table.OpenedByMenuInUse(sub));
  EXPECT_FALSE(table.OpenedByMenuInUse(top));
  // The entry of the released menu stays in the table, so the query must leave out entries that
  // are free.
  ASSERT_TRUE(table.Release(top));
  EXPECT_FALSE(table.OpenedByMenuInUse(sub)) << "a released menu opens nothing";

  // Released, the number of a submenu may name another menu: the item that
  // opened it opens nothing then.
  const int again = table.Create();
  // Menus 1 and 3 are both free here; the test needs the lower one back so that its item can open
  // menu 2.
  ASSERT_EQ(again, top);
  ASSERT_TRUE(table.Add(again, {.text = "more", .submenu = sub}));
  // The item stays but its submenu becomes 0. Otherwise the next Create, which hands out the same
  // number, would attach an unrelated new menu to it.
  ASSERT_TRUE(table.Release(sub));
  EXPECT_EQ(table.Item(again, 1)->submenu, 0);
  EXPECT_EQ(table.Create(), sub);
  EXPECT_FALSE(table.OpenedByMenuInUse(sub));
}

TEST(PopupMenus, AMenuHoldsAsManyItemsAsFourDigitsNumber) {
  PopupMenuTable table;
  const int m = table.Create();
  for (int i = 0; i < kMaxMenuItems; ++i) ASSERT_TRUE(table.Add(m, Named("x")));
  EXPECT_FALSE(table.Add(m, Named("one too many")));
  // Place 1 is valid in itself, so this refusal can only come from the menu being full.
  EXPECT_FALSE(table.Add(m, Named("one too many"), 1));
  EXPECT_EQ(table.ItemCount(m), kMaxMenuItems);
}

TEST(PopupMenus, OnlyCommandsOfSixteenBitsReachTheWindow) {
  struct Case {
    int menu, items;
    bool arrive;
  };
  // The largest 16-bit value is 65535: menu 6 with 5535 items ends exactly there, one item more
  // gives 65536, and menu 7 already begins at 70001.
  const Case cases[] = {{1, 3, true}, {6, 5535, true}, {6, 5536, false}, {7, 1, false}, {1, 9999, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(MenuCommandsArrive(c.menu, c.items), c.arrive) << c.menu << ", " << c.items;
  }
}

}  // namespace
}  // namespace shell
