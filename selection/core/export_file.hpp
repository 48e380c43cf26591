#pragma once
// The selection export file (保 存) and the base-set import (导 入), and
// the two buttons that send the last result into a box.
//
// A file the program creates begins with a title line and an empty line;
// every save appends an entry: a time-stamp line, the report as 结果框
// holds it, a line end; an entry added to an existing file is preceded by
// one more line end. A save writes the whole new file beside the old one
// and renames it over it, so a failed save leaves the file exactly as it
// was, never half an entry. Files hold GBK bytes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "selection/core/report.hpp"

namespace selection {

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The local date and time now.
LocalTime CurrentLocalTime();

// "2026年12月28日1时2分3秒": no leading zeros; the seconds are left out
// when 0, the minutes too when they are 0 as well, and the hour at
// midnight.
std::string FormatExportTime(const LocalTime& time);

// The title of a new file: "《" full name "》选号缩水工具   " version " 版"
// and an empty line.
std::string ExportFileHeading(const ProductTexts& product);

// One entry: the time-stamp line, the report and a line end; with
// `appended` the line end that separates it from the entry before.
std::string ExportEntry(std::string_view time_text, std::string_view report, bool appended);

struct FileOutcome {
  bool ok = false;
  std::string message;  // what went wrong, for the notice box (GBK)
};

// Appends the report to `file`, creating it with its title when it does
// not exist.
FileOutcome SaveReportToFile(const std::filesystem::path& file, const ProductTexts& product, const LocalTime& time,
                             std::string_view report);

// The text an import puts into 大底框: the file's bytes up to the first
// byte 0 or 26. Nothing, with the reason in `outcome`, when the file
// cannot be read; 大底框 then keeps its text.
std::optional<std::string> ReadBaseSetFile(const std::filesystem::path& file, FileOutcome& outcome);

// 送入排除 / 送入大底: the box's new text after sending `result_text`. The
// first send (`send_count` 0) and a send into a box that still shows its
// hint (`hint_word` "注意" or "例如") empty the box first and count one up.
std::string SendResultToBox(std::string_view box_text, std::string_view result_text, std::string_view hint_word,
                            int& send_count);

}  // namespace selection
