// The texts and pictures of rows, opening and closing groups, greying
// items, and the selection.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

namespace {

// The caption, second text and picture a column of a row shows.
struct RowFields {
  std::string* text = nullptr;
  std::string* second = nullptr;
  Bytes* picture = nullptr;
};

// nullptr fields when the row or the column does not exist.
RowFields FieldsOf(GroupRecord* g, int item, int column) {
  if (!g || item < 0 || column < 1) return {};
  std::vector<CellRecord>* cells = &g->cells;
  RowFields own{&g->caption, &g->second_text, &g->picture};
  if (item > 0) {
    ItemRecord* i = g->Item(item);
    if (!i) return {};
    cells = &i->cells;
    own = {&i->title, &i->second_line, &i->icon};
  }
  if (column == 1) return own;
  if (column - 1 > static_cast<int>(cells->size())) return {};
  CellRecord& c = (*cells)[column - 2];
  return {&c.caption, &c.second_text, &c.picture};
}

}  // namespace

std::string GroupList::GetItemText(int group, int item, int column) const {
  const RowFields f = FieldsOf(const_cast<GroupList*>(this)->Group(group), item, column);
  return f.text ? *f.text : std::string();
}

std::string GroupList::GetItemSubText(int group, int item, int column) const {
  const RowFields f = FieldsOf(const_cast<GroupList*>(this)->Group(group), item, column);
  return f.second ? *f.second : std::string();
}

int GroupList::SetItem(int group, int item, const std::optional<std::string>& text,
                       const std::optional<std::string>& second_text, const std::optional<Bytes>& picture,
                       int column) {
  const RowFields f = FieldsOf(Group(group), item <= 0 ? 0 : item, column);
  if (!f.text) return 0;
  if (text) *f.text = *text;
  if (second_text) *f.second = *second_text;
  if (picture) *f.picture = *picture;
  Invalidate();
  return 1;
}

int GroupList::ExpandGroup(int group) {
  GroupRecord* g = Group(group);
  if (!g) return 0;
  if (g->expanded) return 1;
  g->expanded = true;
  Redraw();
  return 1;
}

int GroupList::CollapseGroup(int group) {
  GroupRecord* g = Group(group);
  if (!g) return 0;
  if (!g->expanded) return 1;
  g->expanded = false;
  // The pointer can no longer be over one of its items; a hovered header
  // stays hovered.
  if (hover_group_ == group && hover_item_ > 0) SetHover(0, 0);
  Redraw();
  return 1;
}

int GroupList::SetItemGreyed(int group, int item, int flag) {
  ItemRecord* i = Item(group, item);
  if (!i) return 0;
  i->greyed = flag != 0;
  // Built once: later icons keep the first grey copy.
  if (i->grey_icon.empty() && flag) i->grey_icon = GreyCopy(i->icon);
  RepaintRow(group, item);
  return 1;
}

int GroupList::SetSelection(int group, int item) {
  GroupRecord* g = Group(group);
  if (!g) return 0;
  // An item that is not there selects the header.
  if (!g->Item(item)) item = 0;
  if (selected_group_ == group && selected_item_ == item) return 1;
  if (GroupRecord* old = Group(selected_group_)) {
    old->selected = false;
    RepaintRow(selected_group_, 0);
    if (ItemRecord* i = old->Item(selected_item_)) {
      i->selected = false;
      RepaintRow(selected_group_, selected_item_);
    }
  }
  if (ItemRecord* i = g->Item(item)) {
    i->selected = true;
  } else {
    g->selected = true;
  }
  RepaintRow(group, item);
  selected_group_ = group;
  selected_item_ = item;
  return 1;
}

int GroupList::GetSelection(int& group, int& item) const {
  for (int g = 1; g <= GroupCount(); ++g) {
    const GroupRecord& record = groups_[g - 1];
    if (record.selected) {
      group = g;
      return 1;
    }
    for (int i = 1; i <= record.item_count(); ++i) {
      if (record.items[i - 1].selected) {
        group = g;
        item = i;
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace controls::grouplist
