// "和 值 表": per draw its digit sum and, in 77 columns, the sum's value,
// its odd/even, big/small and prime/composite class, its remainders
// modulo 3 to 8 and the mean of the three digits.

#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"

namespace stats {

namespace {

constexpr int kMaxSum = 27;

int DrawSum(const DrawContext& draw) { return GetDigitSum(draw.number); }
std::string_view MeanLabel(int sum) { return DecimalLabel(GetDigitMean(sum)); }
void WriteSum(grid::GridModel& g, int row, int column, std::string_view number) {
  g.WriteCell(row, column, GetDigitSum(number));
}

TableDeclaration DeclareSumTable(const TableContext&) {
  TableDeclaration table;
  table.value = {"和值", 40, WriteSum};
  // Every column is a class of the digit sum: one group, one sum per draw,
  // and the labels matched once for each of the 28 sums.
  table.groups.push_back(Group({{"和     值     分    布", NumberLabels(kMaxSum + 1), 20, kGridBandColourLight},
                                {"奇偶", TextLabels({labels::kOdd, labels::kEven}), 20, kGridBandColourLight},
                                {"大小", TextLabels({labels::kBig, labels::kSmall}), 20, kGridBandColour},
                                {"质合", TextLabels({labels::kPrime, labels::kComposite}), 20, kGridBandColourLight},
                                {"除三余", NumberLabels(3), 20, kGridBandColour},
                                {"除 四 余", NumberLabels(4), 20, kGridBandColourLight},
                                {"除 五 余", NumberLabels(5), 20, kGridBandColour},
                                {"除  六  余", NumberLabels(6), 20, kGridBandColourLight},
                                {"除  七  余", NumberLabels(7), 20, kGridBandColour},
                                {"除  八  余", NumberLabels(8), 20, kGridBandColourLight},
                                {"均    值    分    布", NumberLabels(10), 20, kGridBandColour}},
                               MakeValueRule<DrawSum, GetDigitSum, true>(kMaxSum + 1, {{28, DecimalLabel},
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
  table.bands.push_back({14, 14, kGridBandColour});  // sums 14-27
  // Once the counts are done the summary rows are written to the end.
  table.walk.test_stop_in_summary = false;
  return table;
}

}  // namespace

STATS_DECLARED_TABLE_ROUTINES(SumTable, DeclareSumTable)

}  // namespace stats
