/*
 * Turns a published draw history into stored text files, two for each table an edition can build:
 * the printed cells and the layout. WriteGoldenOutputs cuts the history, makes 03.dat and tj.dat
 * in a scratch folder, then has BuildGoldenOutputs run DumpTable table by table for each edition.
 * DumpTable returns only text, so the layout is taken from the cache file it saves, which must
 * first print the same text. The first failing table ends the work, and an edition's files are
 * written only once all its tables are built.
 */
#include "tools/table-dump/golden.hpp"

#include <cstdio>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>

#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk.hpp"
#include "stats/driver/table_cache.hpp"
#include "tools/common/command_line.hpp"
#include "tools/common/scratch_folder.hpp"
#include "tools/make-data/make_data.hpp"
#include "tools/table-dump/table_dump.hpp"

namespace table_dump {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kGoldenUsage = "usage: table-dump-golden PUBLISHED_CSV GOLDEN_FOLDER";

// "Tav 二 码" is offered once the stage-1 choice names a class.
constexpr int kClassTwoDigitCodeTable = 40;

GoldenResult Fail(int code, std::string message) { return {code, {}, std::move(message)}; }

}  // namespace

// The issue must stand at the start of a line and be followed by a comma, so the same digits
// inside another field do not match. The line end in front is required too, so the very first line
// of the text is never taken as the row. The row's own line end is kept; a last row without one
// returns the text unchanged.
std::string CutAfterIssue(const std::string& csv, std::string_view last_issue) {
  const std::size_t row = csv.find("\n" + std::string(last_issue) + ",");
  if (row == std::string::npos) return csv;
  const std::size_t end = csv.find('\n', row + 1);
  return end == std::string::npos ? csv : csv.substr(0, end + 1);
}

std::string GoldenFileName(int table, std::string_view extension) {
  std::string name = std::to_string(table);
  if (name.size() < 2) name.insert(0, "0");
  return "table-" + name + std::string(extension);
}

std::string LayoutToText(const grid::GridModel& g) {
  std::string out = "widths";
  for (int c = 0; c < g.ColumnCount(); ++c) out += " " + std::to_string(g.ColumnWidth(c));
  out += "\nheights";
  for (int r = 0; r < g.RowCount(); ++r) out += " " + std::to_string(g.RowHeight(r));
  out += "\nmerged";
  for (const grid::CellRange& m : g.MergedRanges()) {
    out += " " + std::to_string(m.first_row) + "," + std::to_string(m.first_column) + "-" +
           std::to_string(m.last_row) + "," + std::to_string(m.last_column);
  }
  out += "\n";
  using Style = std::tuple<grid::ColourRef, grid::ColourRef, std::string, int, int, int>;
  std::map<Style, int> styles;
  std::vector<const Style*> by_number;
  for (int r = 0; r < g.RowCount(); ++r) {
    out += "row " + std::to_string(r);
    // No style has the number -1, so the first cell of a row always starts a new run, and the
    // flush before it writes nothing because run is still 0. Styles 0 0 0 1 give " 0*3 1".
    int last = -1, run = 0;
    auto flush = [&] {
      if (run > 0) out += " " + std::to_string(last) + (run > 1 ? "*" + std::to_string(run) : "");
    };
    for (int c = 0; c < g.ColumnCount(); ++c) {
      const Style style{g.BackColour(r, c), g.TextColour(r, c), std::string(g.FontName(r, c)), g.FontHeight(r, c),
                        g.FontStyle(r, c), static_cast<int>(g.Alignment(r, c))};
      // The size is taken before the insertion, so styles are numbered 0, 1, 2 in the order they
      // are first met, row by row. The pointers kept in by_number stay valid because a std::map
      // never moves its keys; the map itself is ordered by style, not by number.
      auto [it, added] = styles.emplace(style, static_cast<int>(styles.size()));
      if (added) by_number.push_back(&it->first);
      if (it->second == last) {
        ++run;
        continue;
      }
      flush();
      last = it->second;
      run = 1;
    }
    flush();
    out += "\n";
  }
  for (std::size_t i = 0; i < by_number.size(); ++i) {
    const auto& [back, fore, font, height, style, align] = *by_number[i];
    char line[64];
    // The buffer holds the longest case, a 20-digit number and two colours of 8 hex digits. The
    // font name has no such limit and is therefore appended outside it.
    std::snprintf(line, sizeof line, "style %zu back %06X text %06X", i, static_cast<unsigned>(back),
                  static_cast<unsigned>(fore));
    out += line;
    out += " font " + text::GbkToUtf8(font) + " " + std::to_string(height) + " " + std::to_string(style) + " align " +
           std::to_string(align) + "\n";
  }
  return out;
}

GoldenOutputs BuildGoldenOutputs(const fs::path& run_directory, stats::Edition edition) {
  GoldenOutputs golden;
  for (const stats::TableEntry& entry : stats::StandardTableDispatch().Entries()) {
    if (!entry.HasRoutines()) continue;
    Options o;
    o.run_directory = run_directory;
    o.table = std::to_string(entry.number);
    o.draws = kGoldenShownDraws;
    o.edition = edition;
    o.write_cache = true;  // the saved grid holds the layout
    if (entry.number == kClassTwoDigitCodeTable) o.stage1 = {"奇偶比例", "2:1", false};
    // The two phrases looked for below are DumpTable's own wording. Its other refusals, such as an
    // unreadable pool, also have exit code 2, so rewording those messages would turn a skipped
    // table into an error.
    const Result r = DumpTable(o);
    // The tables the edition has no item for, or offers only for a filter
    // choice that does not fit.
    if (r.exit_code == 2 && (r.message.find("not offered") != std::string::npos ||
                             r.message.find("unknown table") != std::string::npos)) {
      continue;
    }
    const std::string which = "table " + std::to_string(entry.number) + " (" + std::string(stats::EditionWord(edition)) + ")";
    if (r.exit_code != 0) {
      golden.error = which + ": " + r.message;
      return golden;
    }
    grid::GridModel built;
    if (built.LoadFromFile(stats::TableCacheFile(run_directory, entry.group, entry.number)) !=
        grid::CacheLoadResult::kLoaded) {
      golden.error = which + ": its cache file does not load";
      return golden;
    }
    // Ties the two files of a table together: the layout is read from the cache, so the cache must
    // hold the very grid whose text goes into the ".tsv".
    if (GridToText(built) != r.output) {
      golden.error = which + ": its cache file prints otherwise than the built table";
      return golden;
    }
    golden.files.push_back({entry.number, GoldenFileName(entry.number, ".tsv"), r.output});
    golden.files.push_back({entry.number, GoldenFileName(entry.number, ".layout"), LayoutToText(built)});
  }
  return golden;
}

GoldenResult WriteGoldenOutputs(int argc, const char* const* argv) {
  if (argc != 3) return Fail(2, std::string(kGoldenUsage));
  const fs::path published(argv[1]), folder(argv[2]);
  const std::optional<std::string> csv = fileio::ReadWholeFile(published);
  if (!csv) return Fail(2, "cannot read " + tools::PathText(published) + "\n" + std::string(kGoldenUsage));
  const tools::ScratchFolder run("table-dump-golden-");
  if (!run.ok()) return Fail(1, "cannot make a temporary folder");
  make_data::Result made = make_data::WriteHistoryFromCsv(CutAfterIssue(*csv, kGoldenLastIssue), run.path() / "03.dat");
  // A history that cannot be converted is the caller's input and ends with 2; the pool below is
  // made without any input, so its failure ends with 1.
  if (made.exit_code != 0) return Fail(2, made.message);
  made = make_data::WriteAllNumbers(run.path() / "tj.dat");
  if (made.exit_code != 0) return Fail(1, made.message);
  GoldenResult result;
  for (const stats::Edition edition : stats::kEditions) {
    const GoldenOutputs golden = BuildGoldenOutputs(run.path(), edition);
    // The error must be looked at before the files, since a failed build still returns the tables
    // finished before it. Files of an edition already written stay in place.
    if (!golden.error.empty()) return Fail(1, golden.error);
    const fs::path target = folder / std::string(stats::EditionWord(edition));
    std::error_code made_folder;
    // The error code only keeps this from throwing; a folder that could not be made shows up as a
    // failed write below.
    fs::create_directories(target, made_folder);
    for (const GoldenFile& file : golden.files) {
      if (!fileio::WriteFileAtomically(target / file.name, file.text)) {
        return Fail(1, "cannot write " + tools::PathText(target / file.name));
      }
    }
    // Each table adds a ".tsv" and a ".layout", hence half the number of files.
    result.output += std::string(stats::EditionWord(edition)) + ": " + std::to_string(golden.files.size() / 2) +
                     " tables written to " + tools::PathText(target) + "\n";
  }
  return result;
}

}  // namespace table_dump
