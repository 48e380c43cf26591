#include "stats/core/engine/table_declaration.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"

namespace stats {

struct DeclaredTableState {
  TableDeclarer declarer = nullptr;
  TableDeclaration declaration;
  bool prepared = false;
};

namespace {

// What a declaration and the figures of its walk follow from besides the
// history, the pool and the row-1 labels: the declarer and everything of
// the build's context it may read.
struct DeclaredInputs {
  TableDeclarer declarer;
  int fixed_columns;
  int shown_draws;
  int first_shown_record;
  std::filesystem::path run_directory;
  Edition edition;
  std::string pool_password;
  FilterChoicesSnapshot filter_choices;
  DigitClasses digit_classes;
  Stage1Choice stage1;
  friend bool operator==(const DeclaredInputs&, const DeclaredInputs&) = default;
};

std::atomic<bool>& KeepingResults() {
  static std::atomic<bool> keep{true};
  return keep;
}

DeclaredInputs InputsOf(const TableContext& table, TableDeclarer declare) {
  return {declare,          table.fixed_columns, table.shown_draws,    table.first_shown_record, table.run_directory,
          table.edition,    table.pool_password, table.filter_choices, table.digit_classes,      table.stage1};
}

// The row-1 labels of the statistic columns, as the rules prepared from them.
std::vector<std::string_view> StatisticLabels(const grid::GridModel& g, int fixed_columns, const TableDeclaration& d) {
  std::vector<std::string_view> labels;
  const int columns = d.StatisticColumnCount();
  labels.reserve(static_cast<std::size_t>(columns));
  for (int k = 0; k < columns; ++k) labels.push_back(g.ReadCell(1, fixed_columns + k));
  return labels;
}

KeptPreparations<DeclaredInputs, TableFigures>& KeptFigures() {
  static KeptPreparations<DeclaredInputs, TableFigures> kept;
  return kept;
}

// The statistic groups of the walk, placed one after another.
std::vector<StatGroup> WalkGroups(const TableDeclaration& declaration) {
  std::vector<StatGroup> groups;
  groups.reserve(declaration.groups.size());
  for (const DeclaredGroup& group : declaration.groups) groups.push_back(group.statistics);
  return groups;
}

}  // namespace

std::vector<std::string> NumberLabels(int count) {
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int v = 0; v < count; ++v) labels.emplace_back(SmallNumberText(v));
  return labels;
}

std::vector<std::string> TextLabels(std::initializer_list<std::string_view> labels) {
  return std::vector<std::string>(labels.begin(), labels.end());
}

int DeclaredGroup::ColumnCount() const {
  int count = 0;
  for (const ColumnBlock& block : blocks) count += static_cast<int>(block.labels.size());
  return count;
}

DeclaredGroup Group(std::vector<ColumnBlock> blocks, std::shared_ptr<ColumnRule> rule) {
  DeclaredGroup group;
  group.blocks = std::move(blocks);
  group.statistics.rule = std::move(rule);
  return group;
}

int TableDeclaration::StatisticColumnCount() const {
  int count = 0;
  for (const DeclaredGroup& group : groups) count += group.ColumnCount();
  return count;
}

TableDeclaration& DeclarationOf(TableContext& table, TableDeclarer declare) {
  if (!table.declared || table.declared->declarer != declare) {
    auto state = std::make_shared<DeclaredTableState>();
    state->declarer = declare;
    state->declaration = declare(table);
    int first = 0;
    for (DeclaredGroup& group : state->declaration.groups) {
      group.statistics.first = first;
      group.statistics.count = group.ColumnCount();
      first += group.statistics.count;
    }
    table.declared = std::move(state);
  }
  return table.declared->declaration;
}

const TableDeclaration* BuiltDeclaration(const TableContext& table) {
  return table.declared ? &table.declared->declaration : nullptr;
}

void PrepareDeclaredRules(TableContext& table, TableDeclaration& declaration) {
  if (table.declared && &table.declared->declaration == &declaration) {
    if (table.declared->prepared) return;
    table.declared->prepared = true;
  }
  const grid::GridModel& g = *table.grid;
  std::vector<std::string_view> labels;
  for (DeclaredGroup& group : declaration.groups) {
    labels.clear();
    const int first = table.fixed_columns + group.statistics.first;
    for (int k = 0; k < group.statistics.count; ++k) labels.push_back(g.ReadCell(1, first + k));
    group.statistics.rule->Prepare(labels);
  }
}

void BuildDeclaredHeader(TableContext& table, TableDeclarer declare) {
  TableDeclaration& d = DeclarationOf(table, declare);
  grid::GridModel& g = *table.grid;
  const int f = table.fixed_columns;
  g.SetColumnCount(f + d.StatisticColumnCount() + d.empty_columns);
  if (d.header) {
    d.header(table);
  } else {
    if (f > 2 && !d.value.title.empty()) {
      g.WriteCell(0, 2, d.value.title);
      g.SetColumnWidth(2, d.value.width);
    }
    int column = f;
    for (const DeclaredGroup& group : d.groups) {
      for (const ColumnBlock& block : group.blocks) {
        std::vector<std::string_view> labels(block.labels.begin(), block.labels.end());
        LayOutColumnGroup(g, {column, block.title, std::move(labels), block.width, block.band.value_or(0),
                              block.band.has_value()});
        column += static_cast<int>(block.labels.size());
      }
    }
    const int last_row = g.RowCount() - 1;
    for (const BandStretch& band : d.bands) {
      g.SetBackColour(2, f + band.first, last_row, f + band.first + band.count - 1, band.colour);
    }
  }
  if (d.finish_header) d.finish_header(table);
}

namespace {

// The cells the declaration's rules mark in the row of one shown draw, in
// the order they are written. `labels` are the row-1 labels of the
// statistic columns (StatisticLabels): a mark without a text of its own
// shows its column's label.
void CollectDeclaredMarks(std::span<const std::string_view> labels, int fixed_columns, const TableDeclaration& d,
                          const DrawContext& draw, std::vector<grid::MarkedCell>& marks) {
  marks.clear();
  int room[kMaxDeclaredHits];
  for (const DeclaredGroup& group : d.groups) {
    if (!group.marked) continue;
    const StatGroup& s = group.statistics;
    const int n = s.rule->Hits(draw, HitBuffer(std::span<int>(room, std::min<std::size_t>(
                                                                   kMaxDeclaredHits, 4 * std::max(s.count, 1)))));
    const int first = fixed_columns + s.first;
    const std::string_view* group_labels = labels.data() + s.first;
    const auto add = [&](auto text_of, auto colour_of) {
      for (int i = 0; i < n; ++i) {
        const int k = room[i];
        if (k < 0 || k >= s.count) continue;
        marks.push_back({first + k, text_of(k), colour_of(k)});
      }
    };
    const MarkStyle& mark = group.mark;
    if (!mark.colour && !mark.text_of && mark.text.empty()) {
      // Most groups: their labels on yellow, without a test per mark.
      add([group_labels](int k) { return group_labels[k]; }, [](int) { return kMarkYellow; });
      continue;
    }
    add(
        [&](int k) {
          if (mark.text_of) return mark.text_of(draw, k);
          return mark.text.empty() ? group_labels[k] : mark.text;
        },
        [&](int k) { return mark.colour ? mark.colour(draw, k) : kMarkYellow; });
  }
}

// The marks of every shown row of a build, kept with the history they were
// made from: the rows of the next build with the same inputs and labels
// are marked from them, without asking the rules, while the history stays
// the same.
struct KeptMarks {
  std::uint64_t history = 0;
  std::vector<grid::MarkedCell> cells;  // texts are views of `labels` or `texts`
  std::vector<std::size_t> row_ends;    // per shown row, the end of its cells
  std::string labels;                   // the row-1 labels, which most marks show
  std::string texts;                    // the other marks' texts
};

// Room for the tables a user goes back and forth between; a table whose
// rows hold more marks than kMaxKeptMarks (thousands of draws shown) is
// marked anew at every build.
constexpr std::size_t kMaxKeptMarks = 1 << 15;
KeptPreparations<DeclaredInputs, KeptMarks, 16>& KeptRowMarks() {
  static KeptPreparations<DeclaredInputs, KeptMarks, 16> kept;
  return kept;
}

}  // namespace

void MarkDeclaredRow(grid::GridModel& g, int fixed_columns, const TableDeclaration& d, int row,
                     const DrawContext& draw) {
  std::vector<grid::MarkedCell> marks;
  CollectDeclaredMarks(StatisticLabels(g, fixed_columns, d), fixed_columns, d, draw, marks);
  g.WriteMarkedCells(row, marks);
}

void FillDeclaredRows(TableContext& table, TableDeclarer declare) {
  TableDeclaration& d = DeclarationOf(table, declare);
  PrepareDeclaredRules(table, d);
  if (d.rows) {
    d.rows(table);
    return;
  }
  const int f = table.fixed_columns;
  if (d.StatisticColumnCount() == 0) {
    // Nothing to mark: the draws' own cells only.
    FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number) {
      if (f > 2 && d.value.write) d.value.write(g, row, 2, number);
    });
    return;
  }
  const recorddb::RecordTable* history = ShownHistory();
  const std::uint64_t generation = history ? history->generation() : 0;
  const DeclaredInputs inputs = InputsOf(table, declare);
  const std::vector<std::string_view> labels = StatisticLabels(*table.grid, table.fixed_columns, d);
  const std::shared_ptr<const KeptMarks> kept = KeepingResults() ? KeptRowMarks().Find(inputs, labels) : nullptr;
  if (kept && kept->history == generation) {
    FillShownDrawRows(table, [&](grid::GridModel& g, int row, const DrawContext& draw) {
      if (f > 2 && d.value.write) d.value.write(g, row, 2, draw.number);
      const auto i = static_cast<std::size_t>(row - 2);
      if (i >= kept->row_ends.size()) return;
      const std::size_t begin = i == 0 ? 0 : kept->row_ends[i - 1];
      g.WriteMarkedCells(row, std::span(kept->cells).subspan(begin, kept->row_ends[i] - begin));
    });
    return;
  }
  // The marks are written as they are worked out and kept for the next
  // build. The row-1 labels, which most marks show, are copied once, up
  // front, and the marks are worked out from the copies, so that a kept
  // mark showing a label already views its kept text; any other text is
  // copied mark by mark and viewed once all are copied.
  auto made = std::make_shared<KeptMarks>();
  made->history = generation;
  for (const std::string_view label : labels) made->labels.append(label);
  const std::string_view label_copies = made->labels;
  std::vector<std::string_view> kept_labels;
  kept_labels.reserve(labels.size());
  for (std::size_t at = 0; const std::string_view label : labels) {
    kept_labels.push_back(label_copies.substr(at, label.size()));
    at += label.size();
  }
  const auto is_kept_label = [label_copies](std::string_view text) {
    const char* begin = label_copies.data();
    return std::less_equal<const char*>()(begin, text.data()) &&
           std::less_equal<const char*>()(text.data() + text.size(), begin + label_copies.size());
  };
  std::vector<std::pair<std::size_t, std::size_t>> text_at;  // (kept cell, where its text starts)
  std::vector<grid::MarkedCell> marks;
  int rows = 0;
  bool too_many = false;
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, const DrawContext& draw) {
    if (f > 2 && d.value.write) d.value.write(g, row, 2, draw.number);
    CollectDeclaredMarks(kept_labels, f, d, draw, marks);
    g.WriteMarkedCells(row, marks);
    ++rows;
    too_many = too_many || made->cells.size() + marks.size() > kMaxKeptMarks;
    if (too_many) return;
    if (rows == 1 && history) {
      // Room for rows about as full as the first, grown only if they are not.
      const auto shown = static_cast<std::size_t>(ShownRowCount(table, *history));
      made->cells.reserve(std::min(kMaxKeptMarks, (marks.size() + 1) * shown));
      made->row_ends.reserve(shown);
    }
    const std::size_t first = made->cells.size();
    made->cells.insert(made->cells.end(), marks.begin(), marks.end());
    for (std::size_t i = first; i < made->cells.size(); ++i) {
      const std::string_view text = made->cells[i].text;
      if (is_kept_label(text)) continue;
      text_at.emplace_back(i, made->texts.size());
      made->texts.append(text);
    }
    made->row_ends.push_back(made->cells.size());
  });
  // Rows a stop left unfilled are not kept.
  if (!history || too_many || rows != ShownRowCount(table, *history)) return;
  for (const auto& [cell, at] : text_at) {
    made->cells[cell].text = std::string_view(made->texts).substr(at, made->cells[cell].text.size());
  }
  KeptRowMarks().Keep(inputs, labels, std::move(made));
}

BuildResult ComputeDeclaredStatistics(TableContext& table, TableDeclarer declare) {
  TableDeclaration& d = DeclarationOf(table, declare);
  PrepareDeclaredRules(table, d);
  WalkOptions options = d.walk;
  options.rules_prepared = true;
  const std::vector<StatGroup> groups = WalkGroups(d);
  // A table without statistic columns has no figures to keep.
  if (d.StatisticColumnCount() == 0) return ComputeTableStatistics(table.Walk(), groups, options);
  // The figures of the last build of this table with the same inputs and
  // labels: while the history and the pool stay the same, the walk gives
  // them again, so the summary rows are written from them.
  const DeclaredInputs inputs = InputsOf(table, declare);
  const std::vector<std::string_view> labels = StatisticLabels(*table.grid, table.fixed_columns, d);
  std::shared_ptr<const TableFigures> figures = KeepingResults() ? KeptFigures().Find(inputs, labels) : nullptr;
  const TableFigures* before = figures.get();
  const BuildResult result = ComputeTableStatistics(table.Walk(), groups, options, nullptr, &figures);
  if (figures.get() != before) KeptFigures().Keep(inputs, labels, std::move(figures));
  return result;
}

bool KeepDeclaredResults(bool keep) { return KeepingResults().exchange(keep); }

}  // namespace stats
