#include "filter/filter_run.hpp"

#include <algorithm>
#include <optional>
#include <system_error>

#include "filter/filter_stages.hpp"
#include "filter/period_selection.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"

namespace filter {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kPoolFields = {"开奖号"};
const std::vector<std::string> kAllFields = {};

// One run: the selections are worked out in memory over the two sources,
// then every file is written once, the stage files first and the shown
// history and pool last, so a failed step leaves those two as they were.
// Each write replaces its file atomically without waiting for the disk:
// these are working files, made afresh at every start.
class FilterRun {
 public:
  explicit FilterRun(const FilterRunInput &input)
      : input_(input),
        working_history_(input.run_dir / kWorkingHistoryFile),
        all_numbers_(input.run_dir / kAllNumbersFile),
        history_stage_(input.run_dir / kHistoryStageFile),
        pool_stage_(input.run_dir / kPoolStageFile),
        shown_history_(input.run_dir / kFilteredHistoryFile),
        pool_(input.run_dir / kReferencePoolFile),
        swap_(input.run_dir / kSwapFile) {}

  FilterRunResult Run() {
    Select() && WriteFiles();
    Finish();
    return std::move(result_);
  }

 private:
  bool Fail(FilterStep step, std::string message) {
    result_.ok = false;
    result_.failed_step = step;
    result_.error = std::move(message);
    return false;
  }

  bool Open(const fs::path &file, FilterStep step) {
    recorddb::OpenError why = recorddb::OpenError::kNone;
    if (recorddb::OpenDatabase(file, input_.password, &why)) return true;
    return Fail(step, "无法打开数据文件 " + file.filename().string() + "：" +
                          std::string(recorddb::DescribeOpenError(why)));
  }

  // The records of `source` in `set`, with `fields` (all when empty), into
  // a new `target`.
  bool Write(const fs::path &source, const fs::path &target, const RecordSet &set,
             const std::vector<std::string> &fields, FilterStep step) {
    const bool written = recorddb::SetCurrentDatabase(source) &&
                         recorddb::CopyRecordsByPlace(target, set, fields, recorddb::Durability::kWorkingFile);
    if (written) return true;
    return Fail(step, "无法写入数据文件 " + target.filename().string());
  }

  // Reads the sources and works out every set of the run.
  bool Select() {
    if (!Open(working_history_, FilterStep::kOpenWorkingHistory)) return false;
    const NumberColumn history = NumberColumn::ReadCurrent(3);
    if (!Open(all_numbers_, FilterStep::kOpenAllNumbers)) return false;
    const std::vector<std::string> names = recorddb::FieldNames();
    const auto number_field = std::find(names.begin(), names.end(), kPoolFields.front());
    if (number_field == names.end()) {
      return Fail(FilterStep::kOpenAllNumbers, "数据文件 all.dat 没有字段“开奖号”");
    }
    const NumberColumn pool = NumberColumn::ReadCurrent(static_cast<int>(number_field - names.begin()) + 1);

    const FilterChoices &choices = input_.choices;
    const StageSets type_set = SelectTypeSet(history, pool, choices.type, PeriodRuleOf(choices.period));
    StageOutcome first = RunStage(1, choices.first, choices.type, input_.classes, type_set, history, pool);
    if (!first.notice.empty()) result_.notices.push_back(first.notice);
    last_input_ = type_set;
    last_excluded_ = choices.first.exclude && first.notice.empty();
    final_ = first.result;
    if (choices.second_stage && choices.second.criterion_index >= 1) {
      StageOutcome second = RunStage(2, choices.second, choices.type, input_.classes, first.result, history, pool);
      if (!second.notice.empty()) result_.notices.push_back(second.notice);
      stage_one_pool_ = first.result.pool;
      last_input_ = std::move(first.result);
      last_excluded_ = choices.second.exclude && second.notice.empty();
      final_ = std::move(second.result);
    }
    return true;
  }

  bool WriteFiles() {
    // The stage files hold the last stage's input, or after its exclusion
    // its result; the swap file the stage-1 pool result once stage 2 ran.
    for (const fs::path &stage_file : {history_stage_, pool_stage_, swap_}) recorddb::CloseDatabase(stage_file);
    const StageSets &stage = last_excluded_ ? final_ : last_input_;
    if (!Write(working_history_, history_stage_, stage.history, kAllFields, FilterStep::kWriteHistoryStage) ||
        !Write(all_numbers_, pool_stage_, stage.pool, kPoolFields, FilterStep::kWritePoolStage)) {
      return false;
    }
    if (stage_one_pool_ && !Write(all_numbers_, swap_, *stage_one_pool_, kPoolFields, FilterStep::kWriteSwap)) {
      return false;
    }

    // The shown history and the pool last; the old history is kept to be
    // put back should the pool not be written. The open shown history
    // stays open: its new records take the place of the old ones.
    if (!recorddb::FlushDatabase(shown_history_) && recorddb::IsDatabaseOpen(shown_history_)) {
      return Fail(FilterStep::kFlushShownHistory, "无法写入数据文件 03.dat 的改动");
    }
    const std::optional<std::string> old_history = fileio::ReadWholeFile(shown_history_);
    if (!Write(working_history_, shown_history_, final_.history, kAllFields, FilterStep::kWriteShownHistory)) {
      return false;
    }
    if (!Write(all_numbers_, pool_, final_.pool, kPoolFields, FilterStep::kWritePool)) {
      // Opened again from the file put back.
      recorddb::CloseDatabase(shown_history_);
      std::error_code ignored;
      const bool restored = old_history ? fileio::WriteFileAtomically(shown_history_, *old_history, ignored,
                                                                      fileio::Flush::kBySystem)
                                        : fs::remove(shown_history_, ignored);
      if (!restored) result_.error += "；03.dat 也未能恢复";
      return false;
    }
    result_.ok = true;
    result_.history_count = CountRecords(final_.history);
    result_.pool_count = CountRecords(final_.pool);
    return true;
  }

  // However the run ended: the stage files closed, the shown history open
  // and current as the tables expect it.
  void Finish() {
    for (const fs::path &stage_file : {history_stage_, pool_stage_, swap_}) recorddb::CloseDatabase(stage_file);
    std::error_code ec;
    if (!fs::exists(shown_history_, ec) || recorddb::OpenDatabase(shown_history_, input_.password)) return;
    if (result_.ok) {
      Open(shown_history_, FilterStep::kOpenShownHistory);
      result_.history_count = result_.pool_count = 0;
    }
  }

  const FilterRunInput &input_;
  const fs::path working_history_, all_numbers_, history_stage_, pool_stage_, shown_history_, pool_, swap_;
  FilterRunResult result_;
  StageSets last_input_;
  StageSets final_;
  bool last_excluded_ = false;
  std::optional<RecordSet> stage_one_pool_;
};

}  // namespace

FilterRunResult RunFilter(const stats::WorkerPause &, const FilterRunInput &input) { return FilterRun(input).Run(); }

}  // namespace filter
