// The layout of the whole list: the scroll bar's need and range, the
// columns' widths, and the rectangle of every header, item and cell in
// client pixels, already shifted by the scroll position.

#include "controls/grouplist/group_list.hpp"

#include <algorithm>

namespace controls::grouplist {

void GroupList::Layout() {
  const double w = client_width_;
  const double h = client_height_;
  const int hm = options_.horizontal_margin;
  const int vm = options_.vertical_margin;

  double content = static_cast<double>(GroupCount()) * header_height_;
  for (const GroupRecord& g : groups_)
    if (g.expanded) content += static_cast<double>(g.item_count()) * item_height_;

  int s = 0;
  if (content - (h - 2 * vm) > 1e-7) {
    scroll_.shown = true;
    s = kScrollBarWidth;
  } else {
    scroll_.shown = false;
    scroll_.position = 0;
  }
  scroll_.track_length = Truncate(h - vm);
  scroll_.maximum = Truncate(content - h + 2 * vm);
  scroll_.page = Truncate(h - 2 * vm);
  scroll_.step = item_height_;
  scroll_.thumb_length = content == 0 ? 0 : Truncate((h - 30) * (h - vm) / content);

  inner_width_ = Truncate(w - 2 * hm - s);
  columns_width_ = inner_width_ - 2;
  DistributeColumnWidths();

  const int right = Truncate(w - hm - s);
  // Cell k of a row starts where columns 1..k end and is column k + 1 wide.
  auto lay_cells = [this](std::vector<CellRecord>& cells, const Rect& row, int height) {
    double x = 0;
    for (std::size_t k = 0; k < cells.size() && k + 1 < columns_.size(); ++k) {
      x += columns_[k].width;
      cells[k].box = FloatBox{static_cast<float>(row.left + x), static_cast<float>(row.top),
                              static_cast<float>(columns_[k + 1].width), static_cast<float>(height)};
    }
  };
  int y = vm - scroll_.position;
  for (int gi = 1; gi <= GroupCount(); ++gi) {
    GroupRecord& g = groups_[gi - 1];
    if (gi > 1) {
      const GroupRecord& previous = groups_[gi - 2];
      y += previous.expanded && !previous.items.empty() ? item_height_ : header_height_;
    }
    g.header = Rect{hm, y, right, y + header_height_};
    g.glyph_place = Rect{hm, y, hm + 10, y + header_height_};
    LayoutRowElements(gi, std::nullopt, std::nullopt);
    lay_cells(g.cells, g.header, header_height_);
    for (int k = 1; k <= static_cast<int>(g.cells.size()); ++k) LayoutGroupCellElements(gi, k, std::nullopt);
    if (!g.expanded) continue;
    for (int ii = 1; ii <= g.item_count(); ++ii) {
      ItemRecord& item = g.items[ii - 1];
      y += ii == 1 ? header_height_ : item_height_;
      item.rect = Rect{hm + 2, y, right, y + item_height_};
      LayoutItemBadges(gi, ii);
      LayoutRowElements(gi, ii, std::nullopt);
      lay_cells(item.cells, item.rect, item_height_);
      for (int k = 1; k <= static_cast<int>(item.cells.size()); ++k)
        LayoutItemCellElements(gi, ii, k, std::nullopt);
    }
  }
}

int GroupList::DistributeColumnWidths() {
  double fixed = 0;
  int automatic = 0;
  for (const ColumnRecord& c : columns_) {
    if (c.auto_width) {
      ++automatic;
    } else {
      fixed += c.width;
    }
  }
  const double total = columns_width_;
  if (fixed < total) {
    for (ColumnRecord& c : columns_)
      if (c.auto_width) c.width = Truncate((total - fixed) / automatic);
  } else {
    const double excess = Truncate(fixed - total);
    for (ColumnRecord& c : columns_) {
      if (c.auto_width) {
        c.width = 0;
      } else if (fixed != 0) {
        // Each fixed column gives up its share of the excess; a list
        // narrower than its margins leaves them none, not less.
        c.width = std::max(0, Truncate(c.width - (c.width / fixed) * excess));
      }
    }
  }
  return ColumnCount();
}

}  // namespace controls::grouplist
