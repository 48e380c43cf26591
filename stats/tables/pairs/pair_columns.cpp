#include "stats/tables/pairs/pair_columns.hpp"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <utility>

#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"

namespace stats::pair_tables_detail {

namespace {

// Pair values lie in 0-18; a column of any other value is never hit and
// counts nothing.
constexpr int kMaxValue = 18;
constexpr int kValues = kMaxValue + 1;
constexpr std::size_t kIndexes = 1000;

// One pair value of one pair, and the columns each of its values names.
struct Feature {
  const std::array<signed char, 1000>* values;
  std::vector<int> columns[kValues];
};

}  // namespace

int PairSumValue(std::string_view number, int pair_kind) {
  const std::string_view sum = GetPairSum(number, pair_kind);
  int v = -1;
  std::from_chars(sum.data(), sum.data() + sum.size(), v);
  return v;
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

namespace {

PairColumnsRule::Table MakePairColumnsTable(const std::vector<PairColumn>& columns) {
  // Each column is tested on its own: a value names every column that
  // compares it.
  std::vector<Feature> features;
  auto feature_of = [&](const std::array<signed char, 1000>* values) -> Feature& {
    for (Feature& f : features) {
      if (f.values == values) return f;
    }
    features.push_back(Feature{values, {}});
    return features.back();
  };
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const PairColumn& column = columns[k];
    for (int p = 0; p < 3; ++p) {
      if (column.pair >= 0 && p != column.pair) continue;
      Feature& f = feature_of(&(*column.values)[static_cast<std::size_t>(p)]);
      if (column.value >= 0 && column.value <= kMaxValue) f.columns[column.value].push_back(static_cast<int>(k));
    }
  }
  // Room for the most columns a number can name: per feature, the most any
  // one value names.
  PairColumnsRule::Table table;
  table.width = 1;
  std::size_t total = 0;
  for (const Feature& f : features) {
    std::size_t widest = 0;
    for (const std::vector<int>& named : f.columns) widest = std::max(widest, named.size());
    total += widest;
  }
  table.width = std::max(table.width, total);
  table.columns.assign(kIndexes * table.width, 0);
  table.counts.assign(kIndexes, 0);
  for (std::size_t i = 0; i < kIndexes; ++i) {
    int* row = table.columns.data() + i * table.width;
    int n = 0;
    for (const Feature& f : features) {
      const int v = (*f.values)[i];
      if (v < 0) continue;
      for (int k : f.columns[v]) row[n++] = k;
    }
    table.counts[i] = n;
  }
  return table;
}

}  // namespace

PairColumnsRule::PairColumnsRule(const std::vector<PairColumn>& columns) {
  // Builds run on the window's thread and on the worker: one list for both.
  static std::mutex mutex;
  static std::vector<std::pair<std::vector<PairColumn>, std::shared_ptr<const Table>>> known;
  const std::lock_guard<std::mutex> lock(mutex);
  for (const auto& [list, table] : known) {
    if (list == columns) {
      table_ = table;
      return;
    }
  }
  table_ = std::make_shared<const Table>(MakePairColumnsTable(columns));
  known.emplace_back(columns, table_);
}

std::vector<std::string> PairLabels() {
  return TextLabels({labels::kHundredsTens, labels::kTensUnits, labels::kHundredsUnits});
}

DeclaredGroup PairsOfValues(std::vector<PairsOfValueBlock> blocks, int width) {
  std::vector<ColumnBlock> columns_blocks;
  std::vector<PairColumn> columns;
  std::vector<int> values;
  for (PairsOfValueBlock& block : blocks) {
    for (int p = 0; p < 3; ++p) columns.push_back({block.values, p, block.value});
    values.push_back(block.value);
    columns_blocks.push_back({std::move(block.title), PairLabels(), width, block.band});
  }
  DeclaredGroup group = Group(std::move(columns_blocks), std::make_shared<PairColumnsRule>(columns));
  group.mark.text_of = [values = std::move(values)](const DrawContext&, int column) {
    return SmallNumberText(values[static_cast<std::size_t>(column / 3)]);
  };
  return group;
}

}  // namespace stats::pair_tables_detail
