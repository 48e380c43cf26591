// Which of the four filter-only tables a run makes meaningful: the
// group-six and group-three feature tables follow the number type, the
// consecutive-digit table the value "连号", and "Tav 二 码" a ratio or a
// mixed two-way shape chosen in stage 1.

#include <string_view>

#include "filter/filter_run.hpp"

namespace filter {

namespace {

// The first character of a criterion item (a GBK character is two bytes;
// the leading blanks of a sub-criterion make it a blank).
bool StartsWithClassName(std::string_view item) {
  const std::string_view first = item.substr(0, 2);
  return first == "笑" || first == "乐" || first == "顺";
}

// A two-way shape criterion whose value mixes the two labels.
bool IsMixedShape(std::string_view criterion, std::string_view value) {
  struct Shape {
    std::string_view criterion, all_first, all_second;
  };
  static constexpr Shape kShapes[] = {
      {"奇偶形态", "奇奇奇", "偶偶偶"}, {"大小形态", "大大大", "小小小"}, {"质合形态", "质质质", "合合合"},
      {"笑眯形态", "笑笑笑", "眯眯眯"}, {"乐呵形态", "乐乐乐", "呵呵呵"}, {"顺利形态", "顺顺顺", "利利利"},
  };
  for (const Shape &shape : kShapes) {
    if (criterion == shape.criterion) return value != shape.all_first && value != shape.all_second;
  }
  return false;
}

}  // namespace

TableMenuUpdate UpdateTableMenuForFilter(const FilterChoices &choices) {
  TableMenuUpdate update;
  update.custom_class_criterion = StartsWithClassName(choices.first.criterion) ||
                                  (choices.second_stage && StartsWithClassName(choices.second.criterion));
  update.group_six_features = choices.type == NumberType::kGroupSix;
  update.group_three_features = choices.type == NumberType::kGroupThree;
  update.consecutive_features = choices.first.value == "连号" || (choices.second_stage && choices.second.value == "连号");
  // Only the stage-1 boxes count here.
  const std::string_view value = choices.first.value;
  update.tav_two_code = value == "1:2" || value == "2:1" || IsMixedShape(choices.first.criterion, value);
  return update;
}

}  // namespace filter
