/*
 * Checks the tree row layout against pixel positions worked out by hand. Each test builds an item
 * with Item, turns raw style bits into a TreeStyle with TreeStyleFrom and compares parts of what
 * LayoutTreeItem returns, so the decoding of the bits is exercised together with the geometry. The
 * tests share no state and need no window.
 */
#include "skin/core/tree_view_layout.hpp"

#include <gtest/gtest.h>

namespace skin::core {
namespace {

constexpr std::uint32_t kButtons = 0x1, kLines = 0x2, kLinesAtRoot = 0x4, kCheckBoxes = 0x100, kTrack = 0x200,
                        kFullRow = 0x1000;

// The row spans x 0 to 200 at the text's own height and the flags stay false, so a test sets only
// the facts it is about.
TreeItemFacts Item(TreeRect text, int icon_width = 0) {
  TreeItemFacts f;
  f.row = {0, text.top, 200, text.bottom};
  f.text = text;
  f.icon_width = icon_width;
  f.indent = 19;
  return f;
}

TEST(SkinTreeLayout, LinesSwitchOffFullRowAndHotTracking) {
  TreeStyle with_lines = TreeStyleFrom(kLines | kFullRow | kTrack);
  EXPECT_FALSE(with_lines.full_row);
  EXPECT_FALSE(with_lines.track_select);
  TreeStyle without = TreeStyleFrom(kFullRow | kTrack);
  EXPECT_TRUE(without.full_row);
  EXPECT_TRUE(without.track_select);

  // The mouse at (60, 25) lies inside this row, so the style alone decides between the two fills
  // below.
  TreeItemFacts item = Item({50, 20, 90, 36});
  EXPECT_EQ(LayoutTreeItem(with_lines, item, 60, 25).fill, TreeFill::kNone);  // no hot look with lines
  EXPECT_EQ(LayoutTreeItem(without, item, 60, 25).fill, TreeFill::kHot);
}

TEST(SkinTreeLayout, FillCoversTextOrWholeRow) {
  struct Case {
    const char* name;
    std::uint32_t style;
    bool selected;
    int mx, my;
    TreeFill fill;
    TreeRect rect;
  };
  // The rectangle is worked out even when nothing is filled, so the kNone cases expect one too.
  // Its right and bottom are one less than the source's: 90 becomes 89 and 36 becomes 35. The
  // mouse at x 150 is beyond the text yet still hot, because tracking tests the whole row while
  // the fill covers only the text.
  const Case cases[] = {
      {"selected: the text only", 0, true, -1, -1, TreeFill::kSelected, {50, 20, 89, 35}},
      {"selected, full row", kFullRow, true, -1, -1, TreeFill::kSelected, {0, 20, 199, 35}},
      {"hot in the row", kTrack, false, 150, 20, TreeFill::kHot, {50, 20, 89, 35}},
      {"hot at the row's right edge", kTrack, false, 200, 30, TreeFill::kHot, {50, 20, 89, 35}},
      {"the row's bottom is outside", kTrack, false, 60, 36, TreeFill::kNone, {50, 20, 89, 35}},
      {"mouse away", kTrack, false, -1, -1, TreeFill::kNone, {50, 20, 89, 35}},
      {"no hot tracking", 0, false, 60, 25, TreeFill::kNone, {50, 20, 89, 35}},
  };
  for (const Case& c : cases) {
    TreeItemFacts item = Item({50, 20, 90, 36});
    item.selected = c.selected;
    TreeItemLayout got = LayoutTreeItem(TreeStyleFrom(c.style), item, c.mx, c.my);
    EXPECT_EQ(got.fill, c.fill) << c.name;
    EXPECT_EQ(got.fill_rect, c.rect) << c.name;
  }
}

TEST(SkinTreeLayout, CheckBoxSitsThirteenLeftOfTextOrIcon) {
  // Without an icon the only gap is the one before the text: 40 - 2 - 11 = 27.
  TreeItemLayout plain = LayoutTreeItem(TreeStyleFrom(kCheckBoxes), Item({40, 20, 90, 36}), -1, -1);
  EXPECT_EQ(plain.icon_x, 38);
  EXPECT_EQ(plain.box_x, 40 - 13);
  EXPECT_EQ(plain.box_y, 22);  // 20 + (16 - 11) / 2, truncated
  // An icon adds a second gap, between box and icon: 40 - 16 - 2 = 22, then 22 - 2 - 11 = 9.
  TreeItemLayout icons = LayoutTreeItem(TreeStyleFrom(kCheckBoxes), Item({40, 20, 90, 36}, 16), -1, -1);
  EXPECT_EQ(icons.icon_x, 22);
  EXPECT_EQ(icons.box_x, 22 - 13);
  EXPECT_FALSE(LayoutTreeItem(TreeStyleFrom(0), Item({40, 20, 90, 36}), -1, -1).has_check_box);

  struct Mark {
    std::uint32_t state;
    TreeCheckMark mark;
  };
  const Mark marks[] = {{0x0000, TreeCheckMark::kEmpty},
                        {0x1000, TreeCheckMark::kEmpty},  // state image 1: the empty box
                        {0x2000, TreeCheckMark::kChecked},
                        {0x3000, TreeCheckMark::kSquare},
                        {0x2022, TreeCheckMark::kChecked}};  // other state bits do not count
  for (const Mark& m : marks) EXPECT_EQ(TreeCheckMarkOf(m.state), m.mark) << std::hex << m.state;
}

TEST(SkinTreeLayout, ExpandButtonOnlyWhereTheControlWouldShowOne) {
  struct Case {
    const char* name;
    std::uint32_t style;
    bool children, parent;
    std::uint32_t state;
    bool button, plus;
  };
  // A child may have a button without the lines-at-root style, a root may not. State 0x20 marks an
  // expanded item, which shows a minus.
  const Case cases[] = {
      {"root without lines at root", kButtons, true, false, 0, false, false},
      {"root with lines at root", kButtons | kLinesAtRoot, true, false, 0, true, true},
      {"child with children", kButtons, true, true, 0x20, true, false},
      {"child without children", kButtons | kLinesAtRoot, false, true, 0, false, false},
      {"no button style", kLinesAtRoot, true, true, 0, false, false},
  };
  for (const Case& c : cases) {
    TreeItemFacts item = Item({50, 20, 90, 36});
    item.has_children = c.children;
    item.has_parent = c.parent;
    item.state = c.state;
    TreeItemLayout got = LayoutTreeItem(TreeStyleFrom(c.style), item, -1, -1);
    EXPECT_EQ(got.has_button, c.button) << c.name;
    // Sign and place are compared only where a button exists. The 48 is the text's 50 less the
    // 2-pixel gap; the 16 is the button's 8 plus the margin's 8.
    if (c.button) {
      EXPECT_EQ(got.plus, c.plus) << c.name;
      EXPECT_EQ(got.button_x, 48 - 16) << c.name;
      EXPECT_EQ(got.button_y, 24) << c.name;
    }
  }
}

TEST(SkinTreeLayout, DottedLinesJoinSiblingsAndAncestors) {
  TreeItemFacts item = Item({50, 20, 90, 36});
  item.has_children = item.has_parent = item.has_next_sibling = item.has_previous_sibling = true;
  item.ancestor_has_next = {true, false, true};
  TreeItemLayout got = LayoutTreeItem(TreeStyleFrom(kButtons | kLines), item, -1, -1);
  ASSERT_TRUE(got.has_button);
  // The base is 48 and d is 8 + 3 = 11, so the horizontal line runs from 37 to 47 and the
  // verticals stand at 36. Ancestors step left by the indent of 19: 48 - 19 - 12 = 17 for the
  // parent and 48 - 57 - 12 = -21 for the third level. The second level, false, draws nothing. The
  // comparison also fixes the order of the lines.
  const std::vector<TreeLine> want = {
      {37, 29, 47, 29},  // to the item
      {36, 29, 36, 36},  // on to the next sibling
      {36, 21, 36, 30},  // up to the previous sibling or parent
      {17, 20, 17, 37},  // the parent's next sibling
      {-21, 20, -21, 37},
  };
  EXPECT_EQ(got.lines, want);

  // The base is 30 - 2 = 28, so the line runs from 28 - 8 to 28 - 1, with no verticals.
  TreeItemFacts lonely = Item({30, 20, 90, 36});  // a root alone, no buttons: d is 8
  TreeItemLayout alone = LayoutTreeItem(TreeStyleFrom(kLines), lonely, -1, -1);
  EXPECT_EQ(alone.lines, (std::vector<TreeLine>{{20, 29, 27, 29}}));

  // The next sibling would otherwise add a vertical line, so an empty list shows that the text's
  // position stops them all.
  TreeItemFacts at_edge = Item({0, 20, 90, 36});
  at_edge.has_next_sibling = true;
  EXPECT_TRUE(LayoutTreeItem(TreeStyleFrom(kLines), at_edge, -1, -1).lines.empty());  // text at x = 0: no lines
}

TEST(SkinTreeLayout, HalfPixelsAreTruncated) {
  // The button lands on 14.5 and the line on 19.5, and both lose the half; the box comes out
  // whole, as (17 - 11) / 2 is 3.
  TreeItemFacts item = Item({50, 10, 90, 27});  // an odd row height of 17
  item.has_children = item.has_parent = true;
  TreeItemLayout got = LayoutTreeItem(TreeStyleFrom(kButtons | kLines | kCheckBoxes), item, -1, -1);
  EXPECT_EQ(got.box_y, 13);     // 10 + 3
  EXPECT_EQ(got.button_y, 14);  // 10 + 4.5
  // Ends the test here if there are no lines, since the next check reads the first one.
  ASSERT_FALSE(got.lines.empty());
  EXPECT_EQ(got.lines[0].y1, 19);  // 10 + 8.5 + 1
}

}  // namespace
}  // namespace skin::core
