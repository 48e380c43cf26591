#include "platform/fileio/fileio.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.hpp"

namespace fileio {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  testsupport::TempFolder folder_{"fileio"};
  const fs::path dir_ = folder_.path();
};

TEST_F(FileIo, WriteReplacesAndLeavesNoTemporaryFile) {
  const fs::path file = dir_ / "a.dat";
  ASSERT_TRUE(WriteFileAtomically(file, std::string("old\0bytes", 9)));
  ASSERT_TRUE(WriteFileAtomically(file, "new"));
  EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("new"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(FileIo, FailedWriteReportsAndKeepsNothing) {
  std::error_code error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "missing-folder" / "a.dat", "x", error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing-folder" / "a.dat"));
}

TEST_F(FileIo, CopyReplacesTarget) {
  ASSERT_TRUE(WriteFileAtomically(dir_ / "src", "source"));
  ASSERT_TRUE(WriteFileAtomically(dir_ / "dst", "older and longer"));
  EXPECT_TRUE(CopyFileReplacing(dir_ / "src", dir_ / "dst"));
  EXPECT_EQ(ReadWholeFile(dir_ / "dst"), std::optional<std::string>("source"));
  EXPECT_FALSE(CopyFileReplacing(dir_ / "nothing", dir_ / "dst"));
  EXPECT_EQ(ReadWholeFile(dir_ / "dst"), std::optional<std::string>("source"));
}

}  // namespace
}  // namespace fileio
