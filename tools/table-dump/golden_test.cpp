// Golden outputs: every table that has routines, as table-dump prints it
// over the published 福彩3D history with 60 draws shown, in both editions,
// and beside it the table's layout (column widths, merged ranges, and each
// cell's colours, font and alignment, row by row). The stored files are the
// tool's own output from before a change; a table that prints anything else
// has changed its figures or its look.
//
// To write the files again after a change made on purpose (native build):
//
//   TABLE_DUMP_WRITE_GOLDEN=1 build/native/tools/table-dump/table_dump_golden_test
//
// The history is cut after issue 2026311, so that a longer published file
// does not move the figures.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/driver/table_cache.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"
#include "tools/table-dump/run_directory_test_support.hpp"
#include "tools/table-dump/table_dump.hpp"

namespace table_dump {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(TABLE_DUMP_TESTDATA) / "golden";
const fs::path kPublished = fs::path(SHIPPED_DATA_DIR) / "fc3d.csv";
constexpr std::string_view kLastIssue = "2026311";
constexpr int kShownDraws = 60;
constexpr int kClassTwoDigitCodeTable = 40;

// The CSV up to and including the row of kLastIssue.
std::string CutAfterLastIssue(const std::string& csv) {
  const std::size_t row = csv.find("\n" + std::string(kLastIssue) + ",");
  if (row == std::string::npos) return csv;
  const std::size_t end = csv.find('\n', row + 1);
  return end == std::string::npos ? csv : csv.substr(0, end + 1);
}

bool WriteGolden() {
  const char* v = std::getenv("TABLE_DUMP_WRITE_GOLDEN");
  return v && *v && std::string_view(v) != "0";
}

std::string GoldenName(int table, std::string_view extension) {
  std::string name = std::to_string(table);
  if (name.size() < 2) name.insert(0, "0");
  return "table-" + name + std::string(extension);
}

// The grid's look as text: widths, merged ranges, then per row the cells'
// styles as runs of a style number ("3*12" is twelve cells of style 3);
// the styles are listed at the end.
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
    int last = -1, run = 0;
    auto flush = [&] {
      if (run > 0) out += " " + std::to_string(last) + (run > 1 ? "*" + std::to_string(run) : "");
    };
    for (int c = 0; c < g.ColumnCount(); ++c) {
      const Style style{g.BackColour(r, c), g.TextColour(r, c), std::string(g.FontName(r, c)), g.FontHeight(r, c),
                        g.FontStyle(r, c), static_cast<int>(g.Alignment(r, c))};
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
    std::snprintf(line, sizeof line, "style %zu back %06X text %06X", i, static_cast<unsigned>(back),
                  static_cast<unsigned>(fore));
    out += line;
    out += " font " + text::GbkToUtf8(font) + " " + std::to_string(height) + " " + std::to_string(style) + " align " +
           std::to_string(align) + "\n";
  }
  return out;
}

// The first line at which two texts differ, counted from 1.
std::size_t FirstDifferentLine(const std::string& a, const std::string& b) {
  std::size_t line = 1, at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    if (a[at] == '\n') ++line;
    ++at;
  }
  return line;
}

class GoldenOutputs : public RunDirectoryFixture<::testing::TestWithParam<stats::Edition>> {
 protected:
  void SetUp() override {
    const std::optional<std::string> csv = fileio::ReadWholeFile(kPublished);
    // The published histories live outside the repository; every test run
    // has them, so a checkout without them fails rather than passes
    // unchecked.
    ASSERT_TRUE(csv) << "no published history at " << kPublished.string()
                     << " (the CMake setting SHIPPED_DATA_DIR names its folder)";
    WriteRunDirectory(CutAfterLastIssue(*csv));
  }
};

TEST_P(GoldenOutputs, EveryBuiltTablePrintsItsStoredOutput) {
  const std::string edition(stats::EditionWord(GetParam()));
  const fs::path folder = kGolden / edition;
  int compared = 0;
  for (const stats::TableEntry& entry : stats::StandardTableDispatch().Entries()) {
    if (!entry.HasRoutines()) continue;
    SCOPED_TRACE(entry.number);
    Options o;
    o.run_directory = run_;
    o.table = std::to_string(entry.number);
    o.draws = kShownDraws;
    o.edition = GetParam();
    o.write_cache = true;  // the saved grid holds the layout
    // "Tav 二 码" is offered once the stage-1 choice names a class.
    if (entry.number == kClassTwoDigitCodeTable) o.stage1 = {"奇偶比例", "2:1", false};
    const Result r = DumpTable(o);
    if (r.exit_code == 2 && r.message.find("not offered") != std::string::npos) continue;
    if (r.exit_code == 2 && r.message.find("unknown table") != std::string::npos) continue;
    ASSERT_EQ(r.exit_code, 0) << r.message;
    grid::GridModel built;
    ASSERT_EQ(built.LoadFromFile(stats::TableCacheFile(run_, entry.group, entry.number)),
              grid::CacheLoadResult::kLoaded);
    EXPECT_EQ(GridToText(built), r.output);
    const std::pair<std::string, std::string> outputs[] = {{".tsv", r.output}, {".layout", LayoutToText(built)}};
    for (const auto& [extension, output] : outputs) {
      const fs::path file = folder / GoldenName(entry.number, extension);
      if (WriteGolden()) {
        fs::create_directories(folder);
        ASSERT_TRUE(fileio::WriteFileAtomically(file, output)) << file.string();
        continue;
      }
      const std::optional<std::string> expected = fileio::ReadWholeFile(file);
      ASSERT_TRUE(expected) << "no golden output " << file.string() << " for table " << entry.number
                            << " (see the comment at the top of this test)";
      if (output != *expected) {
        ADD_FAILURE() << "table " << entry.number << " (" << edition << ") differs from " << file.string()
                      << " from line " << FirstDifferentLine(output, *expected);
      }
    }
    ++compared;
  }
  // Both editions show the 28 tables of the first four groups that are offered.
  EXPECT_GE(compared, 28);
}

INSTANTIATE_TEST_SUITE_P(Editions, GoldenOutputs, ::testing::ValuesIn(stats::kEditions));

}  // namespace
}  // namespace table_dump
