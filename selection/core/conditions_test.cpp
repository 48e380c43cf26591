/*
 * Ticks boxes in a PanelState and checks which numbers survive. The special rows go through a
 * whole run with RunOf; the attribute, marker and order tests also call ComputeConditionMarkers
 * and ApplySelectionConditions directly, where the markers have to come from the same state that
 * is then applied. The 跨度定位 row is compared with an independent count over all 1000 numbers. No
 * test shares a state with another.
 */
#include "selection/core/conditions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "selection/core/candidate_base.hpp"
#include "selection/core/test_support.hpp"

namespace selection {
namespace {

using fixture::Kept;
using fixture::Positional;
using fixture::RunOf;
using fixture::Tick;

// Numbers a special condition keeps and drops over the 定位 set.
TEST(SpecialConditions, KeepAndDropAsTheirRowsSay) {
  struct Case {
    std::string_view what;
    std::function<void(PanelState&)> set;
    std::vector<std::string_view> kept, dropped;
  };
  // The rows from 百十位和 on have marker 0 while this box is unticked, so without it their cases
  // would drop nothing. The 组三 rows do not need it.
  const auto tav = [](PanelState& s) { s.SetChecked(check::kExtendedPick, true); };
  // The 组三 rows and 组六高低 constrain only numbers of their own form, which is why 123 and 555 pass
  // 组三单码. For 组三特征, 单号大 compares the single digit with the paired one (112 passes, 221 does not),
  // and a digit box is the last digit of single plus paired: 949 gives 4 + 9 = 13, so 3. Boxes of
  // both kinds must hold together: 122 has the sum 3 but its single digit is the smaller, so it
  // drops.
  const std::vector<Case> cases = {
      {"组三单码 5", [](PanelState& s) { Tick(s, "组三单码", {"5"}); }, {"115", "151", "511", "225", "123", "555"}, {"155"}},
      {"组三复码 55", [](PanelState& s) { Tick(s, "组三复码", {"55"}); }, {"155", "515", "551", "556", "123"}, {"511"}},
      {"组六高低 高中低", [&](PanelState& s) { tav(s); Tick(s, "组六高低", {"高中低"}); }, {"951", "321", "112", "777"}, {"159"}},
      {"任意位和 9", [&](PanelState& s) { tav(s); Tick(s, "任意位和", {"9"}); }, {"180", "909"}, {"123"}},
      {"任意合 3 exclude", [&](PanelState& s) {
         tav(s);
         Tick(s, "任意合", {"3"});
         // Turns the row round: a number drops when two of its digits add up to a sum ending in 3,
         // as 1 + 2 = 3 in 120 and 9 + 4 = 13 in 940.
         s.SetChecked(check::kAnySumTailExclude, true);
       }, {"000", "555"}, {"120", "940"}},
      {"组三特征 单号大", [](PanelState& s) { Tick(s, "组三特征", {"单号大"}); }, {"112", "211", "123"}, {"221"}},
      {"组三特征 3", [](PanelState& s) { Tick(s, "组三特征", {"3"}); }, {"112", "122", "949", "123"}, {"114"}},
      {"组三特征 单号大 and 3", [](PanelState& s) { Tick(s, "组三特征", {"单号大", "3"}); }, {"112", "003"}, {"122", "114", "949"}},
      {"连号 三连", [&](PanelState& s) { tav(s); Tick(s, "连号", {"三连"}); }, {"123", "890", "901", "312"}, {"124", "555"}},
      {"连号 boxes 1-3", [&](PanelState& s) { tav(s); Tick(s, "连号", {"无连", "连号", "三连"}); }, {"124", "123", "555"}, {}},
      {"跨度定位 百十", [&](PanelState& s) { tav(s); Tick(s, "跨度定位", {"百十"}); }, {"915", "195"}, {"159", "555"}},
      {"Tav跨定位 大小", [&](PanelState& s) { tav(s); Tick(s, "Tav跨定位", {"大小"}); }, {"901", "950"}, {"109", "555"}},
  };
  for (const Case& c : cases) {
    PanelState s = Positional();
    c.set(s);
    const SelectionRun run = RunOf(s);
    for (std::string_view n : c.kept) EXPECT_TRUE(Kept(run, n)) << c.what << " keeps " << n;
    for (std::string_view n : c.dropped) EXPECT_FALSE(Kept(run, n)) << c.what << " drops " << n;
  }
}

// The span ends of a number written from their definition: the largest
// and the smallest digit, each at its first place, in place order; a
// number whose hundreds and units are equal counts as "十个". A 豹子 has
// none.
struct SpanEnds {
  std::string places, parity, order;
};
SpanEnds SpanEndsOf(int n) {
  const int d[3] = {n / 100, n / 10 % 10, n % 10};
  // The empty texts equal no caption, so a 豹子 drops as soon as one group is partly ticked.
  if (d[0] == d[1] && d[1] == d[2]) return {};
  const auto first = [&](int v) { return v == d[0] ? 0 : v == d[1] ? 1 : 2; };
  const int hi = first(std::max({d[0], d[1], d[2]})), lo = first(std::min({d[0], d[1], d[2]}));
  const int a = std::min(hi, lo), b = std::max(hi, lo);
  const char* const place[] = {"百", "十", "个"};
  const auto parity = [](int v) { return std::string(v % 2 == 1 ? "奇" : "偶"); };
  // Only the place name changes when hundreds and units are equal; parity and order are still read
  // at a and b. For 343 the first 4 is in the tens and the first 3 in the hundreds, so the places
  // read "十个" but the rest is 3 then 4: "奇偶" and "低高".
  return {d[0] == d[2] ? "十个" : std::string(place[a]) + place[b], parity(d[a]) + parity(d[b]),
          d[a] > d[b] ? "高低" : "低高"};
}

// 跨度定位: each box alone and a few mixes, against a count of 000-999 by
// the definition above. Within a group of boxes any ticked caption will
// do; every group that is ticked at all must pass; a group with all its
// boxes ticked constrains nothing.
TEST(SpecialConditions, SpanEndsKeepWhatTheirBoxesSay) {
  using Group = std::vector<std::string_view>;
  const std::vector<Group> groups = {{"百十", "十个", "百个"}, {"奇奇", "偶偶", "奇偶", "偶奇"}, {"高低", "低高"}};
  const auto reference = [&](const std::vector<std::string_view>& ticked) {
    std::vector<std::string> kept;
    for (int n = 0; n < 1000; ++n) {
      const SpanEnds ends = SpanEndsOf(n);
      const std::string features[] = {ends.places, ends.parity, ends.order};
      bool keeps = true;
      for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto in_group = std::count_if(ticked.begin(), ticked.end(), [&](std::string_view t) {
          return std::find(groups[g].begin(), groups[g].end(), t) != groups[g].end();
        });
        if (in_group == 0 || in_group == static_cast<std::ptrdiff_t>(groups[g].size())) continue;
        // Searching all ticked captions is enough, because no caption occurs in two groups.
        keeps = keeps && std::find(ticked.begin(), ticked.end(), features[g]) != ticked.end();
      }
      if (keeps) kept.push_back(ThreeDigitText(n));
    }
    return kept;
  };
  std::vector<std::vector<std::string_view>> cases;
  for (const Group& g : groups) {
    for (std::string_view box : g) cases.push_back({box});
  }
  cases.push_back({"百十", "奇奇"});
  cases.push_back({"十个", "偶奇", "高低"});
  cases.push_back({"奇偶", "偶奇"});
  // All four parity boxes are ticked, so only the two place boxes count.
  cases.push_back({"百个", "百十", "偶偶", "奇奇", "奇偶", "偶奇"});
  cases.push_back({"高低", "低高"});
  for (const std::vector<std::string_view>& ticked : cases) {
    PanelState s = Positional();
    s.SetChecked(check::kExtendedPick, true);
    for (std::string_view box : ticked) Tick(s, "跨度定位", {box});
    std::string what;
    for (std::string_view box : ticked) what += std::string(box) + " ";
    EXPECT_EQ(RunOf(s).result.numbers, reference(ticked)) << what;
  }
  // The definition's own counts: 偶奇 alone keeps 255, both orders every number.
  EXPECT_EQ(reference({"偶奇"}).size(), 255u);
  // The 720 numbers with three different digits spread evenly over the three pairs of places, 240
  // each; the 90 with equal tens and units, such as 122, also count as "百十", since the first of
  // the equal digits decides.
  EXPECT_EQ(reference({"百十"}).size(), 330u);
  // 1000 and not 990: a fully ticked group is skipped, so the ten 豹子 stay although they have no
  // order.
  EXPECT_EQ(reference({"高低", "低高"}).size(), 1000u);
}

TEST(AttributeConditions, MatchTheClassifiers) {
  const stats::DigitClasses& classes = fixture::DefaultClasses();
  struct Case {
    std::string_view name, number, value;
    bool match;
  };
  // The mean is rounded to the nearest whole number: 233 gives 8 / 3, so 3, and 232 gives 7 / 3,
  // so 2. 组六小号 also answers for 100, which is not a 组六 number. The caption "010" fails against the
  // sum 10 because the texts are compared as written, and an unknown row name matches nothing.
  for (const Case& c : {Case{"均值", "233", "3", true}, Case{"均值", "232", "3", false},
                        Case{"十个差", "193", "6", true}, Case{"十个差", "163", "6", false},
                        Case{"组六小号", "100", "0", true}, Case{"组六小号", "012", "0", true},
                        Case{"和值", "019", "10", true}, Case{"和值", "019", "010", false},
                        Case{"奇偶", "193", "奇奇奇", true}, Case{"笑眯", "193", "眯笑笑", true},
                        Case{"位差位合奇偶形态", "193", "偶偶偶", true}, Case{"中号偏移", "193", "左偏", true},
                        Case{"不是条件", "193", "1", false}}) {
    EXPECT_EQ(MatchAttributeCondition(c.name, c.number, c.value, classes), c.match) << c.name << " " << c.number;
  }
}

TEST(AttributeConditions, GroupTheCandidatesByTheBoxTheyMatched) {
  PanelState s = Positional();
  Tick(s, "和值", {"11", "10"});
  std::vector<std::string> candidates = {"550", "019", "029", "100", "128"};
  const ConditionTable& t = fixture::Tavrin();
  ApplySelectionConditions(t, s, ComputeConditionMarkers(t, s), fixture::DefaultClasses(), candidates);
  // The sums are 10, 10, 11, 1 and 11: 100 falls out, and the numbers of one box keep their input
  // order, 550 before 019.
  EXPECT_EQ(candidates, (std::vector<std::string>{"550", "019", "029", "128"}));
}

TEST(ConditionMarkers, SumTheTicksOfRowsThatTakePart) {
  const ConditionTable& t = fixture::Tavrin();
  PanelState s = Positional();
  Tick(s, "百位", {"0", "2"});       // tags 1 and 3
  for (int v = 0; v <= 9; ++v) Tick(s, "十位", {std::to_string(v)});  // every box: no part
  Tick(s, "百十位和", {"0"});        // extended pick, off
  std::vector<std::int64_t> markers = ComputeConditionMarkers(t, s);
  EXPECT_EQ(markers[0], 4);
  EXPECT_EQ(markers[1], 0);
  EXPECT_EQ(markers[23], 0);
  s.SetChecked(check::kExtendedPick, true);
  markers = ComputeConditionMarkers(t, s);
  // One box is ticked in this row, so the marker is that box's own tag.
  EXPECT_EQ(markers[23], 296);
}

TEST(ConditionOrder, DoesNotChangeTheSurvivingSet) {
  PanelState s = Positional();
  Tick(s, "和值", {"10", "12"});
  Tick(s, "跨度", {"5", "6"});
  std::vector<std::string> numbers = RunOf(s).result.numbers;
  // The same rows applied one at a time, the later row first.
  PanelState span_only = Positional();
  Tick(span_only, "跨度", {"5", "6"});
  std::vector<std::string> step = RunOf(span_only).result.numbers;
  const ConditionTable& t = fixture::Tavrin();
  PanelState sum_only = Positional();
  Tick(sum_only, "和值", {"10", "12"});
  // Applied directly because the candidates are the survivors of the first step; sum_only has no
  // 跨度 box ticked, so that row is not applied again.
  ApplySelectionConditions(t, sum_only, ComputeConditionMarkers(t, sum_only), fixture::DefaultClasses(), step);
  // The 和值 row leaves the numbers grouped by sum, the 10s before the 12s, while the run's list is
  // ascending.
  std::sort(step.begin(), step.end());
  EXPECT_EQ(step, numbers);
  // Two empty lists would also be equal and prove nothing.
  EXPECT_FALSE(numbers.empty());
}

TEST(MethodDisabledConditions, FollowTheMethodAndTheExclusionMode) {
  using Names = std::vector<std::string_view>;
  PanelState s = Positional();
  EXPECT_EQ(MethodDisabledConditions(s), Names{});
  s.Select(radio::kBankerDrag);
  EXPECT_EQ(MethodDisabledConditions(s), (Names{"百位", "十位", "个位", "胆码", "废码"}));
  s.SetChecked(check::kExclusionMode, true);
  EXPECT_EQ(MethodDisabledConditions(s), (Names{"百位", "十位", "个位"}));
  // "排除方式" is still ticked here, so the empty answer comes from the method alone.
  s.Select(radio::kBaseSetImport);
  EXPECT_EQ(MethodDisabledConditions(s), Names{});
}

TEST(ClearExtendedPick, UnticksTheExtendedRowsAndTheirModeBoxesOnly) {
  const ConditionTable& t = fixture::Tavrin();
  PanelState s = Positional();
  Tick(s, "组三特征", {"9"});
  Tick(s, "百十位和", {"0"});
  Tick(s, "位差位合奇偶形态", {"偶偶偶"});
  s.SetChecked(check::kTwoDigitInclude, true);
  s.SetChecked(check::kAnyDifferenceExclude, true);
  ClearExtendedPick(t, s);
  // 295 is the 组三特征 box and 296 the first box of 百十位和, so this pins the exact border of the
  // extended rows.
  EXPECT_EQ(s.ticked_boxes, (std::set<int>{295}));
  EXPECT_EQ(s.ticked_check_boxes, (std::set<int>{check::kTwoDigitInclude}));
}

}  // namespace
}  // namespace selection
