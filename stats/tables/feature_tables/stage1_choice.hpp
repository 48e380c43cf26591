#pragma once
// What the menu item "Tav 二 码" needs of the stage-1 condition choice (the
// Stage1Choice a build finds in its TableContext).

#include <string_view>

#include "stats/core/engine/table_context.hpp"

namespace stats {

// Whether the choice gives one class label to exactly two of the three
// digits, the rule by which the filter enables the menu item "Tav 二 码":
// a value "2:1" or "1:2", or a class shape criterion ("奇偶形态" ...
// "顺利形态") with a shape of its class other than the two uniform ones.
bool Stage1ChoiceNamesAClass(const Stage1Choice& choice);

}  // namespace stats
