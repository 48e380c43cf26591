// 胆码, 范围胆 and 自定义胆: a number judged by one of its digits.

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digit_sets.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/numeric.hpp"

namespace filter {

namespace {

// The digit of `number` at place 1 (hundreds), 2 (tens) or 3 (units); 0
// for any other place.
int DigitAt(std::string_view number, int place) {
  switch (place) {
    case 1:
      return stats::GetHundredsDigit(number);
    case 2:
      return stats::GetTensDigit(number);
    case 3:
      return stats::GetUnitsDigit(number);
    default:
      return 0;
  }
}

ChooserLists DigitLists() { return {.values = NumberRange(10), .positions = DigitPositionList()}; }

// The returned test holds its own copies of the value and place, so it does not depend on `input`
// after this call.
std::optional<NumberTest> DigitTest(const CriterionInput &input) {
  const std::string value = input.choice.value;
  const int place = input.choice.position_index;
  if (place >= 1 && place <= 3) {
    // Positioned: the character at that place equals the value text.
    return [value, place](std::string_view number) {
      // Places count from 1 and characters from 0. The size check makes a number that is too short
      // fail, where substr would throw for a start beyond the end.
      const auto at = static_cast<std::size_t>(place - 1);
      return at < number.size() && number.substr(at, 1) == value;
    };
  }
  // Any other position means the digit may stand anywhere: "7" keeps 1000 - 9 * 9 * 9 = 271
  // numbers.
  return [value](std::string_view number) { return stats::TextContains(number, value); };
}

ChooserLists DigitClassLists() {
  return {.values = {"奇", "偶", "大", "小", "质", "合", "除三余0", "除三余1", "除三余2", "除五余0", "除五余1",
                     "除五余2", "除五余3", "除五余4"},
          .positions = PlacePositionList()};
}

// The class text selects the rule and the digit at `place` is tested against it. A text that fits
// no rule, such as "其他", passes no number.
bool MatchDigitClassAtPosition(std::string_view number, std::string_view class_text, int place) {
  const int d = DigitAt(number, place);
  if (class_text == "奇" || class_text == "偶") return stats::GetOddEven(d) == class_text;
  if (class_text == "大" || class_text == "小") return stats::GetDigitBigSmall(d) == class_text;
  if (class_text == "质" || class_text == "合") return stats::GetPrimeComposite(d) == class_text;
  for (const auto &[prefix, modulus] :
       {std::pair{std::string_view("除三余"), 3}, std::pair{std::string_view("除五余"), 5}}) {
    // Exactly one byte must follow the prefix; it is the wanted remainder.
    if (class_text.size() == prefix.size() + 1 && class_text.substr(0, prefix.size()) == prefix) {
      const char r = class_text.back();
      // Remainders run from 0 to modulus - 1, so "除三余3" is refused. For "除五余4" the digit 9 passes,
      // as 9 % 5 is 4.
      if (r < '0' || r >= '0' + modulus) return false;
      return stats::NumbersEqual(d % modulus, r - '0');
    }
  }
  return false;
}

std::optional<NumberTest> DigitClassTest(const CriterionInput &input) {
  const std::string value = input.choice.value;
  // This position list starts at the hundreds, with no entry for "anywhere", so item 0 becomes
  // place 1.
  const int place = input.choice.position_index + 1;
  return [value, place](std::string_view number) { return MatchDigitClassAtPosition(number, value, place); };
}

ChooserLists CustomDigitLists() {
  ChooserLists lists;
  lists.positions = DigitPositionList();
  lists.typed_limit = 5;
  return lists;
}

// The two branches read the typed text differently. At a fixed place it goes through TypedDigits,
// where a character that is no digit counts as 0, so "1a" accepts 1 and 0. At position 0 the raw
// characters are searched for, so the "a" finds nothing. Empty text passes no number either way.
bool MatchCustomDigits(std::string_view number, std::string_view typed, int position) {
  if (position != 0) {
    const int d = DigitAt(number, position);
    for (int e : TypedDigits(typed)) {
      if (stats::NumbersEqual(d, e)) return true;
    }
    return false;
  }
  // One match is enough: "135" drops only the numbers made of the other seven digits, 1000 - 343 =
  // 657.
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (stats::TextContains(number, typed.substr(i, 1))) return true;
  }
  return false;
}

std::optional<NumberTest> CustomDigitTest(const CriterionInput &input) {
  // Applies the limit of CustomDigitLists again, so longer text counts only by its first five
  // characters.
  const std::string typed = input.choice.typed.substr(0, 5);
  const int position = input.choice.position_index;
  return [typed, position](std::string_view number) { return MatchCustomDigits(number, typed, position); };
}

// The leading spaces belong to the item texts, and the tests look the items up with them.
const FilterCriterion kDigitCriteria[] = {
    {.item = "胆码", .lists = DigitLists, .make_test = DigitTest},
    {.item = "  范围胆", .lists = DigitClassLists, .make_test = DigitClassTest},
    {.item = "  自定义胆", .lists = CustomDigitLists, .make_test = CustomDigitTest},
};

}  // namespace

// The span refers to the static array and owns nothing.
std::span<const FilterCriterion> DigitCriteria() { return kDigitCriteria; }

}  // namespace filter
