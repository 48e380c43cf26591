#include "filter/filter_stages.hpp"

#include <algorithm>

#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digits.hpp"

namespace filter {

namespace {

std::int16_t ThreeDigitValue(std::string_view number) {
  if (number.size() != 3) return -1;
  int value = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return static_cast<std::int16_t>(value);
}

// The group-type test of 组六 or 组三; nothing under 全部.
std::optional<NumberJudge> TypeJudge(NumberType type) {
  if (type == NumberType::kAll) return std::nullopt;
  const std::string_view wanted = type == NumberType::kGroupSix ? "组六" : "组三";
  return NumberJudge([wanted](std::string_view number) { return stats::GetGroupType(number) == wanted; });
}

// How a stage names its choice in a notice.
std::string DescribeChoice(int stage, const StageChoice &choice) {
  std::string_view criterion = choice.criterion;
  criterion.remove_prefix(std::min(criterion.find_first_not_of(' '), criterion.size()));
  std::string text = std::string(stage == 1 ? "第一步" : "再滤") + "的条件“" + std::string(criterion) + "”";
  const std::string &value = choice.value.empty() ? choice.typed : choice.value;
  if (!value.empty()) text += "，值“" + value + "”";
  if (!choice.position.empty()) text += "，位置“" + choice.position + "”";
  return text;
}

}  // namespace

int CountRecords(const RecordSet &set) { return static_cast<int>(std::count(set.begin(), set.end(), 1)); }

NumberColumn NumberColumn::ReadCurrent(int field) {
  NumberColumn column;
  const int count = recorddb::RecordCount();
  column.numbers_.reserve(static_cast<std::size_t>(count));
  column.values_.reserve(static_cast<std::size_t>(count));
  column.live_.reserve(static_cast<std::size_t>(count));
  recorddb::FirstRecord();
  for (int k = 1; k <= count; ++k, recorddb::Skip()) {
    const std::string_view number = recorddb::ReadField(field);
    column.numbers_.emplace_back(number);
    column.values_.push_back(ThreeDigitValue(number));
    column.live_.push_back(recorddb::IsRecordDeleted() ? 0 : 1);
  }
  recorddb::FirstRecord();
  return column;
}

RecordSet NumberColumn::All() const { return live_; }

RecordSet NumberColumn::Select(const RecordSet &from, const NumberJudge &judge) const {
  RecordSet out(from.size(), 0);
  for (std::size_t r = 0; r < from.size(); ++r) {
    if (from[r] && judge(numbers_[r], values_[r])) out[r] = 1;
  }
  return out;
}

StageSets SelectTypeSet(const NumberColumn &history, const NumberColumn &pool, NumberType type,
                        const std::optional<PeriodRule> &period) {
  StageSets input{history.All(), pool.All()};
  // The period selection applies only under 全部.
  if (type == NumberType::kAll && period) {
    for (std::size_t r = 0; r < input.history.size(); ++r) {
      if (!period->Keeps(static_cast<int>(r) + 1)) input.history[r] = 0;
    }
  }
  if (const std::optional<NumberJudge> judge = TypeJudge(type)) {
    input.history = history.Select(input.history, *judge);
    input.pool = pool.Select(input.pool, *judge);
  }
  return input;
}

StageOutcome RunStage(int stage, const StageChoice &choice, NumberType type, const stats::DigitClasses &classes,
                      const StageSets &input, const NumberColumn &history, const NumberColumn &pool) {
  StageOutcome outcome;
  if (choice.criterion_index < 1) {
    outcome.result = input;
  } else {
    const FilterCriterion *criterion = FindCriterion(choice.criterion, type);
    std::optional<NumberTest> test;
    if (criterion != nullptr && criterion->make_test != nullptr) {
      test = criterion->make_test(CriterionInput{choice, type, classes});
    }
    if (!test) {
      const FilterCriterion *entry = FindCriterionForChooser(choice.criterion);
      const bool needs_group_three = entry != nullptr && entry->group_three_only && type != NumberType::kGroupThree;
      outcome.result = input;
      outcome.notice = DescribeChoice(stage, choice) +
                       (needs_group_three ? "只在号码类型为“组三”时筛选" : "不能判断任何号码") +
                       "：这一步没有筛选，保留了它的全部输入。";
      return outcome;
    }
    const NumberJudge judge(std::move(*test));
    outcome.result = {history.Select(input.history, judge), pool.Select(input.pool, judge)};
  }
  if (choice.exclude) {
    outcome.result.history = ExcludeMatched(input.history, outcome.result.history);
    outcome.result.pool = ExcludeMatched(input.pool, outcome.result.pool);
  }
  return outcome;
}

RecordSet ExcludeMatched(const RecordSet &input, const RecordSet &matched) {
  RecordSet out(input.size(), 0);
  for (std::size_t r = 0; r < input.size(); ++r) out[r] = input[r] && !matched[r] ? 1 : 0;
  return out;
}

}  // namespace filter
