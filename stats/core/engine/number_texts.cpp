/*
 * Spells numbers as three digits and builds, on first use, the process's one table of texts,
 * sorted digits and the numbers those spell.
 */
#include "stats/core/engine/number_texts.hpp"

#include <cstddef>

namespace stats {

namespace {

InlineText<3> SpellIndex(int index) {
  InlineText<3> out;
  // The remainder by 10 keeps each place a single digit, so 1234 gives "234".
  out.Append(static_cast<char>('0' + index / 100 % 10));
  out.Append(static_cast<char>('0' + index / 10 % 10));
  out.Append(static_cast<char>('0' + index % 10));
  return out;
}

}  // namespace

// The rules prepare a thousand numbers a build, several times over: the
// texts are spelt once.
InlineText<3> IndexNumber(int index) {
  static const std::array<InlineText<3>, 1000> texts = [] {
    std::array<InlineText<3>, 1000> t;
    for (int i = 0; i < 1000; ++i) t[static_cast<std::size_t>(i)] = SpellIndex(i);
    return t;
  }();
  return index >= 0 && index < 1000 ? texts[static_cast<std::size_t>(index)] : SpellIndex(index);
}

const NumberTexts& NumberTexts::Get() {
  // Built once, even when threads make the first call together.
  static const NumberTexts texts;
  return texts;
}

NumberTexts::NumberTexts() {
  for (int i = 0; i < 1000; ++i) {
    const auto k = static_cast<std::size_t>(i);
    text_[k] = IndexNumber(i);
    sorted_[k] = GetSortedDigits(text_[k]);
    // Views the stored element, which outlives it; digits "123" then give 100 + 20 + 3 = 123.
    const std::string_view sorted = sorted_[k];
    sorted_index_[k] = static_cast<std::int16_t>((sorted[0] - '0') * 100 + (sorted[1] - '0') * 10 + (sorted[2] - '0'));
  }
}

}  // namespace stats
