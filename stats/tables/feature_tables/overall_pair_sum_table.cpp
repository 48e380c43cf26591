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

#include <algorithm>
#include <array>
#include <cstdint>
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
  std::shared_ptr<const void> KeptAnswers() const override { return KeptAnswersOfType(); }
  // The orderings of a number's digits give its pair sums in another order.
  int PoolKeyCount() const override { return kDigitSetCount; }
  int PoolKey(std::string_view number) const override { return DigitSetOf(number); }
  void PoolKeys(std::span<int, 1000> keys) const override { DigitSetKeys(keys); }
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

// The three values 0-9 a draw names, in any order, as one of the 220
// ways of choosing three of ten digits with repeats (the digit set of the
// number they spell): the draws with the same key name the same columns
// as often.
constexpr int kValueTripleKeys = kDigitSetCount;
const std::array<std::uint8_t, 1000>& ValueTripleKeys() { return DigitSetsOfIndexes(); }

// The three same-place values of a draw and the draw before: the units
// digit of their sum, or their difference. A pool number names the
// columns of its three digits, so that the pool pass counts how often
// each digit stands in each place. The walk keys a draw by its three
// values, from the numbers of the draw and the draw before.
template <bool Difference>
class SamePlaceRule final : public ColumnRule {
 public:
  static constexpr int Value(int x, int y) {
    if constexpr (Difference) return x > y ? x - y : y - x;
    return x + y >= 10 ? x + y - 10 : x + y;
  }
  int Hits(const DrawContext& draw, HitBuffer out) const override {
    const PositionDigits a = ReadPositionDigits(draw.number), b = ReadPositionDigits(PreviousNumber(draw));
    const std::array<std::array<int, 2>, 3> places = {{{a.hundreds, b.hundreds}, {a.tens, b.tens}, {a.units, b.units}}};
    int n = 0;
    for (const auto& [x, y] : places) out[n++] = Value(x, y);
    return n;
  }
  int HitKeyCount() const override { return kValueTripleKeys; }
  int HitKey(const DrawContext& draw) const override {
    // The first record is its own draw before.
    const int before = draw.record == 1 ? draw.index : draw.previous_number;
    if (draw.index < 0 || before < 0) return -1;
    const PositionDigits x = ReadPositionDigits(IndexNumber(draw.index)), y = ReadPositionDigits(IndexNumber(before));
    const int values = Value(x.hundreds, y.hundreds) * 100 + Value(x.tens, y.tens) * 10 + Value(x.units, y.units);
    return ValueTripleKeys()[static_cast<std::size_t>(values)];
  }
  // The same from the numbers alone, by the parts of each number the
  // tables below are indexed by.
  // Each draw's parts are the next draw's parts of the draw before.
  void HitKeys(const NumberedDraws& draws, std::span<int> keys) const override {
    const std::size_t n = draws.size();
    if (n == 0) return;
    const std::uint8_t* const key_of = ValueTripleKeys().data();
    const int first_before = draws.NumberBefore(0);
    const Parts& first = kParts[static_cast<std::size_t>(first_before < 0 ? draws.Number(0) : first_before)];
    std::size_t high_before = first.high, unit_before = first.unit;
    for (std::size_t i = 0; i < n; ++i) {
      const Parts& a = kParts[static_cast<std::size_t>(draws.Number(i))];
      const std::size_t values = kHighValues[a.high_row + high_before] + kUnitValues[a.unit_row + unit_before];
      keys[i] = key_of[values];
      high_before = a.high;
      unit_before = a.unit;
    }
  }
  // A pool number names its digits, in any order.
  int PoolKeyCount() const override { return kDigitSetCount; }
  int PoolKey(std::string_view number) const override { return DigitSetOf(number); }
  void PoolKeys(std::span<int, 1000> keys) const override { DigitSetKeys(keys); }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const PositionDigits d = ReadPositionDigits(number);
    out[0] = d.hundreds;
    out[1] = d.tens;
    out[2] = d.units;
    return 3;
  }

 private:
  // A number 0-999 as its first two digits (n / 10) and its units digit,
  // each as a row of the tables below (the draw's) and as a place in a row
  // (the draw before's).
  struct Parts {
    std::uint16_t high_row, high, unit_row, unit;
  };
  static constexpr std::array<Parts, 1000> kParts = [] {
    std::array<Parts, 1000> out{};
    for (int n = 0; n < 1000; ++n) {
      out[static_cast<std::size_t>(n)] = {static_cast<std::uint16_t>(n / 10 * 100), static_cast<std::uint16_t>(n / 10),
                                          static_cast<std::uint16_t>(n % 10 * 10), static_cast<std::uint16_t>(n % 10)};
    }
    return out;
  }();
  // Value(units) of a draw's units digit a and the draw before's b, at a * 10 + b.
  static constexpr std::array<std::uint8_t, 100> kUnitValues = [] {
    std::array<std::uint8_t, 100> out{};
    for (int a = 0; a < 10; ++a) {
      for (int b = 0; b < 10; ++b) out[static_cast<std::size_t>(a * 10 + b)] = static_cast<std::uint8_t>(Value(a, b));
    }
    return out;
  }();
  // Value(hundreds) * 100 + Value(tens) * 10 of the first two digits of a
  // draw (a / 10) and of the draw before (b / 10), at a * 100 + b.
  static constexpr std::array<std::uint16_t, 10000> kHighValues = [] {
    std::array<std::uint16_t, 10000> out{};
    for (int a = 0; a < 100; ++a) {
      for (int b = 0; b < 100; ++b) {
        out[static_cast<std::size_t>(a * 100 + b)] =
            static_cast<std::uint16_t>(Value(a / 10, b / 10) * 100 + Value(a % 10, b % 10) * 10);
      }
    }
    return out;
  }();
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

STATS_DECLARED_TABLE_ROUTINES(OverallPairSumTable, DeclareOverallPairSumTable)

}  // namespace stats
