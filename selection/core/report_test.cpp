/*
 * Checks the report text by running real selections on small panels and comparing the wording down
 * to blanks and line ends. Most report tests go through Report, which copies the panel, runs the
 * selection and writes the report from the panel the run changed. The distribution tests call
 * WriteResultDistribution directly with hand-picked numbers, and the last test pins positions in
 * the category table.
 */
#include "selection/core/report.hpp"

#include <gtest/gtest.h>

#include "selection/core/test_support.hpp"

namespace selection {
namespace {

using fixture::Positional;
using fixture::Tick;

// The product name contains the edition word, so the tests can see it kept in the product line and
// removed from the heading.
const ProductTexts kProduct = {"福彩3DTavrin", "V3.62", "Tavrin", "2026311"};

std::string Report(const PanelState& state, bool show_conditions, int category = 0,
                   const ProductTexts& product = kProduct, int current_year = 2026) {
  PanelState s = state;  // the run normalises its digit boxes, as the report then shows them
  // A fixed seed keeps every run repeatable.
  stats::RandomGenerator generator(3);
  const SelectionRun run = RunSelection(s, fixture::Tavrin(), fixture::DefaultClasses(), generator);
  return WriteSelectionReport(s, fixture::Tavrin(), run, product, {show_conditions, category, current_year},
                              fixture::DefaultClasses());
}

TEST(SelectionReport, PlainReportNamesTheProductIssueTypeAndCount) {
  PanelState s = Positional();
  // Only 001, 010 and 100 have the digit sum 1, which gives the count of 3 below.
  Tick(s, "和值", {"1"});
  EXPECT_EQ(Report(s, false),
            "《福彩3DTavrin》V3.62版选号缩水工具  \r\n"
            "符合条件的福彩3D第26312期预测 ☆直选号☆ 共有 3 注：\r\n001 010 100 ");
  // With no type selected the run still treats the numbers as direct, so the same three remain
  // while the banner and forecast go.
  s.selected_radios.erase(radio::kDirect);  // no result type: no forecast either
  EXPECT_EQ(Report(s, false, 0, {"排列3Zorbin", "V3.62", "Zorbin", ""}),
            "《排列3Zorbin》V3.62版选号缩水工具  \r\n符合条件的排列3共有 3 注：\r\n001 010 100 ");
  // All three numbers sort to 001, so the group pick accepts the first and rejects the other two,
  // leaving 1.
  s.Select(radio::kGroupThreePick);
  EXPECT_NE(Report(s, false, 0, {"排列3Zorbin", "V3.62", "Zorbin", "x"}, 0).find("排列3第1期预测 ☆组三组选号☆ 共有 1 注"),
            std::string::npos);
}

// The forecast is the issue a hand entry would add next, without its
// century: a new year starts at its first draw.
TEST(SelectionReport, ForecastIsTheNextIssueOfHandEntry) {
  PanelState s = Positional();
  Tick(s, "和值", {"1"});
  struct Case {
    std::string last;
    int year;
    std::string_view forecast;
  };
  // The same last issue gives 26001 or 25359 depending on the clock's year. A clock year behind
  // the last issue, as with 2026311 in 2025, does not restart the count, and an empty last issue
  // gives the first of the year.
  for (const Case& c : {Case{"2025358", 2026, "第26001期预测"}, Case{"2025358", 2025, "第25359期预测"},
                        Case{"2026009", 2026, "第26010期预测"}, Case{"2026311", 2025, "第26312期预测"},
                        Case{"", 2026, "第26001期预测"}}) {
    const std::string report = Report(s, false, 0, {"福彩3DZorbin", "V3.62", "Zorbin", c.last}, c.year);
    EXPECT_NE(report.find("福彩3D" + std::string(c.forecast) + " ☆直选号☆"), std::string::npos)
        << c.last << " in " << c.year;
  }
}

TEST(SelectionReport, ZeroResultIsTheTwoLineText) {
  PanelState s = Positional();
  Tick(s, "和值", {"1"});
  // A digit sum of 1 needs the digits 0, 0 and 1, whose span is 1, so asking for span 0 leaves no
  // number.
  Tick(s, "跨度", {"0"});
  // Shown conditions and a grouping are both requested to prove that neither changes the zero
  // text.
  EXPECT_EQ(Report(s, true, 3), kZeroResultText);
}

TEST(SelectionReport, ShownConditionsListInputsExclusionAndTakingRows) {
  PanelState s = Positional();
  s.Select(radio::kBankerDrag);
  s.SetText(edit::kBankerDigits, "1");
  s.SetText(edit::kDragDigits, "23");
  s.banker_position = 1;
  s.SetChecked(check::kExclusionMode, true);
  s.SetText(edit::kExclusionSet2, "23");
  // Blanks alone must not produce a 排除单式号码 line.
  s.SetText(edit::kExcludedNumbers, "   ");
  Tick(s, "二码", {"13"});
  Tick(s, "跨度", {"1", "2"});
  for (int v = 0; v <= 9; ++v) Tick(s, "和尾", {std::to_string(v)});  // every box: not listed
  s.SetChecked(check::kExtendedPick, true);
  Tick(s, "任意差", {"5"});
  // Turns the word before 任意差 from 包含 to 排除. The 跨度 line below has no such word, since its row has
  // no mode.
  s.SetChecked(check::kAnyDifferenceExclude, true);
  EXPECT_EQ(Report(s, true),
            "《福彩3DTavrin》V3.62版选号缩水工具  \r\n"
            "胆拖选号： 胆码为--1(百  位)   拖码为--23\r\n"
            "排除复式：23  \r\n"
            "跨度： 1 2 \r\n"
            "排除二码： 13 \r\n"
            "排除任意差： 5 \r\n"
            "符合以上条件的福彩3D第26312期预测 ☆直选号☆ 共有 3注：\r\n\r\n"
            "112 121 122 ");
}

TEST(SelectionReport, ExclusionLineNeedsANonBlankBox) {
  PanelState s = Positional();
  s.SetChecked(check::kExclusionMode, true);
  s.SetText(edit::kExcludedNumbers, "  ");
  // Sum 0 keeps 000, so the result is not empty. The zero text would replace the whole report and
  // the first check would pass without testing anything.
  Tick(s, "和值", {"0"});
  EXPECT_EQ(Report(s, true).find("排除"), std::string::npos);
  s.SetText(edit::kExcludedNumbers, "111");
  // The set heading stays although no set is given, because the number line follows it.
  EXPECT_NE(Report(s, true).find("排除复式：\r\n排除单式号码：111  \r\n"), std::string::npos);
}

TEST(SelectionReport, MethodLines) {
  struct Case {
    int method, way;
    std::string_view line;
  };
  for (const Case& c : {Case{radio::kPositional, radio::kMethodOne, "定位选号 \r\n"},
                        Case{radio::kUnpositioned, radio::kMethodOne, "不定位选号： 0123456789\r\n\r\n"},
                        Case{radio::kUnpositioned, radio::kMethodTwo,
                             "不定位选号： 016=1  2389=1  457=1    ( =1 表示其中必出一个 )\r\n"},
                        Case{radio::kBaseSetImport, radio::kMethodOne, "大底为： 123 235 262 687 \r\n"}}) {
    PanelState s = InitialPanelState();
    // Entered in falling order, yet expected as 0123456789, because the run normalises the digit
    // boxes. The three group texts come from InitialPanelState.
    s.SetText(edit::kUnpositionedDigits, "9876543210");
    s.Select(c.method);
    s.Select(c.way);
    // Searching from the end of the product line proves that the method line comes directly after
    // it.
    EXPECT_NE(Report(s, true).find(std::string("版选号缩水工具  \r\n") + std::string(c.line)), std::string::npos)
        << c.line;
  }
}

TEST(ResultDistribution, GroupsInValueOrderAndLeavesOutEmptyValues) {
  // Span is the largest digit minus the smallest: 111 and 999 give 0, the three with a single 1
  // give 1, and 290 gives 9. Spans 2 to 8 have no number and no heading.
  const std::vector<std::string> numbers = {"001", "010", "100", "111", "290", "999"};
  EXPECT_EQ(WriteResultDistribution(numbers, "跨度", "", "", fixture::DefaultClasses()),
            "跨度为 <0> 的有2注：  \r\n111 999 \r\n\r\n"
            "跨度为 <1> 的有3注：  \r\n001 010 100 \r\n\r\n"
            "跨度为 <9> 的有1注：  \r\n290 \r\n\r\n");
  // Shapes follow XXX, XXY, XYX, YXX, XYY, YXY, YYX, YYY.
  EXPECT_EQ(WriteResultDistribution({"100", "001", "111"}, "奇偶", "奇", "偶", fixture::DefaultClasses()),
            "奇偶为 <奇奇奇> 的有1注：  \r\n111 \r\n\r\n"
            "奇偶为 <奇偶偶> 的有1注：  \r\n100 \r\n\r\n"
            "奇偶为 <偶偶奇> 的有1注：  \r\n001 \r\n\r\n");
  // An unknown attribute gives an empty text rather than a failure.
  EXPECT_EQ(WriteResultDistribution(numbers, "不是属性", "", "", fixture::DefaultClasses()), "");
}

TEST(ResultDistribution, CustomClassesFollowTheClassesInForce) {
  stats::DigitClasses other;
  // Puts 1, 3 and 5 all in the first class, so 135 counts 3:0 here and 1:2 with the default
  // classes.
  other.SetCustomDigitClasses("1 3 5 7 9", stats::kDefaultCustomClassB, stats::kDefaultCustomClassC);
  const std::vector<std::string> numbers = {"135"};
  EXPECT_EQ(WriteResultDistribution(numbers, "笑眯比", "", "", other), "笑眯比为 <3:0> 的有1注：  \r\n135 \r\n\r\n");
  EXPECT_EQ(WriteResultDistribution(numbers, "笑眯比", "", "", fixture::DefaultClasses()),
            "笑眯比为 <1:2> 的有1注：  \r\n135 \r\n\r\n");
}

// The first, a middle and the last entry are checked by index, since the index is what the report
// options carry.
TEST(ResultCategoryList, NamesEveryItemOfTheCategoryBox) {
  const auto& list = ResultCategoryList();
  EXPECT_EQ(list[0].text, "常  规");
  EXPECT_TRUE(list[0].attribute.empty());
  EXPECT_EQ(list[14].text, "笑眯形态");
  EXPECT_EQ(list[14].attribute, "笑眯");
  EXPECT_EQ(list[19].attribute, "顺利比");
}

}  // namespace
}  // namespace selection
