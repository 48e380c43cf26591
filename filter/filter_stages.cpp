/*
 * Works out each step of a filter run as byte flags by record place, after reading each source
 * once into a column of number keys. SelectTypeSet narrows the live records to the input of stage
 * 1. RunStage turns a pair of sets into another pair of the same shape, so one stage's result can
 * feed the next. A set only has meaning with the column it was selected from, because nothing but
 * the place ties a flag to its record. ReadCurrent takes whichever database is current, so the
 * caller must switch databases between reads.
 */
#include "filter/filter_stages.hpp"

#include <algorithm>
#include <bitset>
#include <span>

#include "platform/recorddb/recorddb.hpp"
#include "stats/core/digits.hpp"

namespace filter {

namespace {

// The group-type test of 组六 or 组三, made once; null under 全部.
const NumberJudge *TypeJudge(NumberType type) {
  const auto of_type = [](std::string_view wanted) {
    return NumberJudge([wanted](std::string_view number) { return stats::GetGroupType(number) == wanted; });
  };
  // Both judges are built at the first call, even under 全部. Their tests keep views of string
  // literals, which outlive them.
  static const NumberJudge group_six = of_type("组六");
  static const NumberJudge group_three = of_type("组三");
  if (type == NumberType::kAll) return nullptr;
  return type == NumberType::kGroupSix ? &group_six : &group_three;
}

// How a stage names its choice in a notice.
std::string DescribeChoice(int stage, const StageChoice &choice) {
  std::string_view criterion = choice.criterion;
  // A blank or empty criterion gives npos here; the clamp to its size keeps remove_prefix within
  // the text.
  criterion.remove_prefix(std::min(criterion.find_first_not_of(' '), criterion.size()));
  std::string text = std::string(stage == 1 ? "第一步" : "再滤") + "的条件“" + std::string(criterion) + "”";
  const std::string &value = choice.value.empty() ? choice.typed : choice.value;
  if (!value.empty()) text += "，值“" + value + "”";
  if (!choice.position.empty()) text += "，位置“" + choice.position + "”";
  return text;
}

}  // namespace

int CountRecords(const RecordSet &set) { return static_cast<int>(std::count(set.begin(), set.end(), 1)); }

NumberJudge::NumberJudge(NumberTest test) : test_(std::move(test)) {
  // The parameter has been moved from by now, so the mask must be made from the member.
  const std::bitset<1000> mask = NumberMask(test_);
  for (std::size_t n = 0; n < mask.size(); ++n) passes_[n] = mask.test(n) ? 1 : 0;
}

NumberColumn NumberColumn::ReadCurrent(int field) {
  NumberColumn column;
  const recorddb::RecordTable *table = recorddb::CurrentTable();
  // Field 0 must be refused before the subtraction below, which would wrap it to a huge index. The
  // empty column returned selects nothing.
  if (table == nullptr || field < 1 || static_cast<std::size_t>(field) > table->field_count()) return column;
  const auto f = static_cast<std::size_t>(field - 1);
  // The table keeps its three-digit numbers: a history read again since
  // its last change is not parsed again.
  const std::span<const std::int16_t> numbers = table->ThreeDigitNumbers(f);
  const std::size_t count = table->record_count();
  column.keys_.resize(count);
  column.live_.resize(count);
  // The loops over whole columns go through plain pointers: a byte written
  // through a vector may be any of its members, so they would be read again
  // after every byte.
  std::uint16_t *keys = column.keys_.data();
  std::uint8_t *live = column.live_.data();
  for (std::size_t r = 0; r < count; ++r) {
    const std::int16_t number = numbers[r];
    keys[r] = number >= 0 ? static_cast<std::uint16_t>(number) : kOtherText;
    live[r] = table->IsDeleted(r) ? 0 : 1;
  }
  // Deleted records are collected too; Select still leaves them out, since their live flag is 0.
  for (std::size_t r = 0; r < count; ++r) {
    if (keys[r] == kOtherText) column.others_.emplace_back(r, table->Field(r, f));
  }
  return column;
}

RecordSet NumberColumn::Select(const RecordSet &from, const NumberJudge &judge) const {
  RecordSet out(from.size(), 0);
  const std::size_t n = std::min(from.size(), keys_.size());
  const std::uint8_t *in = from.data();
  const std::uint16_t *keys = keys_.data();
  std::uint8_t *kept = out.data();
  // The bitwise and needs flags of exactly 0 or 1. Key 1000 looks up 0, so records with other
  // texts stay out until the next loop asks the test about them.
  for (std::size_t r = 0; r < n; ++r) kept[r] = in[r] & judge.Passes(keys[r]);
  for (const auto &[r, text] : others_) {
    if (r < n && from[r] != 0 && judge(text)) out[r] = 1;
  }
  return out;
}

StageSets SelectTypeSet(const NumberColumn &history, const NumberColumn &pool, NumberType type,
                        const std::optional<PeriodRule> &period) {
  StageSets input{history.All(), pool.All()};
  // The period selection applies only under 全部.
  if (type == NumberType::kAll && period) period->ClearOthers(input.history);
  if (const NumberJudge *judge = TypeJudge(type)) {
    input.history = history.Select(input.history, *judge);
    input.pool = pool.Select(input.pool, *judge);
  }
  return input;
}

StageOutcome RunStage(int stage, const StageChoice &choice, NumberType type, const stats::DigitClasses &classes,
                      const StageSets &input, const NumberColumn &history, const NumberColumn &pool) {
  StageOutcome outcome;
  // There is no early return here, so "排 除" without a criterion leaves an empty result.
  if (choice.criterion_index < 1) {
    outcome.result = input;
  } else {
    const FilterCriterion *criterion = FindCriterion(choice.criterion, type);
    std::optional<NumberTest> test;
    if (criterion != nullptr && criterion->make_test != nullptr) {
      test = criterion->make_test(CriterionInput{choice, type, classes});
    }
    if (!test) {
      // Looked up without the number type, to tell a criterion tied to 组三 from a choice that
      // yields no test.
      const FilterCriterion *entry = FindCriterionForChooser(choice.criterion);
      const bool needs_group_three = entry != nullptr && entry->group_three_only && type != NumberType::kGroupThree;
      outcome.result = input;
      outcome.notice = DescribeChoice(stage, choice) +
                       (needs_group_three ? "只在号码类型为“组三”时筛选" : "不能判断任何号码") +
                       "：这一步没有筛选，保留了它的全部输入。";
      // Returning here skips the exclusion, which would subtract the input from itself and leave
      // nothing.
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
  const std::size_t n = std::min(input.size(), matched.size());
  const std::uint8_t *in = input.data();
  const std::uint8_t *passed = matched.data();
  std::uint8_t *kept = out.data();
  // Input 1, 1, 0 with matches 1, 0, 0 gives 0, 1, 0. Places beyond the shorter set stay 0.
  for (std::size_t r = 0; r < n; ++r) kept[r] = in[r] & (passed[r] == 0 ? 1 : 0);
  return out;
}

}  // namespace filter
