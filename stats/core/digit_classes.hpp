#pragma once
// The user-defined digit classes and every classifier over them.
//
// Three two-way classes split the digits 0-9 into a first label (the
// member digits) and a second label (the rest): A "笑"/"眯", B "乐"/"呵",
// C "顺"/"利". The fixed three-way class is "天" {3, 7, 8}, "地" {1, 2, 6},
// "人" {0, 4, 5, 9}. In transform mode the two-way classes come from group
// TransformGroupIndex of FiveDigitSetPairs and the three-way class from
// ShuffledDigits.
//
// The classes are a value, DigitClasses: the UI thread makes it (from the
// settings file and its controls) and hands it to the table driver, which
// keeps the one in force and copies it into every build's context; every
// classifier takes the classes it works with as its first argument, so a
// build on the worker reads its own snapshot and nothing the UI may change
// meanwhile.
//
// A hand-edited settings file can give a class fewer or more pieces than
// five ("0 2 3", "0  2 3 4 9"): the classes keep what is there (at most
// five pieces), a piece that is not one digit matches no digit, and every
// classifier works with however many members result.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/inline_text.hpp"
#include "stats/core/random.hpp"

namespace stats {

inline constexpr std::string_view kDefaultCustomClassA = "0 2 3 4 9";
inline constexpr std::string_view kDefaultCustomClassB = "1 2 5 6 9";
inline constexpr std::string_view kDefaultCustomClassC = "1 2 4 6 8";

// Settings keys of the three classes.
inline constexpr std::string_view kCustomClassAKey = "笑";
inline constexpr std::string_view kCustomClassBKey = "乐";
inline constexpr std::string_view kCustomClassCKey = "顺";

// One class as loaded: the stored pieces and the digits they name.
struct CustomClassSet {
  std::vector<std::string> entries;  // at most five pieces, in stored order
  std::uint16_t members = 0;         // bit d: some entry is exactly the digit d

  bool HasDigit(int digit) const { return digit >= 0 && digit <= 9 && (members >> digit & 1u) != 0; }
};

// Splits a stored class text at each blank: the pieces in order, an empty
// piece between two adjacent blanks included, at most five (the rest is
// ignored), no empty piece after a final blank.
CustomClassSet SplitCustomClassText(std::string_view stored);

// The settings section of a number type: the type ("" for 全部, "组六",
// "组三", as the main window's GetSelectedGroupType answers) + "Tavrin".
std::string CustomClassSection(std::string_view group_type);

// The digit classes in force, as one value. A default-made value is the
// state at process start: empty classes, transform off, group 0, group
// number 0, ShuffledDigits all zero.
class DigitClasses {
 public:
  // Replaces the three classes by the given stored texts.
  void SetCustomDigitClasses(std::string_view class_a, std::string_view class_b, std::string_view class_c);
  // Reads the three classes of `group_type` from the settings file (a
  // missing file or key gives the default) and makes them current.
  void LoadCustomDigitClasses(const std::filesystem::path& settings_file, std::string_view group_type);

  const CustomClassSet& CustomClassASet() const { return custom_[0]; }
  const CustomClassSet& CustomClassBSet() const { return custom_[1]; }
  const CustomClassSet& CustomClassCSet() const { return custom_[2]; }

  // Transform mode (0 or 1, initially 0) and the group in force (0-40).
  int TransformMode() const { return transform_mode_; }
  void SetTransformMode(int mode);
  int TransformGroupIndex() const { return group_index_; }
  // False, leaving the index as it was, for a group outside 0-40.
  bool SetTransformGroupIndex(int index);
  // The 1-based group number the next transform step starts from (0 before
  // the first step); kept here for the transform controls, no classifier
  // reads it.
  int TransformGroupNumber() const { return group_number_; }
  void SetTransformGroupNumber(int number) { group_number_ = number; }

  // A permutation of 0-9 (initially ten zeros). "地" are the digits at
  // positions 0, 1, 5, "天" those at 2, 6, 7, "人" the rest.
  const std::array<int, 10>& ShuffledDigits() const { return shuffled_; }
  // A new random permutation drawn from `generator`.
  void ShuffleDigits(RandomGenerator& generator);
  // Puts a known permutation in force (e.g. one saved before a step).
  void SetShuffledDigits(const std::array<int, 10>& digits) { shuffled_ = digits; }

  // Whether digit `digit` has the first label of class `custom_class`
  // (0 = A, 1 = B, 2 = C) under the classes in force.
  bool InFirstLabel(int custom_class, int digit) const {
    if (digit >= 0 && digit <= 9) return (in_force_[static_cast<std::size_t>(custom_class)] >> digit & 1u) != 0;
    return ValueInFirstLabel(custom_class, digit);
  }
  // 0 "天", 1 "地", 2 "人".
  int HeavenEarthManIndex(int digit) const;

  // Equal when every classifier answers alike: the stored classes, the
  // mode, the group and the permutation (not the transform controls'
  // group number).
  friend bool operator==(const DigitClasses& a, const DigitClasses& b);

 private:
  void UpdateClassesInForce();
  // InFirstLabel of a value outside 0-9.
  bool ValueInFirstLabel(int custom_class, int value) const;

  std::array<CustomClassSet, 3> custom_;
  int transform_mode_ = 0;
  int group_index_ = 0;
  int group_number_ = 0;
  std::array<int, 10> shuffled_{};
  // Member digits of the three classes in force (custom or transform
  // group), so that classifying a digit is one bit test.
  std::array<std::uint16_t, 3> in_force_{};
};

// "0123456789" less every digit of `digits`: "01235" -> "46789".
std::string ComplementDigitSet(std::string_view digits);

// The 123 five-digit sets that contain 0, other than "01234", "02468" and
// "04689", ascending, joined by single blanks. Group g (0-40) is entries
// 3g, 3g + 1, 3g + 2: the sets of classes A, B and C.
std::string BuildFiveDigitSetPairs();
inline constexpr int kFiveDigitSetCount = 123;
inline constexpr int kTransformGroupCount = 41;
// The same 123 sets, split.
const std::vector<std::string>& FiveDigitSetPairs();

// Classifiers, each under the classes `c`. A digit is 0-9, a number a draw number (digits read as in
// digits.hpp), a pair kind 3 / 2 / 1 as in shapes.hpp.
std::string_view GetCustomClassADigit(const DigitClasses& c, int digit);  // "笑" or "眯"
std::string_view GetCustomClassBDigit(const DigitClasses& c, int digit);  // "乐" or "呵"
std::string_view GetCustomClassCDigit(const DigitClasses& c, int digit);  // "顺" or "利"
std::string_view GetCustomClassAShape(const DigitClasses& c, std::string_view number);  // default classes: "193" -> "眯笑笑"
std::string_view GetCustomClassBShape(const DigitClasses& c, std::string_view number);  // "193" -> "乐乐呵"
std::string_view GetCustomClassCShape(const DigitClasses& c, std::string_view number);  // "193" -> "顺利利"
std::string_view GetCustomClassARatio(const DigitClasses& c, std::string_view number);  // count of "笑" : rest, "193" -> "2:1"
std::string_view GetCustomClassBRatio(const DigitClasses& c, std::string_view number);
std::string_view GetCustomClassCRatio(const DigitClasses& c, std::string_view number);

// The class labels (1 = A, 2 = B, 3 = C) of the two span-end digits, in
// position order; for a number with two equal digits its two different
// digits in order of first occurrence. Empty for three equal digits and
// another class. ("193", 1) -> "眯笑".
std::string_view GetSpanEndCustomClassPair(const DigitClasses& c, std::string_view number, int custom_class);

// Pair shapes ("" for an invalid kind) and ratios ("-1" for one).
std::string_view GetPairCustomClassAShape(const DigitClasses& c, std::string_view number, int pair_kind);
std::string_view GetPairCustomClassARatio(const DigitClasses& c, std::string_view number, int pair_kind);
std::string_view GetPairCustomClassBShape(const DigitClasses& c, std::string_view number, int pair_kind);
std::string_view GetPairCustomClassBRatio(const DigitClasses& c, std::string_view number, int pair_kind);
std::string_view GetPairCustomClassCShape(const DigitClasses& c, std::string_view number, int pair_kind);
std::string_view GetPairCustomClassCRatio(const DigitClasses& c, std::string_view number, int pair_kind);

std::string_view GetHeavenEarthManClass(const DigitClasses& c, int digit);                // "天", "地" or "人"
std::string_view GetHeavenEarthManShape(const DigitClasses& c, std::string_view number);  // "193" -> "地人天"
std::string_view GetHeavenEarthManRatio(const DigitClasses& c, std::string_view number);  // counts 天:地:人, "370" -> "2:0:1"

// The first five digits 0-9, ascending, whose class is `label` ("笑" "眯"
// "乐" "呵" "顺" "利" "奇" "偶" "大" "小" "质" "合"), each followed by one
// blank: "笑" -> "0 2 3 4 9 " with the defaults. Fewer when the class has
// fewer members; empty for another label.
InlineText<10> GetClassDigits(const DigitClasses& c, std::string_view label);

// Every digit of "天", "地" or "人", ascending, each followed by a blank;
// empty for another label.
InlineText<20> GetHeavenEarthManDigits(const DigitClasses& c, std::string_view label);

}  // namespace stats
