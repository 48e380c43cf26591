#pragma once
// Texts cut at a separator, the one way the selection core reads its
// lists: the criterion value lists ("0%1%2%"), the condition sets'
// parts and items, and the blank- or dash-separated number texts.

#include <ranges>
#include <string_view>
#include <vector>

namespace selection {

// Every segment between separators: n separators give n + 1 segments, so the
// empty text is one empty segment and a final separator ends in one.
inline std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> segments;
  for (const auto segment : std::views::split(text, separator)) segments.emplace_back(segment.begin(), segment.end());
  if (segments.empty()) segments.emplace_back();  // the empty text is one empty segment
  return segments;
}

// The values of a list in which each value is followed by the separator
// (or the last one is not): no empty value after a final separator, none
// in the empty text.
inline std::vector<std::string_view> SplitValues(std::string_view list, char separator = '%') {
  std::vector<std::string_view> values = SplitAt(list, separator);
  if (values.back().empty()) values.pop_back();
  return values;
}

}  // namespace selection
