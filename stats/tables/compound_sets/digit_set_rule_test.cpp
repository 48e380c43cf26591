#include "stats/tables/compound_sets/digit_set_rule.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/digit_sets.hpp"
#include "tests/support/all_numbers.hpp"

namespace stats {
namespace {

std::vector<int> Sorted(const int* begin, int n) {
  std::vector<int> v(begin, begin + n);
  std::sort(v.begin(), v.end());
  return v;
}

// The looked-up columns are exactly the sets IsNumberInDigitSet accepts,
// for every number and for texts that are not three digits.
TEST(DigitSetRule, AgreesWithTheMembershipTest) {
  const std::vector<std::string_view> labels = {"0126", "0 2 3 4 9", "", "789", "12x", "5"};
  DigitSetRule rule;
  rule.Prepare(labels);
  std::vector<std::string> numbers = testsupport::AllNumbers();
  for (const char* odd : {"", "7", "78", "1a3", "7890", "a"}) numbers.push_back(odd);
  int out[16];
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    std::vector<int> expected;
    for (int k = 0; k < static_cast<int>(labels.size()); ++k) {
      if (IsNumberInDigitSet(labels[static_cast<std::size_t>(k)], number)) expected.push_back(k);
    }
    EXPECT_EQ(Sorted(out, rule.PoolHits(number, out)), expected);
    EXPECT_EQ(Sorted(out, rule.Hits(DrawContext{number, "a", 1}, out)), expected);
  }
}

// Summary columns come first, one per block of sets; a draw names each
// block it touches once, a pool number names only sets.
TEST(DigitSetRule, SummaryColumnsOfBlocks) {
  const std::vector<std::string_view> labels = {"A", "B", "0126", "1245", "0134", "1289"};
  DigitSetRule rule(2, 2);
  rule.Prepare(labels);
  int out[16];
  // 112 lies in 0126 and 1245 (block 0) and 1289 (block 1).
  EXPECT_EQ(Sorted(out, rule.Hits(DrawContext{"112", "a", 1}, out)), (std::vector<int>{0, 1, 2, 3, 5}));
  EXPECT_EQ(Sorted(out, rule.PoolHits("112", out)), (std::vector<int>{2, 3, 5}));
  // 034 lies in 0134 only.
  EXPECT_EQ(Sorted(out, rule.Hits(DrawContext{"034", "a", 1}, out)), (std::vector<int>{1, 4}));
  EXPECT_EQ(rule.Hits(DrawContext{"777", "a", 1}, out), 0);

  std::vector<long long> counts = {0, 0, 3, 4, 5, 6};
  DigitSetRule::SumOfBlocks(2, 2, counts);
  EXPECT_EQ(counts, (std::vector<long long>{7, 11, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace stats
