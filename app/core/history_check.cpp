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

// What is wrong with one draw (empty when nothing is), the draw before it
// in `previous` (none for the first), `place` its 0-based place among the
// draws. Each draw is looked at once, in order, so a history is checked
// where it lies, without a copy: a sound history of ten thousand draws is
// checked at every start.
std::string DrawFault(const HistoryDraw& d, const HistoryDraw* previous, std::size_t place, int digits) {
  const auto length = static_cast<std::size_t>(digits);
  const auto where = [place] { return "第" + std::to_string(place + 1) + "条记录："; };
  if (!IsDigits(d.issue, 7)) return where() + "期号" + Quoted(d.issue) + "不是7位数字";
  // Seven digits each: comparing the texts compares the numbers.
  if (previous != nullptr && d.issue <= previous->issue) {
    return where() + "期号" + Quoted(d.issue) + "不大于上一期" + Quoted(previous->issue);
  }
  if (!IsDigits(d.number, length)) {
    return where() + "开奖号" + Quoted(d.number) + "不是" + std::to_string(digits) + "位数字";
  }
  if (!d.test_number.empty() && !IsDigits(d.test_number, length)) {
    return where() + "试机号" + Quoted(d.test_number) + "既非空也不是" + std::to_string(digits) + "位数字";
  }
  return {};
}

constexpr std::string_view kNoDraws = "历史数据中没有开奖记录";

}  // namespace

HistoryCheck CheckHistory(std::span<const HistoryDraw> draws, int digits) {
  if (draws.empty()) return Fault(0, std::string(kNoDraws));
  for (std::size_t i = 0; i < draws.size(); ++i) {
    if (std::string fault = DrawFault(draws[i], i > 0 ? &draws[i - 1] : nullptr, i, digits); !fault.empty()) {
      return Fault(i, std::move(fault));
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
  const recorddb::RecordTable::Texts texts = table.texts();
  HistoryDraw previous;
  std::size_t place = 0;  // among the draws: records marked deleted are not part of the history
  for (std::size_t r = 0; r < table.record_count(); ++r) {
    if (table.IsDeleted(r)) continue;
    const HistoryDraw d{texts.Field(r, field[0]), texts.Field(r, field[1]), texts.Field(r, field[2])};
    // A fault names the draw by its place among the draws, and `draw` is
    // its position in the file, deleted records counted, as a record
    // cursor would reach it.
    if (std::string fault = DrawFault(d, place > 0 ? &previous : nullptr, place, digits); !fault.empty()) {
      return Fault(r, std::move(fault));
    }
    previous = d;
    ++place;
  }
  if (place == 0 && !empty_is_sound) return Fault(0, std::string(kNoDraws));
  return {};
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
