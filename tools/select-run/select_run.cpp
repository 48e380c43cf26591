/*
 * Runs one selection from the command line: the arguments become Options, the snapshot is restored
 * into a panel state, the selection runs on it, and the count, the numbers and a report form the
 * output. Snapshot and issue are turned into GBK on the way in, and the report into UTF-8 on the
 * way out. Bad arguments, an unreadable file and a snapshot that cannot be restored end with exit
 * code 2 and a message.
 */
#include "tools/select-run/select_run.hpp"

#include <charconv>
#include <string_view>

#include "app/config/product_config.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/text/gbk.hpp"
#include "selection/core/condition_set.hpp"
#include "selection/core/export_file.hpp"
#include "selection/core/report.hpp"
#include "selection/core/selection_run.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/random.hpp"

namespace select_run {

namespace {

// The whole text must be the number: "12x", " 12", "+12", an empty text and a value too large for
// long long give nothing. A minus sign is accepted, so callers check the range.
std::optional<long long> WholeNumber(std::string_view s) {
  long long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// A command-line text in GBK: UTF-8 as a terminal passes it, or GBK as a
// Chinese Windows does.
std::string ToGbk(std::string_view text) {
  const std::string gbk = text::Utf8ToGbk(text);
  // Text that comes back unchanged from GBK was UTF-8; otherwise the bytes are passed on as they
  // are.
  return text::GbkToUtf8(gbk) == text ? gbk : std::string(text);
}

// GBK text as the tool prints it: UTF-8 with "\n" line ends.
std::string Printable(std::string_view gbk) {
  std::string out = text::GbkToUtf8(gbk);
  // Erasing the CR moves the LF to `at`, so the search goes on from there.
  for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at)) out.erase(at, 1);
  return out;
}

bool ReadSnapshot(std::string_view arg, std::string& snapshot, std::string& error) {
  // A leading "@" names a file; anything else, an empty argument included, is the snapshot itself.
  if (arg.empty() || arg[0] != '@') {
    snapshot = ToGbk(arg);
    return true;
  }
  const std::filesystem::path file = std::filesystem::u8path(arg.substr(1));
  std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  if (!bytes) {
    error = "cannot read " + std::string(arg.substr(1));
    return false;
  }
  // Removes one final line end, LF before CR so that CRLF goes as a whole; earlier line ends stay
  // part of the snapshot.
  if (!bytes->empty() && bytes->back() == '\n') bytes->pop_back();
  if (!bytes->empty() && bytes->back() == '\r') bytes->pop_back();
  snapshot = ToGbk(*bytes);
  return true;
}

Result Fail(int code, std::string message) { return {code, {}, std::move(message)}; }

}  // namespace

// On failure `error` is set, and `options` may already hold the values read before the fault. A
// repeated option overwrites the earlier one, while a second snapshot is refused.
bool ParseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
  bool have_snapshot = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option whose branch reads `value` must be listed here; otherwise it gets an empty value
    // and its real one is taken for the snapshot.
    const bool takes_value = arg == "--edition" || arg == "--game" || arg == "--issue" || arg == "--year" ||
                             arg == "--category" || arg == "--seed";
    if (takes_value && i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return false;
    }
    // Takes the next argument whatever it looks like: after "--issue", even "--seed" is the issue.
    const std::string_view value = takes_value ? std::string_view(argv[++i]) : std::string_view();
    if (arg == "--edition") {
      const std::optional<stats::Edition> edition = config::ParseEdition(value);
      if (!edition) {
        error = "--edition takes Zorbin or Tavrin, not \"" + std::string(value) + "\"";
        return false;
      }
      options.edition = *edition;
    } else if (arg == "--game") {
      const std::optional<config::Game> game = config::ParseGame(value);
      if (!game) {
        error = "--game takes 3d or p3, not \"" + std::string(value) + "\"";
        return false;
      }
      options.game = *game;
    } else if (arg == "--issue") {
      options.last_issue = ToGbk(value);
    } else if (arg == "--year") {
      const std::optional<long long> n = WholeNumber(value);
      if (!n || *n < 1 || *n > 9999) {
        error = "--year takes a year from 1 to 9999, not \"" + std::string(value) + "\"";
        return false;
      }
      options.year = static_cast<int>(*n);
    } else if (arg == "--category") {
      const std::optional<long long> n = WholeNumber(value);
      if (!n || *n < 0 || *n >= selection::kResultCategoryCount) {
        error = "--category takes 0 to 19, not \"" + std::string(value) + "\"";
        return false;
      }
      options.category = static_cast<int>(*n);
    } else if (arg == "--seed") {
      const std::optional<long long> n = WholeNumber(value);
      // Checked as long long, before the cast, so that 4294967296 is refused instead of wrapping
      // to 0.
      if (!n || *n < 0 || *n > 0xFFFFFFFFll) {
        error = "--seed takes a whole number from 0 to 4294967295, not \"" + std::string(value) + "\"";
        return false;
      }
      options.seed = static_cast<std::uint32_t>(*n);
    } else if (arg == "--show-conditions") {
      options.show_conditions = true;
    } else if (arg.starts_with("--")) {
      error = "unknown option " + std::string(arg);
      return false;
    } else if (have_snapshot) {
      error = "only one SNAPSHOT is taken";
      return false;
    } else {
      if (!ReadSnapshot(arg, options.snapshot, error)) return false;
      // A flag rather than a test for empty text: an empty argument counts as given and is refused
      // later by RunSnapshot.
      have_snapshot = true;
    }
  }
  if (!have_snapshot) {
    error = "usage: select-run [--edition Zorbin|Tavrin] [--game 3d|p3] [--issue YYYYNNN] [--year YYYY] "
            "[--show-conditions] [--category N] [--seed N] SNAPSHOT|@FILE";
    return false;
  }
  return true;
}

Result RunSnapshot(const Options& options) {
  const selection::ConditionTable& table = selection::StandardConditionTable(options.edition);
  if (options.snapshot.empty()) return Fail(2, "the condition set is empty");
  selection::PanelState state;
  const selection::RestoreOutcome restored = selection::RestoreConditionSet(state, options.snapshot, table);
  if (!restored.ok) return Fail(2, "not a condition set of the " + std::string(stats::EditionWord(options.edition)) +
                                       " panel: " + text::GbkToUtf8(restored.error));

  stats::DigitClasses classes;
  classes.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB, stats::kDefaultCustomClassC);
  stats::RandomGenerator seeded(options.seed.value_or(0));
  // The seeded generator is built with 0 when no seed was given but is not used then, so "--seed
  // 0" is still distinct from no seed.
  stats::RandomGenerator& generator = options.seed ? seeded : stats::ProcessRandomGenerator();
  const selection::SelectionRun run = selection::RunSelection(state, table, classes, generator);

  config::ProductConfig product;
  product.edition = options.edition;
  product.game = options.game;
  const selection::ProductTexts texts = {config::ProductFullName(product), product.version_text,
                                         std::string(stats::EditionWord(options.edition)), options.last_issue};
  // Without --year the year comes from the local clock, so repeating a report exactly takes a
  // fixed year as well as a fixed seed.
  const std::string report =
      selection::WriteSelectionReport(state, table, run, texts,
                                      {options.show_conditions, options.category,
                                       options.year.value_or(selection::CurrentLocalTime().year)},
                                      classes);
  Result result;
  result.output = "count " + std::to_string(run.result.numbers.size()) + "\n" + run.result.text + "\n" +
                  Printable(report) + "\n";
  return result;
}

Result Run(int argc, const char* const* argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) return Fail(2, error);
  return RunSnapshot(options);
}

}  // namespace select_run
