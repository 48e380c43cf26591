#include "tools/table-dump/table_dump.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "platform/text/gbk.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/driver/table_cache.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"
#include "tools/table-dump/run_directory_test_support.hpp"

namespace table_dump {
namespace {

namespace fs = std::filesystem;
using stats::Edition;

const fs::path kTestData = TABLE_DUMP_TESTDATA;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    cells.push_back(line.substr(start, tab - start));
  }
  cells.push_back(line.substr(start));
  return cells;
}

// A run directory made as the program's first activation leaves it: the
// shown history from a CSV of 40 draws and the full pool, with the
// program's password.
class TableDump : public RunDirectoryFixture<::testing::Test> {
 protected:
  void SetUp() override {
    const std::optional<std::string> csv = fileio::ReadWholeFile(kTestData / "history.csv");
    ASSERT_TRUE(csv) << "missing " << (kTestData / "history.csv").string();
    WriteRunDirectory(*csv);
  }

  Result Dump(std::string table, std::optional<int> draws = 20, Edition edition = Edition::kZorbin, bool cache = false) {
    Options o;
    o.run_directory = run_;
    o.table = std::move(table);
    o.draws = draws;
    o.edition = edition;
    o.write_cache = cache;
    Result r = DumpTable(o);
    // Nothing of the run directory stays open.
    EXPECT_FALSE(recorddb::IsDatabaseOpen(run_ / "03.dat"));
    EXPECT_FALSE(recorddb::IsDatabaseOpen(run_ / "tj.dat"));
    return r;
  }
};

// The three tables over the 40 draws, 20 shown, as both builds print them.
// The expected files are the tool's own output (see testdata/README.md).
TEST_F(TableDump, BasicTablesPrintTheSameOnEverySystem) {
  struct Case {
    int table;
    int draw_rows;
    const char* first_title;
  };
  for (const Case& c : {Case{1, 25, "期号"}, Case{2, 20, "期号"}, Case{3, 20, "期号"}}) {
    SCOPED_TRACE(c.table);
    const Result r = Dump(std::to_string(c.table));
    ASSERT_EQ(r.exit_code, 0) << r.message;
    EXPECT_EQ(r.message, "");
    const std::vector<std::string> lines = Lines(r.output);
    // Two header rows, the draw rows, eight summary rows.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 + c.draw_rows + 8));
    const std::vector<std::string> header = Cells(lines[0]);
    EXPECT_EQ(header[0], text::GbkToUtf8(c.first_title));
    EXPECT_EQ(Cells(lines[1])[0], "");  // merged with the cell above
    // The first shown draw is the 21st of the history, the last the 40th.
    EXPECT_EQ(Cells(lines[2])[0], "25021");
    EXPECT_EQ(Cells(lines[21])[0], "25040");
    EXPECT_EQ(Cells(lines[2 + c.draw_rows])[0], text::GbkToUtf8("本  期  遗  漏"));
    for (const std::string& line : lines) EXPECT_EQ(Cells(line).size(), header.size());

    const fs::path expected_file = kTestData / ("table-" + std::to_string(c.table) + ".tsv");
    const std::optional<std::string> expected = fileio::ReadWholeFile(expected_file);
    ASSERT_TRUE(expected) << "missing " << expected_file.string();
    EXPECT_TRUE(r.output == *expected) << "table " << c.table << " differs from " << expected_file.string()
                                       << "; it prints:\n" << r.output;
  }
}

TEST_F(TableDump, TableByMenuTextAndEdition) {
  const Result by_number = Dump("2");
  ASSERT_EQ(by_number.exit_code, 0) << by_number.message;
  EXPECT_EQ(Dump(text::GbkToUtf8("和 值 表")).output, by_number.output);  // UTF-8, as a terminal passes it
  EXPECT_EQ(Dump("和 值 表").output, by_number.output);  // GBK, as a Chinese Windows does
  // The Tavrin edition keeps the three columns of the composite table that
  // the Zorbin edition drops.
  const Result zorbin = Dump("1");
  const Result tavrin = Dump("1", 20, Edition::kTavrin);
  ASSERT_EQ(tavrin.exit_code, 0) << tavrin.message;
  EXPECT_EQ(Cells(Lines(tavrin.output)[0]).size(), Cells(Lines(zorbin.output)[0]).size() + 3);
  // The class tables exist only in the Tavrin edition.
  EXPECT_EQ(Dump("32", 20, Edition::kTavrin).exit_code, 0);
  EXPECT_EQ(Dump("32").exit_code, 2);
}

// "重号和9差5" has routines, so the tool builds it although the program
// keeps its menu item hidden; the Zorbin edition has no item for it.
TEST_F(TableDump, TheTableOfAHiddenItemIsBuilt) {
  const Result r = Dump("43", 20, Edition::kTavrin);
  ASSERT_EQ(r.exit_code, 0) << r.message;
  const std::vector<std::string> lines = Lines(r.output);
  ASSERT_EQ(lines.size(), 2u + 20 + 8);
  EXPECT_EQ(Cells(lines[1])[3], text::GbkToUtf8("有"));
  EXPECT_EQ(Cells(lines[1])[4], text::GbkToUtf8("和9"));
  // The last 20 of the 40 draws, each counted here: some two digits sum to 9
  // (column 4) or differ by 5 (column 5).
  const std::vector<std::string> csv = Lines(fileio::ReadWholeFile(kTestData / "history.csv").value_or(""));
  ASSERT_EQ(csv.size(), 41u);
  int sums = 0, differences = 0;
  for (int k = 0; k < 20; ++k) {
    const std::string& line = csv[21 + k];  // issue,number,test
    const std::string number = line.substr(line.find(',') + 1, 3);
    ASSERT_EQ(number.size(), 3u) << line;
    bool sum = false, difference = false;
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) {
        sum = sum || number[a] - '0' + number[b] - '0' == 9;
        difference = difference || std::abs(number[a] - number[b]) == 5;
      }
    }
    const std::vector<std::string> row = Cells(lines[2 + k]);
    EXPECT_EQ(row[1], number);
    EXPECT_EQ(row[4], sum ? text::GbkToUtf8("是") : "") << number;
    EXPECT_EQ(row[5], difference ? text::GbkToUtf8("是") : "") << number;
    sums += sum;
    differences += difference;
  }
  const std::vector<std::string> shown_hits = Cells(lines[2 + 20 + 3]);
  EXPECT_EQ(shown_hits[4], std::to_string(sums));
  EXPECT_EQ(shown_hits[5], std::to_string(differences));
  EXPECT_NE(Dump("43").message.find("unknown table"), std::string::npos);
}

TEST_F(TableDump, DrawCountFromTheSettingsFile) {
  // No settings file: 60 draws, so all 40.
  Result r = Dump("2", std::nullopt);
  ASSERT_EQ(r.exit_code, 0) << r.message;
  EXPECT_EQ(Lines(r.output).size(), 2u + 40 + 8);
  ASSERT_TRUE(settings::WriteSetting(run_ / "user.ini", "基本配置", "显示期数", "12"));
  r = Dump("2", std::nullopt);
  EXPECT_EQ(Lines(r.output).size(), 2u + 12 + 8);
  EXPECT_EQ(Cells(Lines(r.output)[2])[0], "25029");
  ASSERT_TRUE(settings::WriteSetting(run_ / "user.ini", "基本配置", "显示期数", "0"));  // falls back to 60
  EXPECT_EQ(Lines(Dump("2", std::nullopt).output).size(), 2u + 40 + 8);
  EXPECT_EQ(Lines(Dump("2", 5).output).size(), 2u + 5 + 8);  // --draws wins
}

TEST_F(TableDump, CacheFileOnlyWhenAsked) {
  const fs::path file = stats::TableCacheFile(run_, 0, 3);
  Result r = Dump("3");
  ASSERT_EQ(r.exit_code, 0) << r.message;
  EXPECT_FALSE(fs::exists(file));
  // An old cache file does not stand in for the table.
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(fileio::WriteFileAtomically(file, "old"));
  EXPECT_EQ(Dump("3").output, r.output);
  r = Dump("3", 20, Edition::kZorbin, true);
  ASSERT_EQ(r.exit_code, 0) << r.message;
  grid::GridModel saved;
  ASSERT_EQ(saved.LoadFromFile(file), grid::CacheLoadResult::kLoaded);
  EXPECT_EQ(GridToText(saved), r.output);
}

TEST_F(TableDump, ClearErrors) {
  struct Case {
    const char* what;
    std::string table;
    Edition edition;
    int exit_code;
    std::string message_part;
  };
  const Case cases[] = {
      {"no such number", "44", Edition::kTavrin, 2, "unknown table"},
      {"number 0", "0", Edition::kZorbin, 2, "unknown table"},
      {"no such text", "综合表", Edition::kZorbin, 2, "unknown table"},
      {"class table in Zorbin", "33", Edition::kZorbin, 2, "unknown table"},
      {"hidden in Zorbin", "29", Edition::kZorbin, 2, "not offered"},
      {"disabled in Tavrin", "40", Edition::kTavrin, 2, "not offered"},
      {"hidden in Tavrin", "本位差合表", Edition::kTavrin, 2, "not offered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = Dump(c.table, 20, c.edition);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_NE(r.message.find(c.message_part), std::string::npos) << r.message;
    EXPECT_EQ(r.output, "");
  }
}

TEST_F(TableDump, MissingOrDamagedDatabase) {
  struct Case {
    const char* what;
    const char* file;
    const char* bytes;  // null: the file is missing
  };
  const Case cases[] = {
      {"no history", "03.dat", nullptr},
      {"damaged history", "03.dat", "garbage"},
      {"no pool", "tj.dat", nullptr},
      {"damaged pool", "tj.dat", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.bytes) {
      ASSERT_TRUE(fileio::WriteFileAtomically(run_ / c.file, c.bytes));
    } else {
      fs::remove(run_ / c.file);
    }
    const Result r = Dump("1", 20, Edition::kZorbin, true);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.message.find(c.file), std::string::npos) << r.message;
    EXPECT_EQ(r.output, "");
    EXPECT_FALSE(fs::exists(stats::TableCacheFile(run_, 0, 1)));
  }
  // A history written with another password is refused as well.
  SetUp();
  recorddb::CreateDatabase(run_ / "03.dat", {"试机号", "期号", "开奖号"}, "other");
  EXPECT_EQ(Dump("1").exit_code, 2);

  // So is a database of another kind in place of the pool: a draw history
  // would give the table blank theoretical rows.
  SetUp();
  ASSERT_TRUE(recorddb::CopyDatabaseFile(run_ / "03.dat", run_ / "tj.dat"));
  const Result wrong_pool = Dump("1", 20, Edition::kZorbin, true);
  EXPECT_EQ(wrong_pool.exit_code, 2);
  EXPECT_NE(wrong_pool.message.find("tj.dat"), std::string::npos) << wrong_pool.message;
  EXPECT_NE(wrong_pool.message.find("no candidate pool"), std::string::npos) << wrong_pool.message;
  EXPECT_EQ(wrong_pool.output, "");
  EXPECT_FALSE(fs::exists(stats::TableCacheFile(run_, 0, 1)));
}

// Every shown draw of a long history: the draw count may ask for all of
// them, far more than a screen holds.
TEST_F(TableDump, LongHistoryPrintsEveryShownDraw) {
  constexpr int kDraws = 20000;
  std::string csv = "issue,number\n";
  unsigned x = 7;
  for (int i = 1; i <= kDraws; ++i) {
    x = x * 1103515245u + 12345u;
    const std::string number = std::to_string(1000 + (x >> 16) % 1000).substr(1);
    csv += std::to_string(2000000 + i) + "," + number + "\n";
  }
  ASSERT_EQ(make_data::WriteHistoryFromCsv(csv, run_ / "03.dat").exit_code, 0);
  const std::string run = run_.string();
  const char* const argv[] = {"table-dump", run.c_str(), "2", "--draws", "20000"};
  const Result r = table_dump::Run(5, argv);
  ASSERT_EQ(r.exit_code, 0) << r.message;
  const std::vector<std::string> lines = Lines(r.output);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 + kDraws + 8));
  const std::size_t columns = Cells(lines[0]).size();
  EXPECT_GT(columns, 3u);
  EXPECT_EQ(Cells(lines[2])[0], "00001");
  EXPECT_EQ(Cells(lines[1 + kDraws])[0], "20000");
  for (int i = 2; i < 2 + kDraws; ++i) {
    const std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(i)]);
    ASSERT_EQ(cells.size(), columns) << "line " << i;
    ASSERT_EQ(cells[1].size(), 3u) << "line " << i;
  }
  EXPECT_EQ(Cells(lines[2 + kDraws])[0], text::GbkToUtf8("本  期  遗  漏"));
  EXPECT_EQ(Cells(lines[4 + kDraws])[0], text::GbkToUtf8("20000期 理论次数"));
  EXPECT_NE(Cells(lines[4 + kDraws])[3], "") << "the summary rows are filled";
}

// A table too large for the grid is reported, never printed empty, and
// leaves no cache file.
void TooWideHeader(stats::TableContext& table) { table.grid->SetColumnCount(stats::kMaxTableColumns + 1); }

TEST_F(TableDump, TooLargeTableFails) {
  stats::TableDispatch dispatch;
  dispatch.SetRoutines(2, {TooWideHeader, nullptr, nullptr});
  Options o;
  o.run_directory = run_;
  o.table = "2";
  o.draws = 20;
  o.write_cache = true;
  const Result r = DumpTable(o, dispatch);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, "");
  EXPECT_NE(r.message.find("too large"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("20 draws"), std::string::npos) << r.message;
  EXPECT_FALSE(fs::exists(stats::TableCacheFile(run_, 0, 2)));
}

TEST_F(TableDump, EmptyHistoryGivesTheProgramsNotice) {
  ASSERT_EQ(make_data::WriteEmptyHistory(run_ / "03.dat").exit_code, 0);
  const Result r = Dump("1");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.message, text::GbkToUtf8("您提供的条件过于苛刻，没有满足要求的记录。请重新选择！  "));
}

TEST(TableDumpArguments, CommandLine) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    std::string table;
    std::optional<int> draws;
    Edition edition;
    bool cache;
  };
  const Case cases[] = {
      {{"run", "1"}, true, "1", std::nullopt, Edition::kZorbin, false},
      {{"--cache", "run", "和 值 表", "--draws", "30", "--edition", "Tavrin"}, true, "和 值 表", 30, Edition::kTavrin, true},
      {{"run"}, false, "", std::nullopt, Edition::kZorbin, false},
      {{"run", "1", "2"}, false, "", std::nullopt, Edition::kZorbin, false},
      {{"run", "1", "--draws"}, false, "", std::nullopt, Edition::kZorbin, false},
      {{"run", "1", "--draws", "0"}, false, "", std::nullopt, Edition::kZorbin, false},
      {{"run", "1", "--draws", "12x"}, false, "", std::nullopt, Edition::kZorbin, false},
      {{"run", "1", "--edition", "zorbin"}, false, "", std::nullopt, Edition::kZorbin, false},
      {{"run", "1", "--fast"}, false, "", std::nullopt, Edition::kZorbin, false},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"table-dump"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(c.args));
    Options o;
    std::string error;
    ASSERT_EQ(ParseArguments(static_cast<int>(argv.size()), argv.data(), o, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error, "");
      EXPECT_EQ(table_dump::Run(static_cast<int>(argv.size()), argv.data()).exit_code, 2);
      continue;
    }
    EXPECT_EQ(o.run_directory, fs::path("run"));
    EXPECT_EQ(o.table, c.table);
    EXPECT_EQ(o.draws, c.draws);
    EXPECT_EQ(o.edition, c.edition);
    EXPECT_EQ(o.write_cache, c.cache);
  }
}

TEST(TableDumpArguments, ClassTableInputs) {
  Options o;
  std::string error;
  const char* good[] = {"table-dump",        "run",      "32", "--classes", "1 3 5 7 9|0 2 4 6 8|0 1 2 3 4",
                        "--transform-group", "41",       "--shuffle", "9876543210", "--stage1",
                        "奇偶比例|2:1|1"};
  ASSERT_TRUE(ParseArguments(static_cast<int>(std::size(good)), good, o, error)) << error;
  ASSERT_TRUE(o.classes);
  EXPECT_EQ((*o.classes)[1], "0 2 4 6 8");
  EXPECT_EQ(o.transform_group, 41);
  EXPECT_EQ(o.shuffle, (std::array<int, 10>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(o.stage1.criterion, "奇偶比例");
  EXPECT_EQ(o.stage1.value, "2:1");
  EXPECT_TRUE(o.stage1.exclude);
  // The defaults: the identity permutation, transform mode off, no choice.
  Options d;
  EXPECT_EQ(d.shuffle, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(d.transform_group);
  EXPECT_FALSE(d.classes);
  EXPECT_EQ(d.stage1.criterion, "");

  const std::vector<std::vector<const char*>> bad = {
      {"--classes", "0 2 3 4 a|1 2 5 6 9|1 2 4 6 8"}, {"--classes", "0 2 3 4 9|1 2 5 6 9"},
      {"--classes", "0,2|1|2"},                       {"--shuffle", "0123456788"},
      {"--shuffle", "012345678"},                     {"--shuffle", "01234567899"},
      {"--transform-group", "0"},                     {"--transform-group", "42"},
      {"--transform-group", "x"},                     {"--stage1", "奇偶比例|2:1"},
      {"--stage1", "奇偶比例|2:1|yes"},                {"--shuffle"},
      // A class is five different digits, as the console's class buttons
      // store it.
      {"--classes", "||"},                            {"--classes", "0 0 3 4 9|1 2 5 6 9|1 2 4 6 8"},
      {"--classes", "0 2 3 4|1 2 5 6 9|1 2 4 6 8"},   {"--classes", "9 4 3 2 0|1 2 5 6 9|1 2 4 6 8"},
  };
  for (const auto& args : bad) {
    std::vector<const char*> argv = {"table-dump", "run", "32"};
    argv.insert(argv.end(), args.begin(), args.end());
    SCOPED_TRACE(testing::PrintToString(args));
    Options b;
    EXPECT_FALSE(ParseArguments(static_cast<int>(argv.size()), argv.data(), b, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(table_dump::Run(static_cast<int>(argv.size()), argv.data()).exit_code, 2);
  }
}

TEST_F(TableDump, ClassTablesFollowTheClassInputs) {
  const std::string run = run_.string();
  const auto run_with = [&](std::vector<const char*> extra) {
    std::vector<const char*> argv = {"table-dump", run.c_str(), "--edition", "Tavrin", "--draws", "20"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    const Result r = table_dump::Run(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.exit_code, 0) << r.message;
    return r.output;
  };
  // The defaults are the settings defaults.
  EXPECT_EQ(run_with({"32"}), run_with({"32", "--classes", "0 2 3 4 9|1 2 5 6 9|1 2 4 6 8"}));
  // Transform group 5 takes its three five-digit sets whatever the classes.
  const std::vector<std::string>& sets = stats::FiveDigitSetPairs();
  std::string spaced[3];
  for (int k = 0; k < 3; ++k) {
    for (char c : sets[static_cast<std::size_t>(12 + k)]) spaced[k] += std::string(spaced[k].empty() ? "" : " ") + c;
  }
  const std::string as_classes = spaced[0] + "|" + spaced[1] + "|" + spaced[2];
  const std::string transformed = run_with({"32", "--transform-group", "5"});
  EXPECT_EQ(transformed, run_with({"32", "--classes", as_classes.c_str()}));
  EXPECT_NE(transformed, run_with({"32"}));
  // The permuted sets of the reversed permutation.
  const std::vector<std::string> lines = Lines(run_with({"36", "--shuffle", "9876543210"}));
  ASSERT_GT(lines.size(), 2u);
  const std::vector<std::string> labels = Cells(lines[1]);
  ASSERT_EQ(labels.size(), 18u);
  EXPECT_EQ(labels[2], "234789");   // places 0 1 2 5 6 7
  EXPECT_EQ(labels[11], "012567");  // places 2 3 4 7 8 9
  EXPECT_EQ(labels[12], "0156789");  // places 0 1 2 3 4 8 9
  // "Tav 二 码" is offered for a stage-1 choice that names a class, for that class.
  const std::vector<std::string> odd = Lines(run_with({"40", "--stage1", "奇偶比例|2:1|"}));
  ASSERT_GT(odd.size(), 2u);
  EXPECT_EQ(Cells(odd[0])[2], text::GbkToUtf8("奇奇 分布（组六型）"));
  const std::string utf8_choice = text::GbkToUtf8("奇偶比例|2:1|1");  // as a terminal passes it
  EXPECT_EQ(Cells(Lines(run_with({"40", "--stage1", utf8_choice.c_str()}))[0])[2],
            text::GbkToUtf8("偶偶 分布（组六型）"));
  std::vector<const char*> argv = {"table-dump", run.c_str(), "40", "--edition", "Tavrin", "--stage1", "和值|10|"};
  const Result refused = table_dump::Run(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_NE(refused.message.find("not offered"), std::string::npos) << refused.message;
}

TEST(TableDumpText, MergedRangesPrintInTheirFirstCell) {
  grid::GridModel g;
  g.SetRowCount(2);
  g.SetColumnCount(3);
  g.WriteCell(0, 0, "百位");
  g.WriteCell(0, 1, "hidden");
  g.WriteCell(1, 2, "a\tb");
  g.MergeCells(0, 0, 0, 1);
  EXPECT_EQ(GridToText(g), text::GbkToUtf8("百位") + "\t\t\n\t\ta b\n");
}

}  // namespace
}  // namespace table_dump
