/*
 * Checks the draw-history rules as plain function calls over case tables, then drives the file
 * routines on real record files in a temporary run directory. The fixture writes made-up kept
 * histories, prepares the working files from them, and reads results back either as raw bytes or
 * as records. A change flows from a hand entry or take-off into "pl3.dat" (and "pl5.dat" for
 * pick-five), then through a rebuild into "03.dat" and, when asked, the kept file. The record
 * database holds process-wide open files and one current file, so tests close everything before
 * they overwrite files directly. The last test, for non-Windows systems only, kills a child
 * process in the middle of these steps and checks what the next start finds.
 */
#include "app/core/history_upkeep.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <optional>
#include <string>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/startup.hpp"
#include "app/core/working_files.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace shell {
namespace {

namespace fs = std::filesystem;
using config::Game;
using text::Gbk;

// --- Rules -----------------------------------------------------------------------------

TEST(HistoryRules, NextIssueNumber) {
  struct Case {
    std::string_view last;
    int year;
    std::string_view next;
  } cases[] = {
      {"2024089", 2024, "2024090"},                                // same year: plus one
      {"2024089", 2025, "2025001"},                                // a later year starts at 001 whatever the sequence
      {"2024350", 2026, "2026001"}, {"2024089", 2023, "2024090"},  // a clock behind the data: plus one
      {"", 2026, "2026001"},                                       // an empty history
      {"2024009", 2024, "2024010"},
  };
  // The trace carries both inputs, so a failing row can be told apart from the others in the log.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " " + std::to_string(c.year));
    EXPECT_EQ(stats::NextIssueNumber(c.last, c.year), c.next);
  }
}

TEST(HistoryRules, DeletionFloorsByGame) {
  // The file tests size their histories from these numbers: a take-off is only possible when the
  // working history holds more than the floor.
  EXPECT_EQ(DeletionFloor(Game::kThreeD), 3900);
  EXPECT_EQ(DeletionFloor(Game::kPickThree), 2900);
}

TEST(HistoryRules, HandEntryRefusesMalformedNumbersAndIssuesOutOfSequence) {
  // The three configurations differ in the digits they ask for: three for the first two, five for
  // the last. The table points at these objects, so they must outlive it.
  const EntryConfig d3{Game::kThreeD, false}, p3{Game::kPickThree, false}, five{Game::kPickThree, true};
  // Both issues are given directly instead of being computed, which is how a sequence of 000, a
  // repeated issue or an eight-digit one can reach the check at all.
  struct Case {
    const EntryConfig* config;
    HandEntry entry;
    std::string_view last, next;
    bool accepted;
  } cases[] = {
      {&d3, {"123", "456", "1", "1"}, "2024089", "2024090", true},
      {&d3, {"123", "", "", ""}, "2024089", "2024090", true},  // no test number
      {&d3, {"12", "456", "1", "1"}, "2024089", "2024090", false},
      {&d3, {"1234", "", "", ""}, "2024089", "2024090", false},
      {&d3, {"12a", "", "", ""}, "2024089", "2024090", false},
      {&d3, {" 12", "", "", ""}, "2024089", "2024090", false},
      {&d3, {"123", "45", "", ""}, "2024089", "2024090", false},  // test number of two digits
      {&p3, {"123", "", "", ""}, "2024089", "2024090", true},
      {&p3, {"12345", "", "", ""}, "2024089", "2024090", false},
      {&five, {"12345", "", "", ""}, "2024089", "2024090", true},
      {&five, {"123", "", "", ""}, "2024089", "2024090", false},
      {&five, {"1234x", "", "", ""}, "2024089", "2024090", false},
      {&d3, {"123", "", "", ""}, "", "2026001", true},           // empty history
      {&d3, {"123", "", "", ""}, "2024999", "2025000", false},   // sequence 000
      {&d3, {"123", "", "", ""}, "2024089", "2024089", false},   // not after the last
      {&d3, {"123", "", "", ""}, "888", "889", false},           // a last issue that is none
      {&d3, {"123", "", "", ""}, "2024089", "20240900", false},  // eight digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.number + " " + c.entry.test_number + " " + std::string(c.last) + " " + std::string(c.next));
    const std::string notice = CheckHandEntry(*c.config, c.entry, c.last, c.next);
    // The refusal has no flag of its own: an empty notice is the acceptance, so a notice returned
    // for a valid entry would block it.
    EXPECT_EQ(notice.empty(), c.accepted) << Gbk(notice);
  }
  // The table only asks whether there is a notice; here the exact text is pinned for three digits
  // typed where five are needed.
  EXPECT_EQ(CheckHandEntry(five, {"123", "", "", ""}, "2024089", "2024090"),
            "   您需要输入排列5的号码才可以正常输入。");
}

TEST(HistoryRules, MachinesAndBallsAnUntickedPairCountsAsFullyChosen) {
  // The ticks are the raw options; the expected value is for the choice derived from them, so each
  // row runs through ChooseMachinesAndBalls and Takes together.
  struct Case {
    HistoryOptions3d ticks;
    std::string_view machine, ball;
    bool taken;
  } cases[] = {
      {{}, "", "", true},  // nothing ticked: every draw, also one without machine and ball
      {{.machine_1 = true}, "1", "2", true},
      {{.machine_1 = true}, "2", "1", false},
      {{.machine_1 = true}, "", "", false},
      {{.ball_2 = true}, "1", "2", true},  // no machine ticked: both machines
      {{.ball_2 = true}, "2", "1", false},
      {{.machine_2 = true, .ball_1 = true}, "2", "1", true},
      {{.machine_2 = true, .ball_1 = true}, "2", "2", false},
      {{.machine_1 = true, .machine_2 = true, .ball_1 = true, .ball_2 = true}, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.machine) + "/" + std::string(c.ball));
    // Machine and ball must both fit: with machine 2 and ball 1 ticked, a draw on "2"/"2" passes
    // the machine and still fails on the ball.
    EXPECT_EQ(ChooseMachinesAndBalls(c.ticks).Takes(c.machine, c.ball), c.taken);
  }
}

TEST(HistoryRules, PickThreeDerivations) {
  struct Case {
    PickThreeSource source;
    std::string_view derived;
  } cases[] = {
      {PickThreeSource::kMiddle, "234"}, {PickThreeSource::kBack, "345"}, {PickThreeSource::k124, "124"},
      {PickThreeSource::k125, "125"},    {PickThreeSource::k235, "235"},
  };
  // Each digit of "12345" equals its position, so the result spells out the positions taken: k235
  // gives "235".
  for (const Case& c : cases) EXPECT_EQ(DerivePickThree("12345", c.source), c.derived);
  // One digit short gives no text at all, not the part that could still be taken.
  EXPECT_EQ(DerivePickThree("1234", PickThreeSource::kBack), "");
}

TEST(HistoryRules, MergedTestNumbersStandBeforeTheirDraw) {
  // Only the first draw has a test number, so two draws become three records, not four. The first
  // draw also loses its own "111", "1" and "2" to blanks, which shows that the blanks apply to
  // real draws as well as to the inserted ones.
  const std::vector<DrawRecord> history = {{"111", "2024001", "123", "1", "2"}, {"", "2024002", "456", "2", "1"}};
  const std::vector<DrawRecord> merged = MergeTestNumbers(history);
  const std::vector<DrawRecord> expected = {
      {" ", "2024001", "111", " ", " "}, {" ", "2024001", "123", " ", " "}, {" ", "2024002", "456", " ", " "}};
  EXPECT_EQ(merged, expected);
}

// --- The files ------------------------------------------------------------------------------

// A run directory as the first activation leaves it, over kept histories of
// the test's own.
class HistoryUpkeepTest : public ::testing::Test {
 protected:
  // This runs before the fixture's members are destroyed, so no record file is still open when the
  // temporary folder goes, and no open or current file leaks into the next test.
  void TearDown() override { recorddb::CloseAllDatabases(); }

  // Issue i (from 0) of a made-up history: 300 draws a year from 2000.
  static std::string Issue(int i) { return std::to_string((2000 + i / 300) * 1000 + i % 300 + 1); }
  // `count` draws (numbers and test numbers made up); every other draw on
  // machine 1 and ball set 2, the others on 2 and 1.
  static std::string Csv(int count, int digits = 3) {
    // The second argument picks the kind of history: 3 digits for "3d.dat" and "p3.dat", 5 for
    // "pl5.dat". Issues are the same for the same index in both, which the pick-five tests need to
    // match draws across the files.
    std::string csv = "issue,number,test,machine,ball\n";
    for (int i = 0; i < count; ++i) {
      // Adding 100000 makes the text six characters long, so leading zeros survive the cut: index
      // 0 gives 100017, hence "017" with three digits and "00017" with five. The three-digit
      // number is therefore the tail of the five-digit one, not its first three digits, so the two
      // made-up histories must not be compared by number.
      const std::string n = std::to_string(100000 + (i * 389 + 17) % 100000).substr(6 - digits);
      // The same trick with 1000: index 0 gives 1005, hence "005". A three-digit history thus has
      // a test number on every draw, which the merge and test-number cases count on.
      const std::string t = std::to_string(1000 + (i * 71 + 5) % 1000).substr(1);
      csv += Issue(i) + "," + n + "," + (digits == 3 ? t : "") + "," + (i % 2 ? "2" : "1") + "," + (i % 2 ? "1" : "2") +
             "\n";
    }
    return csv;
  }
  // All three kept histories are written whatever the game, so a test can also check the files its
  // game should not touch. A failed ASSERT in here only leaves this helper; the calling test runs
  // on. Callers that prepare a second time close the open databases first.
  void Prepare(Game game, int count) {
    ASSERT_EQ(make_data::WriteHistoryFromCsv(Csv(count), run_ / "3d.dat").exit_code, 0);
    ASSERT_EQ(make_data::WriteHistoryFromCsv(Csv(count), run_ / "p3.dat").exit_code, 0);
    ASSERT_EQ(make_data::WriteHistoryFromCsv(Csv(count, 5), run_ / "pl5.dat").exit_code, 0);
    ASSERT_EQ(make_data::WriteAllNumbers(run_ / "all.dat").exit_code, 0);
    std::string error;
    ASSERT_TRUE(PrepareWorkingDatabases(control_.Pause(), run_, game, &error)) << Gbk(error);
  }
  // Reads past the record database, so it neither opens a file there nor changes which one is
  // current. Tests use it to show that a kept file has the very same contents as before.
  std::optional<std::string> Bytes(std::string_view name) const { return fileio::ReadWholeFile(run_ / name); }
  // The records of a file, closed afterwards unless it was open.
  std::vector<DrawRecord> Records(std::string_view name) const {
    const fs::path file = run_ / name;
    // Both facts have to be taken before the file is touched, since opening or selecting it
    // changes them. They let the helper leave open files and the current file as it found them,
    // which matters because several tests ask for the current database right after reading
    // records.
    const bool was_open = recorddb::IsDatabaseOpen(file);
    const fs::path current = recorddb::GetCurrentDatabase();
    std::vector<DrawRecord> out;
    // An open file is only made current, a closed one is opened with the password. A failure gives
    // an empty list, so callers that compare contents see it as a mismatch with a non-empty
    // history.
    if (was_open ? !recorddb::SetCurrentDatabase(file)
                 : !recorddb::OpenDatabase(file, config::BuildDatabasePassword())) {
      return out;
    }
    // The walk moves the file's record position, and only the choice of the current file is
    // restored afterwards, not the position within a file that stays open.
    for (recorddb::FirstRecord(); !recorddb::AfterLast(); recorddb::Skip()) {
      // The field numbers follow the member order of DrawRecord: test number, issue, number,
      // machine, ball. A change to either order breaks every record comparison in these tests.
      out.push_back({std::string(recorddb::ReadField(1)), std::string(recorddb::ReadField(2)),
                     std::string(recorddb::ReadField(3)), std::string(recorddb::ReadField(4)),
                     std::string(recorddb::ReadField(5))});
    }
    if (!was_open) recorddb::CloseDatabase(file);
    // There may have been no current file, or the current one may have been closed in between;
    // selecting it is tried only when it is still open.
    if (!current.empty() && recorddb::IsDatabaseOpen(current)) recorddb::SetCurrentDatabase(current);
    return out;
  }
  // The default year 2000 is the first year of the made-up issues. Longer histories end in later
  // years, where a clock behind the data simply adds one: 8000 draws end at 2026200 and the next
  // issue is 2026201.
  HandEntryResult AddByHand(const EntryConfig& config, HandEntry entry, int year = 2000) {
    return AddDrawByHand(control_.Pause(), run_, config, entry, year);
  }

  // The order of these members matters: the run path is initialised from the folder, so the folder
  // must be declared first. The control object hands out the pause token that the database
  // routines ask for.
  testsupport::TempFolder folder_{"upkeep"};
  fs::path run_ = folder_.path();
  stats::WorkerControl control_;
};

TEST_F(HistoryUpkeepTest, HandEntryAddsTheNextIssueToTheWorkingHistoryOnly) {
  Prepare(Game::kThreeD, 100);
  const auto kept = Bytes("3d.dat");
  // The history holds indexes 0 to 99, so its last issue is 2000100 and the entry has to become
  // 2000101.
  HandEntryResult r = AddByHand({Game::kThreeD, false}, {"507", "123", "1", "2"});
  ASSERT_TRUE(r.added) << Gbk(r.notice);
  EXPECT_EQ(r.issue, "2000101");
  // Two clicks: two consecutive issues with the same draw.
  r = AddByHand({Game::kThreeD, false}, {"507", "123", "1", "2"});
  ASSERT_TRUE(r.added);
  EXPECT_EQ(r.issue, "2000102");
  // A new year starts at 001.
  r = AddByHand({Game::kThreeD, false}, {"508", "", "", ""}, 2025);
  EXPECT_EQ(r.issue, "2025001");
  const std::vector<DrawRecord> working = Records("pl3.dat");
  // 100 prepared draws plus three entries; the indexes checked below are therefore the first and
  // the last of the added ones.
  ASSERT_EQ(working.size(), 103u);
  EXPECT_EQ(working[100], (DrawRecord{"123", "2000101", "507", "1", "2"}));
  EXPECT_EQ(working[102], (DrawRecord{"", "2025001", "508", "", ""}));
  EXPECT_EQ(Bytes("3d.dat"), kept);
  // The entry leaves the working history open, and the reading helper does not close a file it
  // found open, so this still tells what the entry did.
  EXPECT_TRUE(recorddb::IsDatabaseOpen(run_ / "pl3.dat"));
}

TEST_F(HistoryUpkeepTest, RefusedEntryWritesNothing) {
  Prepare(Game::kThreeD, 50);
  const std::vector<DrawRecord> before = Records("pl3.dat");
  // Four digits are refused for 3D. The issue is computed from the 50 draws before the check,
  // which is why it is filled in even though nothing is added.
  const HandEntryResult r = AddByHand({Game::kThreeD, false}, {"5070", "", "", ""});
  EXPECT_FALSE(r.added);
  EXPECT_EQ(r.issue, "2000051") << "the label shows the computed issue nevertheless";
  EXPECT_FALSE(r.notice.empty());
  EXPECT_EQ(Records("pl3.dat"), before);
}

TEST_F(HistoryUpkeepTest, PickFiveEntryGoesIntoBothHistoriesAndReplacesAnEarlierHalfEntry) {
  Prepare(Game::kPickThree, 40);
  const EntryConfig five{Game::kPickThree, true};
  HandEntryResult r = AddByHand(five, {"12345", "", "", ""});
  ASSERT_TRUE(r.added) << Gbk(r.notice);
  // The typed five digits split by file: "pl3.dat" takes the first three, "123", while "pl5.dat"
  // takes all of "12345" under the same issue.
  EXPECT_EQ(Records("pl3.dat").back(), (DrawRecord{"", "2000041", "123", "", ""}));
  EXPECT_EQ(Records("pl5.dat").back(), (DrawRecord{"", "2000041", "12345", "", ""}));
  EXPECT_FALSE(recorddb::IsDatabaseOpen(run_ / "pl5.dat"));

  // A "pl5.dat" one draw ahead of the Pick-3 history (as a run killed
  // between the two left it before the undo record, or a record that could
  // not be settled): typing the draw again replaces it there.
  recorddb::CloseAllDatabases();
  // With the record still there and "p3.dat" unchanged, the coming start would put the 40-draw
  // "pl5.dat" back, and the state this part needs could not be set up.
  fs::remove(run_ / kPickFiveUndoName);
  ASSERT_EQ(make_data::WriteHistoryFromCsv(Csv(41, 5), run_ / "pl5.dat").exit_code, 0);
  // The old working history already holds issue 2000041. Without it the start copies the 40 draws
  // of "p3.dat" again, so the next entry gets 2000041 once more and meets the 41st draw of
  // "pl5.dat".
  DeleteWorkingFiles(run_);
  std::string error;
  ASSERT_TRUE(PrepareWorkingDatabases(control_.Pause(), run_, Game::kPickThree, &error));
  ASSERT_EQ(Records("pl5.dat").size(), 41u);
  r = AddByHand(five, {"67890", "", "", ""});
  ASSERT_TRUE(r.added) << Gbk(r.notice);
  EXPECT_EQ(r.issue, "2000041");
  const std::vector<DrawRecord> pick_five = Records("pl5.dat");
  // Still 41 and not 42: the draw with the same issue was replaced. A second record for that issue
  // would put the two histories out of step.
  ASSERT_EQ(pick_five.size(), 41u);
  EXPECT_EQ(pick_five.back().number, "67890");
  EXPECT_EQ(Records("pl3.dat").back().number, "678");
}

TEST_F(HistoryUpkeepTest, DeletionStopsAtItsFloor) {
  // Both games run through the same steps with two draws above the floor: two take-offs succeed
  // and the third is refused.
  for (const auto& [game, floor] : {std::pair{Game::kThreeD, 3900}, std::pair{Game::kPickThree, 2900}}) {
    SCOPED_TRACE(std::string(config::GameCode(game)));
    recorddb::CloseAllDatabases();
    Prepare(game, floor + 2);
    const EntryConfig config{game, false};
    TakeOffResult r = TakeLastDrawOff(control_.Pause(), run_, config);
    ASSERT_TRUE(r.taken);
    // Floor + 2 draws minus one leaves the record with index `floor` as the last: 2013001 for 3D,
    // 2009201 for Pick-3.
    EXPECT_EQ(r.shown.issue, Issue(floor));
    r = TakeLastDrawOff(control_.Pause(), run_, config);
    ASSERT_TRUE(r.taken);
    EXPECT_EQ(Records("pl3.dat").size(), static_cast<std::size_t>(floor));
    r = TakeLastDrawOff(control_.Pause(), run_, config);
    EXPECT_FALSE(r.taken);
    EXPECT_EQ(Records("pl3.dat").size(), static_cast<std::size_t>(floor));
  }
}

TEST_F(HistoryUpkeepTest, ReturnKeepsOnlyWhenAskedAndRebuildsTheShownFiles) {
  Prepare(Game::kThreeD, 60);
  const auto kept = Bytes("3d.dat");
  ASSERT_TRUE(AddByHand({Game::kThreeD, false}, {"777", "", "", ""}).added);
  // Not kept: the kept history stays, the shown history has the new draw.
  RebuildResult r = RebuildAfterUpdate(control_.Pause(), run_, Game::kThreeD, false);
  ASSERT_TRUE(r.ok) << Gbk(r.error);
  EXPECT_EQ(Bytes("3d.dat"), kept);
  EXPECT_EQ(r.last_issue, "2000061");
  EXPECT_EQ(r.shown_records, 61);
  EXPECT_EQ(recorddb::GetCurrentDatabase().filename(), "03.dat");
  // The candidate pool is made anew from "all.dat", one record for each three-digit number.
  EXPECT_EQ(Records("tj.dat").size(), 1000u);
  // Kept: the kept history holds the draw.
  r = RebuildAfterUpdate(control_.Pause(), run_, Game::kThreeD, true);
  ASSERT_TRUE(r.ok) << Gbk(r.error);
  EXPECT_EQ(Records("3d.dat").size(), 61u);
  EXPECT_EQ(Records("3d.dat").back().number, "777");
  EXPECT_EQ(Records("03.dat").size(), 61u);
}

TEST_F(HistoryUpkeepTest, ReturnWithAWorkingHistoryThatDoesNotOpenSaysSoAndKeepsNothing) {
  Prepare(Game::kThreeD, 30);
  const auto kept = Bytes("3d.dat");
  // The file must be closed first so that the rebuild has to open the damaged one from the disk.
  recorddb::CloseAllDatabases();
  ASSERT_TRUE(fileio::WriteFileAtomically(run_ / "pl3.dat", "garbage"));
  const RebuildResult r = RebuildAfterUpdate(control_.Pause(), run_, Game::kThreeD, true);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failed_step, RebuildStep::kOpenWorkingHistory);
  // Keeping was asked for, but the working history is opened before the kept file is replaced, so
  // an unreadable one can never overwrite it.
  EXPECT_EQ(Bytes("3d.dat"), kept);
}

// A kept history that cannot be replaced: said so, and the tables still get
// the data of this run.
TEST_F(HistoryUpkeepTest, ReturnThatCannotKeepSaysSoAndStillRebuildsTheShownHistory) {
  Prepare(Game::kThreeD, 30);
  ASSERT_TRUE(AddByHand({Game::kThreeD, false}, {"777", "", "", ""}).added);
  // A non-empty directory under the kept file's name cannot be replaced by a file, so the keep
  // step fails while reading and writing the other files still works.
  fs::remove(run_ / "3d.dat");
  fs::create_directories(run_ / "3d.dat" / "x");
  const RebuildResult r = RebuildAfterUpdate(control_.Pause(), run_, Game::kThreeD, true);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failed_step, RebuildStep::kKeepHistory);
  EXPECT_NE(r.error.find("3d.dat"), std::string::npos) << Gbk(r.error);
  // The result is a failure and yet carries a count: 30 draws plus the entry. Callers must not
  // take a failed step at the keep as a sign that "03.dat" was not rebuilt.
  EXPECT_EQ(r.shown_records, 31);
  EXPECT_EQ(recorddb::GetCurrentDatabase().filename(), "03.dat");
  EXPECT_TRUE(fs::is_directory(run_ / "3d.dat" / "x"));
}

TEST_F(HistoryUpkeepTest, HistoryOptionsReshapeTheWorkingHistoryAndSayWhetherTheyDid) {
  Prepare(Game::kThreeD, 20);
  const auto kept = Bytes("3d.dat");
  const std::vector<DrawRecord> history = Records("3d.dat");
  // The counts follow from the made-up data: every draw has a test number, so merging doubles 20
  // to 40. Even indexes are on machine 1 with ball 2 and odd ones on machine 2 with ball 1, so
  // either choice leaves 10. Ticking both machines takes everything and does not count as a
  // reshape.
  struct Case {
    HistoryOptions3d options;
    std::size_t records;
    bool reshaped;
  } cases[] = {
      {{}, 20, false},
      {{.merge_test_numbers = true}, 40, true},
      {{.test_numbers_only = true}, 20, true},
      {{.machine_1 = true}, 10, true},
      {{.machine_2 = true, .ball_1 = true}, 10, true},
      {{.machine_1 = true, .machine_2 = true}, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    // Starts as the opposite of the expected value, so a rebuild that never writes the flag fails
    // the check.
    bool reshaped = !c.reshaped;
    const RebuildResult r = RebuildWithHistoryOptions(control_.Pause(), run_, c.options, &reshaped);
    ASSERT_TRUE(r.ok) << Gbk(r.error);
    EXPECT_EQ(reshaped, c.reshaped);
    EXPECT_EQ(r.shown_records, static_cast<int>(c.records));
    EXPECT_EQ(Records("pl3.dat").size(), c.records);
    EXPECT_EQ(recorddb::GetCurrentDatabase().filename(), "03.dat");
    EXPECT_EQ(Bytes("3d.dat"), kept);
  }
  // "只看试机号": field 3 holds the test number.
  bool reshaped = false;
  ASSERT_TRUE(RebuildWithHistoryOptions(control_.Pause(), run_, {.test_numbers_only = true}, &reshaped).ok);
  const std::vector<DrawRecord> shown = Records("03.dat");
  for (std::size_t i = 0; i < history.size(); ++i) EXPECT_EQ(shown[i].number, history[i].test_number);

  // A choice that takes no draw changes nothing.
  const auto working = Bytes("pl3.dat");
  recorddb::CloseAllDatabases();
  // The one draw records no machine, and a draw without one is not taken once a single machine is
  // ticked, so the choice comes out empty.
  ASSERT_TRUE(make_data::WriteHistoryFromCsv("issue,number\n2024001,123\n", run_ / "3d.dat").exit_code == 0);
  const RebuildResult r = RebuildWithHistoryOptions(control_.Pause(), run_, {.machine_1 = true}, &reshaped);
  EXPECT_EQ(r.failed_step, RebuildStep::kNothingChosen);
  EXPECT_EQ(Bytes("pl3.dat"), working);
  // Everything was closed before the refused rebuild, so it must have opened "03.dat" itself: the
  // shown history is usable after a refusal too.
  EXPECT_EQ(recorddb::GetCurrentDatabase().filename(), "03.dat");
}

TEST_F(HistoryUpkeepTest, PickThreeSourcesDeriveFromThePickFiveHistory) {
  Prepare(Game::kPickThree, 15);
  const std::vector<DrawRecord> five = Records("pl5.dat");
  bool reshaped = false;
  RebuildResult r = RebuildWithPickThreeSource(control_.Pause(), run_, PickThreeSource::k125, &reshaped);
  ASSERT_TRUE(r.ok) << Gbk(r.error);
  EXPECT_TRUE(reshaped);
  const std::vector<DrawRecord> shown = Records("03.dat");
  ASSERT_EQ(shown.size(), five.size());
  for (std::size_t i = 0; i < five.size(); ++i) {
    // k125 takes the characters at 0, 1 and 4, so "12345" would show "125". Test number, machine
    // and ball stay empty.
    EXPECT_EQ(shown[i], (DrawRecord{"", five[i].issue, five[i].number.substr(0, 2) + five[i].number[4], "", ""}));
  }
  r = RebuildWithPickThreeSource(control_.Pause(), run_, PickThreeSource::kKept, &reshaped);
  ASSERT_TRUE(r.ok);
  // The flag goes from true back to false here: the kept history as source makes the working
  // history an unchanged copy again, which may then be kept.
  EXPECT_FALSE(reshaped);
  EXPECT_EQ(Records("03.dat"), Records("p3.dat"));
}

// A rebuild from a kept history takes it only when it passes its game's
// check: one of another kind is named, the shown history and every kept
// file stay as they were.
TEST_F(HistoryUpkeepTest, RebuildsRefuseAKeptHistoryOfAnotherKind) {
  // Each row spoils the one kept file its rebuild reads, so the three sources are checked
  // separately.
  const struct {
    const char* what;
    const char* spoiled;  // the kept file given the numbers of "all.dat"
    std::function<RebuildResult(bool*)> rebuild;
  } cases[] = {
      {"machines and balls", "3d.dat",
       [&](bool* reshaped) { return RebuildWithHistoryOptions(control_.Pause(), run_, {.machine_1 = true}, reshaped); }},
      {"the kept Pick-3 history", "p3.dat",
       [&](bool* reshaped) {
         return RebuildWithPickThreeSource(control_.Pause(), run_, PickThreeSource::kKept, reshaped);
       }},
      {"a Pick-3 from the Pick-5 history", "pl5.dat",
       [&](bool* reshaped) {
         return RebuildWithPickThreeSource(control_.Pause(), run_, PickThreeSource::kMiddle, reshaped);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.spoiled == std::string("3d.dat") ? Game::kThreeD : Game::kPickThree, 20);
    // Spoiled only after the start has prepared the working files from a good history; otherwise
    // the start would meet the wrong file, not the rebuild.
    ASSERT_TRUE(fileio::CopyFileReplacing(run_ / "all.dat", run_ / c.spoiled));
    const std::vector<DrawRecord> shown = Records("03.dat");
    std::map<std::string, std::optional<std::string>> kept;
    // Taken after the spoiling, so the wrong file itself must also be left as it is and not
    // repaired or removed.
    for (const char* name : {"3d.dat", "p3.dat", "pl5.dat"}) kept[name] = Bytes(name);
    bool reshaped = false;
    const RebuildResult r = c.rebuild(&reshaped);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failed_step, RebuildStep::kReadSource);
    EXPECT_EQ(Gbk(r.error), Gbk("数据文件 " + std::string(c.spoiled) +
                                " 不是本游戏的开奖数据（历史数据缺少字段“试机号”），程序没有使用它"));
    EXPECT_EQ(Records("03.dat"), shown);
    for (const auto& [name, bytes] : kept) EXPECT_EQ(Bytes(name), bytes) << name;
    recorddb::CloseAllDatabases();
  }
}

TEST_F(HistoryUpkeepTest, RestoringTheKeptHistoryUndoesAReshape) {
  Prepare(Game::kThreeD, 25);
  bool reshaped = false;
  // Merging turns the 25 draws into 50 in "pl3.dat"; the restore has to bring back exactly the 25
  // of the kept file.
  ASSERT_TRUE(RebuildWithHistoryOptions(control_.Pause(), run_, {.merge_test_numbers = true}, &reshaped).ok);
  ASSERT_TRUE(RestoreWorkingHistory(control_.Pause(), run_, Game::kThreeD));
  EXPECT_EQ(Records("pl3.dat"), Records("3d.dat"));
  EXPECT_EQ(recorddb::GetCurrentDatabase().filename(), "pl3.dat");
}

// The start tells a pick-five change that "p3.dat" took from one it did
// not: the first is left, the second undone, both files agree afterwards.
TEST_F(HistoryUpkeepTest, TheStartSettlesAPickFiveChangeLeftBetweenTheTwoKeptHistories) {
  const EntryConfig five{Game::kPickThree, true};
  struct Case {
    std::string_view name;
    bool kept;     // "返回" wrote "p3.dat" before the run ended
    bool damaged;  // the record does not read whole
    SettleOutcome outcome;
  } cases[] = {
      {"not kept", false, false, SettleOutcome::kRolledBack},
      {"kept, record left", true, false, SettleOutcome::kAlreadyKept},
      {"damaged record", false, true, SettleOutcome::kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorddb::CloseAllDatabases();
    // The steps include a take-off, which is refused at the floor or below, so the history needs a
    // few draws above it.
    Prepare(Game::kPickThree, DeletionFloor(Game::kPickThree) + 5);
    const auto five_before = Bytes("pl5.dat");
    ASSERT_TRUE(AddByHand(five, {"11111", "", "", ""}).added);
    ASSERT_TRUE(TakeLastDrawOff(control_.Pause(), run_, five).taken);  // the record stays the first one
    // Three changes in a row with a single record. Rolling back must reach the state before the
    // first of them, so a record rewritten by a later change would show up as a wrong "pl5.dat".
    ASSERT_TRUE(AddByHand(five, {"22222", "", "", ""}).added);
    auto record = Bytes(kPickFiveUndoName);
    ASSERT_TRUE(record);
    // Keeping replaces "p3.dat" and removes the record. The bytes saved above are written back
    // further down, which gives the state of a run that ended between those two steps.
    if (c.kept) {
      ASSERT_TRUE(KeepWorkingHistory(control_.Pause(), run_, Game::kPickThree));
      EXPECT_FALSE(fs::exists(run_ / kPickFiveUndoName)) << "keeping makes it stale";
    }
    // One flipped bit at the end is enough: the record must be seen as damaged and dropped, not
    // used to overwrite "pl5.dat".
    if (c.damaged) record->back() ^= 1;
    const auto five_changed = Bytes("pl5.dat");
    recorddb::CloseAllDatabases();
    ASSERT_TRUE(fileio::WriteFileAtomically(run_ / kPickFiveUndoName, *record));
    EXPECT_EQ(SettleInterruptedHandChange(run_), c.outcome);
    EXPECT_FALSE(fs::exists(run_ / kPickFiveUndoName));
    // Only the rollback changes the file. For a kept change or a damaged record "pl5.dat" stays
    // with the added draw.
    EXPECT_EQ(Bytes("pl5.dat"), c.outcome == SettleOutcome::kRolledBack ? five_before : five_changed);
    EXPECT_EQ(SettleInterruptedHandChange(run_), SettleOutcome::kNothingPending);
  }
  // A "p3.dat" that does not read decides nothing: the record waits.
  recorddb::CloseAllDatabases();
  Prepare(Game::kPickThree, 30);
  ASSERT_TRUE(AddByHand(five, {"33333", "", "", ""}).added);
  recorddb::CloseAllDatabases();
  const auto five_changed = Bytes("pl5.dat");
  // Without a readable "p3.dat" its digest cannot be compared, so it is unknown whether the change
  // was kept. Dropping the record here would lose the only way back, as the rollback after the
  // file's return shows.
  fs::rename(run_ / "p3.dat", run_ / "p3.away");
  EXPECT_EQ(SettleInterruptedHandChange(run_), SettleOutcome::kFailed);
  EXPECT_TRUE(fs::exists(run_ / kPickFiveUndoName));
  EXPECT_EQ(Bytes("pl5.dat"), five_changed);
  fs::rename(run_ / "p3.away", run_ / "p3.dat");
  EXPECT_EQ(SettleInterruptedHandChange(run_), SettleOutcome::kRolledBack);

  // A record of an earlier "p3.dat" (its going after "返回" failed) is no
  // undo of the next change: that one writes a fresh record.
  Prepare(Game::kPickThree, 30);
  ASSERT_TRUE(AddByHand(five, {"44444", "", "", ""}).added);
  const auto stale = Bytes(kPickFiveUndoName);
  ASSERT_TRUE(RebuildAfterUpdate(control_.Pause(), run_, Game::kPickThree, true).ok);
  const auto five_kept = Bytes("pl5.dat");
  // This record goes with the "p3.dat" from before the keep. If the next entry left it in place,
  // the start would find a differing digest, take the entry for kept and leave "55555" in
  // "pl5.dat" alone.
  ASSERT_TRUE(fileio::WriteFileAtomically(run_ / kPickFiveUndoName, *stale));
  ASSERT_TRUE(AddByHand(five, {"55555", "", "", ""}).added);
  recorddb::CloseAllDatabases();
  EXPECT_EQ(SettleInterruptedHandChange(run_), SettleOutcome::kRolledBack);
  // The fresh record holds the history with "44444" already kept, so the rollback drops only
  // "55555".
  EXPECT_EQ(Bytes("pl5.dat"), five_kept);
}

#ifndef _WIN32
// A process killed at each step of a hand change (a draw added or taken
// off) and of the "返回" that keeps it (the start that prepares the working
// files, the change, the time between the change and "返回", the rebuild),
// at several moments within the step: the next start finds the kept
// histories as before or fully changed, never one without the other, and
// works from them.
TEST_F(HistoryUpkeepTest, AProcessKilledDuringAHandChangeOrItsReturnLosesNothing) {
  struct Config {
    EntryConfig entry;
    std::string_view kept_file;
    std::string number;
  };
  // The pick-five configuration changes "pl5.dat" with the entry and the
  // Pick-3 history at "返回": a kill in between is the case to catch.
  for (const Config& c : {Config{{Game::kThreeD, false}, "3d.dat", "505"}, Config{{Game::kPickThree, true}, "p3.dat", "50512"}}) {
    for (const bool take_off : {false, true}) {
      SCOPED_TRACE(std::string(config::GameCode(c.entry.game)) + (take_off ? " take-off" : " entry"));
      recorddb::CloseAllDatabases();
      // Well above both floors, so that the take-off round is allowed as well.
      Prepare(c.entry.game, 8000);
      const std::vector<DrawRecord> before = Records(c.kept_file), five_before = Records("pl5.dat");
      // The expected end state is built by hand from the records, not by the routines under test.
      // In the 3D rounds "pl5.dat" has the same state before and after, so any change to it fails.
      std::vector<DrawRecord> after = before, five_after = five_before;
      if (take_off) {
        after.pop_back();
        if (c.entry.pick_five) five_after.pop_back();
      } else {
        const std::string issue = stats::NextIssueNumber(before.back().issue, 2000);
        // "50512" gives "505" for the Pick-3 file, and the 3D number "505" is unchanged by the
        // cut.
        after.push_back({"", issue, c.number.substr(0, 3), "", ""});
        if (c.entry.pick_five) five_after.push_back({"", issue, c.number, "", ""});
      }
      recorddb::CloseAllDatabases();
      const auto kept_bytes = Bytes(c.kept_file), five_bytes = Bytes("pl5.dat");
      // Restores the kept files byte for byte, so every kill starts from the same state. A failed
      // ASSERT inside only leaves the lambda.
      const auto put_back = [&] {
        recorddb::CloseAllDatabases();
        ASSERT_TRUE(fileio::WriteFileAtomically(run_ / c.kept_file, *kept_bytes));
        ASSERT_TRUE(fileio::WriteFileAtomically(run_ / "pl5.dat", *five_bytes));
      };
      const auto change = [&](const stats::WorkerPause& pause) {
        return take_off ? TakeLastDrawOff(pause, run_, c.entry).taken
                        : AddDrawByHand(pause, run_, c.entry, {c.number, "", "", ""}, 2000).added;
      };
      int kept_new = 0, kills = 0;
      // The letters are the marks the child sends on entering a step: 's' preparing the working
      // files, 'c' the change, 'h' the wait after it, 'r' the rebuild that keeps it. With 6, 6, 1
      // and 8 delays that makes 21 kills for each combination of game and change.
      for (char step : {'s', 'c', 'h', 'r'}) {
        // Between the change and "返回" the child waits: one kill is enough.
        // The rebuild writes four files: its kills reach further.
        const std::vector<int> delays = step == 'h' ? std::vector<int>{0}
                                        : step == 'r'
                                            ? std::vector<int>{0, 2000, 8000, 20000, 40000, 70000, 110000, 300000}
                                            : std::vector<int>{0, 300, 1500, 5000, 12000, 30000};
        for (int delay_us : delays) {
          SCOPED_TRACE(std::string(1, step) + " " + std::to_string(delay_us));
          int pipe_ends[2];
          ASSERT_EQ(pipe(pipe_ends), 0);
          const pid_t child = fork();
          ASSERT_GE(child, 0);
          // The child leaves only through _exit or the kill, so it never runs the destructors or
          // exit handlers it shares by copy with the parent, such as the one of the temporary
          // folder.
          if (child == 0) {
            close(pipe_ends[0]);
            // One byte is sent before each step begins, so the parent's delay counts from the
            // step's start. The exit codes 2 to 5 tell which call failed.
            const auto mark = [&](char m) {
              if (write(pipe_ends[1], &m, 1) != 1) _exit(2);
            };
            stats::WorkerControl control;
            std::string error;
            mark('s');
            DeleteWorkingFiles(run_);
            if (!PrepareWorkingDatabases(control.Pause(), run_, c.entry.game, &error)) _exit(3);
            mark('c');
            if (!change(control.Pause())) _exit(4);
            mark('h');
            // Only a kill aimed at this step stops here; for 'r' the child must go on into the
            // rebuild.
            if (step == 'h') {
              for (;;) pause();
            }
            mark('r');
            if (!RebuildAfterUpdate(control.Pause(), run_, c.entry.game, true).ok) _exit(5);
            mark('d');
            // Staying alive after the last step lets a late kill still end the child by signal, so
            // a long delay is not mistaken for a child that failed.
            for (;;) pause();
          }
          // The parent must drop its own write end: otherwise a child that ends early would leave
          // the read below waiting forever instead of returning 0 and failing the test.
          close(pipe_ends[1]);
          // Marks of earlier steps are read and passed over until the wanted one arrives.
          for (char seen = 0; seen != step;) ASSERT_EQ(read(pipe_ends[0], &seen, 1), 1);
          usleep(static_cast<useconds_t>(delay_us));
          ASSERT_EQ(kill(child, SIGKILL), 0);
          close(pipe_ends[0]);
          int status = 0;
          ASSERT_EQ(waitpid(child, &status, 0), child);
          // A child that ended by itself was not interrupted at all, so the round would prove
          // nothing; its exit code names the failing call.
          ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);
          ++kills;

          // Read before the next start runs, so this checks the kept file as the kill left it:
          // whole, with the old or the new content. The pair with "pl5.dat" may still disagree at
          // this point.
          const std::vector<DrawRecord> kept = Records(c.kept_file);
          EXPECT_TRUE(kept == before || kept == after) << kept.size();
          // The next start settles the two kept histories and works from
          // them; the change made again is kept whole.
          DeleteWorkingFiles(run_);
          std::string error;
          ASSERT_TRUE(PrepareWorkingDatabases(control_.Pause(), run_, c.entry.game, &error)) << Gbk(error);
          EXPECT_EQ(Records("03.dat"), kept);
          const std::vector<DrawRecord> five = Records("pl5.dat");
          // After the start the two histories must belong together; an old Pick-3 file beside a
          // new "pl5.dat", or the reverse, fails here.
          EXPECT_TRUE((kept == before && five == five_before) || (kept == after && five == five_after))
              << "kept " << kept.size() << ", 排列5 " << five.size();
          kept_new += kept == after;
          // A lost change is made again and kept, a kept one is not repeated, since that would add
          // or remove a second draw. Both ways must end in the same records.
          if (kept == before) {
            ASSERT_TRUE(change(control_.Pause()));
            ASSERT_TRUE(RebuildAfterUpdate(control_.Pause(), run_, c.entry.game, true).ok);
          }
          EXPECT_EQ(Records(c.kept_file), after);
          EXPECT_EQ(Records("pl5.dat"), five_after);
          put_back();
        }
      }
      // Where a kill lands depends on the speed of the machine, so the number is only printed and
      // nothing is asserted about it. A count of zero or of all kills hints that the delays no
      // longer reach both sides of the replacement.
      std::cout << "[ log      ] " << config::GameCode(c.entry.game) << (take_off ? " take-off" : " entry")
                << ": kills that found the change kept: " << kept_new << " of " << kills << "\n";
    }
  }
}
#endif

}  // namespace
}  // namespace shell
