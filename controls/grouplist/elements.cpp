// Creating elements, and the walk over an element address that every
// element operation shares.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

// Creates elements and supplies the address handling that the setters build on. Resolve checks an
// address and turns it into visits, Walk applies a function to the elements those visits cover,
// and Refresh repaints what was touched. From column 2 on, a group of 0 or less spans every header
// and item, and the element index is then ignored; otherwise there is a single visit, and an index
// beyond the list fails. AddElement stands apart: it addresses one existing list directly and
// appends to it.
std::optional<GroupList::AddressWalk> GroupList::Resolve(const ElementAddress& address) {
  const int column = address.column;
  if (column < 1 || column > ColumnCount()) return std::nullopt;
  AddressWalk walk;
  if (column >= 2 && address.group <= 0) {
    walk.every_group = true;
    for (int g = 1; g <= GroupCount(); ++g) {
      walk.visits.push_back({Line(column, g, 0), column, g, 0});
      for (int i = 1; i <= ItemCount(g); ++i) walk.visits.push_back({Line(column, g, i), column, g, i});
    }
    return walk;
  }
  const int item = address.item <= 0 ? 0 : address.item;
  ElementLine* line = Line(column, address.group, item);
  if (!line) return std::nullopt;
  if (address.element > 0) {
    if (address.element > line->count()) return std::nullopt;
    walk.element = address.element;
  }
  walk.visits.push_back({line, column, address.group, item});
  return walk;
}

void GroupList::Walk(const AddressWalk& walk,
                     const std::function<void(const LineVisit&, int element, ElementRecord&)>& apply) {
  for (const LineVisit& visit : walk.visits) {
    // The function gets a reference into the list, so it must not add or remove elements while the
    // walk runs.
    for (int e = 1; e <= visit.line->count(); ++e)
      if (walk.element == 0 || walk.element == e) apply(visit, e, visit.line->elements[e - 1]);
  }
}

void GroupList::Refresh(const AddressWalk& walk) {
  // A walk over every group can have no visits when the list is empty, so the first visit is read
  // in the other case alone.
  if (walk.every_group) {
    Redraw();
  } else {
    RepaintRow(walk.visits.front().group, walk.visits.front().item);
  }
}

PictureId GroupList::GreyCopy(const Bytes& picture) {
  return picture.empty() || !pictures_ ? PictureId{} : pictures_->MakeGrey(picture);
}

int GroupList::AddElement(int column, int group, int item, const NewElement& given) {
  if (!Group(group) || column < 1 || column > ColumnCount()) return 0;
  if (given.style == kPicture && given.picture.empty()) return 0;
  // A negative item is refused here, whereas Resolve takes it for the header.
  if (item < 0) return 0;
  ElementLine* line = Line(column, group, item);
  if (!line) return 0;

  // A list holding nothing but one blank has that blank filled in, so its count stays 1 instead of
  // growing to 2.
  const bool blank_only = line->count() == 1 && !line->elements[0].present;
  if (!blank_only) line->elements.emplace_back();
  ElementRecord& e = line->elements.back();

  int width;
  int height;
  if (column == 1 && item == 0) {
    const Rect& r = Group(group)->header;
    // Default sizes: a header from 0 to 200 gives 201 and an item of the same extent 198, while a
    // cell in a column 100 wide gives 94.
    width = r.right - r.left + 1;
    height = header_height_;
  } else if (column == 1) {
    const Rect& r = Item(group, item)->rect;
    width = r.right - r.left - 2;
    height = item_height_;
  } else {
    width = columns_[column - 1].width - 6;
    height = 18;
  }
  // Remembering that a size was left open lets LayoutRowLine refit it later; in a cell the default
  // computed here stays.
  e.auto_width = !given.width;
  e.auto_height = !given.height;
  e.icon = given.icon;
  // The grey copy is made once, here, and the painter then looks it up by its id.
  if (!given.icon.empty()) e.grey_icon = GreyCopy(given.icon);
  e.text = given.text;
  e.width = given.width.value_or(width);
  e.height = given.height.value_or(height);
  e.present = true;
  e.style = given.style;
  e.tag = given.tag;
  e.accent = kSkinAccent;
  e.greyed_text_colour = kElementGreyedText;
  e.hover_highlight = true;
  // A blank that was docked gives its place up with its alignment.
  if (IsDocked(e.alignment) && line->docks.At(e.alignment) == line->count()) line->docks.At(e.alignment) = 0;
  e.alignment = 0;
  e.multi_line = given.multi_line != 0;
  if (given.style == kPicture) {
    e.pictures = {given.picture, given.picture2.value_or(given.picture), given.picture3.value_or(given.picture),
                  given.picture4.value_or(given.picture)};
    // A header's own picture elements are drawn as nine-grids.
    if (column == 1 && item == 0) e.nine_grid_loaded = true;
  }
  // With automatic redrawing off, the new element has no laid out rectangle until a later layout.
  if (auto_redraw_) {
    LayoutElementsOf(column, group, item, std::nullopt);
    RepaintRow(group, item);
  }
  return 1;
}

}  // namespace controls::grouplist
