/*
 * Pins the texts of ListCriterionValues: their order, number of values, closing "%" and reaction
 * to unknown names. The lists are also held against the classifiers run over all numbers, so that
 * a label changed on one side alone fails here. A recording panel takes the place of the real one
 * to check the drawing calls and the layout position.
 */
#include "stats/core/criteria.hpp"

#include <gtest/gtest.h>

#include <set>

#include "stats/core/digits.hpp"
#include "stats/core/shapes.hpp"
#include "stats/core/test_support.hpp"

namespace stats {
namespace {

using test_support::AllNumbers;
using test_support::G;
using test_support::SplitValues;

// Leaves the panel out, so tests through this helper cannot draw.
std::string Values(std::string_view criterion, std::string_view l1 = "", std::string_view l2 = "",
                   std::string_view l3 = "") {
  return ListCriterionValues(criterion, l1, l2, l3);
}

// The three upper limits are covered: 9 for single digits, 18 for sums of two digits and 27 for
// sums of three. SplitValues must not count an empty text after the closing "%", or the sizes 28
// and 19 would be one higher.
TEST(CriterionValues, NumberCriteriaCountFromZero) {
  EXPECT_EQ(Values("百位"), "0%1%2%3%4%5%6%7%8%9%");
  const std::string sums = Values("和值");
  EXPECT_EQ(SplitValues(sums).size(), 28u);
  EXPECT_TRUE(sums.ends_with("%26%27%"));
  for (std::string_view name : {"百十位和", "十个位和", "百个位和", "任意位和"}) {
    EXPECT_EQ(SplitValues(Values(name)).size(), 19u) << name;
  }
  for (std::string_view name : {"十位", "个位", "胆码", "废码", "和尾", "跨度", "均值", "百十合", "十个合", "百个合",
                                "百十差", "十个差", "百个差", "散度", "任意合", "任意差", "任意位合", "散号", "组三单码"}) {
    EXPECT_EQ(Values(name), "0%1%2%3%4%5%6%7%8%9%") << name;
  }
}

// Plain counting order would put 奇偶偶 fourth and 偶奇奇 fifth. The expected texts have these two
// exchanged, so that the shapes with three, two, one and no first label stand together.
TEST(CriterionValues, TwoLabelShapesAreGroupedByCountOfTheFirstLabel) {
  EXPECT_EQ(G(Values("奇偶", "奇", "偶")), G("奇奇奇%奇奇偶%奇偶奇%偶奇奇%奇偶偶%偶奇偶%偶偶奇%偶偶偶%"));
  EXPECT_EQ(G(Values("大小", "大", "小")), G("大大大%大大小%大小大%小大大%大小小%小大小%小小大%小小小%"));
  EXPECT_EQ(G(Values("笑眯", "笑", "眯")), G("笑笑笑%笑笑眯%笑眯笑%眯笑笑%笑眯眯%眯笑眯%眯眯笑%眯眯眯%"));
  // The labels of the other criteria are ignored.
  EXPECT_EQ(Values("百位", "奇", "偶"), Values("百位"));
}

// The exchange made for two labels must not happen here: index 4 stays "011" and index 9 stays
// "100".
TEST(CriterionValues, ThreeLabelShapesInCountingOrder) {
  const auto values = SplitValues(Values("除三余", "0", "1", "2"));
  ASSERT_EQ(values.size(), 27u);
  std::size_t i = 0;
  for (char x : {'0', '1', '2'}) {
    for (char y : {'0', '1', '2'}) {
      for (char z : {'0', '1', '2'}) EXPECT_EQ(values[i++], std::string({x, y, z}));
    }
  }
  // Index 1 differs from the first shape in its last position, the one that changes fastest.
  EXPECT_EQ(SplitValues(Values("大中小", "大", "中", "小"))[1], "大大中");
}

// These lists depend on the name alone, so no labels are given.
TEST(CriterionValues, RatiosPairsAndFixedLists) {
  const std::string three_way = "3:0:0%2:1:0%2:0:1%1:2:0%1:1:1%1:0:2%0:3:0%0:2:1%0:1:2%0:0:3%";
  for (std::string_view name : {"除三余比", "大中小比", "天地人比"}) EXPECT_EQ(Values(name), three_way) << name;
  for (std::string_view name : {"奇偶比", "大小比", "质合比", "笑眯比", "顺利比", "乐呵比"}) {
    EXPECT_EQ(Values(name), "3:0%2:1%1:2%0:3%") << name;
  }
  const auto pairs = SplitValues(Values("二码"));
  ASSERT_EQ(pairs.size(), 45u);
  EXPECT_EQ(pairs[0], "01");
  // First digit 0 takes the nine indexes 0 to 8, so index 9 starts the pairs with 1.
  EXPECT_EQ(pairs[8], "09");
  EXPECT_EQ(pairs[9], "12");
  EXPECT_EQ(pairs[44], "89");
  EXPECT_EQ(Values("组三复码"), "00%11%22%33%44%55%66%77%88%99%");

  const std::pair<std::string_view, std::size_t> fixed[] = {
      {"组六高低", 6}, {"组三高低", 6}, {"连号", 10},     {"跨度定位", 9},  {"Tav跨定位", 16},
      {"位差位合奇偶形态", 4}, {"组六小号", 8}, {"组六中号", 8}, {"组六大号", 8}, {"中号偏移", 3},
  };
  for (const auto& [name, count] : fixed) {
    const std::string list = Values(name);
    // Generated lists close with "%" and fixed ones do not; code that appends to or splits a list
    // depends on which kind it has.
    EXPECT_FALSE(list.ends_with("%")) << name;
    EXPECT_EQ(SplitValues(list).size(), count) << name;
  }
  EXPECT_EQ(G(Values("中号偏移")), G("左偏%居中%右偏"));
  EXPECT_EQ(Values("组六小号"), "0%1%2%3%4%5%6%7");
}

// Names are not trimmed: one trailing space makes a known name unknown, and the answer is empty
// text, not an error.
TEST(CriterionValues, UnknownNamesGiveNothing) {
  EXPECT_EQ(Values(""), "");
  EXPECT_EQ(Values("百位 "), "");
  EXPECT_EQ(Values("无此项"), "");
}

// The lists are column labels that are compared with classifier results:
// every value a classifier gives over the pool must be in its list.
TEST(CriterionValues, ListsHoldWhatTheClassifiersReturn) {
  // Gathers the distinct results of `classify` over the numbers that pass `keep`. As a set it
  // drops order and repeats, so the comparisons below check which values occur, while the order is
  // checked by the tests above.
  auto values_of = [](auto classify, auto keep) {
    std::set<std::string> out;
    for (const std::string& n : AllNumbers()) {
      if (keep(n)) out.insert(std::string(classify(n)));
    }
    return out;
  };
  auto as_set = [](const std::string& list) {
    const auto v = SplitValues(list);
    return std::set<std::string>(v.begin(), v.end());
  };
  auto all = [](const std::string&) { return true; };
  // The high/low classifier gives different patterns for the two group types, and each has its own
  // list, so the pool is filtered before comparing.
  auto group_six = [](const std::string& n) { return GetGroupType(n) == "组六"; };
  auto group_three = [](const std::string& n) { return GetGroupType(n) == "组三"; };
  EXPECT_EQ(values_of(ClassifyHighMiddleLowOrder, group_six), as_set(Values("组六高低")));
  EXPECT_EQ(values_of(ClassifyHighMiddleLowOrder, group_three), as_set(Values("组三高低")));
  EXPECT_EQ(values_of(GetMiddleOffset, all), as_set(Values("中号偏移")));
  EXPECT_EQ(values_of(GetBigSmallShape, all), as_set(Values("大小", "大", "小")));
  EXPECT_EQ(values_of(GetOddEvenShape, all), as_set(Values("奇偶", "奇", "偶")));
  EXPECT_EQ(values_of(GetPrimeCompositeShape, all), as_set(Values("质合", "质", "合")));
  EXPECT_EQ(values_of(GetMod3Shape, all), as_set(Values("除三余", "0", "1", "2")));
  EXPECT_EQ(values_of(GetBigMiddleSmallShape, all), as_set(Values("大中小", "大", "中", "小")));
  EXPECT_EQ(values_of(GetMod3Ratio, all), as_set(Values("除三余比")));
  EXPECT_EQ(values_of(GetBigMiddleSmallRatio, all), as_set(Values("大中小比")));
  EXPECT_EQ(values_of(GetOddEvenRatio, all), as_set(Values("奇偶比")));
  auto consecutive = [](const std::string& n) { return std::string(GetConsecutiveClass(n)); };
  const auto consecutive_list = as_set(Values("连号"));
  // Only one direction is required here: the list may hold values that this classifier does not
  // return.
  for (const std::string& v : values_of(consecutive, all)) EXPECT_TRUE(consecutive_list.count(v)) << v;
}

// Writes every drawing call to one text in the order of the calls, so a single comparison covers
// arguments and sequence. `y` is real state: the setter changes what the next read of the position
// returns, as the code under test needs.
class RecordingPanel : public ConditionPanelPainter {
 public:
  void SetTextColour(std::uint32_t colorref) override { log += "colour " + std::to_string(colorref) + ";"; }
  void SetBold(bool bold) override { log += bold ? "bold;" : "regular;"; }
  void SetFontSize(int size) override { log += "size " + std::to_string(size) + ";"; }
  void WriteText(int x, int y, std::string_view text) override {
    log += "text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text) + ";";
  }
  void DrawLine(int x1, int y1, int x2, int y2) override {
    log += "line " + std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," +
           std::to_string(y2) + ";";
  }
  int PanelWidth() const override { return 575; }
  int ConditionPanelY() const override { return y; }
  void SetConditionPanelY(int new_y) override { y = new_y; }

  int y = 300;
  std::string log;
};

// From position 300 the text goes to 305 and the line to 350, which is also the new position. The
// colour 8388608 is 0x800000 in decimal. The log must show the reset to colour 0, regular and size
// 9 before the line is drawn.
TEST(CriterionValues, ExtendedPickDrawsItsTitleAndMovesThePanelDown) {
  RecordingPanel panel;
  EXPECT_EQ(ListCriterionValues("Tav选", "", "", "", &panel), "");
  EXPECT_EQ(G(panel.log), G("colour 8388608;bold;size 30;text 130,305 Tav 选 指 标;colour 0;regular;size 9;"
                            "line 0,350-575,350;"));
  EXPECT_EQ(panel.y, 350);
  // Only the log is cleared; the position stays at 350, so the second title must start at 355 and
  // leave 400.
  panel.log.clear();
  ListCriterionValues("Tav选", "", "", "", &panel);
  EXPECT_TRUE(panel.log.find("text 130,355 ") != std::string::npos) << panel.log;
  EXPECT_EQ(panel.y, 400);

  // Other criteria never draw; without a panel the title is skipped.
  panel.log.clear();
  ListCriterionValues("大小", "大", "小", "", &panel);
  ListCriterionValues("无此项", "", "", "", &panel);
  EXPECT_EQ(panel.log, "");
  EXPECT_EQ(ListCriterionValues("Tav选", "", "", ""), "");
}

}  // namespace
}  // namespace stats
