#pragma once
// Writes the record databases the program ships: draw histories from the
// published CSV files, the database of all numbers and the information
// database, each with the password the program opens it with.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/recorddb/record_table.hpp"

namespace make_data {

struct Result {
  int exit_code = 0;    // 0 done, 1 cannot read or write, 2 malformed input
  std::string message;  // why it failed (UTF-8, for the build log)
};

// A draw history from CSV text whose header names the columns issue and
// number and some of test, machine and ball, in any order (others are
// ignored); lines end in LF, CRLF or CR alike, blank lines are skipped. The
// text is UTF-8 (with or without its mark), or GBK as Chinese Windows tools
// save it: a file that is not UTF-8 throughout is read as GBK. It is read
// as a stream, so only the draws are held, never the whole file; a line
// longer than 64 KiB is refused. The rows must pass the whole-history check
// (app/core/history_check.hpp) for numbers of `digits` digits; with
// `digits` 0 the first row's number decides (3 or 5) and every other row
// must agree. Anything else, a history without draws included, fails with
// exit code 2 and the line at fault, and `table` is left as it was. The
// stream must be able to go back to its start.
Result ReadHistoryCsv(std::istream& csv, int digits, recorddb::RecordTable& table);
Result ReadHistoryCsv(std::string_view csv, int digits, recorddb::RecordTable& table);
// The same, written to `out`; nothing is written when it fails, so a bad
// file never replaces a good history. A kept history's name sets the
// number length ("3d.dat", "p3.dat": 3; "pl5.dat": 5), and a `digits`
// other than it fails with exit code 2.
Result WriteHistoryFromCsv(std::string_view csv, const std::filesystem::path& out, int digits = 0);
Result WriteHistoryFromCsvFile(const std::filesystem::path& csv, const std::filesystem::path& out, int digits = 0);
// An empty draw history, shipped when the published data is absent: the
// only way to write a history without draws.
Result WriteEmptyHistory(const std::filesystem::path& out);
// Every number "000" to "999" in field "开奖号".
Result WriteAllNumbers(const std::filesystem::path& out);
// The information database from UTF-8 text: the version on the first line,
// the software name on the second, then one data-server address per line.
Result WriteInfo(std::string_view info_text, const std::filesystem::path& out);

// The command line: make-data history CSV OUT [--digits 3|5] |
// empty-history OUT | numbers OUT | info TEXT OUT [--server ADDRESS]...
// (addresses of data servers after those of the text).
Result Run(int argc, const char* const* argv);

}  // namespace make_data
