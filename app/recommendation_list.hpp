#pragma once
// The selection window's recommendation list (推荐QQ框): four groups of
// chat groups, expert contacts, joint-purchase groups and lottery web
// sites, of which one of the first three shows at a time; a double click
// copies an item's number or opens its web site.

#include <windows.h>

#include "app/config/product_config.hpp"
#include "controls/grouplist/skin_group_list.hpp"
#include "platform/gui/controls.hpp"

namespace app {

class RecommendationList {
 public:
  // Binds the list to `host` when the host's window is made, filled with
  // `background` (the waiting picture's colour) and the game's groups.
  RecommendationList(gui::Canvas& host, COLORREF background, config::Game game);
  RecommendationList(const RecommendationList&) = delete;
  RecommendationList& operator=(const RecommendationList&) = delete;

  controls::SkinGroupList& Control() { return list_; }
  const controls::SkinGroupList& Control() const { return list_; }

  // The list's handlers. A group opened closes the other chat groups; an
  // item double-clicked copies or opens its title line.
  void OnGroupOpened(int group);
  void OnItemClicked(int group, int item);

 private:
  void Build(HWND window, COLORREF background);

  controls::SkinGroupList list_;
  config::Game game_;
  HWND window_ = nullptr;
};

}  // namespace app
