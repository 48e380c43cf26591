/*
 * Brings a list to its starting state, passes repaints to the view and turns 1-based addresses
 * into pointers to stored records. The bounds checks sit in the lookups, which build on one
 * another from Group up to Line and answer null instead of indexing out of range. Their pointers
 * lead into vectors, so adding or removing rows or columns can invalidate them.
 */
#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

// View, services, client size, glyphs and handlers are not reset, so they may be set before this
// call.
bool GroupList::Create(const CreateOptions& options) {
  if (created_) return false;
  created_ = true;
  groups_.clear();
  hover_group_ = hover_item_ = selected_group_ = selected_item_ = 0;
  hot_ = pressed_ = ElementRef{};
  header_height_ = options.header_height.value_or(26);
  item_height_ = options.item_height.value_or(26);
  options_.background = options.background.value_or(-1);
  options_.background_alpha = options.background_alpha.value_or(0);
  options_.border = options.border.value_or(1);
  options_.tile_view = options.tile_view;
  options_.square_highlight = options.square_highlight;
  options_.horizontal_margin = 3;
  options_.vertical_margin = 3;
  options_.press_colour = options_.hover_colour = kSkinAccent;
  options_.press_alpha = 120;
  options_.hover_alpha = 60;
  auto_redraw_ = true;
  group_font_ = GroupFont{};
  item_font_ = ItemFont{};
  item_font_.title_colour = options.title_colour.value_or(0);
  item_font_.second_line_colour = options.second_line_colour.value_or(0x808080);
  columns_.assign(1, ColumnRecord{});
  return true;
}

// Just stores the size; rows keep their places until the next Layout.
void GroupList::SetClientSize(int width, int height) {
  client_width_ = width;
  client_height_ = height;
}

// Layout comes first so that the repaint sees the new rectangles.
void GroupList::Redraw() {
  Layout();
  Invalidate();
}

void GroupList::Invalidate() {
  if (view_) view_->RepaintList();
}

void GroupList::RepaintRow(int group, int item) {
  if (view_) view_->RepaintRow(group, item < 0 ? 0 : item);
}

GroupRecord* GroupList::Group(int group) {
  return group >= 1 && group <= GroupCount() ? &groups_[group - 1] : nullptr;
}

// The cast lets both versions share one bounds check; the non-const lookup writes nothing.
const GroupRecord* GroupList::Group(int group) const { return const_cast<GroupList*>(this)->Group(group); }

ItemRecord* GroupList::Item(int group, int item) {
  GroupRecord* g = Group(group);
  return g ? g->Item(item) : nullptr;
}

const ItemRecord* GroupList::Item(int group, int item) const {
  return const_cast<GroupList*>(this)->Item(group, item);
}

std::vector<CellRecord>* GroupList::Cells(int group, int item) {
  GroupRecord* g = Group(group);
  if (!g) return nullptr;
  if (item <= 0) return &g->cells;
  ItemRecord* i = g->Item(item);
  return i ? &i->cells : nullptr;
}

CellRecord* GroupList::Cell(int group, int item, int cell) {
  std::vector<CellRecord>* cells = Cells(group, item);
  if (!cells || cell < 1 || cell > static_cast<int>(cells->size())) return nullptr;
  return &(*cells)[cell - 1];
}

// Column 1 is the row itself, so column 3 means cell 2, stored at index 1.
ElementLine* GroupList::Line(int column, int group, int item) {
  if (column < 1 || column > ColumnCount()) return nullptr;
  if (column == 1) {
    GroupRecord* g = Group(group);
    if (!g) return nullptr;
    if (item <= 0) return &g->elements;
    ItemRecord* i = g->Item(item);
    return i ? &i->elements : nullptr;
  }
  CellRecord* c = Cell(group, item, column - 1);
  return c ? &c->elements : nullptr;
}

}  // namespace controls::grouplist
