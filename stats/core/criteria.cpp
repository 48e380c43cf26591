/*
 * Turns a criterion's name into its "%"-separated value text. ListCriterionValues looks the name
 * up in constant tables, which select a generator or a ready-made text, and ListTwoWayShapes cuts
 * such a text into eight column labels. Nothing is kept between calls; the one side effect is the
 * title drawn on a panel passed in by the caller. The order of values within a text is part of the
 * result, since labels are taken from it by position.
 */
#include "stats/core/criteria.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace stats {

namespace {

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

constexpr std::array<std::string_view, 25> kNumberCriteria = {
    "百位",   "十位",   "个位",   "胆码",   "废码",   "和尾",     "跨度",   "均值",     "和值",
    "百十位和", "十个位和", "百个位和", "百十合", "十个合", "百个合",   "百十差", "十个差",   "百个差",
    "散度",   "任意合", "任意差", "任意位合", "散号",   "组三单码", "任意位和"};
// Each name here must also be in kNumberCriteria: this table is consulted only after a match
// there, to raise the last value from 9 to 18.
constexpr std::array<std::string_view, 4> kPairSumCriteria = {"百十位和", "十个位和", "百个位和", "任意位和"};
constexpr std::array<std::string_view, 13> kShapeCriteria = {
    "除三余", "大中小", "天地人", "奇偶", "大小", "质合", "笑眯",
    "乐呵",   "顺利",   "位差大小形态", "位差质合形态", "位合大小形态", "位合质合形态"};
constexpr std::array<std::string_view, 3> kThreeWayRatioCriteria = {"除三余比", "大中小比", "天地人比"};
constexpr std::array<std::string_view, 6> kTwoWayRatioCriteria = {"奇偶比", "大小比", "质合比",
                                                                   "笑眯比", "顺利比", "乐呵比"};

struct FixedList {
  std::string_view criterion;
  std::string_view values;
};
// These texts are returned as they stand, so a "%" added at the end of one would reach the
// callers.
constexpr std::array<FixedList, 10> kFixedLists = {{
    {"组六高低", "高中低%高低中%中高低%中低高%低高中%低中高"},
    {"组三高低", "高低低%低高低%低低高%低高高%高低高%高高低"},
    {"连号", "无连%连号%三连%百十%十个%百个%奇偶%偶奇%高低%低高"},
    {"跨度定位", "百十%十个%百个%奇奇%偶偶%奇偶%偶奇%高低%低高"},
    {"Tav跨定位", "大大%大小%小大%小小%笑笑%笑眯%眯笑%眯眯%乐乐%乐呵%呵乐%呵呵%顺顺%顺利%利顺%利利"},
    {"位差位合奇偶形态", "奇奇偶%奇偶奇%偶奇奇%偶偶偶"},
    {"组六小号", "0%1%2%3%4%5%6%7"},
    {"组六中号", "1%2%3%4%5%6%7%8"},
    {"组六大号", "2%3%4%5%6%7%8%9"},
    {"中号偏移", "左偏%居中%右偏"},
}};

// Includes `last` itself: 27 gives the 28 values 0 to 27.
std::string CountingValues(int last) {
  std::string out;
  for (int i = 0; i <= last; ++i) {
    out += std::to_string(i);
    out += '%';
  }
  return out;
}

// An empty label3 selects the two-way form with 2 * 2 * 2 = 8 shapes; otherwise there are 27. The
// reserved size is only an estimate, and longer labels make the text grow as usual.
std::string ShapeValues(std::string_view label1, std::string_view label2, std::string_view label3) {
  std::vector<std::string_view> labels = {label1, label2};
  const bool two_way = label3.empty();
  if (!two_way) labels.push_back(label3);
  std::string out;
  out.reserve(labels.size() * labels.size() * labels.size() * 8);
  for (std::string_view x : labels) {
    for (std::string_view y : labels) {
      for (std::string_view z : labels) {
        // With two labels this moves the shapes with one first label
        // together: ABB is written as BAA and BAA as ABB.
        if (two_way && y == z && z != x) {
          out.append(y).append(x).append(x);
        } else {
          out.append(x).append(y).append(z);
        }
        out += '%';
      }
    }
  }
  return out;
}

// The third count is what remains of 3, so every ratio adds up to 3: a = 2 gives 2:1:0 and 2:0:1.
// In all 4 + 3 + 2 + 1 = 10 ratios.
std::string ThreeWayRatioValues() {
  std::string out;
  for (int a = 3; a >= 0; --a) {
    for (int b = 3 - a; b >= 0; --b) {
      out += std::to_string(a) + ":" + std::to_string(b) + ":" + std::to_string(3 - a - b) + "%";
    }
  }
  return out;
}

// The second digit starts one above the first, so no pair is doubled or reversed: 9 + 8 + ... + 1
// = 45 pairs.
std::string TwoDigitPairValues() {
  std::string out;
  for (char a = '0'; a <= '8'; ++a) {
    for (char b = static_cast<char>(a + 1); b <= '9'; ++b) {
      out += a;
      out += b;
      out += '%';
    }
  }
  return out;
}

// Moves the panel position down by 50, so a second call draws below the first. Colour, weight and
// size end at fixed values, not at those in force before, which the interface cannot report.
void DrawExtendedPickTitle(ConditionPanelPainter& panel) {
  const int y = panel.ConditionPanelY();
  panel.SetTextColour(0x800000);
  panel.SetBold(true);
  panel.SetFontSize(30);
  panel.WriteText(130, y + 5, "Tav 选 指 标");
  panel.SetTextColour(0);
  panel.SetBold(false);
  panel.SetFontSize(9);
  panel.DrawLine(0, y + 50, panel.PanelWidth(), y + 50);
  panel.SetConditionPanelY(y + 50);
}

}  // namespace

// The first table that holds the name decides, and names must match exactly. Labels matter for the
// shape criteria only.
std::string ListCriterionValues(std::string_view criterion, std::string_view label1, std::string_view label2,
                                std::string_view label3, ConditionPanelPainter* panel) {
  if (IsOneOf(criterion, kNumberCriteria)) {
    if (criterion == "和值") return CountingValues(27);
    return CountingValues(IsOneOf(criterion, kPairSumCriteria) ? 18 : 9);
  }
  if (IsOneOf(criterion, kShapeCriteria)) return ShapeValues(label1, label2, label3);
  if (IsOneOf(criterion, kThreeWayRatioCriteria)) return ThreeWayRatioValues();
  if (IsOneOf(criterion, kTwoWayRatioCriteria)) return "3:0%2:1%1:2%0:3%";
  if (criterion == "二码") return TwoDigitPairValues();
  if (criterion == "组三复码") return "00%11%22%33%44%55%66%77%88%99%";
  if (criterion == "Tav选") {
    if (panel != nullptr) DrawExtendedPickTitle(*panel);
    return {};
  }
  for (const FixedList& list : kFixedLists) {
    if (list.criterion == criterion) return std::string(list.values);
  }
  return {};
}

// Passing an empty third label forces the two-way form. A longer list is cut after eight values
// and a shorter one is padded, so callers can index 0 to 7 for any name.
std::vector<std::string> ListTwoWayShapes(std::string_view criterion, std::string_view label1,
                                          std::string_view label2) {
  const std::string shapes = ListCriterionValues(criterion, label1, label2, "");
  std::vector<std::string> labels;
  std::size_t at = 0;
  while (static_cast<int>(labels.size()) < kTwoWayShapeCount && at < shapes.size()) {
    // Without a further "%" find gives npos, which min turns into the end of the text; this keeps
    // the last value of a list that has no closing "%".
    const std::size_t end = std::min(shapes.find('%', at), shapes.size());
    labels.push_back(shapes.substr(at, end - at));
    // May end up one past the text's length; the loop condition stops before substr would see it.
    // A closing "%" leaves `at` equal to the length and so adds no empty label.
    at = end + 1;
  }
  labels.resize(kTwoWayShapeCount);
  return labels;
}

}  // namespace stats
