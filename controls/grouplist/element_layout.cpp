// Placing the elements of a row side by side and those of a cell one
// above the other. Docked elements take no room here: the painter puts
// them beside their text line.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

namespace {

// Turns the elements of a list into rectangles, along x inside a row's frame and along y inside a
// cell's box. Both line functions add up the undocked sizes, derive a start from the list's own
// alignment, chain the rectangles through Along and hand them to Store, so the whole line is
// computed even when one element is wanted. LayoutElementsOf picks between header, item and cell;
// the methods it calls look up the record and change nothing when it is missing.
constexpr int kGap = 3;

// The rectangles of the whole line; `only` (1-based) stores just that one.
void Store(ElementLine& line, const std::vector<Rect>& rects, std::optional<int> only) {
  // An index in `only` that lies outside the line matches no k, so no rectangle changes.
  for (int k = 1; k <= line.count(); ++k)
    if (!only || *only == k) line.elements[k - 1].rect = rects[k - 1];
}

// Where element k (1-based) begins along the line: the first at the
// start, one after a docked element where that one begins, any other a
// gap after the end of the one before.
int Along(const ElementLine& line, const std::vector<Rect>& rects, int k, double start, int Rect::*begin,
          int Rect::*end) {
  if (k == 1) return Truncate(start);
  const Rect& before = rects[k - 2];
  return IsDocked(line.elements[k - 2].alignment) ? before.*begin : before.*end + kGap;
}

}  // namespace

void LayoutRowLine(ElementLine& line, const Rect& frame, bool header, std::optional<int> only) {
  const int n = line.count();
  if (n == 0) return;
  const int w = frame.right - frame.left;
  const int h = frame.bottom - frame.top;
  double sum = 0;
  int undocked = 0;
  for (ElementRecord& e : line.elements) {
    // Docked elements add nothing to the sum and are not refitted, so their size stays as stored.
    if (IsDocked(e.alignment)) continue;
    ++undocked;
    // A size the caller left open is refitted at every layout and so follows a resized row; an
    // explicit size is kept.
    if (e.auto_width) e.width = header ? w : w - 2;
    if (e.auto_height) e.height = h - 2;
    sum += e.width;
  }
  // One gap is counted for each undocked element, the last included. Two item elements 20 and 30
  // wide in a frame from 0 to 100 give 56; with list alignment 2 they start at 45 and cover 45 to
  // 65 and 68 to 98.
  const double total = sum + kGap * undocked;
  double start;
  if (line.alignment == 1) {
    start = frame.left;
  } else if (line.alignment == 2) {
    start = frame.left + w - total + (header ? 3 : 1);
  } else {
    start = frame.left + (w - total) / 2 + (header ? 2 : 1);
  }
  std::vector<Rect> rects(n);
  for (int k = 1; k <= n; ++k) {
    const ElementRecord& e = line.elements[k - 1];
    int y;
    if (e.alignment == 1) {
      y = frame.top;
    } else if (e.alignment == 2) {
      y = Truncate(static_cast<double>(frame.top) + h - e.height - 2);
    } else {
      y = Truncate(frame.top + (static_cast<double>(h) - e.height) / 2);
    }
    const int x = Along(line, rects, k, start, &Rect::left, &Rect::right);
    rects[k - 1] = Rect{x, y, x + e.width, y + e.height};
  }
  Store(line, rects, only);
}

void LayoutCellStack(ElementLine& line, const FloatBox& box, bool header, std::optional<int> only) {
  const int n = line.count();
  if (n == 0) return;
  const int x = Truncate(box.x);
  const int y = Truncate(box.y);
  const int w = Truncate(box.width);
  const int h = Truncate(box.height);
  double sum = 0;
  int undocked = 0;
  for (const ElementRecord& e : line.elements) {
    if (IsDocked(e.alignment)) continue;
    ++undocked;
    // Heights count as stored: unlike in a row, the automatic size flags are not consulted here.
    sum += e.height;
  }
  const double total = sum + kGap * undocked;
  double start;
  if (line.alignment == 1) {
    start = y + 1;
  } else if (line.alignment == 2) {
    // In a box from 0 to 60, two elements 18 high give a total of 42 and a start of 17, so they
    // cover 17 to 35 and 38 to 56.
    start = y + h - total - 1;
  } else {
    start = y + (h - total) / 2;
  }
  std::vector<Rect> rects(n);
  for (int k = 1; k <= n; ++k) {
    const ElementRecord& e = line.elements[k - 1];
    int left;
    if (e.alignment == 1) {
      left = x;
    } else if (e.alignment == 2) {
      left = Truncate(static_cast<double>(x) + w - e.width - (header ? 2 : 3));
    } else {
      left = Truncate(x + (static_cast<double>(w) - e.width) / 2 - 2);
    }
    const int top = Along(line, rects, k, start, &Rect::top, &Rect::bottom);
    rects[k - 1] = Rect{left, top, left + e.width, top + e.height};
  }
  Store(line, rects, only);
}

void GroupList::LayoutRowElements(int group, std::optional<int> item, std::optional<int> element) {
  GroupRecord* g = Group(group);
  if (!g) return;
  if (!item) {
    LayoutRowLine(g->elements, g->header, true, element);
  } else if (ItemRecord* i = g->Item(*item)) {
    LayoutRowLine(i->elements, i->rect, false, element);
  }
}

void GroupList::LayoutItemCellElements(int group, int item, int cell, std::optional<int> element) {
  // Item 0 stands for the header, whose cells go through LayoutGroupCellElements and its different
  // right margin.
  if (item < 1) return;
  if (CellRecord* c = Cell(group, item, cell)) LayoutCellStack(c->elements, c->box, false, element);
}

void GroupList::LayoutGroupCellElements(int group, int cell, std::optional<int> element) {
  if (CellRecord* c = Cell(group, 0, cell)) LayoutCellStack(c->elements, c->box, true, element);
}

void GroupList::LayoutElementsOf(int column, int group, int item, std::optional<int> only) {
  // Column 1 is the row itself, so cell numbers run one behind: column 2 is cell 1.
  if (column <= 1) {
    LayoutRowElements(group, item >= 1 ? std::optional<int>(item) : std::nullopt, only);
  } else if (item >= 1) {
    LayoutItemCellElements(group, item, column - 1, only);
  } else {
    LayoutGroupCellElements(group, column - 1, only);
  }
}

}  // namespace controls::grouplist
