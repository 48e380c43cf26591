// "Tav 二 码": the two-digit codes of the class that the stage-1 condition
// choice names. A choice such as "奇偶比例" "2:1" gives one label X to two
// of the three digits and the other label Y to the third: for a group-six
// draw the table shows its X pair, whether the higher place holds the
// larger of them, its Y digit and that digit's place; for a group-three
// draw the X double, the Y digit and its place. Triples are not marked.
//
// The class is chosen once, when the header is built, and stays in the
// table's titles and labels; a choice that names no class lays the table
// out with its fixed titles and marks and counts nothing.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stats/core/digit_classes.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/class_tables/class_inputs.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"
#include "stats/tables/feature_tables/stage1_choice.hpp"

namespace stats {

namespace {

using DigitClassifier = std::string_view (*)(const DigitClasses& classes, int digit);

template <std::string_view (*Classify)(int digit)>
std::string_view FixedClass(const DigitClasses&, int digit) {
  return Classify(digit);
}

struct TwoWayClass {
  std::string_view first, second;
  DigitClassifier classify;
};
constexpr std::array<TwoWayClass, 6> kClasses = {{
    {labels::kOdd, labels::kEven, FixedClass<GetOddEven>},
    {labels::kBig, labels::kSmall, FixedClass<GetDigitBigSmall>},
    {labels::kPrime, labels::kComposite, FixedClass<GetPrimeComposite>},
    {labels::kSmile, labels::kSquint, GetCustomClassADigit},
    {labels::kJoy, labels::kLaugh, GetCustomClassBDigit},
    {labels::kSmooth, labels::kGain, GetCustomClassCDigit},
}};

const TwoWayClass* ClassOfLabel(std::string_view label) {
  for (const TwoWayClass& c : kClasses) {
    if (label == c.first || label == c.second) return &c;
  }
  return nullptr;
}

// Whether `value` is a shape of three labels of `c` with `twice` twice.
bool IsShapeWithTwice(std::string_view value, const TwoWayClass& c, std::string_view twice) {
  const std::size_t w = c.first.size();
  if (value.size() != 3 * w) return false;
  int count = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string_view label = value.substr(i * w, w);
    if (label != c.first && label != c.second) return false;
    count += label == twice ? 1 : 0;
  }
  return count == 2;
}

// X and Y of a choice, or two empty texts when it names no class. Per
// class in the order 奇偶, 大小, 质合, 笑眯, 乐呵, 顺利: its ratio "2:1", a
// shape with its first label twice, its ratio "1:2", a shape with its
// second label twice (a shape counts under any criterion).
std::pair<std::string_view, std::string_view> ChooseLabels(const Stage1Choice& choice) {
  for (const TwoWayClass& c : kClasses) {
    const std::string ratio_criterion = std::string(c.first) + std::string(c.second) + "比例";
    const bool by_ratio = choice.criterion == ratio_criterion;
    std::pair<std::string_view, std::string_view> chosen;
    if ((by_ratio && choice.value == "2:1") || IsShapeWithTwice(choice.value, c, c.first)) {
      chosen = {c.first, c.second};
    } else if ((by_ratio && choice.value == "1:2") || IsShapeWithTwice(choice.value, c, c.second)) {
      chosen = {c.second, c.first};
    } else {
      continue;
    }
    if (choice.exclude) std::swap(chosen.first, chosen.second);
    return chosen;
  }
  return {};
}

struct CodeBlock {
  std::string_view group_type;
  int kind;  // of GetClassDigitPairFeature
  int count;
};
constexpr std::array<CodeBlock, 7> kBlocks = {{
    {labels::kGroupSix, 2, 10},
    {labels::kGroupSix, 1, 2},
    {labels::kGroupSix, 3, 5},
    {labels::kGroupSix, 4, 3},
    {labels::kGroupThree, 2, 5},
    {labels::kGroupThree, 3, 5},
    {labels::kGroupThree, 4, 3},
}};

// In every block whose group type the number has, the first column whose
// label is the number's feature of the block's kind; worked out for the
// thousand numbers when the walk prepares.
class ClassDigitPairRule final : public NumberRule {
 public:
  ClassDigitPairRule(std::string x, const DigitClasses& classes) : x_(std::move(x)), classes_(classes) {}
  // The columns follow from X, the classes and the labels: worked out once
  // for the process for each of them.
  void Prepare(std::span<const std::string_view> labels) override {
    static KeptPreparations<Key, Columns> kept;
    prepared_ = kept.FindOrMake(Key{x_, classes_}, labels, [&] { return WorkOut(labels); });
  }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    if (!prepared_ || prepared_->counts.empty()) return 0;
    const auto index = static_cast<std::size_t>(PositionIndex(number));
    const int n = prepared_->counts[index];
    for (int i = 0; i < n; ++i) out[i] = prepared_->columns[index * kBlocks.size() + static_cast<std::size_t>(i)];
    return n;
  }
  std::shared_ptr<const void> KeptAnswers() const override { return prepared_; }

 private:
  struct Key {
    std::string x;
    DigitClasses classes;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Columns {
    // kBlocks.size() places per number, the first counts[number] used;
    // no counts when there is no X.
    std::vector<int> columns;
    std::vector<int> counts;
  };

  Columns WorkOut(std::span<const std::string_view> labels) const {
    // One place per block for each number, kept in one array: a list of
    // its own for each of the thousand numbers cost an allocation each.
    Columns out;
    if (x_.empty()) return out;
    out.columns.assign(1000 * kBlocks.size(), 0);
    out.counts.assign(1000, 0);
    for (int index = 0; index < 1000; ++index) {
      const InlineText<3> number = IndexNumber(index);
      const std::string_view type = GetGroupType(number);
      int first = 0;
      for (const CodeBlock& block : kBlocks) {
        if (type == block.group_type) {
          const std::string feature = GetClassDigitPairFeature(classes_, x_, block.kind, number);
          for (int k = first; k < first + block.count && k < static_cast<int>(labels.size()); ++k) {
            if (!feature.empty() && labels[static_cast<std::size_t>(k)] == feature) {
              const auto i = static_cast<std::size_t>(index);
              out.columns[i * kBlocks.size() + static_cast<std::size_t>(out.counts[i]++)] = k;
              break;
            }
          }
        }
        first += block.count;
      }
    }
    return out;
  }

  std::string x_;
  DigitClasses classes_;
  std::shared_ptr<const Columns> prepared_;
};

// The labels of a side's digits, singly or doubled, and of its pairs; those
// a side shorter than five digits has no digits for are empty.
std::vector<std::string> DigitLabels(const std::string& side, bool doubled) {
  std::vector<std::string> labels;
  for (char d : side) labels.push_back(doubled ? std::string(2, d) : std::string(1, d));
  labels.resize(5);
  return labels;
}
std::vector<std::string> PairLabels(const std::string& side) {
  std::vector<std::string> labels;
  for (std::size_t a = 0; a < side.size(); ++a) {
    for (std::size_t b = a + 1; b < side.size(); ++b) labels.push_back({side[a], side[b]});
  }
  labels.resize(10);
  return labels;
}

TableDeclaration DeclareClassTwoDigitCodeTable(const TableContext& context) {
  constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  const auto [x_label, y_label] = ChooseLabels(class_tables_detail::Stage1Of(context));
  const std::string x(x_label), y(y_label), xx = x + x;
  const std::string x_side = class_tables_detail::ClassSide(context, x);
  const std::string y_side = class_tables_detail::ClassSide(context, y);
  const std::vector<std::string> places = TextLabels({labels::kHundredsPlace, labels::kTensPlace, labels::kUnitsPlace});
  DeclaredGroup codes = Group({{xx + " 分布（组六型）", PairLabels(x_side), 26, D},
                               {xx + "比较", TextLabels({labels::kHighLow, labels::kLowHigh}), 38, L},
                               {y + " 分 布", DigitLabels(y_side, false), 26, D},
                               {y + " 定 位", places, 38, L},
                               {xx + "分布(组三型)", DigitLabels(x_side, true), 26, D},
                               {y + "  分 布  ", DigitLabels(y_side, false), 26, L},
                               {y + " 定 位", places, 34, D}},
                              std::make_shared<ClassDigitPairRule>(x, class_tables_detail::Classes(context)));
  codes.mark.text = "是";
  TableDeclaration table;
  table.groups.push_back(std::move(codes));
  return table;
}

}  // namespace

std::string GetClassDigitPairFeature(const DigitClasses& classes, std::string_view label, int kind,
                                     std::string_view number) {
  const TwoWayClass* c = ClassOfLabel(label);
  std::string d;
  std::string_view single;
  int place = 0;
  if (c) {
    for (std::size_t i = 0; i < number.size() && i < 3; ++i) {
      const char ch = number[i];
      if (c->classify(classes, ch - '0') == label) {
        d += ch;
      } else {
        single = number.substr(i, 1);
        place = static_cast<int>(i) + 1;
      }
    }
  }
  switch (kind) {
    case 1:
      return std::string(d.empty() || d.front() <= d.back() ? labels::kLowHigh : labels::kHighLow);
    case 2:
      if (d.empty() || d.front() == d.back()) return d;
      return d.front() < d.back() ? std::string{d.front(), d.back()} : std::string{d.back(), d.front()};
    case 3:
      return std::string(single);
    case 4: {
      const std::string_view names[] = {{}, labels::kHundredsPlace, labels::kTensPlace, labels::kUnitsPlace};
      return std::string(names[place]);
    }
    default:
      return {};
  }
}

STATS_DECLARED_TABLE_ROUTINES(ClassTwoDigitCodeTable, DeclareClassTwoDigitCodeTable)

}  // namespace stats
