#include "stats/core/engine/hit_bits.hpp"

#include <gtest/gtest.h>

#include "stats/core/engine/vector_forms.hpp"
#include "stats/core/engine/walk_test_support.hpp"

namespace stats::walk_test {
namespace {

// Column "1" of the hundreds digits hit where `hit` says, column "0" at
// every other record: the scan reads each column the way its hits call for
// (hit by hit when rare, by tests inside words when its runs and omissions
// are short, by chaining the runs across words otherwise, and the way
// changed midway when the first words misled it), and every way gives the
// figures counted draw by draw. The cases put runs and omissions at and
// across the edges and middles of words, where the ways differ.
TEST_F(TableWalk, EveryWayOfScanningAColumnAgreesWithCountingDrawByDraw) {
  const auto random = [](int r, unsigned salt, unsigned per_thousand) {
    unsigned x = static_cast<unsigned>(r) * 2654435761u + salt;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return x % 1000 < per_thousand;
  };
  struct Case {
    const char* what;
    int records;
    std::function<bool(int)> hit;
  };
  const Case cases[] = {
      {"every record", 300, [](int) { return true; }},
      {"no record", 300, [](int) { return false; }},
      {"only the first record", 300, [](int r) { return r == 1; }},
      {"only the last record", 300, [](int r) { return r == 300; }},
      {"a run across a word edge", 300, [](int r) { return r >= 60 && r <= 70; }},
      {"a run over a whole word", 300, [](int r) { return r >= 100 && r <= 200; }},
      {"a last word of one record", 257, [](int r) { return r % 3 == 0; }},
      {"a last word of 64 records", 256, [](int r) { return r % 3 == 0; }},
      {"a last word of one record, hit", 129, [](int r) { return r == 129 || r < 5; }},
      {"one record", 1, [](int) { return true; }},
      {"five records", 5, [](int r) { return r == 2 || r == 3; }},
      {"63 records", 63, [](int r) { return r % 2 == 0 || r > 50; }},
      {"hit in half the draws", 2000, [&](int r) { return random(r, 1, 500); }},
      {"hit in three draws of ten", 2000, [&](int r) { return random(r, 2, 300); }},
      {"hit in eight draws of ten", 2000, [&](int r) { return random(r, 3, 800); }},
      {"hit in one draw of ten", 2000, [&](int r) { return random(r, 4, 100); }},
      {"hit rarely", 3000, [&](int r) { return random(r, 5, 5); }},
      {"hit rarely at first, then in half the draws", 3000,
       [&](int r) { return r <= 1100 ? r % 500 == 7 : random(r, 6, 500); }},
      // In a column of short runs: records 1024-1057, 34 draws over a word's
      // edge and the middle of the next; 2048-2080, 33 draws from the edge of
      // a word to its middle; 1313-1345, 33 draws without a hit from a middle
      // over an edge; 1409-1440, 32 draws, one word's upper half and the
      // next one's lower half.
      {"runs of 32 to 34 among short ones", 3000,
       [&](int r) {
         if (r >= 1024 && r <= 1057) return true;
         if (r >= 2048 && r <= 2080) return true;
         if (r >= 1409 && r <= 1440) return true;
         if (r >= 1313 && r <= 1345) return false;
         if (r == 1023 || r == 1058 || r == 2047 || r == 2081 || r == 1408 || r == 1441) return false;
         if (r == 1312 || r == 1346) return true;
         return random(r, 7, 500);
       }},
      // The same omissions, runs of the other column.
      {"omissions of 33 and 34 among short ones", 3000,
       [&](int r) {
         if (r >= 1024 && r <= 1057) return false;
         if (r >= 2048 && r <= 2080) return false;
         if (r == 1023 || r == 1058 || r == 2047 || r == 2081) return true;
         return random(r, 8, 500);
       }},
      {"a run of 200 among short ones", 3000, [&](int r) { return (r >= 700 && r < 900) || random(r, 9, 500); }},
  };
  WritePool(AllNumbers());
  // The plain count's rule names the columns Build's digit labels do.
  const StatGroup group = Columns(0, 10, std::make_shared<HundredsColumn>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> numbers(static_cast<std::size_t>(c.records), "000");
    for (int r = 1; r <= c.records; ++r) {
      if (c.hit(r)) numbers[static_cast<std::size_t>(r - 1)] = "100";
    }
    WriteHistory(numbers);
    const int shown = std::min(c.records, 60);
    const std::vector<ColumnStatistics> expected =
        CountDrawByDraw(numbers, std::span<const StatGroup>(&group, 1), 10, shown);
    for (const bool wide : {true, false}) {
      if (!AllowWideVectors(wide)) continue;
      SCOPED_TRACE(wide ? "wide vectors" : "plain vectors");
      std::vector<ColumnStatistics> stats;
      ASSERT_EQ(Build(shown, &stats), BuildResult::kDone);
      ExpectSameStatistics(stats, expected, c.what);
    }
    AllowWideVectors(true);
    recorddb::CloseAllDatabases();
  }
}

}  // namespace
}  // namespace stats::walk_test
