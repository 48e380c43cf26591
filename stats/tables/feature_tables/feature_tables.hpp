#pragma once
// Tables 38 to 41 and 43 of the menu group "T a v r i n", over features
// derived from a draw: the position difference and sum shape table
// "位差合形态", the span shape table "Tav跨度表" (three fixed columns), the
// class two-digit code table "Tav 二 码" (for the class the stage-1
// condition choice names), the overall position-sum table "Tav 位 和" and
// the repeat, sum-9 and difference-5 table "重号和9差5".

#include <string>
#include <string_view>

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_context.hpp"

namespace stats {

inline constexpr int kPairDiffSumShapeTableColumns = 92;
inline constexpr int kSpanShapeTableColumns = 66;
inline constexpr int kClassTwoDigitCodeTableColumns = 35;
inline constexpr int kOverallPairSumTableColumns = 53;
inline constexpr int kRepeatSumNineDiffFiveTableColumns = 29;

// "位差合形态"
STATS_TABLE_ROUTINES(PairDiffSumShapeTable);

// "Tav跨度表"
STATS_TABLE_ROUTINES(SpanShapeTable);

// "Tav 二 码"
STATS_TABLE_ROUTINES(ClassTwoDigitCodeTable);

// A feature of the digits of `number` that carry the class label `label`
// ("奇" ... "利"): kind 1 their order ("低高" or "高低"), kind 2 their pair
// (first and last, smaller first), kind 3 the last digit without the
// label, kind 4 its position ("百位", "十位", "个位"); empty otherwise. The
// user's class labels are read under `classes`.
std::string GetClassDigitPairFeature(const DigitClasses& classes, std::string_view label, int kind,
                                     std::string_view number);

// "Tav 位 和"
STATS_TABLE_ROUTINES(OverallPairSumTable);

// "重号和9差5"
STATS_TABLE_ROUTINES(RepeatSumNineDiffFiveTable);

// For type 9 the first pair (百十, 百个, 十个) whose digits sum to 9, for
// type 5 the first that differ by 5: kind 0 its name, kind 1 its parity
// order ("奇偶", "偶奇"), kind 2 its size order ("高低", "低高"); "-1" when
// no pair qualifies and for any other type or kind.
std::string_view GetSumNineDiffFivePairFeature(std::string_view number, int type, int kind);

}  // namespace stats
