#include "platform/menu/menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/text/gbk_print.hpp"

namespace menu {
namespace {

// The table menu as designed: six groups, 43 items.
MenuModel TableMenu() {
  MenuModel m;
  const std::vector<std::pair<const char*, std::vector<const char*>>> groups = {
      {"常 规 表", {"综 合 表", "和 值 表", "和 尾 表", "跨 散 度", "二分类表", "除 三 余", "大 中 小"}},
      {"双 位 表", {"位 和 1", "位 和 2", "位  合", "位  差", "形 态 1", "形 态 2", "双除三余", "双大中小"}},
      {"组 合 表",
       {"号码分布", "二码分布", "四码复式1", "四码复式2", "五码复式", "六码复式", "七码复式", "升降走势"}},
      {"功 能 表",
       {"分类六码", "分类七码", "百位特征", "十位特征", "个位特征", "组六特征", "组三特征", "连号特征"}},
      {"T a v r i n",
       {"Tav二分类", "Tav三分类", "分类Tav六码", "分类Tav七码", "Tav六七码", "Tav双位形态", "位差合形态",
        "Tav跨度表", "Tav 二 码", "Tav 位 和", "本位差合表", "重号和9差5"}},
      {"排 列 5", {}},
  };
  for (const auto& [caption, items] : groups) {
    const int g = m.AddGroup(caption);
    for (const char* text : items) m.AddItem(g, text);
  }
  return m;
}

// The menu states every edition sets, then the Zorbin edition's own.
void ApplyCommonMenuStates(MenuModel& m) {
  m.SetGroupHidden(5, true);
  for (int i = 7; i <= 11; ++i) m.SetItemHidden(4, i, true);
  for (int i = 5; i <= 7; ++i) m.SetItemDisabled(3, i, true);
  m.SetItemDisabled(4, 8, true);
}

void ApplyZorbinMenuStates(MenuModel& m) {
  ApplyCommonMenuStates(m);
  m.DeleteGroup(5);
  m.DeleteGroup(4);
  for (int i = 5; i <= 7; ++i) m.SetItemHidden(3, i, true);
}

TEST(MenuNumbering, TableNumberCountsEveryItemOfTheGroupsBefore) {
  MenuModel m = TableMenu();
  ASSERT_EQ(m.GroupCount(), 6);
  struct Case {
    int group, item, number;
    const char* text;
  };
  const Case cases[] = {{0, 0, 1, "综 合 表"},   {0, 6, 7, "大 中 小"},       {1, 0, 8, "位 和 1"},
                        {3, 4, 28, "个位特征"},  {3, 7, 31, "连号特征"},      {4, 0, 32, "Tav二分类"},
                        {4, 10, 42, "本位差合表"}, {4, 11, 43, "重号和9差5"}};
  ApplyCommonMenuStates(m);  // hidden items and hidden groups still count
  for (const Case& c : cases) {
    EXPECT_EQ(m.ItemNumber(c.group, c.item), c.number);
    EXPECT_EQ(text::Gbk(m.ItemText(c.group, c.item)), text::Gbk(c.text));
  }
  for (int n = 1; n <= 43; ++n) {
    const std::optional<ItemPosition> at = m.ItemAtNumber(n);
    ASSERT_TRUE(at.has_value()) << n;
    EXPECT_EQ(m.ItemNumber(at->group, at->item), n);
  }
  EXPECT_FALSE(m.ItemAtNumber(0).has_value());
  EXPECT_FALSE(m.ItemAtNumber(44).has_value());
  EXPECT_EQ(m.ItemNumber(5, 0), 0);
  EXPECT_EQ(m.ItemNumber(0, 7), 0);
  EXPECT_EQ(m.ItemNumber(-1, 0), 0);

  // Deleting the last groups leaves the numbers of the others as they were.
  ApplyZorbinMenuStates(m);
  EXPECT_EQ(m.GroupCount(), 4);
  EXPECT_EQ(m.ItemNumber(3, 4), 28);
  EXPECT_EQ(m.ItemAtNumber(31), (ItemPosition{3, 7}));
  EXPECT_FALSE(m.ItemAtNumber(32).has_value());
}

TEST(MenuItemStates, HiddenAndDisabledAreIndependent) {
  for (const bool hidden : {false, true}) {
    for (const bool disabled : {false, true}) {
      MenuModel m = TableMenu();
      // Set in both orders, each set twice over the other.
      m.SetItemHidden(3, 5, !hidden);
      m.SetItemDisabled(3, 5, disabled);
      m.SetItemHidden(3, 5, hidden);
      m.SetItemDisabled(3, 6, !disabled);
      m.SetItemHidden(3, 6, hidden);
      m.SetItemDisabled(3, 6, disabled);
      for (int item : {5, 6}) {
        EXPECT_EQ(m.IsItemHidden(3, item), hidden) << item;
        EXPECT_EQ(m.IsItemDisabled(3, item), disabled) << item;
      }
      // Only hidden takes the item out of what is shown and hit.
      ASSERT_TRUE(m.SetOpenGroup(3));
      const std::vector<int> visible = m.VisibleItems(3);
      const bool shown = std::find(visible.begin(), visible.end(), 5) != visible.end();
      EXPECT_EQ(shown, !hidden);
      const std::vector<MenuRow> rows = m.VisibleRows();
      EXPECT_EQ(std::count(rows.begin(), rows.end(), MenuRow{3, 5}), hidden ? 0 : 1);
      // Neighbours are untouched.
      EXPECT_FALSE(m.IsItemHidden(3, 4));
      EXPECT_FALSE(m.IsItemDisabled(3, 7));
    }
  }
  MenuModel m = TableMenu();
  EXPECT_FALSE(m.SetItemHidden(3, 8, true));
  EXPECT_FALSE(m.SetItemDisabled(6, 0, true));
  EXPECT_FALSE(m.IsItemHidden(3, 8));
  EXPECT_FALSE(m.IsItemDisabled(-1, 0));
}

TEST(MenuEditions, ZorbinShowsFourGroupsWithoutTheFilterOnlyTables) {
  MenuModel m = TableMenu();
  ApplyZorbinMenuStates(m);
  EXPECT_EQ(m.VisibleGroups(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(text::Gbk(m.GroupCaption(3)), text::Gbk("功 能 表"));
  EXPECT_EQ(m.ItemCount(3), 8);
  EXPECT_EQ(m.VisibleItems(3), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(m.IsItemDisabled(3, 6));

  ASSERT_TRUE(m.SetOpenGroup(3));
  std::vector<MenuRow> expected = {{0, -1}, {1, -1}, {2, -1}, {3, -1}};
  for (int i = 0; i <= 4; ++i) expected.push_back({3, i});
  EXPECT_EQ(m.VisibleRows(), expected);
  EXPECT_EQ(m.CurrentGroup(), 0);
  EXPECT_EQ(m.CurrentItem(), 0);
}

TEST(MenuEditions, TavrinShowsItsGroupWithADisabledItemAndNoHiddenOnes) {
  MenuModel m = TableMenu();
  ApplyCommonMenuStates(m);
  for (int i = 7; i <= 9; ++i) m.SetItemHidden(4, i, false);
  EXPECT_EQ(m.VisibleGroups(), (std::vector<int>{0, 1, 2, 3, 4}));
  ASSERT_TRUE(m.SetOpenGroup(4));
  EXPECT_FALSE(m.SetOpenGroup(5));  // hidden
  std::vector<MenuRow> expected = {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}};
  for (int i = 0; i <= 9; ++i) expected.push_back({4, i});
  EXPECT_EQ(m.VisibleRows(), expected);
  EXPECT_TRUE(m.IsItemDisabled(4, 8));  // shown, but in the disabled colour
  EXPECT_FALSE(m.IsItemHidden(4, 8));
  EXPECT_TRUE(m.IsItemHidden(4, 10));
}

TEST(MenuGroups, HidingOrDeletingTheOpenGroupOpensAnotherVisibleOne) {
  MenuModel m = TableMenu();
  ASSERT_TRUE(m.SetOpenGroup(5));
  m.SetGroupHidden(5, true);  // nothing after it: the nearest before
  EXPECT_EQ(m.OpenGroup(), 4);
  m.SetGroupHidden(4, true);
  EXPECT_EQ(m.OpenGroup(), 3);
  ASSERT_TRUE(m.SetOpenGroup(1));
  m.SetGroupHidden(1, true);  // the next visible one after it
  EXPECT_EQ(m.OpenGroup(), 2);
  for (int g = 0; g < m.GroupCount(); ++g) m.SetGroupHidden(g, true);
  EXPECT_EQ(m.OpenGroup(), -1);
  EXPECT_TRUE(m.VisibleRows().empty());
  m.SetGroupHidden(1, false);
  EXPECT_EQ(m.OpenGroup(), 1);
  EXPECT_FALSE(m.SetGroupHidden(6, true));

  // Deleting: the later groups move up, open and current follow them.
  MenuModel d = TableMenu();
  ASSERT_TRUE(d.SetOpenGroup(3));
  ASSERT_TRUE(d.SetCurrent(3, 2));
  ASSERT_TRUE(d.DeleteGroup(1));
  EXPECT_EQ(d.GroupCount(), 5);
  EXPECT_EQ(text::Gbk(d.GroupCaption(1)), text::Gbk("组 合 表"));
  EXPECT_EQ(d.OpenGroup(), 2);
  EXPECT_EQ(d.CurrentGroup(), 2);
  EXPECT_EQ(text::Gbk(d.ItemText(d.CurrentGroup(), d.CurrentItem())), text::Gbk("百位特征"));

  // Deleting the open and current group: the group moving into its place
  // opens, and becomes current with its first visible item.
  d.SetItemHidden(3, 0, true);
  ASSERT_TRUE(d.DeleteGroup(2));
  EXPECT_EQ(text::Gbk(d.GroupCaption(d.OpenGroup())), text::Gbk("T a v r i n"));
  EXPECT_EQ(d.CurrentGroup(), 2);
  EXPECT_EQ(d.CurrentItem(), 1);
  EXPECT_FALSE(d.DeleteGroup(4));
  ASSERT_TRUE(d.DeleteGroup(3));  // "排 列 5", after the open one
  EXPECT_EQ(d.OpenGroup(), 2);
}

TEST(MenuSelection, CurrentGroupAndItemAreProperties) {
  MenuModel m;
  EXPECT_EQ(m.CurrentGroup(), -1);
  EXPECT_EQ(m.CurrentItem(), -1);
  EXPECT_EQ(m.OpenGroup(), -1);
  m.AddGroup("常 规 表");
  EXPECT_EQ(m.CurrentGroup(), 0);
  EXPECT_EQ(m.CurrentItem(), -1);
  m.AddItem(0, "综 合 表");
  EXPECT_EQ(m.CurrentItem(), 0);
  EXPECT_EQ(m.AddItem(3, "x"), -1);

  m = TableMenu();
  ApplyCommonMenuStates(m);
  // A disabled item can be clicked and so become current.
  ASSERT_TRUE(m.SetCurrent(4, 8));
  EXPECT_EQ(m.CurrentGroup(), 4);
  EXPECT_EQ(m.CurrentItem(), 8);
  EXPECT_EQ(m.OpenGroup(), 0);  // the selection does not open a group
  // The filter moves a disabled current item to item 0 of its group.
  ASSERT_TRUE(m.SetCurrentItem(0));
  EXPECT_EQ(m.CurrentGroup(), 4);
  EXPECT_EQ(m.CurrentItem(), 0);
  EXPECT_FALSE(m.SetCurrent(5, 0));  // a group without items
  EXPECT_FALSE(m.SetCurrent(0, 7));
  EXPECT_FALSE(m.SetCurrentItem(12));
  EXPECT_EQ(m.ItemNumber(m.CurrentGroup(), m.CurrentItem()), 32);
}

TEST(MenuSelection, IconsMarkTheSelectedItem) {
  MenuModel m = TableMenu();
  EXPECT_EQ(m.ItemIcon(2, 3), kNoIcon);
  ASSERT_TRUE(m.SetCurrent(2, 3));
  for (int i = 0; i < m.ItemCount(m.CurrentGroup()); ++i) m.SetItemIcon(m.CurrentGroup(), i, 2);
  m.SetItemIcon(m.CurrentGroup(), m.CurrentItem(), 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m.ItemIcon(2, i), i == 3 ? 1 : 2) << i;
  EXPECT_EQ(m.ItemIcon(1, 3), kNoIcon);
  EXPECT_FALSE(m.SetItemIcon(2, 3, -2));
  EXPECT_FALSE(m.SetItemIcon(2, 8, 1));
  EXPECT_EQ(m.ItemIcon(2, 3), 1);
}

}  // namespace
}  // namespace menu
