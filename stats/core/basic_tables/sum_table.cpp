// "和 值 表": per draw its digit sum and, in 77 columns, the sum's value,
// its odd/even, big/small and prime/composite class, its remainders
// modulo 3 to 8 and the mean of the three digits.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/labels.hpp"

namespace stats {

namespace {


constexpr int kSumColumn = 2;
constexpr int kSumValuesColumn = 3;  // sums 0-27
constexpr int kOddColumn = 31, kEvenColumn = 32;
constexpr int kBigColumn = 33, kSmallColumn = 34;
constexpr int kPrimeColumn = 35, kCompositeColumn = 36;
// The remainder groups, modulo 3 to 8, follow one another from column 37.
constexpr int kRemainderColumn[9] = {0, 0, 0, 37, 40, 44, 49, 55, 62};
constexpr int kMeanColumn = 70;

constexpr int kMaxSum = 27;

std::vector<std::string_view> NumberLabels(int count) {
  std::vector<std::string_view> labels;
  for (int v = 0; v < count; ++v) labels.push_back(SmallNumberText(v));
  return labels;
}

int DrawSum(const DrawContext& draw) { return GetDigitSum(draw.number); }
std::string_view MeanLabel(int sum) { return DecimalLabel(GetDigitMean(sum)); }

}  // namespace

void BuildSumTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  g.SetColumnCount(kSumTableColumns);
  g.WriteCell(0, kSumColumn, "和值");
  g.SetColumnWidth(kSumColumn, 40);
  LayOutColumnGroup(g, {kSumValuesColumn, "和     值     分    布", NumberLabels(kMaxSum + 1), 20, kGridBandColourLight});
  g.SetBackColour(2, 17, g.RowCount() - 1, 30, kGridBandColour);  // sums 14-27
  LayOutColumnGroup(g, {kOddColumn, "奇偶", {labels::kOdd, labels::kEven}, 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kBigColumn, "大小", {labels::kBig, labels::kSmall}, 20, kGridBandColour});
  LayOutColumnGroup(g, {kPrimeColumn, "质合", {labels::kPrime, labels::kComposite}, 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kRemainderColumn[3], "除三余", NumberLabels(3), 20, kGridBandColour});
  LayOutColumnGroup(g, {kRemainderColumn[4], "除 四 余", NumberLabels(4), 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kRemainderColumn[5], "除 五 余", NumberLabels(5), 20, kGridBandColour});
  LayOutColumnGroup(g, {kRemainderColumn[6], "除  六  余", NumberLabels(6), 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kRemainderColumn[7], "除  七  余", NumberLabels(7), 20, kGridBandColour});
  LayOutColumnGroup(g, {kRemainderColumn[8], "除  八  余", NumberLabels(8), 20, kGridBandColourLight});
  LayOutColumnGroup(g, {kMeanColumn, "均    值    分    布", NumberLabels(10), 20, kGridBandColour});
}

void FillSumTableRows(TableContext& table) {
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number) {
    const int s = GetDigitSum(number);
    const int mean = GetDigitMean(s);
    g.WriteCell(row, kSumColumn, s);
    MarkCell(g, row, kSumValuesColumn + s, SmallNumberText(s));
    const std::string_view odd_even = GetOddEven(s);
    MarkCell(g, row, odd_even == labels::kOdd ? kOddColumn : kEvenColumn, odd_even);
    const std::string_view big_small = GetSumBigSmall(s);
    MarkCell(g, row, big_small == labels::kBig ? kBigColumn : kSmallColumn, big_small);
    const std::string_view prime = GetPrimeComposite(s);
    MarkCell(g, row, prime == labels::kPrime ? kPrimeColumn : kCompositeColumn, prime);
    for (int divisor = 3; divisor <= 8; ++divisor) {
      MarkCell(g, row, kRemainderColumn[divisor] + s % divisor, SmallNumberText(s % divisor));
    }
    MarkCell(g, row, kMeanColumn + mean, SmallNumberText(mean));
  });
}

BuildResult ComputeSumTableStatistics(TableContext& table) {
  // Every column is a class of the digit sum: one group, one sum per draw,
  // and the labels matched once for each of the 28 sums.
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, kSumTableColumns - 3,
                           MakeValueRule<DrawSum, GetDigitSum, true>(
                               kMaxSum + 1, {{28, DecimalLabel},
                                             {2, GetOddEven},
                                             {2, GetSumBigSmall},
                                             {2, GetPrimeComposite},
                                             {3, RemainderLabel<3>},
                                             {4, RemainderLabel<4>},
                                             {5, RemainderLabel<5>},
                                             {6, RemainderLabel<6>},
                                             {7, RemainderLabel<7>},
                                             {8, RemainderLabel<8>},
                                             {10, MeanLabel}})));
  WalkOptions options;
  options.test_stop_in_summary = false;  // once the counts are done the summary rows are written
  return ComputeTableStatistics(table.Walk(3), groups, options);
}

}  // namespace stats
