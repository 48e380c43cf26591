/*
 * Checks the shared table skeleton on real grid models, without history or pool. The steps run in
 * the order a table build needs: lay the frame on an empty grid, set the column count as a header
 * would, then delete edition columns or finish the layout. Summary rows are located from the
 * current row count, so they are looked up before finishing removes the last one. Oversized and
 * negative row counts must leave the grid empty.
 */
#include "stats/core/engine/table_frame.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/text/gbk_print.hpp"

namespace stats {
namespace {

using text::Gbk;

TEST(TableFrame, LayoutOfHeadersAndSummaryRows) {
  for (int fixed : {2, 3}) {
    grid::GridModel g;
    ASSERT_TRUE(LayOutTableFrame(g, 60, fixed, 60));
    // 2 header rows + 60 draws + 9 summary rows = 71. Draws take rows 2 to 61, so SummaryRow(g, 1)
    // is 71 - 9 - 1 + 1 = 62 and the ninth is row 70.
    const int rows = 71;
    ASSERT_EQ(g.RowCount(), rows);
    EXPECT_EQ(g.ColumnCount(), fixed) << "the header lays the table's own columns";
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.FixedColumns(), fixed);
    EXPECT_EQ(Gbk(std::string(g.ReadCell(0, 0))), Gbk("期号"));
    EXPECT_EQ(Gbk(std::string(g.ReadCell(0, 1))), Gbk("奖号"));
    EXPECT_EQ(Gbk(std::string(g.ReadCell(SummaryRow(g, 1), 0))), Gbk("本  期  遗  漏"));
    EXPECT_EQ(Gbk(std::string(g.ReadCell(SummaryRow(g, 3), 0))), Gbk("60期 理论次数"));
    EXPECT_EQ(Gbk(std::string(g.ReadCell(SummaryRow(g, 4), 0))), Gbk("60期 实际次数"));
    EXPECT_EQ(Gbk(std::string(g.ReadCell(rows - 1, 0))), Gbk("T a v r i n 概 率"));
    // The titles span the fixed columns.
    auto merge = g.MergedRangeAt(SummaryRow(g, 1), 0);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->last_column, fixed - 1);

    // The frame's styles cover the columns the header laid, to the last.
    ASSERT_TRUE(g.SetColumnCount(57));
    FinishTableLayout(g);
    EXPECT_EQ(g.RowCount(), rows - 1) << "the last summary row goes in every edition";
    // First fixed column, first statistic column and last of the 57 columns. Row rows - 2 (69) is
    // the last row left after the deletion.
    for (int column : {0, fixed, 56}) {
      SCOPED_TRACE(column);
      EXPECT_EQ(g.FontHeight(0, column), 14);
      EXPECT_EQ(g.FontHeight(1, column), 12);
      EXPECT_EQ(g.FontHeight(rows - 2, column), 12);
      EXPECT_EQ(g.FontStyle(30, column), grid::kFontBold);
      EXPECT_EQ(g.Alignment(30, column), grid::HorizontalAlignment::kCentre);
      EXPECT_EQ(Gbk(std::string(g.FontName(rows - 2, column))), Gbk("仿宋"));
      EXPECT_EQ(g.TextColour(1, column), kHeaderTextWhite);
    }
    EXPECT_EQ(g.TextColour(30, fixed - 1), kHeaderTextWhite);
    EXPECT_EQ(g.TextColour(30, fixed), grid::kDefaultTextColour);
    EXPECT_EQ(g.ColumnWidth(0), fixed == 3 ? 40 : 60);
    if (fixed == 3) {
      EXPECT_EQ(g.ColumnWidth(2), 60);
      EXPECT_TRUE(g.MergedRangeAt(1, 2));
    }
  }
}

// The frame holds the widest table for every row it lays, or lays nothing:
// a header's column count is never refused once the frame stands.
TEST(TableFrame, RefusesMoreRowsThanTheWidestTableCanHold) {
  // The 11 is the two header rows plus the nine summary rows, which also use up cells.
  const int most_draws = grid::kMaxCells / kMaxTableColumns - 11;
  ASSERT_GE(most_draws, 50000) << "decades of draws, all shown";
  grid::GridModel g;
  ASSERT_TRUE(LayOutTableFrame(g, most_draws, 3, most_draws));
  EXPECT_EQ(g.RowCount(), most_draws + 11);
  EXPECT_EQ(g.ReadCell(SummaryRow(g, 3), 0).substr(0, std::to_string(most_draws).size()), std::to_string(most_draws));
  EXPECT_TRUE(g.SetColumnCount(kMaxTableColumns));

  // One draw too many, then counts where adding the 11 frame rows must not overflow or wrap into
  // an acceptable size, then a negative count.
  for (int draws : {most_draws + 1, grid::kMaxRows, std::numeric_limits<int>::max(), -1}) {
    SCOPED_TRACE(draws);
    grid::GridModel refused;
    EXPECT_FALSE(LayOutTableFrame(refused, draws, 2, draws));
    EXPECT_EQ(refused.RowCount(), 0);
    EXPECT_EQ(refused.ColumnCount(), 0);
  }
}

TEST(TableFrame, EditionColumnsAndDrawRowHeader) {
  grid::GridModel g;
  ASSERT_TRUE(LayOutTableFrame(g, 5, 3, 5));
  g.SetColumnCount(54);
  g.WriteCell(1, 52, "组六");
  g.WriteCell(1, 53, "组三");
  EXPECT_EQ(RemoveEditionColumns(g, 0, 0, Edition::kTavrin), 0);
  EXPECT_EQ(RemoveEditionColumns(g, 0, 0, Edition::kZorbin), 3);
  EXPECT_EQ(g.ColumnCount(), 51);
  // The three deleted columns lie left of both labels, so these move from 52 and 53 to 49 and 50.
  EXPECT_EQ(Gbk(std::string(g.ReadCell(1, 49))), Gbk("组六"));
  EXPECT_EQ(Gbk(std::string(g.ReadCell(1, 50))), Gbk("组三"));
  EXPECT_EQ(RemoveEditionColumns(g, 1, 0, Edition::kZorbin), 0);

  // Draw i lands in grid row i + 1. The numbers cover a pair, a triple and three different digits;
  // the last gets no colour of its own.
  WriteDrawRowHeader(g, 1, "2026311", "112");
  WriteDrawRowHeader(g, 2, "2026312", "555");
  WriteDrawRowHeader(g, 3, "2026313", "123");
  EXPECT_EQ(g.ReadCell(2, 0), "26311");
  EXPECT_EQ(g.ReadCell(2, 1), "112");
  EXPECT_EQ(g.BackColour(2, 1), kGroupThreeColour);
  EXPECT_EQ(g.BackColour(3, 1), kMarkRed);
  EXPECT_FALSE(g.HasOwnBackColour(4, 1));
}

}  // namespace
}  // namespace stats
