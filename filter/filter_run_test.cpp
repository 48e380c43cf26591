#include "filter/filter_run.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/startup.hpp"
#include "app/core/working_files.hpp"
#include "filter/criteria/catalogue.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/database_file.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace filter {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

// The index of a criterion item in the criterion box.
int CriterionIndex(std::string_view item) {
  const auto list = FilterCriterionList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == item) return static_cast<int>(i);
  }
  return -1;
}

// A stage's boxes on a criterion, a value item and a position item.
StageChoice Choice(std::string_view criterion, std::string value = "", int position_index = 0,
                   bool exclude = false) {
  StageChoice choice;
  choice.criterion = std::string(criterion);
  choice.criterion_index = CriterionIndex(criterion);
  choice.value = std::move(value);
  choice.value_index = choice.value.empty() ? -1 : 0;
  choice.position_index = position_index;
  choice.exclude = exclude;
  return choice;
}

// A run directory as the main window's first activation leaves it: the
// kept history "3d.dat" made from draws given as "issue number" pairs,
// "all.dat", and the working files made from them. The history is written
// as the record database holds it, without the data tool's history check:
// a working history with test numbers merged in has equal issues. The
// preparation refuses such a kept history, so it runs over a sound one and
// the draws then take the places of the kept, the working and the shown
// history, open as the preparation leaves them.
class FilterRunTest : public ::testing::Test {
 protected:
  void TearDown() override { recorddb::CloseAllDatabases(); }

  void Prepare(const std::vector<std::pair<std::string, std::string>> &draws) {
    const auto encoded = [](const std::vector<std::pair<std::string, std::string>> &rows) {
      recorddb::RecordTable history({"试机号", "期号", "开奖号", "机", "球"});
      for (const auto &[issue, number] : rows) history.Append({"", issue, number});
      return recorddb::EncodeDatabase(history, recorddb::MakeCredentials(config::BuildDatabasePassword()));
    };
    ASSERT_TRUE(fileio::WriteFileAtomically(run_ / "3d.dat", encoded({{"2026001", "000"}})));
    make_data::Result r = make_data::WriteAllNumbers(run_ / "all.dat");
    ASSERT_EQ(r.exit_code, 0) << r.message;
    std::string error;
    ASSERT_TRUE(shell::PrepareWorkingDatabases(control_.Pause(), run_, config::Game::kThreeD, &error)) << Gbk(error);
    recorddb::CloseAllDatabases();
    const std::string bytes = encoded(draws);
    for (const char *file : {"3d.dat", "pl3.dat", "03.dat"}) ASSERT_TRUE(fileio::WriteFileAtomically(run_ / file, bytes));
    for (const char *file : {"all.dat", "pl3.dat", "03.dat"}) {
      ASSERT_TRUE(recorddb::OpenDatabase(run_ / file, config::BuildDatabasePassword())) << file;
    }
  }
  // Draws 2026001, 2026002, ... with these numbers.
  void PrepareNumbers(const std::vector<std::string> &numbers) {
    std::vector<std::pair<std::string, std::string>> draws;
    for (std::size_t i = 0; i < numbers.size(); ++i) draws.emplace_back(std::to_string(2026001 + i), numbers[i]);
    Prepare(draws);
  }

  FilterRunResult Run(const FilterChoices &choices) {
    const stats::WorkerPause pause = control_.Pause();
    FilterRunInput input{run_, config::BuildDatabasePassword(), choices, {}};
    input.classes.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB,
                                        stats::kDefaultCustomClassC);
    return RunFilter(pause, input);
  }
  FilterRunResult RunOk(const FilterChoices &choices) {
    FilterRunResult result = Run(choices);
    EXPECT_TRUE(result.ok) << Gbk(result.error);
    return result;
  }

  // Field `field` of every record of a database ("期号" or "开奖号").
  std::vector<std::string> Column(std::string_view file, std::string_view field) {
    std::vector<std::string> values;
    EXPECT_TRUE(recorddb::OpenDatabase(run_ / file, config::BuildDatabasePassword())) << file;
    for (recorddb::FirstRecord(); !recorddb::AfterLast() && recorddb::RecordCount() > 0; recorddb::Skip()) {
      values.emplace_back(recorddb::ReadField(field));
    }
    return values;
  }
  std::vector<std::string> Issues(std::string_view file) { return Column(file, "期号"); }
  std::vector<std::string> Numbers(std::string_view file) { return Column(file, "开奖号"); }
  std::optional<std::string> Bytes(std::string_view file) { return fileio::ReadWholeFile(run_ / file); }

  stats::WorkerControl control_;
  testsupport::TempFolder folder_{"filter-run"};
  const fs::path run_ = folder_.path();
};

using Strings = std::vector<std::string>;

TEST_F(FilterRunTest, PeriodSelectionKeepsDrawsByPlaceAndNeverThinsTheWorkingHistory) {
  // Six draws, so that counting the places from the newest draw keeps
  // others than counting them from the oldest, as it should.
  const Strings all = {"101", "202", "303", "404", "505", "606"};
  PrepareNumbers(all);
  const std::optional<std::string> working = Bytes("pl3.dat");
  const std::optional<std::string> kept = Bytes("3d.dat");
  FilterChoices choices;
  choices.period = "奇期数";
  for (int run = 1; run <= 2; ++run) {
    const FilterRunResult result = RunOk(choices);
    EXPECT_EQ(result.history_count, 3) << "run " << run;
    EXPECT_EQ(Numbers("03.dat"), (Strings{"101", "303", "505"})) << "run " << run;
    EXPECT_EQ(result.pool_count, 1000);
  }
  EXPECT_EQ(Bytes("pl3.dat"), working);
  EXPECT_EQ(Bytes("3d.dat"), kept);

  struct Case {
    std::string period;
    NumberType type;
    Strings kept;
  };
  const Case cases[] = {
      {"偶期数", NumberType::kAll, {"202", "404", "606"}},
      {"除3余0期", NumberType::kAll, {"303", "606"}},
      {"除3余2期", NumberType::kAll, {"202", "505"}},
      {"除4余1期", NumberType::kAll, {"101", "505"}},
      {"除4余3期", NumberType::kAll, {"303"}},
      {"除5余0期", NumberType::kAll, {"505"}},
      {"除7余0期", NumberType::kAll, {}},  // fewer than 7 draws: empty
      {"期数连续", NumberType::kAll, all},
      {"========", NumberType::kAll, all},
      {"不是期号特征", NumberType::kAll, all},
      // Only under 全部: with a group type the period item is ignored.
      {"奇期数", NumberType::kGroupThree, all},
  };
  for (const Case &c : cases) {
    choices.period = c.period;
    choices.type = c.type;
    const FilterRunResult result = RunOk(choices);
    EXPECT_EQ(Numbers("03.dat"), c.kept) << Gbk(c.period);
    EXPECT_EQ(result.history_count, static_cast<int>(c.kept.size())) << Gbk(c.period);
  }
}

TEST_F(FilterRunTest, NumberTypeDropsTripletsFromHistoryAndPool) {
  PrepareNumbers({"111", "112", "123", "999", "121"});
  struct Case {
    NumberType type;
    Strings history;
    int pool;
  };
  const Case cases[] = {
      {NumberType::kAll, {"111", "112", "123", "999", "121"}, 1000},
      {NumberType::kGroupSix, {"123"}, 720},
      {NumberType::kGroupThree, {"112", "121"}, 270},
  };
  for (const Case &c : cases) {
    FilterChoices choices;
    choices.type = c.type;
    const FilterRunResult result = RunOk(choices);
    EXPECT_EQ(Numbers("03.dat"), c.history);
    EXPECT_EQ(result.pool_count, c.pool);
    EXPECT_EQ(Numbers("tj.dat").size(), static_cast<std::size_t>(c.pool));
    // Without a criterion the stage files hold the same type set.
    EXPECT_EQ(Numbers("tmp.dat"), c.history);
    EXPECT_EQ(Numbers("tjtp.dat").size(), static_cast<std::size_t>(c.pool));
  }
}

TEST_F(FilterRunTest, WithoutCriterionTheShownFilesAreCopiesOfTheSources) {
  Prepare({{"2026001", "123"}, {"2026002", "007"}, {"2026002", "450"}});
  RunOk({});
  EXPECT_EQ(Issues("03.dat"), (Strings{"2026001", "2026002", "2026002"}));
  EXPECT_EQ(Numbers("03.dat"), (Strings{"123", "007", "450"}));
  const Strings pool = Numbers("tj.dat");
  ASSERT_EQ(pool.size(), 1000u);
  EXPECT_EQ(pool.front(), "000");
  EXPECT_EQ(pool.back(), "999");
  EXPECT_EQ(recorddb::FieldNames(), Strings{"开奖号"});
}

TEST_F(FilterRunTest, ExclusionKeepsTheStageInputLessTheMatches) {
  PrepareNumbers({"150", "234", "567", "512", "890"});
  struct Case {
    std::string name;
    FilterChoices choices;
    Strings history;
    int pool;
  };
  FilterChoices all_match;  // every draw holds one of the digits 1 2 5 8 9
  all_match.first = Choice("  自定义胆", "", 0, true);
  all_match.first.typed = "12589";
  FilterChoices none_match;
  none_match.first = Choice("  自定义胆", "", 0, true);
  none_match.first.typed = "a";  // a non-digit byte matches no digit at any place
  FilterChoices first_only;
  first_only.first = Choice("胆码", "5", 0, true);
  FilterChoices both;
  both.first = Choice("胆码", "5", 0, true);  // 234, 890
  both.second_stage = true;
  both.second = Choice("胆码", "4", 0, true);  // less 234
  FilterChoices second_only;
  second_only.first = Choice("胆码", "5");  // 150, 567, 512
  second_only.second_stage = true;
  second_only.second = Choice("胆码", "1", 0, true);  // less 150, 512
  FilterChoices no_criterion;  // item 0 passes everything, so nothing is left
  no_criterion.first.criterion_index = 0;
  no_criterion.first.exclude = true;
  const Case cases[] = {
      {"all matched", all_match, {}, 5 * 5 * 5},
      {"no criterion", no_criterion, {}, 0},
      {"none matched", none_match, {"150", "234", "567", "512", "890"}, 1000},
      {"stage 1", first_only, {"234", "890"}, 729},
      {"both stages", both, {"890"}, 8 * 8 * 8},
      {"stage 2", second_only, {"567"}, 9 * 9 * 9 - 8 * 8 * 8},
  };
  for (const Case &c : cases) {
    const FilterRunResult result = RunOk(c.choices);
    EXPECT_TRUE(result.notices.empty()) << c.name;
    EXPECT_EQ(Numbers("03.dat"), c.history) << c.name;
    EXPECT_EQ(result.pool_count, c.pool) << c.name;
    // After an exclusion the stage files hold the result too.
    EXPECT_EQ(Numbers("tmp.dat"), c.history) << c.name;
    EXPECT_EQ(static_cast<int>(Numbers("tjtp.dat").size()), c.pool) << c.name;
  }
}

TEST_F(FilterRunTest, ExclusionTellsDrawsOfEqualIssueNumberApart) {
  // The first draw of the issue fails the criterion, the second passes.
  Prepare({{"2026001", "123"}, {"2026001", "456"}, {"2026002", "789"}});
  FilterChoices choices;
  choices.first = Choice("胆码", "4", 0, true);
  RunOk(choices);
  EXPECT_EQ(Issues("03.dat"), (Strings{"2026001", "2026002"}));
  EXPECT_EQ(Numbers("03.dat"), (Strings{"123", "789"}));
}

// A number that is not three digits (never in a checked history, but the
// shown history is any database) is judged by its text, as every other.
TEST_F(FilterRunTest, NumbersOfOtherLengthsAreJudgedByTheirText) {
  PrepareNumbers({"123", "12", "456", "1234", "", "781"});
  struct Case {
    StageChoice choice;
    Strings history;
  };
  const Case cases[] = {
      {Choice("胆码", "1"), {"123", "12", "1234", "781"}},
      {Choice("胆码", "1", 1), {"123", "12", "1234"}},  // 百 位
      {Choice("胆码", "1", 0, true), {"456", ""}},
  };
  for (const Case &c : cases) {
    FilterChoices choices;
    choices.first = c.choice;
    RunOk(choices);
    EXPECT_EQ(Numbers("03.dat"), c.history) << c.choice.position_index << c.choice.exclude;
  }
}

TEST_F(FilterRunTest, StageTwoSelectsFromTheStageOneResult) {
  PrepareNumbers({"120", "345", "210", "111", "402"});
  FilterChoices choices;
  choices.type = NumberType::kGroupSix;
  choices.first = Choice("胆码", "1");  // 120, 210
  choices.second_stage = true;
  choices.second = Choice("胆码", "0", 3);  // units 0: 120, 210
  choices.second.position = "个 位";
  choices.second.value_index = 0;
  FilterRunResult result = RunOk(choices);
  EXPECT_EQ(Numbers("03.dat"), (Strings{"120", "210"}));
  // 组六 numbers with a 1 (8 * 9 = 72 with 1 at one place, times 3 places
  // is 216) and 0 at the units: 1 at hundreds or tens, the other of 8.
  EXPECT_EQ(result.pool_count, 16);
  // The stage files hold the stage-1 result, the swap file its pool.
  EXPECT_EQ(Numbers("tmp.dat"), (Strings{"120", "210"}));
  EXPECT_EQ(Numbers("tjtp.dat").size(), 216u);
  EXPECT_EQ(Numbers("swp.dat"), Numbers("tjtp.dat"));

  // Stage 2 on a narrower stage-1 result.
  choices.second = Choice("胆码", "2");
  result = RunOk(choices);
  EXPECT_EQ(Numbers("03.dat"), (Strings{"120", "210"}));
  EXPECT_EQ(result.pool_count, 6 * 8);  // 组六 with both 1 and 2: 3! orders times 8 third digits

  // On an empty stage-1 history every history file ends empty.
  choices.first = Choice("胆码", "9");
  result = RunOk(choices);
  EXPECT_EQ(result.history_count, 0);
  EXPECT_TRUE(Numbers("03.dat").empty());
  EXPECT_TRUE(Numbers("tmp.dat").empty());
  EXPECT_EQ(result.pool_count, 48);
}

TEST_F(FilterRunTest, StageTwoRunsOnlyWithReFilterCheckedAndACriterion) {
  PrepareNumbers({"120", "345", "210"});
  FilterChoices choices;
  choices.first = Choice("胆码", "1");
  choices.second = Choice("胆码", "5", 0, true);
  choices.second_stage = false;  // 再滤 unchecked: the second row is ignored
  RunOk(choices);
  EXPECT_EQ(Numbers("03.dat"), (Strings{"120", "210"}));
  EXPECT_FALSE(fs::exists(run_ / "swp.dat"));
  choices.second_stage = true;
  choices.second = StageChoice{};  // item 0
  choices.second.criterion_index = 0;
  choices.second.exclude = true;  // ignored without a stage 2
  RunOk(choices);
  EXPECT_EQ(Numbers("03.dat"), (Strings{"120", "210"}));
  EXPECT_EQ(Numbers("tmp.dat"), (Strings{"120", "345", "210"}));  // the stage-1 input
  EXPECT_FALSE(fs::exists(run_ / "swp.dat"));
}

TEST_F(FilterRunTest, AChoiceWithoutTestPassesItsInputThroughWithANotice) {
  PrepareNumbers({"120", "345", "210", "777"});
  FilterChoices narrow;
  narrow.first = Choice("胆码", "3");
  RunOk(narrow);
  ASSERT_EQ(Numbers("03.dat"), Strings{"345"});

  // Stage 1: the whole type set, never the previous run's result.
  FilterChoices choices;
  choices.first = Choice("四(2)六(1)", "", -1, true);
  FilterRunResult result = RunOk(choices);
  EXPECT_EQ(Numbers("03.dat"), (Strings{"120", "345", "210", "777"}));
  EXPECT_EQ(result.pool_count, 1000);
  ASSERT_EQ(result.notices.size(), 1u);
  EXPECT_NE(result.notices[0].find("四(2)六(1)"), std::string::npos) << Gbk(result.notices[0]);

  // A group-three entry under another type reaches no test either.
  choices.first = Choice("组三单号", "1", 0, true);
  result = RunOk(choices);
  EXPECT_EQ(Numbers("03.dat"), (Strings{"120", "345", "210", "777"}));
  ASSERT_EQ(result.notices.size(), 1u);
  EXPECT_NE(result.notices[0].find("组三单号"), std::string::npos) << Gbk(result.notices[0]);
  EXPECT_NE(result.notices[0].find("“组三”"), std::string::npos) << Gbk(result.notices[0]);

  // Stage 2: the stage-1 result stays, it is never undone.
  choices.first = Choice("胆码", "1");
  choices.second_stage = true;
  for (std::string_view item : {"========", "七(2)三(1)"}) {
    choices.second = Choice(item, "", -1, true);
    result = RunOk(choices);
    EXPECT_EQ(Numbers("03.dat"), (Strings{"120", "210"})) << Gbk(item);
    EXPECT_EQ(result.pool_count, 271) << Gbk(item);
    ASSERT_EQ(result.notices.size(), 1u) << Gbk(item);
    EXPECT_NE(result.notices[0].find("再滤"), std::string::npos) << Gbk(result.notices[0]);
    EXPECT_NE(result.notices[0].find(item), std::string::npos) << Gbk(result.notices[0]);
  }
}

TEST_F(FilterRunTest, FileRolesAfterARun) {
  PrepareNumbers({"120", "345", "210"});
  FilterChoices choices;
  choices.first = Choice("胆码", "1");
  RunOk(choices);
  EXPECT_EQ(recorddb::GetCurrentDatabase().filename(), "03.dat");
  EXPECT_EQ(recorddb::RecordCount(), 2);
  for (std::string_view stage_file : {"tmp.dat", "tjtp.dat"}) {
    EXPECT_FALSE(recorddb::IsDatabaseOpen(run_ / stage_file)) << stage_file;
  }
  EXPECT_TRUE(recorddb::IsDatabaseOpen(run_ / "pl3.dat"));
  EXPECT_EQ(Numbers("tmp.dat"), (Strings{"120", "345", "210"}));  // the stage-1 input
  EXPECT_EQ(Numbers("tjtp.dat").size(), 1000u);
  EXPECT_EQ(Numbers("03.dat"), (Strings{"120", "210"}));
  EXPECT_EQ(Numbers("tj.dat").size(), 271u);
  EXPECT_FALSE(fs::exists(run_ / "swp.dat"));  // untouched without stage 2
  EXPECT_EQ(Numbers("pl3.dat"), (Strings{"120", "345", "210"}));
}

// A run reads only the working history and the numbers: in a folder that
// holds nothing else (no shown history, no pool made before it) it writes
// the same files as after the preparation, and leaves the shown history
// open and current.
TEST_F(FilterRunTest, ARunNeedsNoFileButItsTwoSources) {
  PrepareNumbers({"120", "345", "210", "111", "402"});
  FilterChoices choices;
  choices.type = NumberType::kGroupSix;
  choices.first = Choice("胆码", "1", 0, true);  // 345, 402
  choices.second_stage = true;
  choices.second = Choice("胆码", "4", 0, true);  // none
  const std::vector<std::string> files = {"03.dat", "tj.dat", "tmp.dat", "tjtp.dat", "swp.dat"};
  const auto contents = [&] {
    std::vector<Strings> numbers;
    for (const std::string &file : files) numbers.push_back(Numbers(file));
    return numbers;
  };
  const FilterRunResult prepared = RunOk(choices);
  const std::vector<Strings> expected = contents();
  EXPECT_EQ(expected[0], (Strings{}));
  EXPECT_EQ(expected[1].size(), 8u * 7u * 6u);  // 组六 with neither 1 nor 4
  EXPECT_EQ(expected[4].size(), 720u - 216u);  // 组六 without a 1: stage 1's pool, kept in the swap file

  recorddb::CloseAllDatabases();
  for (const fs::directory_entry &e : fs::directory_iterator(run_)) {
    if (e.path().filename() != "pl3.dat" && e.path().filename() != "all.dat") fs::remove(e.path());
  }
  const FilterRunResult alone = RunOk(choices);
  EXPECT_EQ(recorddb::GetCurrentDatabase(), run_ / "03.dat");
  EXPECT_EQ(alone.history_count, prepared.history_count);
  EXPECT_EQ(alone.pool_count, prepared.pool_count);
  EXPECT_EQ(contents(), expected);
}

// A step that fails (a missing source, a target that cannot be written)
// leaves the shown history and pool byte for byte as they were, and the
// kept and working histories too: a process ended at that point loses
// nothing either.
TEST_F(FilterRunTest, AFailedStepLeavesTheShownFilesAsTheyWere) {
  struct Case {
    std::string name;
    std::string blocked;  // made a folder, so that it can be neither read nor written
    FilterStep step;
  };
  const Case cases[] = {
      {"all.dat missing", "all.dat", FilterStep::kOpenAllNumbers},
      {"history stage", "tmp.dat", FilterStep::kWriteHistoryStage},
      {"pool stage", "tjtp.dat", FilterStep::kWritePoolStage},
      {"swap file, midway", "swp.dat", FilterStep::kWriteSwap},
      {"candidate pool, last", "tj.dat", FilterStep::kWritePool},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    recorddb::CloseAllDatabases();
    std::error_code ignored;
    for (const char *file : {"3d.dat", "all.dat", "pl3.dat", "03.dat", "tj.dat", "tmp.dat", "tjtp.dat", "swp.dat"}) {
      fs::remove_all(run_ / file, ignored);
    }
    PrepareNumbers({"120", "345", "210"});
    FilterChoices first;
    first.first = Choice("胆码", "3");
    RunOk(first);  // the shown files now hold a filtered result
    const auto before = [&] {
      std::vector<std::optional<std::string>> bytes;
      for (const char *file : {"3d.dat", "pl3.dat", "03.dat", "tj.dat"}) bytes.push_back(Bytes(file));
      return bytes;
    };
    const auto old = before();
    recorddb::CloseAllDatabases();
    fs::remove_all(run_ / c.blocked, ignored);
    fs::create_directory(run_ / c.blocked);
    // The program has 03.dat open when it runs the filter.
    ASSERT_TRUE(recorddb::OpenDatabase(run_ / "03.dat", config::BuildDatabasePassword()));

    FilterChoices choices;
    choices.first = Choice("胆码", "1");
    choices.second_stage = true;
    choices.second = Choice("胆码", "2", 0, true);
    const FilterRunResult result = Run(choices);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failed_step, c.step);
    EXPECT_NE(result.error.find(c.blocked), std::string::npos) << Gbk(result.error);
    fs::remove_all(run_ / c.blocked, ignored);
    const auto now = before();
    EXPECT_EQ(now[0], old[0]) << "3d.dat";
    EXPECT_EQ(now[1], old[1]) << "pl3.dat";
    EXPECT_EQ(now[2], old[2]) << "03.dat";
    if (c.blocked != "tj.dat") {
      EXPECT_EQ(now[3], old[3]) << "tj.dat";
    }
    // The shown history is open and current again, as the tables expect.
    EXPECT_EQ(recorddb::GetCurrentDatabase().filename(), "03.dat");
    EXPECT_EQ(recorddb::RecordCount(), 1);
  }
}

#ifndef _WIN32
// A process killed at any moment of a run: the kept history is untouched,
// the shown files are whole databases (the old result or the new one), and
// the next start cleans up and prepares the working files again.
TEST_F(FilterRunTest, AProcessKilledDuringARunLosesNothingAndTheNextStartWorks) {
  std::vector<std::string> numbers;
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    char text[4];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(random() % 1000));
    numbers.emplace_back(text);
  }
  PrepareNumbers(numbers);
  const std::optional<std::string> kept = Bytes("3d.dat");
  ASSERT_TRUE(kept.has_value());
  FilterChoices choices;
  choices.period = "奇期数";
  choices.first = Choice("胆码", "1", 0, true);
  choices.second_stage = true;
  choices.second = Choice("胆码", "2", 0, true);
  for (int delay_us : {0, 300, 1000, 2000, 3500, 5000, 8000, 12000}) {
    SCOPED_TRACE(delay_us);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) Run(choices);  // until killed
    }
    usleep(static_cast<useconds_t>(delay_us));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(Bytes("3d.dat"), kept);
    // The next start: working files of the killed run removed, prepared
    // afresh from the kept history, and a run over them works.
    recorddb::CloseAllDatabases();
    shell::DeleteWorkingFiles(run_);
    std::string error;
    ASSERT_TRUE(shell::PrepareWorkingDatabases(control_.Pause(), run_, config::Game::kThreeD, &error)) << Gbk(error);
    EXPECT_EQ(Issues("03.dat").size(), numbers.size());
    EXPECT_TRUE(RunOk(choices).ok);
  }
}
#endif

}  // namespace
}  // namespace filter
