#pragma once
// A short text held inside the value itself, for classifier results that
// have to be put together per call (sorted digits, digit lists): returning
// one costs no heap allocation. It converts to std::string_view, so it can
// be compared with and passed wherever a text view is taken.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace stats {

template <std::size_t Capacity>
class InlineText {
 public:
  constexpr InlineText() = default;
  constexpr explicit InlineText(std::string_view s) { Append(s); }

  // Bytes past the capacity are dropped; every producer in this library
  // sizes its texts so that this never happens.
  constexpr void Append(std::string_view s) {
    for (char c : s) Append(c);
  }
  constexpr void Append(char c) {
    if (size_ < Capacity) bytes_[size_++] = c;
  }

  constexpr std::string_view view() const { return {bytes_.data(), size_}; }
  constexpr operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }

  constexpr const char* data() const { return bytes_.data(); }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  static constexpr std::size_t capacity() { return Capacity; }

  friend constexpr bool operator==(const InlineText& a, const InlineText& b) { return a.view() == b.view(); }
  friend constexpr bool operator==(const InlineText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, Capacity> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace stats
