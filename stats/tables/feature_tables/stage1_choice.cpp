/*
 * Tells from the text of a stage-1 choice whether it splits the three digits two to one; a ratio
 * value passes whatever its criterion.
 */
#include "stats/tables/feature_tables/stage1_choice.hpp"

#include <array>

namespace stats {

namespace {

struct ShapeCriterion {
  std::string_view criterion;
  std::string_view first, second;
};
constexpr std::array<ShapeCriterion, 6> kShapeCriteria = {{
    {"奇偶形态", "奇", "偶"},
    {"大小形态", "大", "小"},
    {"质合形态", "质", "合"},
    {"笑眯形态", "笑", "眯"},
    {"乐呵形态", "乐", "呵"},
    {"顺利形态", "顺", "利"},
}};

}  // namespace

bool Stage1ChoiceNamesAClass(const Stage1Choice& choice) {
  if (choice.value == "2:1" || choice.value == "1:2") return true;
  for (const ShapeCriterion& c : kShapeCriteria) {
    if (choice.criterion != c.criterion) continue;
    // Three labels of the class, both of them present.
    const std::string_view v = choice.value;
    // Labels are multi-byte text, so the value is cut by the label's byte length, not by
    // character.
    const std::size_t w = c.first.size();
    if (v.size() != 3 * w) return false;
    int firsts = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string_view label = v.substr(i * w, w);
      if (label == c.first) {
        ++firsts;
      } else if (label != c.second) {
        return false;
      }
    }
    // Three or zero firsts is a uniform shape: "奇奇偶" counts 2 and passes, "奇奇奇" counts 3 and
    // fails.
    return firsts == 1 || firsts == 2;
  }
  return false;
}

}  // namespace stats
