// Files the program wrote earlier read the same with today's code. The
// fixtures were written once and are never regenerated: a change to a
// digest, the checksum or the password derivation that would lock users out
// of their data shows here as a failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/config/product_config.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/grid/grid.hpp"
#include "platform/grid/grid_cache.hpp"
#include "platform/recorddb/database_file.hpp"

namespace {

std::string Fixture(const char* name) {
  const std::filesystem::path file = std::filesystem::path(STORED_FILES_TESTDATA) / name;
  std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  EXPECT_TRUE(bytes) << file;
  return bytes.value_or(std::string());
}

TEST(StoredFiles, DatabasePasswordIsTheOneTheFilesWereMadeWith) {
  EXPECT_EQ(config::BuildDatabasePassword(), "8ea81a0f180a1bb0989e0cfc5bff6f8ek7");
}

TEST(StoredFiles, PasswordDatabaseOpensAndWritesBackByteForByte) {
  const std::string bytes = Fixture("history-with-password.dat");
  const std::string password = config::BuildDatabasePassword();
  const std::string_view pw(password);
  recorddb::RecordTable table;
  recorddb::Credentials credentials;
  ASSERT_EQ(recorddb::DecodeDatabase(bytes, &pw, table, credentials), recorddb::OpenError::kNone);
  EXPECT_TRUE(recorddb::CheckPassword(credentials, password));
  EXPECT_FALSE(recorddb::CheckPassword(credentials, password + "x"));
  ASSERT_EQ(table.record_count(), 3u);
  EXPECT_EQ(table.field_names(), (std::vector<std::string>{"期号", "号码", "试机号"}));
  EXPECT_EQ(table.Field(0, 0), "2024001");
  EXPECT_EQ(table.Field(2, 1), "550");
  EXPECT_EQ(table.Field(2, 2), "018");
  EXPECT_TRUE(table.IsDeleted(1));
  EXPECT_EQ(recorddb::EncodeDatabase(table, credentials), bytes);

  const std::string_view wrong("not the password");
  EXPECT_EQ(recorddb::DecodeDatabase(bytes, &wrong, table, credentials), recorddb::OpenError::kWrongPassword);
}

TEST(StoredFiles, TableCacheLoadsAndSavesByteForByte) {
  const std::string bytes = Fixture("table.grd");
  grid::GridModel grid;
  ASSERT_EQ(grid::ParseTableCache(bytes, grid), grid::CacheLoadResult::kLoaded);
  EXPECT_EQ(grid.ReadCell(0, 0), "期号");
  EXPECT_EQ(grid.ReadCell(1, 1), "123");
  EXPECT_EQ(grid.ReadCell(2, 2), "和值");
  EXPECT_EQ(grid::SerializeTableCache(grid), bytes);
}

}  // namespace
