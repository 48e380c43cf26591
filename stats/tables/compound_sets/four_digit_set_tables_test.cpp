#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stats/tables/compound_sets/compound_sets_test_support.hpp"
#include "tests/support/all_numbers.hpp"

namespace stats::compound_sets_test {
namespace {

struct Layout {
  const TableRoutines* routines;
  std::vector<const char*> labels;  // summary columns 2-4
  std::vector<const char*> titles;  // over columns 5-14, 15-24, 25-34
  std::vector<const char*> sets;    // columns 5-34
};

const Layout kLayouts[] = {
    {&kFourDigit1,
     {"三偶一奇", "两偶两奇", "一偶三奇"},
     {"三     偶    一    奇", "两    偶    两    奇", "一    偶    三    奇"},
     {"0126", "0247", "0258", "0368", "0456", "1468", "2469", "2678", "0489", "2348",
      "0134", "0178", "0239", "0679", "1245", "1289", "2356", "3467", "4578", "5689",
      "0159", "0357", "1237", "1358", "1369", "1479", "1567", "2579", "3459", "3789"}},
    {&kFourDigit2,
     {"三小一大", "两小两大", "三大一小"},
     {"三    小    一    大", "两    小    两    大", "一    小    三    大"},
     {"0126", "0138", "0145", "0239", "0247", "0346", "1235", "1249", "1347", "2348",
      "0179", "0258", "0357", "0489", "1278", "1369", "1468", "2367", "2456", "3459",
      "0569", "0678", "1567", "1589", "2579", "2689", "3568", "3789", "4578", "4679"}},
};

class FourDigitSetTables : public CompoundSetTableTest, public testing::WithParamInterface<Layout> {};

TEST_P(FourDigitSetTables, HeaderColumnsTitlesWidthsAndBands) {
  const Layout& layout = GetParam();
  WriteFullPool();
  WriteHistory({"123"});
  TableContext table = Context(1);
  LayOutTwoFixed(*layout.routines, table);
  ASSERT_EQ(grid_.ColumnCount(), 35);
  const int last_row = grid_.RowCount() - 1;
  const grid::ColourRef summary_bands[] = {kGridBandColourLight, kGridBandColour, kGridBandColourLight};
  const grid::ColourRef set_bands[] = {kGridBandColour, kGridBandColourLight, kGridBandColour};
  for (int g = 0; g < 3; ++g) {
    const int c = 2 + g;
    EXPECT_EQ(Text(0, c), Gbk(layout.labels[static_cast<std::size_t>(g)]));
    const auto merge = grid_.MergedRangeAt(0, c);
    ASSERT_TRUE(merge);
    EXPECT_EQ(*merge, (grid::CellRange{0, c, 1, c}));
    EXPECT_EQ(grid_.ColumnWidth(c), 65);
    EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, summary_bands[g]));
    EXPECT_TRUE(HasBack(last_row, c, summary_bands[g]));

    const int first = 5 + 10 * g;
    EXPECT_EQ(Text(0, first), Gbk(layout.titles[static_cast<std::size_t>(g)]));
    const auto title = grid_.MergedRangeAt(0, first);
    ASSERT_TRUE(title);
    EXPECT_EQ(*title, (grid::CellRange{0, first, 0, first + 9}));
    for (int k = 0; k < 10; ++k) {
      const int s = first + k;
      EXPECT_EQ(Cell(1, s), layout.sets[static_cast<std::size_t>(s - 5)]);
      EXPECT_EQ(grid_.ColumnWidth(s), 36);
      EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), s, set_bands[g])) << s;
      EXPECT_TRUE(HasBack(last_row, s, set_bands[g])) << s;
    }
  }
}

// The sets cover every three different digits exactly once, so every
// number lies in one set (different digits), four (a pair) or twelve (a
// triple), and carries at least one mark; each marked set's group is marked.
TEST_P(FourDigitSetTables, EveryNumberIsMarkedAsTheCoverPredicts) {
  const Layout& layout = GetParam();
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(BuildTwoFixed(*layout.routines), BuildResult::kDone);
  for (int i = 1; i <= 1000; ++i) {
    const std::string number = Cell(i + 1, 1);
    const std::vector<int> sets = MarkedColumns(i + 1, 5, 34);
    const bool triple = number[0] == number[1] && number[1] == number[2];
    const bool pair = !triple && (number[0] == number[1] || number[1] == number[2] || number[0] == number[2]);
    EXPECT_EQ(sets.size(), triple ? 12u : pair ? 4u : 1u) << number;
    std::vector<int> groups;
    for (int c : sets) {
      if (groups.empty() || groups.back() != 2 + (c - 5) / 10) groups.push_back(2 + (c - 5) / 10);
    }
    EXPECT_EQ(MarkedColumns(i + 1, 2, 4), groups) << number;
  }
  // Full pool and every number shown once: the theoretical count over 1000
  // shown draws is C itself: 64 for every set and the sum 640 for every
  // group, although far fewer numbers touch a group.
  for (int c = 5; c <= 34; ++c) {
    EXPECT_EQ(Summary(3, c), "64") << c;
    EXPECT_EQ(Summary(4, c), "64") << c;
    EXPECT_EQ(Summary(5, c), "6") << c;  // 6.4 %
  }
  int touching = 0;
  for (int c = 2; c <= 4; ++c) {
    EXPECT_EQ(Summary(3, c), "640") << c;
    EXPECT_EQ(Summary(5, c), "64") << c;
    touching += std::stoi(Summary(4, c));
  }
  // The shown hits of a group are the draws that touch it: 460 + 490 + 460.
  EXPECT_EQ(Summary(4, 2), "460");
  EXPECT_EQ(Summary(4, 3), "490");
  EXPECT_EQ(Summary(4, 4), "460");
  EXPECT_EQ(touching, 1410);
}

INSTANTIATE_TEST_SUITE_P(Tables, FourDigitSetTables, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) {
                           return info.param.routines == &kFourDigit1 ? std::string("Table1") : std::string("Table2");
                         });

class FourDigitSetTable : public CompoundSetTableTest {};

TEST_F(FourDigitSetTable, MarksOfTheWorkedDraws) {
  struct Case {
    const TableRoutines* routines;
    const char* number;
    std::vector<int> sets, groups;
  };
  const Case cases[] = {
      {&kFourDigit1, "123", {27}, {4}},
      {&kFourDigit2, "123", {11}, {2}},
      {&kFourDigit1, "112", {5, 19, 20, 27}, {2, 3, 4}},
      {&kFourDigit1, "000", {5, 6, 7, 8, 9, 13, 15, 16, 17, 18, 25, 26}, {2, 3, 4}},
  };
  WriteFullPool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    WriteHistory({c.number});
    ASSERT_EQ(BuildTwoFixed(*c.routines), BuildResult::kDone);
    EXPECT_EQ(MarkedColumns(2, 5, 34), c.sets);
    EXPECT_EQ(MarkedColumns(2, 2, 4), c.groups);
  }
}

// A pool of 000 alone: the group columns count 6, 4 and 2 against one
// record, theoretical proportions of 600, 400 and 200.
TEST_F(FourDigitSetTable, GroupCountsAreSumsOfTheirSets) {
  WritePool({"000"});
  WriteHistory({"555", "000"});
  ASSERT_EQ(BuildTwoFixed(kFourDigit1, 1), BuildResult::kDone);
  EXPECT_EQ(Summary(5, 2), "600");
  EXPECT_EQ(Summary(5, 3), "400");
  EXPECT_EQ(Summary(5, 4), "200");
  EXPECT_EQ(Summary(3, 2), "6");
  EXPECT_EQ(Summary(4, 2), "1");  // one shown draw touches the group, once
  // (X + 1) × C ÷ T with X = 0: 6, red.
  EXPECT_EQ(Summary(8, 2), "6");
  EXPECT_TRUE(HasBack(SummaryRow(grid_, 8), 2, kMarkRed));
  // 0126 holds 000: C = 1; 1468 does not: C = 0, never red.
  EXPECT_EQ(Summary(5, 5), "100");
  EXPECT_EQ(Summary(5, 10), "0");
  EXPECT_EQ(Summary(8, 10), "0");
  EXPECT_FALSE(HasBack(SummaryRow(grid_, 8), 10, kMarkRed));
}

TEST_F(FourDigitSetTable, OmissionsOfASetAndItsGroup) {
  WriteFullPool();
  // 123 lies in 1237 (column 27, group column 4); 456 in 0456 (column 9, group 2).
  WriteHistory({"456", "123", "123", "456", "456"});
  ASSERT_EQ(BuildTwoFixed(kFourDigit1, 2), BuildResult::kDone);
  EXPECT_EQ(Summary(1, 27), "2");  // current omission
  EXPECT_EQ(Summary(2, 27), "0");  // previous omission
  EXPECT_EQ(Summary(6, 27), "2");  // longest omission
  EXPECT_EQ(Summary(7, 27), "2");  // longest run
  EXPECT_EQ(Summary(4, 27), "0");  // none among the 2 shown draws
  EXPECT_EQ(Summary(1, 4), "2");
  EXPECT_EQ(Summary(4, 2), "2");
  EXPECT_EQ(Summary(2, 2), "0");  // its last two hits were adjacent
}

// Over a mixed history, every column's omissions, runs and shown hits are
// those of its hits counted draw by draw: a set column is hit when its set
// holds the draw, a group column when any of its sets does.
TEST_F(FourDigitSetTable, SummaryOfAMixedHistory) {
  const std::vector<std::string> numbers = table_test::MixedNumbers(300, 777);
  WriteFullPool();
  WriteHistory(numbers);
  ASSERT_EQ(BuildTwoFixed(kFourDigit2, 60), BuildResult::kDone);
  std::vector<std::string> sets;
  for (int c = 5; c <= 34; ++c) sets.push_back(Cell(1, c));
  auto in_set = [&](int k, const std::string& n) {
    for (char d : n) {
      if (sets[static_cast<std::size_t>(k)].find(d) == std::string::npos) return false;
    }
    return true;
  };
  for (int c = 2; c <= 34; ++c) {
    SCOPED_TRACE(c);
    int omission = 0, max_omission = 0, run = 0, max_run = 0, shown = 0;
    for (std::size_t r = 0; r < numbers.size(); ++r) {
      bool hit = false;
      if (c >= 5) {
        hit = in_set(c - 5, numbers[r]);
      } else {
        for (int k = (c - 2) * 10; k < (c - 1) * 10; ++k) hit = hit || in_set(k, numbers[r]);
      }
      if (hit) {
        omission = 0;
        ++run;
        if (r >= numbers.size() - 60) ++shown;
      } else {
        ++omission;
        run = 0;
      }
      max_omission = std::max(max_omission, omission);
      max_run = std::max(max_run, run);
    }
    EXPECT_EQ(Summary(1, c), std::to_string(omission));
    EXPECT_EQ(Summary(4, c), std::to_string(shown));
    EXPECT_EQ(Summary(6, c), std::to_string(max_omission));
    EXPECT_EQ(Summary(7, c), std::to_string(max_run));
  }
  // The group columns' theoretical counts over 60 draws: 640 of 1000.
  EXPECT_EQ(Summary(3, 3), "38");
}

TEST_F(FourDigitSetTable, EmptyPoolLeavesTheTheoryCellsEmpty) {
  WritePool({});
  WriteHistory({"123"});
  ASSERT_EQ(BuildTwoFixed(kFourDigit2), BuildResult::kDone);
  for (int c : {2, 11, 34}) {
    EXPECT_EQ(Summary(1, c), c == 11 || c == 2 ? "0" : "1");
    EXPECT_EQ(Summary(3, c), "");
    EXPECT_EQ(Summary(5, c), "");
    EXPECT_EQ(Summary(8, c), "");
  }
}

TEST_F(FourDigitSetTable, MissingPoolFailsTheBuild) {
  WriteHistory({"123"});
  EXPECT_EQ(BuildTwoFixed(kFourDigit1), BuildResult::kPoolUnavailable);
  EXPECT_EQ(Summary(1, 2), "");
}

TEST_F(FourDigitSetTable, StopIsTestedInTheHeaderTheRowsAndTheWalk) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  stop_ = 1;
  TableContext table = Context(0);
  grid_.Reset();
  LayOutTableFrame(grid_, table.shown_draws, 2, table.shown_draws);
  ASSERT_TRUE(recorddb::OpenDatabase(history_, table_test::kPoolPassword));
  recorddb::GoToRecord(1);
  BuildFourDigitSetTable1Header(table);
  // The summary columns and the first group of sets are laid, then the build stops.
  EXPECT_EQ(Cell(1, 14), "2348");
  EXPECT_EQ(Cell(1, 15), "");
  FillFourDigitSetTable1Rows(table);
  EXPECT_EQ(Cell(2, 1), "");
  EXPECT_EQ(ComputeFourDigitSetTableStatistics(table), BuildResult::kStopped);
  EXPECT_EQ(Summary(1, 5), "");
}

// The driver deletes no column of these tables in either edition; it
// widens the fixed columns and drops the last summary row.
TEST_F(FourDigitSetTable, EditionLayoutKeepsEveryColumn) {
  WriteFullPool();
  WriteHistory({"123"});
  for (const Edition edition : kEditions) {
    for (int item : {2, 3}) {
      ASSERT_EQ(BuildTwoFixed(item == 2 ? kFourDigit1 : kFourDigit2), BuildResult::kDone);
      const int rows = grid_.RowCount();
      EXPECT_EQ(RemoveEditionColumns(grid_, 2, item, edition), 0);
      FinishTableLayout(grid_);
      EXPECT_EQ(grid_.ColumnCount(), 35);
      EXPECT_EQ(grid_.RowCount(), rows - 1);
    }
  }
}

}  // namespace
}  // namespace stats::compound_sets_test
