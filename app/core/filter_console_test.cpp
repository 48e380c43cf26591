/*
 * Checks the fixed menu positions against a freshly built menu, the effect of an update on the
 * disabled flags and the current item, the copying of filter choices, and the byte cut of typed
 * text. The menu tests build a model, give it an edition's states and then apply the update, in
 * that order.
 */
#include "app/core/filter_console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/gbk_print.hpp"
#include "stats/driver/table_dispatch.hpp"

namespace shell {
namespace {

using text::Gbk;

menu::MenuModel TavrinMenu() {
  menu::MenuModel menu;
  stats::BuildTableMenu(menu);
  stats::ApplyEditionMenuStates(menu, stats::Edition::kTavrin);
  return menu;
}

bool Disabled(const menu::MenuModel& m, menu::ItemPosition at) { return m.IsItemDisabled(at.group, at.item); }

// The positions are fixed numbers while the texts come from BuildTableMenu, so an item moved in
// the menu fails here before an update switches the wrong table.
TEST(FilterConsole, TheFourItemsAreTheFilterOnlyTables) {
  const menu::MenuModel m = TavrinMenu();
  EXPECT_EQ(Gbk(m.ItemText(kGroupSixFeaturesItem.group, kGroupSixFeaturesItem.item)), Gbk("组六特征"));
  EXPECT_EQ(Gbk(m.ItemText(kGroupThreeFeaturesItem.group, kGroupThreeFeaturesItem.item)), Gbk("组三特征"));
  EXPECT_EQ(Gbk(m.ItemText(kConsecutiveFeaturesItem.group, kConsecutiveFeaturesItem.item)), Gbk("连号特征"));
  EXPECT_EQ(Gbk(m.ItemText(kTavTwoCodeItem.group, kTavTwoCodeItem.item)), Gbk("Tav 二 码"));
}

TEST(FilterConsole, MenuUpdateSwitchesOnlyItsItemsAndMovesADisabledCurrentItem) {
  menu::MenuModel m = TavrinMenu();
  filter::TableMenuUpdate on;
  on.group_six_features = on.group_three_features = on.consecutive_features = on.tav_two_code = true;
  ApplyTableMenuUpdate(m, on);
  for (menu::ItemPosition at : {kGroupSixFeaturesItem, kGroupThreeFeaturesItem, kConsecutiveFeaturesItem, kTavTwoCodeItem}) {
    EXPECT_FALSE(Disabled(m, at)) << at.group << "," << at.item;
  }

  struct Case {
    menu::ItemPosition current;
    filter::TableMenuUpdate update;
    menu::ItemPosition expected;
  };
  // Leaves the other three switches off, so one update both keeps (3, 5) and takes (3, 7) away.
  filter::TableMenuUpdate only_six;
  only_six.group_six_features = true;
  const Case cases[] = {
      {{3, 5}, {}, {3, 0}},        // 组六特征 gone: 分类六码
      {{3, 7}, only_six, {3, 0}},  // 连号特征 gone
      {{3, 5}, only_six, {3, 5}},  // still offered: stays
      {{4, 8}, {}, {4, 0}},        // Tav 二 码 gone: Tav二分类
      {{4, 3}, {}, {4, 3}},        // any other item of group 4 stays
      {{0, 4}, {}, {0, 4}},
  };
  for (const Case& c : cases) {
    // A new menu for each case, so that no current item or flag is carried over from the case
    // before.
    menu::MenuModel menu = TavrinMenu();
    // All four are offered first, so a disabled item found below is the work of the case's own
    // update.
    ApplyTableMenuUpdate(menu, on);
    ASSERT_TRUE(menu.SetCurrent(c.current.group, c.current.item));
    ApplyTableMenuUpdate(menu, c.update);
    EXPECT_EQ((menu::ItemPosition{menu.CurrentGroup(), menu.CurrentItem()}), c.expected)
        << c.current.group << "," << c.current.item;
    EXPECT_EQ(Disabled(menu, kGroupSixFeaturesItem), !c.update.group_six_features);
    EXPECT_EQ(Disabled(menu, kTavTwoCodeItem), !c.update.tav_two_code);
    // The update touches no other item.
    EXPECT_FALSE(menu.IsItemDisabled(3, 4));
    // (3, 4) and (4, 7) lie directly before (3, 5) and (4, 8), so a position off by one shows
    // here.
    EXPECT_FALSE(menu.IsItemDisabled(4, 7));
  }
}

// Four groups counted from 0 end at group 3, so the update's (4, 8) names a group this menu lacks.
// The update must leave the group count alone, and (3, 1), being none of the four, stays current.
TEST(FilterConsole, ZorbinMenuWithoutTheClassGroupTakesTheUpdate) {
  menu::MenuModel m;
  stats::BuildTableMenu(m);
  stats::ApplyEditionMenuStates(m, stats::Edition::kZorbin);
  ASSERT_TRUE(m.SetCurrent(3, 1));
  ApplyTableMenuUpdate(m, {});
  EXPECT_EQ(m.GroupCount(), 4);
  EXPECT_EQ(m.CurrentItem(), 1);
}

TEST(FilterConsole, SnapshotsCarryWhatTheTablesRead) {
  filter::FilterChoices c;
  c.first.criterion = "奇偶比例";
  // The criterion indexes differ from the value indexes (37 and 1, 8 and 3), so copying the wrong
  // one into the snapshot fails below.
  c.first.criterion_index = 37;
  c.first.value = "2:1";
  c.first.value_index = 1;
  c.first.exclude = true;
  c.second.criterion = "跨度";
  c.second.criterion_index = 8;
  c.second.value = "3";
  c.second.value_index = 3;
  c.second_stage = true;
  const stats::FilterChoicesSnapshot s = FilterChoicesSnapshotOf(c);
  EXPECT_EQ(Gbk(s.criterion1), Gbk("奇偶比例"));
  EXPECT_EQ(s.value1, "2:1");
  EXPECT_EQ(s.value1_index, 1);
  EXPECT_EQ(Gbk(s.criterion2), Gbk("跨度"));
  EXPECT_EQ(s.value2, "3");
  EXPECT_EQ(s.value2_index, 3);
  EXPECT_TRUE(s.refilter);
  EXPECT_EQ(Stage1ChoiceOf(c), (stats::Stage1Choice{.criterion = "奇偶比例", .value = "2:1", .exclude = true}));
}

// The limit counts GBK bytes, two for 一: "12一34" cut at 5 keeps 1+1+2+1 bytes, while in "1234一"
// the fifth byte is half a character, so only four remain.
TEST(FilterConsole, TypedValueIsCutAtAWholeCharacter) {
  struct Case {
    std::string text;
    int limit;
    std::string expected;
  };
  const Case cases[] = {
      {"123456", 5, "12345"}, {"12一34", 5, "12一3"}, {"1234一", 5, "1234"},
      {"12", 5, "12"},        {"123456", 0, "123456"}, {std::string(60, '1'), 50, std::string(50, '1')},
  };
  for (const Case& c : cases) EXPECT_EQ(Gbk(std::string(TypedValueText(c.text, c.limit))), Gbk(c.expected)) << c.limit;
}

}  // namespace
}  // namespace shell
