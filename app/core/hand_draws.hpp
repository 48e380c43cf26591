#pragma once
// Draws the user entered by hand, remembered until a download confirms or
// replaces them. The record database's files have no room for such a mark,
// so they are kept beside them in "handdraws.txt" of the run directory:
// "handdraws 1", then one line per draw, tab-separated: the kept history it
// went into ("3d.dat", "p3.dat", "pl5.dat"), its issue, number and test
// number.
//
// A mark speaks for a kept draw only while that draw still holds the issue,
// number and test number of the mark: once a download's draw has taken its
// place, the mark says nothing any more.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr std::string_view kHandDrawsName = "handdraws.txt";

struct HandDraw {
  std::string history;  // the kept history's file name
  std::string issue, number, test_number;
  friend bool operator==(const HandDraw&, const HandDraw&) = default;
};

// The marks of the file's text; lines that do not read are left out. A text
// without the first line gives none.
std::vector<HandDraw> ParseHandDraws(std::string_view text);
std::string FormatHandDraws(const std::vector<HandDraw>& draws);

// The marks of `run_dir` (none when the file is missing or does not read).
std::vector<HandDraw> ReadHandDraws(const std::filesystem::path& run_dir);
// Writes the marks atomically; no marks: the file goes.
bool WriteHandDraws(const std::filesystem::path& run_dir, const std::vector<HandDraw>& draws);
// Adds the mark of a draw just entered, in place of one of the same
// history and issue.
bool MarkHandDraw(const std::filesystem::path& run_dir, const HandDraw& draw);

}  // namespace shell
