/*
 * Joins the family tables into one catalogue in criterion list order, looks entries up by item
 * text, and turns a number test into a 1,000-bit mask. The catalogue is built once and not changed
 * afterwards, so the spans and pointers handed out stay valid while the program runs.
 */
#include "filter/criteria/catalogue.hpp"

#include <array>
#include <vector>

namespace filter {

namespace {

// The order here becomes the catalogue's order, and the leading blanks are part of the key. With
// the size fixed at 74, a missing text would still compile and leave an empty item at the end.
constexpr std::array<std::string_view, 74> kCriterionList = {
    "",
    "胆码",
    "  范围胆",
    "  自定义胆",
    "和尾",
    "  和尾除三余",
    "  和尾除五余",
    "  自定义和尾",
    "跨度",
    "  自定义跨度",
    "  跨度形态",
    "散度",
    "  自定义散度",
    "和值",
    "  自定义和值",
    "  和值除三余",
    "  和值除四余",
    "  和值除五余",
    "  和值除六余",
    "  和值除七余",
    "  和值除八余",
    "是否连号",
    "均值",
    "  自定义均值",
    "位和",
    "  位和除三余",
    "  位和除四余",
    "  位和除五余",
    "位合",
    "  自定义位合",
    "位合形态",
    "位差",
    "  自定义位差",
    "位差形态",
    "大小形态",
    "大小比例",
    "奇偶形态",
    "奇偶比例",
    "质合形态",
    "质合比例",
    "双位形态",
    "除三余形态",
    "除三余比例",
    "大中小形态",
    "大中小比例",
    "升降形态",
    "组三单号",
    "组三复号",
    "单 复 合",
    "单复比较",
    "笑眯形态",
    "笑眯比例",
    "乐呵形态",
    "乐呵比例",
    "顺利形态",
    "顺利比例",
    "Tav双位形态",
    "Tav跨形态",
    "散号",
    "  自定义散号",
    "天地人形态",
    "天地人比例",
    "组六小号",
    "组六中号",
    "组六大号",
    "中号偏移",
    "三分类双位",
    "========",
    "和九差五",
    "二码",
    "四(2)六(1)",
    "五(2)五(1)",
    "六(2)四(1)",
    "七(2)三(1)",
};

// The families' entries in the order of the criterion list.
std::vector<FilterCriterion> OrderedCriteria() {
  const std::span<const FilterCriterion> families[] = {
      DigitCriteria(),       SpanCriteria(),           SumTailCriteria(),     SumCriteria(),         PairSumCriteria(),
      PairSumTailCriteria(), PairDifferenceCriteria(), PairShapeCriteria(),   ClassShapeCriteria(),  TwoDigitCriteria(),
      CustomClassCriteria(), HeavenEarthManCriteria(), ConsecutiveCriteria(), SortedDigitCriteria(),
  };
  std::vector<FilterCriterion> ordered;
  for (std::string_view item : kCriterionList) {
    for (std::span<const FilterCriterion> family : families) {
      for (const FilterCriterion &entry : family) {
        // An entry whose text is not on the list is dropped, and a listed item without an entry
        // adds nothing.
        if (entry.item == item) ordered.push_back(entry);
      }
    }
  }
  return ordered;
}

const std::vector<FilterCriterion> &Catalogue() {
  // Building on the first call avoids relying on the initialisation order of tables in other
  // source files.
  static const std::vector<FilterCriterion> catalogue = OrderedCriteria();
  return catalogue;
}

}  // namespace

std::span<const std::string_view> FilterCriterionList() { return kCriterionList; }

std::span<const FilterCriterion> AllCriteria() { return Catalogue(); }

const FilterCriterion *FindCriterionForChooser(std::string_view item) {
  for (const FilterCriterion &entry : Catalogue()) {
    if (entry.item == item) return &entry;
  }
  return nullptr;
}

const FilterCriterion *FindCriterion(std::string_view item, NumberType type) {
  const FilterCriterion *entry = FindCriterionForChooser(item);
  // A group-three entry is refused under kAll as well as kGroupSix.
  if (entry != nullptr && entry->group_three_only && type != NumberType::kGroupThree) return nullptr;
  return entry;
}

std::bitset<1000> NumberMask(const NumberTest &test) {
  std::bitset<1000> mask;
  // There is no terminating zero, so the view gets its length explicitly; the buffer is reused for
  // each number, so a test must not keep the view.
  char text[3];
  for (int n = 0; n < 1000; ++n) {
    text[0] = static_cast<char>('0' + n / 100);
    // For n = 47 the digits are 0, 4 and 7: the test sees "047" and bit 47 records its answer.
    text[1] = static_cast<char>('0' + n / 10 % 10);
    text[2] = static_cast<char>('0' + n % 10);
    if (test(std::string_view(text, 3))) mask.set(static_cast<std::size_t>(n));
  }
  return mask;
}

}  // namespace filter
