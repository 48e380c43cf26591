#pragma once
// The selections of a filter run, worked out over the records of the two
// source databases before any file is written.
//
// Every set a run deals with (a stage's input, its matches, its result) is
// an ordered subset of the working history "pl3.dat" or of "all.dat", so
// it is held as the places of its records in that source: a record is in
// the set or not, by its place, whatever its fields say. Two draws with
// the same issue number are two records; the exclusion takes the
// complement by place and never confuses them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/choices.hpp"
#include "filter/period_selection.hpp"
#include "stats/core/digit_classes.hpp"

namespace filter {

// A set of records of one source: element r for the record at place r + 1.
using RecordSet = std::vector<std::uint8_t>;

int CountRecords(const RecordSet &set);

// A number test made once for a stage and then asked per record: a table
// lookup for the three-digit numbers, the test itself for any other text.
class NumberJudge {
 public:
  explicit NumberJudge(NumberTest test);
  // Whether the number of key `key` (0-999 for a three-digit text) passes.
  std::uint8_t Passes(std::uint16_t key) const { return passes_[key]; }
  bool operator()(std::string_view number) const { return test_(number); }

 private:
  // 1 for the numbers that pass; the entry past 999 (any other text) is 0.
  std::array<std::uint8_t, 1001> passes_{};
  NumberTest test_;
};

// The number field of every record of a source, read once per run.
class NumberColumn {
 public:
  // Field `field` (1-based) of each record of the current database;
  // records marked deleted belong to no set.
  static NumberColumn ReadCurrent(int field);

  std::size_t size() const { return keys_.size(); }
  // Every record that is not marked deleted.
  const RecordSet &All() const { return live_; }
  // The records of `from` whose number passes.
  RecordSet Select(const RecordSet &from, const NumberJudge &judge) const;

  // The key of a text that is not three digits.
  static constexpr std::uint16_t kOtherText = 1000;

 private:
  std::vector<std::uint16_t> keys_;  // 0-999 for a three-digit text, else kOtherText
  // The records whose text is not three digits, with their texts: the
  // judge asks the test itself about them.
  std::vector<std::pair<std::size_t, std::string>> others_;
  RecordSet live_;
};

// One selection over both sources.
struct StageSets {
  RecordSet history;
  RecordSet pool;
};

// The number type step (and, under 全部, the period selection by place in
// the working history): the input of stage 1.
StageSets SelectTypeSet(const NumberColumn &history, const NumberColumn &pool, NumberType type,
                        const std::optional<PeriodRule> &period);

// What one stage made of its input.
struct StageOutcome {
  StageSets result;
  // Non-empty when the stage's choice reached no test: the result is then
  // the input unchanged, and this says which choice it was (GBK).
  std::string notice;
};

// A stage over its input: the records that pass the choice's test, or,
// with "排 除", the input less them. No criterion chosen (index below 1):
// every record passes. A choice that reaches no test passes the input
// through unchanged whatever "排 除" says.
StageOutcome RunStage(int stage, const StageChoice &choice, NumberType type, const stats::DigitClasses &classes,
                      const StageSets &input, const NumberColumn &history, const NumberColumn &pool);

// "排 除": the records of `input` that are not in `matched`, by place.
RecordSet ExcludeMatched(const RecordSet &input, const RecordSet &matched);

}  // namespace filter
