#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables_test_support.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/test_support.hpp"

namespace stats::table_test {
namespace {

class CompositeTable : public BasicTableTest {};

struct Mark {
  const char* text;
  grid::ColourRef colour;
};

TEST_F(CompositeTable, HeaderColumnsTitlesLabelsWidthsAndBands) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  TableContext table = Context(2);
  LayOut(kComposite, table);
  EXPECT_EQ(grid_.ColumnCount(), 54);
  const int last_row = grid_.RowCount() - 1;
  EXPECT_EQ(Text(0, 2), Gbk("类型"));
  EXPECT_EQ(grid_.ColumnWidth(2), 40);
  struct Group {
    int first, count;
    const char* title;
    std::vector<const char*> labels;  // empty: the digits 0-9
    int width;
    grid::ColourRef band;
  };
  const Group groups[] = {
      {3, 10, "百    位", {}, 20, kGridBandColourLight},
      {13, 10, "十    位", {}, 20, kGridBandColour},
      {23, 10, "个    位", {}, 20, kGridBandColourLight},
      {33, 10, "组 选 号", {}, 20, kGridBandColour},
      {43, 3, "连   号", {"无连", "连号", "三连"}, 36, kGridBandColourLight},
      {46, 3, "重   号", {"无重", "一重", "二重"}, 36, kGridBandColour},
      {49, 3, "中号偏移", {"左偏", "居中", "右偏"}, 36, kGridBandColourLight},
      {52, 2, "组选类型", {"组六", "组三"}, 36, kGridBandColour},
  };
  for (const Group& group : groups) {
    SCOPED_TRACE(testing::Message() << Gbk(group.title));
    EXPECT_EQ(Text(0, group.first), Gbk(group.title));
    const auto merge = grid_.MergedRangeAt(0, group.first);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->last_column, group.first + group.count - 1);
    EXPECT_EQ(merge->last_row, 0);
    for (int k = 0; k < group.count; ++k) {
      const int c = group.first + k;
      EXPECT_EQ(Text(1, c), Gbk(group.labels.empty() ? std::to_string(k) : group.labels[k]));
      EXPECT_EQ(grid_.ColumnWidth(c), group.width);
      EXPECT_TRUE(HasBack(SummaryRow(grid_, 1), c, group.band));
      EXPECT_TRUE(HasBack(last_row, c, group.band)) << "the band runs through the summary rows";
    }
  }
  // The five forecast rows under the draws.
  const auto forecast = grid_.MergedRangeAt(table.shown_draws + 2, 0);
  ASSERT_TRUE(forecast);
  EXPECT_EQ(*forecast, (grid::CellRange{4, 0, 8, 2}));
  EXPECT_EQ(Text(4, 0), Gbk("预   测   号"));
  EXPECT_EQ(Text(SummaryRow(grid_, 1), 0), Gbk("本  期  遗  漏")) << "the summary rows follow the forecast rows";
}

TEST_F(CompositeTable, MarksOfTheWorkedDraws) {
  WriteFullPool();
  WriteHistory({"123", "112", "122", "555", "193", "901"});
  ASSERT_EQ(Build(kComposite), BuildResult::kDone);
  const grid::ColourRef Y = kMarkYellow, G = kMarkGreen, R = kMarkRed;
  struct Row {
    const char* number;
    const char* type;
    std::map<int, Mark> marks;  // grid column -> mark
  };
  const Row rows[] = {
      // The first record has no draw before it: "无重".
      {"123", "组六", {{4, {"1", Y}}, {15, {"2", Y}}, {26, {"3", Y}}, {34, {"1", Y}}, {35, {"2", Y}}, {36, {"3", Y}},
                      {45, {"三连", Y}}, {46, {"无重", Y}}, {50, {"居中", Y}}, {52, {"组六", Y}}}},
      // 组三: the repeated digit green, the single digit yellow.
      {"112", "组三", {{4, {"1", Y}}, {14, {"1", Y}}, {25, {"2", Y}}, {34, {"1", G}}, {35, {"2", Y}},
                      {44, {"连号", Y}}, {48, {"二重", Y}}, {49, {"左偏", Y}}, {53, {"组三", Y}}}},
      {"122", "组三", {{4, {"1", Y}}, {15, {"2", Y}}, {25, {"2", Y}}, {34, {"1", Y}}, {35, {"2", G}},
                      {44, {"连号", Y}}, {48, {"二重", Y}}, {51, {"右偏", Y}}, {53, {"组三", Y}}}},
      // 豹子: its one digit red, no group-type mark.
      {"555", "豹子", {{8, {"5", Y}}, {18, {"5", Y}}, {28, {"5", Y}}, {38, {"5", R}},
                      {43, {"无连", Y}}, {46, {"无重", Y}}, {50, {"居中", Y}}}},
      {"193", "组六", {{4, {"1", Y}}, {22, {"9", Y}}, {26, {"3", Y}}, {34, {"1", Y}}, {36, {"3", Y}}, {42, {"9", Y}},
                      {43, {"无连", Y}}, {46, {"无重", Y}}, {49, {"左偏", Y}}, {52, {"组六", Y}}}},
      // 0 follows 9.
      {"901", "组六", {{12, {"9", Y}}, {13, {"0", Y}}, {24, {"1", Y}}, {33, {"0", Y}}, {34, {"1", Y}}, {42, {"9", Y}},
                      {45, {"三连", Y}}, {48, {"二重", Y}}, {49, {"左偏", Y}}, {52, {"组六", Y}}}},
  };
  for (int i = 0; i < 6; ++i) {
    const Row& row = rows[i];
    const int r = i + 2;
    SCOPED_TRACE(row.number);
    EXPECT_EQ(Cell(r, 0), "2600" + std::to_string(i + 1));
    EXPECT_EQ(Cell(r, 1), row.number);
    EXPECT_EQ(Text(r, 2), Gbk(row.type));
    const std::string_view type = row.type;
    if (type == "组三") {
      EXPECT_TRUE(HasBack(r, 1, kGroupThreeColour));
    } else if (type == "豹子") {
      EXPECT_TRUE(HasBack(r, 1, kMarkRed));
    } else {
      EXPECT_FALSE(grid_.HasOwnBackColour(r, 1));
    }
    for (int c = 3; c < grid_.ColumnCount(); ++c) {
      const auto mark = row.marks.find(c);
      if (mark == row.marks.end()) {
        EXPECT_EQ(Cell(r, c), "") << "column " << c;
        EXPECT_FALSE(HasBack(r, c, kMarkYellow) || HasBack(r, c, kMarkGreen) || HasBack(r, c, kMarkRed))
            << "column " << c;
      } else {
        EXPECT_EQ(Text(r, c), Gbk(mark->second.text)) << "column " << c;
        EXPECT_TRUE(HasBack(r, c, mark->second.colour)) << "column " << c;
      }
    }
  }
}

TEST_F(CompositeTable, TheRepeatClassComparesWithTheDrawBeforeTheWindow) {
  WriteFullPool();
  WriteHistory({"123", "234", "555", "567"});
  struct Case {
    int shown, first;
    int repeat_column;  // marked in the first shown row
  };
  const Case cases[] = {
      {4, 1, 46},  // record 1: no draw before it, "无重"
      {3, 2, 48},  // "234" after "123": "二重"
      {1, 4, 47},  // "567" after "555": "一重"
  };
  for (const Case& c : cases) {
    Build(kComposite, c.shown, c.first);
    for (int col = 46; col <= 48; ++col) {
      EXPECT_EQ(HasBack(2, col, kMarkYellow), col == c.repeat_column) << "first " << c.first << " column " << col;
    }
  }
}

// The repeat class over a long history, where the same digit sets come in
// every order and after every kind of draw, agrees with counting each draw's
// digits against the one before, each digit of the earlier draw matched at
// most once: none shared "无重", one "一重", two or three "二重"; the first
// draw has none before it.
TEST_F(CompositeTable, RepeatColumnsAgreeWithCountingDrawByDraw) {
  WriteFullPool();
  std::vector<std::string> numbers;
  unsigned x = 7;
  for (int r = 0; r < 400; ++r) {
    x = x * 1103515245u + 12345u;
    // Few digits, so that every pair of digit sets comes again and again.
    const unsigned v = x >> 16;
    numbers.push_back({char('0' + v % 4), char('0' + v / 4 % 4), char('0' + v / 16 % 4)});
  }
  WriteHistory(numbers);
  ASSERT_EQ(Build(kComposite), BuildResult::kDone);
  for (int c = 0; c < 3; ++c) {
    int omission = 0, max_omission = 0, run = 0, max_run = 0, hits = 0;
    std::string previous;
    for (const std::string& n : numbers) {
      if (std::min(test_support::SharedDigitCount(previous, n), 2) == c) {
        ++hits;
        max_run = std::max(max_run, ++run);
        omission = 0;
      } else {
        max_omission = std::max(max_omission, ++omission);
        run = 0;
      }
      previous = n;
    }
    const int column = 46 + c;
    EXPECT_EQ(Summary(1, column), std::to_string(omission)) << c;
    EXPECT_EQ(Summary(4, column), std::to_string(hits)) << c;
    EXPECT_EQ(Summary(6, column), std::to_string(max_omission)) << c;
    EXPECT_EQ(Summary(7, column), std::to_string(max_run)) << c;
  }
}

TEST_F(CompositeTable, SummaryRowsOfTheWorkedDraws) {
  WriteFullPool();
  WriteHistory({"123", "112", "122", "555", "193", "901"});
  ASSERT_EQ(Build(kComposite), BuildResult::kDone);
  struct Case {
    const char* what;
    int column;
    // current, previous omission, theory, shown hits, proportion, max omission, max run, likelihood
    std::vector<const char*> rows;
  };
  const Case cases[] = {
      {"百位 1", 4, {"1", "1", "1", "4", "10", "1", "3", "0.2"}},
      // Occurrences: "112" counts twice, so 6 in the shown draws; C = 300.
      {"组选号 1", 34, {"0", "0", "2", "6", "10", "1", "3", "0.3"}},
      {"组选号 5", 38, {"2", "3", "2", "3", "10", "3", "1", "0.9"}},
      // The first record is a hit of "无重", as its row shows.
      {"无重", 46, {"1", "0", "", "3", "", "2", "2", ""}},
      {"一重", 47, {"6", "0", "", "0", "", "6", "0", ""}},
      {"二重", 48, {"0", "2", "", "3", "", "2", "2", ""}},
      {"组六", 52, {"0", "0", "4", "3", "72", "3", "2", "0.7"}},
      {"组三", 53, {"3", "0", "2", "2", "27", "3", "2", "1.1"}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Summary(i + 1, c.column), c.rows[i]) << Gbk(c.what) << ", summary row " << i + 1;
  }
}

TEST_F(CompositeTable, TheoreticalCountsOverTheFullPool) {
  // With N = T the theoretical-count row reads C itself.
  WriteFullPool();
  WriteHistory(testsupport::AllNumbers());
  ASSERT_EQ(Build(kComposite), BuildResult::kDone);
  std::map<std::string, int> consecutive;
  for (const std::string& n : testsupport::AllNumbers()) ++consecutive[std::string(GetConsecutiveClass(n))];
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(Summary(3, 3 + d), "100");
    EXPECT_EQ(Summary(3, 13 + d), "100");
    EXPECT_EQ(Summary(3, 23 + d), "100");
    EXPECT_EQ(Summary(3, 33 + d), "300") << "occurrences of " << d;
    EXPECT_EQ(Summary(4, 33 + d), "300");
    EXPECT_EQ(Summary(5, 33 + d), "10");
  }
  EXPECT_EQ(Summary(3, 43), std::to_string(consecutive["无连"]));
  EXPECT_EQ(Summary(3, 44), std::to_string(consecutive["连号"]));
  EXPECT_EQ(Summary(3, 45), std::to_string(consecutive["三连"]));
  // 中号偏移: the middle digit of the sorted three halfway between the
  // others (aaa, or a, a+d, a+2d: 10 + 20 sets × 6 orders = 130 numbers),
  // or nearer the smallest or the largest, which mirror each other.
  struct Offset {
    int column;
    const char* label;
    const char* count;
  };
  for (const Offset& o : {Offset{49, "左偏", "435"}, Offset{50, "居中", "130"}, Offset{51, "右偏", "435"}}) {
    EXPECT_EQ(Text(1, o.column), Gbk(o.label));
    EXPECT_EQ(Summary(3, o.column), o.count) << Gbk(o.label);
  }
  EXPECT_EQ(Summary(3, 52), "720");
  EXPECT_EQ(Summary(3, 53), "270");
  for (int c = 46; c <= 48; ++c) EXPECT_EQ(Summary(3, c), "") << "no theory for a repeat";
}

TEST_F(CompositeTable, EditionColumnsGoAfterTheStatistics) {
  WriteFullPool();
  WriteHistory({"123", "112", "122", "555", "193", "901"});
  for (const Edition edition : kEditions) {
    ASSERT_EQ(Build(kComposite), BuildResult::kDone);
    const int rows = grid_.RowCount();
    std::vector<std::string> group_six, group_three;
    for (int i = 1; i <= 8; ++i) {
      group_six.push_back(Summary(i, 52));
      group_three.push_back(Summary(i, 53));
    }
    Finish(0, edition);
    EXPECT_EQ(grid_.RowCount(), rows - 1) << "no \"T a v r i n 概 率\" row";
    EXPECT_EQ(grid_.ColumnWidth(2), 60);
    EXPECT_TRUE(grid_.MergedRangeAt(1, 2));
    const bool zorbin = edition == Edition::kZorbin;
    ASSERT_EQ(grid_.ColumnCount(), zorbin ? 51 : 54) << EditionWord(edition);
    const int six = zorbin ? 49 : 52;
    EXPECT_EQ(Text(1, six), Gbk("组六"));
    EXPECT_EQ(Text(1, six + 1), Gbk("组三"));
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(Cell(rows - 9 + i, six), group_six[i]) << EditionWord(edition);
      EXPECT_EQ(Cell(rows - 9 + i, six + 1), group_three[i]) << EditionWord(edition);
    }
  }
}

TEST_F(CompositeTable, ForecastCellsToggleOnClick) {
  WriteFullPool();
  WriteHistory({"123", "456"});
  ASSERT_EQ(Build(kComposite), BuildResult::kDone);
  const int forecast = shown_ + 2;
  // A digit cell of each block: marked with its digit, then back to its band.
  const std::pair<int, grid::ColourRef> cells[] = {
      {5, kGridBandColourLight}, {13, kGridBandColour}, {32, kGridBandColourLight}, {42, kGridBandColour}};
  for (const auto& [column, band] : cells) {
    for (int row : {forecast, forecast + 4}) {
      ASSERT_TRUE(ToggleCompositeForecastCell(grid_, shown_, row, column));
      EXPECT_TRUE(HasBack(row, column, kMarkYellow));
      EXPECT_EQ(Cell(row, column), Cell(1, column));
      ASSERT_TRUE(ToggleCompositeForecastCell(grid_, shown_, row, column));
      EXPECT_TRUE(HasBack(row, column, band));
      EXPECT_EQ(Cell(row, column), "");
    }
  }
  // Draw rows, summary rows and the class columns do not change.
  const grid::GridModel before = grid_;
  EXPECT_FALSE(ToggleCompositeForecastCell(grid_, shown_, 2, 5));
  EXPECT_FALSE(ToggleCompositeForecastCell(grid_, shown_, forecast + 5, 5));
  EXPECT_FALSE(ToggleCompositeForecastCell(grid_, shown_, forecast, 43));
  EXPECT_FALSE(ToggleCompositeForecastCell(grid_, shown_, forecast, 2));
  EXPECT_TRUE(grid_ == before);
}

}  // namespace
}  // namespace stats::table_test
