#pragma once
// A run directory as the program's first activation leaves it, for the
// tests of table-dump: the shown history "03.dat" made from a CSV of draws
// and the full candidate pool "tj.dat", with the program's password; the
// record database is left clean afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/tables/feature_tables/stage1_choice.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"

namespace table_dump {

template <class Base>
class RunDirectoryFixture : public Base {
 protected:
  void WriteRunDirectory(std::string_view csv) {
    make_data::Result r = make_data::WriteHistoryFromCsv(csv, run_ / "03.dat");
    ASSERT_EQ(r.exit_code, 0) << r.message;
    r = make_data::WriteAllNumbers(run_ / "tj.dat");
    ASSERT_EQ(r.exit_code, 0) << r.message;
  }
  void TearDown() override {
    recorddb::CloseAllDatabases();
  }

  testsupport::TempFolder folder_{"table-dump"};
  const std::filesystem::path run_ = folder_.path();
};

}  // namespace table_dump
