#pragma once
// What the class tables read besides the history and the pool: the user's
// digit classes (with the transform group and the digit permutation) and
// the stage-1 condition choice. Each input is read here and nowhere else in
// the tables, and only from the build's TableContext: the snapshots the UI
// thread handed to the driver before the build. No table reads a window or
// any state shared with the UI, so a build on the worker sees exactly the
// classes it was started with.
//
// The class sides are the digits of a label, ascending, as many as the
// class has (at most five): a hand-edited settings file can leave a side
// shorter, and nothing here reads past its end.

#include <array>
#include <string>
#include <string_view>

#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_context.hpp"

namespace stats::class_tables_detail {

// The digit classes the build classifies by.
inline const DigitClasses& Classes(const TableContext& table) { return table.digit_classes; }

// The digits of class label `label` ("笑", "眯", ... "奇", "合") as one text,
// ascending, without blanks: "02349" for "笑" with the default classes.
std::string ClassSide(const TableContext& table, std::string_view label);

// The digit permutation (ShuffledDigits) the permuted sets are made from.
std::array<int, 10> PermutedDigits(const TableContext& table);

// The stage-1 condition choice the build is made for.
inline const Stage1Choice& Stage1Of(const TableContext& table) { return table.stage1; }

}  // namespace stats::class_tables_detail
