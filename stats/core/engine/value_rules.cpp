#include "stats/core/engine/value_rules.hpp"

#include <algorithm>
#include <array>

namespace stats {

namespace {

// The digit a label spells ("0" to "9"), or -1.
int DigitOfLabel(std::string_view label) {
  return label.size() == 1 && label[0] >= '0' && label[0] <= '9' ? label[0] - '0' : -1;
}

}  // namespace

ValueColumns::ValueColumns(int value_count, std::vector<ValueBlock> blocks)
    : value_count_(std::max(value_count, 0)), blocks_(std::move(blocks)) {}

void ValueColumns::Prepare(std::span<const std::string_view> labels) {
  const std::size_t width = blocks_.size();
  const std::size_t values = static_cast<std::size_t>(value_count_);
  columns_.assign(values * width, 0);
  counts_.assign(values, 0);
  // The block labels are mostly views of a classifier's fixed texts: a text
  // already matched is known again by where it lies, without comparing it
  // with the labels again.
  struct Known {
    const char* data = nullptr;
    std::size_t size = 0;
    int column = -1;
  };
  constexpr int kKnown = 8;
  std::vector<std::array<Known, kKnown>> known(width);
  std::vector<int> known_count(width, 0);
  for (std::size_t value = 0; value < values; ++value) {
    int first = 0;
    for (std::size_t b = 0; b < width; ++b) {
      const ValueBlock& block = blocks_[b];
      const std::string_view label = block.label(static_cast<int>(value));
      const int end = std::min(first + block.count, static_cast<int>(labels.size()));
      int column = -1;
      bool found = false;
      for (int i = 0; i < known_count[b]; ++i) {
        const Known& seen = known[b][static_cast<std::size_t>(i)];
        if (seen.data == label.data() && seen.size == label.size()) {
          column = seen.column;
          found = true;
          break;
        }
      }
      if (!found) {
        for (int k = first; k < end && !label.empty(); ++k) {
          if (labels[k] == label) {
            column = k;
            break;
          }
        }
        if (known_count[b] < kKnown) known[b][static_cast<std::size_t>(known_count[b]++)] = {label.data(), label.size(), column};
      }
      if (column >= 0) columns_[value * width + static_cast<std::size_t>(counts_[value]++)] = column;
      first += block.count;
    }
  }
}

void DigitOccurrencesRule::Prepare(std::span<const std::string_view> labels) {
  std::fill(std::begin(column_of_digit_), std::end(column_of_digit_), -1);
  for (std::size_t k = labels.size(); k-- > 0;) {
    const int digit = DigitOfLabel(labels[k]);
    if (digit >= 0) column_of_digit_[digit] = static_cast<int>(k);
  }
}

int DigitOccurrencesRule::PoolHits(std::string_view number, HitBuffer out) const {
  const PositionDigits d = ReadPositionDigits(number);
  int n = 0;
  for (int digit : {d.hundreds, d.tens, d.units}) {
    const int column = column_of_digit_[digit];
    if (column >= 0) out[n++] = column;
  }
  return n;
}

void PositionDigitsRule::Prepare(std::span<const std::string_view> labels) {
  positions_ = std::min(static_cast<int>(labels.size()) / 10, 3);
  for (int p = 0; p < positions_; ++p) {
    std::fill(std::begin(column_of_digit_[p]), std::end(column_of_digit_[p]), -1);
    for (int k = 10 * p + 9; k >= 10 * p; --k) {
      const int digit = DigitOfLabel(labels[static_cast<std::size_t>(k)]);
      if (digit >= 0) column_of_digit_[p][digit] = k;
    }
  }
}

int PositionDigitsRule::PoolHits(std::string_view number, HitBuffer out) const {
  const PositionDigits d = ReadPositionDigits(number);
  const int digits[3] = {d.hundreds, d.tens, d.units};
  int n = 0;
  for (int p = 0; p < positions_; ++p) {
    const int column = column_of_digit_[p][digits[p]];
    if (column >= 0) out[n++] = column;
  }
  return n;
}

namespace {

InlineText<3> SpellIndex(int index) {
  InlineText<3> out;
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

std::string_view SmallNumberText(int value) {
  static const std::array<InlineText<2>, 100> texts = [] {
    std::array<InlineText<2>, 100> t;
    for (int v = 0; v < 100; ++v) {
      if (v >= 10) t[v].Append(static_cast<char>('0' + v / 10));
      t[v].Append(static_cast<char>('0' + v % 10));
    }
    return t;
  }();
  if (value < 0 || value >= 100) return {};
  return texts[static_cast<std::size_t>(value)].view();
}

}  // namespace stats
