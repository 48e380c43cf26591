#include "platform/fileio/fileio.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#endif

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

  // The move itself fails (a folder in the target's place): the temporary
  // file goes again.
  fs::create_directory(dir_ / "dir.dat");
  EXPECT_FALSE(WriteFileAtomically(dir_ / "dir.dat", "x", error));
  EXPECT_TRUE(error);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(FileIo, CopyReplacesTarget) {
  ASSERT_TRUE(WriteFileAtomically(dir_ / "src", "source"));
  ASSERT_TRUE(WriteFileAtomically(dir_ / "dst", "older and longer"));
  EXPECT_TRUE(CopyFileReplacing(dir_ / "src", dir_ / "dst"));
  EXPECT_EQ(ReadWholeFile(dir_ / "dst"), std::optional<std::string>("source"));
  EXPECT_FALSE(CopyFileReplacing(dir_ / "nothing", dir_ / "dst"));
  EXPECT_EQ(ReadWholeFile(dir_ / "dst"), std::optional<std::string>("source"));
}

// The names a replacement's temporary files have, and only those: a
// start-up that removes them must not take a file of the user's.
TEST(TemporaryFiles, OnlyTheWritersOwnNamesAreRecognised) {
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {"3d.dat.tmp1234-0", true},    {"3d.dat.tmp1-17", true},     {"3d.dat", false},
      {"3d.dat.tmp", false},         {"3d.dat.tmp1234", false},    {"3d.dat.tmp1234-", false},
      {"3d.dat.tmp-0", false},       {"3d.dat.tmp12x4-0", false},  {"3d.dat.tmp1234-0.bak", false},
      {"3d.dat.tmp1234-0-1", false}, {"p3d.dat.tmp1234-0", false}, {"3d.dat.TMP1234-0", false},
      {"3d.dat.old.tmp1-0", false},  {"x3d.dat", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileOf(c.name, "3d.dat"), c.temporary) << c.name;
  EXPECT_FALSE(IsTemporaryFileOf(".tmp1-0", ""));
}

TEST_F(FileIo, BothFlushModesReplace) {
  const fs::path file = dir_ / "w.dat";
  for (Flush flush : {Flush::kToDisk, Flush::kBySystem}) {
    std::error_code error;
    ASSERT_TRUE(WriteFileAtomically(file, "first", error, flush)) << error.message();
    EXPECT_FALSE(error) << error.message();
    ASSERT_TRUE(WriteFileAtomically(file, "second", error, flush)) << error.message();
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("second"));
  }
}

#ifdef _WIN32
// Opens `file` as a scanner does: no sharing, so it cannot be replaced
// while open. The descriptor, or -1.
int HoldExclusively(const fs::path& file) {
  int fd = -1;
  _wsopen_s(&fd, file.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW, _S_IREAD);
  return fd;
}

// A target held open for a moment is waited for; one held for good fails
// the write with the old content kept and no temporary file left.
TEST_F(FileIo, TargetHeldOpenBrieflyIsWaitedFor) {
  const fs::path file = dir_ / "3d.dat";
  ASSERT_TRUE(WriteFileAtomically(file, "old"));
  int fd = HoldExclusively(file);
  ASSERT_GE(fd, 0);
  std::thread release([fd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    _close(fd);
  });
  std::error_code error;
  const bool written = WriteFileAtomically(file, "new", error);
  release.join();
  EXPECT_TRUE(written) << error.message();
  EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("new"));

  fd = HoldExclusively(file);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(WriteFileAtomically(file, "newer", error));
  EXPECT_TRUE(error);
  _close(fd);
  EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("new"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}
#endif

}  // namespace
}  // namespace fileio
