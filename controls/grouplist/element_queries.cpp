// Reading elements back, their hover highlight, and removing them.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

// Reads elements back, switches their hover highlight and removes them, all by finding the
// addressed list through Line and the element by its index counted from 1. The getters share
// FindElement and answer with a fallback value when nothing is there. Setting the highlight alters
// records without repainting. Removal has more to keep in step, because dock places and the hot
// and pressed marks refer to elements by index and must shift with the list.
void GroupList::SetElementHoverHighlight(const ElementAddress& address, std::optional<int> value) {
  if (address.column < 1 || address.column > ColumnCount() || !value) return;
  const bool on = *value != 0;
  auto set = [&](ElementLine* line) {
    if (!line) return;
    if (address.element <= 0) {
      for (ElementRecord& e : line->elements) e.hover_highlight = on;
    } else if (ElementRecord* e = line->At(address.element)) {
      e->hover_highlight = on;
    }
  };
  if (address.column >= 2 && address.group <= 0) {
    // Index 0 is the header, so it is covered along with the items of each group.
    for (int g = 1; g <= GroupCount(); ++g)
      for (int i = 0; i <= ItemCount(g); ++i) set(Line(address.column, g, i));
    return;
  }
  set(Line(address.column, address.group, address.item));
}

const ElementRecord* GroupList::FindElement(const ElementAddress& address) const {
  // Line hands out a changeable list, hence the cast; the result goes back to the caller as const.
  const ElementLine* line = const_cast<GroupList*>(this)->Line(address.column, address.group, address.item);
  return line ? line->At(address.element) : nullptr;
}

std::string GroupList::GetElementContent(const ElementAddress& address, Bytes* icon) const {
  const ElementRecord* e = FindElement(address);
  if (!e) return {};
  // When the element is missing, the caller's icon buffer is left untouched.
  if (icon) *icon = e->icon;
  return e->text;
}

int GroupList::IsElementGreyed(const ElementAddress& address) const {
  const ElementRecord* e = FindElement(address);
  // -1 tells a missing element from one that is not greyed.
  return e ? (e->greyed ? 1 : 0) : -1;
}

Colour GroupList::GetElementAccentColour(const ElementAddress& address) const {
  const ElementRecord* e = FindElement(address);
  return e ? e->accent : -1;
}

Colour GroupList::GetElementTextColour(const ElementAddress& address) const {
  const ElementRecord* e = FindElement(address);
  return e ? e->text_colour : -1;
}

std::string GroupList::GetElementTagText(const ElementAddress& address) const {
  const ElementRecord* e = FindElement(address);
  return e ? e->tag : std::string();
}

int GroupList::RemoveElement(const ElementAddress& address) {
  const int item = address.item <= 0 ? 0 : address.item;
  ElementLine* line = Line(address.column, address.group, item);
  if (!line) return 0;
  const int element = address.element;
  // Element marks in this list: dropped on a removed element, moved up
  // with the later ones.
  auto follow = [&](ElementRef& ref, bool all) {
    if (ref.column != address.column || ref.group != address.group || ref.item != item) return;
    if (all || ref.element == element) {
      ref = ElementRef{};
    } else if (ref.element > element) {
      --ref.element;
    }
  };
  // Any index outside the list, 0 and one past the end alike, empties the whole list, so a stale
  // index removes everything.
  if (element < 1 || element > line->count()) {
    line->elements.clear();
    line->docks = DockPlaces{};
    follow(hot_, true);
    follow(pressed_, true);
    RepaintRow(address.group, item);
    return 1;
  }
  // Removing element 2 while three places hold 1, 2 and 3 leaves 1, 0 and 2, where 0 means free.
  // The loop relies on the dock places being consecutive numbers.
  for (int place = kFirstLineLeft; place <= kSecondLineRight; ++place) {
    int& holder = line->docks.At(place);
    if (holder == element) {
      holder = 0;
    } else if (holder > element) {
      --holder;
    }
  }
  line->elements.erase(line->elements.begin() + (element - 1));
  follow(hot_, false);
  follow(pressed_, false);
  // Later elements take their position from the ones before them, so the whole line is laid out
  // again.
  LayoutElementsOf(address.column, address.group, item, std::nullopt);
  RepaintRow(address.group, item);
  return 1;
}

}  // namespace controls::grouplist
