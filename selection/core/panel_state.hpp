#pragma once
// Everything the user has set in the selection window, as one value.
//
// The window reads its controls into a PanelState when a run starts (or a
// condition set is captured) and writes it back after a restore; the core
// decides everything from this value and never touches a window. Controls
// are named by their tags, exactly as the window numbers them: option
// boxes 1 to the last tag of the condition table, radio buttons from 2001,
// check boxes from 3001, edit boxes from 4001. Texts are GBK, as the boxes
// show them.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace selection {

// Radio buttons, in the order of the window definition.
namespace radio {
inline constexpr int kDirect = 2001;             // 单选框1 "直 选 号"
inline constexpr int kGroupSixDirect = 2002;     // 单选框2 "组六直选"
inline constexpr int kGroupThreeDirect = 2003;   // 单选框3 "组三直选"
inline constexpr int kGroupPick = 2004;          // 单选框4 "组 选 号"
inline constexpr int kGroupSixPick = 2005;       // 单选框5 "组六组选"
inline constexpr int kGroupThreePick = 2006;     // 单选框6 "组三组选"
inline constexpr int kPositional = 2007;         // 定位单选框 "定  位"
inline constexpr int kUnpositioned = 2008;       // 不定位单选框 "不定位"
inline constexpr int kBankerDrag = 2009;         // 胆拖单选框 "胆  拖"
inline constexpr int kBaseSetImport = 2010;      // 大底导入单选框 "大底导入"
inline constexpr int kMethodTwo = 2011;          // 单选框8 "方法二"
inline constexpr int kMethodOne = 2012;          // 单选框7 "方法一"
inline constexpr int kFirst = kDirect;
inline constexpr int kLast = kMethodOne;
}  // namespace radio

// Check boxes.
namespace check {
inline constexpr int kAnySumTailExclude = 3001;  // 任意合排除框 "排除"
inline constexpr int kAnyDifferenceExclude = 3002;  // 任意差排除框 "排除"
inline constexpr int kAnyPairSumExclude = 3003;  // 任意位和排除框 "排除"
inline constexpr int kTwoDigitInclude = 3004;    // 二码包含框 "包含"
inline constexpr int kExclusionMode = 3005;      // 排除方式框 "排除方式"
inline constexpr int kRandomPick = 3006;         // 条件随机框 "条件随机"
inline constexpr int kExtendedPick = 3007;       // 启用Tav选框 "启用Tav选"
inline constexpr int kIntersection = 3008;       // 交集选择框 "取 交 集"
inline constexpr int kGroupToDirect = 3009;      // 组转直框 "组选转直"
inline constexpr int kFirst = kAnySumTailExclude;
inline constexpr int kLast = kGroupToDirect;
}  // namespace check

// Edit boxes.
namespace edit {
inline constexpr int kUnpositionedGroup3 = 4001;  // 不定位框3
inline constexpr int kUnpositionedGroup2 = 4002;  // 不定位框2
inline constexpr int kUnpositionedGroup1 = 4003;  // 不定位框1
inline constexpr int kExcludedPeriods = 4004;     // 排除期数
inline constexpr int kUnpositionedDigits = 4005;  // 不定位框0 (方法一)
inline constexpr int kDragDigits = 4006;          // 拖码框
inline constexpr int kBankerDigits = 4007;        // 胆码框
inline constexpr int kBaseSet = 4008;             // 大底框
inline constexpr int kRandomCount = 4009;         // 随机注数框
inline constexpr int kExcludedNumbers = 4010;     // 排除号码框
inline constexpr int kExclusionSet4 = 4011;       // 复排框4
inline constexpr int kExclusionSet3 = 4012;       // 复排框3
inline constexpr int kExclusionSet2 = 4013;       // 复排框2
inline constexpr int kExclusionSet1 = 4014;       // 复排框1
inline constexpr int kFirst = kUnpositionedGroup3;
inline constexpr int kLast = kExclusionSet1;
}  // namespace edit

// The initial texts of the window definition.
inline constexpr std::string_view kUnpositionedDigitsHint = "格式如：0245689      ";
inline constexpr std::string_view kBaseSetHint =
    "例如：  123  235  262  687  （只能用空格分开）\r\n也可以把号码直接粘贴在这里\r\n";
inline constexpr std::string_view kExcludedNumbersHint = "注意其中的号码是直选还是组选形式，务必要与顶部的选号类型一致。";

// The pages of 选号夹 and the items of 组合框1 (the banker position).
inline constexpr int kPageCount = 5;  // 0 不定位, 1 胆拖, 2 大底导入, 3 条件随机, 4 排除方式
inline constexpr int kBankerPositionCount = 4;
// The text 组合框1 shows for an item: "不定位", "百  位", "十  位", "个  位";
// empty outside 0-3.
std::string_view BankerPositionText(int item);

// The radio button group a tag belongs to (one selected at a time):
// 0 the result type, 1 the method, 2 the way of 不定位; -1 for another tag.
int RadioGroup(int tag);

struct PanelState {
  std::set<int> ticked_boxes;       // option boxes of the condition panel
  std::set<int> selected_radios;    // at most one per RadioGroup
  std::set<int> ticked_check_boxes;
  std::map<int, std::string> edit_texts;  // an absent tag holds the empty text
  int page = 0;             // the current page of 选号夹
  int banker_position = 0;  // the current item of 组合框1

  bool Ticked(int box) const { return ticked_boxes.count(box) != 0; }
  bool Selected(int radio_tag) const { return selected_radios.count(radio_tag) != 0; }
  bool Checked(int check_tag) const { return ticked_check_boxes.count(check_tag) != 0; }
  std::string_view Text(int edit_tag) const;
  // "组 选 号", "组六组选" or "组三组选": the result holds group forms.
  bool PicksGroupForms() const {
    return Selected(radio::kGroupPick) || Selected(radio::kGroupSixPick) || Selected(radio::kGroupThreePick);
  }

  void SetTicked(int box, bool ticked);
  // Selects the radio button and deselects the others of its group.
  void Select(int radio_tag);
  void SetChecked(int check_tag, bool checked);
  // An empty text removes the entry: an empty box and a missing one are
  // the same state.
  void SetText(int edit_tag, std::string_view text);

  friend bool operator==(const PanelState&, const PanelState&) = default;
};

// The window as its definition starts it: 直 选 号, 定位 and 方法一
// selected, nothing ticked, the initial texts of 不定位框0 to 不定位框3, 大底框
// and 排除号码框, page 0, item 0.
PanelState InitialPanelState();

// What 重 置 leaves: every option box and check box unticked, 直 选 号,
// 定位 and 方法一 selected, every edit text empty except 大底框's, item 0
// of 组合框1; the page stays (the reset only hides the pages).
void ResetPanelState(PanelState& state);

}  // namespace selection
