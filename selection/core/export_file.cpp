/*
 * Builds the dated entries of the export file, saves them, reads a base set for import and joins a
 * result to a box's text. A save reads the old file whole, adds the entry in memory and hands
 * everything to one atomic write, so each failure can return before the old content is touched.
 * Failures come back as a message in FileOutcome.
 */
#include "selection/core/export_file.hpp"

#include <ctime>
#include <system_error>

#include "platform/fileio/fileio.hpp"
#include "platform/text/gbk.hpp"

namespace selection {

namespace {

std::string PathText(const std::filesystem::path& file) {
  // Paths reach the notice box as GBK; a name GBK cannot hold shows "?".
  return text::Utf16ToGbk(file.u16string());
}

}  // namespace

LocalTime CurrentLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The two platforms take the arguments in opposite order; both fill the caller's struct instead
  // of a shared static one.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string FormatExportTime(const LocalTime& t) {
  std::string out = std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日";
  // The smallest unit that is not 0 decides the length, and the larger ones are then written even
  // when 0: nine seconds past midnight gives "0时0分9秒".
  if (t.second != 0) {
    out += std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分" + std::to_string(t.second) + "秒";
  } else if (t.minute != 0) {
    out += std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分";
  } else if (t.hour != 0) {
    out += std::to_string(t.hour) + "时";
  }
  return out;
}

std::string ExportFileHeading(const ProductTexts& product) {
  return "《" + product.full_name + "》选号缩水工具   " + product.version + " 版\r\n\r\n";
}

std::string ExportEntry(std::string_view time_text, std::string_view report, bool appended) {
  return std::string(appended ? "\r\n" : "") + "※※※※※   " + std::string(time_text) + "   ※※※※※\r\n" +
         std::string(report) + "\r\n";
}

FileOutcome SaveReportToFile(const std::filesystem::path& file, const ProductTexts& product, const LocalTime& time,
                             std::string_view report) {
  FileOutcome outcome;
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  std::string content;
  if (exists) {
    std::optional<std::string> old = fileio::ReadWholeFile(file);
    // Going on without the old bytes would replace the earlier entries with the new one alone.
    if (!old) {
      outcome.message = "无法读取文件" + PathText(file) + "，结果没有保存。";
      return outcome;
    }
    content = std::move(*old);
  } else {
    content = ExportFileHeading(product);
  }
  // An existing file gets the separating line end and no heading, even when it is empty.
  content += ExportEntry(FormatExportTime(time), report, exists);
  if (!fileio::WriteFileAtomically(file, content, error)) {
    outcome.message = "无法写入文件" + PathText(file) + "，结果没有保存。";
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

std::optional<std::string> ReadBaseSetFile(const std::filesystem::path& file, FileOutcome& outcome) {
  std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  if (!bytes) {
    outcome = {false, "无法读取文件" + PathText(file) + "，大底没有改变。"};
    return std::nullopt;
  }
  // The length 2 is needed: without it the literal would end at its zero byte and the search set
  // would be empty. Neither byte can be half of a GBK character, so the cut never splits one.
  const std::size_t end = bytes->find_first_of(std::string_view("\0\x1a", 2));
  if (end != std::string::npos) bytes->resize(end);
  outcome = {true, {}};
  return bytes;
}

std::string SendResultToBox(std::string_view box_text, std::string_view result_text, std::string_view hint_word,
                            int& send_count) {
  std::string text(box_text);
  // A send that appends leaves the count alone, so send_count counts the times the box was
  // emptied, not the sends.
  if (send_count == 0 || text.find(hint_word) != std::string::npos) {
    ++send_count;
    text.clear();
  }
  return text + std::string(result_text);
}

}  // namespace selection
