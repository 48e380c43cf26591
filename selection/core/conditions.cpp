/*
 * Decides which candidate numbers survive the ticks on the condition panel. The ticks are first
 * reduced to one marker per row, and a marker of 0 takes the row out of the filter. The filter
 * goes through the remaining rows in panel order, each working on what the earlier ones left. An
 * ordinary row compares a text computed from the number with its ticked captions, while a special
 * row has its own test. The row name picks the way, so names here must equal those of the
 * condition table, and markers must come from the same panel state.
 */
#include "selection/core/conditions.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "stats/core/digits.hpp"
#include "stats/core/inline_text.hpp"
#include "stats/core/shapes.hpp"

namespace selection {

namespace {

using AttributeText = stats::InlineText<16>;
using Attribute = AttributeText (*)(std::string_view number, const stats::DigitClasses& classes);

// A whole number as decimal digits without leading zeros.
AttributeText Decimal(int value) {
  AttributeText out;
  if (value < 0) {
    out.Append('-');
    value = -value;
  }
  char digits[12];
  // Digits come out lowest first and are appended backwards. The do-while runs once even for 0,
  // which gives "0" rather than an empty text.
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) out.Append(digits[--n]);
  return out;
}

// A classifier of the number alone.
template <auto Classify>
AttributeText Of(std::string_view number, const stats::DigitClasses&) {
  if constexpr (std::is_same_v<decltype(Classify(number)), int>) {
    return Decimal(Classify(number));
  } else {
    return AttributeText(Classify(number));
  }
}

// A pair classifier for one position pair.
template <auto Classify, int Kind>
AttributeText OfPair(std::string_view number, const stats::DigitClasses&) {
  if constexpr (std::is_same_v<decltype(Classify(number, Kind)), int>) {
    return Decimal(Classify(number, Kind));
  } else {
    return AttributeText(Classify(number, Kind));
  }
}

// A classifier under the digit classes in force.
template <auto Classify>
AttributeText OfClasses(std::string_view number, const stats::DigitClasses& classes) {
  return AttributeText(Classify(classes, number));
}

// A shape of the three pair differences (kind 1) or pair-sum tails (kind 2).
template <auto Shape, int Kind>
AttributeText OfPairDigits(std::string_view number, const stats::DigitClasses&) {
  return AttributeText(Shape(stats::GetPairDiffOrSumTails(number, Kind)));
}

// A digit of the sorted form.
template <auto Digit>
AttributeText OfSorted(std::string_view number, const stats::DigitClasses&) {
  return Decimal(Digit(stats::GetSortedDigits(number)));
}

AttributeText Mean(std::string_view number, const stats::DigitClasses&) {
  return Decimal(stats::GetDigitMean(stats::GetDigitSum(number)));
}

struct AttributeRow {
  std::string_view name;
  Attribute attribute;
};

using stats::kPairHundredsTens, stats::kPairHundredsUnits, stats::kPairTensUnits;

// Holds the 45 ordinary rows; with the 14 special ones that makes the 59 rows of the condition
// table. 位差位合奇偶形态 reads only the differences, because the difference and the sum of two digits
// have the same parity: 3 and 8 give 5 and 11 (tail 1), both odd.
const std::array<AttributeRow, 45> kAttributes = {{
    {"百位", Of<stats::GetHundredsDigit>},
    {"十位", Of<stats::GetTensDigit>},
    {"个位", Of<stats::GetUnitsDigit>},
    {"和尾", Of<stats::GetSumTail>},
    {"和值", Of<stats::GetDigitSum>},
    {"跨度", Of<stats::GetSpan>},
    {"均值", Mean},
    {"除三余", Of<stats::GetMod3Shape>},
    {"除三余比", Of<stats::GetMod3Ratio>},
    {"大中小", Of<stats::GetBigMiddleSmallShape>},
    {"大中小比", Of<stats::GetBigMiddleSmallRatio>},
    {"大小", Of<stats::GetBigSmallShape>},
    {"大小比", Of<stats::GetBigSmallRatio>},
    {"奇偶", Of<stats::GetOddEvenShape>},
    {"奇偶比", Of<stats::GetOddEvenRatio>},
    {"质合", Of<stats::GetPrimeCompositeShape>},
    {"质合比", Of<stats::GetPrimeCompositeRatio>},
    {"笑眯", OfClasses<stats::GetCustomClassAShape>},
    {"笑眯比", OfClasses<stats::GetCustomClassARatio>},
    {"乐呵", OfClasses<stats::GetCustomClassBShape>},
    {"乐呵比", OfClasses<stats::GetCustomClassBRatio>},
    {"顺利", OfClasses<stats::GetCustomClassCShape>},
    {"顺利比", OfClasses<stats::GetCustomClassCRatio>},
    {"百十位和", OfPair<stats::GetPairSum, kPairHundredsTens>},
    {"十个位和", OfPair<stats::GetPairSum, kPairTensUnits>},
    {"百个位和", OfPair<stats::GetPairSum, kPairHundredsUnits>},
    {"百十合", OfPair<stats::GetPairSumTail, kPairHundredsTens>},
    {"十个合", OfPair<stats::GetPairSumTail, kPairTensUnits>},
    {"百个合", OfPair<stats::GetPairSumTail, kPairHundredsUnits>},
    {"百十差", OfPair<stats::GetPairDifference, kPairHundredsTens>},
    {"十个差", OfPair<stats::GetPairDifference, kPairTensUnits>},
    {"百个差", OfPair<stats::GetPairDifference, kPairHundredsUnits>},
    {"天地人", OfClasses<stats::GetHeavenEarthManShape>},
    {"天地人比", OfClasses<stats::GetHeavenEarthManRatio>},
    {"散度", Of<stats::GetDispersion>},
    {"散号", Of<stats::GetMiddleDigit>},
    {"位合大小形态", OfPairDigits<stats::GetBigSmallShape, 2>},
    {"位合质合形态", OfPairDigits<stats::GetPrimeCompositeShape, 2>},
    {"位差大小形态", OfPairDigits<stats::GetBigSmallShape, 1>},
    {"位差质合形态", OfPairDigits<stats::GetPrimeCompositeShape, 1>},
    {"位差位合奇偶形态", OfPairDigits<stats::GetOddEvenShape, 1>},
    {"组六小号", OfSorted<stats::GetHundredsDigit>},
    {"组六中号", OfSorted<stats::GetTensDigit>},
    {"组六大号", OfSorted<stats::GetUnitsDigit>},
    {"中号偏移", Of<stats::GetMiddleOffset>},
}};

// Every caption and attribute text is at most eight bytes (three GBK
// characters, a ratio, a number), so it compares as one integer.
constexpr std::size_t kShortTextBytes = 8;
// Shifts the bytes in one after the other, so "12" (0x31, 0x32) becomes 0x3132. A text of more
// than eight bytes would lose its first ones, which is why the filter checks the length
// beforehand.
std::uint64_t ShortTextKey(std::string_view text) {
  std::uint64_t key = 0;
  for (char c : text) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

Attribute FindAttribute(std::string_view name) {
  for (const AttributeRow& row : kAttributes) {
    if (row.name == name) return row.attribute;
  }
  return nullptr;
}

// The rows with tests of their own, in the order of SpecialKind.
enum class SpecialKind {
  // These stand in the same order as the names in kSpecialConditions, since a name's position
  // there is cast to its kind. A new kind goes to the same place in both and needs a case in
  // SpecialTest.
  kExcludedDigit, kBankerDigit, kTwoDigits, kGroupThreeSingle, kGroupThreeDouble, kGroupThreeOrder, kGroupSixOrder,
  kGroupThreeFeature, kConsecutive, kSpanEnds, kSpanEndClasses, kAnyPairSum, kAnySumTail, kAnyDifference,
};
constexpr std::array<std::string_view, 14> kSpecialConditions = {
    "废码", "胆码", "二码", "组三单码", "组三复码", "组三高低", "组六高低",
    "组三特征", "连号", "跨度定位", "Tav跨定位", "任意位和", "任意合", "任意差"};

SpecialKind SpecialKindOf(std::string_view name) {
  // An unlisted name gives 14, one past the last enumerator; no case in Keeps matches it, and the
  // number is kept.
  const auto it = std::find(kSpecialConditions.begin(), kSpecialConditions.end(), name);
  return static_cast<SpecialKind>(it - kSpecialConditions.begin());
}

bool Contains(std::string_view number, std::string_view part) { return number.find(part) != std::string_view::npos; }

// A row's boxes as a test reads them: the ticked flag of every box and the
// captions of the ticked ones, in tag order.
struct TickedRow {
  std::vector<bool> ticked;
  // Views into the row's captions, so the row has to outlive this object.
  std::vector<std::string_view> values;
  std::vector<int> numbers;  // the ticked captions read as numbers

  TickedRow(const ConditionRow& row, const PanelState& state) {
    for (int tag = row.first_tag; tag <= row.last_tag; ++tag) {
      ticked.push_back(state.Ticked(tag));
      if (ticked.back()) {
        values.push_back(row.Caption(tag));
        // atoi gives 0 for a caption that does not begin with a number, so numbers is meaningful
        // only for rows with numeric captions.
        numbers.push_back(std::atoi(row.Caption(tag).c_str()));
      }
    }
  }

  bool HasValue(std::string_view v) const { return std::find(values.begin(), values.end(), v) != values.end(); }
  bool HasNumber(int n) const { return std::find(numbers.begin(), numbers.end(), n) != numbers.end(); }
};

// A group of boxes (first to last, 0-based) that passes when none or all of
// them are ticked, or when a ticked one's caption is the group's feature.
bool GroupPasses(const ConditionRow& row, const TickedRow& t, int first, int last, std::string_view feature) {
  const auto begin = t.ticked.begin() + first, end = t.ticked.begin() + last + 1;
  const auto count = std::count(begin, end, true);
  // Nothing ticked and everything ticked both mean no restriction, so a group left alone does not
  // block the other groups of its row.
  if (count == 0 || count == last - first + 1) return true;
  for (int k = first; k <= last; ++k) {
    if (t.ticked[static_cast<std::size_t>(k)] && row.values[static_cast<std::size_t>(k)] == feature) return true;
  }
  return false;
}

// Any of the three pair features among the ticked values, kept or dropped
// by the row's mode box.
template <typename Feature>
bool AnyPairTest(const PanelState& state, int exclude_box, Feature&& feature_is_ticked) {
  // One matching pair is enough. For 123 the pair sums are 3, 5 and 4, so a ticked 4 in 任意合 keeps
  // the number, or drops it when the exclude box is checked.
  const bool hit = feature_is_ticked(stats::kPairTensUnits) || feature_is_ticked(stats::kPairHundredsUnits) ||
                   feature_is_ticked(stats::kPairHundredsTens);
  return state.Checked(exclude_box) ? !hit : hit;
}

// The test of one special row, with its boxes read once.
class SpecialTest {
 public:
  // `row` is a special row (IsSpecialCondition).
  SpecialTest(const ConditionRow& row, const PanelState& state, const stats::DigitClasses& classes)
      : row_(row), state_(state), classes_(classes), t_(row, state), kind_(SpecialKindOf(row.name)) {}

  // Returns whether the number stays. The ticks were copied in the constructor, but the mode boxes
  // are read from the panel state at each call, so state, row and classes must outlive the test.
  bool Keeps(std::string_view n) const {
    const std::string_view type = stats::GetGroupType(n);
    using enum SpecialKind;
    switch (kind_) {
      case kExcludedDigit:
        return std::none_of(t_.values.begin(), t_.values.end(), [&](std::string_view v) { return Contains(n, v); });
      case kBankerDigit:
        // The reverse of 废码: with 1 and 2 ticked, 315 stays and 305 goes. Nothing ticked would
        // drop every number, but the filter skips such a row by its marker.
        return std::any_of(t_.values.begin(), t_.values.end(), [&](std::string_view v) { return Contains(n, v); });
      case kTwoDigits: {
        // Position does not matter: 231 contains both digits of 12 and is a hit. Unlike the three
        // 任意 rows, this one drops hits unless its mode box is checked.
        const bool hit = std::any_of(t_.values.begin(), t_.values.end(), [&](std::string_view v) {
          return Contains(n, v.substr(0, 1)) && Contains(n, v.substr(1, 1));
        });
        return state_.Checked(check::kTwoDigitInclude) ? hit : !hit;
      }
      case kGroupThreeSingle:
        // A number of another group type passes this row untouched; the same holds for the other
        // 组三 rows and for 组六高低.
        return type != "组三" || t_.HasValue(stats::GetGroupThreePart(n, "d"));
      case kGroupThreeDouble:
        // The part's first character is doubled, for instance 8 to 88, to match captions that show
        // the digit twice.
        return type != "组三" || t_.HasValue(std::string(2, stats::GetGroupThreePart(n, "f")[0]));
      case kGroupThreeOrder:
        return type != "组三" || t_.HasValue(stats::ClassifyHighMiddleLowOrder(n));
      case kGroupSixOrder:
        return type != "组六" || t_.HasValue(stats::ClassifyHighMiddleLowOrder(n));
      case kAnyPairSum:
        return AnyPairTest(state_, check::kAnyPairSumExclude, [&](int k) { return t_.HasValue(stats::GetPairSum(n, k)); });
      case kAnySumTail:
        return AnyPairTest(state_, check::kAnySumTailExclude,
                           [&](int k) { return t_.HasNumber(stats::GetPairSumTail(n, k)); });
      case kAnyDifference:
        return AnyPairTest(state_, check::kAnyDifferenceExclude,
                           [&](int k) { return t_.HasNumber(stats::GetPairDifference(n, k)); });
      case kGroupThreeFeature:
        return type != "组三" || GroupThreeFeatureKeeps(n);
      case kConsecutive:
        // The index ranges follow the order of the row's ten captions: four separate groups, and a
        // number has to pass each of them. 跨度定位 divides its nine boxes and Tav跨定位 its sixteen in
        // the same way, so a caption added or moved changes the ranges.
        return GroupPasses(row_, t_, 0, 2, stats::GetConsecutiveClass(n)) &&
               GroupPasses(row_, t_, 3, 5, stats::GetConsecutivePairPositions(n)) &&
               GroupPasses(row_, t_, 6, 7, stats::GetConsecutivePairParity(n)) &&
               GroupPasses(row_, t_, 8, 9, stats::GetConsecutivePairOrder(n));
      case kSpanEnds:
        return GroupPasses(row_, t_, 0, 2, stats::GetSpanEndFeature(n, 3)) &&
               GroupPasses(row_, t_, 3, 6, stats::GetSpanEndFeature(n, 2)) &&
               GroupPasses(row_, t_, 7, 8, stats::GetSpanEndFeature(n, 1));
      case kSpanEndClasses:
        return GroupPasses(row_, t_, 0, 3, stats::GetSpanEndFeature(n, 4)) &&
               GroupPasses(row_, t_, 4, 7, stats::GetSpanEndCustomClassPair(classes_, n, 1)) &&
               GroupPasses(row_, t_, 8, 11, stats::GetSpanEndCustomClassPair(classes_, n, 2)) &&
               GroupPasses(row_, t_, 12, 15, stats::GetSpanEndCustomClassPair(classes_, n, 3));
    }
    return true;
  }

 private:
  bool GroupThreeFeatureKeeps(std::string_view n) const {
    const int larger_ticked = (t_.ticked[0] ? 1 : 0) + (t_.ticked[1] ? 1 : 0);
    // Exactly one ticked word box restricts; both or neither leave the decision to the digit test.
    if (larger_ticked == 1) {
      const std::string_view wanted = row_.values[t_.ticked[0] ? 0 : 1];
      if (stats::GetGroupThreeLargerPart(n) != wanted) return false;
    }
    // The two different digits' sum tail against the ticked digits 0-9.
    std::vector<int> digits;
    for (std::size_t k = 2; k < t_.ticked.size(); ++k) {
      if (t_.ticked[k]) digits.push_back(std::atoi(row_.values[k].c_str()));
    }
    if (digits.empty() || digits.size() == t_.ticked.size() - 2) return true;
    // After sorting, the two different digits stand at the ends, so one fixed pair reaches them:
    // 343 becomes 334 and gives 3 + 4 = 7; 788 gives 15, tail 5.
    const int tail = stats::GetPairSumTail(stats::GetSortedDigits(n), stats::kPairHundredsUnits);
    return std::find(digits.begin(), digits.end(), tail) != digits.end();
  }

  const ConditionRow& row_;
  const PanelState& state_;
  const stats::DigitClasses& classes_;
  TickedRow t_;
  SpecialKind kind_;
};

}  // namespace

// A marker tells only that a row restricts, not which boxes are ticked: tags 1 + 4 and 2 + 3 both
// give 5. Extended-pick rows count as unticked while the extended pick is off.
std::vector<std::int64_t> ComputeConditionMarkers(const ConditionTable& table, const PanelState& state) {
  const bool extended = state.Checked(check::kExtendedPick);
  std::vector<std::int64_t> markers;
  for (int i = 0; i < table.size(); ++i) {
    const ConditionRow& row = table.row(i);
    std::int64_t sum = 0;
    if (extended || i < table.extended_pick_start()) {
      for (int tag = row.first_tag; tag <= row.last_tag; ++tag) {
        if (state.Ticked(tag)) sum += tag;
      }
    }
    // The sum of all the row's tags, for 百位 10 * (1 + 10) / 2 = 55. As tags are positive, only a
    // fully ticked row reaches it; such a row restricts nothing and gets 0.
    const std::int64_t all = static_cast<std::int64_t>(row.BoxCount()) * (row.first_tag + row.last_tag) / 2;
    markers.push_back(sum == all ? 0 : sum);
  }
  return markers;
}

std::vector<std::string_view> MethodDisabledConditions(const PanelState& state) {
  if (!state.Selected(radio::kUnpositioned) && !state.Selected(radio::kBankerDrag)) return {};
  if (state.Checked(check::kExclusionMode)) return {"百位", "十位", "个位"};
  return {"百位", "十位", "个位", "胆码", "废码"};
}

// Clears the ticks from 百十位和 (tag 296) to the end of the table, and the mode boxes of the three 任意
// rows, which lie in that part. 二码 comes earlier, so its ticks and its mode box stay.
void ClearExtendedPick(const ConditionTable& table, PanelState& state) {
  const int first = table.row(table.extended_pick_start()).first_tag;
  for (int tag = first; tag <= table.last_tag(); ++tag) state.SetTicked(tag, false);
  for (int box : {check::kAnySumTailExclude, check::kAnyDifferenceExclude, check::kAnyPairSumExclude}) {
    state.SetChecked(box, false);
  }
}

bool IsSpecialCondition(std::string_view name) {
  return std::find(kSpecialConditions.begin(), kSpecialConditions.end(), name) != kSpecialConditions.end();
}

std::optional<std::string> ComputeAttribute(std::string_view name, std::string_view number,
                                            const stats::DigitClasses& classes) {
  const Attribute attribute = FindAttribute(name);
  if (attribute == nullptr) return std::nullopt;
  return attribute(number, classes).str();
}

// Also false for names without an attribute, so special rows have to go to MatchSpecialCondition.
bool MatchAttributeCondition(std::string_view name, std::string_view number, std::string_view value,
                             const stats::DigitClasses& classes) {
  const Attribute attribute = FindAttribute(name);
  return attribute != nullptr && attribute(number, classes) == value;
}

// Reads the row's boxes anew at each call; for a whole list the filter builds one SpecialTest and
// reuses it. The row index is 0-based and not checked.
bool MatchSpecialCondition(const ConditionTable& table, int row, const PanelState& state, std::string_view number,
                           const stats::DigitClasses& classes) {
  return SpecialTest(table.row(row), state, classes).Keeps(number);
}

// markers needs one entry for each table row. Ordinary rows also reorder the list by box, with
// candidates of the same box keeping their order; special rows just remove.
void ApplySelectionConditions(const ConditionTable& table, const PanelState& state,
                              const std::vector<std::int64_t>& markers, const stats::DigitClasses& classes,
                              std::vector<std::string>& candidates) {
  for (int i = 0; i < table.size(); ++i) {
    if (markers[static_cast<std::size_t>(i)] == 0) continue;
    const ConditionRow& row = table.row(i);
    if (IsSpecialCondition(row.name)) {
      const SpecialTest test(row, state, classes);
      std::erase_if(candidates, [&](const std::string& n) { return !test.Keeps(n); });
      continue;
    }
    // Box by box in tag order: each candidate goes to the one ticked box
    // whose caption is its attribute (the captions of a row differ), so
    // the boxes are found by caption and the candidates placed by box.
    const Attribute attribute = FindAttribute(row.name);
    std::vector<std::pair<std::uint64_t, int>> ticked_box;  // caption key, box; sorted by key
    for (int tag = row.first_tag; tag <= row.last_tag; ++tag) {
      if (state.Ticked(tag) && row.Caption(tag).size() <= kShortTextBytes) {
        ticked_box.emplace_back(ShortTextKey(row.Caption(tag)), tag - row.first_tag);
      }
    }
    std::sort(ticked_box.begin(), ticked_box.end());
    std::vector<int> box_of(candidates.size(), -1);
    std::vector<std::size_t> per_box(static_cast<std::size_t>(row.BoxCount()) + 1, 0);
    // Without an attribute the loop does not run and the list ends up empty, so a new row needs an
    // entry in kAttributes or kSpecialConditions.
    for (std::size_t c = 0; c < candidates.size() && attribute != nullptr; ++c) {
      const AttributeText value = attribute(candidates[c], classes);
      if (value.size() > kShortTextBytes) continue;
      const std::uint64_t key = ShortTextKey(value);
      // Boxes count from 0, so -1 sorts before an entry with the same key, and the search lands on
      // that entry if there is one.
      const auto hit = std::lower_bound(ticked_box.begin(), ticked_box.end(), std::pair<std::uint64_t, int>(key, -1));
      if (hit == ticked_box.end() || hit->first != key) continue;
      box_of[c] = hit->second;
      // Counts one slot to the right, so that the running sums below turn slot b into the start of
      // box b.
      ++per_box[static_cast<std::size_t>(hit->second) + 1];
    }
    // With 1 and 3 ticked in 百位 and candidates 312, 105, 150, the sums put the start of box 1 at
    // 0, that of box 3 at 2, and the total 3 in the last slot. The result is 105, 150, 312.
    for (std::size_t k = 1; k < per_box.size(); ++k) per_box[k] += per_box[k - 1];
    std::vector<std::string> kept(per_box.back());
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      if (box_of[c] >= 0) kept[per_box[static_cast<std::size_t>(box_of[c])]++] = std::move(candidates[c]);
    }
    candidates = std::move(kept);
  }
}

}  // namespace selection
