#pragma once
// The criterion catalogue of the condition filter, shared by both stages
// and by the console's choosers.
//
// A criterion is found by the exact text of its item in the criterion box
// (leading blanks count). It says what the chooser puts into the value and
// position boxes, how the position box reacts when a value is chosen, and,
// for a stage's boxes as they stand, the test a number must pass.
//
// Cost model: a test depends only on the number text once the boxes and
// the digit classes are fixed, so a stage makes the test once
// (`MakeTest`) and then asks it about each of the 1,000 numbers 000-999
// at most once (`NumberMask`); the per-record work of a stage is a bit
// lookup. A test must therefore be pure: no state, no reading of anything
// but its captured choice and the number it is given.
//
// Adding a criterion: one entry in its family's table (one file per family
// in this folder); the catalogue concatenates the family tables in the
// order of the criterion list.

#include <bitset>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "filter/criteria/choices.hpp"
#include "stats/core/digit_classes.hpp"

namespace filter {

// The 74 item texts of the two criterion boxes, in order; item 0 is the
// empty text (no criterion).
std::span<const std::string_view> FilterCriterionList();

// The boxes a chooser fills when a criterion is chosen.
struct ChooserLists {
  std::vector<std::string> values{};     // value box items, in order (empty for a typed value)
  std::vector<std::string> positions{};  // position box items, in order (may be empty)
  int typed_limit = 0;                   // > 0: the value is typed, at most this many GBK bytes
  bool position_enabled = true;          // false: the position box is disabled until a value enables it
  std::string notice{};                  // non-empty: shown in the notice box when the criterion
                                         // is chosen
};

// What choosing a value does to the position box (only a few criteria
// react; for the others every field stays unset).
struct ValueChosenEffect {
  std::optional<std::vector<std::string>> positions{};  // refill the position box with these, item 0 current
  std::optional<bool> position_enabled{};               // enable or disable the position box
  bool clear_position = false;                          // leave the position box without a current item
};

// A number test: true when the number (the text of a draw's 开奖号 or of a
// pool record, normally three digits) passes.
using NumberTest = std::function<bool(std::string_view number)>;

// What a test may read besides the stage's boxes.
struct CriterionInput {
  const StageChoice &choice;           // the running stage's boxes
  NumberType type;                     // the number type of the run
  const stats::DigitClasses &classes;  // the digit classes in force for the run
};

struct FilterCriterion {
  std::string_view item;          // exact item text
  bool group_three_only = false;  // found only while the number type is 组三
  ChooserLists (*lists)() = nullptr;
  // Null when choosing a value changes nothing.
  ValueChosenEffect (*value_chosen)(std::string_view value_text) = nullptr;
  // The test for these boxes; nullopt when the value or position matches
  // none of the criterion's cases (the stage then has no test).
  std::optional<NumberTest> (*make_test)(const CriterionInput &input) = nullptr;
};

// The criterion of an item text under a number type; null for an item
// without a criterion (the empty item, the separator, the four items
// without a test, a group-three entry under another type, an unknown text).
const FilterCriterion *FindCriterion(std::string_view item, NumberType type);

// The criterion of an item text regardless of the number type, for the
// choosers (a group-three entry still fills its boxes under 全部).
const FilterCriterion *FindCriterionForChooser(std::string_view item);

// Every criterion of the catalogue, in list order.
std::span<const FilterCriterion> AllCriteria();

// The test applied once to each number 000-999: bit n for the number
// whose three-digit text is n.
std::bitset<1000> NumberMask(const NumberTest &test);

// The families, one file each, concatenated by the catalogue.
std::span<const FilterCriterion> DigitCriteria();           // 胆码, 范围胆, 自定义胆
std::span<const FilterCriterion> SpanCriteria();            // 跨度 .. 自定义散度
std::span<const FilterCriterion> SumTailCriteria();         // 和尾 ..
std::span<const FilterCriterion> SumCriteria();             // 和值 .., 均值 ..
std::span<const FilterCriterion> PairSumCriteria();         // 位和 ..
std::span<const FilterCriterion> PairSumTailCriteria();     // 位合, 自定义位合
std::span<const FilterCriterion> PairDifferenceCriteria();  // 位差, 自定义位差
std::span<const FilterCriterion> PairShapeCriteria();       // 位合形态, 位差形态, 双位形态, 三分类双位
std::span<const FilterCriterion> ClassShapeCriteria();      // 大小形态 .. 升降形态
std::span<const FilterCriterion> TwoDigitCriteria();        // 二码, the group-three entries
std::span<const FilterCriterion> CustomClassCriteria();     // 笑眯形态 .. Tav跨形态
std::span<const FilterCriterion> HeavenEarthManCriteria();  // 天地人形态, 天地人比例, 和九差五
std::span<const FilterCriterion> ConsecutiveCriteria();     // 是否连号
std::span<const FilterCriterion> SortedDigitCriteria();     // 散号 .., 组六小号 .., 中号偏移

}  // namespace filter
