// Which row and which element lie under a point, and the row geometry the
// painters left: icon places and the widths of docked elements.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

// The first row holding the point wins, so an edge shared by two rows belongs to the upper one. A
// header hit sets only group and leaves item as the caller had it, so callers should preset item;
// a miss changes neither.
int GroupList::HitTest(int x, int y, int& group, int& item) const {
  for (int g = 1; g <= GroupCount(); ++g) {
    const GroupRecord& record = groups_[g - 1];
    if (record.header.Contains(x, y)) {
      group = g;
      return 1;
    }
    // Items of a collapsed group keep the places of their last layout and would otherwise be hit
    // while hidden.
    if (!record.expanded) continue;
    for (int i = 1; i <= record.item_count(); ++i) {
      if (record.items[i - 1].rect.Contains(x, y)) {
        group = g;
        item = i;
        return 1;
      }
    }
  }
  return 0;
}

// The row's own elements are searched before its cells, so they win where both overlap. Cell c is
// reported as column c + 1, and result is written only on a hit.
int GroupList::HitTestElement(int x, int y, int group, int item, ElementRef& result) const {
  const GroupRecord* g = Group(group);
  if (!g) return 0;
  const ElementLine* own = nullptr;
  const std::vector<CellRecord>* cells = nullptr;
  if (item <= 0) {
    // A negative item also means the header, and result must then name it as 0.
    item = 0;
    own = &g->elements;
    cells = &g->cells;
  } else if (const ItemRecord* i = g->Item(item)) {
    own = &i->elements;
    cells = &i->cells;
  } else {
    return 0;
  }
  auto find = [&](const ElementLine& line, int column) {
    for (int e = 1; e <= line.count(); ++e) {
      if (line.elements[e - 1].rect.Contains(x, y)) {
        result = ElementRef{column, group, item, e};
        return true;
      }
    }
    return false;
  };
  if (find(*own, 1)) return 1;
  for (int c = 1; c <= static_cast<int>(cells->size()); ++c)
    if (find((*cells)[c - 1].elements, c + 1)) return 1;
  return 0;
}

int GroupList::IsPointOnRowIcon(int x, int y, int group, int item) const {
  if (!options_.icon_clicks) return 0;
  const GroupRecord* g = Group(group);
  if (!g) return 0;
  const Rect* place = nullptr;
  if (item < 1) {
    place = &g->glyph_rect;
  } else if (const ItemRecord* i = g->Item(item)) {
    place = &i->icon_rect;
  } else {
    return 0;
  }
  return place->Contains(x, y) ? 1 : 0;
}

// The width comes from the rectangle of the last layout, so a docked element not laid out yet
// counts as 0. The const_cast is there only to call Line; nothing is changed through it here.
int GroupList::DockedElementWidth(int column, int group, int item, int place) const {
  if (!IsDocked(place)) return 0;
  const ElementLine* line = const_cast<GroupList*>(this)->Line(column, group, item);
  if (!line) return 0;
  const ElementRecord* e = line->At(line->docks.At(place));
  return e ? e->rect.right - e->rect.left : 0;
}

}  // namespace controls::grouplist
