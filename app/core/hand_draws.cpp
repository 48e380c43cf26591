/*
 * Turns the marks into lines of text and back, and keeps that text in one file of the run
 * directory. FormatHandDraws and ParseHandDraws share the header and the Plain test, so what one
 * writes the other reads. MarkHandDraw reads the whole list, changes it and writes it all again;
 * nothing is held in memory between calls.
 */
#include "app/core/hand_draws.hpp"

#include <algorithm>
#include <array>
#include <system_error>

#include "platform/fileio/fileio.hpp"

namespace shell {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "handdraws 1";

// A text of the file holds no tab, carriage return or line feed.
bool Plain(std::string_view text) { return text.find_first_of("\t\r\n") == std::string_view::npos; }

}  // namespace

std::vector<HandDraw> ParseHandDraws(std::string_view text) {
  std::vector<HandDraw> draws;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      // Compared after the carriage return is gone, so both kinds of line end pass. Another header
      // ends the reading at once.
      if (line != kHeader) return {};
      first = false;
      continue;
    }
    std::array<std::string_view, 4> fields;
    std::size_t n = 0;
    for (; n < fields.size(); ++n) {
      const std::size_t tab = line.find('\t');
      fields[n] = line.substr(0, tab);
      // The last field has no tab behind it; n is raised by hand because the break skips the
      // loop's own step.
      if (tab == std::string_view::npos) {
        line = {};
        ++n;
        break;
      }
      line.remove_prefix(tab + 1);
    }
    // A line ending at "123" stops with n at 3, and one with "\tx" after the fourth field leaves
    // "x" over. Number and test number may be empty, but history and issue are what MarkHandDraw
    // finds a mark by.
    if (n != fields.size() || !line.empty() || fields[0].empty() || fields[1].empty()) continue;
    // Only what the file is written with: a carriage return inside a line is no text of it.
    if (!std::all_of(fields.begin(), fields.end(), Plain)) continue;
    draws.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3])});
  }
  return draws;
}

std::string FormatHandDraws(const std::vector<HandDraw>& draws) {
  std::string text(kHeader);
  text += '\n';
  for (const HandDraw& d : draws) {
    if (!Plain(d.history) || !Plain(d.issue) || !Plain(d.number) || !Plain(d.test_number)) continue;
    text += d.history + '\t' + d.issue + '\t' + d.number + '\t' + d.test_number + '\n';
  }
  return text;
}

std::vector<HandDraw> ReadHandDraws(const fs::path& run_dir) {
  const std::optional<std::string> text = fileio::ReadWholeFile(run_dir / std::string(kHandDrawsName));
  return text ? ParseHandDraws(*text) : std::vector<HandDraw>{};
}

bool WriteHandDraws(const fs::path& run_dir, const std::vector<HandDraw>& draws) {
  const fs::path file = run_dir / std::string(kHandDrawsName);
  if (draws.empty()) {
    std::error_code error;
    // Removing a file that is not there sets no error, so clearing marks twice succeeds both
    // times.
    fs::remove(file, error);
    return !error;
  }
  return fileio::WriteFileAtomically(file, FormatHandDraws(draws));
}

bool MarkHandDraw(const fs::path& run_dir, const HandDraw& draw) {
  std::vector<HandDraw> draws = ReadHandDraws(run_dir);
  // The number is not compared, so a corrected entry replaces the earlier one; it goes to the end
  // of the list, not to the old place.
  std::erase_if(draws, [&](const HandDraw& d) { return d.history == draw.history && d.issue == draw.issue; });
  draws.push_back(draw);
  return WriteHandDraws(run_dir, draws);
}

}  // namespace shell
