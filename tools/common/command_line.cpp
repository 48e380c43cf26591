/*
 * Turns the words of a command line into checked values and writes a tool's result back out.
 * SplitArguments comes first and sorts the words without judging values; the parsers then check
 * one value each. Its views point into argv, so argv has to outlive the Arguments. A parser prints
 * nothing: it answers false or nothing, in several cases with an error text, and leaves the exit
 * code to its caller.
 */
#include "tools/common/command_line.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/config/product_config.hpp"
#include "app/core/class_console.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk.hpp"

namespace tools {

bool SplitArguments(int argc, const char* const* argv, std::span<const std::string_view> flags,
                    std::span<const std::string_view> valued, Arguments& arguments, std::string& error) {
  // Whole words are compared, so "--edition=Zorbin" does not match "--edition" and ends as an
  // unknown option.
  const auto takes = [](std::span<const std::string_view> names, std::string_view arg) {
    return std::find(names.begin(), names.end(), arg) != names.end();
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (takes(flags, arg)) {
      arguments.options.emplace_back(arg, std::string_view());
    } else if (takes(valued, arg)) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // The next word is taken unseen, even one starting with "--"; ++i keeps the loop from
      // reading it again as an option.
      arguments.options.emplace_back(arg, argv[++i]);
    } else if (arg.size() > 1 && arg.starts_with("--")) {
      error = "unknown option " + std::string(arg);
      return false;
    } else {
      // A word with a single dash, such as "-5", lands here too.
      arguments.positional.push_back(arg);
    }
  }
  return true;
}

bool ParseEditionValue(std::string_view value, stats::Edition& edition, std::string& error) {
  const std::optional<stats::Edition> parsed = config::ParseEdition(value);
  if (!parsed) {
    error = "--edition is Zorbin or Tavrin, not \"" + std::string(value) + "\"";
    return false;
  }
  // Written on success alone, so a refused value leaves the caller's edition as it was.
  edition = *parsed;
  return true;
}

int PrintToolResult(std::string_view tool, int exit_code, const std::string& output, const std::string& message) {
#ifdef _WIN32
  // In text mode Windows would write each "\n" as "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (!output.empty()) std::fwrite(output.data(), 1, output.size(), stdout);
  if (!message.empty()) std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(tool.size()), tool.data(), message.c_str());
  return exit_code;
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

std::optional<int> ParseWholeNumber(std::string_view s) {
  int value = 0;
  // Takes a minus but no plus or leading blank. "12x" stops before the end and a number too large
  // for int reports an error; both answer nothing.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::vector<std::string> SplitAtBars(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  // Empty parts are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty part.
  for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', at)) {
    parts.emplace_back(text.substr(at, bar - at));
    at = bar + 1;
  }
  parts.emplace_back(text.substr(at));
  return parts;
}

std::string CommandLineText(std::string_view text) {
  const std::string gbk = text::Utf8ToGbk(text);
  // Text that does not survive the way to GBK and back is taken to be GBK already and passed on
  // unchanged.
  return text::GbkToUtf8(gbk) == text ? gbk : std::string(text);
}

std::optional<std::array<std::string, 3>> ParseClassSides(std::string_view value, std::string& why) {
  const std::vector<std::string> sides = SplitAtBars(value);
  if (sides.size() != 3) {
    why = "needs three class sides separated by |";
    return std::nullopt;
  }
  for (const std::string& side : sides) {
    // Each side as a class button of the console would store it.
    if (!shell::IsStorableClassText(side.ends_with(' ') ? side : side + " ")) {
      why = "takes five different digits in ascending order, separated by blanks, in each side";
      return std::nullopt;
    }
  }
  // The blank added for the check is not carried over: each side is returned as it was given.
  return std::array<std::string, 3>{sides[0], sides[1], sides[2]};
}

std::string ShownValue(std::string_view value) {
  // A value of any length may come: a message shows its start.
  constexpr std::size_t kShown = 64;
  return "\"" + std::string(value.substr(0, kShown)) + (value.size() > kShown ? "...\"" : "\"");
}

bool OpenProgramDatabase(const std::filesystem::path& file, std::string& error) {
  recorddb::OpenError why = recorddb::OpenError::kNone;
  if (recorddb::OpenDatabase(file, config::BuildDatabasePassword(), &why)) return true;
  error = "cannot open " + PathText(file) + ": " + text::GbkToUtf8(recorddb::DescribeOpenError(why));
  return false;
}

}  // namespace tools
