#pragma once
// The hover bookkeeping a skinned window shares between its control
// families: one control of a window shows its hover look at a time, and a
// family repaints that look only when the mouse has come to another
// control, another family or (edit boxes) an edit of another parent.
// Portable: a parent travels as an opaque number.

#include <cstdint>

namespace skin::core {

// The family codes the bookkeeping tells the families apart by.
enum class HoverFamily : int {
  kButtons = 0,
  kEdits = 1,
  kTrackbars = 2,
  kCombos = 3,
  kListControls = 4,
  kUpDowns = 8,
  kHeaders = 9,
};

struct HoverMarks {
  int hover_index = 0;    // family-list position of the control under the mouse
  int painted_index = 0;  // of the control last painted hovered; 0 none
  HoverFamily family = HoverFamily::kButtons;
  std::uintptr_t parent = 0;  // parent of the edit box last painted hovered
};

// A trackbar or an up-down control under the mouse repaints its hover look
// unless it is the control of that family painted hovered last.
constexpr bool NeedsHoverPaint(const HoverMarks& marks, int index, HoverFamily family) {
  return index != marks.painted_index || marks.family != family;
}
// The mouse is on that control now, painted hovered.
constexpr void MarkHoverPainted(HoverMarks& marks, int index, HoverFamily family) {
  marks.hover_index = index;
  marks.painted_index = index;
  marks.family = family;
}
// An edit box under the mouse repaints its hover frame unless it is the
// one painted hovered last.
constexpr bool EditNeedsHoverPaint(const HoverMarks& marks, int index, std::uintptr_t parent) {
  return index != marks.painted_index || marks.family != HoverFamily::kEdits || parent != marks.parent;
}
// A combo box repaints when it is registered and is not the one painted
// hovered last.
constexpr bool ComboNeedsHoverPaint(const HoverMarks& marks, int index) {
  return index >= 1 && (index != marks.painted_index || marks.family != HoverFamily::kCombos);
}

}  // namespace skin::core
