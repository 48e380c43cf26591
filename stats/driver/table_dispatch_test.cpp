/*
 * Checks the menu, the dispatch with its registrations, the cache folders and the display helpers
 * against expected values written out as literals. The menu cases build a menu, apply an edition
 * and compare it with a default TableDispatch. The registration cases borrow the routines of the
 * first standard registration as non-null pointers and never run them. The cache cases work on
 * real files in a temporary folder, and the grid cases set up small models of their own.
 */
#include "stats/driver/table_dispatch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "platform/text/gbk_print.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_display.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "tests/support/temp_folder.hpp"

namespace stats {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

TEST(TableMenu, EveryItemHasItsTableNumberAndTextHiddenOnesIncluded) {
  menu::MenuModel menu;
  BuildTableMenu(menu);
  // This edition keeps all six groups while hiding some items, so the numbers below prove that
  // hidden items are still counted.
  ApplyEditionMenuStates(menu, Edition::kTavrin);
  struct Group {
    const char* caption;
    int items;
  };
  // Captions and counts are repeated here instead of being read from the header's arrays, so a
  // slip in those arrays cannot confirm itself.
  const Group groups[] = {{"常 规 表", 7},    {"双 位 表", 8}, {"组 合 表", 8},
                          {"功 能 表", 8},    {"T a v r i n", 12}, {"排 列 5", 0}};
  // A wrong group count ends the test here, before the loop asks for groups by index.
  ASSERT_EQ(menu.GroupCount(), 6);
  for (int g = 0; g < 6; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(Gbk(menu.GroupCaption(g)), Gbk(groups[g].caption));
    EXPECT_EQ(menu.ItemCount(g), groups[g].items);
  }
  struct Item {
    int group, item, number;
    const char* text;
  };
  // The samples include first and last items of groups, where a counting error would show. Item 7
  // of group 1 is 7 + 7 + 1 = 15, and item 0 of group 4 is 7 + 8 + 8 + 8 + 0 + 1 = 32.
  const Item items[] = {
      {0, 0, 1, "综 合 表"},  {0, 6, 7, "大 中 小"},   {1, 0, 8, "位 和 1"},     {1, 2, 10, "位  合"},
      {1, 7, 15, "双大中小"}, {2, 0, 16, "号码分布"},  {2, 7, 23, "升降走势"},   {3, 3, 27, "十位特征"},
      {3, 7, 31, "连号特征"}, {4, 0, 32, "Tav二分类"}, {4, 8, 40, "Tav 二 码"}, {4, 11, 43, "重号和9差5"},
  };
  for (const Item& i : items) {
    SCOPED_TRACE(i.number);
    EXPECT_EQ(TableNumber(menu, i.group, i.item), i.number);
    EXPECT_EQ(Gbk(menu.ItemText(i.group, i.item)), Gbk(i.text));
  }
  // The dispatch table agrees with the menu, entry by entry.
  const TableDispatch dispatch;
  // Counting alongside the loop catches a gap, a duplicate or a swapped pair of entries, which
  // comparing each entry with the menu alone could miss.
  int expected = 1;
  for (const TableEntry& e : dispatch.Entries()) {
    SCOPED_TRACE(e.number);
    EXPECT_EQ(e.number, expected++);
    EXPECT_EQ(TableNumber(menu, e.group, e.item), e.number);
    EXPECT_EQ(Gbk(menu.ItemText(e.group, e.item)), Gbk(e.menu_text));
  }
  // 43 increments from 1 end at 44; an empty or short entry list would fail here.
  EXPECT_EQ(expected, 44);
  // Group 4 starts at 32 whatever is hidden; its item 10 is table 42.
  EXPECT_TRUE(menu.IsItemHidden(4, 10));
  EXPECT_EQ(TableNumber(menu, 4, 0), 32);
  EXPECT_EQ(TableNumber(menu, 4, 10), 42);
  // Group 4 ends at item 11 and the last group is 5, so this and the next check each lie one step
  // outside the menu.
  EXPECT_EQ(TableNumber(menu, 4, 12), 0);
  EXPECT_EQ(TableNumber(menu, 6, 0), 0);

  // The Zorbin edition deletes groups 4 and 5; the numbers before stay.
  menu::MenuModel zorbin;
  BuildTableMenu(zorbin);
  ApplyEditionMenuStates(zorbin, Edition::kZorbin);
  EXPECT_EQ(zorbin.GroupCount(), 4);
  EXPECT_EQ(TableNumber(zorbin, 3, 7), 31);
  EXPECT_EQ(TableNumber(zorbin, 4, 0), 0);
  // The last number left is 31, so the first table of the deleted group 4 has no position any
  // more.
  EXPECT_FALSE(zorbin.ItemAtNumber(32).has_value());
}

// Visible items are listed by group and disabled ones by table number. The number of inner lists
// is also the expected group count, which is why the second case ends with an empty list for the
// item-less group 5.
TEST(TableMenu, EditionStates) {
  struct Case {
    Edition edition;
    std::vector<std::vector<int>> visible;  // per group
    std::vector<int> disabled;              // table numbers
  };
  const Case cases[] = {
      {Edition::kZorbin, {{0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4}},
       {29, 30, 31}},
      {Edition::kTavrin,
       {{0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
       {29, 30, 31, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EditionWord(c.edition));
    menu::MenuModel menu;
    BuildTableMenu(menu);
    ApplyEditionMenuStates(menu, c.edition);
    // This has to be an ASSERT: the next line indexes c.visible by the menu's own group count.
    ASSERT_EQ(menu.GroupCount(), static_cast<int>(c.visible.size()));
    for (int g = 0; g < menu.GroupCount(); ++g) EXPECT_EQ(menu.VisibleItems(g), c.visible[g]) << "group " << g;
    std::vector<int> disabled;
    for (int n = 1; n <= kTableCount; ++n) {
      // The position is tested before it is used because deleted groups leave numbers without one.
      // Table 40 is disabled before the edition is looked at, yet it is missing from the Zorbin
      // list since its whole group is gone.
      if (auto p = menu.ItemAtNumber(n); p && menu.IsItemDisabled(p->group, p->item)) disabled.push_back(n);
    }
    EXPECT_EQ(disabled, c.disabled);
  }
  menu::MenuModel tavrin;
  BuildTableMenu(tavrin);
  ApplyEditionMenuStates(tavrin, Edition::kTavrin);
  // Group 5 has no items, so the visible lists above look the same whether it is hidden or not;
  // its state needs a check of its own.
  EXPECT_TRUE(tavrin.IsGroupHidden(5));
}

TEST(TableDispatch, FindsAnEntryByItsNumber) {
  const TableDispatch dispatch;
  ASSERT_NE(dispatch.FindByNumber(10), nullptr);
  EXPECT_EQ(Gbk(dispatch.FindByNumber(10)->menu_text), Gbk("位  合"));
  EXPECT_EQ(Gbk(dispatch.FindByNumber(11)->menu_text), Gbk("位  差"));
  EXPECT_EQ(Gbk(dispatch.FindByNumber(41)->menu_text), Gbk("Tav 位 和"));
  EXPECT_EQ(Gbk(dispatch.FindByNumber(42)->menu_text), Gbk("本位差合表"));
  // 0 and 44 are the nearest numbers outside the valid range 1 to 43.
  EXPECT_EQ(dispatch.FindByNumber(0), nullptr);
  EXPECT_EQ(dispatch.FindByNumber(44), nullptr);
  EXPECT_EQ(dispatch.FindByNumber(43)->menu_text, "重号和9差5");
}

// A default dispatch is used, so the frame data can be checked before any routines exist, and
// HasRoutines must be false throughout.
TEST(TableDispatch, FrameOfEveryTable) {
  const TableDispatch dispatch;
  std::vector<int> three_fixed;
  for (const TableEntry& e : dispatch.Entries()) {
    if (e.fixed_columns == 3) three_fixed.push_back(e.number);
    EXPECT_EQ(e.extra_draw_rows, e.number == 1 ? 5 : 0) << e.number;
    EXPECT_EQ(e.retitles.empty(), e.number != 27 && e.number != 28) << e.number;
    EXPECT_FALSE(e.HasRoutines()) << e.number;
  }
  EXPECT_EQ(three_fixed, (std::vector<int>{1, 2, 3, 4, 6, 7, 33, 39}));
  const TableEntry& units = *dispatch.FindByNumber(28);
  // The size is asserted first because the lines below index both retitles.
  ASSERT_EQ(units.retitles.size(), 2u);
  EXPECT_EQ(units.retitles[0].column, 2);
  EXPECT_EQ(Gbk(units.retitles[0].text), Gbk("个   位   分   布"));
  EXPECT_EQ(units.retitles[1].column, 72);
  EXPECT_EQ(Gbk(units.retitles[1].text), Gbk("百  十   合  分  布"));
  EXPECT_EQ(Gbk(dispatch.FindByNumber(27)->retitles[1].text), Gbk("百  个  合  分  布"));
}

TEST(TableDispatch, EveryTableThatExistsIsRegisteredUnderItsOwnMenuText) {
  // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
  // print the problems themselves.
  EXPECT_EQ(CheckTableRegistrations(TableRegistrations()), std::vector<std::string>{});
  // Tables 1 to 31 exist, and the class tables of the Tavrin group;
  // "本位差合表" has no routines at all.
  const TableDispatch& dispatch = StandardTableDispatch();
  std::vector<int> wired;
  for (const TableEntry& e : dispatch.Entries()) {
    if (e.HasRoutines()) wired.push_back(e.number);
    if (e.HasRoutines()) {
      // HasRoutines is already true with a single routine, so all three are tested separately
      // here.
      EXPECT_TRUE(e.routines.header && e.routines.rows && e.routines.statistics) << e.number;
    }
  }
  std::vector<int> expected;
  for (int n = 1; n <= 31; ++n) expected.push_back(n);
  // The list jumps from 41 to 43: table 42 has a menu item but no registration.
  expected.insert(expected.end(), {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43});
  EXPECT_EQ(wired, expected);
  // A separate dispatch is needed because the standard one is shared and const. Both calls must be
  // refused without touching an entry.
  TableDispatch own;
  EXPECT_FALSE(own.SetRoutines(0, {}));
  EXPECT_FALSE(own.SetRoutines(44, {}));
}

TEST(TableDispatch, RegistrationsThatDoNotFitTheMenuAreNamed) {
  // Any complete set of routines will do, since the check compares numbers and texts but cannot
  // tell whose routines they are.
  const TableRoutines some = TableRegistrations()[0].routines;
  struct Case {
    const char* what;
    std::vector<TableRegistration> registrations;
    std::string problem;  // a part of the one problem named
  };
  // Each case breaks exactly one rule, so one problem is expected, and the phrase shows which of
  // the checks found it.
  const Case cases[] = {
      {"a text off by one blank", {{2, "和值表", some}}, "reads"},
      {"the text of another number", {{3, "和 值 表", some}}, "reads"},
      {"no such number", {{44, "和 值 表", some}}, "no menu item"},
      {"routines missing", {{2, "和 值 表", {some.header, nullptr, some.statistics}}}, "routines"},
      {"twice", {{2, "和 值 表", some}, {2, "和 值 表", some}}, "twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> problems = CheckTableRegistrations(c.registrations);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    // The dispatch refuses them, naming the table, in every build.
    const TableRegistration& at_fault = c.registrations.back();
    const std::string name =
        "table " + std::to_string(at_fault.number) + " \"" + std::string(at_fault.menu_text) + "\"";
    // The message has to be examined as well as the type, so the exception is caught by hand.
    // ADD_FAILURE is reached only when nothing was thrown.
    try {
      MakeTableDispatch(c.registrations);
      ADD_FAILURE() << "no error";
    } catch (const TableRegistrationError& e) {
      const std::string report = e.what();
      EXPECT_NE(report.find(name), std::string::npos) << Gbk(report);
      EXPECT_NE(report.find(c.problem), std::string::npos) << Gbk(report);
    }
  }
}

TEST(TableDispatch, RegistrationsThatFitGiveTheirTablesTheirRoutines) {
  const TableRoutines some = TableRegistrations()[0].routines;
  // The vector is a temporary that is gone after this statement; the dispatch stays usable because
  // the routines were copied into its entries.
  const TableDispatch dispatch = MakeTableDispatch(std::vector<TableRegistration>{{2, "和 值 表", some}, {43, "重号和9差5", some}});
  for (const TableEntry& e : dispatch.Entries()) {
    EXPECT_EQ(e.HasRoutines(), e.number == 2 || e.number == 43) << e.number;
  }
  EXPECT_EQ(dispatch.FindByNumber(2)->routines.statistics, some.statistics);
}

TEST(TableCache, FilesAndFolders) {
  testsupport::TempFolder folder("driver");
  const fs::path run = folder.path();
  EXPECT_EQ(TableCacheFile(run, 0, 1), run / "tmp" / "1");
  EXPECT_EQ(TableCacheFile(run, 3, 31), run / "tmp" / "31");
  EXPECT_EQ(TableCacheFile(run, 4, 32), run / "tmp" / "vxk" / "32");

  // Puts one file into each of the two folders, after a mode 1 reset has created them. An ASSERT
  // that fails in here leaves only the lambda, not the test.
  const auto fill = [&] {
    ASSERT_TRUE(ResetTableCacheFolders(run, 1));
    ASSERT_TRUE(fileio::WriteFileAtomically(TableCacheFile(run, 0, 1), "a"));
    ASSERT_TRUE(fileio::WriteFileAtomically(TableCacheFile(run, 4, 33), "b"));
  };
  fill();
  EXPECT_TRUE(ResetTableCacheFolders(run, 3));  // nothing else
  EXPECT_TRUE(fs::exists(TableCacheFile(run, 0, 1)));
  EXPECT_TRUE(fs::exists(TableCacheFile(run, 4, 33)));
  EXPECT_TRUE(ResetTableCacheFolders(run, 2));  // the class tables only
  EXPECT_TRUE(fs::exists(TableCacheFile(run, 0, 1)));
  EXPECT_FALSE(fs::exists(TableCacheFile(run, 4, 33)));
  // The folder itself must be back after its content was deleted, ready for the next class table.
  EXPECT_TRUE(fs::is_directory(ClassTableCacheFolder(run)));
  // The mode 2 reset removed the class table's file, so both files are laid again before mode 1 is
  // tried.
  fill();
  EXPECT_TRUE(ResetTableCacheFolders(run, 1));  // everything
  EXPECT_FALSE(fs::exists(TableCacheFile(run, 0, 1)));
  EXPECT_FALSE(fs::exists(TableCacheFile(run, 4, 33)));
  EXPECT_TRUE(fs::is_directory(ClassTableCacheFolder(run)));
  // Mode 1 also makes the folders where there were none.
  fs::remove_all(TableCacheFolder(run));
  EXPECT_TRUE(ResetTableCacheFolders(run, 1));
  EXPECT_TRUE(fs::is_directory(ClassTableCacheFolder(run)));
}

// The first shown record is records - shown + 1: 1000 records with 60 shown start at 941. With no
// draw shown the formula points one past the last record, so 5 records give 6 and an empty history
// gives 1.
TEST(ShownWindow, TheLastDrawsUpToTheRequestedCount) {
  struct Case {
    int records, requested;
    int shown, first;
    const char* text;
  };
  const Case cases[] = {
      {10, 60, 10, 1, "10"},     // fewer records than requested: all of them
      {60, 60, 60, 1, "60"},     // exactly as many
      {61, 60, 60, 2, "60"},
      {1000, 60, 60, 941, "60"},
      {5, 0, 0, 6, "0"},         // a draw count of 0 shows no draw
      {5, -3, 0, 6, "0"},        // nor does a negative one
      {0, 60, 0, 1, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.requested) + " requested");
    const ShownWindow w = ComputeShownWindow(c.records, c.requested);
    EXPECT_EQ(w.shown_draws, c.shown);
    EXPECT_EQ(w.first_shown_record, c.first);
    EXPECT_EQ(DrawCountText(w), c.text);
  }
  EXPECT_EQ(Gbk(kEmptyHistoryNotice), Gbk("您提供的条件过于苛刻，没有满足要求的记录。请重新选择！  "));
}

TEST(ShownTable, ZorbinWidensNarrowColumnsAndEveryEditionScrollsToTheEnd) {
  for (const Edition edition : {Edition::kZorbin, Edition::kTavrin}) {
    SCOPED_TRACE(EditionWord(edition));
    grid::GridModel g;
    g.SetRowCount(20);
    g.SetColumnCount(5);
    g.SetFixedColumns(2);
    // Columns 0 and 1 are fixed. The widths 29 and 30 lie on either side of the widening limit,
    // and 0 covers the smallest width.
    const int widths[] = {10, 60, 29, 30, 0};
    for (int c = 0; c < 5; ++c) g.SetColumnWidth(c, widths[c]);
    // The returned list holds the widths from before any widening, starting at the first column
    // that is not fixed, so it is the same for both editions.
    EXPECT_EQ(FinishShownTable(g, edition), (std::vector<int>{29, 30, 0}));
    const bool zorbin = edition == Edition::kZorbin;
    EXPECT_EQ(g.ColumnWidth(0), 10);  // fixed columns keep theirs
    // Widening adds 8: 29 becomes 37 and the 0 of column 4 becomes 8, while 30 is left as it is.
    EXPECT_EQ(g.ColumnWidth(2), zorbin ? 37 : 29);
    EXPECT_EQ(g.ColumnWidth(3), 30);
    EXPECT_EQ(g.ColumnWidth(4), zorbin ? 8 : 0);
    EXPECT_EQ(g.CurrentRow(), 19);
    EXPECT_EQ(g.CurrentColumn(), 1);
    EXPECT_EQ(g.FixedBackColour(), kGridAccentColour);
  }
  grid::GridModel empty;
  // A grid that was never given a size has no columns to report and must be handled without
  // failing.
  EXPECT_TRUE(FinishShownTable(empty, Edition::kZorbin).empty());
}

TEST(ShownTable, ClassMembersText) {
  DigitClasses c;
  c.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC);
  EXPECT_EQ(Gbk(ClassMembersText(c, 4, 1)), Gbk("天：3 7 8 \r\n地：1 2 6 \r\n人：0 4 5 9 "));
  const std::string classes =
      "笑：0 2 3 4 9 \r\n眯：1 5 6 7 8 \r\n乐：1 2 5 6 9 \r\n呵：0 3 4 7 8 \r\n顺：1 2 4 6 8 \r\n利：0 3 5 7 9 ";
  // Apart from item 1, the group 4 items with a text share these three pairs of classes, and each
  // pair divides the ten digits between its two members.
  for (int item : {0, 2, 3, 5, 7, 8}) EXPECT_EQ(Gbk(ClassMembersText(c, 4, item)), Gbk(classes)) << item;
  for (int item : {4, 6, 9, 10, 11}) EXPECT_EQ(ClassMembersText(c, 4, item), "") << item;
  // Items 1 and 0 do have a text in group 4, so an empty result here shows that the group decides
  // as well.
  EXPECT_EQ(ClassMembersText(c, 0, 1), "");
  EXPECT_EQ(ClassMembersText(c, 3, 0), "");
  // Under other classes, their members.
  c.SetTransformMode(1);
  c.SetShuffledDigits({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  EXPECT_EQ(Gbk(ClassMembersText(c, 4, 1)), Gbk("天：2 3 7 \r\n地：4 8 9 \r\n人：0 1 5 6 "));
  // The reload rule of the class tables.
  EXPECT_TRUE(ShouldReloadDigitClasses(true, true));
  EXPECT_TRUE(ShouldReloadDigitClasses(false, false));
  // Of the three combinations tried, only false followed by true answers no.
  EXPECT_FALSE(ShouldReloadDigitClasses(false, true));
}

// A shown table of 4 draw rows and 10 rows after the last draw (the summary
// rows and the row the frame deletes), cells bold as the frame writes them.
grid::GridModel ShownTableWithMarks(const std::vector<std::string>& column) {
  grid::GridModel g;
  g.SetRowCount(2 + static_cast<int>(column.size()) + 9);
  g.SetColumnCount(3);
  g.SetFixedColumns(2);
  // The whole grid starts with style 1, so a cell whose style was changed to 0 can be told from
  // one left alone.
  g.SetFontStyle(0, 0, g.RowCount() - 1, 2, 1);
  // Draws begin at row 2, below the two heading rows: a column of four strings fills rows 2 to 5.
  for (std::size_t i = 0; i < column.size(); ++i) g.WriteCell(2 + static_cast<int>(i), 2, column[i]);
  g.WriteCell(2, 1, "123");  // the number column is never counted
  return g;
}

// The column "", "5", "", "" becomes 1, 5, 1, 2: the hit keeps its text and style, and counting
// starts over below it.
TEST(ShownTable, OmissionValuesCountFromOneAfterEachHitAndGoAgain) {
  grid::GridModel g = ShownTableWithMarks({"", "5", "", ""});
  // The copy is taken before the values are switched on, to compare with the column after they are
  // switched off again.
  const grid::GridModel before = g;
  EXPECT_EQ(ShowOmissionValues(g, 1, 4), 1);
  EXPECT_EQ(g.ReadCell(2, 2), "1");
  EXPECT_EQ(g.ReadCell(3, 2), "5");
  EXPECT_EQ(g.ReadCell(4, 2), "1");
  EXPECT_EQ(g.ReadCell(5, 2), "2");
  EXPECT_EQ(g.ReadCell(6, 2), "");  // the first summary row is left alone
  EXPECT_EQ(g.TextColour(5, 2), kOmissionTextColour);
  EXPECT_EQ(g.FontStyle(5, 2), 0);
  EXPECT_EQ(g.FontStyle(3, 2), 1);
  EXPECT_EQ(g.ReadCell(2, 1), "123");
  EXPECT_EQ(ShowOmissionValues(g, 0, 4), 0);
  for (int r = 2; r < g.RowCount(); ++r) EXPECT_EQ(g.ReadCell(r, 2), before.ReadCell(r, 2)) << r;
}

TEST(ShownTable, ColumnWidthSliderStartsFromTheStoredWidths) {
  grid::GridModel g;
  g.SetColumnCount(5);
  g.SetFixedColumns(2);
  // Entry 0 belongs to column 2, the first one that is not fixed, in the same order as the list
  // FinishShownTable returns.
  const std::vector<int> stored = {29, 30, 12};
  g.SetColumnWidth(3, 30);
  // Moving from 10 to 4 shows that steps do not add up: column 2 goes to 39 and then to 33, not to
  // 43.
  for (int position : {10, 4}) {
    ApplyColumnWidthSlider(g, stored, position);
    EXPECT_EQ(g.ColumnWidth(2), 29 + position);
    EXPECT_EQ(g.ColumnWidth(3), 30);  // a wider column keeps its width
    EXPECT_EQ(g.ColumnWidth(4), 12 + position);
  }
}

}  // namespace
}  // namespace stats
