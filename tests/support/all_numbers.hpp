#pragma once
// "000" to "999": every number of the game, the full candidate pool.

#include <string>
#include <vector>

namespace testsupport {

inline const std::vector<std::string>& AllNumbers() {
  static const std::vector<std::string> numbers = [] {
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i) {
      out.push_back({static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                     static_cast<char>('0' + i % 10)});
    }
    return out;
  }();
  return numbers;
}

}  // namespace testsupport
