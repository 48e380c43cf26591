#pragma once
// Tables 4 to 7 of the menu group "常 规 表": the span table "跨 散 度",
// the two-way class table "二分类表", the mod-3 table "除 三 余" and the
// big/middle/small table "大 中 小". The span, mod-3 and big/middle/small
// tables lie on three fixed columns, the two-way class table on two.

#include "stats/core/engine/table_context.hpp"

namespace stats {

// Column counts as the header builders set them (the span table keeps 51
// of its 60 in the Zorbin edition).
inline constexpr int kSpanTableColumns = 60;
inline constexpr int kBinaryClassTableColumns = 56;
inline constexpr int kMod3TableColumns = 54;
inline constexpr int kBigMiddleSmallTableColumns = 54;

STATS_TABLE_ROUTINES(SpanTable);

STATS_TABLE_ROUTINES(BinaryClassTable);

STATS_TABLE_ROUTINES(Mod3Table);

STATS_TABLE_ROUTINES(BigMiddleSmallTable);

}  // namespace stats
