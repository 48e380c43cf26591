/*
 * Reads the year from the first four characters: after "2023358" a current year of 2024 gives
 * "2024001", while 2023 gives "2023359".
 */
#include "stats/core/next_issue.hpp"

#include <algorithm>

#include "platform/settings/settings.hpp"

namespace stats {

std::string NextIssueNumber(std::string_view last_issue, int current_year) {
  const long long last_year =
      settings::TextToWholeNumber(last_issue.substr(0, std::min<std::size_t>(4, last_issue.size())));
  if (current_year > last_year) return std::to_string(current_year) + "001";
  return std::to_string(settings::TextToWholeNumber(last_issue) + 1);
}

}  // namespace stats
