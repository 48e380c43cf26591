#pragma once
// What the class tables read besides the history and the pool: the sides
// of the user's digit classes and the digit permutation. Each input is read
// here and nowhere else in the tables, so that a build reads them the one
// way the program hands them over (today the process-wide class state the
// UI sets before it starts a build, see digit_classes.hpp).
//
// The class sides are the digits of a label, ascending, as many as the
// class has (at most five): a hand-edited settings file can leave a side
// shorter, and nothing here reads past its end.

#include <array>
#include <string>
#include <string_view>

#include "stats/core/engine/table_context.hpp"

namespace stats::class_tables_detail {

// The digits of class label `label` ("笑", "眯", ... "奇", "合") as one text,
// ascending, without blanks: "02349" for "笑" with the default classes.
std::string ClassSide(const TableContext& table, std::string_view label);

// The digit permutation (ShuffledDigits) the permuted sets are made from.
std::array<int, 10> PermutedDigits(const TableContext& table);

}  // namespace stats::class_tables_detail
