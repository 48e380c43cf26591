#pragma once
// The candidate base set of a selection run: the numbers that one of the
// four input methods (定位, 不定位, 胆拖, 大底导入) gives, less those an
// exclusion box names while "排除方式" is ticked.

#include <string>
#include <string_view>
#include <vector>

#include "selection/core/panel_state.hpp"

namespace selection {

// A whole number as a number text: 0 to 99 padded with zeros to three
// characters ("007", "042"), any other as it is.
std::string ThreeDigitText(int value);

// The distinct digits of the text in ascending order; every character
// that is not a digit (each byte of a double-byte character too) reads as
// the digit 0. "3,1,3" -> "013"; "" -> "".
std::string NormaliseDigitInput(std::string_view text);

// The direct arrangements of a three-digit number, each followed by one
// blank: six for three different digits (abc acb bac bca cab cba of the
// sorted digits), three for a pair ("112" -> "112 211 121 "), the number
// itself for three equal digits.
std::string ListArrangements(std::string_view number);

struct ParsedBaseSet {
  std::string numbers;   // the numbers (or arrangement texts), each followed by one blank
  std::string imported;  // every three-digit group read, in input order, each followed by one blank
};

// The numbers of a free base-set text: runs of three digits, a non-digit
// dropping a group begun; with `intersection` only numbers given more than
// once; with `group_to_direct` each number replaced by its arrangements.
ParsedBaseSet ParseBaseSetText(std::string_view text, bool intersection, bool group_to_direct);

// Rewrites the digit boxes in normalised form, as a run does before it
// reads them: 不定位框0 to 不定位框3, 胆码框 and 拖码框, and the four 复排框
// while "排除方式" is ticked.
void NormaliseDigitBoxes(PanelState& state);

struct CandidateBase {
  std::vector<std::string> numbers;  // three-digit texts; repeats only with 不定位 / 方法二
  std::string imported_text;         // 大底导入 only: ParsedBaseSet::imported
};

// The base set of the state's method (after NormaliseDigitBoxes), with the
// exclusion step applied while "排除方式" is ticked.
CandidateBase BuildCandidateBaseSet(const PanelState& state);

}  // namespace selection
