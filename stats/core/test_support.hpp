#pragma once
// Helpers for the statistics core tests.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/gbk_print.hpp"
#include "tests/support/all_numbers.hpp"

namespace stats::test_support {

// Wraps a GBK text so that a failed comparison prints it readably.
inline text::Gbk G(std::string_view s) { return text::Gbk(s); }

using testsupport::AllNumbers;

// How many of the 1000 numbers give each value.
template <typename Classifier>
std::map<std::string, int> CountOverAllNumbers(Classifier classify) {
  std::map<std::string, int> counts;
  for (const std::string& n : AllNumbers()) ++counts[std::string(std::string_view(classify(n)))];
  return counts;
}

// The digits two numbers share, counted by hand for the tests of the
// repeat class: each digit of the first matched at most once.
inline int SharedDigitCount(std::string_view first, std::string_view second) {
  int left[10] = {};
  for (char c : first) ++left[c - '0'];
  int shared = 0;
  for (char c : second) {
    if (left[c - '0'] > 0) {
      --left[c - '0'];
      ++shared;
    }
  }
  return shared;
}

// The values of a "%"-separated list; the empty piece after a final "%"
// is not a value.
inline std::vector<std::string> SplitValues(std::string_view list, char separator = '%') {
  std::vector<std::string> values;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(separator, start);
    if (end == std::string_view::npos) end = list.size();
    values.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return values;
}

}  // namespace stats::test_support
