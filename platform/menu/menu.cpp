/*
 * Keeps groups and their items in nested vectors and addresses them by plain indexes, so adding or
 * deleting has to mend the stored indexes of the open group, the current group and the current
 * item. The open group is either -1 or a visible group, while the selection may point at hidden
 * entries. Incoming indexes pass HasGroup or FindItem before they reach the vectors. Numbering
 * counts hidden items too, whereas VisibleRows filters through VisibleGroups and VisibleItems.
 */
#include "platform/menu/menu.hpp"

namespace menu {

int MenuModel::AddGroup(std::string_view caption) {
  groups_.push_back(Group{std::string(caption), false, {}});
  const int index = GroupCount() - 1;
  // Applies to later groups as well: when all earlier ones are hidden, open_group_ is -1 and the
  // new, visible group opens at once.
  if (open_group_ < 0) open_group_ = index;
  if (current_group_ < 0) current_group_ = index;
  return index;
}

int MenuModel::AddItem(int group, std::string_view text, int icon) {
  if (!HasGroup(group)) return -1;
  std::vector<Item>& items = groups_[static_cast<std::size_t>(group)].items;
  // Any negative icon is stored as kNoIcon here, while SetItemIcon refuses values below -1.
  items.push_back(Item{std::string(text), icon < 0 ? kNoIcon : icon, false, false});
  const int index = static_cast<int>(items.size()) - 1;
  // DeleteGroup can also leave a current group without a current item, when all its items are
  // hidden; the next item added there is then selected.
  if (group == current_group_ && current_item_ < 0) current_item_ = index;
  return index;
}

bool MenuModel::DeleteGroup(int group) {
  if (!HasGroup(group)) return false;
  // From here on, stored indexes above `group` are one too high until adjusted below. The open
  // group is settled first because the current group may be taken from it.
  groups_.erase(groups_.begin() + group);
  if (open_group_ == group) {
    // The group that moved into its place, or a later one, else an earlier one.
    open_group_ = -1;
    // Starts at `group` itself, not at group + 1 as VisibleGroupNear does, because after the erase
    // that index holds the following group.
    for (int g = group; g < GroupCount() && open_group_ < 0; ++g) {
      if (!groups_[static_cast<std::size_t>(g)].hidden) open_group_ = g;
    }
    for (int g = group - 1; g >= 0 && open_group_ < 0; --g) {
      if (!groups_[static_cast<std::size_t>(g)].hidden) open_group_ = g;
    }
  } else if (open_group_ > group) {
    // With group 3 open, deleting group 1 leaves the same group open at index 2.
    --open_group_;
  }
  if (current_group_ == group) {
    current_group_ = open_group_;
    // With no visible group left, both selection indexes become -1.
    current_item_ = open_group_ >= 0 ? FirstVisibleItem(open_group_) : -1;
  } else if (current_group_ > group) {
    --current_group_;
  }
  return true;
}

// The view points into the stored string, so it must not be kept across AddGroup or DeleteGroup.
std::string_view MenuModel::GroupCaption(int group) const {
  return HasGroup(group) ? std::string_view(groups_[static_cast<std::size_t>(group)].caption) : std::string_view();
}

bool MenuModel::IsGroupHidden(int group) const {
  return HasGroup(group) && groups_[static_cast<std::size_t>(group)].hidden;
}

bool MenuModel::SetGroupHidden(int group, bool hidden) {
  if (!HasGroup(group)) return false;
  groups_[static_cast<std::size_t>(group)].hidden = hidden;
  if (hidden && open_group_ == group) open_group_ = VisibleGroupNear(group);
  // Keeps a visible group from staying closed when nothing else is open; otherwise the open group
  // is left alone.
  if (!hidden && open_group_ < 0) open_group_ = group;
  return true;
}

bool MenuModel::SetOpenGroup(int group) {
  if (!HasGroup(group) || groups_[static_cast<std::size_t>(group)].hidden) return false;
  open_group_ = group;
  return true;
}

int MenuModel::ItemCount(int group) const {
  return HasGroup(group) ? static_cast<int>(groups_[static_cast<std::size_t>(group)].items.size()) : 0;
}

// The pointer goes into the items vector: adding an item to the group or deleting a group can
// leave it dangling.
const MenuModel::Item* MenuModel::FindItem(int group, int item) const {
  if (!HasGroup(group)) return nullptr;
  const std::vector<Item>& items = groups_[static_cast<std::size_t>(group)].items;
  return item >= 0 && item < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(item)] : nullptr;
}

MenuModel::Item* MenuModel::FindItem(int group, int item) {
  return const_cast<Item*>(static_cast<const MenuModel*>(this)->FindItem(group, item));
}

std::string_view MenuModel::ItemText(int group, int item) const {
  const Item* it = FindItem(group, item);
  return it ? std::string_view(it->text) : std::string_view();
}

int MenuModel::ItemIcon(int group, int item) const {
  const Item* it = FindItem(group, item);
  return it ? it->icon : kNoIcon;
}

bool MenuModel::SetItemIcon(int group, int item, int icon) {
  Item* it = FindItem(group, item);
  if (!it || icon < kNoIcon) return false;
  it->icon = icon;
  return true;
}

bool MenuModel::IsItemHidden(int group, int item) const {
  const Item* it = FindItem(group, item);
  return it && it->hidden;
}

bool MenuModel::IsItemDisabled(int group, int item) const {
  const Item* it = FindItem(group, item);
  return it && it->disabled;
}

bool MenuModel::SetItemHidden(int group, int item, bool hidden) {
  Item* it = FindItem(group, item);
  if (!it) return false;
  // The selection stays put, so the current item may be a hidden one.
  it->hidden = hidden;
  return true;
}

bool MenuModel::SetItemDisabled(int group, int item, bool disabled) {
  Item* it = FindItem(group, item);
  if (!it) return false;
  it->disabled = disabled;
  return true;
}

bool MenuModel::SetCurrent(int group, int item) {
  if (!FindItem(group, item)) return false;
  current_group_ = group;
  current_item_ = item;
  return true;
}

// Without a current group this passes on -1, which FindItem rejects.
bool MenuModel::SetCurrentItem(int item) { return SetCurrent(current_group_, item); }

int MenuModel::ItemNumber(int group, int item) const {
  if (!FindItem(group, item)) return 0;
  int number = item + 1;
  // With 7 items in group 0, item 0 of group 1 gets 0 + 1 + 7 = 8.
  for (int g = 0; g < group; ++g) number += ItemCount(g);
  return number;
}

std::optional<ItemPosition> MenuModel::ItemAtNumber(int number) const {
  if (number < 1) return std::nullopt;
  int left = number - 1;
  for (int g = 0; g < GroupCount(); ++g) {
    const int count = ItemCount(g);
    // Number 8 with groups of 7 and 8 items: left starts at 7, is not below 7, drops to 0 and
    // matches group 1, item 0. An empty group is passed over, as left is never negative.
    if (left < count) return ItemPosition{g, left};
    left -= count;
  }
  return std::nullopt;
}

std::vector<int> MenuModel::VisibleGroups() const {
  std::vector<int> groups;
  for (int g = 0; g < GroupCount(); ++g) {
    if (!groups_[static_cast<std::size_t>(g)].hidden) groups.push_back(g);
  }
  return groups;
}

std::vector<int> MenuModel::VisibleItems(int group) const {
  std::vector<int> items;
  if (!HasGroup(group) || groups_[static_cast<std::size_t>(group)].hidden) return items;
  const std::vector<Item>& all = groups_[static_cast<std::size_t>(group)].items;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!all[i].hidden) items.push_back(static_cast<int>(i));
  }
  return items;
}

std::vector<MenuRow> MenuModel::VisibleRows() const {
  std::vector<MenuRow> rows;
  for (int g : VisibleGroups()) {
    rows.push_back(MenuRow{g, -1});
    if (g != open_group_) continue;
    for (int i : VisibleItems(g)) rows.push_back(MenuRow{g, i});
  }
  return rows;
}

int MenuModel::FirstVisibleItem(int group) const {
  // A hidden group gives -1 even if its items are not hidden themselves.
  const std::vector<int> items = VisibleItems(group);
  return items.empty() ? -1 : items.front();
}

int MenuModel::VisibleGroupNear(int group) const {
  for (int g = group + 1; g < GroupCount(); ++g) {
    if (!groups_[static_cast<std::size_t>(g)].hidden) return g;
  }
  for (int g = group - 1; g >= 0; --g) {
    if (!groups_[static_cast<std::size_t>(g)].hidden) return g;
  }
  return -1;
}

}  // namespace menu
