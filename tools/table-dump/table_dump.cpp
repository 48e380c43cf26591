/*
 * Builds one statistics table from a run directory and prints its grid as tab-separated UTF-8
 * text. Run parses the arguments into Options, and DumpTable looks the table up in the edition's
 * menu, checks the pool and then the history, and sets up the digit classes and the draw count
 * before the driver builds the grid. The menu made for the lookup is also the one the driver works
 * with, so changes to its items must come before the build. Refused arguments and unusable input
 * files end with 2, an empty history or a failed build with 1.
 */
#include "tools/table-dump/table_dump.hpp"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "app/config/product_config.hpp"
#include "platform/menu/menu.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/settings/settings.hpp"
#include "platform/text/gbk.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/engine/candidate_pool.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_display.hpp"
#include "stats/driver/table_driver.hpp"
#include "tools/common/command_line.hpp"

namespace table_dump {

namespace fs = std::filesystem;
using tools::CommandLineText;
using tools::OpenProgramDatabase;
using tools::ParseClassSides;
using tools::ShownValue;
using tools::ParseWholeNumber;
using tools::PathText;
using tools::SplitAtBars;

namespace {

constexpr std::string_view kUsage =
    "usage: table-dump RUN_DIR TABLE [--draws N] [--edition Zorbin|Tavrin] [--cache] [--classes \"A|B|C\"] "
    "[--transform-group N] [--shuffle DIGITS (default 0123456789)] [--stage1 \"CRITERION|VALUE|EXCLUDE\"]";

// "Tav 二 码" in the menu group of the class tables.
constexpr int kClassTwoDigitCodeItem = 8;

Result Fail(int code, std::string message) { return {code, {}, std::move(message)}; }

// The value of one of the class tables' options, or why it is refused.
bool ParseClassOption(std::string_view arg, std::string_view value, Options& options, std::string& error) {
  // Returns false so that a branch can set the error and leave in one statement. The reason has to
  // read on from the option's name, as in "--shuffle needs the ten digits 0-9, each once, not
  // ...".
  const auto refuse = [&](std::string why) {
    error = std::string(arg) + " " + why + ", not " + ShownValue(value);
    return false;
  };
  if (arg == "--classes") {
    std::string why;
    options.classes = ParseClassSides(value, why);
    if (!options.classes) return refuse(why);
  } else if (arg == "--transform-group") {
    const std::optional<int> n = ParseWholeNumber(value);
    if (!n || *n < 1 || *n > stats::kTransformGroupCount) {
      return refuse("needs a group number from 1 to " + std::to_string(stats::kTransformGroupCount));
    }
    options.transform_group = n;
  } else if (arg == "--shuffle") {
    std::array<int, 10> digits{};
    // One bit for each digit met; 0x3FF is all ten. The loop stops at a character that is no digit
    // or at a repeat, which leaves a bit unset: "0123456788" stops at the second 8 with 0x1FF and
    // is refused. The length test catches a longer value, whose first ten characters alone could
    // fill the mask.
    unsigned seen = 0;
    for (std::size_t i = 0; i < value.size() && i < digits.size(); ++i) {
      const char c = value[i];
      if (c < '0' || c > '9' || (seen >> (c - '0') & 1u)) break;
      seen |= 1u << (c - '0');
      digits[i] = c - '0';
    }
    if (value.size() != 10 || seen != 0x3FFu) return refuse("needs the ten digits 0-9, each once");
    options.shuffle = digits;
  } else {  // --stage1
    // This last branch takes whatever the ones above did not, so a new class option needs a branch
    // of its own before it.
    const std::vector<std::string> parts = SplitAtBars(value);
    if (parts.size() != 3 || (parts[2] != "" && parts[2] != "0" && parts[2] != "1")) {
      return refuse("needs CRITERION|VALUE|EXCLUDE with EXCLUDE 1, 0 or empty");
    }
    // Only "1" turns the exclusion on; "0" and an empty part both leave it off.
    options.stage1 = {CommandLineText(parts[0]), CommandLineText(parts[1]), parts[2] == "1"};
  }
  return true;
}

// The menu position of TABLE: a table number, or the exact text of an item
// (given in UTF-8, or in GBK as a Chinese Windows passes it).
std::optional<menu::ItemPosition> FindTable(const menu::MenuModel& menu, std::string_view table) {
  // A whole number is never tried as an item's text, even when no table has that number.
  if (std::optional<int> n = ParseWholeNumber(table)) return menu.ItemAtNumber(*n);
  // The first match in menu order wins. Hidden and disabled items are found as well; DumpTable
  // decides what becomes of them.
  for (const std::string& text : {text::Utf8ToGbk(table), std::string(table)}) {
    for (int g = 0; g < menu.GroupCount(); ++g) {
      for (int i = 0; i < menu.ItemCount(g); ++i) {
        if (menu.ItemText(g, i) == text) return menu::ItemPosition{g, i};
      }
    }
  }
  return std::nullopt;
}

// Closes the run directory's databases however the dump ends.
class OpenDatabases {
 public:
  explicit OpenDatabases(std::vector<fs::path> files) : files_(std::move(files)) {}
  ~OpenDatabases() {
    for (const fs::path& f : files_) recorddb::CloseDatabase(f);
  }

 private:
  std::vector<fs::path> files_;
};

}  // namespace

bool ParseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
  static constexpr std::string_view kFlags[] = {"--cache"};
  // Each name here must be handled in the loop below or in ParseClassOption, where an unhandled
  // one would be read as --stage1.
  static constexpr std::string_view kValued[] = {"--draws",           "--edition", "--classes",
                                                 "--transform-group", "--shuffle", "--stage1"};
  tools::Arguments arguments;
  if (!tools::SplitArguments(argc, argv, kFlags, kValued, arguments, error)) return false;
  for (const auto& [arg, value] : arguments.options) {
    if (arg == "--cache") {
      options.write_cache = true;
    } else if (arg == "--draws") {
      const std::optional<int> n = ParseWholeNumber(value);
      if (!n || *n < 1) {
        error = "--draws needs a whole number of 1 or more, not \"" + std::string(value) + "\"";
        return false;
      }
      options.draws = n;
    } else if (arg == "--edition") {
      if (!tools::ParseEditionValue(value, options.edition, error)) return false;
    } else if (!ParseClassOption(arg, value, options, error)) {
      return false;
    }
  }
  const std::vector<std::string_view>& positional = arguments.positional;
  // Checked after the options, so a bad option value is reported before a missing or surplus
  // argument. By then, and after any other refusal, options may already hold some of the values
  // given.
  if (positional.size() != 2) {
    error = std::string(kUsage);
    return false;
  }
  options.run_directory = fs::path(positional[0]);
  options.table = std::string(positional[1]);
  return true;
}

std::string GridToText(const grid::GridModel& grid) {
  std::string out;
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      // The tab is written before the merge test, so every row has the same number of fields. A
      // range over columns 1 to 3 of a five-column row prints its text once, followed by two empty
      // fields, then the last cell.
      if (c > 0) out += '\t';
      const std::optional<grid::CellRange> merged = grid.MergedRangeAt(r, c);
      if (merged && (merged->first_row != r || merged->first_column != c)) continue;
      std::string cell = text::GbkToUtf8(grid.ReadCell(r, c));
      // A tab or line end inside a cell would break the fields and rows apart. Each such character
      // becomes one blank, so "\r\n" turns into two.
      std::replace_if(cell.begin(), cell.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
      out += cell;
    }
    out += '\n';
  }
  return out;
}

// Nothing is built until the table is known to be offered and both database files have passed
// their checks. On success the exit code is 0 and the output is the grid's text.
Result DumpTable(const Options& options, const stats::TableDispatch& dispatch) {
  menu::MenuModel menu;
  stats::BuildTableMenu(menu);
  stats::ApplyEditionMenuStates(menu, options.edition);
  const std::string edition(stats::EditionWord(options.edition));
  // The filter would enable "Tav 二 码" for a stage-1 choice that names a
  // class.
  if (options.edition == stats::Edition::kTavrin && stats::Stage1ChoiceNamesAClass(options.stage1)) {
    menu.SetItemDisabled(stats::kClassTableGroup, kClassTwoDigitCodeItem, false);
  }
  const std::optional<menu::ItemPosition> position = FindTable(menu, options.table);
  if (!position) return Fail(2, "unknown table \"" + options.table + "\" in the " + edition + " edition");
  // Taken from the menu position, so a table given by its text is handled from here on just like
  // one given by its number.
  const int number = menu.ItemNumber(position->group, position->item);
  const std::string name = text::GbkToUtf8(menu.ItemText(position->group, position->item));
  // A disabled item waits for a filter choice that fits, which the options
  // give; a hidden item's table is built whenever it has routines, as the
  // driver would build it if the menu showed the item.
  const stats::TableEntry* entry = dispatch.FindByNumber(number);
  // Disabled items are refused in every case, hidden ones only when the dispatch has no entry or
  // no routines for them. A visible item without routines passes here and is left to the driver's
  // outcome.
  const bool hidden = menu.IsItemHidden(position->group, position->item);
  if (menu.IsItemDisabled(position->group, position->item) || (hidden && !(entry && entry->HasRoutines()))) {
    return Fail(2, "table " + std::to_string(number) + " \"" + name + "\" is not offered in the " + edition +
                       " edition");
  }
  // The driver is handed this menu, so the flag is cleared here, once the refusal above has been
  // decided.
  if (hidden) menu.SetItemHidden(position->group, position->item, false);

  const fs::path history = options.run_directory / "03.dat";
  const fs::path pool = options.run_directory / "tj.dat";
  // Declared before the first open, so each early return below closes both files. The driver is
  // declared later and therefore destroyed first, before they are closed. CloseDatabase is also
  // called for a pool closed earlier and for a history that was never opened.
  OpenDatabases close({pool, history});
  std::string error;
  // The pool is only checked here: every statistics routine opens it itself.
  if (!OpenProgramDatabase(pool, error)) return Fail(2, error);
  if (!stats::IsCandidatePool()) return Fail(2, PathText(pool) + " is no candidate pool");
  // The record database calls below name no file, so the pool is closed before the history is
  // opened and counted.
  recorddb::CloseDatabase(pool);
  if (!OpenProgramDatabase(history, error)) return Fail(2, error);
  if (recorddb::FieldCount() < 3) return Fail(2, PathText(history) + " is no draw history");

  // As the main window's first activation: the digit classes of every
  // number type, the draw count from the settings.
  const fs::path settings_file = options.run_directory / "user.ini";
  stats::DigitClasses classes;
  classes.LoadCustomDigitClasses(settings_file, "");
  // Comes after the load, so that classes given on the command line replace the custom ones read
  // from the settings file.
  if (options.classes) {
    classes.SetCustomDigitClasses((*options.classes)[0], (*options.classes)[1], (*options.classes)[2]);
  }
  // The option counts groups from 1 and the index from 0: --transform-group 1 sets mode 1 and
  // index 0. Without the option both are 0.
  classes.SetTransformMode(options.transform_group ? 1 : 0);
  classes.SetTransformGroupIndex(options.transform_group ? *options.transform_group - 1 : 0);
  classes.SetShuffledDigits(options.shuffle);
  // --draws goes before the setting and is already known to be 1 or more, so the default below
  // only replaces a setting under 1. The value is kept as long long and cut to the largest int,
  // since the casts further down would otherwise change it: 3000000000 becomes 2147483647.
  long long requested = options.draws ? *options.draws
                                      : settings::ReadIntSetting(settings_file, "基本配置", "显示期数",
                                                                 stats::kDefaultRequestedDrawCount);
  if (requested < 1) requested = stats::kDefaultRequestedDrawCount;
  requested = std::min<long long>(requested, std::numeric_limits<int>::max());

  const int records = recorddb::RecordCount();
  if (records == 0) return Fail(1, text::GbkToUtf8(stats::kEmptyHistoryNotice));
  const stats::ShownWindow window = stats::ComputeShownWindow(records, static_cast<int>(requested));

  stats::DriverSettings settings;
  settings.run_directory = options.run_directory;
  settings.edition = options.edition;
  settings.database_password = config::BuildDatabasePassword();
  stats::TableDriver driver(settings, dispatch, menu);
  driver.SetRequestedDrawCount(static_cast<int>(requested));
  driver.SetShownDrawCount(window.shown_draws);
  // The class inputs as the main window hands them over before a build.
  {
    // Both setters take the pause as proof that the worker is held. The block ends it before the
    // build starts; classes is moved from here and must not be used afterwards.
    const stats::WorkerPause pause = driver.PauseWorker();
    driver.SetDigitClasses(pause, std::move(classes));
    driver.SetStage1Choice(pause, options.stage1);
  }

  stats::BuildOptions build;
  // The table is always computed anew, so the output follows the present history and options and
  // not an earlier cache file. Saving happens only with --cache, which BuildGoldenOutputs relies
  // on to read the layout.
  build.reuse_cached = false;
  build.save = options.write_cache;
  const stats::TableBuildOutcome outcome = driver.BuildStatisticsTable(number, build);
  switch (outcome) {
    case stats::TableBuildOutcome::kSaved:
    case stats::TableBuildOutcome::kBuilt:
      return {0, GridToText(driver.BuildGrid()), {}};
    case stats::TableBuildOutcome::kSaveFailed:
      // The grid itself was built, so its text is still returned along with the failure; a caller
      // must go by the exit code and not by whether there is output.
      return {1, GridToText(driver.BuildGrid()),
              "cannot write the cache file " + PathText(stats::TableCacheFile(options.run_directory, position->group, number))};
    case stats::TableBuildOutcome::kNoRecords:
      return Fail(1, text::GbkToUtf8(stats::kEmptyHistoryNotice));
    case stats::TableBuildOutcome::kPoolUnavailable:
      return Fail(2, "cannot read the candidate pool " + PathText(pool));
    case stats::TableBuildOutcome::kHistoryUnavailable:
      return Fail(2, "cannot read the draw history " + PathText(history));
    case stats::TableBuildOutcome::kTooLarge:
      return Fail(1, "table " + std::to_string(number) + " \"" + name + "\" is too large to build over " +
                         std::to_string(window.shown_draws) + " draws: show fewer draws");
    default:
      return Fail(1, "table " + std::to_string(number) + " \"" + name + "\" was not built");
  }
}

Result Run(int argc, const char* const* argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) return Fail(2, error);
  return DumpTable(options);
}

}  // namespace table_dump
