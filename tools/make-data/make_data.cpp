#include "tools/make-data/make_data.hpp"

#include <array>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/history_check.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/database_file.hpp"
#include "platform/text/gbk.hpp"

namespace make_data {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> HistoryFields() {
  return {std::begin(shell::kHistoryFieldNames), std::end(shell::kHistoryFieldNames)};
}

Result Fail(int code, std::string message) { return {code, std::move(message)}; }

Result Write(const fs::path& out, const recorddb::RecordTable& table, std::string_view password) {
  std::error_code error;
  if (!fileio::WriteFileAtomically(out, recorddb::EncodeDatabase(table, recorddb::MakeCredentials(password)),
                                   error)) {
    return Fail(1, "cannot write " + out.string() + ": " + error.message());
  }
  return {};
}

// Lines ended by LF, CRLF or CR: every published file and every editor's
// output reads the same.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return lines;
}

std::vector<std::string_view> SplitCommas(std::string_view line) {
  std::vector<std::string_view> cells;
  for (;;) {
    std::size_t comma = line.find(',');
    cells.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return cells;
    line.remove_prefix(comma + 1);
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

Result ReadHistoryCsv(std::string_view csv, int digits, recorddb::RecordTable& out) {
  const std::vector<std::string_view> lines = SplitLines(csv);
  if (lines.empty() || Trim(lines[0]).empty()) return Fail(2, "line 1: no header");

  // Column of each history field in the CSV, by header name; -1 when absent.
  // The names follow the order of the database's fields.
  static constexpr std::array<std::string_view, 5> kColumns = {"test", "issue", "number", "machine", "ball"};
  std::array<int, 5> column{-1, -1, -1, -1, -1};
  std::vector<std::string_view> header = SplitCommas(lines[0]);
  for (std::size_t c = 0; c < header.size(); ++c) {
    for (std::size_t f = 0; f < kColumns.size(); ++f) {
      if (Trim(header[c]) == kColumns[f]) {
        if (column[f] >= 0) return Fail(2, "line 1: column " + std::string(kColumns[f]) + " named twice");
        column[f] = static_cast<int>(c);
      }
    }
  }
  for (std::size_t f : {1, 2}) {
    if (column[f] < 0) return Fail(2, "line 1: no column " + std::string(kColumns[f]));
  }

  recorddb::RecordTable table(HistoryFields());
  table.Reserve(lines.size(), lines.size() * 16);
  std::vector<std::size_t> line_of_draw;
  std::vector<std::string> gbk(5);
  std::vector<std::string_view> values(5);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    std::vector<std::string_view> cells = SplitCommas(lines[i]);
    for (std::size_t f = 0; f < 5; ++f) {
      std::string_view cell;
      if (column[f] >= 0 && static_cast<std::size_t>(column[f]) < cells.size()) cell = Trim(cells[column[f]]);
      gbk[f] = text::Utf8ToGbk(cell);
      values[f] = gbk[f];
    }
    if (!table.Append(values)) return Fail(2, "line " + std::to_string(i + 1) + ": a field is too long");
    line_of_draw.push_back(i + 1);
  }
  if (line_of_draw.empty()) {
    return Fail(2, "no draws: an empty history is written only by empty-history");
  }
  if (digits == 0) digits = table.Field(0, 2).size() == 5 ? shell::kPickFiveDigits : shell::kPickThreeDigits;
  const shell::HistoryCheck check = shell::CheckHistory(table, digits);
  if (!check.ok()) {
    return Fail(2, "line " + std::to_string(line_of_draw[check.draw]) + ": " + text::GbkToUtf8(check.reason));
  }
  out = std::move(table);
  return {};
}

Result WriteHistoryFromCsv(std::string_view csv, const fs::path& out, int digits) {
  recorddb::RecordTable table;
  Result read = ReadHistoryCsv(csv, digits, table);
  if (read.exit_code != 0) return read;
  return Write(out, table, config::BuildDatabasePassword());
}

Result WriteEmptyHistory(const fs::path& out) {
  return Write(out, recorddb::RecordTable(HistoryFields()), config::BuildDatabasePassword());
}

Result WriteAllNumbers(const fs::path& out) {
  recorddb::RecordTable table({"开奖号"});
  char number[4] = {};
  for (int n = 0; n < 1000; ++n) {
    number[0] = static_cast<char>('0' + n / 100);
    number[1] = static_cast<char>('0' + n / 10 % 10);
    number[2] = static_cast<char>('0' + n % 10);
    table.Append({std::string_view(number, 3)});
  }
  return Write(out, table, config::BuildDatabasePassword());
}

Result WriteInfo(std::string_view info_text, const fs::path& out) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(info_text)) {
    if (!Trim(line).empty()) lines.push_back(text::Utf8ToGbk(Trim(line)));
  }
  if (lines.size() < 2) return Fail(2, "the information text needs a version line and a software name line");
  recorddb::RecordTable table({"版本", "软件名称", "数据地址"});
  // The version and the software name are read from the first record, the
  // addresses from every record in order.
  if (lines.size() == 2) table.Append({lines[0], lines[1], ""});
  for (std::size_t i = 2; i < lines.size(); ++i) table.Append({lines[0], lines[1], lines[i]});
  return Write(out, table, config::BuildInfoDatabasePassword());
}

Result Run(int argc, const char* const* argv) {
  const std::string usage =
      "usage: make-data history CSV OUT.dat [--digits 3|5] | empty-history OUT.dat | numbers OUT.dat | info TEXT "
      "OUT.dat [--server ADDRESS]...";
  if (argc < 3) return Fail(1, usage);
  const std::string_view command = argv[1];
  auto read = [](const char* path, std::string& bytes) {
    std::optional<std::string> content = fileio::ReadWholeFile(fs::path(path));
    if (!content) return false;
    bytes = std::move(*content);
    return true;
  };
  std::string input;
  if (command == "history" && (argc == 4 || argc == 6)) {
    int digits = 0;
    if (argc == 6) {
      const std::string_view option = argv[4], value = argv[5];
      if (option != "--digits" || (value != "3" && value != "5")) return Fail(1, usage);
      digits = value == "3" ? shell::kPickThreeDigits : shell::kPickFiveDigits;
    }
    if (!read(argv[2], input)) return Fail(1, std::string("cannot read ") + argv[2]);
    return WriteHistoryFromCsv(input, fs::path(argv[3]), digits);
  }
  if (command == "info" && argc >= 4 && argc % 2 == 0) {
    if (!read(argv[2], input)) return Fail(1, std::string("cannot read ") + argv[2]);
    // Data-server addresses after those of the text, in order.
    for (int i = 4; i < argc; i += 2) {
      if (std::string_view(argv[i]) != "--server" || !*argv[i + 1]) return Fail(1, usage);
      input += std::string("\n") + argv[i + 1];
    }
    return WriteInfo(input, fs::path(argv[3]));
  }
  if (command == "empty-history" && argc == 3) return WriteEmptyHistory(fs::path(argv[2]));
  if (command == "numbers" && argc == 3) return WriteAllNumbers(fs::path(argv[2]));
  return Fail(1, usage);
}

}  // namespace make_data
