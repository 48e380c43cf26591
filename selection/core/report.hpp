#pragma once
// The text of 结果框 after a run: the product line, optionally the inputs
// and conditions that produced the result ("显示条件"), the forecast issue,
// the result type, the count and the numbers, as one list or grouped by
// the attribute chosen in 分类框. "\r\n" ends every line.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "selection/core/condition_table.hpp"
#include "selection/core/panel_state.hpp"
#include "selection/core/selection_run.hpp"
#include "stats/core/digit_classes.hpp"

namespace selection {

// The product texts the report and the export file write.
struct ProductTexts {
  std::string full_name;          // ProductFullName: the lottery name and the edition word
  std::string version;            // VersionText, "V3.62"
  std::string edition_word;       // "Zorbin" or "Tavrin"
  std::string last_issue_number;  // the last draw's issue (YYYYNNN); empty before the history is loaded
};

// The items of 分类框 and the grouping each selects.
struct ResultCategory {
  std::string_view text;       // the item as 分类框 shows it
  std::string_view attribute;  // empty for "常  规", the plain list
  std::string_view label1, label2;
};
inline constexpr int kResultCategoryCount = 20;
const std::array<ResultCategory, kResultCategoryCount>& ResultCategoryList();

inline constexpr std::string_view kZeroResultText =
    "符合以上条件的号码共有0注\r\n条件太苛刻了！这是火星人登陆地球的条件。";

struct ReportOptions {
  bool show_conditions = false;  // 选择框1 "显示条件"
  int category = 0;              // the item of 分类框
  int current_year = 0;          // the clock's year: the forecast issue follows the last draw as hand entry does
};

// The numbers grouped by attribute A: a heading "A为 <value> 的有N注：  "
// per value that some number has, in the order of the value list, then
// its numbers each followed by one blank, then an empty line.
std::string WriteResultDistribution(const std::vector<std::string>& numbers, std::string_view attribute,
                                    std::string_view label1, std::string_view label2,
                                    const stats::DigitClasses& classes);

// The report of `run`. The condition lines list the rows that took part in
// the run with the boxes ticked in `state` now.
std::string WriteSelectionReport(const PanelState& state, const ConditionTable& table, const SelectionRun& run,
                                 const ProductTexts& product, const ReportOptions& options,
                                 const stats::DigitClasses& classes);

}  // namespace selection
