/*
 * Turns 1-based places and numbers into references or pointers to the records themselves, so
 * callers change them in place. A pointer holds only until its vector grows, shrinks or is
 * replaced.
 */
#include "controls/grouplist/records.hpp"

namespace controls::grouplist {

int& DockPlaces::At(int place) {
  switch (place) {
    case kFirstLineLeft: return first_left;
    case kFirstLineRight: return first_right;
    case kSecondLineLeft: return second_left;
    // Takes 6 and also any number outside 3 to 6, so callers check with IsDocked first.
    default: return second_right;
  }
}

ElementLine ElementLine::Fresh() {
  ElementLine line;
  line.elements.emplace_back();
  return line;
}

ElementRecord* ElementLine::At(int element) {
  return element >= 1 && element <= count() ? &elements[element - 1] : nullptr;
}

const ElementRecord* ElementLine::At(int element) const { return const_cast<ElementLine*>(this)->At(element); }

ItemRecord* GroupRecord::Item(int item) { return item >= 1 && item <= item_count() ? &items[item - 1] : nullptr; }

const ItemRecord* GroupRecord::Item(int item) const { return const_cast<GroupRecord*>(this)->Item(item); }

}  // namespace controls::grouplist
