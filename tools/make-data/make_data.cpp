#include "tools/make-data/make_data.hpp"

#include <array>
#include <fstream>
#include <istream>
#include <sstream>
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

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// No line of a history CSV comes near this; a longer one is no CSV.
constexpr std::size_t kMaxLineBytes = 1 << 16;

Result Write(const fs::path& out, const recorddb::RecordTable& table, std::string_view password) {
  std::error_code error;
  if (!fileio::WriteFileAtomically(out, recorddb::EncodeDatabase(table, recorddb::MakeCredentials(password)),
                                   error)) {
    return Fail(1, "cannot write " + out.string() + ": " + error.message());
  }
  return {};
}

// The next line of `in` without its end: lines end in LF, CRLF or CR, so
// every published file and every editor's output reads the same. False at
// the end of the input; `too_long` when the line passes `limit` bytes (the
// rest of it is skipped, so no line holds more memory than that).
bool NextLine(std::istream& in, std::string& line, std::size_t limit, bool& too_long) {
  line.clear();
  too_long = false;
  std::streambuf* buffer = in.rdbuf();
  using Traits = std::char_traits<char>;
  Traits::int_type c = buffer->sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return false;
  while (!Traits::eq_int_type(c, Traits::eof()) && c != '\n' && c != '\r') {
    if (line.size() < limit) {
      line.push_back(Traits::to_char_type(c));
    } else {
      too_long = true;
    }
    c = buffer->sbumpc();
  }
  if (c == '\r' && buffer->sgetc() == '\n') buffer->sbumpc();
  return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> lines;
  std::string line;
  bool too_long = false;
  while (NextLine(in, line, text.size(), too_long)) lines.push_back(line);
  if (!lines.empty() && lines[0].starts_with(kUtf8Mark)) lines[0].erase(0, kUtf8Mark.size());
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

// Whether `s` is well-formed UTF-8: no stray continuation byte, no
// overlong form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length = 1;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

// A published file is UTF-8, with or without its mark; one saved by a
// Chinese Windows tool is GBK. A file that is not UTF-8 throughout is
// taken for GBK. Reads `in` to its end and back to its start.
bool IsUtf8Input(std::istream& in) {
  std::string line;
  bool too_long = false;
  bool utf8 = true;
  while (utf8 && NextLine(in, line, kMaxLineBytes, too_long)) utf8 = IsUtf8(line);
  in.clear();
  in.seekg(0);
  return utf8;
}

}  // namespace

Result ReadHistoryCsv(std::istream& in, int digits, recorddb::RecordTable& out) {
  const bool utf8 = IsUtf8Input(in);
  const auto to_gbk = [utf8](std::string_view cell) { return utf8 ? text::Utf8ToGbk(cell) : std::string(cell); };
  std::string line;
  bool too_long = false;
  std::size_t line_number = 1;
  const auto at_line = [&line_number] { return "line " + std::to_string(line_number) + ": "; };
  if (!NextLine(in, line, kMaxLineBytes, too_long)) return Fail(2, "line 1: no header");
  if (line.starts_with(kUtf8Mark)) line.erase(0, kUtf8Mark.size());
  if (too_long) return Fail(2, "line 1: longer than " + std::to_string(kMaxLineBytes) + " bytes");
  if (Trim(line).empty()) return Fail(2, "line 1: no header");

  // Column of each history field in the CSV, by header name; -1 when absent.
  // The names follow the order of the database's fields.
  static constexpr std::array<std::string_view, 5> kColumns = {"test", "issue", "number", "machine", "ball"};
  std::array<int, 5> column{-1, -1, -1, -1, -1};
  std::vector<std::string_view> header = SplitCommas(line);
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

  // Only the draws are kept: blank lines cost nothing, whatever their count.
  recorddb::RecordTable table(HistoryFields());
  std::vector<std::size_t> line_of_draw;
  std::vector<std::string> gbk(5);
  std::vector<std::string_view> values(5);
  while (NextLine(in, line, kMaxLineBytes, too_long)) {
    ++line_number;
    if (too_long) return Fail(2, at_line() + "longer than " + std::to_string(kMaxLineBytes) + " bytes");
    if (Trim(line).empty()) continue;
    std::vector<std::string_view> cells = SplitCommas(line);
    for (std::size_t f = 0; f < 5; ++f) {
      std::string_view cell;
      if (column[f] >= 0 && static_cast<std::size_t>(column[f]) < cells.size()) cell = Trim(cells[column[f]]);
      gbk[f] = to_gbk(cell);
      values[f] = gbk[f];
    }
    if (!table.Append(values)) return Fail(2, at_line() + "a field is too long");
    line_of_draw.push_back(line_number);
  }
  if (in.bad()) return Fail(1, "cannot read the CSV");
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

Result ReadHistoryCsv(std::string_view csv, int digits, recorddb::RecordTable& table) {
  std::istringstream in{std::string(csv)};
  return ReadHistoryCsv(in, digits, table);
}

namespace {

// The history read from `in`, written to `out` for numbers of the target's
// game (by its name) or of `digits`.
Result WriteHistory(std::istream& in, const fs::path& out, int digits) {
  const std::string name = out.filename().string();
  if (const std::optional<int> game = shell::KeptHistoryDigits(name)) {
    if (digits != 0 && digits != *game) {
      return Fail(2, name + " holds " + std::to_string(*game) + "-digit numbers, not " + std::to_string(digits));
    }
    digits = *game;
  }
  recorddb::RecordTable table;
  Result read = ReadHistoryCsv(in, digits, table);
  if (read.exit_code != 0) return read;
  return Write(out, table, config::BuildDatabasePassword());
}

}  // namespace

Result WriteHistoryFromCsv(std::string_view csv, const fs::path& out, int digits) {
  std::istringstream in{std::string(csv)};
  return WriteHistory(in, out, digits);
}

Result WriteHistoryFromCsvFile(const fs::path& csv, const fs::path& out, int digits) {
  std::ifstream in(csv, std::ios::binary);
  if (!in) return Fail(1, "cannot read " + csv.string());
  return WriteHistory(in, out, digits);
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
  for (const std::string& line : SplitLines(info_text)) {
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
    return WriteHistoryFromCsvFile(fs::path(argv[2]), fs::path(argv[3]), digits);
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
