#pragma once
// Eighteen columns that show three digits through one two-way class: the
// eight three-position shapes, a pair of columns per position (the first
// label, the second) and the four ratios. The digits are the draw's own
// (the two-way class tables) or digits derived from it (the pair
// differences and sum tails of the position difference table); the class
// is a fixed one or one of the user's digit classes. Every value is a function of the number
// alone, so the walk asks each rule once per number.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"

namespace stats::shape_tables_detail {

// The three digits a way classifies, from a number read as its position
// index (0-999).
using WayDigits = std::array<int, 3> (*)(int index);

// The number's own digits: hundreds, tens, units.
std::array<int, 3> OwnDigits(int index);

// The classifiers of one of the user's classes, which answer under the
// build's DigitClasses.
struct UserClassLabels {
  std::string_view (*digit)(const DigitClasses&, int digit) = nullptr;
  std::string_view (*shape)(const DigitClasses&, std::string_view number) = nullptr;
  std::string_view (*ratio)(const DigitClasses&, std::string_view number) = nullptr;
};

struct TwoWayClassWay {
  std::string_view criterion;  // ListCriterionValues gives the shape labels
  std::string_view first_word, second_word;
  std::string_view title;       // over all eighteen columns
  BlockLabel digit_class;       // the class word of one digit
  BlockLabel shape, ratio;      // of a position index
  WayDigits digits;
  std::array<std::string_view, 3> pair_labels;  // row 1 over each position pair
  // The shapes, the middle pair and the ratios lie on `band`, the first
  // and last pair on `other_band`.
  grid::ColourRef band, other_band;
  // The class is a fixed one (奇偶, 大小, 质合): its labels of every number
  // are worked out once for the process, not for every build.
  bool fixed_class = false;
};

// Appends the way's three groups (shapes, position pairs, ratios). `way`
// must outlive the declaration (the rules keep a reference).
void AddTwoWayGroups(TableDeclaration& table, const TwoWayClassWay& way);
// The same for a way over one of the user's classes: its labels are those
// of `user` under `classes` (the rules keep copies of both), and the way's
// digit_class, shape and ratio are unused.
void AddTwoWayGroups(TableDeclaration& table, const TwoWayClassWay& way, const UserClassLabels& user,
                     const DigitClasses& classes);

// The merges no block lays, for `ways` ways declared one after another
// from group `first_group`: the way's title over its eighteen columns in
// row 0, each position label over its two columns in row 1.
void MergeTwoWayTitles(TableContext& table, const TableDeclaration& declaration, int first_group, int ways);

}  // namespace stats::shape_tables_detail
