#pragma once
// Readable GBK text in test failures and logs: a GBK string wrapped in Gbk
// prints as UTF-8 in quotes, so a failed comparison shows "百位", not
// "\xB0\xD9\xCE\xBB".
//
//   EXPECT_EQ(text::Gbk(actual), text::Gbk("百位"));

#include <ostream>
#include <string>
#include <string_view>

namespace text {

struct Gbk {
  std::string bytes;
  explicit Gbk(std::string_view s) : bytes(s) {}
  friend bool operator==(const Gbk&, const Gbk&) = default;
};

std::ostream& operator<<(std::ostream& os, const Gbk& g);

}  // namespace text
