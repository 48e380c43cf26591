/*
 * Fills a skinned group list with one game's recommendation groups and answers its clicks. The
 * constructor only registers Build, which runs once the host has its window. Build creates the
 * list, adds the groups and then connects the two handlers, which leave each decision to a shell
 * function and carry out the result.
 */
#include "app/recommendation_list.hpp"

#include "app/core/recommendations.hpp"
#include "app/window_helpers.hpp"
#include "platform/win32/clipboard.hpp"
#include "res/embedded.hpp"

namespace app {

RecommendationList::RecommendationList(gui::Canvas& host, COLORREF background, config::Game game) : game_(game) {
  // The callback keeps this, so the object must still be at the same address when the host's
  // window is made.
  host.WhenWindowMade([this, background](HWND window) { Build(window, background); });
}

void RecommendationList::Build(HWND window, COLORREF background) {
  window_ = window;
  controls::grouplist::CreateOptions options;
  options.item_height = 50;
  options.background = static_cast<controls::grouplist::Colour>(background);
  options.background_alpha = 255;
  options.border = 1;
  list_.Create(window, options);
  controls::grouplist::GroupList& list = list_.List();
  list.SetColours(0xFF8800, 10, 0xFF8800, 30);
  const std::vector<config::RecommendationGroup> groups = config::RecommendationGroups(game_);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const int group = list.AddGroup(groups[g].caption, g == 0 ? 1 : 0);
    // The modulo starts the icons over when there are more groups than icons: with three icons,
    // group 3 would take icon 0.
    const std::string icon(res::EmbeddedPicture(res::kRecommendationIcons[g % res::kRecommendationIcons.size()]));
    for (const config::RecommendationItem& item : groups[g].items) {
      list.AddItem(group, item.title, icon, {}, item.second_line);
    }
  }
  list_.Redraw();
  list.handlers().group_opened = [this](int group) { OnGroupOpened(group); };
  list.handlers().item = [this](int group, int item) { OnItemClicked(group, item); };
}

void RecommendationList::OnGroupOpened(int group) {
  for (const int other : shell::RecommendationGroupsToClose(group)) list_.List().CollapseGroup(other);
  list_.Redraw();
}

void RecommendationList::OnItemClicked(int group, int item) {
  // The text is read back from the list, so the action depends on the item's title there.
  const shell::RecommendationAction action =
      shell::RecommendationClickAction(group, item, list_.List().GetItemText(group, item));
  switch (action.kind) {
    case shell::RecommendationAction::Kind::kCopy:
      win32::CopyTextToClipboard(window_, action.text);
      break;
    case shell::RecommendationAction::Kind::kOpen:
      OpenInBrowser(action.text);
      break;
    case shell::RecommendationAction::Kind::kNothing:
      break;
  }
}

}  // namespace app
