#include "stats/tables/pairs/pair_columns.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "stats/core/engine/value_rules.hpp"
#include "stats/core/numeric.hpp"
#include "stats/core/shapes.hpp"

namespace stats::pair_tables_detail {

namespace {

// Pair values lie in 0-18; a column whose text or number is none of them
// is never hit and counts nothing.
constexpr int kMaxValue = 18;
constexpr int kValues = kMaxValue + 1;
constexpr std::size_t kIndexes = 1000;

// The value whose decimal text is `text`, or -1.
int ValueSpelled(std::string_view text) {
  int v = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || v < 0 || v > kMaxValue) return -1;
  return SmallNumberText(v) == text ? v : -1;
}

// The value equal to `x` within the tolerance, or -1.
int ValueEqualTo(double x) {
  const double v = std::round(x);
  return v >= 0 && v <= kMaxValue && NumbersEqual(v, x) ? static_cast<int>(v) : -1;
}

// One pair value of one pair, and the columns each of its values names
// for a draw and for a pool number.
struct Feature {
  const std::array<signed char, 1000>* values;
  std::vector<int> draw_columns[kValues];
  std::vector<int> pool_columns[kValues];
};

// Fills an index table: for each index, the columns its value names in
// the `lists` (draw or pool) of every feature.
template <typename Lists>
void FillIndexTable(const std::vector<Feature>& features, Lists lists, std::size_t width, std::vector<int>& columns,
                    std::vector<int>& counts) {
  columns.assign(kIndexes * width, 0);
  counts.assign(kIndexes, 0);
  for (std::size_t i = 0; i < kIndexes; ++i) {
    int* row = columns.data() + i * width;
    int n = 0;
    for (const Feature& f : features) {
      const int v = (*f.values)[i];
      if (v < 0 || v > kMaxValue) continue;
      for (int k : lists(f)[v]) row[n++] = k;
    }
    counts[i] = n;
  }
}

}  // namespace

int PairSumValue(std::string_view number, int pair_kind) {
  const std::string_view sum = GetPairSum(number, pair_kind);
  int v = -1;
  std::from_chars(sum.data(), sum.data() + sum.size(), v);
  return v;
}

double CellNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && text[at] == '+') ++at;
  double x = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), x, std::chars_format::fixed);
  (void)end;
  return error == std::errc() ? x : 0;
}

PairValues ComputePairValues(PairValue value) {
  PairValues values{};
  for (std::size_t index = 0; index < kIndexes; ++index) {
    const InlineText<3> number = IndexNumber(static_cast<int>(index));
    for (std::size_t p = 0; p < 3; ++p) {
      const int v = value(number, kShownPairKinds[p]);
      values[p][index] = static_cast<signed char>(v >= 0 && v <= kMaxValue ? v : -1);
    }
  }
  return values;
}

PairColumnsRule::PairColumnsRule(const std::vector<PairColumn>& columns) {
  // Each column is tested on its own: a value names every column that
  // compares it, whichever group the column is in.
  std::vector<Feature> features;
  auto feature_of = [&](const std::array<signed char, 1000>* values) -> Feature& {
    for (Feature& f : features) {
      if (f.values == values) return f;
    }
    features.push_back(Feature{values, {}, {}});
    return features.back();
  };
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const PairColumn& column = columns[k];
    const int draw_value = ValueSpelled(column.hit_text);
    const int pool_value = ValueEqualTo(column.pool_value);
    for (int p = 0; p < 3; ++p) {
      if (column.pair >= 0 && p != column.pair) continue;
      Feature& f = feature_of(&(*column.values)[static_cast<std::size_t>(p)]);
      if (draw_value >= 0) f.draw_columns[draw_value].push_back(static_cast<int>(k));
      if (pool_value >= 0) f.pool_columns[pool_value].push_back(static_cast<int>(k));
    }
  }
  // Room for the most columns a number can name: per feature, the most any
  // one value names (one, as the header lays the columns out).
  width_ = 1;
  std::size_t total = 0;
  for (const Feature& f : features) {
    std::size_t widest = 0;
    for (int v = 0; v < kValues; ++v) widest = std::max({widest, f.draw_columns[v].size(), f.pool_columns[v].size()});
    total += widest;
  }
  width_ = std::max<std::size_t>(width_, total);
  FillIndexTable(
      features, [](const Feature& f) -> auto& { return f.draw_columns; }, width_, draw_.columns, draw_.counts);
  pool_same_as_draw_ = std::all_of(features.begin(), features.end(), [](const Feature& f) {
    return std::equal(std::begin(f.draw_columns), std::end(f.draw_columns), std::begin(f.pool_columns));
  });
  if (!pool_same_as_draw_) {
    FillIndexTable(
        features, [](const Feature& f) -> auto& { return f.pool_columns; }, width_, pool_.columns, pool_.counts);
  }
}

}  // namespace stats::pair_tables_detail
