#include "selection/core/condition_set.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "selection/core/test_support.hpp"

namespace selection {
namespace {

using fixture::Tick;

const ConditionTable& Table() { return fixture::Tavrin(); }

TEST(ConditionSet, CaptureWritesTheSixParts) {
  PanelState s = InitialPanelState();
  ResetPanelState(s);
  EXPECT_EQ(CaptureConditionSet(s),
            "$2001%2007%2012%$$4008#例如：  123  235  262  687  （只能用空格分开）\r\n也可以把号码直接粘贴在这里\r\n %$0$0");
  s.SetText(edit::kBaseSet, "");
  Tick(s, "百位", {"1", "2"});
  s.SetChecked(check::kExclusionMode, true);
  s.SetText(edit::kUnpositionedDigits, "0245689");
  s.page = 4;
  s.banker_position = 2;
  EXPECT_EQ(CaptureConditionSet(s), "2%3%$2001%2007%2012%$3005%$4005#0245689 %$4$2");
  // The separators inside a text are escaped; nothing else is.
  s.SetText(edit::kExcludedNumbers, "1%2$3#4 号");
  EXPECT_EQ(CaptureConditionSet(s), "2%3%$2001%2007%2012%$3005%$4005#0245689 %4010#1#252#243#234 号 %$4$2");
}

// Capture, reset, restore and capture again give the same text and the
// same state, whatever the boxes hold.
TEST(ConditionSet, RoundTripThroughAResetIsExact) {
  struct Case {
    std::string_view what;
    std::function<void(PanelState&)> set;
  };
  const std::vector<Case> cases = {
      {"initial", [](PanelState&) {}},
      {"胆拖 with texts", [](PanelState& s) {
         s.Select(radio::kBankerDrag);
         s.SetText(edit::kBankerDigits, "1");
         s.SetText(edit::kDragDigits, "23");
         s.banker_position = 3;
         s.page = 1;
       }},
      {"ticks, mode boxes and a group pick", [](PanelState& s) {
         Tick(s, "二码", {"12", "89"});
         Tick(s, "连号", {"三连"});
         s.SetChecked(check::kTwoDigitInclude, true);
         s.SetChecked(check::kExtendedPick, true);
         s.Select(radio::kGroupSixPick);
       }},
      {"texts with separators", [](PanelState& s) {
         s.SetText(edit::kExcludedNumbers, "123%456$789#0 ## %% $$");
         s.SetText(edit::kBaseSet, "#25 is not an escape here: 100%");
         s.SetText(edit::kExclusionSet1, "$");
         s.SetText(edit::kRandomCount, "#");
       }},
      {"trailing and leading blanks", [](PanelState& s) {
         s.SetText(edit::kRandomCount, "5 ");
         s.SetText(edit::kExclusionSet2, " 12");
       }},
      {"GBK text", [](PanelState& s) { s.SetText(edit::kExcludedNumbers, "号码％＄＃"); }},
  };
  for (const Case& c : cases) {
    PanelState s = InitialPanelState();
    c.set(s);
    const std::string stored = CaptureConditionSet(s);
    PanelState w = s;
    ResetPanelState(w);
    const RestoreOutcome outcome = RestoreConditionSet(w, stored, Table());
    ASSERT_TRUE(outcome.ok) << c.what << ": " << outcome.error;
    EXPECT_EQ(CaptureConditionSet(w), stored) << c.what;
    EXPECT_EQ(w, s) << c.what;
  }
}

TEST(ConditionSet, RestoredTextsGainNoBlank) {
  PanelState s;
  ASSERT_TRUE(RestoreConditionSet(s, "$$$4007#5 %4009#10%$0$0", Table()).ok);
  // The blank written before "%" is the format's, not the box's; a text
  // written without it is taken as it is.
  EXPECT_EQ(s.Text(edit::kBankerDigits), "5");
  EXPECT_EQ(s.Text(edit::kRandomCount), "10");
}

TEST(ConditionSet, RestoreAddsToTheStateAndSelectsWithinGroups) {
  PanelState s = InitialPanelState();
  Tick(s, "百位", {"0"});
  ASSERT_TRUE(RestoreConditionSet(s, "5%$2004%2009%$3001%$$1$0", Table()).ok);
  EXPECT_TRUE(s.Ticked(1));
  EXPECT_TRUE(s.Ticked(5));
  EXPECT_EQ(s.selected_radios, (std::set<int>{radio::kGroupPick, radio::kBankerDrag, radio::kMethodOne}));
  EXPECT_TRUE(s.Checked(check::kAnySumTailExclude));
  EXPECT_EQ(s.Text(edit::kUnpositionedGroup1), "016");
  EXPECT_EQ(s.page, 1);
  // The empty text restores nothing.
  const PanelState before = s;
  EXPECT_TRUE(RestoreConditionSet(s, "", Table()).ok);
  EXPECT_EQ(s, before);
}

TEST(ConditionSet, MalformedSetsAreRefusedAndChangeNothing) {
  for (std::string_view bad : {
           "1%$2001%$$$0",               // a part missing
           "1%$2001%$$$0$0$0",           // one left over
           "1%2$2001%$$$0$0",            // an item without its "%"
           "655%$2001%$$$0$0",           // no such option box (Tavrin ends at 654)
           "0%$2001%$$$0$0",
           "2001%$$$$0$0",               // a radio tag among the option boxes
           "$3001%$$$0$0",               // a check box among the radio buttons
           "$2001%2002%$$$0$0",          // two result types at once
           "$$3010%$$0$0",
           "$$$4015#x %$0$0",            // no such edit box
           "$$$4001 %$0$0",              // no "#"
           "$$$4001#a#b %$0$0",          // an unknown escape
           "$$$$5$0",                    // no such page
           "$$$$0$4",                    // no such item of 组合框1
           "$$$$x$0",
           "a%$$$$0$0",
       }) {
    PanelState s = InitialPanelState();
    const RestoreOutcome outcome = RestoreConditionSet(s, bad, Table());
    EXPECT_FALSE(outcome.ok) << bad;
    EXPECT_FALSE(outcome.error.empty()) << bad;
    EXPECT_EQ(s, InitialPanelState()) << bad;
  }
  // A Zorbin panel has no tag past 473.
  PanelState s;
  EXPECT_FALSE(RestoreConditionSet(s, "474%$$$$0$0", StandardConditionTable(stats::Edition::kZorbin)).ok);
  EXPECT_TRUE(RestoreConditionSet(s, "474%$$$$0$0", Table()).ok);
}

TEST(ConditionSet, SlotCaptions) {
  EXPECT_EQ(SlotCaption(1, false), "暂存 1");
  EXPECT_EQ(SlotCaption(5, true), "取暂存 5");
}

TEST(PanelState, ResetKeepsTheBaseSetAndThePage) {
  PanelState s = InitialPanelState();
  Tick(s, "和值", {"3"});
  s.Select(radio::kBaseSetImport);
  s.Select(radio::kGroupPick);
  s.SetChecked(check::kRandomPick, true);
  s.SetText(edit::kBaseSet, "123 456");
  s.page = 2;
  s.banker_position = 1;
  ResetPanelState(s);
  PanelState expected;
  expected.selected_radios = {radio::kDirect, radio::kPositional, radio::kMethodOne};
  expected.SetText(edit::kBaseSet, "123 456");
  expected.page = 2;
  EXPECT_EQ(s, expected);
}

}  // namespace
}  // namespace selection
