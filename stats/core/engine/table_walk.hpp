#pragma once
// The statistics every table computes for its statistic columns, in one
// shared routine configured per table:
//
//   1. a walk over the whole shown history (current, previous and longest
//      omission, current and longest run, hits among the shown draws);
//   2. the theoretical count C of each column over the candidate pool;
//   3. the summary rows.
//
// A table describes its columns as groups, each with one rule that names,
// for a draw, the columns it hits, and, for a pool number, the columns it
// counts for. The walk visits each draw once and marks the columns the draw
// hits; the omissions and runs in between follow from those marks, read a
// word of 64 draws at a time, so a table costs one pass over the draws plus
// one pass over the pool per group. A rule that looks only at the draw's
// number says so (DependsOnlyOnNumber) and is asked once per number, and
// again for each shown draw.
//
// Cost model (operations over a history of R draws, W = R / 64 words):
//   - a draw whose columns all follow from its number: about 10, reading
//     its number; each of the 1,000 numbers is asked of the number rules
//     once;
//   - a draw rule with hit keys: one HitKey a draw, in a loop of the
//     rule's own (HitKeys). With at most 256 keys the draw takes the row of
//     its key's columns (a load and a store for each word of 64 columns);
//     with more, the draw gets a row of its own (about 20 more a draw);
//     either way the rows are turned into columns by the transpose below;
//   - a draw rule without keys: a Hits call and a row of its own a draw;
//   - the rows turned into columns: a transpose (about 20 R for a table
//     of at most 64 columns; for a wider one, about 20 R for each word of
//     64 columns, plus 20 R), or, when the numbers name few different
//     rows and no rule is kept by key, those rows' draws as bits (about
//     40 R plus 3 W for each column of each different row), whichever is
//     less;
//   - the scan: about 35 a word of each column (fewer where its runs and
//     omissions are short), or, for a column hit in one draw of 64 or
//     fewer, about 5 a word and 15 a hit;
//   - the pool: one pass over its records, then a rule asked once per
//     number the pool holds (per key, for a rule with pool keys) only
//     where the number rows cannot give the count.
// So a new rule is cheapest as a NumberRule, next as a rule with a few hit
// keys worked out from DrawContext::index, previous_index and
// previous_number (not from the texts), and dearest as a rule asked for every draw.

#include <memory>
#include <span>
#include <vector>

#include "stats/core/engine/column_rule.hpp"
#include "stats/core/engine/table_statistics.hpp"

namespace stats {

// Runs the three phases over the current database (the shown history)
// and writes the summary rows. The history is the current database again
// afterwards, whatever the result; the pool is closed.
//
// `kept`: the figures of an earlier build with the same rules, prepared
// from the same labels (the caller vouches for that), or null. When they
// were worked out from this history, this pool and as many shown draws,
// the summary rows are written from them without a walk; otherwise, once
// the build is done, `kept` holds the new figures.
BuildResult ComputeTableStatistics(const TableBuild& build, std::span<const StatGroup> groups,
                                   const WalkOptions& options = {},
                                   std::vector<ColumnStatistics>* statistics_out = nullptr,
                                   std::shared_ptr<const TableFigures>* kept = nullptr);

}  // namespace stats
