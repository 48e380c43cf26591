#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_test_support.hpp"

namespace filter::testing {
namespace {

bool Big(int d) { return d >= 5; }
bool Small(int d) { return d <= 4; }
bool Odd(int d) { return d % 2 == 1; }
bool Even(int d) { return d % 2 == 0; }
bool Prime(int d) { return d == 1 || d == 2 || d == 3 || d == 5 || d == 7; }
bool Composite(int d) { return !Prime(d); }

TEST(PairShapeCriteria, PoolCounts) {
  struct Case {
    std::string_view item;
    std::string_view value;
    int position;
    DigitPredicate reference;
  };
  const Case cases[] = {
      {"双位形态", "奇奇", 0, [](int h, int t, int) { return Odd(h) && Odd(t); }},
      {"双位形态", "小大", 1, [](int h, int, int u) { return Small(h) && Big(u); }},
      {"双位形态", "质合", 2, [](int, int t, int u) { return Prime(t) && Composite(u); }},
      {"三分类双位", "大中", 0, [](int h, int t, int) { return h >= 7 && t >= 3 && t <= 6; }},
      {"三分类双位", "小小", 2, [](int, int t, int u) { return t <= 2 && u <= 2; }},
      {"三分类双位", "12", 1, [](int h, int, int u) { return h % 3 == 1 && u % 3 == 2; }},
      {"位合形态", "小小小", -1,
       [](int h, int t, int u) { return Small((h + t) % 10) && Small((h + u) % 10) && Small((t + u) % 10); }},
      {"位合形态", "偶偶偶", -1,
       [](int h, int t, int u) { return Even((h + t) % 10) && Even((h + u) % 10) && Even((t + u) % 10); }},
      {"位合形态", "合合质", -1,
       [](int h, int t, int u) { return Composite((h + t) % 10) && Composite((h + u) % 10) && Prime((t + u) % 10); }},
      {"位差形态", "大小大", -1,
       [](int h, int t, int u) { return Big(std::abs(h - t)) && Small(std::abs(h - u)) && Big(std::abs(u - t)); }},
      {"位差形态", "奇奇偶", -1,
       [](int h, int t, int u) { return Odd(std::abs(h - t)) && Odd(std::abs(h - u)) && Even(std::abs(u - t)); }},
      {"位差形态", "合质合", -1,
       [](int h, int t, int u) {
         return Composite(std::abs(h - t)) && Prime(std::abs(h - u)) && Composite(std::abs(u - t));
       }},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PoolCount(Chosen(c.item, c.value, c.position)), CountNumbers(c.reference))
        << c.item << " " << c.value << " @" << c.position;
  }
  // Every value of a two-way class over one pair keeps a quarter of the pool.
  for (std::string_view value : ValuesOf("双位形态")) EXPECT_EQ(PoolCount(Chosen("双位形态", value, 1)), 250) << value;
  EXPECT_EQ(PoolCount(Chosen("三分类双位", "中中", 2)), 160);
  EXPECT_EQ(PoolCount(Chosen("三分类双位", "00", 1)), 160);
}

// Each block of a list partitions the pool with no value left empty: the
// lists hold exactly the shapes that occur, which is why "位差形态" has
// no "大大大" and the odd/even blocks only four shapes.
TEST(PairShapeCriteria, EachBlockCoversThePoolWithoutAnEmptyValue) {
  struct List {
    std::string_view item;
    std::vector<int> block_sizes;
  };
  const List lists[] = {
      {"双位形态", {4, 4, 4}}, {"三分类双位", {9, 9}}, {"位合形态", {8, 4, 8}}, {"位差形态", {7, 4, 8}}};
  for (const List &list : lists) {
    const std::vector<std::string> values = ValuesOf(list.item);
    std::size_t at = 0;
    for (int size : list.block_sizes) {
      int total = 0;
      for (int i = 0; i < size; ++i, ++at) {
        ASSERT_LT(at, values.size()) << list.item;
        const int count = PoolCount(Chosen(list.item, values[at], 0));
        EXPECT_GT(count, 0) << list.item << " " << values[at];
        total += count;
      }
      EXPECT_EQ(total, 1000) << list.item << " block ending at " << at;
    }
    EXPECT_EQ(at, values.size()) << list.item;
  }
  EXPECT_EQ(ValuesOf("位差形态").front(), "大大小");
}

TEST(PairShapeCriteria, NumbersOfTheEdgeCases) {
  const PassingValues cases[] = {
      {"193", "双位形态", 0, {"奇奇", "小大", "质合"}},
      {"193", "双位形态", 2, {"奇奇", "大小", "合质"}},
      {"158", "三分类双位", 0, {"小中", "12"}},
      {"158", "三分类双位", 2, {"中大", "22"}},
      {"193", "位合形态", -1, {"小小小", "偶偶偶", "合合质"}},
      {"193", "位差形态", -1, {"大小大", "偶偶偶", "合质合"}},
      {"000", "位合形态", -1, {"小小小", "偶偶偶", "合合合"}},
      {"000", "位差形态", -1, {"小小小", "偶偶偶", "合合合"}},
  };
  ExpectPassingValues(cases);
}

TEST(PairShapeCriteria, ChooserAndCasesWithoutATest) {
  const std::vector<std::string> pairs = {"百  十", "百  个", "十  个"};
  EXPECT_EQ(FindCriterionForChooser("双位形态")->lists().positions, pairs);
  EXPECT_EQ(FindCriterionForChooser("三分类双位")->lists().positions, pairs);
  EXPECT_TRUE(FindCriterionForChooser("位合形态")->lists().positions.empty());
  EXPECT_EQ(ValuesOf("位合形态").size(), 20u);
  EXPECT_EQ(ValuesOf("位差形态").size(), 19u);
  // The position box is not read by the triple shapes.
  EXPECT_EQ(PoolCount(Chosen("位合形态", "小小小", 2)), PoolCount(Chosen("位合形态", "小小小", -1)));
  // No current value: nothing passes, although the first block applies.
  StageChoice none = Chosen("双位形态", "", 0);
  EXPECT_EQ(PoolCount(none), 0);
  // No current position: the pair is no pair, nothing passes (its
  // classifier answers the empty text, which must not match an empty
  // value either).
  EXPECT_EQ(PoolCount(Chosen("双位形态", "奇奇", -1)), 0);
  EXPECT_EQ(PoolCount(Chosen("双位形态", "", -1)), 0);
  // An index past every block matches none of the cases.
  StageChoice past = Chosen("双位形态", "奇奇", 0);
  past.value_index = 12;
  EXPECT_EQ(PoolCount(past), -1);
}

}  // namespace
}  // namespace filter::testing
