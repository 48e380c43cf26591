#pragma once
// A statistics table declared once: its column groups, each with the
// titled blocks the header lays, the rule that says which columns a number
// hits and how the statistics count those columns. The header, the marks of
// the draw rows and the statistics walk all come from that one declaration,
// so what a row shows marked and what the summary rows count cannot drift
// apart.
//
// Coordinates. A declaration never names a grid column: the blocks of its
// groups are laid one after another from the first statistic column (grid
// column F, the table's fixed-column count, which the dispatch holds and the
// driver puts in the TableContext); a rule names the columns of its own
// group from 0; band stretches and the groups of `sums_of_groups` name
// statistic columns and group indexes.
//
// Order and cost. A table's three routines are thin entry points into
// BuildDeclaredHeader, FillDeclaredRows and ComputeDeclaredStatistics with
// the table's declarer. The first of them to run makes the declaration and
// keeps it in the TableContext; the rules are prepared once, from the labels
// the header wrote in row 1, when the rows step starts. The rows step asks
// every rule once per shown draw, with the same DrawContext the walk gives it
// (the record 1 has "a" as the draw before it); the walk then costs what its
// own cost model says (table_walk.hpp).
//
// Overrides. A table with a step no declaration covers (labels ordered by
// the filter's choices, marks beyond what the walk counts) sets an override
// for that step only; the other steps still come from the declaration. A
// header override must write the same number of labels the blocks declare.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid.hpp"
#include "stats/core/engine/table_context.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/engine/table_walk.hpp"

namespace stats {

// A titled run of columns in the header: the title merged over it in row 0,
// its labels in row 1, their width, and the band colour from row 2 down.
struct ColumnBlock {
  std::string title;
  std::vector<std::string> labels;
  int width = 20;
  std::optional<grid::ColourRef> band = kGridBandColourLight;  // none: no band
};

// The labels "0" to "count - 1".
std::vector<std::string> NumberLabels(int count);
std::vector<std::string> TextLabels(std::initializer_list<std::string_view> labels);

// How the rows mark a column a draw hits: with a text on a colour.
struct MarkStyle {
  std::string_view text;  // empty: the column's label
  // The colour of the mark of group column `column`; kMarkYellow when null.
  grid::ColourRef (*colour)(const DrawContext& draw, int column) = nullptr;
  // The text of the mark of group column `column`, for a group whose marks
  // say something else than their columns' labels (the value of a column
  // labelled by its position, say); overrides `text`.
  std::function<std::string_view(const DrawContext& draw, int column)> text_of;
};

// A group of statistic columns: its blocks, and in `statistics` the rule
// and the options of the walk (table_walk.hpp). `statistics.first` and
// `statistics.count` are filled in from the blocks.
struct DeclaredGroup {
  std::vector<ColumnBlock> blocks;
  StatGroup statistics;
  MarkStyle mark;
  bool marked = true;  // false: the rows leave the group's columns empty

  int ColumnCount() const;
};

// A group of one rule over `blocks`.
DeclaredGroup Group(std::vector<ColumnBlock> blocks, std::shared_ptr<ColumnRule> rule);

// A stretch of statistic columns on another band colour than its block's.
struct BandStretch {
  int first = 0;  // statistic column (0-based)
  int count = 0;
  grid::ColourRef colour = kGridBandColour;
};

// The third fixed column of a table with three: the draw's own value.
struct ValueColumn {
  std::string_view title;
  int width = 40;
  // Writes the value of the draw `number` in cell (row, column); may hold
  // what the declaration was made from (the build's digit classes).
  std::function<void(grid::GridModel& grid, int row, int column, std::string_view number)> write;
};

struct TableDeclaration {
  ValueColumn value;  // tables with three fixed columns
  std::vector<DeclaredGroup> groups;
  // Columns laid after the groups with nothing in them: a table whose
  // columns are not defined yet keeps the extent its layout names.
  int empty_columns = 0;
  std::vector<BandStretch> bands;
  WalkOptions walk;
  // Overrides of single steps (see the top of this file).
  std::function<void(TableContext&)> header;
  // Runs after the declared (or overridden) header: cells outside the
  // statistic columns, such as the composite table's forecast rows.
  std::function<void(TableContext&)> finish_header;
  std::function<void(TableContext&)> rows;

  int StatisticColumnCount() const;
};

using TableDeclarer = TableDeclaration (*)(const TableContext& table);

// Room a rule has for the hits of one draw when the rows are marked.
inline constexpr int kMaxDeclaredHits = 512;

// The three routines of a declared table.
void BuildDeclaredHeader(TableContext& table, TableDeclarer declare);
void FillDeclaredRows(TableContext& table, TableDeclarer declare);
BuildResult ComputeDeclaredStatistics(TableContext& table, TableDeclarer declare);

// The declaration a build of `declare` works with (made on first use), with
// its rules prepared from row 1 once the header is there. For overrides.
TableDeclaration& DeclarationOf(TableContext& table, TableDeclarer declare);
void PrepareDeclaredRules(TableContext& table, TableDeclaration& declaration);

// The declaration the routines of a declared table built `table` with, its
// rules prepared as the build left them; null before a declared routine ran.
const TableDeclaration* BuiltDeclaration(const TableContext& table);

// Marks the row of one shown draw as the declaration's rules say (the rows
// step of FillDeclaredRows, for a rows override that adds to it).
void MarkDeclaredRow(grid::GridModel& grid, int fixed_columns, const TableDeclaration& declaration, int row,
                     const DrawContext& draw);

// A declared table built again with the same inputs and labels over the
// same history (and pool) marks its rows and writes its summary rows from
// what its last build worked out (table_declaration.cpp). For the tests
// that compare this with the plain build: whether builds take what was
// kept (they do by default); returns the setting before.
bool KeepDeclaredResults(bool keep);

// Defines the three routines of a table made from declaration `declare`
// (STATS_TABLE_ROUTINES in the folder's header declares them): each is the
// one-line entry point into the declared header, rows and statistics.
#define STATS_DECLARED_TABLE_ROUTINES(Name, declare)                                                 \
  void Build##Name##Header(TableContext& table) { BuildDeclaredHeader(table, declare); }           \
  void Fill##Name##Rows(TableContext& table) { FillDeclaredRows(table, declare); }                 \
  BuildResult Compute##Name##Statistics(TableContext& table) { return ComputeDeclaredStatistics(table, declare); }

}  // namespace stats
