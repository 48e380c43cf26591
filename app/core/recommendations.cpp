#include "app/core/recommendations.hpp"

#include "app/core/links.hpp"

namespace shell {

std::vector<int> RecommendationGroupsToClose(int opened) {
  std::vector<int> closed;
  for (int group = 1; group < kRecommendationWebGroup; ++group) {
    if (group != opened) closed.push_back(group);
  }
  return closed;
}

RecommendationAction RecommendationClickAction(int group, int item, std::string_view title) {
  using Kind = RecommendationAction::Kind;
  if (item < 1 || group < 1 || group > kRecommendationWebGroup) return {};
  const std::string_view line = title.substr(0, title.find_first_of("\r\n"));
  if (group == kRecommendationWebGroup) {
    if (!IsWebAddress(line)) return {};
    return {Kind::kOpen, std::string(line)};
  }
  // A line ending in a blank has no number after it: the clipboard keeps
  // what it holds rather than being emptied.
  const std::size_t blank = line.rfind(' ');
  const std::string_view last = blank == std::string_view::npos ? line : line.substr(blank + 1);
  if (last.empty()) return {};
  return {Kind::kCopy, std::string(last)};
}

}  // namespace shell
