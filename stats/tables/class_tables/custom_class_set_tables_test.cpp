/*
 * Checks the two set tables built from the sides of the user's classes, one with six-digit and one
 * with seven-digit sets. The header tests compare the sets in row 1, the titles and the bands; the
 * others check which columns a draw marks and how many hits each set expects. A last case gives
 * one class a side of three digits and follows what becomes of its sets. The expected labels and
 * columns rest on the default classes, except in that case.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/class_tables/class_tables_test_support.hpp"

namespace stats::class_tables_test {
namespace {

const Table kSix{"分类Tav六码",
                 {BuildCustomClassSixDigitSetTableHeader, FillCustomClassSixDigitSetTableRows,
                  ComputeCustomClassSixDigitSetTableStatistics},
                 2,
                 kCustomClassSixDigitSetTableColumns};
const Table kSeven{"分类Tav七码",
                   {BuildCustomClassSevenDigitSetTableHeader, FillCustomClassSevenDigitSetTableRows,
                    ComputeCustomClassSevenDigitSetTableStatistics},
                   2,
                   kCustomClassSevenDigitSetTableColumns};

class CustomClassSetTables : public ClassTableTest {};

TEST_F(CustomClassSetTables, SixDigitSetsOfTheDefaultClasses) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kSix), BuildResult::kDone);
  // A label is the side followed by the added digit and is not sorted: side 02349 with 1 gives
  // "023491", and side 15678 with 0 gives "156780".
  const std::vector<std::string> labels = {"023491", "023495", "023496", "023497", "023498", "156780",
                                           "156782", "156783", "156784", "156789", "02349",  "15678"};
  for (std::size_t k = 0; k < labels.size(); ++k) EXPECT_EQ(Cell(1, 2 + static_cast<int>(k)), labels[k]) << k;
  // Each class takes 12 columns from column 2 on, so 24 is the eleventh of the second class (全乐)
  // and 37 the twelfth of the third (全利).
  EXPECT_EQ(Cell(1, 24), "12569");
  EXPECT_EQ(Cell(1, 37), "03579");
  const struct {
    int column;
    const char* title;
    grid::ColourRef band;
  } titles[] = {{2, "两笑一眯型", kGridBandColourLight}, {7, "两眯一笑型", kGridBandColour},
                {12, "全笑", kGridBandColourLight},      {13, "全眯", kGridBandColour},
                {14, "两乐一呵型", kGridBandColourLight}, {25, "全呵", kGridBandColour},
                {31, "两利一顺型", kGridBandColour},      {36, "全顺", kGridBandColourLight}};
  for (const auto& t : titles) {
    EXPECT_EQ(Text(0, t.column), Gbk(t.title)) << t.column;
    EXPECT_TRUE(HasBack(grid_.RowCount() - 1, t.column, t.band)) << t.column;
    EXPECT_EQ(grid_.ColumnWidth(t.column), 50);
  }
}

TEST_F(CustomClassSetTables, MarksOfTheWorkedDraws) {
  WriteFullPool();
  // A draw marks one column per class. "193" is 2:1 in A with the 眯 digit 1, the first set, column
  // 2; 2:1 in B with 3, the second 呵 digit, so 14 + 1 = 15; and 1:2 in C with the 顺 digit 1, so 26
  // + 5 = 31.
  const struct {
    const Table* table;
    const char* number;
    std::set<int> marked;
  } cases[] = {
      {&kSix, "000", {12, 25, 37}},
      // "055": A 1:2 with its 笑 digit 0; B 2:1 with its 呵 digit 0; C 0:3.
      {&kSix, "055", {7, 14, 37}},
      {&kSix, "193", {2, 15, 31}},
      {&kSeven, "000", {4, 13, 19}},
      {&kSeven, "055", {5, 8, 19}},
      // A 3:0 lies in all three "2:1" sets and is marked in the last only.
      {&kSeven, "234", {4, 11, 14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << Gbk(c.table->name) << " " << c.number);
    EXPECT_EQ(MarksOf(*c.table, c.number), c.marked);
    for (int col : c.marked) {
      EXPECT_EQ(Text(2, col), Gbk("是"));
      EXPECT_TRUE(HasBack(2, col, kMarkYellow));
    }
  }
}

TEST_F(CustomClassSetTables, SevenDigitSetsOfTheDefaultClasses) {
  WriteFullPool();
  WriteHistory({"123"});
  ASSERT_EQ(Build(kSeven), BuildResult::kDone);
  // The five digits of the other side are dealt out two, two and one, which is why the third and
  // the sixth set have only six digits.
  const std::vector<std::string> labels = {"0234915", "0234967", "023498", "1567802", "1567834", "156789"};
  for (std::size_t k = 0; k < labels.size(); ++k) EXPECT_EQ(Cell(1, 2 + static_cast<int>(k)), labels[k]) << k;
  EXPECT_EQ(Text(0, 2), Gbk("七   码   复   式   分   布   笑眯型"));
  EXPECT_EQ(Text(0, 8), Gbk("七   码   复   式   分   布   乐呵型"));
  EXPECT_EQ(Text(0, 14), Gbk("七   码   复   式   分   布   顺利型"));
  ASSERT_TRUE(grid_.MergedRangeAt(0, 14));
  EXPECT_EQ(grid_.MergedRangeAt(0, 14)->last_column, 19);
  const int last = grid_.RowCount() - 1;
  for (int c = 2; c < 20; ++c) {
    EXPECT_EQ(grid_.ColumnWidth(c), 75);
    EXPECT_TRUE(HasBack(last, c, (c - 2) % 3 == 2 ? kGridBandColour : kGridBandColourLight)) << c;
  }
}

TEST_F(CustomClassSetTables, TheoreticalCountsOverTheFullPool) {
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kSix), BuildResult::kDone);
  // A side alone holds 5 * 5 * 5 = 125 numbers. A set with one added digit counts only its own
  // ratio: 3 positions for that digit times 25 pairs from the side make 75.
  for (int c = 2; c < 38; ++c) EXPECT_EQ(Summary(3, c), (c - 2) % 12 >= 10 ? "125" : "75") << c;
  ASSERT_EQ(Build(kSeven), BuildResult::kDone);
  // Two added digits make 2 * 75 = 150. The closing set has one added digit but also takes the 125
  // numbers wholly on its side: 75 + 125 = 200.
  for (int c = 2; c < 20; ++c) EXPECT_EQ(Summary(3, c), (c - 2) % 3 == 2 ? "200" : "150") << c;
}

TEST_F(CustomClassSetTables, AShortClassSideMakesShorterSets) {
  WriteFullPool();
  WriteHistory({"123"});
  digit_classes_.SetCustomDigitClasses("0 2 3", "1 2 5 6 9", "1 2 4 6 8");
  ASSERT_EQ(Build(kSix), BuildResult::kDone);
  // 笑 {0 2 3}; 眯 lists its first five digits 1 4 5 6 7.
  const std::vector<std::string> labels = {"0231", "0234", "0235", "0236", "0237", "145670",
                                           "145672", "145673", "", "", "023", "14567"};
  for (std::size_t k = 0; k < labels.size(); ++k) EXPECT_EQ(Cell(1, 2 + static_cast<int>(k)), labels[k]) << k;
  ASSERT_EQ(Build(kSeven), BuildResult::kDone);
  // The digits 0 2 3 run out while being dealt: the fifth set gets only the 3, and the sixth,
  // which would start at a fifth digit, stays empty.
  const std::vector<std::string> seven = {"02314", "02356", "0237", "1456702", "145673", ""};
  for (std::size_t k = 0; k < seven.size(); ++k) EXPECT_EQ(Cell(1, 2 + static_cast<int>(k)), seven[k]) << k;
}

}  // namespace
}  // namespace stats::class_tables_test
