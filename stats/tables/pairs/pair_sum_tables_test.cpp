// The pair sum tables: their layout, the cells a draw marks, and the
// counts over the full pool.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stats/tables/pairs/pair_tables_test_support.hpp"

namespace stats::pair_tables_test {
namespace {

// Each test builds both tables from the same pool and history or checks the header of one, so the
// two layouts of the same 93 columns are held to the same numbers.
class PairSumTables : public PairTableTest {};

// The marked grid columns of a draw and the text each holds.
using Marks = std::map<int, std::string>;

// One draw with the marks expected in each table. The maps are ordered by column, so the entries
// below may be listed pair by pair without affecting the comparison.
struct DrawCase {
  const char* number;
  Marks table1;
  Marks table2;
};

// In table 1 pair p starts at column 2 + 31p, with the sums first and the remainders by 3, 4 and 5
// at offsets 19, 22 and 26. In table 2 the g-th value, from 0, starts at column 2 + 3g and the
// pair adds 0 to 2. For "193" the first pair sums to 10: table 1 marks 12, and 10 mod 3 = 1 marks
// 22; table 2 marks 32 and, as value 20, column 62.
const DrawCase kDrawCases[] = {
    {"193",  // 百十 10, 十个 12, 百个 4
     {{12, "10"},
      {22, "1"},
      {26, "2"},
      {28, "0"},
      {45, "12"},
      {52, "0"},
      {55, "0"},
      {61, "2"},
      {68, "4"},
      {84, "1"},
      {86, "0"},
      {94, "4"}},
     {{32, "10"},
      {39, "12"},
      {16, "4"},
      {62, "1"},
      {60, "0"},
      {64, "1"},
      {74, "2"},
      {69, "0"},
      {70, "0"},
      {80, "0"},
      {87, "2"},
      {94, "4"}}},
    {"000",
     {{2, "0"},
      {21, "0"},
      {24, "0"},
      {28, "0"},
      {33, "0"},
      {52, "0"},
      {55, "0"},
      {59, "0"},
      {64, "0"},
      {83, "0"},
      {86, "0"},
      {90, "0"}},
     {{2, "0"},
      {3, "0"},
      {4, "0"},
      {59, "0"},
      {60, "0"},
      {61, "0"},
      {68, "0"},
      {69, "0"},
      {70, "0"},
      {80, "0"},
      {81, "0"},
      {82, "0"}}},
    {"999",
     {{20, "18"},
      {21, "0"},
      {26, "2"},
      {31, "3"},
      {51, "18"},
      {52, "0"},
      {57, "2"},
      {62, "3"},
      {82, "18"},
      {83, "0"},
      {88, "2"},
      {93, "3"}},
     {{56, "18"},
      {57, "18"},
      {58, "18"},
      {59, "0"},
      {60, "0"},
      {61, "0"},
      {74, "2"},
      {75, "2"},
      {76, "2"},
      {89, "3"},
      {90, "3"},
      {91, "3"}}},
    {"777",  // a triple: the sum 14 in every pair
     {{16, "14"},
      {23, "2"},
      {26, "2"},
      {32, "4"},
      {47, "14"},
      {54, "2"},
      {57, "2"},
      {63, "4"},
      {78, "14"},
      {85, "2"},
      {88, "2"},
      {94, "4"}},
     {{44, "14"},
      {45, "14"},
      {46, "14"},
      {65, "2"},
      {66, "2"},
      {67, "2"},
      {74, "2"},
      {75, "2"},
      {76, "2"},
      {92, "4"},
      {93, "4"},
      {94, "4"}}},
    {"113",  // group three: 十个 = 百个 = 4 in different blocks
     {{4, "2"},
      {23, "2"},
      {26, "2"},
      {30, "2"},
      {37, "4"},
      {53, "1"},
      {55, "0"},
      {63, "4"},
      {68, "4"},
      {84, "1"},
      {86, "0"},
      {94, "4"}},
     {{8, "2"},
      {15, "4"},
      {16, "4"},
      {65, "2"},
      {63, "1"},
      {64, "1"},
      {74, "2"},
      {69, "0"},
      {70, "0"},
      {86, "2"},
      {93, "4"},
      {94, "4"}}},
    {"12",  // not three digits: read as 1, 2, 2 (百十 3, 十个 4, 百个 3)
     {{5, "3"},
      {21, "0"},
      {27, "3"},
      {31, "3"},
      {37, "4"},
      {53, "1"},
      {55, "0"},
      {63, "4"},
      {67, "3"},
      {83, "0"},
      {89, "3"},
      {93, "3"}},
     {{11, "3"},
      {15, "4"},
      {13, "3"},
      {59, "0"},
      {63, "1"},
      {61, "0"},
      {77, "3"},
      {69, "0"},
      {79, "3"},
      {89, "3"},
      {93, "4"},
      {91, "3"}}},
};

// A draw has three pairs and four values per pair, the sum and three remainders, hence twelve
// marks. The mark's text is the value itself in both tables, so the comparison covers text as well
// as position.
TEST_F(PairSumTables, EachDrawMarksTwelveCells) {
  WriteFullPool();
  std::vector<std::string> numbers;
  for (const DrawCase& c : kDrawCases) numbers.push_back(c.number);
  WriteHistory(numbers);
  for (const Table* table : {&kSum1, &kSum2}) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(BuildTwo(*table), BuildResult::kDone);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const DrawCase& c = kDrawCases[i];
      SCOPED_TRACE(c.number);
      const int row = static_cast<int>(i) + 2;
      const Marks& expected = table == &kSum1 ? c.table1 : c.table2;
      // A column typed twice in a case would silently collapse in the map; the size check catches
      // that before the marks are compared.
      ASSERT_EQ(expected.size(), 12u);
      Marks actual;
      for (int column : Marked(row)) actual[column] = Cell(row, column);
      EXPECT_EQ(actual, expected);
      EXPECT_EQ(Cell(row, 1), c.number);
    }
    // Each shown draw is one hit of each marked column.
    for (int c = 2; c < table->columns; ++c) {
      // Counted from the cells actually filled, not from the expected maps, so this compares the
      // summary with the rows the same build wrote.
      int marks = 0;
      for (std::size_t i = 0; i < numbers.size(); ++i) marks += Cell(static_cast<int>(i) + 2, c).empty() ? 0 : 1;
      EXPECT_EQ(Summary(4, c), std::to_string(marks)) << c;
    }
  }
}

// Checks the four groups of each pair: the title merged over exactly its columns, labels counting
// up from 0, and a band that alternates from group to group and starts light again for each pair.
TEST_F(PairSumTables, Table1Header) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(BuildTwo(kSum1), BuildResult::kDone);
  const int last_row = grid_.RowCount() - 1;
  const char* titles[3] = {"（百 位） + （十 位）", "（十 位） + （个 位）", "（百 位） + （个 位）"};
  for (int p = 0; p < 3; ++p) {
    const int b = 2 + 31 * p;
    EXPECT_EQ(Text(0, b), Gbk(titles[p]));
    EXPECT_EQ(Text(0, b + 19), Gbk("除三余"));
    EXPECT_EQ(Text(0, b + 22), Gbk("除四余"));
    EXPECT_EQ(Text(0, b + 26), Gbk("除五余"));
    // The fifth entry is the column after the pair's last one, so the end of a group can be taken
    // from the start of the next, for the fourth group too.
    const int firsts[5] = {b, b + 19, b + 22, b + 26, b + 31};
    const grid::ColourRef bands[4] = {kGridBandColourLight, kGridBandColour, kGridBandColourLight, kGridBandColour};
    for (int group = 0; group < 4; ++group) {
      const auto merged = grid_.MergedRangeAt(0, firsts[group]);
      ASSERT_TRUE(merged.has_value());
      EXPECT_EQ(merged->first_column, firsts[group]);
      EXPECT_EQ(merged->last_column, firsts[group + 1] - 1);
      for (int c = firsts[group]; c < firsts[group + 1]; ++c) {
        EXPECT_EQ(Cell(1, c), std::to_string(c - firsts[group])) << c;
        EXPECT_EQ(grid_.ColumnWidth(c), 20) << c;
        EXPECT_TRUE(HasBack(last_row, c, bands[group])) << c;
        // The single draw stands in row 2, so row 3 lies below it and no mark can cover the band.
        EXPECT_TRUE(HasBack(3, c, bands[group])) << c;
      }
    }
  }
}

// The value now forms the title and the pair forms the label. Sums are titled by the bare number,
// remainders by divisor and remainder, which gives 19 + 3 + 4 + 5 = 31 titles.
TEST_F(PairSumTables, Table2Header) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(BuildTwo(kSum2), BuildResult::kDone);
  std::vector<std::string> titles;
  for (int v = 0; v <= 18; ++v) titles.push_back(std::to_string(v));
  for (int r = 0; r < 3; ++r) titles.push_back("除三余" + std::to_string(r));
  for (int r = 0; r < 4; ++r) titles.push_back("除四余" + std::to_string(r));
  for (int r = 0; r < 5; ++r) titles.push_back("除五余" + std::to_string(r));
  ASSERT_EQ(titles.size(), 31u);
  const int last_row = grid_.RowCount() - 1;
  for (int g = 1; g <= 31; ++g) {
    // Groups are counted from 1 here and are three columns wide after the two fixed ones: group 1
    // starts at column 2 and group 20, the first remainder by 3, at column 59.
    const int c = 3 * g - 1;
    EXPECT_EQ(Text(0, c), Gbk(titles[static_cast<std::size_t>(g - 1)])) << g;
    const auto merged = grid_.MergedRangeAt(0, c);
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->last_column, c + 2);
    EXPECT_EQ(Text(1, c), Gbk("百十"));
    EXPECT_EQ(Text(1, c + 1), Gbk("十个"));
    EXPECT_EQ(Text(1, c + 2), Gbk("百个"));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(grid_.ColumnWidth(c + k), 30);
      // The band alternates over all 31 groups without starting again at the remainders; odd
      // groups, counted from 1, have the darker colour.
      EXPECT_TRUE(HasBack(last_row, c + k, g % 2 == 1 ? kGridBandColour : kGridBandColourLight)) << g;
    }
  }
}

// C of each column over the full pool, and the proportion row.
struct CountCase {
  // One statistic with its grid column in each table. The proportion is the count as a percentage
  // of the thousand pool numbers, so 340 gives 34.
  const char* what;
  int table1_column, table2_column;
  int count, proportion;
};
// A pair value that c of the 100 digit pairs reach counts 10c numbers, since the third digit is
// free. For remainder 1 by 4 the sums are 1, 5, 9, 13 and 17, reached by 2 + 6 + 10 + 6 + 2 = 26
// pairs: 260 numbers.
const CountCase kCountCases[] = {
    {"百十 sum 0", 2, 2, 10, 1},         {"百十 sum 9", 11, 29, 100, 10},     {"十个 sum 9", 42, 30, 100, 10},
    {"百个 sum 9", 73, 31, 100, 10},     {"十个 sum 10", 43, 33, 90, 9},      {"百个 sum 18", 82, 58, 10, 1},
    {"百十 mod 3 = 0", 21, 59, 340, 34}, {"十个 mod 3 = 1", 53, 63, 330, 33}, {"百个 mod 3 = 2", 85, 67, 330, 33},
    {"百十 mod 4 = 0", 24, 68, 250, 25}, {"十个 mod 4 = 1", 56, 72, 260, 26}, {"百个 mod 4 = 2", 88, 76, 250, 25},
    {"百十 mod 4 = 3", 27, 77, 240, 24}, {"十个 mod 5 = 0", 59, 81, 200, 20}, {"百个 mod 5 = 4", 94, 94, 200, 20},
};

TEST_F(PairSumTables, FullPoolCounts) {
  // All thousand numbers drawn and shown once: the theoretical count
  // C × N / T is C itself, and every column is hit as often as it counts.
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  for (const Table* table : {&kSum1, &kSum2}) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(BuildTwo(*table), BuildResult::kDone);
    for (const CountCase& c : kCountCases) {
      const int column = table == &kSum1 ? c.table1_column : c.table2_column;
      EXPECT_EQ(Summary(3, column), std::to_string(c.count)) << c.what;
      EXPECT_EQ(Summary(4, column), std::to_string(c.count)) << c.what;
      EXPECT_EQ(Summary(5, column), std::to_string(c.proportion)) << c.what;
    }
    // Sum s counts 10 (s + 1) up to 9 and 10 (19 - s) from 10, in every pair.
    for (int s = 0; s <= 18; ++s) {
      // Sum 9 has ten digit pairs, 0 + 9 to 9 + 0, and so 100 numbers. Sum 10 has nine, as no
      // digit exceeds 9, and so 90.
      const int expected = s <= 9 ? 10 * (s + 1) : 10 * (19 - s);
      for (int p = 0; p < 3; ++p) {
        // Table 1 steps 31 columns per pair and one per sum; table 2 steps three per sum and one
        // per pair. Sum 9 of the second pair is column 42 in one and 30 in the other.
        const int column = table == &kSum1 ? 2 + 31 * p + s : 3 * s + 2 + p;
        EXPECT_EQ(Summary(3, column), std::to_string(expected)) << "sum " << s << " pair " << p;
      }
    }
    for (int c = 2; c < table->columns; ++c) EXPECT_EQ(Summary(3, c), Summary(4, c)) << c;
  }
}

TEST_F(PairSumTables, TheoreticalCountsOfSixtyShownDraws) {
  WriteFullPool();
  // The history is longer than the 60 draws shown, so a theoretical count taken over all 100 draws
  // would read 10 for sum 9 and fail.
  WriteHistory(MixedNumbers(100));
  for (const Table* table : {&kSum1, &kSum2}) {
    SCOPED_TRACE(testing::Message() << Gbk(table->name));
    ASSERT_EQ(BuildTwo(*table, 60), BuildResult::kDone);
    const int sum9 = table == &kSum1 ? 11 : 29, sum0 = 2;
    // 100 / 1000 × 60 = 6.
    EXPECT_EQ(Summary(3, sum9), "6");
    EXPECT_EQ(Summary(3, sum0), "1") << "10 / 1000 × 60 = 0.6";
    // The proportion is 10 of 1000 numbers, 1 per cent, and does not depend on how many draws are
    // shown.
    EXPECT_EQ(Summary(5, sum0), "1");
  }
}

TEST_F(PairSumTables, Table2CountsEachSumGroupAsItsTitle) {
  // The group titled 9 counts and hits as the sum 9, pair by pair.
  WriteFullPool();
  // "450" has the sums 9, 5 and 4, and "090" has 9, 9 and 0, so the three columns of the group get
  // different hit counts: 2, 1 and 0.
  WriteHistory({"000", "450", "090"});
  ASSERT_EQ(BuildTwo(kSum2), BuildResult::kDone);
  // Nine groups of three columns, for the sums 0 to 8, come before it, which makes this column 29.
  const int first = 3 * 9 + 2;
  ASSERT_EQ(Cell(0, first), "9");
  for (int c = first; c < first + 3; ++c) EXPECT_EQ(Summary(5, c), "10") << c;
  EXPECT_EQ(Summary(4, first), "2") << "百十 9: 450 and 090";
  EXPECT_EQ(Summary(4, first + 1), "1") << "十个 9: 090";
  EXPECT_EQ(Summary(4, first + 2), "0") << "百个 9: none";
  // The last draw, "090", hits the first pair, so its omission is 0; the third pair is never hit
  // and has missed all three draws.
  EXPECT_EQ(Summary(1, first), "0");
  EXPECT_EQ(Summary(1, first + 2), "3");
}

}  // namespace
}  // namespace stats::pair_tables_test
