// select-run's arguments, its refusals, counts through the tool, and its
// golden texts: a condition set as the core captures it, the report and a
// distribution the tool prints for it, and the export file of one save.
// The stored files are the tool's own output; one that differs now shows
// a changed format. To write them again after a change made on purpose:
//
//   SELECT_RUN_WRITE_GOLDEN=1 build/native/tools/select-run/select_run_test

#include "tools/select-run/select_run.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "platform/text/gbk.hpp"
#include "selection/core/condition_set.hpp"
#include "selection/core/export_file.hpp"
#include "selection/core/report.hpp"
#include "selection/core/selection_run.hpp"
#include "selection/core/test_support.hpp"
#include "tests/support/temp_folder.hpp"

namespace select_run {
namespace {

namespace fs = std::filesystem;
const fs::path kTestdata = SELECT_RUN_TESTDATA;

Result RunWith(std::vector<std::string> args) {
  args.insert(args.begin(), "select-run");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return Run(static_cast<int>(argv.size()), argv.data());
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(SelectRun, CountsThroughTheTool) {
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  };
  for (const Case& c : {
           Case{{"$2001%2007%2012%$$$0$0"}, "count 1000"},
           Case{{"$2004%2007%$$$0$0"}, "count 210"},
           Case{{"$2001%2008%2012%$$4005#0245689 %$0$0"}, "count 343"},
           Case{{"$2001%2008%2011%$$4001#457 %4002#2389 %4003#016 %$0$0"}, "count 216"},
           Case{{"$2001%2009%$$4006#23 %4007#1 %$1$1"}, "count 8"},
           Case{{"$2001%2007%$3005%$4014#1234 %$4$0"}, "count 936"},
           Case{{"41%$2001%2007%$$$0$0"}, "count 729"},
           Case{{"--edition", "Tavrin", "442%$2001%2007%$3007%$$0$0"}, "count 280"},
           Case{{"--edition", "Tavrin", "442%$2001%2007%$3002%3007%$$0$0"}, "count 720"},
           Case{{"91%$2001%2007%$$$0$0"}, "count 63"},
           Case{{"91%92%$2001%2007%$$$0$0"}, "count 132"},
           Case{{"74%$2001%2007%$$$0$0"}, "count 163"},
           Case{{"$$$$0$0"}, "count 0"},
           // 条件随机 with a count below one keeps nothing.
           Case{{"--edition", "Zorbin", "91%$2001%2007%2012%$3006%$4009#-3 %$3$0"}, "count 0"},
           Case{{"91%$2001%2007%2012%$3006%$4009#-1e400 %$3$0"}, "count 0"},
           Case{{"91%$2001%2007%2012%$3006%$4009#1e400 %$3$0"}, "count 63"},
           // Texts arrive as UTF-8 from a terminal, or as GBK.
           Case{{text::GbkToUtf8("$2001%2010%$$4008#123，456号 %$2$0")}, "count 2"},
           Case{{"$2001%2010%$$4008#123，456号 %$2$0"}, "count 2"},
       }) {
    const Result r = RunWith(c.args);
    EXPECT_EQ(r.exit_code, 0) << c.args.back() << ": " << r.message;
    EXPECT_EQ(FirstLine(r.output), c.first_line) << c.args.back();
  }
  // The zero-result text follows the empty result line.
  EXPECT_EQ(RunWith({"$$$$0$0"}).output,
            text::GbkToUtf8("count 0\n\n符合以上条件的号码共有0注\n条件太苛刻了！这是火星人登陆地球的条件。\n"));
}

TEST(SelectRun, RefusesWhatIsNotAConditionSet) {
  testsupport::TempFolder folder("select-run");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {},
           {""},
           {"1%$2001%$$$0"},                         // a part missing
           {"474%$2001%2007%$$$0$0"},                 // 组六小号 is not on the Zorbin panel
           {"$2001%3005%$$$0$0"},                     // a check box among the radio buttons
           {"$$4001%$$0$0"},                          // an edit box among the check boxes
           {"$$$9999#1 %$0$0"},
           {"--edition", "Other", "$$$$0$0"},
           {"--game", "p5", "$$$$0$0"},
           {"--game", "3D", "$$$$0$0"},
           {"--game", "", "$$$$0$0"},
           {"--category", "20", "$$$$0$0"},
           {"--seed", "-1", "$$$$0$0"},
           {"--year", "0", "$$$$0$0"},
           {"--year", "2026.5", "$$$$0$0"},
           {"--bogus", "$$$$0$0"},
           {"$$$$0$0", "$$$$0$0"},
           {"@" + (folder / "missing.txt").string()},
       }) {
    const Result r = RunWith(args);
    EXPECT_EQ(r.exit_code, 2) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(r.output.empty());
  }
  EXPECT_NE(RunWith({"474%$2001%2007%$$$0$0"}).message.find("474"), std::string::npos);
  EXPECT_EQ(RunWith({"--game", "p5", "$$$$0$0"}).message, "--game takes 3d or p3, not \"p5\"");
}

TEST(SelectRun, ForecastRollsOverIntoTheGivenYear) {
  const auto forecast = [](std::string year) {
    const Result r = RunWith({"--issue", "2025358", "--year", year, "91%$2001%2007%$$$0$0"});
    EXPECT_EQ(r.exit_code, 0) << r.message;
    return r.output;
  };
  EXPECT_NE(forecast("2026").find(text::GbkToUtf8("福彩3D第26001期预测")), std::string::npos) << forecast("2026");
  EXPECT_NE(forecast("2025").find(text::GbkToUtf8("福彩3D第25359期预测")), std::string::npos) << forecast("2025");
  const Result pick_three = RunWith({"--game", "p3", "--issue", "2025358", "--year", "2026", "91%$2001%2007%$$$0$0"});
  EXPECT_NE(pick_three.output.find(text::GbkToUtf8("排列3第26001期预测")), std::string::npos) << pick_three.output;
}

TEST(SelectRun, SeededThinningIsRepeatable) {
  const std::vector<std::string> args = {"--seed", "7", "$2001%2007%$3006%$4009#5 %$3$0"};
  const Result a = RunWith(args), b = RunWith(args);
  EXPECT_EQ(FirstLine(a.output), "count 5");
  EXPECT_EQ(a.output, b.output);
}

bool WriteGolden() {
  const char* v = std::getenv("SELECT_RUN_WRITE_GOLDEN");
  return v && *v && std::string_view(v) != "0";
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  const fs::path file = kTestdata / name;
  if (WriteGolden()) {
    ASSERT_TRUE(fileio::WriteFileAtomically(file, actual));
  }
  const std::optional<std::string> expected = fileio::ReadWholeFile(file);
  ASSERT_TRUE(expected.has_value()) << file;
  EXPECT_EQ(actual, *expected) << name;
}

// 定位 and 直 选 号 with a few rows ticked, 排除方式 with a 复式 and an
// exclusion text that holds the separators "#" and "%".
selection::PanelState GoldenState() {
  using namespace selection;
  PanelState s;
  s.selected_radios = {radio::kDirect, radio::kPositional, radio::kMethodOne};
  selection::fixture::Tick(s, "和值", {"10", "11"}, StandardConditionTable(stats::Edition::kZorbin));
  selection::fixture::Tick(s, "跨度", {"5", "6", "7"}, StandardConditionTable(stats::Edition::kZorbin));
  selection::fixture::Tick(s, "二码", {"12"}, StandardConditionTable(stats::Edition::kZorbin));
  s.SetChecked(check::kExclusionMode, true);
  s.SetText(edit::kExclusionSet1, "789");
  s.SetText(edit::kExcludedNumbers, "118 #1 100%");
  s.page = 4;
  return s;
}

TEST(SelectRunGolden, SnapshotReportDistributionAndExportFile) {
  const std::string snapshot = selection::CaptureConditionSet(GoldenState());
  ExpectGolden("snapshot.txt", text::GbkToUtf8(snapshot) + "\n");

  const std::string at_file = "@" + (kTestdata / "snapshot.txt").string();
  const Result report = RunWith({"--show-conditions", "--issue", "2026311", "--year", "2026", at_file});
  ASSERT_EQ(report.exit_code, 0) << report.message;
  ExpectGolden("report.txt", report.output);

  const Result plain = RunWith({"--issue", "2026311", "--year", "2026", at_file});
  ASSERT_EQ(plain.exit_code, 0) << plain.message;
  ExpectGolden("report-plain.txt", plain.output);

  const Result grouped = RunWith({"--category", "6", "--issue", "2026311", "--year", "2026", at_file});
  ASSERT_EQ(grouped.exit_code, 0) << grouped.message;
  ExpectGolden("distribution.txt", grouped.output);

  // One save of that report into a new file, as 保 存 writes it (the
  // golden text in UTF-8 with "\n" line ends, like the tool's output).
  const selection::ConditionTable& table = selection::StandardConditionTable(stats::Edition::kZorbin);
  selection::PanelState state;
  ASSERT_TRUE(selection::RestoreConditionSet(state, snapshot, table).ok);
  stats::RandomGenerator generator(1);
  const selection::SelectionRun run = selection::RunSelection(state, table, selection::fixture::DefaultClasses(), generator);
  const selection::ProductTexts product = {"福彩3DZorbin", "V3.62", "Zorbin", "2026311"};
  const std::string report_gbk =
      selection::WriteSelectionReport(state, table, run, product, {true, 0, 2026}, selection::fixture::DefaultClasses());
  testsupport::TempFolder folder("select-run-export");
  ASSERT_TRUE(selection::SaveReportToFile(folder / "out.txt", product, {2026, 12, 28, 1, 2, 3}, report_gbk).ok);
  std::string file = text::GbkToUtf8(fileio::ReadWholeFile(folder / "out.txt").value_or(""));
  ASSERT_NE(file.find("\r\n"), std::string::npos);
  for (std::size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at)) file.erase(at, 1);
  ExpectGolden("export.txt", file);
}

}  // namespace
}  // namespace select_run
