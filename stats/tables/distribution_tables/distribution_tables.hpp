#pragma once
// Two tables of the menu group "组 合 表", both on two fixed columns:
// "号码分布" (each digit at each position, 32 columns) and "二码分布"
// (each pair of different digits and each double, 57 columns).

#include <string>

#include "stats/core/engine/table_context.hpp"

namespace stats {

// "号码分布"
void BuildDigitDistributionTableHeader(TableContext& table);
void FillDigitDistributionTableRows(TableContext& table);
BuildResult ComputeDigitDistributionTableStatistics(TableContext& table);

// "二码分布"
void BuildTwoDigitDistributionTableHeader(TableContext& table);
void FillTwoDigitDistributionTableRows(TableContext& table);
BuildResult ComputeTwoDigitDistributionTableStatistics(TableContext& table);

// What the "Tavrin" edition's two-digit header reads of the condition
// filter: the current items of the two stages' criterion and value lists
// and the "再滤" box. The UI thread takes this snapshot from its controls
// and hands it over before a build; the header builder, which may run on
// the background worker, only reads the copy. The default is the filter's
// state after a reset: no criterion, no value, "再滤" not ticked.
struct FilterChoicesSnapshot {
  std::string criterion1;  // text of the current item of the stage-1 criterion list
  std::string value1;      // text of the current item of its value list
  int value1_index = -1;   // index of that item, -1 for none
  std::string criterion2;  // the same for stage 2
  std::string value2;
  int value2_index = -1;
  bool refilter = false;  // "再滤" ticked: stage 2 takes part
};

// Replaces the snapshot the next builds read (thread-safe).
void SetFilterChoicesSnapshot(const FilterChoicesSnapshot& choices);
FilterChoicesSnapshot GetFilterChoicesSnapshot();

// Whether the pair label "ab" (digits a < b) meets the chosen criteria.
bool PairMeetsFilterChoices(int a, int b, const FilterChoicesSnapshot& choices);

}  // namespace stats
