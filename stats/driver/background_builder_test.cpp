#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "stats/driver/driver_test_support.hpp"
#include "stats/driver/table_driver.hpp"

namespace stats::driver_test {
namespace {

// One tick, and the worker it started run to its end: the stage the
// worker left and the timer period.
struct Step {
  int stage;
  int period;
  friend bool operator==(const Step&, const Step&) = default;
};
void PrintTo(const Step& s, std::ostream* os) { *os << "{" << s.stage << ", " << s.period << "}"; }

class BackgroundBuilder : public DriverTest {
 protected:
  Step Tick() {
    driver().OnTableTimerTick();
    WaitForWorker(driver());
    return {driver().TableBuildStage(), timer_.Period()};
  }
  // Ticks until the builder ends; the tables it was started for.
  std::vector<int> RunToTheEnd() {
    std::vector<int> visited;
    for (int guard = 0; guard < 100; ++guard) {
      const int before = driver().TableBuildStage();
      const Step after = Tick();
      if (after == Step{0, 0}) break;
      visited.push_back(before == 0 ? 1 : before);
      EXPECT_EQ(after.stage, visited.back() + 1);
    }
    return visited;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
  }
};

TEST_F(BackgroundBuilder, BuildsInTableOrderPassingOverCachedDisabledAndMissingTables) {
  dispatch_.SetRoutines(1, kHundredsTable);
  dispatch_.SetRoutines(2, kHundredsTable);
  dispatch_.SetRoutines(3, kHundredsTable);
  dispatch_.SetRoutines(5, kHundredsTable);  // table 4 has no routines yet
  Start(Edition::kTavrin, 40);
  driver().SetShownDrawCount(30);
  driver().SetAcceleratorChecked(true);
  ASSERT_TRUE(fileio::WriteFileAtomically(CacheFile(0, 2), "cached"));
  menu_.SetItemDisabled(0, 2, true);  // table 3

  EXPECT_EQ(Tick(), (Step{2, kBuiltPeriodMilliseconds}));  // 0 -> 1: built
  EXPECT_TRUE(Exists(CacheFile(0, 1)));
  EXPECT_EQ(progress_.position_, 2);
  EXPECT_EQ(progress_.maximum_, 40);
  EXPECT_EQ(Tick(), (Step{3, kPassOverPeriodMilliseconds}));  // cached
  EXPECT_EQ(*fileio::ReadWholeFile(CacheFile(0, 2)), "cached");
  EXPECT_EQ(Tick(), (Step{4, kPassOverPeriodMilliseconds}));  // disabled
  EXPECT_EQ(Tick(), (Step{5, kPassOverPeriodMilliseconds}));  // no routines: no bare frame
  EXPECT_EQ(Tick(), (Step{6, kBuiltPeriodMilliseconds}));
  EXPECT_FALSE(Exists(CacheFile(0, 3)));
  EXPECT_FALSE(Exists(CacheFile(0, 4)));
  EXPECT_TRUE(Exists(CacheFile(0, 5)));
  EXPECT_EQ(g_header_calls, 2);

  // The worker built into its own grid: the table it saved is the one
  // the driver holds, with the shown window the UI set.
  grid::GridModel saved;
  ASSERT_EQ(saved.LoadFromFile(CacheFile(0, 5)), grid::CacheLoadResult::kLoaded);
  EXPECT_TRUE(saved == driver().BuildGrid());
  EXPECT_EQ(saved.RowCount(), 2 + 30 + 8);
  EXPECT_EQ(driver().FirstShownRecord(), 11);
}

TEST_F(BackgroundBuilder, EachEditionCoversItsTables) {
  struct Case {
    Edition edition;
    std::vector<int> visited;
  };
  const Case cases[] = {{Edition::kZorbin, Range(1, 28)}, {Edition::kTavrin, Range(1, 41)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EditionWord(c.edition));
    Start(c.edition, 10);
    driver().SetAcceleratorChecked(true);
    timer_.SetPeriod(kAcceleratorPeriodMilliseconds);
    EXPECT_EQ(RunToTheEnd(), c.visited);
    // Past the last table the timer is off and the stage back at 0.
    EXPECT_EQ(timer_.Period(), 0);
    EXPECT_EQ(driver().TableBuildStage(), 0);
    TearDown();
  }
  EXPECT_EQ(BuilderProgressMaximum(Edition::kZorbin), 28);
}

TEST_F(BackgroundBuilder, EndsAfterTheLastTableOfTheEdition) {
  // Table 28 is retitled: it needs the columns of its own header.
  dispatch_.SetRoutines(28, StandardTableDispatch().FindByNumber(28)->routines);
  dispatch_.SetRoutines(41, kHundredsTable);
  struct Case {
    Edition edition;
    int last;
  };
  for (const Case& c : {Case{Edition::kZorbin, 28}, Case{Edition::kTavrin, 41}}) {
    SCOPED_TRACE(EditionWord(c.edition));
    Start(c.edition, 10);
    driver().SetAcceleratorChecked(true);
    driver().SetTableBuildStage(c.last);
    EXPECT_EQ(Tick(), (Step{c.last + 1, kBuiltPeriodMilliseconds}));
    EXPECT_TRUE(Exists(CacheFile(c.last == 41 ? 4 : 3, c.last)));
    EXPECT_EQ(Tick(), (Step{0, 0}));
    EXPECT_EQ(driver().GetWorkerThreadState(), ThreadState::kEnded);  // no new worker
    TearDown();
  }
}

TEST_F(BackgroundBuilder, TavrinBuildsOnlyWhileTheAcceleratorIsChecked) {
  dispatch_.SetRoutines(1, kHundredsTable);
  Start(Edition::kTavrin, 10);
  timer_.SetPeriod(kAcceleratorPeriodMilliseconds);
  driver().SetTableBuildStage(3);
  EXPECT_EQ(Tick(), (Step{0, 0}));
  EXPECT_EQ(driver().GetWorkerThreadState(), ThreadState::kUnknown);

  // A table built on request re-arms the builder only while it is checked.
  EXPECT_EQ(driver().BuildStatisticsTable(1), TableBuildOutcome::kSaved);
  EXPECT_EQ(timer_.Period(), 0);
  driver().SetAcceleratorChecked(true);
  fs::remove(CacheFile(0, 1));
  EXPECT_EQ(driver().BuildStatisticsTable(1), TableBuildOutcome::kSaved);
  EXPECT_EQ(timer_.Period(), kBuiltPeriodMilliseconds);
}

TEST_F(BackgroundBuilder, StoppedBuildLeavesNoFileAndTheTimerOff) {
  dispatch_.SetRoutines(1, kStoppableTable);
  Start(Edition::kZorbin, 10);
  driver().OnTableTimerTick();
  while (!g_working) SleepMilliseconds(1);
  EXPECT_EQ(driver().TableBuildStage(), 1);
  // Ticks meanwhile start nothing; a click on this very table is ignored.
  driver().OnTableTimerTick();
  grid::GridModel shown;
  EXPECT_EQ(driver().OnTableMenuItemClicked(0, 0, shown).result, ShowResult::kIgnored);
  EXPECT_EQ(menu_.ItemIcon(0, 0), menu::kNoIcon);

  // A tick that the wait lets run finds the flag raised and the timer off.
  int pumped = 0;
  driver().SetEventPump([&] {
    ++pumped;
    driver().OnTableTimerTick();
  });
  EXPECT_TRUE(driver().StopTableWorker());
  EXPECT_GE(pumped, 1);
  EXPECT_EQ(driver().GetWorkerThreadState(), ThreadState::kEnded);
  EXPECT_FALSE(Exists(CacheFile(0, 1)));
  EXPECT_EQ(timer_.Period(), 0);
  EXPECT_EQ(driver().TableBuildStage(), 0);
  EXPECT_FALSE(driver().StopTableBuild());
}

TEST_F(BackgroundBuilder, AcceleratorClick) {
  dispatch_.SetRoutines(1, kStoppableTable);
  Start(Edition::kTavrin, 10);
  driver().SetTableBuildStage(4);

  // Within one second of a table display the click is taken back.
  grid::GridModel shown;
  ASSERT_EQ(driver().OnTableMenuItemClicked(0, 3, shown).result, ShowResult::kBuilt);
  ASSERT_EQ(driver().LastTableShownTime(), now_);
  now_ += 999;
  EXPECT_FALSE(driver().OnTableAcceleratorClicked(true));
  EXPECT_FALSE(driver().AcceleratorChecked());
  EXPECT_EQ(driver().LastTableShownTime(), now_);  // the undone click counts as the last
  now_ += 999;
  EXPECT_FALSE(driver().OnTableAcceleratorClicked(true));

  now_ += 1000;
  EXPECT_TRUE(driver().OnTableAcceleratorClicked(true));
  EXPECT_TRUE(driver().AcceleratorChecked());
  EXPECT_EQ(timer_.Period(), kAcceleratorPeriodMilliseconds);
  EXPECT_EQ(progress_.visible_, 1);
  EXPECT_EQ(driver().TableBuildStage(), 0);

  // Unchecking while a table is in work stops it without saving it.
  driver().OnTableTimerTick();
  while (!g_working) SleepMilliseconds(1);
  EXPECT_FALSE(driver().OnTableAcceleratorClicked(false));
  EXPECT_EQ(driver().GetWorkerThreadState(), ThreadState::kEnded);
  EXPECT_FALSE(Exists(CacheFile(0, 1)));
  EXPECT_EQ(timer_.Period(), 0);
  EXPECT_EQ(progress_.visible_, 0);
  EXPECT_EQ(driver().TableBuildStage(), 0);
}

}  // namespace
}  // namespace stats::driver_test
