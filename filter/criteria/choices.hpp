#pragma once
// What the console's filter boxes hold when "过滤" is clicked, as one value.
//
// The filter keeps no model of its own: the window reads its boxes into a
// FilterChoices when a run starts, and everything a run decides follows
// from that value, the digit classes in force and the files of the run
// directory. Texts are GBK, exactly as the boxes show them (the two
// leading blanks of a sub-criterion included).

#include <string>

namespace filter {

// The number type radio buttons: 全部, 组六, 组三.
enum class NumberType { kAll, kGroupSix, kGroupThree };

// One stage's three boxes and its "排 除" box.
struct StageChoice {
  std::string criterion;     // text of the criterion box's current item; "" for none
  int criterion_index = -1;  // its 0-based index; -1 when the box has no current item
  std::string value;         // text of the value box's current item; "" when none is current
  int value_index = -1;      // 0-based; -1 when none is current
  std::string typed;         // the value box's edit text, for criteria whose value is typed
  std::string position;      // text of the position box's current item; "" when none
  int position_index = -1;   // 0-based; -1 when none is current
  bool exclude = false;      // "排 除" of this stage's row

  friend bool operator==(const StageChoice &, const StageChoice &) = default;
};

struct FilterChoices {
  NumberType type = NumberType::kAll;
  std::string period;         // text of the period box's current item ("期数连续",
                              // "奇期数", ...)
  StageChoice first;          // 组合框1 / 组合框2 / 组合框3, 选择框10
  bool second_stage = false;  // "再滤"
  StageChoice second;         // 组合框4 / 组合框5 / 组合框6, 选择框11

  friend bool operator==(const FilterChoices &, const FilterChoices &) = default;
};

}  // namespace filter
