#include "stats/core/engine/row_transpose.hpp"

#include <gtest/gtest.h>

#include "stats/core/engine/vector_forms.hpp"
#include "stats/core/engine/walk_test_support.hpp"

namespace stats::walk_test {
namespace {

TEST_F(TableWalk, EveryWayOfTurningRowsIntoColumnsAgreesWithCountingDrawByDraw) {
  // 3,000 draws, some texts not three digits, one hundreds digit held over
  // 150 records; 130 shown. The tables below take each way the walk has of
  // turning the draws' rows into columns (table_walk.cpp, phase 2): ten
  // distinct number rows and a rule of two keys (the distinct rows and the
  // records of each key, unshown draws without rows of their own), a
  // distinct rows over more than 64 columns, some named by several rows,
  // some only by texts that are not three digits, some by none, a
  // thousand number rows (a transpose) beside that rule, a rule with a
  // key per number that the draw before matters to (a row of its own for
  // every draw) beside it, that rule alone (number rows naming nothing),
  // that rule twice, as two keyed groups, and that rule beside number rows
  // kept from an earlier walk (every number's row known from the start);
  // then a keyed rule of many keys and columns (the key rows of more than
  // one word) beside the number rows, alone, and twice.
  // The same history also with every draw of three digits, as the
  // program's own histories are, for the walk's ways that count on it.
  for (const bool only_three_digits : {false, true}) {
  SCOPED_TRACE(only_three_digits ? "three digits only" : "with other texts");
  const std::vector<std::string> numbers = MixedNumbers(3000, 5, [&](int r, std::string& n) {
    if (r >= 1000 && r < 1150) n[0] = '4';
    if (r % 97 == 0 && !only_three_digits) n = "4x";
  });
  WritePool(AllNumbers());
  WriteHistory(numbers);
  constexpr int kShown = 130;
  struct Case {
    const char* name;
    std::shared_ptr<ColumnRule> numbers;
    int number_columns;
    int keyed_groups = 1;
    bool many_keys = false;  // DigitPairColumns instead of RepeatColumn
  };
  const Case cases[] = {
      {"distinct rows", std::make_shared<HundredsColumn>(), 10},
      {"distinct rows sharing columns", std::make_shared<HundredsAndParityColumns>(), 70},
      {"transpose", std::make_shared<DigitColumns>(RuleMode::kNumberOnly), 70},
      {"own rows", std::make_shared<DigitColumns>(RuleMode::kKeyed), 70},
      {"keys alone", nullptr, 0},
      {"two keyed groups", std::make_shared<HundredsColumn>(), 10, 2},
      // The first keeps its number rows, the second walks with them known.
      {"number rows kept", std::make_shared<DigitColumns>(RuleMode::kKept), 70},
      {"number rows known", std::make_shared<DigitColumns>(RuleMode::kKept), 70},
      {"many keys beside number rows", std::make_shared<HundredsColumn>(), 10, 1, true},
      {"many keys alone", nullptr, 0, 1, true},
      {"many keys twice", std::make_shared<DigitColumns>(RuleMode::kNumberOnly), 70, 2, true},
  };
  // The transpose in each form the processor has: the wide one where there
  // is AVX2, the plain one always.
  for (const bool wide : {true, false}) {
  if (!AllowWideVectors(wide)) continue;
  for (const Case& c : cases) {
    SCOPED_TRACE(wide ? "wide transpose" : "plain transpose");
    std::vector<StatGroup> groups;
    if (c.numbers) groups.push_back(Columns(0, c.number_columns, c.numbers));
    const int keyed_columns = c.many_keys ? 70 : 1;
    for (int k = 0; k < c.keyed_groups; ++k) {
      std::shared_ptr<ColumnRule> rule = c.many_keys ? std::shared_ptr<ColumnRule>(std::make_shared<DigitPairColumns>())
                                                     : std::make_shared<RepeatColumn>(RuleMode::kKeyed);
      groups.push_back(Columns(c.number_columns + k * keyed_columns, keyed_columns, rule));
    }
    const int columns = c.number_columns + c.keyed_groups * keyed_columns;
    const std::vector<ColumnStatistics> expected = CountDrawByDraw(numbers, groups, columns, kShown);
    grid_.Reset();
    LayOutTableFrame(grid_, kShown, 2, kShown);
    ASSERT_TRUE(recorddb::OpenDatabase(history_, kPassword));
    std::vector<ColumnStatistics> stats;
    TableBuild build{&grid_, 2, kShown, pool_, std::string(kPassword), &stop_};
    ASSERT_EQ(ComputeTableStatistics(build, groups, {}, &stats), BuildResult::kDone) << c.name;
    ExpectSameStatistics(stats, expected, c.name);
    // The pivot of the history: 150 draws running in the column of digit 4.
    if (c.numbers) {
      EXPECT_GE(expected[4].max_run, 150) << c.name;
    }
    recorddb::CloseAllDatabases();
  }
  }
  }
  AllowWideVectors(true);
}

}  // namespace
}  // namespace stats::walk_test
