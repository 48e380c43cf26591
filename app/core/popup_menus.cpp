/*
 * Keeps popup menus in a table and names them by number; menus and item positions both count from
 * 1. Create hands out a number, Add fills that menu, and Release frees its entry for a later
 * Create, so a number can come to name another menu. Lookups check the number and position first,
 * and a bad one gives false, zero, null or empty text. The functions at the end turn a menu and
 * position into command ids and item data.
 */
#include "app/core/popup_menus.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "skin/core/menu_command.hpp"
#include "skin/core/owner_draw_layout.hpp"

namespace shell {

int PopupMenuTable::Create(std::optional<int> item_width, std::optional<int> item_height) {
  // The first free entry is reused before the table grows: with menus 1 to 3 and 2 released, the
  // next menu is 2 again.
  auto it = std::ranges::find(entries_, true, &PopupMenuEntry::free);
  if (it == entries_.end()) it = entries_.insert(entries_.end(), PopupMenuEntry{});
  *it = PopupMenuEntry{.free = false,
                       .item_width = item_width.value_or(kDefaultMenuItemWidth),
                       .item_height = item_height.value_or(kDefaultMenuItemHeight),
                       .items = {}};
  return static_cast<int>(std::distance(entries_.begin(), it)) + 1;
}

bool PopupMenuTable::InUse(int menu) const { return menu >= 1 && menu <= Size() && !entries_[menu - 1].free; }

PopupMenuEntry* PopupMenuTable::Used(int menu) { return InUse(menu) ? &entries_[menu - 1] : nullptr; }

// Unlike Used, this also returns released entries, so a caller has to look at `free` itself.
const PopupMenuEntry* PopupMenuTable::Entry(int menu) const {
  return menu >= 1 && menu <= Size() ? &entries_[menu - 1] : nullptr;
}

bool PopupMenuTable::Add(int menu, PopupMenuItem item, std::optional<int> position) {
  PopupMenuEntry* entry = Used(menu);
  if (!entry || entry->items.size() >= static_cast<std::size_t>(kMaxMenuItems)) return false;
  // A submenu of 0 means the item opens none. Otherwise the target must already be in use and
  // differ from the menu itself, so submenus are created before the items that open them.
  if (item.submenu != 0 && (item.submenu == menu || !InUse(item.submenu))) return false;
  const int count = static_cast<int>(entry->items.size());
  // With three items, no position means 4, which appends; 2 puts the item before the present
  // second one, and 5 is refused.
  const int at = position.value_or(count + 1);
  if (at < 1 || at > count + 1) return false;
  entry->items.insert(entry->items.begin() + (at - 1), std::move(item));
  return true;
}

// The pointer leads into the menu's item vector, so a later Add or Release on that menu can leave
// it dangling.
const PopupMenuItem* PopupMenuTable::Item(int menu, int position) const {
  if (!InUse(menu)) return nullptr;
  const std::vector<PopupMenuItem>& items = entries_[menu - 1].items;
  if (position < 1 || position > static_cast<int>(items.size())) return nullptr;
  return &items[position - 1];
}

int PopupMenuTable::ItemCount(int menu) const {
  return InUse(menu) ? static_cast<int>(entries_[menu - 1].items.size()) : 0;
}

bool PopupMenuTable::SetChecked(int menu, int position, bool checked) {
  if (!Item(menu, position)) return false;
  entries_[menu - 1].items[position - 1].checked = checked;
  return true;
}

bool PopupMenuTable::IsChecked(int menu, int position) const {
  const PopupMenuItem* item = Item(menu, position);
  return item && item->checked;
}

std::string PopupMenuTable::Text(int menu, int position) const {
  const PopupMenuItem* item = Item(menu, position);
  return item ? item->text : std::string();
}

bool PopupMenuTable::Release(int menu) {
  PopupMenuEntry* entry = Used(menu);
  if (!entry) return false;
  // The entry is marked, not erased, because erasing it would shift the numbers of all later
  // menus.
  entry->free = true;
  entry->items.clear();
  // The number may name another menu next: no item opens it any more.
  for (PopupMenuEntry& other : entries_) {
    for (PopupMenuItem& item : other.items) {
      if (item.submenu == menu) item.submenu = 0;
    }
  }
  return true;
}

// Drops the entries themselves, so numbering starts again at 1 and numbers handed out before no
// longer hold.
void PopupMenuTable::ReleaseAll() { entries_.clear(); }

bool PopupMenuTable::OpenedByMenuInUse(int menu) const {
  for (int m = 1; m <= Size(); ++m) {
    if (m == menu || !InUse(m)) continue;
    if (std::ranges::any_of(entries_[m - 1].items, [&](const PopupMenuItem& i) { return i.submenu == menu; })) {
      return true;
    }
  }
  return false;
}

std::uint64_t PopupMenuCommandId(int menu, int position) {
  return skin::core::MenuCommandId(static_cast<std::uint64_t>(menu), position);
}

std::uint64_t PopupMenuItemData(int menu, int position) { return skin::core::EncodeMenuItemData(menu, position); }

// Tests only the last position, which speaks for the whole menu as long as ids grow with the
// position. 0xFFFF is the largest id that fits the 16 bits a WM_COMMAND message has for it.
bool MenuCommandsArrive(int menu, int item_count) { return PopupMenuCommandId(menu, item_count) <= 0xFFFF; }

}  // namespace shell
