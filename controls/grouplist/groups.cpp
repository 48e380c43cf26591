// Adding, removing and counting groups, items and columns, and what that
// does to the marks.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

// One cell per column after the first, so a cell's index is its column number minus 2. The empty
// case is tested first because size() - 1 on an unsigned zero would wrap to a huge count.
std::vector<CellRecord> GroupList::NewCells() const {
  return std::vector<CellRecord>(columns_.empty() ? 0 : columns_.size() - 1);
}

// Position is 1-based: 1 to count + 1 inserts there, -1 appends, and anything else returns -1 with
// nothing changed. The result is the new group's number.
int GroupList::AddGroup(const std::string& caption, int expanded, int position) {
  const int count = GroupCount();
  if (position != -1 && (position < 1 || position > count + 1)) return -1;
  const int index = position == -1 ? count + 1 : position;
  GroupRecord group;
  group.caption = caption;
  group.expanded = expanded != 0;
  group.cells = NewCells();
  groups_.insert(groups_.begin() + (index - 1), std::move(group));
  // Marks on the groups from that place on move back with them.
  FollowMarks([index](int& mark_group, int&) {
    if (mark_group >= index) ++mark_group;
  });
  if (auto_redraw_) Redraw();
  return index;
}

int GroupList::AddItem(int group, const std::string& title, const Bytes& icon, const std::string& note,
                       const std::string& second_line, int position) {
  GroupRecord* g = Group(group);
  if (!g) return -1;
  const int count = g->item_count();
  if (position != -1 && (position < 1 || position > count + 1)) return -1;
  const int index = position == -1 ? count + 1 : position;
  ItemRecord item;
  item.title = title;
  item.icon = icon;
  item.note = note;
  item.second_line = second_line;
  item.cells = NewCells();
  g->items.insert(g->items.begin() + (index - 1), std::move(item));
  // Only marks in the same group move. A mark on the header has item 0, below any index, so it
  // stays.
  FollowMarks([group, index](int& mark_group, int& mark_item) {
    if (mark_group == group && mark_item >= index) ++mark_item;
  });
  if (auto_redraw_) Redraw();
  return index;
}

// Column 1 can't be displaced, so positions 0 and 1 are refused with 0. Unlike AddGroup, other
// positions out of range append instead of failing.
int GroupList::AddColumn(int width, int position) {
  const int count = ColumnCount();
  if (position == 0 || position == 1) return 0;
  if (position > count + 1 || position < 0) position = count + 1;
  const ColumnRecord column = width <= -1 ? ColumnRecord{true, 0} : ColumnRecord{false, width};
  columns_.insert(columns_.begin() + (position - 1), column);
  // With position 3, the column goes to index 2 of columns_ and the cell to index 1 of each row,
  // since cells start at column 2. Every group and item must get one, or its cells fall out of
  // step with the columns.
  const int cell = position - 1;  // 1-based place of the new cell
  auto insert = [cell](std::vector<CellRecord>& cells) { cells.insert(cells.begin() + (cell - 1), CellRecord{}); };
  for (GroupRecord& g : groups_) {
    insert(g.cells);
    for (ItemRecord& i : g.items) insert(i.cells);
  }
  // Element marks in the columns from that place on move right with them.
  for (ElementRef* ref : {&hot_, &pressed_})
    if (!ref->none() && ref->column >= position) ++ref->column;
  if (auto_redraw_) Redraw();
  return 1;
}

// Redraws by the caller's flag, not by auto_redraw_. The marks are renumbered first, so the redraw
// meets numbers that match the remaining groups.
int GroupList::RemoveGroup(int group, bool redraw) {
  if (!Group(group)) return 0;
  groups_.erase(groups_.begin() + (group - 1));
  MarksAfterGroupRemoved(group);
  if (redraw) Redraw();
  return 1;
}

int GroupList::RemoveItem(int group, int item, bool redraw) {
  GroupRecord* g = Group(group);
  if (!g || !g->Item(item)) return 0;
  g->items.erase(g->items.begin() + (item - 1));
  MarksAfterItemRemoved(group, item);
  if (redraw) Redraw();
  return 1;
}

void GroupList::ClearGroups() {
  groups_.clear();
  FollowMarks([](int& mark_group, int& mark_item) { mark_group = mark_item = 0; });
  Redraw();
}

int GroupList::ClearItems(int group) {
  GroupRecord* g = Group(group);
  if (!g) return 0;
  g->items.clear();
  MarksAfterItemsCleared(group);
  Redraw();
  return 1;
}

int GroupList::ItemCount(int group) const {
  const GroupRecord* g = Group(group);
  return g ? g->item_count() : 0;
}

// Turning it on draws nothing by itself; changes made while it was off need a Redraw of their own.
int GroupList::SetAutoRedraw(bool on) {
  auto_redraw_ = on;
  return 1;
}

// Hover and selection are passed even when unset, so a callback must leave 0, 0 as it is. An
// element mark whose group becomes 0 is reset whole, leaving no stale column or element number.
void GroupList::FollowMarks(const std::function<void(int& group, int& item)>& follow) {
  follow(hover_group_, hover_item_);
  follow(selected_group_, selected_item_);
  for (ElementRef* ref : {&hot_, &pressed_}) {
    if (ref->none()) continue;
    follow(ref->group, ref->item);
    if (ref->group == 0) *ref = ElementRef{};
  }
}

void GroupList::MarksAfterGroupRemoved(int group) {
  FollowMarks([group](int& mark_group, int& mark_item) {
    if (mark_group == group) {
      mark_group = mark_item = 0;
    } else if (mark_group > group) {
      // After group 2 is removed, a mark on (3, 1) becomes (2, 1).
      --mark_group;
    }
  });
}

void GroupList::MarksAfterItemRemoved(int group, int item) {
  FollowMarks([group, item](int& mark_group, int& mark_item) {
    if (mark_group != group) return;
    if (mark_item == item) {
      mark_group = mark_item = 0;
    } else if (mark_item > item) {
      --mark_item;
    }
  });
}

void GroupList::MarksAfterItemsCleared(int group) {
  FollowMarks([group](int& mark_group, int& mark_item) {
    // Item 0 is the header, which survives, so a mark on it is kept.
    if (mark_item > 0 && mark_group == group) mark_group = mark_item = 0;
  });
}

}  // namespace controls::grouplist
