#include "app/core/history_check.hpp"

#include <algorithm>
#include <array>

namespace shell {

bool IsDigits(std::string_view s, std::size_t count) {
  return s.size() == count && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {


// The value as the user sees it in a notice: quoted, cut short when a
// damaged field would make the notice unreadable, and with its control
// bytes written as \xNN (a NUL would end the notice there). No byte of a
// GBK character is below 0x40 but its first, so none is split.
std::string Quoted(std::string_view value) {
  constexpr std::size_t kShown = 16;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "“";
  for (char c : value.substr(0, kShown)) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  if (value.size() > kShown) out += "…";
  return out + "”";
}

HistoryCheck Fault(std::size_t draw, std::string reason) { return {std::move(reason), draw}; }

}  // namespace

HistoryCheck CheckHistory(std::span<const HistoryDraw> draws, int digits) {
  if (draws.empty()) return Fault(0, "历史数据中没有开奖记录");
  const auto length = static_cast<std::size_t>(digits);
  const std::string length_text = std::to_string(digits);
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const HistoryDraw& d = draws[i];
    const std::string where = "第" + std::to_string(i + 1) + "条记录：";
    if (!IsDigits(d.issue, 7)) return Fault(i, where + "期号" + Quoted(d.issue) + "不是7位数字");
    // Seven digits each: comparing the texts compares the numbers.
    if (i > 0 && d.issue <= draws[i - 1].issue) {
      return Fault(i, where + "期号" + Quoted(d.issue) + "不大于上一期" + Quoted(draws[i - 1].issue));
    }
    if (!IsDigits(d.number, length)) {
      return Fault(i, where + "开奖号" + Quoted(d.number) + "不是" + length_text + "位数字");
    }
    if (!d.test_number.empty() && !IsDigits(d.test_number, length)) {
      return Fault(i, where + "试机号" + Quoted(d.test_number) + "既非空也不是" + length_text + "位数字");
    }
  }
  return {};
}

namespace {

HistoryCheck CheckTable(const recorddb::RecordTable& table, int digits, bool empty_is_sound) {
  std::array<std::size_t, 3> field{};
  for (std::size_t k = 0; k < field.size(); ++k) {
    field[k] = table.FieldIndex(kHistoryFieldNames[k]);
    if (field[k] == std::string_view::npos) {
      return Fault(0, "历史数据缺少字段“" + std::string(kHistoryFieldNames[k]) + "”");
    }
  }
  std::vector<HistoryDraw> draws;
  std::vector<std::size_t> records;
  draws.reserve(table.record_count());
  records.reserve(table.record_count());
  for (std::size_t r = 0; r < table.record_count(); ++r) {
    if (table.IsDeleted(r)) continue;
    draws.push_back({table.Field(r, field[0]), table.Field(r, field[1]), table.Field(r, field[2])});
    records.push_back(r);
  }
  if (draws.empty() && empty_is_sound) return {};
  HistoryCheck check = CheckHistory(draws, digits);
  // The position in the file, deleted records counted, as a record cursor
  // would reach it.
  if (!check.ok() && !records.empty()) check.draw = records[check.draw];
  return check;
}

}  // namespace

HistoryCheck CheckHistory(const recorddb::RecordTable& table, int digits) { return CheckTable(table, digits, false); }

HistoryCheck CheckKeptHistory(const recorddb::RecordTable& table, int digits) {
  return CheckTable(table, digits, true);
}

std::optional<int> KeptHistoryDigits(std::string_view file_name) {
  if (file_name == "3d.dat" || file_name == "p3.dat") return kPickThreeDigits;
  if (file_name == "pl5.dat") return kPickFiveDigits;
  return std::nullopt;
}

std::string RefusedHistoryNotice(std::string_view file_name, const HistoryCheck& check) {
  return "数据文件 " + std::string(file_name) + " 不是本游戏的开奖数据（" + check.reason + "），程序没有使用它";
}

std::string RefusalOfKeptHistory(std::string_view file_name, const recorddb::RecordTable& table) {
  const HistoryCheck check = CheckKeptHistory(table, KeptHistoryDigits(file_name).value_or(kPickThreeDigits));
  return check.ok() ? std::string() : RefusedHistoryNotice(file_name, check);
}

}  // namespace shell
