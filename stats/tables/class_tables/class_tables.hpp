#pragma once
// Tables 32 to 37 of the menu group "T a v r i n": the tables over the
// user's two-way digit classes ("Tav二分类", "分类Tav六码", "分类Tav七码",
// "Tav双位形态"), the heaven/earth/man class table "Tav三分类" (three fixed
// columns) and the permuted digit-set table "Tav六七码". Every class value
// comes from the classifiers of digit_classes.hpp, so a table follows the
// classes (and the transform mode) in force when it is built.

#include "stats/core/engine/table_context.hpp"

namespace stats {

// Column counts as the header builders set them.
inline constexpr int kCustomBinaryClassTableColumns = 68;
inline constexpr int kHeavenEarthManClassTableColumns = 49;
inline constexpr int kCustomClassSixDigitSetTableColumns = 38;
inline constexpr int kCustomClassSevenDigitSetTableColumns = 20;
inline constexpr int kPermutedDigitSetTableColumns = 18;
inline constexpr int kCustomClassPairShapeTableColumns = 65;

// "Tav二分类"
STATS_TABLE_ROUTINES(CustomBinaryClassTable);

// "Tav三分类"
STATS_TABLE_ROUTINES(HeavenEarthManClassTable);

// "分类Tav六码"
STATS_TABLE_ROUTINES(CustomClassSixDigitSetTable);

// "分类Tav七码"
STATS_TABLE_ROUTINES(CustomClassSevenDigitSetTable);

// "Tav六七码"
STATS_TABLE_ROUTINES(PermutedDigitSetTable);

// "Tav双位形态"
STATS_TABLE_ROUTINES(CustomClassPairShapeTable);

}  // namespace stats
