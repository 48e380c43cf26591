// The pair sum-tail and pair difference tables: their layout, the cells a
// draw marks, the any-pair columns' counting per pair, and the counts over
// the full pool.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stats/tables/pairs/pair_tables_test_support.hpp"

namespace stats::pair_tables_test {
namespace {

class PairTailDifferenceTables : public PairTableTest {};

const Table* const kTwins[] = {&kSumTail, &kDifference};

TEST_F(PairTailDifferenceTables, Header) {
  WriteFullPool();
  WriteHistory({"123"});
  const char* titles[2][4] = {{"百 十 合", "十 个 合", "百 个 合", "全 部 位 合 分 布 "},
                              {"百 十 差", "十 个 差", "百 个 差", "全 部 位 差 分 布 "}};
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(testing::Message() << Gbk(kTwins[t]->name));
    ASSERT_EQ(BuildTwo(*kTwins[t]), BuildResult::kDone);
    const int last_row = grid_.RowCount() - 1;
    for (int v = 0; v < 10; ++v) {
      const int c = 3 * v + 2;
      EXPECT_EQ(Cell(0, c), std::to_string(v));
      EXPECT_EQ(grid_.MergedRangeAt(0, c)->last_column, c + 2);
      const char* pairs[3] = {"百十", "十个", "百个"};
      for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Text(1, c + p), Gbk(pairs[p]));
        EXPECT_EQ(grid_.ColumnWidth(c + p), 35);
        EXPECT_TRUE(HasBack(last_row, c + p, v % 2 == 0 ? kGridBandColour : kGridBandColourLight));
      }
    }
    const grid::ColourRef bands[4] = {kGridBandColour, kGridBandColourLight, kGridBandColour, kGridBandColourLight};
    for (int group = 0; group < 4; ++group) {
      const int first = 32 + 10 * group;
      EXPECT_EQ(Text(0, first), Gbk(titles[t][group]));
      const auto merged = grid_.MergedRangeAt(0, first);
      ASSERT_TRUE(merged.has_value());
      EXPECT_EQ(merged->first_column, first);
      EXPECT_EQ(merged->last_column, first + 9);
      for (int v = 0; v < 10; ++v) {
        EXPECT_EQ(Cell(1, first + v), std::to_string(v));
        EXPECT_EQ(grid_.ColumnWidth(first + v), 20);
        EXPECT_TRUE(HasBack(last_row, first + v, bands[group])) << first + v;
        EXPECT_TRUE(HasBack(3, first + v, bands[group])) << first + v;
      }
    }
  }
}

using Marks = std::map<int, std::string>;

struct DrawCase {
  const char* number;
  const Table* table;
  Marks marks;
  // Shown hits of the any-pair columns: value -> pairs with that value.
  std::map<int, int> any_pair_hits;
};

const DrawCase kDrawCases[] = {
    {"555", &kSumTail, {{2, "0"}, {3, "0"}, {4, "0"}, {32, "0"}, {42, "0"}, {52, "0"}, {62, "0"}}, {{0, 3}}},
    {"112",
     &kSumTail,  // 百十 2, 十个 3, 百个 3
     {{8, "2"}, {12, "3"}, {13, "3"}, {34, "2"}, {45, "3"}, {55, "3"}, {64, "2"}, {65, "3"}},
     {{2, 1}, {3, 2}}},
    {"123",
     &kSumTail,  // 百十 3, 十个 5, 百个 4
     {{11, "3"}, {18, "5"}, {16, "4"}, {35, "3"}, {47, "5"}, {56, "4"}, {65, "3"}, {67, "5"}, {66, "4"}},
     {{3, 1}, {4, 1}, {5, 1}}},
    {"193",
     &kSumTail,  // 百十 0, 十个 2, 百个 4
     {{2, "0"}, {9, "2"}, {16, "4"}, {32, "0"}, {44, "2"}, {56, "4"}, {62, "0"}, {64, "2"}, {66, "4"}},
     {{0, 1}, {2, 1}, {4, 1}}},
    {"555", &kDifference, {{2, "0"}, {3, "0"}, {4, "0"}, {32, "0"}, {42, "0"}, {52, "0"}, {62, "0"}}, {{0, 3}}},
    {"112",
     &kDifference,  // 百十 0, 十个 1, 百个 1
     {{2, "0"}, {6, "1"}, {7, "1"}, {32, "0"}, {43, "1"}, {53, "1"}, {62, "0"}, {63, "1"}},
     {{0, 1}, {1, 2}}},
    {"123",
     &kDifference,  // 百十 1, 十个 1, 百个 2
     {{5, "1"}, {6, "1"}, {10, "2"}, {33, "1"}, {43, "1"}, {54, "2"}, {63, "1"}, {64, "2"}},
     {{1, 2}, {2, 1}}},
    {"193",
     &kDifference,  // 百十 8, 十个 6, 百个 2
     {{26, "8"}, {21, "6"}, {10, "2"}, {40, "8"}, {48, "6"}, {54, "2"}, {70, "8"}, {68, "6"}, {64, "2"}},
     {{2, 1}, {6, 1}, {8, 1}}},
};

TEST_F(PairTailDifferenceTables, WorkedDraws) {
  WriteFullPool();
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(testing::Message() << Gbk(c.table->name) << " " << c.number);
    WriteHistory({"000", c.number});  // the draw is the one shown draw
    ASSERT_EQ(BuildTwo(*c.table, 1), BuildResult::kDone);
    Marks actual;
    for (int column : Marked(2)) actual[column] = Cell(2, column);
    EXPECT_EQ(actual, c.marks);
    for (int v = 0; v < 10; ++v) {
      const auto it = c.any_pair_hits.find(v);
      const int pairs = it == c.any_pair_hits.end() ? 0 : it->second;
      EXPECT_EQ(Summary(4, 62 + v), std::to_string(pairs)) << "any-pair value " << v;
      // Omissions and runs count the draw once, however many pairs match.
      if (pairs > 0) {
        EXPECT_EQ(Summary(1, 62 + v), "0") << v;
        EXPECT_EQ(Summary(7, 62 + v), v == 0 ? "2" : "1") << v;
      }
    }
    for (int column = 2; column < 62; ++column) {
      EXPECT_EQ(Summary(4, column), c.marks.count(column) ? "1" : "0") << column;
    }
  }
}

TEST_F(PairTailDifferenceTables, FullPoolCounts) {
  // All thousand numbers drawn and shown once: the theoretical count
  // C × N / T is C itself, and the shown hits count what C counts.
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  for (const Table* table : kTwins) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(BuildTwo(*table), BuildResult::kDone);
    const bool difference = table == &kDifference;
    for (int v = 0; v < 10; ++v) {
      // Per pair: 100 numbers of each tail; 100 of difference 0, 20 (10 - d) of d.
      const int count = !difference || v == 0 ? 100 : 20 * (10 - v);
      const std::string proportion = std::to_string(count / 10);
      for (int p = 0; p < 3; ++p) {
        for (int column : {3 * v + 2 + p, 32 + 10 * p + v}) {
          EXPECT_EQ(Summary(3, column), std::to_string(count)) << column;
          EXPECT_EQ(Summary(5, column), proportion) << column;
        }
      }
      // The any-pair columns sum the three pairs; their proportion is per pair.
      EXPECT_EQ(Summary(3, 62 + v), std::to_string(3 * count)) << "any-pair value " << v;
      EXPECT_EQ(Summary(5, 62 + v), proportion) << "any-pair value " << v;
    }
    for (int c = 2; c < table->columns; ++c) EXPECT_EQ(Summary(3, c), Summary(4, c)) << c;
  }
}

TEST_F(PairTailDifferenceTables, AnyPairTheoryUsesTheSummedCount) {
  // One shown draw "555": an any-pair column it misses has omission 1.
  WriteFullPool();
  std::vector<std::string> numbers = MixedNumbers(99, 7);
  numbers.push_back("555");
  WriteHistory(numbers);
  ASSERT_EQ(BuildTwo(kSumTail, 60), BuildResult::kDone);
  EXPECT_EQ(Summary(3, 63), "18") << "300 / 1000 × 60";
  EXPECT_EQ(Summary(1, 62), "0");
  EXPECT_EQ(Summary(8, 62), "0.3") << "(0 + 1) × 300 / 1000";
  ASSERT_EQ(BuildTwo(kDifference, 60), BuildResult::kDone);
  EXPECT_EQ(Summary(3, 63), "32") << "540 / 1000 × 60 = 32.4";
  EXPECT_EQ(Summary(3, 71), "4") << "60 / 1000 × 60 = 3.6";
  EXPECT_EQ(Summary(8, 62), "0.3");
}

}  // namespace
}  // namespace stats::pair_tables_test
