/*
 * Keeps three records of each numbered popup menu in step: the item table, the system menu
 * handles, and the skin's own menu table. Adding or checking an item asks the item table first,
 * and a refusal there leaves the system menu untouched. Accepted changes then go to the system
 * menu, and Mirror copies what the skin needs for drawing. Menu n lies at index n - 1 of the
 * handle and skin vectors, and item places count from 1 here but from 0 in the system calls.
 */
#include "app/skin_menus.hpp"

#include <utility>
#include <vector>

#include "app/core/popup_menus.hpp"
#include "skin/core/owner_draw_layout.hpp"
#include "skin/owner_draw.hpp"

namespace app {
namespace {

shell::PopupMenuTable g_table;
std::vector<HMENU> g_menus;  // of each entry; nullptr for a free one

HMENU HandleOf(int menu) {
  return g_table.InUse(menu) && menu <= static_cast<int>(g_menus.size()) ? g_menus[menu - 1] : nullptr;
}

// The skin's record of the menu follows the table: the skin measures and
// draws the items from it, and finds the menu by its handle (none once
// free).
void Mirror(int menu) {
  auto& skin_table = skin::core::SkinMenuTable();
  // Only ever grows here, so the routines and colours in the records of other menus survive.
  if (static_cast<int>(skin_table.size()) < g_table.Size()) skin_table.resize(static_cast<std::size_t>(g_table.Size()));
  const shell::PopupMenuEntry* entry = g_table.Entry(menu);
  if (!entry) return;
  skin::core::SkinMenuRecord& record = skin_table[static_cast<std::size_t>(menu - 1)];
  record.menu = HandleOf(menu);
  record.item_width = entry->item_width;
  record.item_height = entry->item_height;
  // The items are rebuilt whole on each call; without the clear, every change would append a
  // second copy.
  record.items.clear();
  for (const shell::PopupMenuItem& item : entry->items) {
    skin::core::SkinMenuItemRecord r;
    r.icon = item.picture;
    r.text = item.text;
    r.separator = item.separator;
    record.items.push_back(std::move(r));
  }
  // Drops the routine together with whatever it captured as soon as the menu is released.
  if (entry->free) record.command_routine = nullptr;
}

UINT ItemFlags(const shell::PopupMenuItem& item) {
  UINT flags = MF_BYPOSITION | MF_OWNERDRAW;
  if (item.grayed) flags |= MF_GRAYED;
  if (item.checked) flags |= MF_CHECKED;
  // A separator cannot be chosen: it only draws its line.
  if (item.separator) flags |= MF_SEPARATOR;
  return flags;
}

// Every item's identifier and data follow its place.
void Renumber(int menu) {
  HMENU handle = HandleOf(menu);
  // An insertion shifts the later items, whose old identifiers would then name the wrong place.
  // Inserting at 2 in a menu of three turns the old item 2 into item 3, so it needs the identifier
  // and data of place 3.
  for (int p = 1; p <= g_table.ItemCount(menu); ++p) {
    const shell::PopupMenuItem& item = *g_table.Item(menu, p);
    UINT flags = ItemFlags(item);
    UINT_PTR id = static_cast<UINT_PTR>(shell::PopupMenuCommandId(menu, p));
    // For an item that opens a menu, the identifier argument carries the submenu's handle. It is
    // read back from the system menu and passed again, because a command identifier there would
    // lose the submenu.
    if (HMENU sub = GetSubMenu(handle, p - 1)) {
      flags = (flags & ~static_cast<UINT>(MF_SEPARATOR)) | MF_POPUP;
      id = reinterpret_cast<UINT_PTR>(sub);
    }
    // With MF_OWNERDRAW the last argument is not a string but a value handed back when the item is
    // measured and drawn.
    ModifyMenuW(handle, static_cast<UINT>(p - 1), flags, id,
                reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(shell::PopupMenuItemData(menu, p))));
  }
}

// Takes the submenus that are menus of their own out of `handle`, so that
// destroying it leaves them.
void DetachOwnSubmenus(HMENU handle) {
  // Runs backwards because RemoveMenu moves the later items down: after removing index 1, the old
  // index 2 becomes 1 and a forward loop would skip it.
  for (int p = GetMenuItemCount(handle) - 1; p >= 0; --p) {
    HMENU sub = GetSubMenu(handle, p);
    if (!sub) continue;
    for (HMENU own : g_menus) {
      if (own == sub) {
        // RemoveMenu only unlinks the submenu, whereas DeleteMenu would destroy it as well.
        RemoveMenu(handle, static_cast<UINT>(p), MF_BYPOSITION);
        break;
      }
    }
  }
}

}  // namespace

int CreateSkinPopupMenu(std::optional<int> item_width, std::optional<int> item_height) {
  HMENU handle = CreatePopupMenu();
  // The system menu is made before the table entry, so a failure here takes no number.
  if (!handle) return 0;
  const int menu = g_table.Create(item_width, item_height);
  if (static_cast<int>(g_menus.size()) < menu) g_menus.resize(static_cast<std::size_t>(menu), nullptr);
  g_menus[menu - 1] = handle;
  Mirror(menu);
  // Mirror never touches the highlight colour, so a reused number would otherwise inherit the
  // colour of its former menu.
  skin::core::SkinMenuTable()[static_cast<std::size_t>(menu - 1)].command_routine = nullptr;
  skin::core::SkinMenuTable()[static_cast<std::size_t>(menu - 1)].highlight_color = skin::core::kNoMenuColor;
  return menu;
}

bool AddSkinMenuItem(int menu, std::string_view text, const SkinMenuItemOptions& options) {
  shell::PopupMenuItem item{.text = std::string(text),
                            .picture = options.picture,
                            .separator = options.separator,
                            .grayed = options.grayed,
                            .checked = options.checked,
                            .submenu = options.submenu};
  // Counted before the table grows: with three items and no position given, the new item lands at
  // place 4, index 3 in the system menu.
  const int count = g_table.ItemCount(menu);
  if (!g_table.Add(menu, item, options.position)) return false;
  const int at = options.position.value_or(count + 1);
  UINT flags = ItemFlags(item);
  UINT_PTR id = static_cast<UINT_PTR>(shell::PopupMenuCommandId(menu, at));
  if (item.submenu != 0) {
    flags = (flags & ~static_cast<UINT>(MF_SEPARATOR)) | MF_POPUP;
    id = reinterpret_cast<UINT_PTR>(HandleOf(item.submenu));
  }
  InsertMenuW(HandleOf(menu), static_cast<UINT>(at - 1), flags, id,
              reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(shell::PopupMenuItemData(menu, at))));
  Renumber(menu);
  Mirror(menu);
  return true;
}

bool SetSkinMenuHandler(int menu, std::function<void(int position)> routine) {
  // A menu in use has its skin record already, since creation mirrors it, so the index below is
  // within the vector.
  if (!g_table.InUse(menu)) return false;
  skin::core::SkinMenuTable()[static_cast<std::size_t>(menu - 1)].command_routine = std::move(routine);
  return true;
}

bool PopUpSkinMenu(int menu, HWND owner, int x, int y) {
  HMENU handle = HandleOf(menu);
  // A command that does not fit its 16 bits would reach the window as
  // another menu's item.
  if (!handle || !shell::MenuCommandsArrive(menu, g_table.ItemCount(menu))) return false;
  // Without TPM_RETURNCMD the choice goes to the owner as a message, so the true returned below
  // says nothing about whether an item was chosen.
  TrackPopupMenu(handle, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, x, y, 0, owner, nullptr);
  return true;
}

bool IsSkinMenuItemChecked(int menu, int position) { return g_table.IsChecked(menu, position); }

bool CheckSkinMenuItem(int menu, int position, bool checked) {
  if (!g_table.SetChecked(menu, position, checked)) return false;
  // No Mirror is needed: the skin's item record takes only the picture, text and separator flag.
  CheckMenuItem(HandleOf(menu), static_cast<UINT>(position - 1),
                MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
  return true;
}

std::string GetSkinMenuItemText(int menu, int position) { return g_table.Text(menu, position); }

bool ReleaseSkinMenu(int menu, bool only_this) {
  if (!only_this) {
    for (HMENU handle : g_menus) {
      // Every submenu link is cut before the first destroy. DestroyMenu also destroys attached
      // submenus, so a menu opened by another would otherwise be destroyed twice.
      if (handle) DetachOwnSubmenus(handle);
    }
    for (HMENU handle : g_menus) {
      if (handle) DestroyMenu(handle);
    }
    g_menus.clear();
    g_table.ReleaseAll();
    skin::core::SkinMenuTable().clear();
    return true;
  }
  // Fetched before the release, after which HandleOf gives nullptr for this number.
  HMENU handle = HandleOf(menu);
  if (!handle) return false;
  // A menu another one opens goes with that one; any other goes now,
  // leaving the menus it opens.
  const bool opened_by_another = g_table.OpenedByMenuInUse(menu);
  g_table.Release(menu);
  // With its slot empty, DetachOwnSubmenus no longer recognises the handle, so it stays attached
  // to the menu that opens it and is destroyed along with it.
  g_menus[menu - 1] = nullptr;
  if (!opened_by_another) {
    DetachOwnSubmenus(handle);
    DestroyMenu(handle);
  }
  Mirror(menu);
  return true;
}

HMENU SkinMenuHandle(int menu) { return HandleOf(menu); }

}  // namespace app
