#include "platform/fileio/fileio.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#endif

#include "platform/fileio/disk_steps.hpp"
#include "tests/support/temp_folder.hpp"

namespace fileio {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  int Entries() const {
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    return entries;
  }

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

TEST_F(FileIo, ReadsEveryByteWhateverTheSize) {
  const fs::path file = dir_ / "r.dat";
  for (std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 300001u}) {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 7 % 251);
    ASSERT_TRUE(WriteFileAtomically(file, content));
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>(content)) << size;
  }
  EXPECT_FALSE(ReadWholeFile(dir_)) << "a folder";
}

TEST_F(FileIo, FailedWriteReportsAndKeepsNothing) {
  std::error_code error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "missing-folder" / "a.dat", "x", error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing-folder" / "a.dat"));

  // The move itself fails (a folder in the target's place): the folder
  // stays, and the temporary file goes again.
  fs::create_directory(dir_ / "dir.dat");
  ASSERT_TRUE(WriteFileAtomically(dir_ / "dir.dat" / "inner", "kept"));
  for (Flush flush : {Flush::kToDisk, Flush::kBySystem}) {
    EXPECT_FALSE(WriteFileAtomically(dir_ / "dir.dat", "x", error, flush));
    EXPECT_TRUE(error);
    EXPECT_TRUE(fs::is_directory(dir_ / "dir.dat"));
    EXPECT_EQ(ReadWholeFile(dir_ / "dir.dat" / "inner"), std::optional<std::string>("kept"));
    EXPECT_EQ(Entries(), 1);
  }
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

// Threads replacing one file at once each write a temporary file of their
// own: every replacement succeeds, the file holds one of the contents
// whole, and no temporary file is left.
TEST_F(FileIo, ConcurrentReplacementsOfOneFileAllSucceed) {
  const fs::path file = dir_ / "3d.dat";
  constexpr int kThreads = 8;
  constexpr int kEach = 75;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string content(4096, static_cast<char>('a' + t));
      for (int i = 0; i < kEach; ++i) {
        std::error_code error;
        if (!WriteFileAtomically(file, content, error, Flush::kBySystem)) {
          ++failures[t];
          ADD_FAILURE() << error.message();
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  const std::optional<std::string> bytes = ReadWholeFile(file);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 4096u);
  EXPECT_GE(bytes->front(), 'a');
  EXPECT_LT(bytes->front(), 'a' + kThreads);
  EXPECT_EQ(bytes->find_first_not_of(bytes->front()), std::string::npos);
  EXPECT_EQ(Entries(), 1);
}

// A durable replacement syncs the new content before the rename puts it in
// place (and, on POSIX, the folder after it); one left to the system syncs
// nothing.
TEST_F(FileIo, DurableReplacementSyncsBeforeTheRename) {
  const fs::path file = dir_ / "3d.dat";
  struct Step {
    DiskStep step;
    fs::path path;
  };
  for (Flush flush : {Flush::kToDisk, Flush::kBySystem}) {
    std::vector<Step> steps;
    ScopedDiskStepHook hook([&](DiskStep step, const fs::path& path) {
      steps.push_back({step, path});
      return std::error_code();
    });
    std::error_code error;
    ASSERT_TRUE(WriteFileAtomically(file, "content", error, flush)) << error.message();
    std::vector<DiskStep> expected = {DiskStep::kMove};
    if (flush == Flush::kToDisk) {
      expected.insert(expected.begin(), DiskStep::kSyncFile);
#ifndef _WIN32
      expected.push_back(DiskStep::kSyncFolder);
#endif
    }
    std::vector<DiskStep> seen;
    for (const Step& s : steps) seen.push_back(s.step);
    EXPECT_EQ(seen, expected) << (flush == Flush::kToDisk ? "to disk" : "by system");
    for (const Step& s : steps) {
      if (s.step == DiskStep::kSyncFile) {
        // The temporary file, beside the target.
        EXPECT_EQ(s.path.parent_path(), dir_);
        EXPECT_TRUE(IsTemporaryFileOf(s.path.filename(), "3d.dat")) << s.path.string();
      } else if (s.step == DiskStep::kMove) {
        EXPECT_EQ(s.path, file);
      } else {
        EXPECT_EQ(s.path, dir_);
      }
    }
  }
}

// A step the system refuses: a failed sync or rename keeps the old file
// and leaves no temporary file; a failed folder sync leaves the new content
// in place and says so.
TEST_F(FileIo, FailedDiskStepsAreReported) {
  const fs::path file = dir_ / "3d.dat";
  const struct {
    DiskStep step;
    bool written;
    const char* content;
  } cases[] = {
      {DiskStep::kSyncFile, false, "old"},
      {DiskStep::kMove, false, "old"},
#ifndef _WIN32
      {DiskStep::kSyncFolder, true, "new"},
#endif
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    const std::error_code injected = std::make_error_code(std::errc::io_error);
    ScopedDiskStepHook hook([&](DiskStep step, const fs::path&) { return step == c.step ? injected : std::error_code(); });
    std::error_code error;
    EXPECT_EQ(WriteFileAtomically(file, "new", error), c.written) << static_cast<int>(c.step);
    EXPECT_EQ(error, injected) << static_cast<int>(c.step);
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>(c.content)) << static_cast<int>(c.step);
    EXPECT_EQ(Entries(), 1) << static_cast<int>(c.step);
  }
}

// Makes `link` a symbolic link to `target`; false where the system or the
// user's rights allow none.
bool MakeLink(const fs::path& target, const fs::path& link) {
#ifdef _WIN32
  if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) return false;
  // Some systems answer success without making a link.
  const DWORD attributes = GetFileAttributesW(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#else
  std::error_code error;
  fs::create_symlink(target, link, error);
  return !error;
#endif
}

bool IsLink(const fs::path& file) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#else
  return fs::is_symlink(fs::symlink_status(file));
#endif
}

// A data file kept elsewhere through a link: the link stays, its target
// (through a chain of links, relative ones read from their own folder)
// takes the content, and the temporary file is made beside the target.
TEST_F(FileIo, LinkedFileReplacesItsTarget) {
  fs::create_directory(dir_ / "store");
  const fs::path target = dir_ / "store" / "real.dat";
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  if (!MakeLink(fs::path("real.dat"), dir_ / "store" / "hop.dat")) GTEST_SKIP() << "no symbolic links here";
  ASSERT_TRUE(MakeLink(fs::path("store") / "hop.dat", dir_ / "3d.dat"));

  for (Flush flush : {Flush::kBySystem, Flush::kToDisk}) {
    const std::string content = flush == Flush::kToDisk ? "new" : "newer";
    std::error_code error;
    ASSERT_TRUE(WriteFileAtomically(dir_ / "3d.dat", content, error, flush)) << error.message();
    EXPECT_TRUE(IsLink(dir_ / "3d.dat"));
    EXPECT_TRUE(IsLink(dir_ / "store" / "hop.dat"));
    EXPECT_EQ(ReadWholeFile(target), std::optional<std::string>(content));
    EXPECT_EQ(ReadWholeFile(dir_ / "3d.dat"), std::optional<std::string>(content));
  }
  EXPECT_TRUE(CopyFileReplacing(dir_ / "store" / "real.dat", dir_ / "3d.dat"));
  EXPECT_TRUE(IsLink(dir_ / "3d.dat"));
  int stored = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_ / "store")) ++stored;
  EXPECT_EQ(stored, 2);
  EXPECT_EQ(Entries(), 2);
}

#ifndef _WIN32
// A link to a file not made yet makes it; links in a loop write nothing.
TEST_F(FileIo, DanglingLinkMakesItsTargetAndLoopsFail) {
  ASSERT_TRUE(MakeLink(dir_ / "later.dat", dir_ / "3d.dat"));
  ASSERT_TRUE(WriteFileAtomically(dir_ / "3d.dat", "first"));
  EXPECT_TRUE(IsLink(dir_ / "3d.dat"));
  EXPECT_EQ(ReadWholeFile(dir_ / "later.dat"), std::optional<std::string>("first"));

  ASSERT_TRUE(MakeLink("b.dat", dir_ / "a.dat"));
  ASSERT_TRUE(MakeLink("a.dat", dir_ / "b.dat"));
  std::error_code error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "a.dat", "x", error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(IsLink(dir_ / "a.dat"));
  EXPECT_EQ(Entries(), 4);
}
#endif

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
