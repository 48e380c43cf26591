#pragma once
// The three-digit numbers as the walk and the rules read them: each
// number's text and its sorted digits, worked out once for the process.

#include <array>
#include <cstdint>
#include <string_view>

#include "stats/core/digits.hpp"
#include "stats/core/inline_text.hpp"

namespace stats {

// The three-digit number of an index, "000" to "999".
InlineText<3> IndexNumber(int index);

// What the walk hands a rule about a three-digit number, worked out once
// for the process: its text, and GetSortedDigits of it with the number
// those digits spell. GetSortedDigits follows from the position digits
// alone, so any text is looked up by the number its position digits spell.
class NumberTexts {
 public:
  static const NumberTexts& Get();
  // The text of a number 0-999, as the history holds a three-digit draw.
  std::string_view Text(int index) const { return text_[static_cast<std::size_t>(index)]; }
  // The sorted digits of a number 0-999.
  std::string_view Sorted(int index) const { return sorted_[static_cast<std::size_t>(index)]; }
  // `index`: the number 0-999 of a three-digit text, when the caller has it.
  InlineText<3> SortedOf(std::string_view number, int index = -1) const {
    if (index < 0) {
      const PositionDigits d = ReadPositionDigits(number);
      index = d.hundreds * 100 + d.tens * 10 + d.units;
    }
    return sorted_[static_cast<std::size_t>(index)];
  }
  // The number the sorted digits of a three-digit number spell.
  int SortedIndexOf(int index) const { return sorted_index_[static_cast<std::size_t>(index)]; }

 private:
  NumberTexts();
  std::array<InlineText<3>, 1000> text_, sorted_;
  std::array<std::int16_t, 1000> sorted_index_;
};

}  // namespace stats
