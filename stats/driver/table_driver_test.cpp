#include "stats/driver/table_driver.hpp"

#include <gtest/gtest.h>

#include "platform/fileio/fileio.hpp"
#include "platform/settings/settings.hpp"
#include "platform/text/gbk_print.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/driver/driver_test_support.hpp"

namespace stats::driver_test {
namespace {

using text::Gbk;

// Row count of a finished table: the header rows, the draw rows and eight
// summary rows (the ninth is deleted when the layout is finished).
int FinishedRows(int draw_rows) { return 2 + draw_rows + 8; }

// A grid that stands for the table shown before the request.
grid::GridModel PreviousTable() {
  grid::GridModel g;
  g.SetRowCount(3);
  g.SetColumnCount(3);
  g.WriteCell(0, 0, "previous");
  return g;
}

class TableDriverTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    dispatch_.SetRoutines(1, kHundredsTable);  // 3 fixed columns, 5 extra rows
    dispatch_.SetRoutines(5, kHundredsTable);  // 2 fixed columns
    dispatch_.SetRoutines(29, kHundredsTable);
    dispatch_.SetRoutines(32, kHundredsTable);
  }
  ShowOutcome Show(int group, int item, const ShowRequest& request = {}) {
    return driver().OnTableMenuItemClicked(group, item, shown_, request);
  }
  grid::GridModel shown_ = PreviousTable();
};

// A header that writes the stage-1 criterion it was handed over its frame.
void CriterionHeader(TableContext& t) {
  HundredsHeader(t);
  t.grid->WriteCell(0, 0, t.filter_choices.criterion1);
}

TEST_F(TableDriverTest, EveryBuildGetsTheFilterChoicesSetWhileTheWorkerWasPaused) {
  dispatch_.SetRoutines(5, TableRoutines{CriterionHeader, HundredsRows, HundredsStatistics});
  Start(Edition::kTavrin, 20);
  EXPECT_EQ(driver().FilterChoices().criterion1, "");
  {
    auto pause = driver().PauseWorker();
    EXPECT_TRUE(driver().WorkerPaused());
    FilterChoicesSnapshot choices;
    choices.criterion1 = "span";
    driver().SetFilterChoices(pause, choices);
  }
  EXPECT_FALSE(driver().WorkerPaused());
  ASSERT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kSaved);
  EXPECT_EQ(driver().BuildGrid().ReadCell(0, 0), "span");
  // The worker builds with the same copy.
  fs::remove(CacheFile(0, 5));
  driver().TableWorkerThreadEntry(5);
  EXPECT_EQ(driver().BuildGrid().ReadCell(0, 0), "span");
}

// A header that writes what it was handed of the class inputs over its
// frame: the shape of "193" in class A and the stage-1 criterion.
void ClassInputsHeader(TableContext& t) {
  HundredsHeader(t);
  t.grid->WriteCell(0, 0, std::string(GetCustomClassAShape(t.digit_classes, "193")) + "|" + t.stage1.criterion);
}

TEST_F(TableDriverTest, EveryBuildGetsTheClassInputsInForceAndANewOneClearsTheClassTables) {
  dispatch_.SetRoutines(32, TableRoutines{ClassInputsHeader, HundredsRows, HundredsStatistics});
  Start(Edition::kTavrin, 20);
  const auto set = [&](std::string_view class_a, std::string criterion) {
    DigitClasses classes;
    classes.SetCustomDigitClasses(class_a, kDefaultCustomClassB, kDefaultCustomClassC);
    const WorkerPause pause = driver().PauseWorker();
    const bool classes_set = driver().SetDigitClasses(pause, std::move(classes));
    return driver().SetStage1Choice(pause, Stage1Choice{std::move(criterion), "2:1", false}) && classes_set;
  };
  const auto cell = [&] { return Gbk(driver().BuildGrid().ReadCell(0, 0)); };

  ASSERT_TRUE(set(kDefaultCustomClassA, "奇偶比例"));
  ASSERT_EQ(driver().BuildStatisticsTable(32), TableBuildOutcome::kSaved);
  EXPECT_EQ(cell(), Gbk("眯笑笑|奇偶比例"));
  ASSERT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kSaved);

  // The same inputs again keep every cached table.
  ASSERT_TRUE(set(kDefaultCustomClassA, "奇偶比例"));
  EXPECT_TRUE(Exists(CacheFile(4, 32)));
  // So does another transform group number, which no table reads; the
  // driver keeps it for the transform controls all the same.
  {
    DigitClasses numbered = driver().GetDigitClasses();
    numbered.SetTransformGroupNumber(7);
    const WorkerPause pause = driver().PauseWorker();
    ASSERT_TRUE(driver().SetDigitClasses(pause, std::move(numbered)));
  }
  EXPECT_EQ(driver().GetDigitClasses().TransformGroupNumber(), 7);
  EXPECT_TRUE(Exists(CacheFile(4, 32)));

  // New classes: the class tables' cache goes, the other tables' stays,
  // and the next build, on either thread, reads the new ones only.
  ASSERT_TRUE(set("1 9", "奇偶比例"));
  EXPECT_FALSE(Exists(CacheFile(4, 32)));
  EXPECT_TRUE(Exists(CacheFile(0, 5)));
  ASSERT_EQ(driver().BuildStatisticsTable(32), TableBuildOutcome::kSaved);
  EXPECT_EQ(cell(), Gbk("笑笑眯|奇偶比例"));
  fs::remove(CacheFile(4, 32));
  driver().TableWorkerThreadEntry(32);
  EXPECT_EQ(cell(), Gbk("笑笑眯|奇偶比例"));

  // A new stage-1 choice clears them too.
  ASSERT_TRUE(Exists(CacheFile(4, 32)));
  ASSERT_TRUE(set("1 9", "大小比例"));
  EXPECT_FALSE(Exists(CacheFile(4, 32)));
  ASSERT_EQ(driver().BuildStatisticsTable(32), TableBuildOutcome::kSaved);
  EXPECT_EQ(cell(), Gbk("笑笑眯|大小比例"));
}

TEST_F(TableDriverTest, ATickTheBuildLetsRunStartsNoWorkerOnItsData) {
  Start(Edition::kZorbin, 20);
  ShowRequest request;
  bool paused = false;
  ThreadState during = ThreadState::kRunning;
  request.building = [&](bool on) {
    if (on) return;
    // The window lets its events run here, the builder's tick among them.
    paused = driver().WorkerPaused();
    driver().OnTableTimerTick();
    during = driver().GetWorkerThreadState();
  };
  EXPECT_EQ(Show(0, 4, request).result, ShowResult::kBuilt);
  EXPECT_TRUE(paused);
  EXPECT_EQ(during, ThreadState::kUnknown) << "a worker started while the table was in work";
  // Once the table is shown the builder goes on.
  EXPECT_FALSE(driver().WorkerPaused());
  driver().OnTableTimerTick();
  EXPECT_NE(driver().GetWorkerThreadState(), ThreadState::kUnknown);
  EXPECT_TRUE(driver().StopTableWorker());
}

TEST_F(TableDriverTest, BuildsTheTableThroughItsRoutinesAndShowsItFromItsCacheFile) {
  Start(Edition::kTavrin, 80);
  driver().SetRequestedDrawCount(30);
  const ShowOutcome out = Show(0, 4);  // "二分类表", table 5
  EXPECT_EQ(out.result, ShowResult::kBuilt);
  EXPECT_EQ(out.build, TableBuildOutcome::kSaved);
  EXPECT_EQ(out.table_number, 5);
  EXPECT_EQ(out.draw_count_text, "30");
  EXPECT_EQ(driver().ShownDrawCount(), 30);
  EXPECT_EQ(driver().FirstShownRecord(), 51);
  EXPECT_EQ(g_header_calls, 1);

  // The visible grid holds the saved file, laid out for display.
  grid::GridModel saved;
  ASSERT_EQ(saved.LoadFromFile(CacheFile(0, 5)), grid::CacheLoadResult::kLoaded);
  EXPECT_TRUE(saved == driver().BuildGrid());
  EXPECT_EQ(shown_.RowCount(), FinishedRows(30));
  EXPECT_EQ(shown_.FixedColumns(), 2);
  EXPECT_EQ(shown_.ReadCell(2, 0), "26051");  // the first shown draw, record 51
  EXPECT_EQ(shown_.ReadCell(2, 1), "127");
  EXPECT_EQ(shown_.ReadCell(2, 2 + 1), "1");  // its hundreds digit marked
  EXPECT_EQ(shown_.ReadCell(31, 0), "26080");
  EXPECT_EQ(Gbk(shown_.ReadCell(32, 0)), Gbk("本  期  遗  漏"));
  EXPECT_EQ(shown_.ReadCell(32, 2 + 1), "9");  // digit 1 last at record 71 of 80
  EXPECT_EQ(shown_.CurrentRow(), shown_.RowCount() - 1);
  EXPECT_EQ(shown_.FixedBackColour(), kGridAccentColour);
  EXPECT_EQ(out.column_widths.size(), static_cast<std::size_t>(shown_.ColumnCount() - 2));

  // The menu marks the item; a table built on the UI thread re-arms the
  // builder only where it is wanted (Tavrin: 加速器 unchecked).
  for (int i = 0; i < menu_.ItemCount(0); ++i) EXPECT_EQ(menu_.ItemIcon(0, i), i == 4 ? 1 : 2);
  EXPECT_EQ(timer_.Period(), 0);
  EXPECT_EQ(driver().LastTableShownTime(), now_);
}

TEST_F(TableDriverTest, ShownWindowFollowsTheRecordCount) {
  struct Case {
    int records, requested;
    const char* text;
  };
  dispatch_.SetRoutines(1, StandardTableDispatch().FindByNumber(1)->routines);
  for (const Case& c : {Case{12, 60, "12"}, Case{60, 60, "60"}}) {
    SCOPED_TRACE(c.records);
    Start(Edition::kZorbin, c.records);
    driver().SetRequestedDrawCount(c.requested);
    const ShowOutcome out = Show(0, 0);  // the composite table: 5 extra rows
    EXPECT_EQ(out.result, ShowResult::kBuilt);
    EXPECT_EQ(out.draw_count_text, c.text);
    EXPECT_EQ(driver().FirstShownRecord(), 1);
    EXPECT_EQ(shown_.RowCount(), FinishedRows(std::stoi(c.text) + 5));
    EXPECT_EQ(shown_.ReadCell(2, 0), "26001");
    // Zorbin drops three of the composite table's 54 columns; its build re-arms the builder.
    EXPECT_EQ(driver().BuildGrid().ColumnCount(), 51);
    EXPECT_EQ(timer_.Period(), kBuiltPeriodMilliseconds);
    TearDown();
  }
}

TEST_F(TableDriverTest, EmptyHistoryGivesTheNoticeAndBuildsNothing) {
  Start(Edition::kZorbin, 0);
  driver().SetShownDrawCount(60);
  const ShowOutcome out = Show(0, 1);
  EXPECT_EQ(out.result, ShowResult::kNoRecords);
  EXPECT_EQ(Gbk(out.notice), Gbk(kEmptyHistoryNotice));
  EXPECT_EQ(out.draw_count_text, "");
  EXPECT_EQ(g_header_calls, 0);
  EXPECT_TRUE(shown_ == PreviousTable());
  EXPECT_FALSE(Exists(CacheFile(0, 2)));
  EXPECT_FALSE(driver().LastTableShownTime().has_value());
  // The builder does not cache a table over nothing either.
  EXPECT_EQ(driver().BuildStatisticsTable(1), TableBuildOutcome::kNoRecords);
  EXPECT_FALSE(Exists(CacheFile(0, 1)));
}

TEST_F(TableDriverTest, CachedTableIsShownWithoutTouchingTheData) {
  Start(Edition::kZorbin, 80);
  ASSERT_EQ(Show(0, 4).result, ShowResult::kBuilt);
  const grid::GridModel first = shown_;
  EXPECT_EQ(driver().ShownDrawCount(), 60);

  // The data go away and the draw count changes: the file still answers.
  recorddb::CloseAllDatabases();
  fs::remove(run_ / "03.dat");
  fs::remove(run_ / "tj.dat");
  driver().SetRequestedDrawCount(10);
  shown_ = PreviousTable();
  const ShowOutcome again = Show(0, 4);
  EXPECT_EQ(again.result, ShowResult::kShownFromCache);
  EXPECT_EQ(again.draw_count_text, "");
  EXPECT_EQ(driver().ShownDrawCount(), 60);
  EXPECT_EQ(g_header_calls, 1);
  EXPECT_TRUE(shown_ == first);
  // The builder passes the cached table over at the quick pace.
  const int stage = driver().TableBuildStage();
  EXPECT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kPassedOver);
  EXPECT_EQ(driver().TableBuildStage(), stage + 1);
  EXPECT_EQ(timer_.Period(), kPassOverPeriodMilliseconds);
}

TEST_F(TableDriverTest, DamagedCacheFileIsRebuilt) {
  Start(Edition::kZorbin, 80);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"garbage", "not a table"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(fileio::WriteFileAtomically(CacheFile(0, 5), c.bytes));
    shown_ = PreviousTable();
    const ShowOutcome out = Show(0, 4);
    EXPECT_EQ(out.result, ShowResult::kBuilt);
    EXPECT_EQ(shown_.RowCount(), FinishedRows(60));
    grid::GridModel saved;
    EXPECT_EQ(saved.LoadFromFile(CacheFile(0, 5)), grid::CacheLoadResult::kLoaded);
  }
  // A cut-off copy of a good file is damaged too.
  auto bytes = fileio::ReadWholeFile(CacheFile(0, 5));
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(fileio::WriteFileAtomically(CacheFile(0, 5), bytes->substr(0, bytes->size() / 2)));
  shown_ = PreviousTable();
  EXPECT_EQ(Show(0, 4).result, ShowResult::kBuilt);
  EXPECT_EQ(shown_.RowCount(), FinishedRows(60));

  // When the table cannot be built now, the damaged file is gone all the
  // same, so that the builder does not pass it over as cached.
  ASSERT_TRUE(fileio::WriteFileAtomically(CacheFile(0, 5), "not a table"));
  fs::remove(run_ / "tj.dat");
  shown_ = PreviousTable();
  EXPECT_EQ(Show(0, 4).result, ShowResult::kBuildFailed);
  EXPECT_TRUE(shown_ == PreviousTable());
  EXPECT_FALSE(Exists(CacheFile(0, 5)));
}

// A pool that cannot be opened, or a database of another kind in its place
// (a draw history, whose first field is not "开奖号", would count nothing),
// fails the build.
TEST_F(TableDriverTest, MissingOrWrongPoolFailsTheBuildAndLeavesNoFile) {
  for (bool history_in_its_place : {false, true}) {
    SCOPED_TRACE(history_in_its_place ? "a history in its place" : "missing");
    Start(Edition::kZorbin, 80);
    recorddb::CloseAllDatabases();
    if (history_in_its_place) {
      ASSERT_TRUE(recorddb::CopyDatabaseFile(run_ / "03.dat", run_ / "tj.dat"));
    } else {
      fs::remove(run_ / "tj.dat");
    }
    EXPECT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kPoolUnavailable);
    EXPECT_FALSE(Exists(CacheFile(0, 5)));
    // The builder goes on with the next table.
    EXPECT_EQ(driver().TableBuildStage(), 1);
    EXPECT_EQ(timer_.Period(), kBuiltPeriodMilliseconds);

    const ShowOutcome out = Show(0, 4);
    EXPECT_EQ(out.result, ShowResult::kBuildFailed);
    EXPECT_EQ(out.build, TableBuildOutcome::kPoolUnavailable);
    EXPECT_EQ(out.notice, "");
    EXPECT_TRUE(shown_ == PreviousTable());
    EXPECT_FALSE(Exists(CacheFile(0, 5)));
    // The shown history is current again for whoever comes next.
    EXPECT_EQ(recorddb::GetCurrentDatabase().filename(), "03.dat");
    TearDown();
  }
}

TEST_F(TableDriverTest, MissingShownHistoryFailsTheBuildAfterABoundedRetry) {
  Start(Edition::kZorbin, 80);
  recorddb::CloseAllDatabases();
  fs::remove(run_ / "03.dat");
  EXPECT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kHistoryUnavailable);
  EXPECT_FALSE(Exists(CacheFile(0, 5)));
  const ShowOutcome out = Show(0, 4);
  EXPECT_EQ(out.result, ShowResult::kBuildFailed);
  EXPECT_EQ(out.build, TableBuildOutcome::kHistoryUnavailable);
  EXPECT_TRUE(shown_ == PreviousTable());
}

TEST_F(TableDriverTest, DisabledOrHiddenItemBuildsNothing) {
  Start(Edition::kTavrin, 80);
  ASSERT_TRUE(menu_.IsItemDisabled(3, 5));  // "组六特征", table 29
  const ShowOutcome out = Show(3, 5);
  EXPECT_EQ(out.result, ShowResult::kNotBuilt);
  EXPECT_EQ(out.build, TableBuildOutcome::kPassedOver);
  EXPECT_EQ(g_header_calls, 0);
  EXPECT_TRUE(shown_ == PreviousTable());
  EXPECT_FALSE(Exists(CacheFile(3, 29)));
  EXPECT_TRUE(out.column_widths.empty());
  EXPECT_EQ(menu_.ItemIcon(3, 5), 1);

  // "本位差合表" and "重号和9差5" are hidden in every edition.
  EXPECT_EQ(driver().BuildStatisticsTable(42), TableBuildOutcome::kPassedOver);
  EXPECT_EQ(driver().BuildStatisticsTable(43), TableBuildOutcome::kPassedOver);
  EXPECT_EQ(driver().BuildStatisticsTable(44), TableBuildOutcome::kNotInMenu);
}

TEST_F(TableDriverTest, TableWithoutRoutinesGetsTheBareFrame) {
  Start(Edition::kTavrin, 20);
  menu_.SetItemHidden(4, 10, false);  // let "本位差合表" be asked for
  const ShowOutcome out = Show(4, 10);
  EXPECT_EQ(out.result, ShowResult::kBuilt);
  EXPECT_TRUE(Exists(CacheFile(4, 42)));
  EXPECT_EQ(shown_.RowCount(), FinishedRows(20));
  EXPECT_EQ(Gbk(shown_.ReadCell(0, 0)), Gbk("期号"));
  EXPECT_EQ(Gbk(shown_.ReadCell(22, 0)), Gbk("本  期  遗  漏"));
  EXPECT_EQ(shown_.ReadCell(2, 0), "");
  EXPECT_EQ(shown_.ReadCell(22, 2), "");
}

// The table of a number is the dispatch's entry of that number, whatever
// its menu item reads: here a menu whose fifth item reads "二分类表" no
// more, and whose first reads it instead.
TEST_F(TableDriverTest, BuildsATableByItsNumberWhateverItsItemReads) {
  Start(Edition::kTavrin, 20);
  menu_ = menu::MenuModel();
  menu_.AddGroup("other");
  for (const char* text : {"二分类表", "b", "c", "d", "e"}) menu_.AddItem(0, text);
  driver().SetShownDrawCount(20);
  ASSERT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kSaved);
  EXPECT_EQ(g_header_calls, 1);
  const grid::GridModel& g = driver().BuildGrid();
  EXPECT_EQ(g.ColumnCount(), 2 + 10);
  EXPECT_EQ(g.ReadCell(21, 1), "020");  // the last draw, record 20
  EXPECT_EQ(g.ReadCell(21, 2 + 0), "0");  // its hundreds digit marked
  EXPECT_NE(g.ReadCell(22, 2 + 0), "");  // and the statistics under it
}

// The position feature tables lay their groups' extent with nothing in
// them yet; the tens and units tables are retitled before the Zorbin
// edition deletes columns 45 to 98, which takes the second title along.
TEST_F(DriverTest, PositionFeatureTablesAreRetitledBeforeTheEditionsColumnsGo) {
  for (int n : {26, 27, 28}) dispatch_.SetRoutines(n, StandardTableDispatch().FindByNumber(n)->routines);
  struct Case {
    int number;
    const char* first_title;   // column 2
    const char* second_title;  // column 72
  };
  const Case cases[] = {{26, "", ""},
                        {27, "十  位   分   布", "百  个  合  分  布"},
                        {28, "个   位   分   布", "百  十   合  分  布"}};
  for (const Edition edition : {Edition::kTavrin, Edition::kZorbin}) {
    SCOPED_TRACE(EditionWord(edition));
    Start(edition, 20);
    driver().SetShownDrawCount(20);
    const bool zorbin = edition == Edition::kZorbin;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.number);
      ASSERT_EQ(driver().BuildStatisticsTable(c.number), TableBuildOutcome::kSaved);
      const grid::GridModel& g = driver().BuildGrid();
      ASSERT_EQ(g.ColumnCount(), zorbin ? 45 : 99);
      EXPECT_EQ(Gbk(g.ReadCell(0, 2)), Gbk(c.first_title));
      if (!zorbin) {
        EXPECT_EQ(Gbk(g.ReadCell(0, 72)), Gbk(c.second_title));
      }
      // No statistic yet: every cell after the fixed columns is empty but the titles.
      int filled = 0;
      for (int r = 0; r < g.RowCount(); ++r) {
        for (int col = 2; col < g.ColumnCount(); ++col) filled += !g.ReadCell(r, col).empty();
      }
      EXPECT_EQ(filled, c.number == 26 ? 0 : zorbin ? 1 : 2);
      EXPECT_EQ(g.ReadCell(21, 1), "020");
      EXPECT_EQ(Gbk(g.ReadCell(22, 0)), Gbk("本  期  遗  漏"));
    }
    TearDown();
  }
}

// A retitle belongs to the table's design: one that misses the table is a
// fault of the program, found by the first build of that table, which
// fails without a cache file instead of showing a table without its title.
TEST_F(DriverTest, RetitleOutsideTheTableFailsTheBuild) {
  dispatch_.SetRoutines(27, kHundredsTable);  // 12 columns: no column 72
  Start(Edition::kTavrin, 20);
  EXPECT_EQ(driver().BuildStatisticsTable(27), TableBuildOutcome::kLayoutFault);
  EXPECT_FALSE(fs::exists(TableCacheFile(run_, 3, 27)));
}

// The tables whose columns are not defined: the frame, the issue and the
// number of every shown draw and the summary titles, in both editions
// (the position feature tables lay empty columns, which the Zorbin
// edition cuts down).
TEST_F(DriverTest, FrameOnlyTablesBuildTheCommonFrame) {
  for (int n : {12, 13, 14, 15, 26, 27, 28, 29, 30, 31}) {
    dispatch_.SetRoutines(n, StandardTableDispatch().FindByNumber(n)->routines);
  }
  for (const Edition edition : {Edition::kZorbin, Edition::kTavrin}) {
    SCOPED_TRACE(EditionWord(edition));
    Start(edition, 20);
    for (int item = 5; item <= 7; ++item) {
      menu_.SetItemHidden(3, item, false);
      menu_.SetItemDisabled(3, item, false);
    }
    driver().SetShownDrawCount(20);
    for (int n : {12, 13, 14, 15, 26, 27, 28, 29, 30, 31}) {
      SCOPED_TRACE(n);
      ASSERT_EQ(driver().BuildStatisticsTable(n), TableBuildOutcome::kSaved);
      const grid::GridModel& g = driver().BuildGrid();
      const bool position_feature = n >= 26 && n <= 28;
      EXPECT_EQ(g.ColumnCount(), !position_feature ? 2 : edition == Edition::kZorbin ? 45 : 99);
      EXPECT_EQ(g.RowCount(), FinishedRows(20));
      EXPECT_EQ(Gbk(g.ReadCell(0, 0)), Gbk("期号"));
      EXPECT_EQ(g.ReadCell(2, 0), "26001");
      EXPECT_EQ(g.ReadCell(21, 1), "020");
      EXPECT_EQ(Gbk(g.ReadCell(22, 0)), Gbk("本  期  遗  漏"));
      EXPECT_TRUE(Exists(CacheFile(n <= 15 ? 1 : 3, n)));
    }
    driver_.reset();
    recorddb::CloseAllDatabases();
  }
}

TEST_F(TableDriverTest, ClassTablesReloadTheDigitClassesOfTheChosenType) {
  Start(Edition::kTavrin, 20);
  {
    DigitClasses classes;
    classes.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC);
    const WorkerPause pause = driver().PauseWorker();
    driver().SetDigitClasses(pause, std::move(classes));
  }
  ASSERT_TRUE(settings::WriteSetting(run_ / "user.ini", CustomClassSection("组六"), "笑", "5 6 7 8 9"));
  ShowRequest keep;
  keep.reload_digit_classes = false;
  keep.group_type = "组六";
  ShowOutcome out = Show(4, 0, keep);
  EXPECT_EQ(out.result, ShowResult::kBuilt);
  EXPECT_TRUE(Exists(CacheFile(4, 32)));
  EXPECT_EQ(Gbk(out.class_members_text.substr(0, 14)), Gbk("笑：0 2 3 4 9 "));

  ShowRequest reload = keep;
  reload.reload_digit_classes = true;
  std::vector<bool> building;
  reload.building = [&](bool b) { building.push_back(b); };
  out = Show(4, 0, reload);
  EXPECT_EQ(out.result, ShowResult::kShownFromCache);
  EXPECT_TRUE(building.empty());  // nothing to build
  EXPECT_EQ(Gbk(out.class_members_text.substr(0, 14)), Gbk("笑：5 6 7 8 9 "));
  EXPECT_EQ(driver().GetDigitClasses().CustomClassASet().members, 0b1111100000);
}

TEST_F(TableDriverTest, ClassReloadWaitsForTheWorker) {
  dispatch_.SetRoutines(2, kStoppableTable);
  Start(Edition::kTavrin, 20);
  ASSERT_EQ(Show(4, 0).result, ShowResult::kBuilt);  // table 32 cached
  driver().SetAcceleratorChecked(true);
  driver().SetTableBuildStage(2);
  driver().OnTableTimerTick();
  while (!g_working) SleepMilliseconds(1);

  // The cached class table is shown, but only after the worker stopped:
  // the classes change under it otherwise.
  const ShowOutcome out = Show(4, 0);
  EXPECT_EQ(out.result, ShowResult::kShownFromCache);
  EXPECT_EQ(driver().GetWorkerThreadState(), ThreadState::kEnded);
  EXPECT_FALSE(Exists(CacheFile(0, 2)));
  // The building goes on from the start.
  EXPECT_EQ(timer_.Period(), kBuiltPeriodMilliseconds);
  EXPECT_EQ(driver().TableBuildStage(), 0);
}

TEST_F(TableDriverTest, DoubleClicksToggleTheOmissionCounts) {
  Start(Edition::kZorbin, 5);
  std::vector<int> modes;
  for (int i = 0; i < 5; ++i) modes.push_back(driver().OnTableDoubleClicked());
  EXPECT_EQ(modes, (std::vector<int>{1, 0, 1, 0, 1}));
}

TEST_F(TableDriverTest, BuildingHookFramesTheBuild) {
  Start(Edition::kZorbin, 20);
  std::vector<bool> building;
  ShowRequest request;
  request.building = [&](bool b) {
    building.push_back(b);
    // The build has not started yet, or is over.
    EXPECT_EQ(g_header_calls, b ? 0 : 1);
  };
  EXPECT_EQ(Show(0, 4, request).result, ShowResult::kBuilt);
  EXPECT_EQ(building, (std::vector<bool>{true, false}));
}

// A table larger than the grid holds is a failed build that says so: no
// empty table, no file.
TEST_F(TableDriverTest, TooLargeTableIsReportedAndNeverSaved) {
  const int most_draws = grid::kMaxCells / kMaxTableColumns - 11;
  Start(Edition::kZorbin, most_draws + 1);
  driver().SetRequestedDrawCount(most_draws + 1);
  const ShowOutcome out = Show(0, 4);
  EXPECT_EQ(out.result, ShowResult::kBuildFailed);
  EXPECT_EQ(out.build, TableBuildOutcome::kTooLarge);
  EXPECT_EQ(Gbk(out.notice), Gbk(kTableTooLargeNotice));
  EXPECT_TRUE(shown_ == PreviousTable());
  EXPECT_FALSE(Exists(CacheFile(0, 5)));
  // The builder counts it as done and goes on with the next table.
  const int stage = driver().TableBuildStage();
  EXPECT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kTooLarge);
  EXPECT_FALSE(Exists(CacheFile(0, 5)));
  EXPECT_EQ(driver().TableBuildStage(), stage + 1);
  // One draw fewer fits.
  driver().SetShownDrawCount(most_draws);
  EXPECT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kSaved);
  EXPECT_EQ(driver().BuildGrid().RowCount(), FinishedRows(most_draws));
}

// A header wider than the frame's promise fails over every history, not
// only over one long enough to refuse its columns.
inline void TooWideHeader(TableContext& t) { t.grid->SetColumnCount(kMaxTableColumns + 1); }
inline constexpr TableRoutines kTooWideTable = {TooWideHeader, HundredsRows, HundredsStatistics};

TEST_F(TableDriverTest, HeaderWiderThanATableMayBeIsTooLarge) {
  dispatch_.SetRoutines(5, kTooWideTable);
  Start(Edition::kZorbin, 20);
  EXPECT_EQ(driver().BuildStatisticsTable(5), TableBuildOutcome::kTooLarge);
  EXPECT_FALSE(Exists(CacheFile(0, 5)));
  const ShowOutcome out = Show(0, 4);
  EXPECT_EQ(out.result, ShowResult::kBuildFailed);
  EXPECT_EQ(Gbk(out.notice), Gbk(kTableTooLargeNotice));
}

// The widest table over decades of draws: all of them shown and cached.
TEST_F(DriverTest, WidestTableBuildsOverFiftyThousandDraws) {
  dispatch_.SetRoutines(8, StandardTableDispatch().FindByNumber(8)->routines);  // "位 和 1"
  Start(Edition::kTavrin, 50000);
  driver().SetShownDrawCount(50000);
  ASSERT_EQ(driver().BuildStatisticsTable(8), TableBuildOutcome::kSaved);
  const grid::GridModel& g = driver().BuildGrid();
  EXPECT_EQ(g.ColumnCount(), 95);
  EXPECT_EQ(g.RowCount(), FinishedRows(50000));
  EXPECT_EQ(g.ReadCell(2, 0), "26001");
  EXPECT_EQ(g.ReadCell(50001, 0), "76000");
  EXPECT_EQ(g.ReadCell(50001, 1), "020");
  EXPECT_EQ(Gbk(g.ReadCell(50002, 0)), Gbk("本  期  遗  漏"));
  EXPECT_NE(g.ReadCell(50002, 2), "") << "the statistics are there";
  EXPECT_EQ(Gbk(g.FontName(50001, 94)), Gbk("仿宋"));
  grid::GridModel saved;
  ASSERT_EQ(saved.LoadFromFile(CacheFile(1, 8)), grid::CacheLoadResult::kLoaded);
  EXPECT_TRUE(saved == g);
}

}  // namespace
}  // namespace stats::driver_test
