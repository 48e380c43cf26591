/*
 * Pins the window-free list control rules with fixed inputs: which styles are skinned, which
 * border bits are stripped, the border colour, and the paint and erase choices. The rules under
 * test keep no state, so the tests can run in any order. The two larger tests walk a table of
 * cases, and since EXPECT checks do not stop a test, one failing row leaves the others checked.
 */
#include "skin/core/list_control_rules.hpp"

#include <gtest/gtest.h>

namespace skin::core {
namespace {

TEST(SkinListRules, WhichControlsAreTakenOver) {
  EXPECT_TRUE(SkinsListViewStyle(0x0001));   // report view
  EXPECT_FALSE(SkinsListViewStyle(0x0011));  // sorted ascending: plain
  EXPECT_TRUE(SkinsListViewStyle(0x0020));   // sorted descending is skinned
  EXPECT_FALSE(SkinsComboListStyle(0x0010));
  EXPECT_TRUE(SkinsComboListStyle(0x0020));  // variable heights are taken
  EXPECT_TRUE(IsOwnerDrawnListBoxStyle(0x10));
  EXPECT_TRUE(IsOwnerDrawnListBoxStyle(0x20));
  // None of these bits lies in the mask 0x30, so other list box styles do not count as owner
  // drawing.
  EXPECT_FALSE(IsOwnerDrawnListBoxStyle(0x01 | 0x02 | 0x200000));
}

TEST(SkinListRules, DropDownListLosesItsFrames) {
  struct Case {
    std::uint32_t style, ex;
    ListBorderStyles out;
  };
  // In the first row 0x50800000 loses 0x800000, and 0x301 loses 0x100, 0x200 and 0x1. The last
  // row's 0x88 shares no bit with those edges, so it must come back whole.
  const Case cases[] = {
      {0x50800000, 0x00000301, {0x50000000, 0x00000000, true}},   // border and all three edges
      {0x50000000, 0x00000200, {0x50000000, 0x00000000, false}},  // no border: the style stays unwritten
      {0x50000000, 0x00000088, {0x50000000, 0x00000088, false}},  // other extended bits kept
  };
  for (const Case& c : cases) {
    ListBorderStyles got = StripListBorderStyles(c.style, c.ex);
    EXPECT_EQ(got.style, c.out.style) << std::hex << c.style;
    EXPECT_EQ(got.ex_style, c.out.ex_style) << std::hex << c.ex;
    EXPECT_EQ(got.write_style, c.out.write_style) << std::hex << c.style;
  }
}

TEST(SkinListRules, BorderPenFollowsHoverAndFocus) {
  const ColorRef accent = 0xDDCA22;
  EXPECT_EQ(ListBorderArgb(false, false, accent), 0x5A000000u);
  // A ColorRef holds blue, green and red from the high byte down, so 0xDDCA22 turns into 22CADD
  // behind the alpha 200, which is 0xC8; the plain pen's 90 is 0x5A.
  EXPECT_EQ(ListBorderArgb(true, false, accent), 0xC822CADDu);
  EXPECT_EQ(ListBorderArgb(false, true, accent), 0xC822CADDu);
}

TEST(SkinListRules, PaintChoiceByKindAndState) {
  struct Case {
    const char* name;
    ListPaintInput in;
    ListPaint paint;
    bool needs_after;
  };
  // Fields a row leaves out keep their defaults, so needs_repaint is true unless the row clears
  // it. Only the first three rows do, to reach the composite copy or to show what overrides it.
  const Case cases[] = {
      {"unchanged list copies its picture back",
       {.kind = ListKind::kListBox, .transparent = true, .needs_repaint = false},
       ListPaint::kFromComposite,
       false},
      {"a moving window paints in full",
       {.kind = ListKind::kListBox, .transparent = true, .needs_repaint = false, .window_moving = true},
       ListPaint::kIntoMemory,
       false},
      {"a hovering mouse paints in full",
       {.kind = ListKind::kListView, .transparent = true, .needs_repaint = false, .mouse_hovering = true},
       ListPaint::kIntoMemory,
       false},
      {"tree drawn by the skin every time",
       {.kind = ListKind::kTreeView, .transparent = true},
       ListPaint::kTreePainter,
       true},
      {"tree without transparency paints itself", {.kind = ListKind::kTreeView}, ListPaint::kOwn, true},
      {"owner-drawn list box paints itself",
       {.kind = ListKind::kListBox, .owner_drawn = true, .transparent = true},
       ListPaint::kOwn,
       true},
      {"list view waits for the composition",
       {.kind = ListKind::kListView, .transparent = true, .list_views_stale = true},
       ListPaint::kValidateOnly,
       true},
      {"stale flag is for list views only",
       {.kind = ListKind::kListBox, .transparent = true, .list_views_stale = true},
       ListPaint::kIntoMemory,
       false},
      {"drop-down list", {.kind = ListKind::kComboList, .transparent = true}, ListPaint::kIntoMemory, false},
      {"date picker", {.kind = ListKind::kDateTime, .transparent = true}, ListPaint::kIntoMemory, false},
      {"address control", {.kind = ListKind::kIpAddress, .transparent = true}, ListPaint::kIntoMemory, false},
      {"without transparency", {.kind = ListKind::kListBox}, ListPaint::kOwn, true},
  };
  for (const Case& c : cases) {
    ListPaintChoice got = ChooseListPaint(c.in);
    EXPECT_EQ(got.paint, c.paint) << c.name;
    EXPECT_EQ(got.needs_repaint, c.needs_after) << c.name;
  }
  // Both conditions are needed: owner drawing cancels the transparent erase, and so does a module
  // without transparency.
  EXPECT_TRUE(ListErasesTransparent(true, false));
  EXPECT_FALSE(ListErasesTransparent(true, true));
  EXPECT_FALSE(ListErasesTransparent(false, false));
}

}  // namespace
}  // namespace skin::core
