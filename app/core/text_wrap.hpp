#pragma once
// Wrapping of the balloon-tip texts at a width in bytes (GBK: a Chinese
// character takes two). Both routines return a wrapped copy and always
// finish: each line takes at least one character.
//
// Both treat a byte 0x81-0xFE as the lead byte of a double-byte character
// (the GBK lead range; 0x80 and 0xFF stand alone) and never cut between a
// lead byte and its trail byte, nor between the "\r" and "\n" of a line
// break. A line break already in the text ("\r\n" or "\n") ends its line
// there, also when it comes right after a full line, so no empty line
// appears. A width below 1 leaves the text as it is.

#include <string>
#include <string_view>

namespace shell {

// Lines of `n` bytes joined by "\r\n", the last one the rest (at most n
// bytes, no break after it). A cut that would split a double-byte character
// comes one byte earlier. No break is added after one of the text's own.
std::string WrapTextEveryNBytes(std::string_view text, int n);

// Lines of at most `n` bytes (not counting a line break of the text's
// own), every line but the last ending in two blanks and a line break:
// - a double-byte character that does not fit goes to the next line;
// - a word of single-byte characters that the cut would split goes to the
//   next line whole, unless it starts the line;
// - an opening mark (《 （ “ 〈 ‘) never ends a line, it starts the next;
// - a closing mark (》 ） ” 〉 ， 。 ？ ： ’ ； 、) or one of , ? ; : never
//   starts a line: the character before it goes down with it;
// - the two blanks go before a line break of the text's own, which takes
//   no punctuation rule.
// When those rules would leave a line empty, the line is cut as if they
// did not apply.
std::string WrapTextKeepingPunctuation(std::string_view text, int n);

}  // namespace shell
