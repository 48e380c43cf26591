/*
 * Checks the conversions end to end: the tests write databases into a temporary folder, through
 * the Write functions or the Run command line, and read them back with the matching password to
 * compare whole records. Refusals are checked by exit code, often by how the message starts, and
 * by the target file, which must keep its earlier bytes. The calls that step through records name
 * no database and work on the one just opened, so opening, reading and closing have to follow each
 * other in that order.
 */
#include "tools/make-data/make_data.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/config/product_config.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"

namespace make_data {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

class MakeData : public ::testing::Test {
 protected:
  // Runs even when a failed ASSERT has ended the test early, and before folder_ is destroyed, so a
  // database left open by one test does not carry over into the next.
  void TearDown() override { recorddb::CloseAllDatabases(); }

  // Every record of a database as "field|field|...".
  std::vector<std::string> Records(const fs::path& file, const std::string& password) {
    std::vector<std::string> rows;
    // A failed open is recorded but does not stop the helper, as ASSERT needs a function returning
    // void.
    EXPECT_TRUE(recorddb::OpenDatabase(file, password));
    for (recorddb::FirstRecord(); !recorddb::AfterLast(); recorddb::Skip()) {
      std::string row;
      // Fields are numbered from 1. The bar goes between fields only, so empty ones still show: a
      // draw with just issue and number reads "|2004001|192||".
      for (int f = 1; f <= recorddb::FieldCount(); ++f) {
        if (f > 1) row += "|";
        row += recorddb::ReadField(f);
      }
      rows.push_back(row);
    }
    // Closed here so that a test can write the same path again and read the new content.
    recorddb::CloseDatabase(file);
    return rows;
  }

  testsupport::TempFolder folder_{"make-data"};
  // Initialised from folder_, so it must stay declared after it.
  const fs::path dir_ = folder_.path();
};

TEST_F(MakeData, HistoryColumnsInAnyOrderMissingOnesEmpty) {
  const fs::path out = dir_ / "p3.dat";
  // The mark stands directly before "number"; left in place it would hide that column and the
  // header would be refused. The unknown column "extra" is dropped, and the fields come out in
  // database order: test, issue, number, machine, ball.
  Result r = WriteHistoryFromCsv("\xEF\xBB\xBFnumber,extra,issue\r\n192,x,2004001\r\n317,y,2004002\r\n\r\n", out);
  ASSERT_EQ(r.exit_code, 0) << r.message;
  EXPECT_EQ(Records(out, config::BuildDatabasePassword()),
            (std::vector<std::string>{"|2004001|192||", "|2004002|317||"}));

  // Here the header names all five columns, with test in third place: "2002002,123,456,," puts 456
  // first in the record, while the empty cells stay empty fields.
  r = WriteHistoryFromCsv("issue,number,test,machine,ball\n2002001,073,,1,2\n2002002,123,456,,\n", out);
  ASSERT_EQ(r.exit_code, 0) << r.message;
  EXPECT_EQ(Records(out, config::BuildDatabasePassword()),
            (std::vector<std::string>{"|2002001|073|1|2", "456|2002002|123||"}));
}

// LF, CRLF and CR line ends, mixed too, give the same history.
TEST_F(MakeData, HistoryLineEndsReadAlike) {
  const fs::path out = dir_ / "3d.dat";
  // The fourth text ends without a line end, and its last draw must still count. In the fifth,
  // "\r\r\n" is a CR end followed by a blank CRLF line, and "\n\r" an LF end followed by a blank
  // CR line; both blanks are skipped.
  for (const char* csv :
       {"issue,number,test\n2026001,123,456\n2026002,789,\n",
        "issue,number,test\r\n2026001,123,456\r\n2026002,789,\r\n",
        "issue,number,test\r2026001,123,456\r2026002,789,\r", "issue,number,test\r\n2026001,123,456\r2026002,789,",
        "issue,number,test\r\r\n2026001,123,456\n\r2026002,789,\n"}) {
    Result r = WriteHistoryFromCsv(csv, out);
    ASSERT_EQ(r.exit_code, 0) << r.message;
    EXPECT_EQ(Records(out, config::BuildDatabasePassword()),
              (std::vector<std::string>{"456|2026001|123||", "|2026002|789||"}));
  }
}

// Bad input stops with the line at fault, exit code 2, and the history
// that was there stays byte for byte.
TEST_F(MakeData, BadHistoryStopsWithItsLineAndWritesNothing) {
  // A name that sets no game: the first row's length decides.
  const fs::path out = dir_ / "history.dat";
  // Plain bytes rather than a database: the check is only that the file is not touched.
  ASSERT_TRUE(fileio::WriteFileAtomically(out, "old"));
  struct Case {
    const char* csv;
    const char* message;  // how the message starts
  };
  const Case cases[] = {
      // Nothing to write: an empty history comes only from empty-history.
      {"", "line 1: no header"},
      {"\n", "line 1: no header"},
      {"\r\n\r\n", "line 1: no header"},
      {"issue,number\n", "no draws"},
      {"issue,number\r\n\r\n", "no draws"},
      {"issue,number,test\r", "no draws"},
      // A missing column is named.
      {"number\n123\n", "line 1: no column issue"},
      {"issue,test\n2026001,123\n", "line 1: no column number"},
      {"issue,issue,number\n2026001,2026001,123\n", "line 1: column issue named twice"},
      // Issues: seven digits, increasing.
      {"issue,number\n2026001,123\n202602,456\n", "line 3:"},
      {"issue,number\n20260x1,123\n", "line 2:"},
      {"issue,number\n2026001,123\n\n2026003\n", "line 4:"},
      {"issue,number\n2026001,123\n2026001,456\n", "line 3:"},
      {"issue,number\r2026002,123\r2026003,123\r2026001,456\r", "line 4:"},
      // Numbers all of one length: the first row's, or the one given.
      {"issue,number\n2026001,12\n", "line 2:"},
      {"issue,number\n2026001,1234\n", "line 2:"},
      {"issue,number\n2026001,12a\n", "line 2:"},
      {"issue,number\n2026001,123\n2026002,12345\n", "line 3:"},
      {"issue,number\n2026001,12345\n2026002,123\n", "line 3:"},
      // Test numbers: empty or of the numbers' length.
      {"issue,number,test\n2026001,123,\n2026002,123,12\n", "line 3:"},
      {"issue,number,test\n2026001,123,\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\n", "line 2:"},
      {"issue,number,test\n2026001,123,12345\n", "line 2:"},
  };
  for (const Case& c : cases) {
    Result r = WriteHistoryFromCsv(c.csv, out);
    EXPECT_EQ(r.exit_code, 2) << c.csv;
    // rfind from position 0 can match only at the very start, so this tests for a prefix without
    // searching the whole message.
    EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << c.csv << " gave " << r.message;
    EXPECT_EQ(fileio::ReadWholeFile(out), std::optional<std::string>("old")) << c.csv;
  }
  // The game's length given: a whole file of the other length is refused.
  EXPECT_EQ(WriteHistoryFromCsv("issue,number\n2026001,12345\n", out, 3).exit_code, 2);
  // Without the 5 this file would be accepted as a three-digit history.
  EXPECT_EQ(WriteHistoryFromCsv("issue,number\n2026001,123\n", out, 5).exit_code, 2);
  EXPECT_EQ(fileio::ReadWholeFile(out), std::optional<std::string>("old"));

  // An unreadable CSV is exit code 1, not 2, and is found before the target is touched, so no
  // "x.dat" appears in the working directory.
  const char* argv[] = {"make-data", "history", "/no/such/file.csv", "x.dat"};
  EXPECT_EQ(make_data::Run(4, argv).exit_code, 1);
  // Three arguments get past the first count check, so this reaches the usage message at the end
  // of Run.
  const char* bad[] = {"make-data", "frobnicate", "x"};
  EXPECT_EQ(make_data::Run(3, bad).exit_code, 1);
}

// The command line: the game's length as an option; a refused history
// leaves the target as it was.
TEST_F(MakeData, HistoryCommandTakesTheDigitCount) {
  const std::string csv = (dir_ / "in.csv").string();
  const std::string out = (dir_ / "history.dat").string();
  ASSERT_TRUE(fileio::WriteFileAtomically(csv, "issue,number\n2004001,92882\n2004002,17387\n"));
  const char* five[] = {"make-data", "history", csv.c_str(), out.c_str(), "--digits", "5"};
  // The second Run is evaluated only if the assertion fails, to fetch the message.
  ASSERT_EQ(make_data::Run(6, five).exit_code, 0) << make_data::Run(6, five).message;
  // Kept to show that the refused runs below leave the good history byte for byte.
  const std::optional<std::string> written = fileio::ReadWholeFile(out);
  ASSERT_TRUE(written);
  const char* three[] = {"make-data", "history", csv.c_str(), out.c_str(), "--digits", "3"};
  const Result refused = make_data::Run(6, three);
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.message.rfind("line 2:", 0), 0u) << refused.message;
  EXPECT_EQ(fileio::ReadWholeFile(out), written);
  // The value is compared as text, so "05" is refused although it reads as five. These are usage
  // errors, exit code 1, returned before the CSV is opened.
  for (const char* digits : {"4", "", "05"}) {
    const char* argv[] = {"make-data", "history", csv.c_str(), out.c_str(), "--digits", digits};
    EXPECT_EQ(make_data::Run(6, argv).exit_code, 1) << digits;
  }
  const char* other[] = {"make-data", "history", csv.c_str(), out.c_str(), "--width", "5"};
  EXPECT_EQ(make_data::Run(6, other).exit_code, 1);
  EXPECT_EQ(fileio::ReadWholeFile(out), written);
}

// A kept history's name says its game: a five-digit history never becomes
// "3d.dat", whatever the first row or the option says.
TEST_F(MakeData, KeptHistoryNameSetsTheDigitCount) {
  // The table below holds references to these two strings, so they must outlive it.
  const std::string three = "issue,number\n2026001,123\n";
  const std::string five = "issue,number\n2026001,12345\n";
  const struct {
    const char* name;
    const std::string& csv;
    int digits;
    int exit_code;
    const char* message;  // how it starts
  } cases[] = {
      {"3d.dat", three, 0, 0, ""},
      {"3d.dat", five, 0, 2, "line 2:"},
      {"p3.dat", five, 0, 2, "line 2:"},
      {"pl5.dat", three, 0, 2, "line 2:"},
      {"pl5.dat", five, 0, 0, ""},
      {"3d.dat", five, 5, 2, "3d.dat holds 3-digit numbers, not 5"},
      {"pl5.dat", three, 3, 2, "pl5.dat holds 5-digit numbers, not 3"},
      {"other.dat", five, 0, 0, ""},
  };
  // Where name and option disagree, the message names the file instead of a line, because the
  // conflict is found before the CSV is read. "other.dat" sets no game, so its first row decides.
  for (const auto& c : cases) {
    const fs::path out = dir_ / c.name;
    ASSERT_TRUE(fileio::WriteFileAtomically(out, "old"));
    const Result r = WriteHistoryFromCsv(c.csv, out, c.digits);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << " " << c.csv << ": " << r.message;
    EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << c.name << ": " << r.message;
    // An accepted case has replaced "old" with a database, so only refusals are compared.
    if (c.exit_code != 0) {
      EXPECT_EQ(fileio::ReadWholeFile(out), std::optional<std::string>("old")) << c.name;
    }
  }
}

// A CSV saved in GBK keeps its texts as a UTF-8 one does; both read the
// same, and a damaged value is printed whole, its control bytes escaped.
TEST_F(MakeData, HistoryTextsReadFromGbkAndUtf8Alike) {
  const fs::path out = dir_ / "3d.dat";
  const std::vector<std::string> expected = {"|2026001|123|一号机|二号球", "|2026002|456|机|球"};
  // The CSV bytes are spelled as escapes, so each case's encoding does not depend on how the
  // compiler encodes literals. In the GBK case D2 BB would pass as a two-byte UTF-8 sequence, but
  // the BA after it is a stray continuation byte, so the whole file is read as GBK.
  const struct {
    const char* what;
    std::string csv;
  } cases[] = {
      {"UTF-8", "issue,number,machine,ball\n2026001,123,\xE4\xB8\x80\xE5\x8F\xB7\xE6\x9C\xBA,"
                "\xE4\xBA\x8C\xE5\x8F\xB7\xE7\x90\x83\n2026002,456,\xE6\x9C\xBA,\xE7\x90\x83\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBFissue,number,machine,ball\r\n2026001,123,\xE4\xB8\x80\xE5\x8F\xB7\xE6\x9C\xBA,"
                              "\xE4\xBA\x8C\xE5\x8F\xB7\xE7\x90\x83\r\n2026002,456,\xE6\x9C\xBA,\xE7\x90\x83\r\n"},
      {"GBK", "issue,number,machine,ball\r\n2026001,123,\xD2\xBB\xBA\xC5\xBB\xFA,\xB6\xFE\xBA\xC5\xC7\xF2\r\n"
              "2026002,456,\xBB\xFA,\xC7\xF2\r\n"},
  };
  for (const auto& c : cases) {
    const fs::path csv = dir_ / "in.csv";
    ASSERT_TRUE(fileio::WriteFileAtomically(csv, c.csv));
    const std::string csv_arg = csv.string(), out_arg = out.string();
    const char* argv[] = {"make-data", "history", csv_arg.c_str(), out_arg.c_str()};
    const Result r = make_data::Run(4, argv);
    ASSERT_EQ(r.exit_code, 0) << c.what << ": " << r.message;
    const std::vector<std::string> records = Records(out, config::BuildDatabasePassword());
    // Must stop the test on a mismatch, since the loop below indexes records by the expected size.
    ASSERT_EQ(records.size(), expected.size()) << c.what;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Gbk(records[i]), Gbk(expected[i])) << c.what;
  }

  // The length 25 is needed because the text holds a NUL, where a plain C string would end: 13
  // bytes of header line, 4 for "2026", the NUL, and 7 for the rest. The literal is split so that
  // "\0" does not take the following "01" into one octal escape.
  const Result nul = WriteHistoryFromCsv(std::string("issue,number\n2026\0" "01,123\n", 25), out);
  EXPECT_EQ(nul.exit_code, 2);
  EXPECT_EQ(nul.message.find('\0'), std::string::npos);
  EXPECT_NE(nul.message.find("2026\\x0001"), std::string::npos) << nul.message;
}

// Blank lines are counted, not kept; a line no CSV has is refused.
TEST_F(MakeData, BlankLinesAreCountedAndOverlongLinesRefused) {
  const fs::path out = dir_ / "3d.dat";
  ASSERT_TRUE(fileio::WriteFileAtomically(out, "old"));
  const std::string blanks = "issue,number\n2026001,123\n" + std::string(200000, '\n') + "2026002,12\n";
  Result r = WriteHistoryFromCsv(blanks, out);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.message.rfind("line 200003:", 0), 0u) << r.message;
  // The long cell lies under no header column, yet the line is refused, because its length is
  // checked before it is split into cells.
  r = WriteHistoryFromCsv("issue,number\n2026001,123," + std::string(70000, 'x') + "\n", out);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.message.rfind("line 2: longer than 65536 bytes", 0), 0u) << r.message;
  EXPECT_EQ(fileio::ReadWholeFile(out), std::optional<std::string>("old"));
}

TEST_F(MakeData, AllNumbersAndEmptyHistory) {
  const fs::path all = dir_ / "all.dat";
  const char* argv[] = {"make-data", "numbers", nullptr};
  const std::string path = all.string();
  argv[2] = path.c_str();
  ASSERT_EQ(make_data::Run(3, argv).exit_code, 0);
  std::vector<std::string> numbers = Records(all, config::BuildDatabasePassword());
  ASSERT_EQ(numbers.size(), 1000u);
  // A record's index equals its number: 73 gives the digits 0, 7 and 3, so the leading zero must
  // survive.
  EXPECT_EQ(numbers[0], "000");
  EXPECT_EQ(numbers[73], "073");
  EXPECT_EQ(numbers[999], "999");
  // Records has closed the file, so it is opened again to read the field names.
  ASSERT_TRUE(recorddb::OpenDatabase(all, config::BuildDatabasePassword()));
  EXPECT_EQ(recorddb::FieldNames(), (std::vector<std::string>{"开奖号"}));
  recorddb::CloseDatabase(all);

  ASSERT_EQ(WriteEmptyHistory(dir_ / "pl5.dat").exit_code, 0);
  // Records also checks that the file opens, so a missing or unreadable database does not pass as
  // an empty one.
  EXPECT_TRUE(Records(dir_ / "pl5.dat", config::BuildDatabasePassword()).empty());
}

TEST_F(MakeData, InfoDatabaseHoldsVersionNameAndServersInOrder) {
  const fs::path out = dir_ / "vxkwz.dat";
  // The literal is split before "3D" because a hex escape would swallow those characters. The
  // blank line between the addresses must not become a record.
  Result r = WriteInfo("V3.62\n\xE7\xA6\x8F\xE5\xBD\xA9" "3D\nhttp://a.example\n\nhttp://b.example\n", out);
  ASSERT_EQ(r.exit_code, 0) << r.message;
  EXPECT_FALSE(recorddb::OpenDatabase(out, config::BuildDatabasePassword())) << "its own password";
  EXPECT_EQ(Records(out, config::BuildInfoDatabasePassword()),
            (std::vector<std::string>{"V3.62|福彩3D|http://a.example", "V3.62|福彩3D|http://b.example"}));
  // Without an address there is still one record, with an empty address field, as version and name
  // are read from the first record.
  ASSERT_EQ(WriteInfo("V3.62\nname\n", out).exit_code, 0);
  EXPECT_EQ(Records(out, config::BuildInfoDatabasePassword()), (std::vector<std::string>{"V3.62|name|"}));
  EXPECT_EQ(WriteInfo("V3.62\n", out).exit_code, 2);
}

TEST_F(MakeData, PublishedHistoriesConvertCompletely) {
  const fs::path data = SHIPPED_DATA_DIR;
  // The published histories live outside the repository; every test run
  // has them, so their absence is a fault of the checkout, not a reason to
  // pass.
  ASSERT_TRUE(fs::exists(data / "fc3d.csv"))
      << "no published data at " << data.string() << " (the CMake setting SHIPPED_DATA_DIR names its folder)";
  struct Case {
    const char* csv;
    std::size_t rows;
    const char* first;
    const char* last_issue;
  };
  // Row counts and last issues are tied to the data files and must be changed together with them.
  const Case cases[] = {
      {"fc3d.csv", 8819, "|2002001|073||", "2026311"},
      {"pl3.csv", 7786, "|2004001|192||", "2026311"},
      {"pl5.csv", 7786, "|2004001|92882||", "2026311"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> csv = fileio::ReadWholeFile(data / c.csv);
    ASSERT_TRUE(csv) << c.csv;
    // This name sets no game, so the first number decides: 92882 makes a five-digit history, 073
    // and 192 three-digit ones.
    const fs::path out = dir_ / "history.dat";
    Result r = WriteHistoryFromCsv(*csv, out);
    ASSERT_EQ(r.exit_code, 0) << c.csv << ": " << r.message;
    std::vector<std::string> rows = Records(out, config::BuildDatabasePassword());
    ASSERT_EQ(rows.size(), c.rows) << c.csv;
    EXPECT_EQ(rows.front(), c.first) << c.csv;
    // The issue follows the first bar, whether or not a test number stands before it: in
    // "|2026311|..." the bar is at 0 and the seven characters from 1 are the issue.
    EXPECT_EQ(rows.back().substr(rows.back().find('|') + 1, 7), c.last_issue) << c.csv;
  }
}

}  // namespace
}  // namespace make_data
