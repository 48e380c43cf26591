/*
 * Places the parts of a tree row from right to left: the icon is measured back from the text, the
 * check box from the icon, and the expand button and joining lines from whichever of those two
 * lies further left. LayoutTreeItem works from its arguments alone and reads the mark through
 * TreeCheckMarkOf. TreeCheckSquarePng stands apart: it encodes a small picture once and hands out
 * the same bytes afterwards.
 */
#include "skin/core/tree_view_layout.hpp"

#include <array>
#include <span>
#include <string_view>

#include "graphics/gfx.hpp"

namespace skin::core {

namespace {

int Trunc(double v) { return static_cast<int>(v); }

// A picture from rows of characters: 'x' the mark's colour, anything else
// transparent white.
std::string PictureFromRows(std::span<const std::string_view> rows, graphics::ARGB ink) {
  // The first row sets the width, so rows must not be empty and no row may be shorter than the
  // first.
  graphics::GfxBitmap bitmap;
  const int height = static_cast<int>(rows.size()), width = static_cast<int>(rows[0].size());
  if (!bitmap.Create(width, height)) return {};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, rows[y][x] == 'x' ? ink : 0x00FFFFFFu);
  }
  return bitmap.SaveToBytes(graphics::kImageFormatPng);
}

}  // namespace

const std::string& TreeCheckSquarePng() {
  static constexpr std::array<std::string_view, 6> kRows = {"xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx"};
  // The first call's result is kept, so an empty string from a failed bitmap stays empty.
  static const std::string png = PictureFromRows(kRows, 0xFF3B983Fu);
  return png;
}

TreeCheckMark TreeCheckMarkOf(std::uint32_t state) {
  // 0x2000 comes out as 4 and 0x3000 as 6.
  switch ((state & 0x7800) >> 11) {
    case 4:
      return TreeCheckMark::kChecked;
    case 6:
      return TreeCheckMark::kSquare;
    default:
      return TreeCheckMark::kEmpty;
  }
}

TreeItemLayout LayoutTreeItem(const TreeStyle& style, const TreeItemFacts& item, int mouse_x, int mouse_y) {
  TreeItemLayout out;
  const TreeRect& row = item.row;
  const TreeRect& text = item.text;
  out.icon_x = Trunc(text.left - item.icon_width - 2);
  out.icon_y = text.top;

  const TreeRect& r = style.full_row ? row : text;
  // The right edge counts as inside but the bottom does not, so adjoining rows are never both hot.
  const bool over_row = mouse_x >= row.left && mouse_x <= row.right && mouse_y >= row.top && mouse_y < row.bottom;
  if (item.selected) {
    out.fill = TreeFill::kSelected;
  } else if (style.track_select && over_row) {
    out.fill = TreeFill::kHot;
  }
  out.fill_rect = {r.left, r.top, r.left + r.Width() - 1, r.top + r.Height() - 1};

  int base_x = out.icon_x;
  if (style.check_boxes) {
    out.has_check_box = true;
    out.box_x = Trunc(out.icon_x - kTreeCheckBoxSize - (item.icon_width > 0 ? 2 : 0));
    out.box_y = Trunc(row.top + (row.Height() - kTreeCheckBoxSize) / 2.0);
    out.mark = TreeCheckMarkOf(item.state);
    base_x = out.box_x;
  }

  if (style.buttons && item.has_children && (item.has_parent || style.lines_at_root)) {
    out.has_button = true;
    out.button_x = Trunc(base_x - kTreeExpandButtonSize - kTreeItemMargin);
    out.button_y = Trunc(row.top + (row.Height() - kTreeExpandButtonSize) / 2.0);
    out.plus = (item.state & 0x20) == 0;
  }

  if (style.lines && text.left > 0) {
    // With buttons the extra 3 puts the vertical line at base_x - 12, the middle of the 8-pixel
    // button that starts at base_x - 16.
    const int d = kTreeItemMargin + (style.buttons ? 3 : 0);
    const float mid_y = static_cast<float>(Trunc(row.top + row.Height() / 2.0 + 1));
    const float lx = static_cast<float>(base_x - d - 1);
    const auto f = [](int v) { return static_cast<float>(v); };
    out.lines.push_back({f(base_x - d), mid_y, f(base_x - 1), mid_y});
    if (item.has_next_sibling) out.lines.push_back({lx, mid_y, lx, f(row.bottom)});
    if (item.has_previous_sibling || item.has_parent) out.lines.push_back({lx, f(row.top + 1), lx, mid_y + 1});
    for (std::size_t l = 0; l < item.ancestor_has_next.size(); ++l) {
      // A skipped level still counts in l, so the ancestors after it keep their own columns.
      if (!item.ancestor_has_next[l]) continue;
      const float x = f(Trunc(base_x - static_cast<double>(l + 1) * item.indent) - d - 1);
      out.lines.push_back({x, f(row.top), x, f(row.bottom + 1)});
    }
  }
  return out;
}

}  // namespace skin::core
