/*
 * Declares the column groups of a two-way class and merges their titles. AddTwoWayGroups appends
 * shapes, position pairs and ratios in that order, each with the rule that finds a number's
 * columns; MergeTwoWayTitles later finds the groups again by that order. The pairs have a rule of
 * their own, which prepares the columns of all 1000 numbers and shares them between builds whose
 * digits and classes agree.
 */
#include "stats/tables/shape_tables/two_way_groups.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "stats/core/criteria.hpp"
#include "stats/tables/shape_tables/class_value_rule.hpp"

namespace stats::shape_tables_detail {

namespace {

// The order in which AddTwoWayGroups appends its groups; MergeTwoWayTitles uses the values as
// offsets, so the two must change together.
enum WayGroup { kShapesGroup, kPairsGroup, kRatiosGroup, kGroupsPerWay };
constexpr int kShapeCount = kTwoWayShapeCount;

// For each of the three digits, the pair's first column when the digit has
// the first label, its second when it has not.
class PositionClassRule final : public NumberRule {
 public:
  PositionClassRule(const TwoWayClassWay& way, const UserClassLabels& user, const DigitClasses& classes)
      : way_(way), user_(user), classes_(classes) {}
  // The class of each digit, once a build (the classes hold still while it
  // runs); the columns of every number follow from those classes and the
  // way's digits alone, and are kept for the process by them.
  void Prepare(std::span<const std::string_view>) override {
    // The key holds all that ColumnsOf depends on: the digit function and the column choice of
    // each digit. Anything new that ColumnsOf reads has to join it, or a build could get another's
    // columns.
    Key key{way_.digits, {}};
    for (int d = 0; d < 10; ++d) {
      const std::string_view word = user_.digit ? user_.digit(classes_, d) : way_.digit_class(d);
      // Filled for all ten digits before the lookup below, because ColumnsOf reads it when the
      // columns have to be made.
      second_[d] = word == way_.first_word ? 0 : 1;
      key.second[static_cast<std::size_t>(d)] = second_[d];
    }
    static KeptPreparations<Key, NumberColumns> kept;
    columns_ = kept.FindOrMake(key, {}, [this] {
      NumberColumns columns;
      for (int index = 0; index < 1000; ++index) columns[static_cast<std::size_t>(index)] = ColumnsOf(index);
      return columns;
    });
  }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const int index = PositionIndex(number);
    // Without prepared columns the answer is worked out on the spot. The index is not checked
    // here, so the number must be one of 000-999, and `out` needs room for three.
    const std::array<int, 3> columns = columns_ ? (*columns_)[static_cast<std::size_t>(index)] : ColumnsOf(index);
    for (int p = 0; p < 3; ++p) out[p] = columns[static_cast<std::size_t>(p)];
    return 3;
  }
  // The span points into the shared columns and does not own them; KeptAnswers hands out the
  // pointer that keeps them alive.
  std::optional<std::span<const int>> KeptHits(int index) const override {
    if (!columns_ || index < 0 || index >= 1000) return std::nullopt;
    return (*columns_)[static_cast<std::size_t>(index)];
  }
  std::shared_ptr<const void> KeptAnswers() const override { return columns_; }

 private:
  using NumberColumns = std::array<std::array<int, 3>, 1000>;
  struct Key {
    WayDigits digits;
    std::array<int, 10> second;
    friend bool operator==(const Key&, const Key&) = default;
  };
  std::array<int, 3> ColumnsOf(int index) const {
    const std::array<int, 3> digits = way_.digits(index);
    std::array<int, 3> columns{};
    for (int p = 0; p < 3; ++p) {
      const int d = digits[static_cast<std::size_t>(p)];
      // Position p owns columns 2p and 2p + 1. With odd digits as the first label, 1, 5, 8 give 0,
      // 2, 5. A derived digit outside 0-9 falls in the second column.
      columns[static_cast<std::size_t>(p)] = 2 * p + (d >= 0 && d <= 9 ? second_[d] : 1);
    }
    return columns;
  }

  const TwoWayClassWay& way_;
  UserClassLabels user_;
  DigitClasses classes_;
  int second_[10] = {};
  std::shared_ptr<const NumberColumns> columns_;
};

// A class the user defines is worked out for every build, under the
// build's classes.
using UserClassifier = std::string_view (*)(const DigitClasses&, std::string_view number);
// Picks the rule by where the labels come from. A fixed class wins over a user classifier; with
// neither, the way's own label is used. The lambda copies `classes`, so it does not depend on the
// caller's object.
std::shared_ptr<ColumnRule> IndexRule(const TwoWayClassWay& way, int count, BlockLabel label,
                                      UserClassifier user_label, const DigitClasses& classes) {
  if (way.fixed_class) return MakeValueRule<DrawPositionIndex, PositionIndex, true>(1000, {{count, label}});
  if (user_label) {
    return MakeClassValueRule(
        {{count, KeyedClassLabel{[user_label, classes](int index) { return user_label(classes, IndexNumber(index)); },
                                 LabelKey(&IndexRule, user_label, 0, classes)}}});
  }
  return MakeClassValueRule({{count, label}});
}

}  // namespace

std::array<int, 3> OwnDigits(int index) { return {index / 100 % 10, index / 10 % 10, index % 10}; }

// Empty user labels leave the classifiers null, so the way's own labels apply.
void AddTwoWayGroups(TableDeclaration& table, const TwoWayClassWay& way) { AddTwoWayGroups(table, way, {}, {}); }

void AddTwoWayGroups(TableDeclaration& table, const TwoWayClassWay& way, const UserClassLabels& user,
                     const DigitClasses& classes) {
  table.groups.push_back(Group({{std::string(way.title), ListTwoWayShapes(way.criterion, way.first_word, way.second_word),
                                 50, way.band}},
                               IndexRule(way, kShapeCount, way.shape, user.shape, classes)));
  DeclaredGroup pairs = Group({{"", TextLabels({way.pair_labels[0], ""}), 22, way.other_band},
                               {"", TextLabels({way.pair_labels[1], ""}), 22, way.band},
                               {"", TextLabels({way.pair_labels[2], ""}), 22, way.other_band}},
                              std::make_shared<PositionClassRule>(way, user, classes));
  // Row 1 names a pair by its position; the mark is the class word of the
  // digit there.
  pairs.mark.text_of = [&way](const DrawContext&, int column) {
    return column % 2 == 0 ? way.first_word : way.second_word;
  };
  table.groups.push_back(std::move(pairs));
  table.groups.push_back(Group({{"", TextLabels({"3:0", "2:1", "1:2", "0:3"}), 30, way.band}},
                               IndexRule(way, 4, way.ratio, user.ratio, classes)));
}

void MergeTwoWayTitles(TableContext& table, const TableDeclaration& d, int first_group, int ways) {
  grid::GridModel& g = *table.grid;
  const int f = table.fixed_columns;
  for (int w = 0; w < ways; ++w) {
    const auto group = [&](WayGroup k) -> const StatGroup& {
      return d.groups[static_cast<std::size_t>(first_group + w * kGroupsPerWay + k)].statistics;
    };
    const StatGroup &shapes = group(kShapesGroup), &pairs = group(kPairsGroup), &ratios = group(kRatiosGroup);
    // Eight shapes and six pair columns put the ratios 14 after the shapes. With f = 3 and shapes
    // at 0, the title runs from column 3 to 3 + 14 + 4 - 1 = 20.
    g.MergeCells(0, f + shapes.first, 0, f + ratios.first + ratios.count - 1);
    for (int k = 0; k < pairs.count; k += 2) g.MergeCells(1, f + pairs.first + k, 1, f + pairs.first + k + 1);
  }
}

}  // namespace stats::shape_tables_detail
