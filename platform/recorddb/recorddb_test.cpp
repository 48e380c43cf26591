#include "platform/recorddb/recorddb.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace recorddb {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

const std::vector<std::string> kHistoryFields = {"试机号", "期号", "开奖号", "机", "球"};
constexpr std::string_view kPassword = "working-password";

class RecordDb : public ::testing::Test {
 protected:
  void TearDown() override { CloseAllDatabases(); }

  // A history of `n` draws: issue 2026001+i, number i*37 % 1000.
  fs::path MakeHistory(const std::string& name, int n) {
    fs::path file = dir_ / name;
    EXPECT_TRUE(CreateDatabase(file, kHistoryFields, kPassword));
    EXPECT_TRUE(OpenDatabase(file, kPassword));
    for (int i = 0; i < n; ++i) {
      char number[8];
      std::snprintf(number, sizeof number, "%03d", i * 37 % 1000);
      EXPECT_TRUE(AddRecord({"", std::to_string(2026001 + i), number, "1", "1"}));
    }
    EXPECT_TRUE(CloseDatabase(file));
    return file;
  }

  std::vector<std::string> Column(int field) {
    std::vector<std::string> values;
    for (FirstRecord(); !AfterLast(); Skip()) values.emplace_back(ReadField(field));
    return values;
  }

  testsupport::TempFolder folder_{"recorddb"};
  const fs::path dir_ = folder_.path();
};

TEST_F(RecordDb, CursorRules) {
  fs::path file = MakeHistory("03.dat", 3);
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  EXPECT_EQ(RecordCount(), 3);
  EXPECT_EQ(RecordNumber(), 1) << "opening positions on the first record";

  struct Step {
    const char* what;
    void (*move)();
    int number;
    bool before_first;
    bool after_last;
    const char* issue;
  };
  const Step steps[] = {
      {"go to 0", [] { GoToRecord(0); }, 1, false, false, "2026001"},
      {"go to -5", [] { GoToRecord(-5); }, 1, false, false, "2026001"},
      {"go to 99", [] { GoToRecord(99); }, 3, false, false, "2026003"},
      {"go to 2", [] { GoToRecord(2); }, 2, false, false, "2026002"},
      {"first, skip -1", [] { FirstRecord(); Skip(-1); }, 0, true, false, ""},
      {"skip 1 from before first", [] { Skip(1); }, 1, false, false, "2026001"},
      {"last, skip 1", [] { LastRecord(); Skip(); }, 4, false, true, ""},
      {"skip further past the end", [] { Skip(5); }, 4, false, true, ""},
      {"skip -1 from after last", [] { Skip(-1); }, 3, false, false, "2026003"},
      {"skip -10", [] { Skip(-10); }, 0, true, false, ""},
  };
  for (const Step& s : steps) {
    s.move();
    EXPECT_EQ(RecordNumber(), s.number) << s.what;
    EXPECT_EQ(BeforeFirst(), s.before_first) << s.what;
    EXPECT_EQ(AfterLast(), s.after_last) << s.what;
    EXPECT_EQ(ReadField(2), s.issue) << s.what;
  }
}

TEST_F(RecordDb, EmptyDatabaseIsBothBeforeFirstAndAfterLast) {
  fs::path file = MakeHistory("tmp.dat", 0);
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  EXPECT_EQ(RecordCount(), 0);
  EXPECT_TRUE(BeforeFirst());
  EXPECT_TRUE(AfterLast());
  GoToRecord(1);
  EXPECT_EQ(ReadField("期号"), "");
  EXPECT_FALSE(FindRecord([] { return true; }));
  EXPECT_EQ(CountWhere([] { return true; }), 0);
}

TEST_F(RecordDb, FieldsByNumberAndNameInGbk) {
  fs::path file = dir_ / "pl5.dat";
  ASSERT_TRUE(CreateDatabase(file, kHistoryFields, kPassword));
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  ASSERT_TRUE(AddRecord({"", "2026311", "12345"}));  // missing trailing fields are empty
  ASSERT_TRUE(AddRecord({"073", "2026312", "123", "机二", "球三", "surplus"}));
  ASSERT_TRUE(CloseDatabase(file));

  ASSERT_TRUE(OpenDatabase(file, kPassword));
  EXPECT_EQ(FieldNames(), kHistoryFields);
  EXPECT_EQ(ReadField(3), "12345");
  EXPECT_EQ(ReadField("机"), "");
  Skip();
  EXPECT_EQ(Gbk(std::string(ReadField("试机号"))), Gbk("073"));
  EXPECT_EQ(Gbk(std::string(ReadField("机"))), Gbk("机二"));
  EXPECT_EQ(Gbk(std::string(ReadField(5))), Gbk("球三"));
  EXPECT_EQ(ReadField(0), "");
  EXPECT_EQ(ReadField(6), "");
  EXPECT_EQ(ReadField("没有"), "");
  EXPECT_FALSE(AddRecord({std::string(70000, 'x')})) << "a value longer than a field holds is refused";
  EXPECT_EQ(RecordCount(), 2);
}

TEST_F(RecordDb, FindContinuesFromTheCurrentRecordAndPassesOverDeleteMarks) {
  fs::path file = MakeHistory("tmp.dat", 10);
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  // One forward pass: find each listed issue from where the last one was
  // found, and mark it deleted.
  const std::vector<std::string> listed = {"2026002", "2026005", "2026004", "2026009"};
  std::string wanted;
  auto is_listed = [&] { return ReadField(2) == wanted; };
  std::vector<int> found_at;
  for (const std::string& issue : listed) {
    wanted = issue;
    if (FindRecord(is_listed)) {
      found_at.push_back(RecordNumber());
      DeleteRecord();
    }
  }
  // 2026004 lies behind the cursor: not found, and the cursor stayed.
  EXPECT_EQ(found_at, (std::vector<int>{2, 5, 9}));
  EXPECT_EQ(RecordCount(), 10) << "marked records keep their place until the purge";
  GoToRecord(5);
  EXPECT_TRUE(IsRecordDeleted());
  EXPECT_EQ(ReadField(2), "2026005");

  // A marked record is never found again, even when it would qualify.
  FirstRecord();
  wanted = "2026005";
  EXPECT_FALSE(FindRecord(is_listed));
  EXPECT_EQ(RecordNumber(), 1);
  EXPECT_EQ(CountWhere([] { return true; }), 7);

  // Marks are kept by the file until the purge.
  ASSERT_TRUE(CloseDatabase(file));
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  GoToRecord(9);
  EXPECT_TRUE(IsRecordDeleted());
  PurgeRecords();
  EXPECT_EQ(RecordCount(), 7);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"2026001", "2026003", "2026004", "2026006", "2026007",
                                                 "2026008", "2026010"}));
  ASSERT_TRUE(CloseDatabase(file));
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  EXPECT_EQ(RecordCount(), 7);
}

TEST_F(RecordDb, CountWhereSeesEachRecordOnceInOrderAndKeepsTheCursor) {
  fs::path file = MakeHistory("03.dat", 6);
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  GoToRecord(4);
  std::vector<int> seen;
  int n = CountWhere([&] {
    seen.push_back(RecordNumber());
    return ReadField(3) < std::string_view("150");
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(n, 5);  // 000 037 074 111 148
  EXPECT_EQ(RecordNumber(), 4);
}

TEST_F(RecordDb, CopyRecordsWithConditionAndFieldsInListOrder) {
  fs::path source = MakeHistory("pl3.dat", 8);
  fs::path target = dir_ / "03.dat";
  ASSERT_TRUE(OpenDatabase(source, kPassword));
  ASSERT_TRUE(CopyDatabaseFile(source, target));  // an old file to replace
  GoToRecord(3);
  std::vector<int> seen;
  ASSERT_TRUE(CopyRecords(
      target,
      [&] {
        seen.push_back(RecordNumber());
        return RecordNumber() % 2 == 0;
      },
      {"开奖号", "期号"}));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(RecordNumber(), 3) << "the source's current record is kept";
  EXPECT_EQ(GetCurrentDatabase(), fs::absolute(source).lexically_normal());
  EXPECT_FALSE(IsDatabaseOpen(target)) << "the target is left closed";

  ASSERT_TRUE(OpenDatabase(target, kPassword)) << "the target carries the source's password";
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"开奖号", "期号"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"2026002", "2026004", "2026006", "2026008"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"037", "111", "185", "259"}));
  GoToRecord(2);
  EXPECT_EQ(RecordNumber(), 2);

  // An unknown field writes nothing.
  ASSERT_TRUE(SetCurrentDatabase(source));
  EXPECT_FALSE(CopyRecords(dir_ / "x.dat", {}, {"开奖号", "没有"}));
  EXPECT_FALSE(fs::exists(dir_ / "x.dat"));

  // Copying into an open database brings it up to date.
  ASSERT_TRUE(CopyRecords(target, [] { return ReadField(2) == std::string_view("2026001"); }));
  ASSERT_TRUE(SetCurrentDatabase(target));
  EXPECT_EQ(RecordCount(), 1);
  EXPECT_EQ(FieldCount(), 5);
  EXPECT_EQ(ReadField(2), "2026001");
}

// A copy by place: the records whose places are marked, less those marked
// deleted, none past the end of the marks; an open target takes the same
// content as the file a closed one gets.
TEST_F(RecordDb, CopyRecordsByPlaceWritesTheSameFileOpenOrClosed) {
  const fs::path source = MakeHistory("pl3.dat", 6);  // numbers 000 037 074 111 148 185
  ASSERT_TRUE(OpenDatabase(source, kPassword));
  GoToRecord(4);
  DeleteRecord();  // 111
  const std::vector<std::uint8_t> keep = {1, 0, 1, 1, 1};  // place 6 not named: not copied
  struct Case {
    std::vector<std::string> fields;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> columns;  // each field's texts, in the copy's order
  };
  const Case cases[] = {
      {{},
       kHistoryFields,
       {{"", "", ""}, {"2026001", "2026003", "2026005"}, {"000", "074", "148"}, {"1", "1", "1"}, {"1", "1", "1"}}},
      {{"开奖号", "期号"}, {"开奖号", "期号"}, {{"000", "074", "148"}, {"2026001", "2026003", "2026005"}}},
      {{"开奖号"}, {"开奖号"}, {{"000", "074", "148"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.size());
    const fs::path closed = dir_ / "tmp.dat";
    const fs::path open = dir_ / "03.dat";
    ASSERT_TRUE(CopyDatabaseFile(source, open));
    ASSERT_TRUE(OpenDatabase(open, kPassword));
    ASSERT_TRUE(SetCurrentDatabase(source));
    ASSERT_TRUE(CopyRecordsByPlace(closed, keep, c.fields));
    ASSERT_TRUE(CopyRecordsByPlace(open, keep, c.fields));
    EXPECT_EQ(RecordNumber(), 4) << "the source's current record is kept";
    EXPECT_EQ(fileio::ReadWholeFile(closed), fileio::ReadWholeFile(open));
    EXPECT_FALSE(IsDatabaseOpen(closed));

    // The open target holds the copy without reading its file again.
    ASSERT_TRUE(SetCurrentDatabase(open));
    EXPECT_EQ(FieldNames(), c.names);
    for (std::size_t f = 0; f < c.columns.size(); ++f) EXPECT_EQ(Column(static_cast<int>(f) + 1), c.columns[f]);
    ASSERT_TRUE(CloseDatabase(open));
    ASSERT_TRUE(OpenDatabase(closed, kPassword));
    for (std::size_t f = 0; f < c.columns.size(); ++f) EXPECT_EQ(Column(static_cast<int>(f) + 1), c.columns[f]);
    ASSERT_TRUE(CloseDatabase(closed));
    ASSERT_TRUE(SetCurrentDatabase(source));
  }
  EXPECT_FALSE(CopyRecordsByPlace(dir_ / "x.dat", keep, {"开奖号", "没有"}));
  EXPECT_FALSE(fs::exists(dir_ / "x.dat"));
}

TEST_F(RecordDb, CopyStructureAndDeletedRecordsStayOutOfCopies) {
  fs::path source = MakeHistory("tjtp.dat", 4);
  ASSERT_TRUE(OpenDatabase(source, kPassword));
  GoToRecord(2);
  DeleteRecord();
  ASSERT_TRUE(CopyRecords(dir_ / "tj.dat", {}, {"开奖号"}));
  ASSERT_TRUE(CopyStructure(dir_ / "swp.dat"));

  ASSERT_TRUE(OpenDatabase(dir_ / "tj.dat", kPassword));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"000", "074", "111"}));
  ASSERT_TRUE(OpenDatabase(dir_ / "swp.dat", kPassword));
  EXPECT_EQ(RecordCount(), 0);
  EXPECT_EQ(FieldNames(), kHistoryFields);
}

TEST_F(RecordDb, PasswordsAreCheckedAndNeverStored) {
  fs::path file = MakeHistory("all.dat", 2);
  OpenError error = OpenError::kNone;
  EXPECT_FALSE(OpenDatabase(file, "wrong", &error));
  EXPECT_EQ(error, OpenError::kWrongPassword);
  EXPECT_FALSE(OpenDatabase(file, "", &error));
  EXPECT_EQ(GetCurrentDatabase(), fs::path());

  std::string bytes = fileio::ReadWholeFile(file).value();
  EXPECT_EQ(bytes.find(kPassword), std::string::npos);

  ASSERT_TRUE(OpenDatabase(file, kPassword));
  ASSERT_TRUE(SetPassword("新密码"));
  EXPECT_FALSE(OpenDatabase(file, kPassword)) << "an open database checks the password too";
  ASSERT_TRUE(CloseDatabase(file));
  EXPECT_FALSE(OpenDatabase(file, kPassword, &error));
  EXPECT_EQ(error, OpenError::kWrongPassword);
  ASSERT_TRUE(OpenDatabase(file, "新密码"));
  EXPECT_EQ(RecordCount(), 2);

  EXPECT_FALSE(OpenDatabase(dir_ / "missing.dat", kPassword, &error));
  EXPECT_EQ(error, OpenError::kNotFound);
}

TEST_F(RecordDb, ClearAndAddPersistOnlyThroughAtomicReplace) {
  fs::path file = MakeHistory("pl3.dat", 5);
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  ClearRecords();
  ASSERT_TRUE(AddRecord({"", "2027001", "999"}));
  EXPECT_EQ(RecordNumber(), 1) << "the added record becomes current";
  {
    // Until flushed the file keeps its old content.
    RecordTable table;
    Credentials credentials;
    std::string_view password = kPassword;
    ASSERT_EQ(DecodeDatabase(fileio::ReadWholeFile(file).value(), &password, table, credentials),
              OpenError::kNone);
    EXPECT_EQ(table.record_count(), 5u);
  }
  ASSERT_TRUE(FlushDatabase(file));
  ASSERT_TRUE(CloseDatabase(file));
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"2027001"}));
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 1) << "no temporary file is left beside the database";
}

TEST_F(RecordDb, CopyDatabaseFileWritesPendingChangesFirst) {
  fs::path source = MakeHistory("3d.dat", 2);
  fs::path target = MakeHistory("pl3.dat", 7);
  ASSERT_TRUE(OpenDatabase(target, kPassword));
  ASSERT_TRUE(OpenDatabase(source, kPassword));
  ASSERT_TRUE(AddRecord({"", "2026003", "555"}));
  ASSERT_TRUE(CopyDatabaseFile(source, target));
  EXPECT_FALSE(IsDatabaseOpen(target)) << "an open target is closed: its content was replaced";
  ASSERT_TRUE(OpenDatabase(target, kPassword));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"000", "037", "555"}));
  EXPECT_FALSE(CopyDatabaseFile(dir_ / "missing.dat", target));
  EXPECT_EQ(RecordCount(), 3);
}

// A file opened again while its bytes stay the same shares the records it
// was decoded to: a change of one open database is its own, and a file
// changed on disk in between is read anew.
TEST_F(RecordDb, FilesOfTheSameBytesShareNoChanges) {
  const fs::path first = MakeHistory("3d.dat", 3);
  const fs::path second = dir_ / "pl3.dat";
  ASSERT_TRUE(CopyDatabaseFile(first, second));
  ASSERT_TRUE(OpenDatabase(first, kPassword));
  ASSERT_TRUE(OpenDatabase(second, kPassword));
  ASSERT_TRUE(AddRecord({"", "2026004", "555"}));
  DeleteRecord();
  EXPECT_EQ(CurrentTable()->ThreeDigitNumbers(2).size(), 4u);
  ASSERT_TRUE(SetCurrentDatabase(first));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"000", "037", "074"}));
  EXPECT_FALSE(CurrentTable()->IsDeleted(2));
  EXPECT_EQ(CurrentTable()->ThreeDigitNumbers(2).size(), 3u);

  // The same path, changed behind the open records' back by another writer.
  ASSERT_TRUE(CloseDatabase(first));
  ASSERT_TRUE(CloseDatabase(second));
  ASSERT_TRUE(OpenDatabase(first, kPassword));
  ASSERT_TRUE(CloseDatabase(first));
  ASSERT_TRUE(CopyDatabaseFile(second, first));
  ASSERT_TRUE(OpenDatabase(first, kPassword));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"000", "037", "074", "555"}));
  const std::span<const std::int16_t> numbers = CurrentTable()->ThreeDigitNumbers(2);
  EXPECT_EQ(std::vector<std::int16_t>(numbers.begin(), numbers.end()), (std::vector<std::int16_t>{0, 37, 74, 555}));
  EXPECT_TRUE(CurrentTable()->IsDeleted(3));
}

// The content stamp: the same while a table stays the same (also when a
// file of the same bytes is opened again, sharing its records), a new one
// after every kind of change, never one another content had.
TEST_F(RecordDb, ContentStampChangesWithEveryChange) {
  const fs::path file = MakeHistory("3d.dat", 3);
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  std::vector<std::uint64_t> seen = {CurrentTable()->generation()};
  EXPECT_EQ(CurrentTable()->generation(), seen.back());
  ASSERT_TRUE(CloseDatabase(file));
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  EXPECT_EQ(CurrentTable()->generation(), seen.back());
  const auto changed = [&](const char* what) {
    SCOPED_TRACE(what);
    const std::uint64_t now = CurrentTable()->generation();
    EXPECT_EQ(std::find(seen.begin(), seen.end(), now), seen.end());
    seen.push_back(now);
  };
  ASSERT_TRUE(AddRecord({"", "2026004", "555"}));
  changed("added");
  GoToRecord(2);
  DeleteRecord();
  changed("marked deleted");
  PurgeRecords();
  changed("purged");
  ClearRecords();
  changed("cleared");
  RecordTable copy = *CurrentTable();
  EXPECT_EQ(copy.generation(), seen.back());
  ASSERT_TRUE(copy.Append({"", "2026005", "123"}));
  EXPECT_EQ(std::find(seen.begin(), seen.end(), copy.generation()), seen.end());
  EXPECT_EQ(CurrentTable()->generation(), seen.back());
}

// A file opened and closed again and again (the candidate pool, once a
// table build) is not read again while its size and write time show no
// change; every way of changing it still shows on the next open, however
// soon and whatever its size. Each case starts from a file written a
// while ago and opened once, then puts in its place a file of the same
// size with other numbers.
TEST_F(RecordDb, FileOpenedAgainShowsEveryChange) {
  const auto make_pool = [&](const std::string& name, int first) {
    const fs::path file = dir_ / name;
    EXPECT_TRUE(CreateDatabase(file, {"开奖号"}, kPassword));
    EXPECT_TRUE(OpenDatabase(file, kPassword));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(AddRecord({std::to_string(first + i)}));
    EXPECT_TRUE(CloseDatabase(file));
    return file;
  };
  const auto set_back = [](const fs::path& file, int minutes) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
  };
  const std::vector<std::string> old_numbers = {"100", "101", "102", "103", "104"};
  const std::vector<std::string> new_numbers = {"700", "701", "702", "703", "704"};
  struct Case {
    const char* what;
    std::function<void(const fs::path& file, const fs::path& other)> change;
  };
  const std::vector<Case> cases = {
      {"rewritten through the database",
       [&](const fs::path& file, const fs::path&) {
         ASSERT_TRUE(OpenDatabase(file, kPassword));
         ClearRecords();
         for (const std::string& n : new_numbers) ASSERT_TRUE(AddRecord({n}));
         ASSERT_TRUE(CloseDatabase(file));
       }},
      {"copied over by the database", [&](const fs::path& file,
                                          const fs::path& other) { ASSERT_TRUE(CopyDatabaseFile(other, file)); }},
      {"replaced by another writer",
       [&](const fs::path& file, const fs::path& other) {
         ASSERT_TRUE(fileio::WriteFileAtomically(file, *fileio::ReadWholeFile(other)));
       }},
      {"overwritten in place",
       [&](const fs::path& file, const fs::path& other) {
         const std::string bytes = *fileio::ReadWholeFile(other);
         std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
       }},
      {"replaced by an old copy that kept its write time",
       [&](const fs::path& file, const fs::path& other) {
         set_back(other, 30);
         ASSERT_TRUE(fileio::WriteFileAtomically(file, *fileio::ReadWholeFile(other)));
         fs::last_write_time(file, fs::last_write_time(other));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = make_pool("tj.dat", 100);
    const fs::path other = make_pool("other.dat", 700);
    ASSERT_EQ(fs::file_size(file), fs::file_size(other));
    set_back(file, 10);
    ASSERT_TRUE(OpenDatabase(file, kPassword));
    const std::uint64_t generation = CurrentTable()->generation();
    ASSERT_TRUE(CloseDatabase(file));
    // Unchanged: the same records again.
    ASSERT_TRUE(OpenDatabase(file, kPassword));
    EXPECT_EQ(Column(1), old_numbers);
    EXPECT_EQ(CurrentTable()->generation(), generation);
    ASSERT_TRUE(CloseDatabase(file));

    c.change(file, other);
    ASSERT_EQ(fs::file_size(file), fs::file_size(other));
    ASSERT_TRUE(OpenDatabase(file, kPassword));
    EXPECT_EQ(Column(1), new_numbers);
    EXPECT_NE(CurrentTable()->generation(), generation);
    ASSERT_TRUE(CloseDatabase(file));
    // A damaged file in its place is refused, not taken for the last one.
    std::string bytes = *fileio::ReadWholeFile(file);
    bytes[bytes.size() / 2] ^= 1;
    ASSERT_TRUE(fileio::WriteFileAtomically(file, bytes));
    set_back(file, 5);
    OpenError error = OpenError::kNone;
    EXPECT_FALSE(OpenDatabase(file, kPassword, &error));
    EXPECT_EQ(error, OpenError::kDamaged);
    fs::remove(file);
    EXPECT_FALSE(OpenDatabase(file, kPassword, &error));
    EXPECT_EQ(error, OpenError::kNotFound);
    fs::remove(other);
  }

  // A file system with a coarse clock gives a write just after the last
  // one the same write time: a file read while its write time was recent
  // is read again, however alike its stamp.
  const fs::path file = make_pool("tj.dat", 100);
  const fs::path other = make_pool("other.dat", 700);
  const fs::file_time_type written = fs::last_write_time(file);
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  ASSERT_TRUE(CloseDatabase(file));
  ASSERT_TRUE(fileio::WriteFileAtomically(file, *fileio::ReadWholeFile(other)));
  fs::last_write_time(file, written);
  ASSERT_TRUE(OpenDatabase(file, kPassword));
  EXPECT_EQ(Column(1), new_numbers);
}

#ifndef _WIN32
// A process killed at any moment while it rewrites a database leaves a
// file that opens with either the old or the new content.
TEST_F(RecordDb, KilledWriterLeavesTheOldOrTheNewFile) {
  fs::path file = dir_ / "pl3.dat";
  ASSERT_TRUE(CreateDatabase(file, kHistoryFields, kPassword));
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Rewrite the file over and over: each version holds `n` records
      // whose every issue field is n.
      for (int n = 1;; n = n % 3000 + 1) {
        if (!OpenDatabase(file, kPassword)) _exit(3);
        ClearRecords();
        std::string issue = std::to_string(n);
        for (int i = 0; i < n; ++i) AddRecord({"", issue, "123"});
        if (!CloseDatabase(file)) _exit(4);
      }
    }
    usleep(20000 + 7919 * round % 50000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own: " << WEXITSTATUS(status);

    OpenError error = OpenError::kNone;
    ASSERT_TRUE(OpenDatabase(file, kPassword, &error)) << DescribeOpenError(error);
    const int n = RecordCount();
    for (FirstRecord(); !AfterLast(); Skip()) ASSERT_EQ(ReadField(2), std::to_string(n == 0 ? 0 : n));
    ASSERT_TRUE(CloseDatabase(file));
  }
}
#endif

}  // namespace
}  // namespace recorddb
