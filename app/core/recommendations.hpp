#pragma once
// What the selection window's recommendation list does when a group opens
// and when an item is double-clicked, apart from the window: the list keeps
// at most one of its first three groups open, and an item's title line is
// either copied (its last blank-separated piece: the group or contact
// number) or, in the web-site group, opened as a web address.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The group of web sites; the groups before it are copied from.
inline constexpr int kRecommendationWebGroup = 4;

// The groups that opening `opened` closes: each of 1 to 3 other than it.
// The web-site group is never closed this way.
std::vector<int> RecommendationGroupsToClose(int opened);

struct RecommendationAction {
  enum class Kind { kNothing, kCopy, kOpen };
  Kind kind = Kind::kNothing;
  std::string text;  // what is copied or the address opened
  friend bool operator==(const RecommendationAction&, const RecommendationAction&) = default;
};

// What a double click on item `item` of group `group` (both from 1) does,
// the item's title being `title`; its first line counts. The web-site
// group opens that line when it is an http:// or https:// address (any
// other text is never opened); the other groups copy what follows the
// line's last blank (the whole line without one) and copy nothing when
// nothing follows it. A header (item 0) or an unknown group does nothing.
[[nodiscard]] RecommendationAction RecommendationClickAction(int group, int item, std::string_view title);

}  // namespace shell
