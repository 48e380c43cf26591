#pragma once
// Where the skinned tree view draws the parts of one visible item: the
// selection or hot-tracking fill, the icon, the check box with its mark,
// the expand button and the dotted lines that join an item to its parent
// and siblings. The painter asks the control for the facts of each item
// and draws what this layout says. Floating-point places become pixels by
// truncation toward zero. Portable: no window code.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skin::core {

inline constexpr int kTreeCheckBoxSize = 11;
inline constexpr int kTreeExpandButtonSize = 8;
inline constexpr int kTreeItemMargin = 8;
// The item text as the painter reads it: at most this many GBK bytes (the
// buffer holds one more, the terminator).
inline constexpr int kTreeItemTextBytes = 512;

// The style bits the painter follows. Full-row selection and hot tracking
// count only in a tree without lines.
struct TreeStyle {
  bool buttons = false, lines = false, lines_at_root = false, check_boxes = false;
  bool full_row = false, track_select = false;
};
constexpr TreeStyle TreeStyleFrom(std::uint32_t style) {
  TreeStyle s;
  s.buttons = (style & 0x1) != 0;
  s.lines = (style & 0x2) != 0;
  s.lines_at_root = (style & 0x4) != 0;
  s.check_boxes = (style & 0x100) != 0;
  s.full_row = !s.lines && (style & 0x1000) != 0;
  s.track_select = !s.lines && (style & 0x200) != 0;
  return s;
}

struct TreeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const TreeRect&, const TreeRect&) = default;
};

// What the control reports of one item.
struct TreeItemFacts {
  TreeRect row, text;  // the whole line and the text
  int icon_width = 0;  // of the normal image list; 0 without one
  int indent = 0;
  std::uint32_t state = 0;  // TVITEM state
  bool selected = false;
  bool has_children = false;  // cChildren > 0
  bool has_parent = false;
  bool has_next_sibling = false, has_previous_sibling = false;
  // For the parent, grandparent, ...: whether each has a next sibling.
  std::vector<bool> ancestor_has_next{};
};

enum class TreeFill { kNone, kSelected, kHot };
enum class TreeCheckMark { kEmpty, kChecked, kSquare };

struct TreeLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const TreeLine&, const TreeLine&) = default;
};

struct TreeItemLayout {
  TreeFill fill = TreeFill::kNone;
  TreeRect fill_rect;  // left, top and the width and height less one, as right and bottom
  int icon_x = 0, icon_y = 0;
  bool has_check_box = false;
  int box_x = 0, box_y = 0;
  TreeCheckMark mark = TreeCheckMark::kEmpty;
  bool has_button = false;
  int button_x = 0, button_y = 0;
  bool plus = false;  // a collapsed item: the button shows a plus, else a minus
  std::vector<TreeLine> lines;
};

// The check box's mark from the item state: state image 2 is checked,
// state image 3 the small square, any other an empty box.
TreeCheckMark TreeCheckMarkOf(std::uint32_t state);

// The small square of the check box's third state, 6 x 6 (PNG bytes; empty
// without GDI+). Its checked mark is the program's authored check mark
// (check_box.hpp: CheckMarkPicture).
const std::string& TreeCheckSquarePng();

// The layout of one item; (mouse_x, mouse_y) is the last mouse position in
// client coordinates (-1, -1 when the mouse is away).
TreeItemLayout LayoutTreeItem(const TreeStyle& style, const TreeItemFacts& item, int mouse_x, int mouse_y);

}  // namespace skin::core
