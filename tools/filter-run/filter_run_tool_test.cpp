#include "tools/filter-run/filter_run_tool.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/config/product_config.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"

namespace filter_run_tool {
namespace {

namespace fs = std::filesystem;

class FilterRunTool : public ::testing::Test {
 protected:
  void SetUp() override {
    const make_data::Result history = make_data::WriteHistoryFromCsv(
        "issue,number,test\n2026001,123,456\n2026002,505,111\n2026003,777,000\n2026004,350,222\n", run_ / "3d.dat");
    ASSERT_EQ(history.exit_code, 0) << history.message;
    ASSERT_EQ(make_data::WriteAllNumbers(run_ / "all.dat").exit_code, 0);
  }

  // The tool's command line after the program name, given in UTF-8 as a
  // terminal passes it (`gbk`: as a Chinese Windows does).
  Result RunTool(std::vector<std::string> args, bool gbk = false) {
    args.insert(args.begin(), {"filter-run", run_.string()});
    std::vector<const char*> argv;
    for (std::string& a : args) {
      if (!gbk) a = text::GbkToUtf8(a);
      argv.push_back(a.c_str());
    }
    return filter_run_tool::Run(static_cast<int>(argv.size()), argv.data());
  }

  // Every file of the run directory with its bytes.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(run_)) {
      files[e.path().filename().string()] = fileio::ReadWholeFile(e.path()).value_or("?");
    }
    return files;
  }

  testsupport::TempFolder folder_{"filter-run-tool"};
  const fs::path run_ = folder_.path();
};

// The line of the output that starts with `word`, without it.
std::string LineOf(const std::string& output, const std::string& word) {
  const std::size_t at = output.find(word + " ");
  if (at == std::string::npos || (at > 0 && output[at - 1] != '\n')) return "missing";
  return output.substr(at + word.size() + 1, output.find('\n', at) - at - word.size() - 1);
}

// The candidate pool counts of the criteria over the whole pool 000-999.
TEST_F(FilterRunTool, PoolCountsOverTheFullPool) {
  struct Case {
    std::vector<std::string> args;
    std::string pool;
  };
  const Case cases[] = {
      {{}, "1000"},
      {{"--type", "组六"}, "720"},
      {{"--type", "组三"}, "270"},
      {{"--criterion", "胆码", "--value", "5"}, "271"},
      {{"--criterion", "胆码", "--value", "5", "--position", "百 位"}, "100"},
      {{"--criterion", "胆码", "--value", "5", "--exclude"}, "729"},
      {{"--criterion", "胆码", "--value", "5", "--then", "胆码", "--then-value", "0", "--then-position", "个 位"},
       "19"},
      {{"--criterion", "  范围胆", "--value", "奇", "--position", "个 位"}, "500"},
      {{"--criterion", "  自定义胆", "--value", "13", "--position", "十 位"}, "200"},
      {{"--type", "组六", "--period", "奇期数", "--criterion", "  自定义胆", "--value", "0"}, "216"},
      // Sum tail 0 (100 numbers), excluded.
      {{"--type", "全部", "--criterion", "和尾", "--value", "0", "--exclude"}, "900"},
      // A group-three entry does its work only under 组三.
      {{"--type", "组三", "--criterion", "组三单号", "--value", "5"}, "27"},
      {{"--type", "全部", "--criterion", "组三单号", "--value", "5"}, "1000"},
  };
  for (const Case& c : cases) {
    const Result r = RunTool(c.args);
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(r.exit_code, 0) << line << r.message;
    EXPECT_EQ(LineOf(r.output, "pool"), c.pool) << line;
  }
}

TEST_F(FilterRunTool, TakesGbkArgumentsToo) {
  const Result r = RunTool({"--criterion", "  范围胆", "--value", "偶", "--position", "百 位"}, true);
  EXPECT_EQ(r.exit_code, 0) << r.message;
  EXPECT_EQ(LineOf(r.output, "pool"), "500");
}

TEST_F(FilterRunTool, PrintsTheCountsThenTheKeptDrawsAndNumbers) {
  const Result r = RunTool({"--period", "奇期数", "--criterion", "胆码", "--value", "3"});
  ASSERT_EQ(r.exit_code, 0) << r.message;
  // Draws 1 and 3 by the period, of them the one with a 3.
  EXPECT_EQ(r.output.substr(0, r.output.find("number ")), "history 1\npool 271\ndraw 2026001 123\n");
  EXPECT_EQ(r.output.substr(r.output.find("number ")).substr(0, 22), "number 003\nnumber 013\n");
  EXPECT_TRUE(r.message.empty()) << r.message;
}

TEST_F(FilterRunTool, NeverWritesTheRunDirectory) {
  const std::map<std::string, std::string> before = Snapshot();
  EXPECT_EQ(RunTool({"--criterion", "胆码", "--value", "7", "--then", "胆码", "--then-exclude"}).exit_code, 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(FilterRunTool, RefusesUnknownItemsListingTheKnownOnes) {
  struct Case {
    std::vector<std::string> args;
    std::string listed;  // one of the known items the message names
  };
  const Case cases[] = {
      {{"--type", "豹子"}, "\"组三\""},
      {{"--period", "除8余0期"}, "\"除7余6期\""},
      {{"--criterion", "范围胆"}, "\"  范围胆\""},  // leading blanks count
      {{"--criterion", "胆码", "--value", "10"}, "\"9\""},
      {{"--criterion", "胆码", "--position", "千 位"}, "\"不定位\""},
      {{"--then", "胆码", "--then-value", "x"}, "\"0\""},
      {{"--criterion", "四(2)六(1)", "--value", "1"}, "none"},
      // The Tavrin edition offers the first 67 items only.
      {{"--edition", "Tavrin", "--criterion", "========"}, "\"三分类双位\""},
  };
  for (const Case& c : cases) {
    const Result r = RunTool(c.args);
    EXPECT_EQ(r.exit_code, 2) << c.args[1];
    EXPECT_NE(r.message.find("unknown"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(text::GbkToUtf8(c.listed)), std::string::npos) << r.message;
  }
  EXPECT_EQ(RunTool({"--edition", "Zorbin", "--criterion", "========"}).exit_code, 0);
  EXPECT_EQ(RunTool({"--edition", "Tavrin", "--criterion", "三分类双位"}).exit_code, 0);
}

TEST_F(FilterRunTool, AChoiceWithoutTestIsNamedInANotice) {
  const Result r = RunTool({"--criterion", "胆码", "--value", "5", "--then", "七(2)三(1)"});
  ASSERT_EQ(r.exit_code, 0) << r.message;
  EXPECT_EQ(LineOf(r.output, "history"), "2");
  EXPECT_EQ(LineOf(r.output, "pool"), "271");
  EXPECT_NE(r.message.find(text::GbkToUtf8("七(2)三(1)")), std::string::npos) << r.message;
}

// Classes are taken as the console's class buttons store them: five
// different digits each.
TEST_F(FilterRunTool, ClassSidesAreFiveDifferentDigits) {
  const struct {
    std::string classes;
    int exit_code;
  } cases[] = {
      {"0 2 3 4 9|1 2 5 6 9|1 2 4 6 8", 0},
      {"0 2 3 4 9 |1 2 5 6 9 |1 2 4 6 8 ", 0},
      {"||", 2},
      {"0 2 3 4 9||1 2 4 6 8", 2},
      {"0 0 3 4 9|1 2 5 6 9|1 2 4 6 8", 2},
      {"0 2 3 4|1 2 5 6 9|1 2 4 6 8", 2},
      {"0 2 3 4 9 8|1 2 5 6 9|1 2 4 6 8", 2},
      {"9 4 3 2 0|1 2 5 6 9|1 2 4 6 8", 2},
      {"02349|1 2 5 6 9|1 2 4 6 8", 2},
      {std::string(120000, '1') + "|1 2 5 6 9|1 2 4 6 8", 2},
  };
  for (const auto& c : cases) {
    const Result r = RunTool({"--classes", c.classes});
    EXPECT_EQ(r.exit_code, c.exit_code) << c.classes.substr(0, 40) << ": " << r.message.substr(0, 200);
    if (c.exit_code != 0) {
      EXPECT_NE(r.message.find("five different digits"), std::string::npos) << r.message.substr(0, 200);
    }
  }
}

// A killed run leaves its folder: the next run removes those not written
// for an hour, and only folders named as the tool names them.
TEST_F(FilterRunTool, StaleScratchFoldersOfKilledRunsAreRemoved) {
  const fs::path parent = run_ / "temp";
  const struct {
    const char* name;
    bool scratch;
  } cases[] = {
      {"filter-run-123", true},   {"filter-run-4567", true},  {"filter-run-", false},
      {"filter-run-12x", false},  {"filter-runs-12", false},  {"other-123", false},
  };
  for (const auto& c : cases) {
    fs::create_directories(parent / c.name / "inside");
    ASSERT_TRUE(fileio::WriteFileAtomically(parent / c.name / "inside" / "pl3.dat", "x"));
  }
  // The folders were written just now: seen 59 minutes later they are
  // still a run's, 61 minutes later the scratch ones are stale.
  const auto written = fs::file_time_type::clock::now();
  EXPECT_TRUE(RemoveStaleScratchFolders(parent, written + std::chrono::minutes(59)).empty());
  for (const auto& c : cases) EXPECT_TRUE(fs::exists(parent / c.name)) << c.name;
  RemoveStaleScratchFolders(parent, written + std::chrono::minutes(61));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(parent / c.name), !c.scratch) << c.name;
}

TEST_F(FilterRunTool, BadArgumentsAndMissingFiles) {
  EXPECT_EQ(RunTool({"--edition", "Other"}).exit_code, 2);
  EXPECT_EQ(RunTool({"--classes", "0 1|2"}).exit_code, 2);
  EXPECT_EQ(RunTool({"--then-exclude"}).exit_code, 2);
  EXPECT_EQ(RunTool({"--frobnicate"}).exit_code, 2);
  EXPECT_EQ(RunTool({"extra"}).exit_code, 2);
  // The numbers of "all.dat" copied over the history are no history.
  const std::map<std::string, std::string> before = Snapshot();
  ASSERT_TRUE(fileio::CopyFileReplacing(run_ / "all.dat", run_ / "3d.dat"));
  const std::string copied = Snapshot()["3d.dat"];
  Result wrong = RunTool({});
  EXPECT_EQ(wrong.exit_code, 2);
  EXPECT_EQ(wrong.output, "");
  EXPECT_NE(wrong.message.find("3d.dat"), std::string::npos) << wrong.message;
  EXPECT_EQ(Snapshot()["3d.dat"], copied);
  ASSERT_TRUE(fileio::WriteFileAtomically(run_ / "3d.dat", before.at("3d.dat")));

  fs::remove(run_ / "all.dat");
  const Result r = RunTool({});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.message.find("all.dat"), std::string::npos) << r.message;
}

// A source that does not open, or is of another kind, is a damaged
// database (exit 2) named in the message, whichever of the two it is; the
// run directory stays as it was.
TEST_F(FilterRunTool, DamagedSourcesAreRefusedNamingTheFile) {
  const std::map<std::string, std::string> shipped = Snapshot();
  const struct {
    const char* what;
    const char* file;  // the file spoilt
    std::function<void(const fs::path&)> spoil;
    std::string message;  // GBK
  } cases[] = {
      {"numbers cut short", "all.dat",
       [&](const fs::path& f) { ASSERT_TRUE(fileio::WriteFileAtomically(f, shipped.at("all.dat").substr(0, 3000))); },
       "无法打开数据文件 all.dat：数据文件已损坏"},
      {"numbers of another password", "all.dat",
       [](const fs::path& f) { ASSERT_TRUE(recorddb::CreateDatabase(f, {"开奖号"}, "other")); },
       "无法打开数据文件 all.dat：数据文件密码错误"},
      {"numbers without their field", "all.dat",
       [](const fs::path& f) { ASSERT_TRUE(recorddb::CreateDatabase(f, {"号码"}, config::BuildDatabasePassword())); },
       "数据文件 all.dat 没有字段“开奖号”"},
      {"history cut short", "3d.dat",
       [&](const fs::path& f) { ASSERT_TRUE(fileio::WriteFileAtomically(f, shipped.at("3d.dat").substr(0, 100))); },
       "无法打开数据文件 pl3.dat：数据文件已损坏"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil(run_ / c.file);
    recorddb::CloseAllDatabases();
    const std::map<std::string, std::string> spoilt = Snapshot();
    const Result r = RunTool({"--criterion", "胆码", "--value", "5"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.message, text::GbkToUtf8(c.message));
    EXPECT_EQ(Snapshot(), spoilt);
    ASSERT_TRUE(fileio::WriteFileAtomically(run_ / c.file, shipped.at(c.file)));
  }
  EXPECT_EQ(RunTool({"--criterion", "胆码", "--value", "5"}).exit_code, 0);
}

}  // namespace
}  // namespace filter_run_tool
