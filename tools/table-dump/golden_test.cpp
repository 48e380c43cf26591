// Golden outputs: every table that has routines, as table-dump prints it
// over the published 福彩3D history with 60 draws shown, in both editions,
// and beside it the table's layout. The stored files are the tool's own
// output from before a change; a table that prints anything else has
// changed its figures or its look.
//
// The test only compares. To write the files again after a change made on
// purpose (native build), run the writer and review the difference:
//
//   build/native/tools/table-dump/table-dump-golden ../shared/data/fc3d.csv tools/table-dump/testdata/golden

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/fileio/fileio.hpp"
#include "tools/table-dump/golden.hpp"
#include "tools/table-dump/run_directory_test_support.hpp"

namespace table_dump {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(TABLE_DUMP_TESTDATA) / "golden";
const fs::path kPublished = fs::path(SHIPPED_DATA_DIR) / "fc3d.csv";

// The first line at which two texts differ, counted from 1.
std::size_t FirstDifferentLine(const std::string& a, const std::string& b) {
  std::size_t line = 1, at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    if (a[at] == '\n') ++line;
    ++at;
  }
  return line;
}

class GoldenOutputTest : public RunDirectoryFixture<::testing::TestWithParam<stats::Edition>> {
 protected:
  void SetUp() override {
    const std::optional<std::string> csv = fileio::ReadWholeFile(kPublished);
    // The published histories live outside the repository; every test run
    // has them, so a checkout without them fails rather than passes
    // unchecked.
    ASSERT_TRUE(csv) << "no published history at " << kPublished.string()
                     << " (the CMake setting SHIPPED_DATA_DIR names its folder)";
    WriteRunDirectory(CutAfterIssue(*csv, kGoldenLastIssue));
  }
};

TEST_P(GoldenOutputTest, EveryBuiltTablePrintsItsStoredOutput) {
  const std::string edition(stats::EditionWord(GetParam()));
  const fs::path folder = kGolden / edition;
  const GoldenOutputs golden = BuildGoldenOutputs(run_, GetParam());
  ASSERT_EQ(golden.error, "");
  std::set<int> tables;
  for (const GoldenFile& file : golden.files) {
    tables.insert(file.table);
    const fs::path stored = folder / file.name;
    const std::optional<std::string> expected = fileio::ReadWholeFile(stored);
    if (!expected) {
      ADD_FAILURE() << "no golden output " << stored.string() << " for table " << file.table
                    << " (see the comment at the top of this test)";
      continue;
    }
    if (file.text != *expected) {
      ADD_FAILURE() << "table " << file.table << " (" << edition << ") differs from " << stored.string()
                    << " from line " << FirstDifferentLine(file.text, *expected);
    }
  }
  // Both editions show the 28 tables of the first four groups that are
  // offered; the Tavrin edition adds its group's ten, "Tav 二 码" for a
  // class choice, and "重号和9差5", whose item stays hidden.
  EXPECT_GE(tables.size(), 28u);
  if (GetParam() == stats::Edition::kTavrin) {
    EXPECT_EQ(tables.count(43), 1u);
    EXPECT_EQ(tables.count(40), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, GoldenOutputTest, ::testing::ValuesIn(stats::kEditions));

}  // namespace
}  // namespace table_dump
