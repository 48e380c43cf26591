// "二码分布": 45 columns for the pairs of different digits and 10 for the
// doubles "00"-"99". A group-six draw hits the three pairs of its digits, a
// group-three draw its pair and the double of its repeated digit, a triple
// only its double. The statistics read the labels back from row 1, so the
// pair order the header chose (by sum tail, or the filter's matching pairs
// first in the "Tavrin" edition) is the order of the statistics.

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/digit_sets.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/distribution_tables/distribution_tables.hpp"

namespace stats {

namespace {


constexpr int kPairColumn = 2;  // grid columns 2-46
constexpr int kPairCount = 45;
constexpr int kDoubleColumn = 47;  // grid columns 47-56
constexpr int kDoubleCount = 10;
constexpr int kStatisticColumns = kPairCount + kDoubleCount;
constexpr int kColumnWidth = 22;

constexpr std::string_view kPairTitle = "二      码      分     布  ";
constexpr std::string_view kDoubleTitle = "二 码分布 （组三型）";

std::mutex snapshot_mutex;
FilterChoicesSnapshot& Snapshot() {
  static FilterChoicesSnapshot snapshot;
  return snapshot;
}

// The integer part of a value item's text; 0 when the text is no number.
int ValueNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct Stage {
  std::string_view criterion;
  int value = 0;
  int value_index = -1;
};

// The label "ab" of two digits.
std::string PairLabel(int a, int b) { return {static_cast<char>('0' + a), static_cast<char>('0' + b)}; }

int DigitOf(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// The columns (0-based statistic columns) one number hits, by the label of
// each column: two-digit labels of the pair columns and of the double
// columns, looked up by their two digits.
class TwoDigitRule final : public ColumnRule {
 public:
  void Prepare(std::span<const std::string_view> labels) override {
    MapLabels(labels);
    // The columns of every three-digit number, looked up by its digits
    // afterwards; other texts are worked out as they come.
    char text[3];
    for (int index = 0; index < 1000; ++index) {
      text[0] = static_cast<char>('0' + index / 100);
      text[1] = static_cast<char>('0' + index / 10 % 10);
      text[2] = static_cast<char>('0' + index % 10);
      const std::size_t i = static_cast<std::size_t>(index);
      hit_counts_[i] = static_cast<unsigned char>(ColumnsOf(std::string_view(text, 3), HitBuffer(hits_[i])));
    }
  }
  // Only the labels, for a few numbers looked at with ColumnsOf.
  void MapLabels(std::span<const std::string_view> labels) {
    for (auto& row : pair_column_) row.fill(-1);
    for (auto& row : double_column_) row.fill(-1);
    const int count = std::min(static_cast<int>(labels.size()), kStatisticColumns);
    // The first column with a label wins, as a search from the left finds it.
    for (int k = count - 1; k >= 0; --k) {
      const std::string_view label = labels[static_cast<std::size_t>(k)];
      if (label.size() != 2) continue;
      const int a = DigitOf(label[0]), b = DigitOf(label[1]);
      if (a < 0 || b < 0) continue;
      (k < kPairCount ? pair_column_ : double_column_)[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = k;
    }
  }
  int Hits(const DrawContext& draw, HitBuffer out) const override { return PoolHits(draw.number, out); }
  bool DependsOnlyOnNumber() const override { return true; }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    if (number.size() == 3 && DigitOf(number[0]) >= 0 && DigitOf(number[1]) >= 0 && DigitOf(number[2]) >= 0) {
      const std::size_t i =
          static_cast<std::size_t>(DigitOf(number[0]) * 100 + DigitOf(number[1]) * 10 + DigitOf(number[2]));
      const int n = hit_counts_[i];
      for (int h = 0; h < n; ++h) out[h] = hits_[i][static_cast<std::size_t>(h)];
      return n;
    }
    return ColumnsOf(number, out);
  }

  // The columns a number text hits, by the labels.
  int ColumnsOf(std::string_view number, HitBuffer out) const {
    const std::string_view type = GetGroupType(number);
    int n = 0;
    if (type == labels::kGroupSix) {
      // A pair label is hit when both its characters occur in the number's
      // text: every ordered pair of the digit characters the text holds.
      bool present[10] = {};
      for (const char c : number) {
        const int d = DigitOf(c);
        if (d >= 0) present[d] = true;
      }
      for (std::size_t a = 0; a < 10; ++a) {
        if (!present[a]) continue;
        for (std::size_t b = 0; b < 10; ++b) {
          if (present[b] && pair_column_[a][b] >= 0) out[n++] = pair_column_[a][b];
        }
      }
      return n;
    }
    const InlineText<3> sorted = GetSortedDigits(number);
    const std::string_view s = sorted.view();
    if (type == labels::kGroupThree) {
      // The pair of its two digits, smaller first.
      const int column = pair_column_[static_cast<std::size_t>(DigitOf(s[0]))][static_cast<std::size_t>(DigitOf(s[2]))];
      if (column >= 0) out[n++] = column;
    }
    // The double labels that occur in the sorted digits.
    const int first = double_column_[static_cast<std::size_t>(DigitOf(s[0]))][static_cast<std::size_t>(DigitOf(s[1]))];
    const int second = double_column_[static_cast<std::size_t>(DigitOf(s[1]))][static_cast<std::size_t>(DigitOf(s[2]))];
    if (first >= 0) out[n++] = first;
    if (second >= 0 && second != first) out[n++] = second;
    return n;
  }

 private:
  std::array<std::array<int, 10>, 10> pair_column_{};
  std::array<std::array<int, 10>, 10> double_column_{};
  // A three-digit number hits at most the nine ordered pairs of its digits.
  static constexpr std::size_t kMostHits = 9;
  std::array<std::array<int, kMostHits>, 1000> hits_{};
  std::array<unsigned char, 1000> hit_counts_{};
};

std::vector<std::string_view> RowOneLabels(const grid::GridModel& g) {
  std::vector<std::string_view> labels;
  for (int c = kPairColumn; c < kPairColumn + kStatisticColumns; ++c) labels.push_back(g.ReadCell(1, c));
  return labels;
}

}  // namespace

void SetFilterChoicesSnapshot(const FilterChoicesSnapshot& choices) {
  const std::lock_guard lock(snapshot_mutex);
  Snapshot() = choices;
}

FilterChoicesSnapshot GetFilterChoicesSnapshot() {
  const std::lock_guard lock(snapshot_mutex);
  return Snapshot();
}

bool PairMeetsFilterChoices(int a, int b, const FilterChoicesSnapshot& choices) {
  const Stage stages[2] = {{choices.criterion1, ValueNumber(choices.value1), choices.value1_index},
                           {choices.criterion2, ValueNumber(choices.value2), choices.value2_index}};
  const int stage_count = choices.refilter ? 2 : 1;
  const int d = b - a, s = a + b;
  const std::string label = PairLabel(a, b);
  enum Kind { kValue, kBankerDigit, kConsecutive };
  struct Test {
    std::string_view criterion;
    Kind kind;
    int (*measure)(int d, int s);
  };
  static constexpr Test kTests[] = {
      {"跨度", kValue, [](int d, int) { return d; }},
      {"胆码", kBankerDigit, nullptr},
      {"位和", kValue, [](int, int s) { return s; }},
      {"位合", kValue, [](int, int s) { return s % 10; }},
      {"位差", kValue, [](int d, int) { return d; }},
      {"是否连号", kConsecutive, nullptr},
      {"  位和除三余", kValue, [](int, int s) { return s % 3; }},
      {"  位和除四余", kValue, [](int, int s) { return s % 4; }},
      {"  位和除五余", kValue, [](int, int s) { return s % 5; }},
  };
  for (const Test& test : kTests) {
    bool chosen = false, met = false;
    for (int i = 0; i < stage_count; ++i) {
      const Stage& stage = stages[i];
      if (stage.criterion != test.criterion) continue;
      switch (test.kind) {
        case kValue:
          chosen = true;
          met = met || test.measure(d, s) == stage.value;
          break;
        case kBankerDigit:
          chosen = true;
          met = met || TextContains(label, std::to_string(stage.value));
          break;
        case kConsecutive:
          if (stage.value_index != 1) break;  // only with "连号" chosen
          chosen = true;
          met = met || d == 1 || label == "09";
          break;
      }
    }
    if (met) return true;
    // A banker digit or consecutive pairs, once chosen, decide against the
    // pair.
    if (chosen && test.kind != kValue) return false;
  }
  return false;
}

void BuildTwoDigitDistributionTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  const int last_row = g.RowCount() - 1;
  g.SetColumnCount(kTwoDigitDistributionTableColumns);
  g.MergeCells(0, kPairColumn, 0, kPairColumn + kPairCount - 1);
  g.WriteCell(0, kPairColumn, kPairTitle);

  std::vector<std::string> matching, others;
  const bool tavrin = table.edition == "Tavrin";
  const FilterChoicesSnapshot choices = tavrin ? GetFilterChoicesSnapshot() : FilterChoicesSnapshot{};
  for (int a = 0; a <= 8; ++a) {
    for (int b = a + 1; b <= 9; ++b) {
      (tavrin && PairMeetsFilterChoices(a, b, choices) ? matching : others).push_back(PairLabel(a, b));
    }
  }
  std::vector<std::string> ordered;
  if (!matching.empty()) {
    ordered = matching;
    ordered.insert(ordered.end(), others.begin(), others.end());
    const int split = kPairColumn + static_cast<int>(matching.size());
    g.SetBackColour(2, kPairColumn, last_row, split - 1, kGridBandColour);
    if (!others.empty()) g.SetBackColour(2, split, last_row, kPairColumn + kPairCount - 1, kGridBandColourLight);
  } else {
    for (int t = 0; t <= 9; ++t) {
      const int group_first = kPairColumn + static_cast<int>(ordered.size());
      for (const std::string& label : others) {
        if (PairLabelSumTail(label) == t) ordered.push_back(label);
      }
      const int group_last = kPairColumn + static_cast<int>(ordered.size()) - 1;
      if (group_last >= group_first) {
        g.SetBackColour(2, group_first, last_row, group_last, t % 2 == 0 ? kGridBandColour : kGridBandColourLight);
      }
    }
  }
  for (std::size_t k = 0; k < ordered.size(); ++k) g.WriteCell(1, kPairColumn + static_cast<int>(k), ordered[k]);
  for (int c = kPairColumn; c < kPairColumn + kPairCount; ++c) g.SetColumnWidth(c, kColumnWidth);

  std::vector<std::string> doubles;
  for (int d = 0; d <= 9; ++d) doubles.push_back(PairLabel(d, d));
  const std::vector<std::string_view> double_labels(doubles.begin(), doubles.end());
  LayOutColumnGroup(g, {kDoubleColumn, kDoubleTitle, double_labels, kColumnWidth, kGridBandColour});
}

void FillTwoDigitDistributionTableRows(TableContext& table) {
  if (!ShownHistory()) return;
  // The same rule as the statistics, over the labels the header wrote.
  const auto rule = std::make_unique<TwoDigitRule>();
  const std::vector<std::string_view> labels = RowOneLabels(*table.grid);
  rule->MapLabels(labels);
  int hits[kStatisticColumns * 2];
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number) {
    const int n = rule->ColumnsOf(number, hits);
    for (int h = 0; h < n; ++h) MarkCell(g, row, kPairColumn + hits[h], "是");
  });
}

BuildResult ComputeTwoDigitDistributionTableStatistics(TableContext& table) {
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, kStatisticColumns, std::make_shared<TwoDigitRule>()));
  return ComputeTableStatistics(table.Walk(2), groups);
}

}  // namespace stats
