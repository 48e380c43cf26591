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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/digit_sets.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/distribution_tables/distribution_tables.hpp"

namespace stats {

namespace {

// Columns of the table's one group: the pairs first, then the doubles.
constexpr int kPairCount = 45;
constexpr int kDoubleCount = 10;
constexpr int kStatisticColumns = kPairCount + kDoubleCount;
constexpr int kColumnWidth = 22;

constexpr std::string_view kPairTitle = "二      码      分     布  ";
constexpr std::string_view kDoubleTitle = "二 码分布 （组三型）";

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
class TwoDigitRule final : public NumberRule {
 public:
  // The columns of every number follow from the labels alone: worked out
  // once for the process for each set of labels.
  std::shared_ptr<const void> KeptAnswers() const override { return prepared_; }
  void Prepare(std::span<const std::string_view> labels) override {
    static KeptPreparations<int, Prepared> kept;
    prepared_ = kept.FindOrMake(0, labels, [&] { return Prepared(labels); });
  }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const Prepared& p = *prepared_;
    if (number.size() == 3 && DigitOf(number[0]) >= 0 && DigitOf(number[1]) >= 0 && DigitOf(number[2]) >= 0) {
      const std::size_t i =
          static_cast<std::size_t>(DigitOf(number[0]) * 100 + DigitOf(number[1]) * 10 + DigitOf(number[2]));
      const int n = p.hit_counts[i];
      for (int h = 0; h < n; ++h) out[h] = p.hits[i][static_cast<std::size_t>(h)];
      return n;
    }
    return p.ColumnsOf(number, out);
  }

 private:
  struct Prepared {
    explicit Prepared(std::span<const std::string_view> labels) {
      MapLabels(labels);
      // The columns of every three-digit number, looked up by its digits
      // afterwards; other texts are worked out as they come.
      char text[3];
      for (int index = 0; index < 1000; ++index) {
        text[0] = static_cast<char>('0' + index / 100);
        text[1] = static_cast<char>('0' + index / 10 % 10);
        text[2] = static_cast<char>('0' + index % 10);
        const std::size_t i = static_cast<std::size_t>(index);
        hit_counts[i] = static_cast<unsigned char>(ColumnsOf(std::string_view(text, 3), HitBuffer(hits[i])));
      }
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
            if (present[b] && pair_column[a][b] >= 0) out[n++] = pair_column[a][b];
          }
        }
        return n;
      }
      const InlineText<3> sorted = GetSortedDigits(number);
      const std::string_view s = sorted.view();
      if (type == labels::kGroupThree) {
        // The pair of its two digits, smaller first.
        const int column =
            pair_column[static_cast<std::size_t>(DigitOf(s[0]))][static_cast<std::size_t>(DigitOf(s[2]))];
        if (column >= 0) out[n++] = column;
      }
      // The double labels that occur in the sorted digits.
      const int first = double_column[static_cast<std::size_t>(DigitOf(s[0]))][static_cast<std::size_t>(DigitOf(s[1]))];
      const int second =
          double_column[static_cast<std::size_t>(DigitOf(s[1]))][static_cast<std::size_t>(DigitOf(s[2]))];
      if (first >= 0) out[n++] = first;
      if (second >= 0 && second != first) out[n++] = second;
      return n;
    }

    // The column of each pair and double label.
    void MapLabels(std::span<const std::string_view> labels) {
      for (auto& row : pair_column) row.fill(-1);
      for (auto& row : double_column) row.fill(-1);
      const int count = std::min(static_cast<int>(labels.size()), kStatisticColumns);
      // The first column with a label wins, as a search from the left finds it.
      for (int k = count - 1; k >= 0; --k) {
        const std::string_view label = labels[static_cast<std::size_t>(k)];
        if (label.size() != 2) continue;
        const int a = DigitOf(label[0]), b = DigitOf(label[1]);
        if (a < 0 || b < 0) continue;
        (k < kPairCount ? pair_column : double_column)[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = k;
      }
    }
    std::array<std::array<int, 10>, 10> pair_column{};
    std::array<std::array<int, 10>, 10> double_column{};
    // A three-digit number hits at most the nine ordered pairs of its digits.
    static constexpr std::size_t kMostHits = 9;
    std::array<std::array<int, kMostHits>, 1000> hits{};
    std::array<unsigned char, 1000> hit_counts{};
  };
  // Before the rule prepares: no label, no column for any number.
  static std::shared_ptr<const Prepared> Unprepared() {
    static const auto none = std::make_shared<const Prepared>(std::span<const std::string_view>());
    return none;
  }
  std::shared_ptr<const Prepared> prepared_ = Unprepared();
};

}  // namespace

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

namespace {

// The 45 pairs of different digits, smaller first, in the order "01" to "89".
std::vector<std::string> AscendingPairLabels() {
  std::vector<std::string> labels;
  for (int a = 0; a <= 8; ++a) {
    for (int b = a + 1; b <= 9; ++b) labels.push_back(PairLabel(a, b));
  }
  return labels;
}

std::vector<std::string> DoubleLabels() {
  std::vector<std::string> labels;
  for (int d = 0; d <= 9; ++d) labels.push_back(PairLabel(d, d));
  return labels;
}

// The pair columns in the order the header lays them and their bands: the
// pairs the filter's choices match first, on the dark band, the others
// after them on the light one; with none matching (always outside the
// Tavrin edition) the pairs by their sum tail, the tails on alternating
// bands.
struct PairOrder {
  std::vector<std::string> labels;
  std::vector<BandStretch> bands;  // over the pair columns
};

PairOrder OrderPairs(const TableContext& table) {
  const bool tavrin = table.edition == Edition::kTavrin;
  const FilterChoicesSnapshot choices = tavrin ? table.filter_choices : FilterChoicesSnapshot{};
  std::vector<std::string> matching, others;
  for (std::string& label : AscendingPairLabels()) {
    const bool meets = tavrin && PairMeetsFilterChoices(label[0] - '0', label[1] - '0', choices);
    (meets ? matching : others).push_back(std::move(label));
  }
  PairOrder order;
  // Appends a run of labels on one band.
  auto append = [&order](const std::vector<std::string>& labels, grid::ColourRef band) {
    if (labels.empty()) return;
    order.bands.push_back({static_cast<int>(order.labels.size()), static_cast<int>(labels.size()), band});
    order.labels.insert(order.labels.end(), labels.begin(), labels.end());
  };
  if (!matching.empty()) {
    append(matching, kGridBandColour);
    append(others, kGridBandColourLight);
    return order;
  }
  for (int t = 0; t <= 9; ++t) {
    std::vector<std::string> tail;
    for (const std::string& label : others) {
      if (PairLabelSumTail(label) == t) tail.push_back(label);
    }
    append(tail, t % 2 == 0 ? kGridBandColour : kGridBandColourLight);
  }
  return order;
}

TableDeclaration DeclareTwoDigitDistributionTable(const TableContext&);

std::vector<std::string_view> Views(const std::vector<std::string>& texts) { return {texts.begin(), texts.end()}; }

// The pair labels follow the filter's choices, a snapshot of the UI's
// controls read when the header is laid, not a fixed list: the pair block
// is laid here in that order with its bands; the declared blocks give the
// titles, the widths and the doubles.
void LayOutTwoDigitHeader(TableContext& table) {
  const DeclaredGroup& group = DeclarationOf(table, DeclareTwoDigitDistributionTable).groups.front();
  const ColumnBlock& pairs = group.blocks[0];
  const ColumnBlock& doubles = group.blocks[1];
  const PairOrder order = OrderPairs(table);
  grid::GridModel& g = *table.grid;
  const int first = table.fixed_columns + group.statistics.first;
  LayOutColumnGroup(g, {first, pairs.title, Views(order.labels), pairs.width, 0, false});
  for (const BandStretch& band : order.bands) {
    g.SetBackColour(2, first + band.first, g.RowCount() - 1, first + band.first + band.count - 1, band.colour);
  }
  const int doubles_first = first + static_cast<int>(pairs.labels.size());
  LayOutColumnGroup(g, {doubles_first, doubles.title, Views(doubles.labels), doubles.width, doubles.band.value_or(0),
                        doubles.band.has_value()});
}

TableDeclaration DeclareTwoDigitDistributionTable(const TableContext&) {
  TableDeclaration table;
  // Every column a draw hits is marked "是".
  DeclaredGroup columns = Group({{std::string(kPairTitle), AscendingPairLabels(), kColumnWidth, std::nullopt},
                                 {std::string(kDoubleTitle), DoubleLabels(), kColumnWidth, kGridBandColour}},
                                std::make_shared<TwoDigitRule>());
  columns.mark.text = "是";
  table.groups.push_back(std::move(columns));
  table.header = LayOutTwoDigitHeader;
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(TwoDigitDistributionTable, DeclareTwoDigitDistributionTable)

}  // namespace stats
