/*
 * Builds and styles the grid that a statistics table is shown in. The frame comes first: it sizes
 * the rows, fixes the two header rows and titles the summary rows at the bottom. Column groups are
 * then laid to the right of the fixed columns, and draw rows and marks are written between header
 * and summary. The functions keep no state of their own and share only the grid, so each works
 * from the row and column counts it finds there.
 */
#include "stats/core/engine/table_frame.hpp"

#include "stats/core/digits.hpp"

namespace stats {

namespace {

constexpr std::string_view kSummaryTitles[kSummaryRowCount] = {
    "本  期  遗  漏", "上  期  遗  漏", "期 理论次数", "期 实际次数", "理 论 比 例 %",
    "最 大 遗 漏 值", "最 大 连 续 值", "欲  出  几  率", "T a v r i n 概 率",
};

}  // namespace

// Returns false with the grid reset when the size is out of range or the grid refuses it. The sum
// is taken in 64 bits so that a huge `draw_rows` cannot overflow before the check.
bool LayOutTableFrame(grid::GridModel& g, int draw_rows, int fixed_columns, int shown_draws) {
  const long long rows = static_cast<long long>(draw_rows) + 11;
  // Only the fixed columns exist yet, so the cell limit is tested against the widest table,
  // leaving room for columns added later.
  if (draw_rows < 0 || rows > grid::kMaxRows || rows * kMaxTableColumns > grid::kMaxCells ||
      !g.SetColumnCount(fixed_columns) || !g.SetRowCount(static_cast<int>(rows))) {
    g.Reset();
    return false;
  }
  const int last_row = static_cast<int>(rows) - 1;
  g.SetFixedColumns(fixed_columns);
  g.SetFixedRows(2);
  g.SetRowHeight(0, 22);
  g.MergeCells(0, 0, 1, 0);
  g.WriteCell(0, 0, "期号");
  g.MergeCells(0, 1, 1, 1);
  g.WriteCell(0, 1, "奖号");
  for (int i = 0; i < kSummaryRowCount; ++i) g.MergeCells(last_row - i, 0, last_row - i, fixed_columns - 1);
  // The draw count stands before the two theoretical-count titles.
  const std::string shown = std::to_string(shown_draws);
  for (int i = 0; i < kSummaryRowCount; ++i) {
    // With 60 draw rows there are 71 rows and `last_row` is 70; the nine titles take rows 62 to
    // 70, right below the draws in rows 2 to 61.
    const int row = last_row + 1 - kSummaryRowCount + i;
    if (i == 2 || i == 3) {
      g.WriteCell(row, 0, shown + std::string(kSummaryTitles[i]));
    } else {
      g.WriteCell(row, 0, kSummaryTitles[i]);
    }
  }
  return true;
}

// The column numbers refer to the full layout, so a second call would delete columns that have
// since shifted into their place.
int RemoveEditionColumns(grid::GridModel& g, int group, int item, Edition edition) {
  if (edition != Edition::kZorbin) return 0;
  if (group == 0 && item == 0) return g.DeleteColumns(49, 51);
  if (group == 0 && item == 2) return g.DeleteColumns(46, 72);
  if (group == 0 && item == 3) return g.DeleteColumns(19, 27);
  if (group == 3 && item >= 2 && item <= 4) return g.DeleteColumns(45, 98);
  return 0;
}

void FinishTableLayout(grid::GridModel& g) {
  const int last_row = g.RowCount() - 1;
  const int last_column = g.ColumnCount() - 1;
  // Every cell in 仿宋, bold and centred, in 14 points in row 0 and 12
  // below; white text in the header rows and the fixed columns. One pass
  // over each of four parts of the grid.
  const int fixed = g.FixedColumns();
  grid::GridModel::RangeStyle body{"仿宋", std::nullopt, 12, grid::kFontBold, grid::HorizontalAlignment::kCentre};
  grid::GridModel::RangeStyle white = body;
  white.text_colour = kHeaderTextWhite;
  grid::GridModel::RangeStyle title = white;
  title.font_height = 14;
  g.SetStyle(0, 0, 0, last_column, title);
  g.SetStyle(1, 0, 1, last_column, white);
  g.SetStyle(2, 0, last_row, fixed - 1, white);
  g.SetStyle(2, fixed, last_row, last_column, body);
  if (g.FixedColumns() < 3) {
    g.SetColumnWidth(0, 60);
    g.SetColumnWidth(1, 60);
  } else {
    g.MergeCells(0, 2, 1, 2);
    g.SetColumnWidth(0, 40);
    g.SetColumnWidth(1, 40);
    g.SetColumnWidth(2, 60);
  }
  g.DeleteRow(g.RowCount() - 1);
}

// Draw `i` counts from 1, so draw 1 lands in row 2, below the header. A long issue keeps its last
// five characters: "2027001" shows as "27001".
void WriteDrawRowHeader(grid::GridModel& g, int i, std::string_view issue, std::string_view number) {
  const int row = i + 1;
  g.WriteCell(row, 0, issue.size() > 5 ? issue.substr(issue.size() - 5) : issue);
  g.WriteCell(row, 1, number);
  const std::string_view type = GetGroupType(number);
  if (type == "组三") g.SetBackColour(row, 1, row, 1, kGroupThreeColour);
  else if (type == "豹子") g.SetBackColour(row, 1, row, 1, kMarkRed);
}

void LayOutColumnGroup(grid::GridModel& g, const ColumnGroupLayout& group) {
  const int count = static_cast<int>(group.labels.size());
  // Without labels `last` would fall before `first_column`, giving a reversed range.
  if (count == 0) return;
  const int last = group.first_column + count - 1;
  g.MergeCells(0, group.first_column, 0, last);
  g.WriteCell(0, group.first_column, group.title);
  for (int k = 0; k < count; ++k) {
    g.WriteCell(1, group.first_column + k, group.labels[k]);
    g.SetColumnWidth(group.first_column + k, group.width);
  }
  // The band reaches the last row present now, so the rows must be set up beforehand.
  if (group.has_band) g.SetBackColour(2, group.first_column, g.RowCount() - 1, last, group.band);
}

void MarkCell(grid::GridModel& g, int row, int column, std::string_view text, grid::ColourRef colour) {
  g.WriteCell(row, column, text);
  g.SetBackColour(row, column, row, column, colour);
}

}  // namespace stats
