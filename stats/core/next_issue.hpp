#pragma once
// The issue that follows the last draw ("期号": four-digit year and
// three-digit sequence), as hand entry adds it and the selection report
// forecasts it.

#include <string>
#include <string_view>

namespace stats {

// `current_year` + "001" when the current year is later than the last
// issue's (an empty history has year 0), else the last issue plus one.
std::string NextIssueNumber(std::string_view last_issue, int current_year);

}  // namespace stats
