/*
 * Labels the digits of draw numbers under three two-way classes and one three-way class, and
 * generates the five-digit sets that transform mode uses. A change to the stored texts, the mode
 * or the group recomputes one bit mask per class, taken either from the stored pieces or from the
 * current group's sets. The classifiers turn each digit into a label index through those masks,
 * then pick a shape or ratio from a constant table. The sets and their masks are built once, on
 * first use, and shared read-only by all DigitClasses values.
 */
#include "stats/core/digit_classes.hpp"

#include <charconv>

#include "platform/settings/settings.hpp"
#include "stats/core/digit_helpers.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/label_tables.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"

namespace stats {

namespace {

using detail::ShapeTable;

// The values are array indices: they select rows of the label and shape tables, elements of
// custom_ and in_force_, and the offset of a class's set within a transform group. Reordering them
// means reordering all of these.
enum ClassId : std::size_t { kClassA = 0, kClassB = 1, kClassC = 2 };

struct ClassLabels {
  std::string_view first, second;
};
// Rows follow ClassId. The same label pairs appear in kClassShapes, kClassPairs and the first
// three rows of kTwoWay, so a label changed here must change there too.
constexpr std::array<ClassLabels, 3> kClassLabels = {{
    {labels::kSmile, labels::kSquint},
    {labels::kJoy, labels::kLaugh},
    {labels::kSmooth, labels::kGain},
}};

// Within each row the first label has index 0 and the second index 1, the numbering ClassIndex
// returns.
constexpr std::array<ShapeTable<3, 2, 2>, 3> kClassShapes = {
    ShapeTable<3, 2, 2>{{labels::kSmile, labels::kSquint}},
    ShapeTable<3, 2, 2>{{labels::kJoy, labels::kLaugh}},
    ShapeTable<3, 2, 2>{{labels::kSmooth, labels::kGain}},
};
constexpr std::array<ShapeTable<2, 2, 2>, 3> kClassPairs = {
    ShapeTable<2, 2, 2>{{labels::kSmile, labels::kSquint}},
    ShapeTable<2, 2, 2>{{labels::kJoy, labels::kLaugh}},
    ShapeTable<2, 2, 2>{{labels::kSmooth, labels::kGain}},
};
// Index 0 "天", 1 "地", 2 "人".
constexpr ShapeTable<3, 3, 2> kHeavenEarthManShapes{{labels::kHeaven, labels::kEarth, labels::kMan}};
// The order must match both kHeavenEarthManShapes and the numbers HeavenEarthManIndex returns,
// because that number indexes both.
constexpr std::array<std::string_view, 3> kHeavenEarthManLabels = {labels::kHeaven, labels::kEarth, labels::kMan};

// Bit d stands for digit d, so "01235" gives 1 + 2 + 4 + 8 + 32 = 47. Other characters are
// skipped, and a repeated digit sets the same bit again without effect.
std::uint16_t DigitMask(std::string_view digits) {
  std::uint16_t mask = 0;
  for (char c : digits) {
    if (c >= '0' && c <= '9') mask = static_cast<std::uint16_t>(mask | 1u << (c - '0'));
  }
  return mask;
}

// Element 3g + c is the mask of class c in group g, parallel to FiveDigitSetPairs. The static is
// initialised on the first call, which C++ makes safe when several threads arrive together; later
// calls only read it.
const std::array<std::uint16_t, kFiveDigitSetCount>& FiveDigitSetMasks() {
  static const std::array<std::uint16_t, kFiveDigitSetCount> masks = [] {
    std::array<std::uint16_t, kFiveDigitSetCount> m{};
    const std::vector<std::string>& sets = FiveDigitSetPairs();
    for (std::size_t i = 0; i < m.size() && i < sets.size(); ++i) m[i] = DigitMask(sets[i]);
    return m;
  }();
  return masks;
}

// The decimal text of a value that is not a single digit, for the rare
// caller that classifies one; no digit piece can equal it.
struct ValueText {
  // The longest int text, "-2147483648", has 11 characters, so to_chars cannot run out of room. It
  // writes no terminator, which is why size is kept alongside.
  char bytes[16];
  std::size_t size;
  std::string_view view() const { return {bytes, size}; }
};
ValueText TextOf(int value) {
  ValueText t{};
  t.size = static_cast<std::size_t>(std::to_chars(t.bytes, t.bytes + sizeof t.bytes, value).ptr - t.bytes);
  return t;
}

int ClassIndex(const DigitClasses& k, ClassId c, int digit) { return k.InFirstLabel(c, digit) ? 0 : 1; }

// Whatever is not a member gets the second label, which includes a value outside 0-9 that matches
// no stored piece.
std::string_view ClassDigit(const DigitClasses& k, ClassId c, int digit) {
  return k.InFirstLabel(c, digit) ? kClassLabels[c].first : kClassLabels[c].second;
}

std::string_view ClassShape(const DigitClasses& k, ClassId c, std::string_view number) {
  const PositionDigits d = ReadPositionDigits(number);
  return kClassShapes[c](ClassIndex(k, c, d.hundreds), ClassIndex(k, c, d.tens), ClassIndex(k, c, d.units));
}

// Each InFirstLabel result counts as 0 or 1, so the sum is 0 to 3 and serves directly as the table
// index. With the default class A, "193" gives 0 + 1 + 1 = 2, the entry "2:1".
std::string_view ClassRatio(const DigitClasses& k, ClassId c, std::string_view number) {
  const PositionDigits d = ReadPositionDigits(number);
  const int members = k.InFirstLabel(c, d.hundreds) + k.InFirstLabel(c, d.tens) + k.InFirstLabel(c, d.units);
  return detail::kThreeDigitRatios[static_cast<std::size_t>(members)];
}

using Pair = detail::DigitPair;
bool SelectPair(std::string_view number, int pair_kind, Pair& pair) {
  return detail::SelectPair(ReadPositionDigits(number), pair_kind, pair);
}

// An invalid pair kind gives an empty shape here, while PairClassRatio reports it as "-1"; callers
// must test for the one that fits.
std::string_view PairClassShape(const DigitClasses& k, ClassId c, std::string_view number, int pair_kind) {
  Pair p{};
  if (!SelectPair(number, pair_kind, p)) return {};
  return kClassPairs[c](ClassIndex(k, c, p.first), ClassIndex(k, c, p.second));
}

std::string_view PairClassRatio(const DigitClasses& k, ClassId c, std::string_view number, int pair_kind) {
  Pair p{};
  if (!SelectPair(number, pair_kind, p)) return labels::kMinusOne;
  return detail::kPairRatios[static_cast<std::size_t>(k.InFirstLabel(c, p.first) + k.InFirstLabel(c, p.second))];
}

}  // namespace

// Each round takes the text up to the next blank, so adjacent blanks yield an empty piece that
// still uses up one of the five places: "0  2 3 4 9" becomes "0", "", "2", "3", "4" and the 9 is
// lost.
CustomClassSet SplitCustomClassText(std::string_view stored) {
  CustomClassSet set;
  std::size_t start = 0;
  while (set.entries.size() < 5) {
    const std::size_t blank = stored.find(' ', start);
    if (blank == std::string_view::npos) {
      // After a final blank start equals the size, so no empty last piece is added. This lets the
      // output of GetClassDigits, which ends in a blank, be split back into the same digits.
      if (start < stored.size()) set.entries.emplace_back(stored.substr(start));
      break;
    }
    set.entries.emplace_back(stored.substr(start, blank - start));
    start = blank + 1;
  }
  for (const std::string& entry : set.entries) {
    // A longer piece such as "12" sets no bit but stays in entries, where ValueInFirstLabel can
    // still match it against the value 12.
    if (entry.size() == 1 && entry[0] >= '0' && entry[0] <= '9') {
      set.members = static_cast<std::uint16_t>(set.members | 1u << (entry[0] - '0'));
    }
  }
  return set;
}

std::string CustomClassSection(std::string_view group_type) { return std::string(group_type) + "Tavrin"; }

// Must run after each change to custom_, transform_mode_ or group_index_, or InFirstLabel would go
// on answering from the old classes. A new DigitClasses needs no call, since its zero masks
// already agree with its empty classes. The largest index used is 3 * 40 + 2 = 122, the last set.
void DigitClasses::UpdateClassesInForce() {
  for (std::size_t c = 0; c < 3; ++c) {
    in_force_[c] = transform_mode_ != 0 ? FiveDigitSetMasks()[static_cast<std::size_t>(3 * group_index_) + c]
                                        : custom_[c].members;
  }
}

// In transform mode the new texts are stored but the masks still come from the group; the texts
// take effect once the mode returns to 0.
void DigitClasses::SetCustomDigitClasses(std::string_view class_a, std::string_view class_b,
                                         std::string_view class_c) {
  custom_[kClassA] = SplitCustomClassText(class_a);
  custom_[kClassB] = SplitCustomClassText(class_b);
  custom_[kClassC] = SplitCustomClassText(class_c);
  UpdateClassesInForce();
}

// All three texts are read before any class is replaced, and each key falls back to its own
// default. Nothing from an earlier load survives, even when the section holds only one key.
void DigitClasses::LoadCustomDigitClasses(const std::filesystem::path& settings_file, std::string_view group_type) {
  const std::string section = CustomClassSection(group_type);
  const std::string a = settings::ReadSetting(settings_file, section, kCustomClassAKey, kDefaultCustomClassA);
  const std::string b = settings::ReadSetting(settings_file, section, kCustomClassBKey, kDefaultCustomClassB);
  const std::string c = settings::ReadSetting(settings_file, section, kCustomClassCKey, kDefaultCustomClassC);
  SetCustomDigitClasses(a, b, c);
}

void DigitClasses::SetTransformMode(int mode) {
  // Any non-zero mode is stored as 1, so operator== does not tell apart two values that were
  // switched on with different numbers.
  transform_mode_ = mode != 0 ? 1 : 0;
  UpdateClassesInForce();
}

bool DigitClasses::SetTransformGroupIndex(int index) {
  // The index is multiplied into an unchecked table lookup in UpdateClassesInForce and
  // ValueInFirstLabel, so this range check is what keeps those lookups in bounds.
  if (index < 0 || index >= kTransformGroupCount) return false;
  group_index_ = index;
  UpdateClassesInForce();
  return true;
}

// Draws without replacement: each pick is a 1-based place among the digits still left. A first
// pick of 4 takes '3' and leaves "012456789", so a second pick of 4 takes '4'. The masks need no
// update, because only HeavenEarthManIndex reads the permutation.
void DigitClasses::ShuffleDigits(RandomGenerator& generator) {
  std::string remaining = "0123456789";
  for (std::size_t i = 0; i < 10; ++i) {
    std::uniform_int_distribution<int> pick(1, static_cast<int>(10 - i));
    const std::size_t at = static_cast<std::size_t>(pick(generator) - 1);
    shuffled_[i] = remaining[at] - '0';
    remaining.erase(at, 1);
  }
}

// The two modes compare differently. Stored pieces must equal the whole text, so 12 matches only a
// piece "12"; in transform mode the text is searched as a substring, so 12 is found in "01235" but
// 10 is not.
bool DigitClasses::ValueInFirstLabel(int custom_class, int value) const {
  const std::size_t c = static_cast<std::size_t>(custom_class);
  // Outside 0-9 the text of the value is compared as the rule says: with
  // the pieces of the stored class, or searched in the transform set.
  const ValueText text = TextOf(value);
  if (transform_mode_ != 0) {
    const std::string& set = FiveDigitSetPairs()[static_cast<std::size_t>(3 * group_index_) + c];
    return set.find(text.view()) != std::string::npos;
  }
  for (const std::string& entry : custom_[c].entries) {
    if (entry == text.view()) return true;
  }
  return false;
}

// The fixed class is what the positional rule gives for the permutation 1 2 3 4 5 6 7 8 9 0:
// places 0, 1, 5 hold 1, 2, 6 and places 2, 6, 7 hold 3, 7, 8. Values outside 0-9 end up with
// index 2.
int DigitClasses::HeavenEarthManIndex(int digit) const {
  if (transform_mode_ != 0) {
    const auto& s = shuffled_;
    if (digit == s[0] || digit == s[1] || digit == s[5]) return 1;
    if (digit == s[2] || digit == s[6] || digit == s[7]) return 0;
    return 2;
  }
  switch (digit) {
    case 1: case 2: case 6: return 1;
    case 3: case 7: case 8: return 0;
    default: return 2;
  }
}

// Compares the pieces rather than the masks, since pieces that are not digits also affect answers.
// The test is therefore strict: "0 2" and "2 0" differ although they classify digits alike.
// in_force_ is derived from the compared fields and can be left out.
bool operator==(const DigitClasses& a, const DigitClasses& b) {
  for (std::size_t c = 0; c < a.custom_.size(); ++c) {
    if (a.custom_[c].entries != b.custom_[c].entries) return false;
  }
  return a.transform_mode_ == b.transform_mode_ && a.group_index_ == b.group_index_ && a.shuffled_ == b.shuffled_;
}

std::string ComplementDigitSet(std::string_view digits) {
  std::string out;
  for (char c = '0'; c <= '9'; ++c) {
    if (digits.find(c) == std::string_view::npos) out += c;
  }
  return out;
}

std::string BuildFiveDigitSetPairs() {
  // Of every complementary pair of five-digit sets the one with 0 comes
  // first in ascending order; its complement is then found among the
  // pairs already taken and skipped. Three pairs are left out altogether.
  constexpr std::array<std::string_view, 6> kExcluded = {"01234", "12357", "02468", "56789", "04689", "13579"};
  std::string list, pairs;
  char set[5];
  // Each digit starts above the one before, and the upper limits leave room for the digits still
  // to come, so the sets are strictly ascending and appear in ascending order.
  for (set[0] = '0'; set[0] <= '5'; ++set[0]) {
    for (set[1] = static_cast<char>(set[0] + 1); set[1] <= '6'; ++set[1]) {
      for (set[2] = static_cast<char>(set[1] + 1); set[2] <= '7'; ++set[2]) {
        for (set[3] = static_cast<char>(set[2] + 1); set[3] <= '8'; ++set[3]) {
          for (set[4] = static_cast<char>(set[3] + 1); set[4] <= '9'; ++set[4]) {
            const std::string_view s(set, 5);
            // A set and its complement are stored without a blank between them, yet no match can
            // straddle the join: s ascends, while a stored set ends in a digit greater than the
            // first of its complement, as in 01235|46789.
            if (pairs.find(s) != std::string::npos) continue;
            bool excluded = false;
            for (std::string_view e : kExcluded) excluded = excluded || e == s;
            if (excluded) continue;
            list.append(" ").append(s);
            pairs.append(" ").append(s).append(ComplementDigitSet(s));
          }
        }
      }
    }
  }
  // Drops the leading blank; the empty case is separate because substr(1) on an empty string
  // throws.
  return list.empty() ? list : list.substr(1);
}

const std::vector<std::string>& FiveDigitSetPairs() {
  static const std::vector<std::string> sets = [] {
    std::vector<std::string> out;
    const std::string joined = BuildFiveDigitSetPairs();
    std::size_t start = 0;
    while (start < joined.size()) {
      std::size_t blank = joined.find(' ', start);
      // Treating the end of the text as a blank lets the last set go through the same path as the
      // others.
      if (blank == std::string::npos) blank = joined.size();
      out.push_back(joined.substr(start, blank - start));
      start = blank + 1;
    }
    return out;
  }();
  return sets;
}

std::string_view GetCustomClassADigit(const DigitClasses& c, int digit) { return ClassDigit(c, kClassA, digit); }
std::string_view GetCustomClassBDigit(const DigitClasses& c, int digit) { return ClassDigit(c, kClassB, digit); }
std::string_view GetCustomClassCDigit(const DigitClasses& c, int digit) { return ClassDigit(c, kClassC, digit); }
std::string_view GetCustomClassAShape(const DigitClasses& c, std::string_view number) { return ClassShape(c, kClassA, number); }
std::string_view GetCustomClassBShape(const DigitClasses& c, std::string_view number) { return ClassShape(c, kClassB, number); }
std::string_view GetCustomClassCShape(const DigitClasses& c, std::string_view number) { return ClassShape(c, kClassC, number); }
std::string_view GetCustomClassARatio(const DigitClasses& c, std::string_view number) { return ClassRatio(c, kClassA, number); }
std::string_view GetCustomClassBRatio(const DigitClasses& c, std::string_view number) { return ClassRatio(c, kClassB, number); }
std::string_view GetCustomClassCRatio(const DigitClasses& c, std::string_view number) { return ClassRatio(c, kClassC, number); }

// custom_class is 1-based here, unlike ClassId and InFirstLabel, hence the subtraction after the
// range check.
std::string_view GetSpanEndCustomClassPair(const DigitClasses& k, std::string_view number, int custom_class) {
  if (custom_class < 1 || custom_class > 3) return {};
  const ClassId c = static_cast<ClassId>(custom_class - 1);
  detail::SpanEnds ends{};
  if (!detail::FindSpanEnds(ReadPositionDigits(number), ends)) return {};
  return kClassPairs[c](ClassIndex(k, c, ends.digits.first), ClassIndex(k, c, ends.digits.second));
}

std::string_view GetPairCustomClassAShape(const DigitClasses& c, std::string_view number, int pair_kind) {
  return PairClassShape(c, kClassA, number, pair_kind);
}
std::string_view GetPairCustomClassARatio(const DigitClasses& c, std::string_view number, int pair_kind) {
  return PairClassRatio(c, kClassA, number, pair_kind);
}
std::string_view GetPairCustomClassBShape(const DigitClasses& c, std::string_view number, int pair_kind) {
  return PairClassShape(c, kClassB, number, pair_kind);
}
std::string_view GetPairCustomClassBRatio(const DigitClasses& c, std::string_view number, int pair_kind) {
  return PairClassRatio(c, kClassB, number, pair_kind);
}
std::string_view GetPairCustomClassCShape(const DigitClasses& c, std::string_view number, int pair_kind) {
  return PairClassShape(c, kClassC, number, pair_kind);
}
std::string_view GetPairCustomClassCRatio(const DigitClasses& c, std::string_view number, int pair_kind) {
  return PairClassRatio(c, kClassC, number, pair_kind);
}

std::string_view GetHeavenEarthManClass(const DigitClasses& c, int digit) {
  return kHeavenEarthManLabels[static_cast<std::size_t>(c.HeavenEarthManIndex(digit))];
}

std::string_view GetHeavenEarthManShape(const DigitClasses& c, std::string_view number) {
  const PositionDigits d = ReadPositionDigits(number);
  return kHeavenEarthManShapes(c.HeavenEarthManIndex(d.hundreds), c.HeavenEarthManIndex(d.tens),
                               c.HeavenEarthManIndex(d.units));
}

std::string_view GetHeavenEarthManRatio(const DigitClasses& c, std::string_view number) {
  // Every digit has one of the three labels, so the counts always add up
  // to three.
  const PositionDigits d = ReadPositionDigits(number);
  std::array<int, 3> counts{};
  for (int digit : {d.hundreds, d.tens, d.units}) ++counts[static_cast<std::size_t>(c.HeavenEarthManIndex(digit))];
  // Only two counts are passed, since the third is three minus their sum. "370" counts 2, 0 and 1,
  // giving "2:0:1".
  return detail::ThreeCountRatio(counts[0], counts[1]);
}

InlineText<10> GetClassDigits(const DigitClasses& c, std::string_view label) {
  // The first three rows are indexed as ClassId and the last three, less 3, as kFixed, so rows
  // cannot be moved without adjusting both.
  constexpr std::array<std::array<std::string_view, 2>, 6> kTwoWay = {{
      {labels::kSmile, labels::kSquint},
      {labels::kJoy, labels::kLaugh},
      {labels::kSmooth, labels::kGain},
      {labels::kOdd, labels::kEven},
      {labels::kBig, labels::kSmall},
      {labels::kPrime, labels::kComposite},
  }};
  constexpr std::array<std::string_view (*)(int), 3> kFixed = {GetOddEven, GetDigitBigSmall, GetPrimeComposite};
  std::size_t way = kTwoWay.size();
  for (std::size_t i = 0; i < kTwoWay.size(); ++i) {
    if (label == kTwoWay[i][0] || label == kTwoWay[i][1]) way = i;
  }
  InlineText<10> out;
  if (way == kTwoWay.size()) return out;
  const auto classify = [&](int digit) {
    return way < 3 ? ClassDigit(c, static_cast<ClassId>(way), digit) : kFixed[way - 3](digit);
  };
  int found = 0;
  // Stopping at five digits keeps the result within its ten characters, a digit and a blank each;
  // a second label can cover more than five digits when a class has few members.
  for (int digit = 0; digit <= 9 && found < 5; ++digit) {
    if (classify(digit) == label) {
      out.Append(static_cast<char>('0' + digit));
      out.Append(' ');
      ++found;
    }
  }
  return out;
}

// Twenty characters hold all ten digits with their blanks, so no split of the digits among the
// three labels can overflow the result.
InlineText<20> GetHeavenEarthManDigits(const DigitClasses& c, std::string_view label) {
  InlineText<20> out;
  for (std::size_t index = 0; index < kHeavenEarthManLabels.size(); ++index) {
    if (label != kHeavenEarthManLabels[index]) continue;
    for (int digit = 0; digit <= 9; ++digit) {
      if (c.HeavenEarthManIndex(digit) == static_cast<int>(index)) {
        out.Append(static_cast<char>('0' + digit));
        out.Append(' ');
      }
    }
  }
  return out;
}

}  // namespace stats
