#include "stats/core/digit_sets.hpp"

#include "platform/text/gbk.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/label_tables.hpp"
#include "stats/core/labels.hpp"

namespace stats {

bool IsNumberInDigitSet(std::string_view set, std::string_view number) {
  // A digit byte is never part of a GBK double-byte character (their
  // bytes are 0x40 and above), so a byte search finds exactly the digit
  // characters.
  const PositionDigits d = ReadPositionDigits(number);
  for (int digit : {d.hundreds, d.tens, d.units}) {
    if (set.find(static_cast<char>('0' + digit)) == std::string_view::npos) return false;
  }
  return true;
}

bool TextContains(std::string_view text, std::string_view part) {
  if (text.empty()) return false;
  if (part.empty()) return true;
  for (std::size_t pos = 0; pos + part.size() <= text.size(); pos += text::GbkCharBytes(text, pos)) {
    if (text.compare(pos, part.size(), part) == 0) return true;
  }
  return false;
}

int PairLabelSumTail(std::string_view label) { return (GetHundredsDigit(label) + GetUnitsDigit(label)) % 10; }

std::string_view GetGroupThreePair(std::string_view number) {
  if (GetGroupType(number) != labels::kGroupThree) return labels::kNoGroupThree;
  const InlineText<3> sorted = GetSortedDigits(number);
  return detail::TwoDigitText(DigitValue(sorted.view()[0]), DigitValue(sorted.view()[2]));
}

}  // namespace stats
