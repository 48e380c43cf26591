/*
 * Drives whole selection runs and checks their counts, exact lists, result text, rewritten digit
 * boxes and random thinning. Most cases start from the positional state of 1000 numbers, change
 * radios, ticks or texts, and go through RunOf, which works on a copy with a fixed seed, so the
 * test's own state stays as set. Tests that read the rewritten boxes or need one generator across
 * runs call RunSelection directly, and one hands ThinAtRandom raw doubles, NaN included.
 */
#include "selection/core/selection_run.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "selection/core/candidate_base.hpp"
#include "selection/core/test_support.hpp"
#include "stats/core/digits.hpp"

namespace selection {
namespace {

using fixture::Count;
using fixture::Kept;
using fixture::Positional;
using fixture::RunOf;
using fixture::Tick;

PanelState Method(int method_radio) {
  PanelState s = Positional();
  s.Select(method_radio);
  return s;
}

// Position 0 accepts the banker at any place, 1 to 3 fix it to hundreds, tens and units.
void BankerDrag(PanelState& s, std::string_view bankers, std::string_view drags, int position) {
  s.Select(radio::kBankerDrag);
  s.SetText(edit::kBankerDigits, bankers);
  s.SetText(edit::kDragDigits, drags);
  s.banker_position = position;
}

// The counts over 000-999 that the window's users rely on, one case per
// method, result type and condition.
TEST(SelectionRun, CountsOverTheWholePool) {
  struct Case {
    std::string_view what;
    std::function<void(PanelState&)> set;
    std::size_t count;
  };
  // Many counts can be checked by hand: 343 is 7 x 7 x 7, exclusion of 1234 leaves 1000 - 64 =
  // 936, and 废码 0 leaves 9 x 9 x 9 = 729, so 胆码 5 keeps the other 271. The result types split 1000
  // into 720 with three different digits, 270 with one pair and 10 triples. An include case and
  // its exclude twin must add up to 1000, as 54 + 946 and 280 + 720 do.
  const std::vector<Case> cases = {
      {"方法一 0245689", [](PanelState& s) {
         s.Select(radio::kUnpositioned);
         s.SetText(edit::kUnpositionedDigits, "0245689");
       }, 343},
      {"方法一 from the hint text", [](PanelState& s) {
         s.Select(radio::kUnpositioned);
         s.SetText(edit::kUnpositionedDigits, kUnpositionedDigitsHint);
       }, 343},
      {"方法二 defaults", [](PanelState& s) {
         // Replaces the whole state, so the radios must be selected after it; the digit groups
         // then keep their initial texts.
         s = InitialPanelState();
         s.Select(radio::kUnpositioned);
         s.Select(radio::kMethodTwo);
       }, 216},
      {"胆拖 1/23 不定位", [](PanelState& s) { BankerDrag(s, "1", "23", 0); }, 18},
      {"胆拖 1/23 百位", [](PanelState& s) { BankerDrag(s, "1", "23", 1); }, 8},
      {"胆拖 1/23 个位", [](PanelState& s) { BankerDrag(s, "1", "23", 3); }, 8},
      {"胆拖 5/5", [](PanelState& s) { BankerDrag(s, "5", "5", 0); }, 0},
      {"胆拖 without drag digits", [](PanelState& s) { BankerDrag(s, "5", "", 0); }, 0},
      {"exclusion 1234", [](PanelState& s) {
         s.SetChecked(check::kExclusionMode, true);
         s.SetText(edit::kExclusionSet1, "1234");
       }, 936},
      {"直 选 号", [](PanelState&) {}, 1000},
      {"组六直选", [](PanelState& s) { s.Select(radio::kGroupSixDirect); }, 720},
      {"组三直选", [](PanelState& s) { s.Select(radio::kGroupThreeDirect); }, 270},
      {"组 选 号", [](PanelState& s) { s.Select(radio::kGroupPick); }, 210},
      {"组六组选", [](PanelState& s) { s.Select(radio::kGroupSixPick); }, 120},
      {"组三组选", [](PanelState& s) { s.Select(radio::kGroupThreePick); }, 90},
      {"废码 0", [](PanelState& s) { Tick(s, "废码", {"0"}); }, 729},
      {"胆码 5", [](PanelState& s) { Tick(s, "胆码", {"5"}); }, 271},
      {"二码 12 exclude", [](PanelState& s) { Tick(s, "二码", {"12"}); }, 946},
      {"二码 12 include", [](PanelState& s) {
         Tick(s, "二码", {"12"});
         s.SetChecked(check::kTwoDigitInclude, true);
       }, 54},
      {"任意差 0 include", [](PanelState& s) {
         // The row takes part only with this box checked; the case without it, further down, keeps
         // all 1000.
         s.SetChecked(check::kExtendedPick, true);
         Tick(s, "任意差", {"0"});
       }, 280},
      {"任意差 0 exclude", [](PanelState& s) {
         s.SetChecked(check::kExtendedPick, true);
         Tick(s, "任意差", {"0"});
         s.SetChecked(check::kAnyDifferenceExclude, true);
       }, 720},
      {"任意差 0 without 启用Tav选", [](PanelState& s) { Tick(s, "任意差", {"0"}); }, 1000},
      {"和值 10", [](PanelState& s) { Tick(s, "和值", {"10"}); }, 63},
      {"和值 10 and 11", [](PanelState& s) { Tick(s, "和值", {"10", "11"}); }, 132},
      // Sums 8, 9 and 10 have the mean 3 (8 / 3 = 2.67 rounds up): 45 + 55 + 63.
      {"均值 3", [](PanelState& s) { Tick(s, "均值", {"3"}); }, 163},
      {"every box of 和值", [](PanelState& s) {
         // Ticks within one row widen the choice, as 63 + 69 = 132 shows for sums 10 and 11, so
         // ticking every sum from 0 to 27 drops nothing.
         for (int v = 0; v <= 27; ++v) Tick(s, "和值", {std::to_string(v)});
       }, 1000},
      {"大底导入 hint", [](PanelState& s) {
         s.Select(radio::kBaseSetImport);
         s.SetText(edit::kBaseSet, kBaseSetHint);
       }, 4},
      {"不定位 with no way chosen", [](PanelState& s) {
         s.Select(radio::kUnpositioned);
         // Positional() preselects this radio, so it has to be erased to reach a state with no way
         // chosen.
         s.selected_radios.erase(radio::kMethodOne);
         s.SetText(edit::kUnpositionedDigits, "123");
       }, 0},
      {"no method", [](PanelState& s) { s.selected_radios = {radio::kDirect}; }, 0},
  };
  for (const Case& c : cases) {
    // A fresh state for each case keeps ticks and texts from leaking into the next.
    PanelState s = Positional();
    c.set(s);
    EXPECT_EQ(Count(s), c.count) << c.what;
  }
}

// 胆拖 1 with 拖码 23: the numbers over 1, 2 and 3 that hold the banker
// (at the chosen place) and a drag digit, 111 never. Listed by hand.
TEST(SelectionRun, BankerDragKeepsTheBankerAtItsPlace) {
  using Numbers = std::vector<std::string>;
  const Numbers hundreds = {"112", "113", "121", "122", "123", "131", "132", "133"};
  const Numbers tens = {"112", "113", "211", "212", "213", "311", "312", "313"};
  const Numbers units = {"121", "131", "211", "221", "231", "311", "321", "331"};
  const Numbers anywhere = {"112", "113", "121", "122", "123", "131", "132", "133", "211",
                            "212", "213", "221", "231", "311", "312", "313", "321", "331"};
  // Indexed by banker position, so the order must stay anywhere, hundreds, tens, units.
  const Numbers* kept[] = {&anywhere, &hundreds, &tens, &units};
  for (int position = 0; position < kBankerPositionCount; ++position) {
    PanelState s = Positional();
    BankerDrag(s, "1", "23", position);
    EXPECT_EQ(RunOf(s).result.numbers, *kept[position]) << "position " << position;
  }
}

// Probes both edges of the mean 3: sum 8 gives 2.67 and sum 10 gives 3.33, which both round to 3,
// while 7 gives 2.33 and 11 gives 3.67.
TEST(SelectionRun, MeanRoundsToTheNearestWholeNumber) {
  PanelState s = Positional();
  Tick(s, "均值", {"3"});
  const SelectionRun run = RunOf(s);
  EXPECT_TRUE(Kept(run, "233"));   // sum 8
  EXPECT_TRUE(Kept(run, "136"));   // sum 10
  EXPECT_FALSE(Kept(run, "232"));  // sum 7, mean 2
  EXPECT_FALSE(Kept(run, "155"));  // sum 11, mean 4
}

TEST(SelectionRun, ResultIsSortedAndWrittenWithBlanks) {
  PanelState s = Positional();
  s.Select(radio::kGroupPick);
  Tick(s, "和值", {"6"});
  const SelectionRun run = RunOf(s);
  // Group forms, once each, by value: 006 before 015 before 123.
  ASSERT_GE(run.result.numbers.size(), 3u);
  EXPECT_EQ(run.result.numbers[0], "006");
  EXPECT_EQ(run.result.numbers[1], "015");
  EXPECT_FALSE(Kept(run, "222"));  // a 豹子 is never a group pick
  EXPECT_TRUE(Kept(run, "123"));
  EXPECT_FALSE(Kept(run, "321"));
  // Rebuilds the text from the list, so the blank after the last number is checked too.
  std::string text;
  for (const std::string& n : run.result.numbers) text += n + " ";
  EXPECT_EQ(run.result.text, text);

  // No banker digits are set here, so nothing is selected, and the text must be empty without even
  // a blank.
  EXPECT_EQ(RunOf(Method(radio::kBankerDrag)).result.text, "");
}

// Method two takes one digit from each group and adds every arrangement of the three. Groups 12, 1
// and 1 give 111 once and 211 in three arrangements, hence four numbers. Duplicates from different
// draws are not merged.
TEST(SelectionRun, RepeatedCandidatesStayTwiceInADirectPick) {
  PanelState s = Positional();
  s.Select(radio::kUnpositioned);
  s.Select(radio::kMethodTwo);
  s.SetText(edit::kUnpositionedGroup1, "12");
  s.SetText(edit::kUnpositionedGroup2, "1");
  s.SetText(edit::kUnpositionedGroup3, "1");
  EXPECT_EQ(RunOf(s).result.text, "111 112 121 211 ");
  s.SetText(edit::kUnpositionedGroup1, "12");
  s.SetText(edit::kUnpositionedGroup2, "21");
  s.SetText(edit::kUnpositionedGroup3, "3");
  // 123 and 213 both give the six arrangements of 123.
  EXPECT_EQ(RunOf(s).result.numbers.size(), 12u + 3u + 3u);
}

// Calls RunSelection itself because RunOf would rewrite only its own copy. The digits come back
// ascending and once each, with a 0 where the text held separators: 3,1,3 becomes 013. An empty
// box stays empty and gains no 0.
TEST(SelectionRun, RunRewritesTheDigitBoxesNormalised) {
  PanelState s = Method(radio::kBankerDrag);
  s.SetText(edit::kBankerDigits, "3,1,3");
  s.SetText(edit::kDragDigits, "");
  s.SetChecked(check::kExclusionMode, true);
  s.SetText(edit::kExclusionSet2, "9 8");
  stats::RandomGenerator generator(1);
  RunSelection(s, fixture::Tavrin(), fixture::DefaultClasses(), generator);
  EXPECT_EQ(s.Text(edit::kBankerDigits), "013");
  EXPECT_EQ(s.Text(edit::kExclusionSet2), "089");
  EXPECT_EQ(s.Text(edit::kDragDigits), "");
}

TEST(RandomThinning, KeepsTheRequestedCountSorted) {
  PanelState s = Positional();
  s.SetChecked(check::kRandomPick, true);
  Tick(s, "和值", {"10"});  // 63 numbers
  struct Case {
    std::string_view requested;
    std::size_t kept;
  };
  // A count below one keeps nothing, as an empty or non-numeric box does;
  // one too large for a double counts as infinite.
  for (const Case& c : {Case{"10", 10}, Case{"100", 63}, Case{"5.5", 5}, Case{" 7 ", 7}, Case{"", 0}, Case{"abc", 0},
                        Case{"63", 63}, Case{"62.99999999", 63}, Case{"0.9999", 0}, Case{"1", 1}, Case{"-3", 0},
                        Case{"-0.5", 0}, Case{"-1", 0}, Case{" -2", 0}, Case{"-0", 0}, Case{"-1e400", 0},
                        Case{"1e400", 63}, Case{"1e308", 63}, Case{"nan", 0}, Case{"inf", 0}, Case{"-inf", 0},
                        Case{"９", 9}, Case{"－３", 0}}) {
    // The texts 1e400 and inf part ways here: the first is a number too large for a double and
    // keeps all 63, the second is a word, not a number, and keeps none. Full-width digits and
    // minus signs are read like plain ones.
    s.SetText(edit::kRandomCount, c.requested);
    const SelectionRun run = RunOf(s);
    EXPECT_EQ(run.result.numbers.size(), c.kept) << c.requested;
    // Comparing as strings matches numeric order because each number is three characters wide.
    EXPECT_TRUE(std::is_sorted(run.result.numbers.begin(), run.result.numbers.end())) << c.requested;
    // Thinning may only remove numbers, so each survivor must still meet the ticked sum.
    for (const std::string& n : run.result.numbers) EXPECT_EQ(stats::GetDigitSum(n), 10) << n;
  }
}

// Bypasses the text box so that real NaN and infinities reach ThinAtRandom. NaN compares false
// with everything, so a bare size > requested loop would remove nothing, yet the list must end
// empty. The cases starting from 0 numbers check that a negative count does not draw from an empty
// list. For 2.5 of 3, one removal leaves 2, which is at most 2.5.
TEST(RandomThinning, CountsThatAreNoNumberOrBelowOneEmptyTheList) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double requested;
    std::size_t from, kept;
  };
  for (const Case& c : {Case{nan, 5, 0}, Case{-inf, 5, 0}, Case{inf, 5, 5}, Case{-1, 0, 0}, Case{-inf, 0, 0},
                        Case{nan, 0, 0}, Case{-1e9, 3, 0}, Case{2.5, 3, 2}}) {
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < c.from; ++i) numbers.push_back(ThreeDigitText(static_cast<int>(i)));
    stats::RandomGenerator generator(2);
    ThinAtRandom(numbers, c.requested, generator);
    EXPECT_EQ(numbers.size(), c.kept) << c.requested << " of " << c.from;
  }
}

// RunOf is no use here: it seeds a new generator with 17 on each call, so two runs would match.
TEST(RandomThinning, OneGeneratorGivesDifferentDrawsRunAfterRun) {
  // Drawn from one generator, back-to-back runs do not repeat each other
  // (reseeding from a clock that has not moved would).
  PanelState s = Positional();
  s.SetChecked(check::kRandomPick, true);
  s.SetText(edit::kRandomCount, "10");
  stats::RandomGenerator generator(5);
  // RunSelection writes to its state, so each run gets its own copy of the same input and only the
  // generator's progress can make the results differ.
  PanelState first = s, second = s;
  const SelectionRun a = RunSelection(first, fixture::Tavrin(), fixture::DefaultClasses(), generator);
  const SelectionRun b = RunSelection(second, fixture::Tavrin(), fixture::DefaultClasses(), generator);
  EXPECT_NE(a.result, b.result);
}

}  // namespace
}  // namespace selection
