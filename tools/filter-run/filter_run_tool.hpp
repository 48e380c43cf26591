#pragma once
// filter-run: runs the condition filter over the shipped files of a run
// directory exactly as the program does, and prints what it keeps.
//
//   filter-run RUN_DIR [--type 全部|组六|组三] [--period ITEM]
//              [--criterion ITEM [--value TEXT] [--position ITEM] [--exclude]]
//              [--then ITEM [--then-value TEXT] [--then-position ITEM] [--then-exclude]]
//              [--classes "A|B|C"] [--edition Zorbin|Tavrin]
//
// RUN_DIR holds the kept history "3d.dat" (or, without it, "p3.dat") and
// "all.dat", as tools/make-data writes them, and optionally "user.ini" with
// the digit classes. The tool copies the kept history into a temporary
// folder of its own as the working history "pl3.dat", checked as the main
// window's first activation checks it, and "all.dat" beside it; there it
// runs the filter as the console does, which writes the shown history and
// the pool, prints them and removes the folder: RUN_DIR is never written.
//
// The options name the console's boxes: --type the number type (default
// 全部); --period the period item (default "期数连续"); --criterion,
// --value, --position and --exclude the stage-1 row; --then and its three
// options the stage-2 row ("再滤" is checked when --then is given). Item
// texts are matched exactly, leading blanks included. --value names an
// item of the criterion's value list (default its first item) or, for a
// criterion whose value is typed, the typed text; --position an item of
// its position list (default the first item). A value chosen by --value
// adjusts the position list as choosing it in the console does.
// --classes gives the three class sides of 笑, 乐 and 顺 ("0 2 3 4 9|1 2 5
// 6 9|1 2 4 6 8"; default those of RUN_DIR\user.ini for the number type,
// else the defaults), each five different digits in ascending order as the
// console's class buttons store them; --edition the edition whose criterion list is offered
// (the Tavrin edition offers its first 67 items).
//
// Output: UTF-8. "history N" and "pool M" on the first two lines, then one
// line "draw ISSUE NUMBER" per kept draw and one line "number NNN" per
// number of the candidate pool, in order. Notices of the run (a choice that
// reached no test) go to the message.
//
// Exit status: 0 done; 2 bad arguments, an unknown item (the message lists
// the known items), a missing or damaged database; 1 when a step of the run
// failed.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/edition.hpp"
#include "tools/common/scratch_folder.hpp"

namespace filter_run_tool {

// One stage's row as given (GBK texts).
struct StageOptions {
  std::optional<std::string> criterion;
  std::optional<std::string> value;
  std::optional<std::string> position;
  bool exclude = false;
};

struct Options {
  std::filesystem::path run_directory;
  std::string type = "全部";  // GBK
  std::string period = "期数连续";
  StageOptions first;
  StageOptions then;
  std::optional<std::array<std::string, 3>> classes;
  stats::Edition edition = stats::Edition::kZorbin;
};

struct Result {
  int exit_code = 0;
  std::string output;   // UTF-8
  std::string message;  // UTF-8: why it failed, or the run's notices
};

// The command line after the program name: false with `error` set when it
// is not one the tool takes.
bool ParseArguments(int argc, const char* const* argv, Options& options, std::string& error);

// Runs the filter as the options say and prints the result.
Result RunFilterTool(const Options& options);

// The temporary folders of the tool's runs are "filter-run-" and digits;
// those of killed runs go as tools::ScratchFolder says.
inline constexpr std::string_view kScratchPrefix = "filter-run-";
inline std::vector<std::filesystem::path> RemoveStaleScratchFolders(const std::filesystem::path& parent,
                                                                    std::filesystem::file_time_type now) {
  return tools::RemoveStaleScratchFolders(parent, kScratchPrefix, now);
}

// The whole tool: arguments, then the run.
Result Run(int argc, const char* const* argv);

}  // namespace filter_run_tool
