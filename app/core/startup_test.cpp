/*
 * Checks the start-up steps against real files: making random text, clearing working files and
 * stray temporaries out of the run directory, handing over to an installer found there, and
 * reading the information database. The random text tests use no files and, but for one
 * default-made source, fixed seeds. The others share the RunDirectory fixture, whose temporary
 * folder plays the run directory. Within such a test the files left by one step are the input of
 * the next, so the order of the calls matters.
 */
#include "app/core/startup.hpp"

#include <gtest/gtest.h>

#include <set>
#include <functional>
#include <string>
#include <vector>

#include "app/config/product_config.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace shell {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

// Takes exactly one two-byte character with lead 0xB0-0xF7 and trail 0xA1-0xFE. The casts are
// needed because plain char may be signed: the byte 0xB0 would then be -80 and fail every
// comparison.
bool IsRandomChinese(std::string_view ch) {
  if (ch.size() != 2) return false;
  const auto lead = static_cast<unsigned char>(ch[0]);
  const auto trail = static_cast<unsigned char>(ch[1]);
  return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// The size test comes first, so an empty view is refused before ch[0] is read.
bool IsDigitOrLetter(std::string_view ch) {
  if (ch.size() != 1) return false;
  const char c = ch[0];
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

TEST(RandomText, PiecesAreDigitsLettersOrChineseAboutOneThirdChinese) {
  RandomSource random(12345);
  int chinese = 0;
  std::set<char> ascii_seen;
  for (int round = 0; round < 200; ++round) {
    const std::string text = MakeRandomText(random, 30);
    // Thirty characters take 30 bytes when all are single-byte and 60 when all are Chinese.
    ASSERT_GE(text.size(), 30u);
    ASSERT_LE(text.size(), 60u);
    ASSERT_EQ(text::GbkCharCount(text), 30u) << Gbk(text);
    for (std::string_view ch : text::GbkChars(text)) {
      ASSERT_TRUE(IsRandomChinese(ch) || IsDigitOrLetter(ch)) << Gbk(text);
      if (ch.size() == 2) {
        ++chinese;
      } else {
        ascii_seen.insert(ch[0]);
      }
    }
  }
  // 200 rounds of 30 characters make the 6000. About 2000 should be Chinese, and the tolerance of
  // 0.03 lets the count run from 1820 to 2180.
  EXPECT_NEAR(chinese / 6000.0, 1.0 / 3.0, 0.03);
  // Digits and letters of both cases all occur.
  EXPECT_EQ(ascii_seen.size(), 10u + 26u + 26u);
  // A count of zero or below gives an empty text, not an error.
  EXPECT_EQ(MakeRandomText(random, 0), "");
  EXPECT_EQ(MakeRandomText(random, -2), "");
}

TEST(RandomText, ChineseCharactersFillWholePairsOnly) {
  RandomSource random(7);
  struct Case {
    int byte_count;
    std::size_t bytes;
  };
  // The argument is a number of bytes, not characters. An odd one is rounded down to whole pairs:
  // 9 gives 8 bytes, which is four characters, and 1 gives none.
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, 2}, Case{4, 4}, Case{9, 8}}) {
    const std::string text = MakeRandomChineseChar(random, c.byte_count);
    EXPECT_EQ(text.size(), c.bytes) << c.byte_count;
    for (std::string_view ch : text::GbkChars(text)) EXPECT_TRUE(IsRandomChinese(ch));
  }
  EXPECT_EQ(MakeRandomDigit(random, 5).size(), 5u);
  EXPECT_EQ(MakeRandomLetter(random, 4).size(), 4u);
  EXPECT_EQ(MakeRandomAsciiChar(random, 3).size(), 3u);
}

TEST(RandomText, DrawsAreInclusiveAndSeedsReproducible) {
  RandomSource random(99);
  std::set<int> seen;
  // Both ends of the range must turn up, so an upper bound treated as exclusive would leave 3 out
  // of the set.
  for (int i = 0; i < 200; ++i) seen.insert(random.Uniform(1, 3));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(random.Uniform(4, 4), 4);
  // When the bounds are the wrong way round, the first one comes back.
  EXPECT_EQ(random.Uniform(5, 2), 5);

  RandomSource a(2024), b(2024);
  // Each side draws from its own source, so the order in which the two arguments are evaluated
  // cannot change the texts.
  EXPECT_EQ(MakeRandomText(a, 40), MakeRandomText(b, 40));
  EXPECT_EQ(&ProcessRandomSource(), &ProcessRandomSource());
  RandomSource clock_seeded;
  // The seed is not known here, so only the length can be checked, not the text.
  EXPECT_EQ(text::GbkCharCount(MakeRandomText(clock_seeded, 18)), 18u);
}

class RunDirectory : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the databases are closed by the time
  // folder_ goes, also when an assertion ended the test early.
  void TearDown() override { recorddb::CloseAllDatabases(); }

  // A failed ASSERT returns from this helper only: the test is marked as failed, but its body goes
  // on.
  void Touch(const std::string& name, std::string_view content = "x") {
    ASSERT_TRUE(fileio::WriteFileAtomically(dir_ / name, content));
  }

  testsupport::TempFolder folder_{"app-core"};
  // Initialized from folder_, so it must stay declared after it.
  const fs::path dir_ = folder_.path();
};

TEST_F(RunDirectory, DeletesTheSixWorkingFilesAndNothingElse) {
  // Pins the names and their order. The tests below loop over the same constant and would not
  // notice a changed name by themselves.
  EXPECT_EQ(kWorkingFiles, (std::array<std::string_view, 6>{"03.dat", "tj.dat", "pl3.dat", "tmp.dat", "tjtp.dat",
                                                             "swp.dat"}));
  for (std::string_view name : kWorkingFiles) Touch(std::string(name));
  Touch("3d.dat");
  Touch("user.ini");
  EXPECT_TRUE(DeleteWorkingFiles(dir_).empty());
  for (std::string_view name : kWorkingFiles) EXPECT_FALSE(fs::exists(dir_ / std::string(name))) << name;
  EXPECT_TRUE(fs::exists(dir_ / "3d.dat"));
  EXPECT_TRUE(fs::exists(dir_ / "user.ini"));
  // Nothing left to delete is no error.
  EXPECT_TRUE(DeleteWorkingFiles(dir_).empty());
  // One that cannot go is reported; the others are still deleted.
  fs::create_directories(dir_ / "tj.dat" / "inside");
  // swp.dat is last in the list and tj.dat second, so its removal shows that the loop went on
  // after the failure.
  Touch("swp.dat");
  EXPECT_EQ(DeleteWorkingFiles(dir_), (std::vector<fs::path>{dir_ / "tj.dat"}));
  EXPECT_FALSE(fs::exists(dir_ / "swp.dat"));
}

// What a killed writer leaves beside the data files goes; names that only
// look alike, other files' temporaries and folders stay.
TEST_F(RunDirectory, StrayTemporaryFilesOfTheDataFilesGo) {
  // The pattern is the name of a known file, then ".tmp", digits, "-" and digits, with nothing
  // after them.
  const std::string stray[] = {"3d.dat.tmp4242-0", "3d.dat.tmp4242-17", "pl3.dat.tmp1-3", "user.ini.tmp77-12",
                               "setup.tmp5-0",     "vxkwz.dat.tmp9-9", "03.dat.tmp31337-2", "pl5.undo.tmp8-2"};
  // Each temporary-like name here breaks the pattern in one place: no "-" part, a tail ".x", a
  // prefix "my", a letter for the digits, or a file that is not one of the program's own.
  const std::string kept[] = {"3d.dat",          "3d.dat.tmp4242",  "3d.dat.bak",    "notes.txt.tmp1-0",
                              "3d.dat.tmp1-0.x", "my3d.dat.tmp1-0", "3d.dat.tmpa-0", "pl5.undo"};
  for (const std::string& name : stray) Touch(name, std::string(1 << 16, 'h'));
  for (const std::string& name : kept) Touch(name);
  // This folder must be neither removed nor reported as something that could not go, hence the
  // empty list expected next.
  fs::create_directories(dir_ / "all.dat.tmp1-0");
  EXPECT_TRUE(DeleteWorkingFiles(dir_).empty());
  for (const std::string& name : stray) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir_ / "all.dat.tmp1-0"));
}

#ifndef _WIN32
// A writer killed while it writes a large history: the history is the old
// one or the new one, and the next start removes what the writer left.
TEST_F(RunDirectory, AWriterKilledMidWriteLeavesNothingAfterTheNextStart) {
  const std::string old_history(1 << 20, 'o');
  // 24 MiB of another letter: the contents cannot be mistaken for the old ones, and the write
  // lasts long enough for a kill to land in it.
  const std::string new_history(24 << 20, 'n');
  Touch("3d.dat", old_history);
  const auto strays = [this] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_)) n += fileio::IsTemporaryFileOf(e.path().filename(), "3d.dat");
    return n;
  };
  int left_behind = 0;
  for (int round = 0; round < 3; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop, so it cannot run the assertions or the fixture's clean-up
    // on the folder it shares with the parent.
    if (child == 0) {
      for (;;) fileio::WriteFileAtomically(dir_ / "3d.dat", new_history);  // until killed
    }
    // Kill it while its temporary file is there.
    for (int wait = 0; wait < 20000 && strays() == 0; ++wait) usleep(100);
    // The wait above ends after 20000 polls of 100 microseconds, about two seconds, even if no
    // temporary file was seen. The child is killed in either case.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Once the child has been waited for, nothing writes to the folder any more and the counts
    // below are stable.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Not asserted round by round, because a kill may fall between two writes. Only the sum over
    // the three rounds must be above zero.
    left_behind += strays();

    const std::optional<std::string> history = fileio::ReadWholeFile(dir_ / "3d.dat");
    ASSERT_TRUE(history);
    // From the second round on the file may already hold the new history, so both contents are
    // allowed each time. A failure prints the size instead of megabytes of text.
    EXPECT_TRUE(*history == old_history || *history == new_history) << history->size();
    EXPECT_TRUE(DeleteWorkingFiles(dir_).empty());
    EXPECT_EQ(strays(), 0);
    EXPECT_EQ(fileio::ReadWholeFile(dir_ / "3d.dat"), history);
  }
  EXPECT_GT(left_behind, 0) << "no kill hit a write: the test proves nothing";
}
#endif

TEST_F(RunDirectory, InstallerIsARegularFileOfTheRunDirectoryEndingInSetupExe) {
  struct Case {
    std::vector<std::string> files;
    std::string found;  // empty: none
  };
  // Letter case does not matter and the name comes back as it is on disk. Of several candidates
  // the first by name is taken: a_setup.exe, although b_setup.exe is written before it.
  const Case cases[] = {
      {{}, ""},
      {{"mysetup.exe"}, "mysetup.exe"},
      {{"MySetup.EXE"}, "MySetup.EXE"},
      {{"setup.exe"}, "setup.exe"},
      {{"setup", "setup.exe.txt", "setupexe", "mysetup.ex", "setup.dat"}, ""},
      {{"b_setup.exe", "a_setup.exe", "c_setup.exe"}, "a_setup.exe"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that no candidate is left over from the one before.
    testsupport::TempFolder run{"app-core-installer"};
    for (const std::string& name : c.files) ASSERT_TRUE(fileio::WriteFileAtomically(run / name, "x"));
    const std::optional<fs::path> found = FindInstaller(run.path());
    if (c.found.empty()) {
      EXPECT_FALSE(found.has_value()) << found.value_or("");
    } else {
      EXPECT_EQ(found, std::optional<fs::path>(run / c.found));
    }
  }
  // A folder of that name is no installer.
  fs::create_directories(dir_ / "toolsetup.exe");
  EXPECT_FALSE(FindInstaller(dir_).has_value());
  // A run directory that does not exist gives no installer and no exception.
  EXPECT_FALSE(FindInstaller(dir_ / "missing").has_value());
}

TEST_F(RunDirectory, TheCurrentDirectoryIsNeverSearched) {
  testsupport::TempFolder elsewhere{"app-core-cwd"};
  ASSERT_TRUE(fileio::WriteFileAtomically(elsewhere / "evilsetup.exe", "x"));
  const fs::path before = fs::current_path();
  // The current directory belongs to the whole process, so it is put back right after the call,
  // before any check and before the folder elsewhere is destroyed.
  fs::current_path(elsewhere.path());
  RandomSource random(1);
  const InstallerHandOff hand_off = DecideInstallerHandOff(dir_, random, {});
  fs::current_path(before);
  EXPECT_EQ(hand_off.action, InstallerAction::kNone);
  EXPECT_FALSE(fs::exists(dir_ / "setup"));
  EXPECT_TRUE(fs::exists(elsewhere / "evilsetup.exe"));
}

TEST_F(RunDirectory, InstallerIsHandedOverOnceThenCleanedUp) {
  Touch("mysetup.exe");
  RandomSource random(5);
  std::vector<fs::path> marked;
  const auto mark = [&marked](const fs::path& file) { marked.push_back(file); };

  // Installer present, no marker yet: the marker "setup" is written and its path passed to the
  // callback. The installer stays, since it has still to be run.
  InstallerHandOff first = DecideInstallerHandOff(dir_, random, mark);
  EXPECT_EQ(first.action, InstallerAction::kRunInstaller);
  EXPECT_EQ(first.installer, dir_ / "mysetup.exe");
  EXPECT_EQ(marked, (std::vector<fs::path>{dir_ / "setup"}));
  const std::optional<std::string> marker = fileio::ReadWholeFile(dir_ / "setup");
  ASSERT_TRUE(marker.has_value());
  // Counted in characters, because 18 of them take anything from 18 to 36 bytes.
  EXPECT_EQ(text::GbkCharCount(*marker), 18u);
  EXPECT_TRUE(fs::exists(dir_ / "mysetup.exe"));

  // The marker now stands beside the installer, which means it was handed over before. Both files
  // go, and the callback is not called again.
  InstallerHandOff second = DecideInstallerHandOff(dir_, random, mark);
  EXPECT_EQ(second.action, InstallerAction::kCleanedUp);
  EXPECT_FALSE(fs::exists(dir_ / "setup"));
  EXPECT_FALSE(fs::exists(dir_ / "mysetup.exe"));
  EXPECT_EQ(marked.size(), 1u);

  EXPECT_EQ(DecideInstallerHandOff(dir_, random, mark).action, InstallerAction::kNone);
  // A marker without an installer is left alone.
  Touch("setup");
  EXPECT_EQ(DecideInstallerHandOff(dir_, random, mark).action, InstallerAction::kNone);
  EXPECT_TRUE(fs::exists(dir_ / "setup"));
}

// Builds a closed information database. The values of a record follow the order of `fields`, so a
// test that leaves out a field must leave out its value too. Called again on the same path, it has
// to replace the earlier database.
void WriteInfo(const fs::path& file, const std::vector<std::vector<std::string>>& records,
               const std::vector<std::string>& fields = {"版本", "软件名称", "数据地址"},
               const std::string& password = config::BuildInfoDatabasePassword()) {
  ASSERT_TRUE(recorddb::CreateDatabase(file, fields, password));
  ASSERT_TRUE(recorddb::OpenDatabase(file, password));
  for (const auto& record : records) ASSERT_TRUE(recorddb::AddRecord(record));
  ASSERT_TRUE(recorddb::CloseDatabase(file));
}

// The name literal is split before "3D" because a \x escape takes in all hex digits that follow
// it.
TEST_F(RunDirectory, DataFilesGiveTheSoftwareNameAndServersUpToTheFirstEmptyAddress) {
  // As the build ships it.
  ASSERT_EQ(make_data::WriteInfo("V3.62\n\xE7\xA6\x8F\xE5\xBD\xA9" "3D\nhttp://a.example/\nhttp://b.example/\n",
                                 dir_ / "vxkwz.dat")
                .exit_code,
            0);
  std::string error;
  std::optional<DataFilesSetup> setup = SetUpDataFiles(dir_, &error);
  ASSERT_TRUE(setup.has_value()) << Gbk(error);
  EXPECT_EQ(setup->version, "V3.62");
  EXPECT_EQ(Gbk(setup->software_name), Gbk("福彩3D"));
  EXPECT_EQ(setup->data_servers, (std::vector<std::string>{"http://a.example/", "http://b.example/"}));
  EXPECT_EQ(setup->paths.working_history, dir_ / "pl3.dat");
  EXPECT_EQ(setup->paths.history_p3, dir_ / "p3.dat");
  // Checked inside the test, since TearDown would close a database left open and hide it.
  EXPECT_FALSE(recorddb::IsDatabaseOpen(dir_ / "vxkwz.dat"));

  // The third address is empty: two servers; the fourth record is ignored.
  WriteInfo(dir_ / "vxkwz.dat",
            {{"V1", "名", "http://1/"}, {"V1", "名", "http://2/"}, {"V1", "名", ""}, {"V1", "名", "http://4/"}});
  setup = SetUpDataFiles(dir_, &error);
  ASSERT_TRUE(setup.has_value()) << Gbk(error);
  EXPECT_EQ(setup->data_servers, (std::vector<std::string>{"http://1/", "http://2/"}));

  // No address at all: no server, which is no error here.
  WriteInfo(dir_ / "vxkwz.dat", {{"V1", "名", ""}});
  setup = SetUpDataFiles(dir_, &error);
  ASSERT_TRUE(setup.has_value());
  EXPECT_TRUE(setup->data_servers.empty());
}

TEST_F(RunDirectory, ABadInformationDatabaseIsAClearError) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* message;
  };
  const fs::path info = dir_ / "vxkwz.dat";
  // The last three databases open without trouble and fail only on their contents, so they share
  // one message. The others fail on opening, each with its own reason.
  const Case cases[] = {
      {"missing", [] {}, "无法打开信息数据库 vxkwz.dat：数据文件不存在"},
      {"wrong password", [&] { WriteInfo(info, {{"V", "名", "http://x/"}}, {"版本", "软件名称", "数据地址"}, "other"); },
       "无法打开信息数据库 vxkwz.dat：数据文件密码错误"},
      {"not a database", [&] { ASSERT_TRUE(fileio::WriteFileAtomically(info, "garbage")); },
       "无法打开信息数据库 vxkwz.dat：不是本软件的数据文件"},
      {"no record", [&] { WriteInfo(info, {}); }, "信息数据库 vxkwz.dat 不完整：缺少版本或软件名称"},
      {"no version field", [&] { WriteInfo(info, {{"名", "http://x/"}}, {"软件名称", "数据地址"}); },
       "信息数据库 vxkwz.dat 不完整：缺少版本或软件名称"},
      {"no name field", [&] { WriteInfo(info, {{"V", "http://x/"}}, {"版本", "数据地址"}); },
       "信息数据库 vxkwz.dat 不完整：缺少版本或软件名称"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the file of the case before. In the first round there is nothing to remove, which
    // fs::remove does not treat as an error.
    fs::remove(info);
    c.make();
    std::string error;
    EXPECT_FALSE(SetUpDataFiles(dir_, &error).has_value());
    EXPECT_EQ(Gbk(error), Gbk(c.message));
    // Holds also for the cases where the database was opened and then found incomplete.
    EXPECT_FALSE(recorddb::IsDatabaseOpen(info));
  }
}

}  // namespace
}  // namespace shell
