#pragma once
// Static tables of every shape and ratio text a classifier can return, so
// that the classifiers answer with a view into static storage instead of
// building a text per call. Used by the classifier sources only.

#include <array>
#include <cstddef>
#include <string_view>

namespace stats::detail {

constexpr int Power(int base, int exponent) {
  int result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// Every sequence of `Positions` labels drawn from `LabelCount` labels of
// `Width` bytes each, run together. A sequence is addressed by the label
// indices of its positions, first position first.
template <int Positions, int LabelCount, std::size_t Width>
class ShapeTable {
 public:
  static constexpr int kCount = Power(LabelCount, Positions);
  static constexpr std::size_t kBytes = Positions * Width;

  consteval explicit ShapeTable(const std::array<std::string_view, LabelCount>& labels) {
    for (const std::string_view label : labels) {
      // A label of another width cannot be laid out; this stops the build.
      if (label.size() != Width) throw "label of the wrong width";
    }
    for (int index = 0; index < kCount; ++index) {
      int rest = index;
      for (int position = Positions - 1; position >= 0; --position) {
        const std::string_view label = labels[static_cast<std::size_t>(rest % LabelCount)];
        rest /= LabelCount;
        for (std::size_t b = 0; b < Width; ++b) {
          bytes_[static_cast<std::size_t>(index) * kBytes + static_cast<std::size_t>(position) * Width + b] = label[b];
        }
      }
    }
  }

  constexpr std::string_view operator()(int first, int second) const
    requires(Positions == 2)
  {
    return At(first * LabelCount + second);
  }
  constexpr std::string_view operator()(int first, int second, int third) const
    requires(Positions == 3)
  {
    return At((first * LabelCount + second) * LabelCount + third);
  }

 private:
  constexpr std::string_view At(int index) const {
    return {bytes_.data() + static_cast<std::size_t>(index) * kBytes, kBytes};
  }

  std::array<char, kCount * kBytes> bytes_{};
};

// "n:(3 - n)" for n = 0..3 and "n:(2 - n)" for n = 0..2.
inline constexpr std::array<std::string_view, 4> kThreeDigitRatios = {"0:3", "1:2", "2:1", "3:0"};
inline constexpr std::array<std::string_view, 3> kPairRatios = {"0:2", "1:1", "2:0"};

// "a:b:c" for counts with a + b + c = 3, addressed by a and b.
inline constexpr std::string_view ThreeCountRatio(int a, int b) {
  constexpr std::array<std::array<std::string_view, 4>, 4> kRatios = {{
      {"0:0:3", "0:1:2", "0:2:1", "0:3:0"},
      {"1:0:2", "1:1:1", "1:2:0", ""},
      {"2:0:1", "2:1:0", "", ""},
      {"3:0:0", "", "", ""},
  }};
  return kRatios[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

// The one-character text of a digit 0-9 and the two-character text "ab"
// of two digits.
inline constexpr std::string_view kDigitChars = "0123456789";
constexpr std::string_view DigitText(int digit) { return kDigitChars.substr(static_cast<std::size_t>(digit), 1); }

inline constexpr auto kTwoDigitTexts = [] {
  std::array<char, 200> bytes{};
  for (int i = 0; i < 100; ++i) {
    bytes[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    bytes[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return bytes;
}();
constexpr std::string_view TwoDigitText(int first, int second) {
  return {kTwoDigitTexts.data() + 2 * (first * 10 + second), 2};
}

}  // namespace stats::detail
