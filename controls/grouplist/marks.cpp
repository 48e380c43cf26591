// The marks the pointer leaves: the hovered row and the hot and pressed
// elements, each kept in step with the flag of the record it names.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

void GroupList::SetHover(int group, int item) {
  auto flag = [this](int g, int i) -> bool* {
    if (i <= 0) {
      GroupRecord* record = Group(g);
      return record ? &record->hovered : nullptr;
    }
    ItemRecord* record = Item(g, i);
    return record ? &record->hovered : nullptr;
  };
  if (bool* old = flag(hover_group_, hover_item_)) *old = false;
  bool* now = item >= 0 ? flag(group, item) : nullptr;
  if (!now) group = item = 0;
  hover_group_ = group;
  hover_item_ = item;
  if (now) *now = true;
}

void GroupList::MarkElement(ElementRef& mark, const ElementRef& element, bool ElementRecord::*flag) {
  auto find = [this](const ElementRef& ref) -> ElementRecord* {
    if (ref.item < 0) return nullptr;
    return const_cast<ElementRecord*>(FindElement({ref.column, ref.group, ref.item, ref.element}));
  };
  if (ElementRecord* old = find(mark)) old->*flag = false;
  ElementRecord* now = find(element);
  mark = now ? element : ElementRef{};
  if (now) now->*flag = true;
}

void GroupList::SetHotElement(const ElementRef& element) { MarkElement(hot_, element, &ElementRecord::hot); }

void GroupList::SetPressedElement(const ElementRef& element) {
  MarkElement(pressed_, element, &ElementRecord::pressed);
}

}  // namespace controls::grouplist
