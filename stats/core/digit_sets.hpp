#pragma once
// Tests of a number against digit sets and two-digit labels, shared by the
// digit-set and two-digit tables, the condition filter and the selection
// tool.

#include <string_view>

namespace stats {

// True when each of the number's hundreds, tens and units digits, as a
// one-character text, occurs in `set`. Only the digit characters of the
// set matter ("0 2 3 4 9" holds 390); a digit repeated in the number needs
// to occur once; an empty set holds no number.
bool IsNumberInDigitSet(std::string_view set, std::string_view number);

// True when `part` occurs in `text`, searched byte by byte from the start,
// never starting a match on the second byte of a GBK character. An empty
// part is found in every non-empty text and in no empty one.
bool TextContains(std::string_view text, std::string_view part);

// The last digit of the sum of a two-character label's first and last
// characters read as digits: "19" -> 0, "56" -> 1.
int PairLabelSumTail(std::string_view label);

// The two different digits of a "组三" number, smaller first ("211" ->
// "12"); "0" for any other number.
std::string_view GetGroupThreePair(std::string_view number);

}  // namespace stats
