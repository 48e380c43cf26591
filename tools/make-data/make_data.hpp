#pragma once
// Writes the record databases the program ships: draw histories from the
// published CSV files, the database of all numbers and the information
// database, each with the password the program opens it with.

#include <filesystem>
#include <string>
#include <string_view>

namespace make_data {

struct Result {
  int exit_code = 0;    // 0 done, 1 cannot read or write, 2 malformed input
  std::string message;  // why it failed (UTF-8, for the build log)
};

// A draw history from UTF-8 CSV text whose header names some of the
// columns issue, number, test, machine and ball, in any order (others are
// ignored). Rows must be in draw order; an issue of seven digits and a
// number of three or five digits. A malformed row stops with its line
// number and writes nothing.
Result WriteHistoryFromCsv(std::string_view csv, const std::filesystem::path& out);
// An empty draw history, shipped when the published data is absent.
Result WriteEmptyHistory(const std::filesystem::path& out);
// Every number "000" to "999" in field "开奖号".
Result WriteAllNumbers(const std::filesystem::path& out);
// The information database from UTF-8 text: the version on the first line,
// the software name on the second, then one data-server address per line.
Result WriteInfo(std::string_view info_text, const std::filesystem::path& out);

// The command line: make-data history CSV OUT | empty-history OUT |
// numbers OUT | info TEXT OUT [--server ADDRESS]... (addresses of data
// servers after those of the text).
Result Run(int argc, const char* const* argv);

}  // namespace make_data
