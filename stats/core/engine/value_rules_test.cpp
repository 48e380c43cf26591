#include "stats/core/engine/value_rules.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "stats/core/engine/walk_test_support.hpp"

namespace stats::walk_test {
namespace {

// A block's texts are matched with each table's own labels, whatever other
// tables matched before over the same label, and a label may hand out its
// text from a buffer of its own that the next call overwrites.
std::string_view ParityInBuffer(int value) {
  static char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%s", value % 2 ? "odd" : "even");
  return buffer;
}

TEST(ValueColumnsPrepare, MatchesEachTablesLabelsWithTheTextsOfEveryValue) {
  struct Case {
    std::vector<std::string_view> labels;
    std::vector<std::vector<int>> hits;  // per value 0-4
  };
  const Case cases[] = {
      {{"0", "1", "2", "3", "4", "even", "odd"}, {{0, 5}, {1, 6}, {2, 5}, {3, 6}, {4, 5}}},
      {{"4", "3", "2", "1", "0", "odd", "even"}, {{4, 6}, {3, 5}, {2, 6}, {1, 5}, {0, 6}}},
      // A label missing from its block, a text in another block's columns.
      {{"0", "odd", "2", "3", "9", "odd", "x"}, {{0}, {5}, {2}, {3, 5}, {}}},
  };
  for (const Case& c : cases) {
    ValueColumns columns(5, {{5, DecimalLabel}, {2, ParityInBuffer}});
    columns.Prepare(c.labels);
    for (int value = 0; value < 5; ++value) {
      int out[8];
      const int n = columns.Hits(value, HitBuffer(out));
      EXPECT_EQ(std::vector<int>(out, out + n), c.hits[static_cast<std::size_t>(value)]) << c.labels[0] << " value " << value;
    }
  }
}

// A number rule of values hands the walk the columns of each number's
// value (KeptHits): the same columns it names when asked for a draw of
// that number.
int HundredsAndUnits(const DrawContext& draw) { return PositionIndex(draw.number) / 100 + draw.number.back() - '0'; }
int HundredsAndUnitsOf(std::string_view number) { return PositionIndex(number) / 100 + number.back() - '0'; }

TEST(ValueColumnsRule, KeptHitsAreTheColumnsItNamesForEachNumber) {
  const auto rule = MakeValueRule<HundredsAndUnits, HundredsAndUnitsOf, true>(19, {{19, DecimalLabel},
                                                                                  {2, ParityInBuffer}});
  std::vector<std::string_view> labels;
  for (int v = 0; v < 19; ++v) labels.push_back(SmallNumberText(v));
  labels.push_back("even");
  labels.push_back("odd");
  rule->Prepare(labels);
  for (int i = 0; i < 1000; ++i) {
    const InlineText<3> number = IndexNumber(i);
    int out[8];
    const int n = rule->Hits(DrawContext{number, "a", 1, i}, HitBuffer(out));
    const std::optional<std::span<const int>> kept = rule->KeptHits(i);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(std::vector<int>(kept->begin(), kept->end()), std::vector<int>(out, out + n)) << i;
    const int value = i / 100 + i % 10;
    EXPECT_EQ(std::vector<int>(out, out + n), (std::vector<int>{value, 19 + value % 2})) << i;
  }
}

// A rule's keys of the thousand numbers in one call are its keys of each.
TEST(ColumnRulePoolKeys, AreThePoolKeyOfEachNumber) {
  const auto values = MakeValueRule<HundredsAndUnits, HundredsAndUnitsOf, true>(12, {{12, DecimalLabel}});
  const DigitOccurrencesRule digits;
  const FirstDigitKeyed first(true);
  for (const ColumnRule* rule : std::initializer_list<const ColumnRule*>{values.get(), &digits, &first}) {
    std::array<int, 1000> keys;
    rule->PoolKeys(keys);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(keys[static_cast<std::size_t>(i)], rule->PoolKey(IndexNumber(i))) << i;
  }
}

}  // namespace
}  // namespace stats::walk_test
