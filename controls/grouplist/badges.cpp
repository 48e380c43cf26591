// Item badges: small pictures with tips in a row along an item's bottom.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

// Positions count from 1, and -1 or count + 1 appends. Another position adds nothing, yet the
// result is still 1: 0 only says that the item does not exist.
int GroupList::AddItemBadge(int group, int item, const Bytes& picture, const std::string& tip, int position) {
  ItemRecord* i = Item(group, item);
  if (!i) return 0;
  std::vector<Badge>& badges = i->badges;
  if (position == -1) {
    // The first badge appended to a new item takes the blank one's place.
    const bool only_blank = badges.size() == 1 && badges[0].picture.empty();
    if (!only_blank) badges.emplace_back();
    badges.back().picture = picture;
    badges.back().tip = tip;
  } else if (position >= 1 && position <= static_cast<int>(badges.size()) + 1) {
    badges.insert(badges.begin() + (position - 1), Badge{picture, Rect{}, tip});
  }
  // An insertion shifts the later badges and the new one has no place yet, so the whole row is
  // placed again.
  LayoutItemBadges(group, item);
  return 1;
}

// With an item height of 40 and a left edge of 0, the badges start at 28 + 6 = 34, then 54 and 74.
void GroupList::LayoutItemBadges(int group, int item) {
  ItemRecord* i = Item(group, item);
  if (!i) return;
  const double first = i->rect.left + Truncate(0.7 * item_height_) + 6.0;
  for (std::size_t k = 0; k < i->badges.size(); ++k) {
    const int left = Truncate(first + 20.0 * static_cast<double>(k));
    const int top = Truncate(i->rect.bottom - 20.0);
    i->badges[k].rect = Rect{left, top, left + 19, top + 18};
  }
}

// Goes by the rectangles of the last layout; 0 means a miss or no such item.
int GroupList::HitTestItemBadge(int group, int item, int x, int y) const {
  const ItemRecord* i = Item(group, item);
  if (!i) return 0;
  for (std::size_t k = 0; k < i->badges.size(); ++k)
    if (i->badges[k].rect.Contains(x, y)) return static_cast<int>(k) + 1;
  return 0;
}

}  // namespace controls::grouplist
