// Changing elements after creation: colours, content, greying, style, and
// alignment with the four dock places.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

// Changes existing elements by turning an address into a list of visits and applying one change to
// every element it covers. ChangeElements does this for colours, content, greying and style: it
// resolves the address, walks it and repaints, without a new layout. Alignment runs the same walk
// by itself, because it also needs the element's index for the dock places and a layout
// afterwards. The setters return 0 when the address does not resolve, and an optional argument
// left empty keeps the present value.
int GroupList::ChangeElements(const ElementAddress& address,
                              const std::function<void(const LineVisit&, ElementRecord&)>& change) {
  const std::optional<AddressWalk> walk = Resolve(address);
  if (!walk) return 0;
  Walk(*walk, [&](const LineVisit& visit, int, ElementRecord& e) { change(visit, e); });
  Refresh(*walk);
  return 1;
}

int GroupList::SetElementColours(const ElementAddress& address, std::optional<Colour> accent,
                                 std::optional<Colour> text, std::optional<Colour> greyed_text) {
  return ChangeElements(address, [&](const LineVisit&, ElementRecord& e) {
    if (accent) e.accent = *accent;
    if (text) e.text_colour = *text;
    if (greyed_text) e.greyed_text_colour = *greyed_text;
  });
}

int GroupList::SetElementContent(const ElementAddress& address, const std::optional<std::string>& text,
                                 const std::optional<Bytes>& icon) {
  return ChangeElements(address, [&](const LineVisit&, ElementRecord& e) {
    if (text) e.text = *text;
    // Without a new icon, the old one and its grey copy both stay.
    if (!icon) return;
    e.icon = *icon;
    // An empty icon keeps the grey copy of the last one.
    if (!icon->empty()) e.grey_icon = GreyCopy(*icon);
  });
}

int GroupList::SetElementGreyed(const ElementAddress& address, int flag) {
  return ChangeElements(address, [flag](const LineVisit&, ElementRecord& e) { e.greyed = flag != 0; });
}

int GroupList::SetElementStyle(const ElementAddress& address, std::optional<int> style, const Bytes& picture,
                               const std::optional<Bytes>& picture2, const std::optional<Bytes>& picture3,
                               const std::optional<Bytes>& picture4) {
  const bool pictures = style == kPicture;
  // Refused before the walk, so no element is left in picture style without a first picture.
  if (pictures && picture.empty()) return 0;
  return ChangeElements(address, [&](const LineVisit& visit, ElementRecord& e) {
    if (style) e.style = *style;
    if (!pictures) return;
    // The order is the painter's: normal, hot, pressed, greyed. States without a picture of their
    // own show the first one.
    e.pictures = {picture, picture2.value_or(picture), picture3.value_or(picture), picture4.value_or(picture)};
    if (visit.column == 1 && visit.item == 0) e.nine_grid_loaded = true;
  });
}

int GroupList::SetElementAlignment(const ElementAddress& address, std::optional<int> alignment,
                                   std::optional<int> list_alignment, bool relayout) {
  const std::optional<AddressWalk> walk = Resolve(address);
  if (!walk) return 0;
  // The alignment of the list as a whole changes when the address names no single element.
  if (walk->element == 0 && list_alignment)
    for (const LineVisit& visit : walk->visits) visit.line->alignment = *list_alignment;
  Walk(*walk, [&](const LineVisit& visit, int index, ElementRecord& e) {
    DockPlaces& docks = visit.line->docks;
    const bool docking = alignment && IsDocked(*alignment);
    // A place whose holder has been laid out with a width stays its.
    if (docking && DockedElementWidth(visit.column, visit.group, visit.item, *alignment) > 0) return;
    // The element gives up the place it holds, and only its own.
    if (IsDocked(e.alignment) && docks.At(e.alignment) == index) docks.At(e.alignment) = 0;
    // The place records the index, which RemoveElement later shifts when an earlier element goes.
    if (docking) docks.At(*alignment) = index;
    if (alignment) e.alignment = *alignment;
  });
  // Without a layout the old rectangles stay in force until one is run.
  if (!relayout) return 1;
  if (walk->every_group) {
    Redraw();
    return 1;
  }
  // An address that does not span every group resolves to exactly one visit.
  const LineVisit& visit = walk->visits.front();
  // The line is computed in full, but for a single element just that rectangle is stored.
  LayoutElementsOf(visit.column, visit.group, visit.item,
                   walk->element == 0 ? std::nullopt : std::optional<int>(walk->element));
  RepaintRow(visit.group, visit.item);
  return 1;
}

}  // namespace controls::grouplist
