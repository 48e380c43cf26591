/*
 * Pins down what each edition shows: the table menu as the table driver builds and adjusts it, the
 * console controls and captions, and the cut of the criterion lists. The menu tests start from a
 * fresh model and compare what stays visible, so a change in the driver's menu can fail them too.
 */
#include "app/core/edition_layout.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text/gbk_print.hpp"
#include "stats/driver/table_dispatch.hpp"

namespace shell {
namespace {

using text::Gbk;

// Hidden groups are left out, while GroupCount still counts them.
std::vector<std::string> VisibleCaptions(const menu::MenuModel& menu) {
  std::vector<std::string> out;
  for (int g : menu.VisibleGroups()) out.emplace_back(menu.GroupCaption(g));
  return out;
}

std::vector<std::string> VisibleTexts(const menu::MenuModel& menu, int group) {
  std::vector<std::string> out;
  for (int item : menu.VisibleItems(group)) out.emplace_back(menu.ItemText(group, item));
  return out;
}

// The menu must be built first, since the edition's states are applied to its existing groups and
// items.
menu::MenuModel LaidOutMenu(stats::Edition edition) {
  menu::MenuModel menu;
  stats::BuildTableMenu(menu);
  stats::ApplyEditionMenuStates(menu, edition);
  return menu;
}

TEST(EditionLayout, ZorbinMenuKeepsFourGroupsWithoutTheGroupFeatureTables) {
  const menu::MenuModel menu = LaidOutMenu(stats::Edition::kZorbin);
  EXPECT_EQ(menu.GroupCount(), 4);
  EXPECT_EQ(VisibleCaptions(menu), (std::vector<std::string>{"常 规 表", "双 位 表", "组 合 表", "功 能 表"}));
  EXPECT_EQ(VisibleTexts(menu, 3), (std::vector<std::string>{"分类六码", "分类七码", "百位特征", "十位特征", "个位特征"}));
  EXPECT_EQ(VisibleTexts(menu, 0).size(), 7u);
}

// Six groups exist but five captions show, because group 5 is hidden. Items 7 in group 4 and 4 in
// group 3 are checked as enabled neighbours, so disabling too much fails as well.
TEST(EditionLayout, TavrinMenuShowsClassTablesUpToTheTenthWithTavTwoCodeDisabled) {
  const menu::MenuModel menu = LaidOutMenu(stats::Edition::kTavrin);
  EXPECT_EQ(menu.GroupCount(), 6);
  EXPECT_TRUE(menu.IsGroupHidden(5));
  EXPECT_EQ(VisibleCaptions(menu),
            (std::vector<std::string>{"常 规 表", "双 位 表", "组 合 表", "功 能 表", "T a v r i n"}));
  EXPECT_EQ(menu.VisibleItems(4), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Gbk(menu.ItemText(4, 8)), Gbk("Tav 二 码"));
  EXPECT_TRUE(menu.IsItemDisabled(4, 8));
  EXPECT_FALSE(menu.IsItemDisabled(4, 7));
  // The group feature tables stay visible but disabled until the filter fits.
  EXPECT_EQ(VisibleTexts(menu, 3).size(), 8u);
  for (int item : {5, 6, 7}) EXPECT_TRUE(menu.IsItemDisabled(3, item)) << item;
  EXPECT_FALSE(menu.IsItemDisabled(3, 4));
}

// The set drops duplicates, so equal sizes prove that no control is listed twice.
TEST(EditionLayout, ConsoleControlsAndNavigationButtons) {
  EXPECT_EQ(Gbk(kZorbinRemovedConsoleControls.front()), Gbk("外形框5"));
  EXPECT_EQ(Gbk(kZorbinRemovedConsoleControls.back()), Gbk("加速器"));
  EXPECT_EQ(std::set<std::string_view>(kZorbinRemovedConsoleControls.begin(), kZorbinRemovedConsoleControls.end())
                .size(),
            kZorbinRemovedConsoleControls.size());

  EXPECT_EQ(NavigationButtonsToCollapse(stats::Edition::kZorbin), (std::vector<std::string_view>{"工 具 箱", "控 制 台"}));
  EXPECT_EQ(NavigationButtonsToCollapse(stats::Edition::kTavrin), (std::vector<std::string_view>{"工 具 箱"}));
}

TEST(EditionLayout, CriterionListsKeepTheEmptyItemAndSixtySixCriteria) {
  struct Case {
    int count;
    int removed;
  };
  // 68 and 67 lie on either side of the limit; 10 and 0 show that a short list never gives a
  // negative count.
  for (const Case c : {Case{74, 7}, Case{68, 1}, Case{67, 0}, Case{10, 0}, Case{0, 0}}) {
    EXPECT_EQ(CriterionItemsToRemove(c.count), c.removed) << c.count;
  }
}

}  // namespace
}  // namespace shell
