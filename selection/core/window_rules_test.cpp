// What the window derives from a panel state: the rows a method leaves
// disabled, whether the method pages show, and the scroll range.
#include "selection/core/window_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection/core/test_support.hpp"

namespace selection {
namespace {

std::vector<std::string> RowNames(const std::vector<int>& rows, const ConditionTable& table) {
  std::vector<std::string> names;
  for (int row : rows) names.push_back(table.row(row).name);
  return names;
}

TEST(WindowRules, MethodDisablesItsRowsUnlessExclusionModeOrATickKeepsThemOn) {
  const ConditionTable& table = fixture::Tavrin();
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    int method;
    bool exclusion_mode;
    const char* ticked_row;  // a row with one ticked box, or nullptr
    Names disabled;
  };
  const Case cases[] = {
      {"定位", radio::kPositional, false, nullptr, {}},
      {"大底导入", radio::kBaseSetImport, false, nullptr, {}},
      {"不定位", radio::kUnpositioned, false, nullptr, {"百位", "十位", "个位", "胆码", "废码"}},
      {"胆拖", radio::kBankerDrag, false, nullptr, {"百位", "十位", "个位", "胆码", "废码"}},
      {"不定位 with 排除方式", radio::kUnpositioned, true, nullptr, {"百位", "十位", "个位"}},
      // 排除方式 ticked and unticked again under 不定位 leaves 胆码 enabled:
      // a stored tick of it keeps it so.
      {"不定位 with a 胆码 tick", radio::kUnpositioned, false, "胆码", {"百位", "十位", "个位", "废码"}},
      {"胆拖 with a 个位 tick", radio::kBankerDrag, false, "个位", {"百位", "十位", "胆码", "废码"}},
  };
  for (const Case& c : cases) {
    PanelState state = fixture::Positional();
    state.Select(c.method);
    state.SetChecked(check::kExclusionMode, c.exclusion_mode);
    if (c.ticked_row) fixture::Tick(state, c.ticked_row, {"5"});
    EXPECT_EQ(RowNames(DisabledConditionRows(state, table), table), c.disabled) << c.what;
  }
}

TEST(WindowRules, PagesShowForEveryMethodButPositionalAndForTheTwoOptionBoxes) {
  struct Case {
    int method;
    int check;  // 0: none
    bool shown;
  };
  const Case cases[] = {
      {radio::kPositional, 0, false},
      {radio::kPositional, check::kExclusionMode, true},
      {radio::kPositional, check::kRandomPick, true},
      {radio::kPositional, check::kExtendedPick, false},
      {radio::kUnpositioned, 0, true},
      {radio::kBankerDrag, 0, true},
      {radio::kBaseSetImport, 0, true},
  };
  for (const Case& c : cases) {
    PanelState state = fixture::Positional();
    state.Select(c.method);
    if (c.check) state.SetChecked(c.check, true);
    EXPECT_EQ(MethodPagesShown(state), c.shown) << c.method << " " << c.check;
  }
}

TEST(WindowRules, ScrollRangeFollowsTheEditionAndTheMainWindowsShare) {
  EXPECT_EQ(ConditionPanelScrollRange(stats::Edition::kZorbin, 300, 768), 518);
  EXPECT_EQ(ConditionPanelScrollRange(stats::Edition::kTavrin, 768, 768), 1038);
  EXPECT_EQ(ConditionPanelScrollRange(stats::Edition::kTavrin, 384, 768), 1557);
  EXPECT_EQ(ConditionPanelScrollRange(stats::Edition::kTavrin, 700, 768), 1129);  // 1129.9 truncated
  EXPECT_EQ(ConditionPanelScrollRange(stats::Edition::kTavrin, 700, 0), 1038);    // no screen: no share
}

}  // namespace
}  // namespace selection
