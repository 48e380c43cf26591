// "Tav 位 和": the three pair sums of a draw wherever they come from
// (百+十, 十+个, 百+个), their remainders by 3, 4 and 5, and against the draw
// before, pooled over the three places, the units digit of the sum and
// the difference of the digits in the same place. Each group gets three
// values per draw: a column counts every value that falls in it for the
// shown hits and the theoretical count, and the draw once for omissions
// and runs.
//
// The same-place groups have no pool number of their own: their
// theoretical counts are those of two independent draws, from how often
// each digit stands in each place of the pool, in exact integers.

#include <array>
#include <cstdlib>
#include <memory>
#include <span>

#include "stats/core/digits.hpp"
#include "stats/core/distributions.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats {

namespace {

constexpr int kSumColumns = 19;
constexpr std::array<int, 3> kModuli = {3, 4, 5};

// The pair sums and their remainders: in each of the four blocks the
// columns of the three values, one entry per value.
class PairSumRule final : public NumberRule {
 public:
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const PositionDigits d = ReadPositionDigits(number);
    const int sums[3] = {d.hundreds + d.tens, d.tens + d.units, d.hundreds + d.units};
    int n = 0;
    for (int s : sums) out[n++] = s;
    int first = kSumColumns;
    for (int m : kModuli) {
      for (int s : sums) out[n++] = first + s % m;
      first += m;
    }
    return n;
  }
};

// The number of the draw before (the draw itself for the first record),
// read from the shown history, which is the current database while the
// rows are filled and the history is walked.
std::string_view PreviousNumber(const DrawContext& draw) {
  const recorddb::RecordTable* history = ShownHistory();
  if (!history || draw.record < 2 || static_cast<std::size_t>(draw.record - 1) > history->record_count()) {
    return draw.number;
  }
  return history->Field(static_cast<std::size_t>(draw.record - 2), kNumberField);
}

// The three same-place values of a draw and the draw before: the units
// digit of their sum, or their difference. A pool number names the
// columns of its three digits, so that the pool pass counts how often
// each digit stands in each place.
template <bool Difference>
class SamePlaceRule final : public ColumnRule {
 public:
  int Hits(const DrawContext& draw, HitBuffer out) const override {
    const PositionDigits a = ReadPositionDigits(draw.number), b = ReadPositionDigits(PreviousNumber(draw));
    const std::array<std::array<int, 2>, 3> places = {{{a.hundreds, b.hundreds}, {a.tens, b.tens}, {a.units, b.units}}};
    int n = 0;
    for (const auto& [x, y] : places) out[n++] = Difference ? std::abs(x - y) : (x + y) % 10;
    return n;
  }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const PositionDigits d = ReadPositionDigits(number);
    out[0] = d.hundreds;
    out[1] = d.tens;
    out[2] = d.units;
    return 3;
  }
};

// The digit counts over the places (shares p_d = count / T, adding up to
// 3) give the shares of two independent draws; C = T × share / 3.
template <bool Difference>
void DeriveSamePlaceCounts(std::span<long long> counts, long long pool_size) {
  ValueCounts digits;
  for (std::size_t d = 0; d < digits.counts.size(); ++d) digits.counts[d] = counts[d];
  digits.total = pool_size;
  if constexpr (Difference) {
    const DifferenceDistribution q = DeriveDifferenceDistribution(digits);
    for (std::size_t d = 0; d < 10; ++d) counts[d] = q.Count(d, 3);
  } else {
    const SumTailDistribution t = DeriveSumTailDistribution(digits);
    for (std::size_t d = 0; d < 10; ++d) counts[d] = t.Count(d, 3);
  }
}

DeclaredGroup PooledGroup(std::vector<ColumnBlock> blocks, std::shared_ptr<ColumnRule> rule) {
  DeclaredGroup group = Group(std::move(blocks), std::move(rule));
  group.statistics.count_occurrences = true;
  // The theoretical share is per pair or per place.
  group.statistics.proportion_divisor = 3;
  return group;
}

template <bool Difference>
DeclaredGroup SamePlaceGroup(const char* title, grid::ColourRef band) {
  DeclaredGroup group = PooledGroup({{title, NumberLabels(10), 26, band}}, std::make_shared<SamePlaceRule<Difference>>());
  group.statistics.derive_counts = DeriveSamePlaceCounts<Difference>;
  return group;
}

TableDeclaration DeclareOverallPairSumTable(const TableContext&) {
  constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  TableDeclaration table;
  table.groups.push_back(PooledGroup({{"综  合  位  和 (不定位)", NumberLabels(kSumColumns), 26, L},
                                      {"除三余", NumberLabels(3), 26, D},
                                      {"除四余", NumberLabels(4), 26, L},
                                      {"除五余", NumberLabels(5), 26, D}},
                                     std::make_shared<PairSumRule>()));
  table.groups.push_back(SamePlaceGroup<false>("综合本位合", L));
  table.groups.push_back(SamePlaceGroup<true>("综合本位差", D));
  return table;
}

}  // namespace

void BuildOverallPairSumTableHeader(TableContext& table) { BuildDeclaredHeader(table, DeclareOverallPairSumTable); }
void FillOverallPairSumTableRows(TableContext& table) { FillDeclaredRows(table, DeclareOverallPairSumTable); }
BuildResult ComputeOverallPairSumTableStatistics(TableContext& table) {
  return ComputeDeclaredStatistics(table, DeclareOverallPairSumTable);
}

}  // namespace stats
