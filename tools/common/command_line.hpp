#pragma once
// What the command-line tools share: reading their arguments (UTF-8 as a
// terminal passes them, GBK as a Chinese Windows does), the class sides of
// --classes, and opening a database of a run directory as the program does.

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/core/edition.hpp"

namespace tools {

// A command line after the program name, in order: each option with its
// value ("" for a flag) and the positional arguments.
struct Arguments {
  std::vector<std::pair<std::string_view, std::string_view>> options;
  std::vector<std::string_view> positional;
};

// Splits a command line by the options a tool takes: `flags` stand alone,
// `valued` take the next argument as their value. False with `error` for
// another option starting with "--" or a valued one at the end.
bool SplitArguments(int argc, const char* const* argv, std::span<const std::string_view> flags,
                    std::span<const std::string_view> valued, Arguments& arguments, std::string& error);

// The value of --edition; false with `error` for another word.
bool ParseEditionValue(std::string_view value, stats::Edition& edition, std::string& error);

// Prints a tool's result (UTF-8, "\n" line ends on every system): the
// output on stdout, a message on stderr after the tool's name; answers the
// exit code.
int PrintToolResult(std::string_view tool, int exit_code, const std::string& output, const std::string& message);

// The same for a tool's Run result (exit_code, output and message).
template <typename Result>
int FinishTool(std::string_view tool, const Result& result) {
  return PrintToolResult(tool, result.exit_code, result.output, result.message);
}

// A path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

// A whole decimal number and nothing else.
std::optional<int> ParseWholeNumber(std::string_view s);

// `text` cut at every '|'.
std::vector<std::string> SplitAtBars(std::string_view text);

// A text of the command line in GBK: given in UTF-8, or already in GBK.
std::string CommandLineText(std::string_view text);

// The value of --classes: the three class sides "A|B|C" of 笑, 乐 and 顺,
// each five different digits in ascending order separated by blanks, as a
// class button of the console stores them (the trailing blank may be left
// out). Nothing, with `why` set, for any other text.
std::optional<std::array<std::string, 3>> ParseClassSides(std::string_view value, std::string& why);

// `value` in double quotes for a message, cut after its first 64 bytes.
std::string ShownValue(std::string_view value);

// Opens a database with the program's password; false with `error` (UTF-8)
// saying which file and why.
bool OpenProgramDatabase(const std::filesystem::path& file, std::string& error);

}  // namespace tools
