/*
 * Turns a command line into the choices of the filter's boxes, runs the filter on copies in a
 * temporary folder, and prints the kept draws and the number pool. Run parses the arguments into
 * Options and passes them to RunFilterTool, which checks the items, prepares the two source files,
 * runs the filter and reads back the two files it wrote. Item texts are kept and compared as GBK
 * bytes and become UTF-8 on the way out. The databases are read through recorddb's shared current
 * database, so the order of opening and reading matters. A failure ends the run at once with an
 * exit code and a message, without output.
 */
#include "tools/filter-run/filter_run_tool.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/class_console.hpp"
#include "app/core/edition_layout.hpp"
#include "app/core/working_files.hpp"
#include "filter/criteria/catalogue.hpp"
#include "filter/filter_run.hpp"
#include "filter/period_selection.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/driver/worker_control.hpp"
#include "tools/common/command_line.hpp"
#include "tools/common/scratch_folder.hpp"

namespace filter_run_tool {

namespace fs = std::filesystem;
using tools::CommandLineText;
using tools::PathText;

namespace {

// The literals in this file are GBK, so this text has to pass through GbkToUtf8 before it is
// shown.
constexpr std::string_view kUsage =
    "usage: filter-run RUN_DIR [--type 全部|组六|组三] [--period ITEM] [--criterion ITEM [--value TEXT] "
    "[--position ITEM] [--exclude]] [--then ITEM [--then-value TEXT] [--then-position ITEM] [--then-exclude]] "
    "[--classes \"A|B|C\"] [--edition Zorbin|Tavrin]";

Result Fail(int code, std::string message) { return {code, {}, std::move(message)}; }

// Why an item is refused: the option, the text and the items it could be.
template <typename Items>
std::string UnknownItem(std::string_view option, std::string_view item, const Items& known) {
  // The option name is plain ASCII and goes in as it is, while the items are converted. The quotes
  // make leading blanks visible, which count in the exact match.
  std::string message = "unknown " + std::string(option) + " item \"" + text::GbkToUtf8(item) + "\"; the known items:";
  std::vector<std::string_view> listed;
  for (std::string_view k : known) {
    // A list may hold the same text more than once, and each text is shown once, at its first
    // place.
    if (std::find(listed.begin(), listed.end(), k) != listed.end()) continue;
    listed.push_back(k);
    message += "\n  \"" + text::GbkToUtf8(k) + "\"";
  }
  if (listed.empty()) message += " none";
  return message;
}

// The index of `item` in `items`, or nothing.
template <typename Items>
std::optional<int> IndexOf(const Items& items, std::string_view item) {
  // Compares whole texts byte for byte, so "范围胆" does not match "  范围胆". Of equal items the first
  // one's index is returned.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == item) return static_cast<int>(i);
  }
  return std::nullopt;
}

// The criterion box's items in an edition.
std::vector<std::string_view> CriterionItems(stats::Edition edition) {
  const auto list = filter::FilterCriterionList();
  std::vector<std::string_view> items(list.begin(), list.end());
  // Items past the cut are unknown to ChooseStage's lookup and get refused: "========" passes for
  // Zorbin but not for Tavrin.
  if (edition == stats::Edition::kTavrin) items.resize(shell::kTavrinCriterionItemCount);
  return items;
}

// A stage's boxes as the console's choosers fill them for the given row;
// false with `error` for an item that is none of the box's.
bool ChooseStage(const StageOptions& row, std::string_view option_prefix, stats::Edition edition,
                 filter::StageChoice& choice, std::string& error) {
  const std::string prefix(option_prefix);
  const std::vector<std::string_view> criteria = CriterionItems(edition);
  // A row without a criterion goes through the same lookup as an empty item, so the list must
  // contain that item for the default run to pass.
  choice.criterion = row.criterion.value_or("");
  const std::optional<int> index = IndexOf(criteria, choice.criterion);
  if (!index) {
    error = UnknownItem(prefix.empty() ? "--criterion" : "--" + prefix, choice.criterion, criteria);
    return false;
  }
  choice.criterion_index = *index;
  choice.exclude = row.exclude;

  // An item without a criterion leaves both boxes empty.
  const filter::FilterCriterion* criterion = filter::FindCriterionForChooser(choice.criterion);
  const filter::ChooserLists lists = criterion != nullptr ? criterion->lists() : filter::ChooserLists{};
  // An empty prefix gives "--value", the prefix "then" gives "--then-value". These names serve the
  // error messages alone.
  const std::string value_option = "--" + prefix + (prefix.empty() ? "value" : "-value");
  const std::string position_option = "--" + prefix + (prefix.empty() ? "position" : "-position");
  std::vector<std::string> positions = lists.positions;
  bool position_cleared = false;
  if (lists.typed_limit > 0) {
    // Typed text is cut to the criterion's limit in bytes, not refused, and a missing value counts
    // as empty text. The value and its index stay as they were; the position is still chosen
    // below.
    choice.typed = std::string(text::GbkCutBytes(row.value.value_or(""), static_cast<std::size_t>(lists.typed_limit)));
  } else if (row.value) {
    // Without a criterion the value list is empty, so a given value is refused here. That is what
    // keeps the use of `criterion` below from meeting a null pointer.
    const std::optional<int> v = IndexOf(lists.values, *row.value);
    if (!v) {
      error = UnknownItem(value_option, *row.value, lists.values);
      return false;
    }
    choice.value_index = *v;
    choice.value = *row.value;
    // Choosing a value in the console may change the position box.
    if (criterion->value_chosen != nullptr) {
      // The effect may bring another position list, ask for an empty one, or both; clearing is
      // applied last and wins. This runs for a value named by the option, not for the default
      // first value below.
      const filter::ValueChosenEffect effect = criterion->value_chosen(choice.value);
      if (effect.positions) positions = *effect.positions;
      position_cleared = effect.clear_position;
    }
  } else if (!lists.values.empty()) {
    choice.value_index = 0;
    choice.value = lists.values.front();
  }
  // After clearing, a given position is refused as unknown, with "none" listed, and no default is
  // taken.
  if (position_cleared) positions.clear();
  if (row.position) {
    const std::optional<int> p = IndexOf(positions, *row.position);
    if (!p) {
      error = UnknownItem(position_option, *row.position, positions);
      return false;
    }
    choice.position_index = *p;
    choice.position = *row.position;
  } else if (!positions.empty()) {
    choice.position_index = 0;
    choice.position = positions.front();
  }
  return true;
}

// The kept draws and the pool of a run directory after the run.
// A field's text in UTF-8: as it is when it is ASCII, as every issue and
// number is.
void AppendUtf8(std::string& out, std::string_view gbk) {
  // The cast matters where char is signed: a GBK byte such as 0xB0 would be negative there and
  // pass as ASCII.
  if (std::all_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out += gbk;
  } else {
    out += text::GbkToUtf8(gbk);
  }
}

std::string PrintResult(const fs::path& dir, std::string& error) {
  // The draws are gathered apart because the pool count must be printed before them, yet is known
  // only once the second database is open. The history has to be read to its end first: the
  // reading calls name no database, and opening the pool makes it the current one.
  std::string out;
  std::string draws;
  if (!tools::OpenProgramDatabase(dir / filter::kFilteredHistoryFile, error)) return {};
  out += "history " + std::to_string(recorddb::RecordCount()) + "\n";
  // The count is asked before AfterLast, so an empty table gives no lines. Fields 2 and 3 are the
  // issue and the number, as in "draw 2026001 123".
  for (recorddb::FirstRecord(); recorddb::RecordCount() > 0 && !recorddb::AfterLast(); recorddb::Skip()) {
    draws += "draw ";
    AppendUtf8(draws, recorddb::ReadField(2));
    draws += ' ';
    AppendUtf8(draws, recorddb::ReadField(3));
    draws += '\n';
  }
  // Failing here also drops the history already read. The caller must look at `error`, not at the
  // returned text.
  if (!tools::OpenProgramDatabase(dir / filter::kReferencePoolFile, error)) return {};
  out += "pool " + std::to_string(recorddb::RecordCount()) + "\n" + draws;
  for (recorddb::FirstRecord(); recorddb::RecordCount() > 0 && !recorddb::AfterLast(); recorddb::Skip()) {
    out += "number ";
    AppendUtf8(out, recorddb::ReadField("开奖号"));
    out += '\n';
  }
  return out;
}

}  // namespace

bool ParseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
  static constexpr std::string_view kFlags[] = {"--exclude", "--then-exclude"};
  static constexpr std::string_view kValued[] = {"--type",  "--period",     "--criterion",     "--value",
                                                 "--position", "--then",   "--then-value",    "--then-position",
                                                 "--classes",  "--edition"};
  tools::Arguments arguments;
  if (!tools::SplitArguments(argc, argv, kFlags, kValued, arguments, error)) return false;
  // The pointers lead straight into `options`. The optionals keep an option that was not given
  // apart from one given with an empty text, which the check for --then relies on.
  const std::map<std::string_view, std::optional<std::string>*> texts = {
      {"--criterion", &options.first.criterion}, {"--value", &options.first.value},
      {"--position", &options.first.position},   {"--then", &options.then.criterion},
      {"--then-value", &options.then.value},     {"--then-position", &options.then.position},
  };
  for (const auto& [arg, value] : arguments.options) {
    if (const auto text = texts.find(arg); text != texts.end()) {
      *text->second = CommandLineText(value);
    } else if (arg == "--exclude" || arg == "--then-exclude") {
      (arg == "--exclude" ? options.first : options.then).exclude = true;
    } else if (arg == "--type") {
      options.type = CommandLineText(value);
    } else if (arg == "--period") {
      options.period = CommandLineText(value);
    } else if (arg == "--classes") {
      std::string why;
      // The raw value is passed on here, without CommandLineText. Since `classes` is optional,
      // leaving the option out lets the classes loaded from the run directory stand.
      options.classes = tools::ParseClassSides(value, why);
      if (!options.classes) {
        error = "--classes " + why + ", not " + tools::ShownValue(value);
        return false;
      }
    } else if (!tools::ParseEditionValue(value, options.edition, error)) {
      // Of the accepted options just --edition is left for this last branch. A new entry in
      // kValued needs a branch of its own above, or its value would be parsed as an edition.
      return false;
    }
  }
  if (arguments.positional.size() != 1) {
    error = text::GbkToUtf8(kUsage);
    return false;
  }
  // Whether there is a second stage depends on the criterion alone, so these options would
  // otherwise be dropped silently. For example, "--then-exclude" by itself ends with exit code 2.
  if (!options.then.criterion && (options.then.value || options.then.position || options.then.exclude)) {
    error = "--then-value, --then-position and --then-exclude need --then";
    return false;
  }
  options.run_directory = fs::path(arguments.positional[0]);
  return true;
}

Result RunFilterTool(const Options& options) {
  // The boxes, as the console would hold them.
  filter::FilterChoices choices;
  // The order must match filter::NumberType, as the index is cast to it, and kClassSections below,
  // which the same index selects from: "组六" is 1 in both arrays.
  static constexpr std::array<std::string_view, 3> kTypes = {"全部", "组六", "组三"};
  const std::optional<int> type = IndexOf(kTypes, options.type);
  if (!type) return Fail(2, UnknownItem("--type", options.type, kTypes));
  choices.type = static_cast<filter::NumberType>(*type);
  if (!IndexOf(filter::PeriodSelectionList(), options.period)) {
    return Fail(2, UnknownItem("--period", options.period, filter::PeriodSelectionList()));
  }
  choices.period = options.period;
  std::string error;
  if (!ChooseStage(options.first, "", options.edition, choices.first, error)) return Fail(2, error);
  // An empty text given to --then still switches the second stage on, because presence counts
  // here, not content.
  choices.second_stage = options.then.criterion.has_value();
  if (choices.second_stage && !ChooseStage(options.then, "then", options.edition, choices.second, error)) {
    return Fail(2, error);
  }

  // The run's two sources in the tool's own folder: the numbers, and the
  // kept history as the working history, checked as the program checks it
  // at start. The run writes every other file anew.
  const config::Game game =
      fs::exists(options.run_directory / "3d.dat") ? config::Game::kThreeD : config::Game::kPickThree;
  // When both histories exist, 3d.dat is taken. When neither does, the game falls to kPickThree
  // and the check below reports the missing file under both names.
  const fs::path game_history = options.run_directory / (std::string(config::GameCode(game)) + ".dat");
  const fs::path all_numbers = options.run_directory / filter::kAllNumbersFile;
  for (const fs::path& file : {game_history, all_numbers}) {
    if (!fs::is_regular_file(file)) {
      return Fail(2, PathText(options.run_directory) + " holds no " +
                         (file == game_history ? std::string("3d.dat or p3.dat") : file.filename().string()));
    }
  }
  // Declared here so that the folder lasts through the run and the printing, which both work
  // inside it.
  const tools::ScratchFolder scratch(kScratchPrefix);
  if (!scratch.ok()) return Fail(1, "cannot make a temporary folder");
  std::error_code ec;
  // The filter is given the scratch folder as its directory, so the numbers must be there before
  // it starts. A failed copy returns false and leaves the reason in `ec`.
  if (!fs::copy_file(all_numbers, scratch.path() / filter::kAllNumbersFile, ec)) {
    return Fail(1, "cannot copy " + PathText(all_numbers) + ": " + ec.message());
  }

  // The digit classes of the number type, as a run reloads them.
  filter::FilterRunInput input{scratch.path(), config::BuildDatabasePassword(), choices, {}};
  static constexpr std::array<std::string_view, 3> kClassSections = {"", "组六", "组三"};
  input.classes.LoadCustomDigitClasses(options.run_directory / "user.ini", kClassSections[*type]);
  if (options.classes) {
    // Has to follow the load from user.ini, so that the sides given on the command line replace
    // the loaded ones.
    input.classes.SetCustomDigitClasses((*options.classes)[0], (*options.classes)[1], (*options.classes)[2]);
  }
  // The digits go in plain ascending order, so this part of the input is the same in every run.
  input.classes.SetShuffledDigits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});

  stats::WorkerControl worker;
  // Both the preparation and the filter run take this pause, and it is held until the function
  // returns.
  const stats::WorkerPause pause = worker.Pause();
  std::string prepare_error;
  // Must come before RunFilter, which opens the working history this puts into the scratch folder.
  // A refusal is treated as a bad source, hence exit code 2.
  if (!shell::PrepareWorkingHistory(pause, game_history, scratch.path(), &prepare_error)) {
    return Fail(2, text::GbkToUtf8(prepare_error));
  }
  const filter::FilterRunResult run = filter::RunFilter(pause, input);
  // The numbers not opening is a damaged database, as the history not
  // opening is; any later step is the run's own failure.
  if (!run.ok) {
    const bool damaged = run.failed_step == filter::FilterStep::kOpenAllNumbers ||
                         run.failed_step == filter::FilterStep::kOpenWorkingHistory;
    return Fail(damaged ? 2 : 1, text::GbkToUtf8(run.error));
  }
  Result result;
  // `error` is still empty here, because each earlier step that set it has returned. It can
  // therefore serve as the sign that printing failed.
  result.output = PrintResult(scratch.path(), error);
  if (!error.empty()) return Fail(1, error);
  // Notices are joined by line breaks with none at the end. They leave the exit code at 0, so a
  // message does not by itself mean failure.
  for (const std::string& notice : run.notices) {
    result.message += (result.message.empty() ? "" : "\n") + text::GbkToUtf8(notice);
  }
  return result;
}

Result Run(int argc, const char* const* argv) {
  Options options;
  std::string error;
  // Whatever the parser refuses, the usage text included, ends with exit code 2 before any file is
  // touched.
  if (!ParseArguments(argc, argv, options, error)) return Fail(2, error);
  return RunFilterTool(options);
}

}  // namespace filter_run_tool
