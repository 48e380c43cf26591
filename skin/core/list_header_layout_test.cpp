#include "skin/core/list_header_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace skin::core {
namespace {

TEST(SkinHeaderLayout, DividerZonesBelongToNoItem) {
  const std::vector<HeaderItemSpan> items = {{0, 100}, {100, 180}};
  struct Case {
    int x, item;
  };
  const Case cases[] = {{4, 0},   {5, 1},   {95, 1},  {96, 0},  {97, 0},  // 3 pixels from the divider
                        {104, 0}, {105, 2}, {175, 2}, {176, 0}, {400, 0}, {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(HitTestHeaderItems(items, c.x), c.item) << c.x;
  EXPECT_EQ(HitTestHeaderItems({}, 50), 0);  // no items
}

TEST(SkinHeaderLayout, HoverRepaintsOncePerItemAndAlwaysOverDividers) {
  HeaderHover s;
  struct Step {
    int hot;
    bool pressed, repaint, hover;
    int painted;
  };
  const Step steps[] = {
      {1, false, true, true, 1},   // onto the first item
      {1, false, false, true, 1},  // within it
      {2, false, true, true, 2},   // onto the second
      {0, false, true, false, 0},  // a divider: the hover look ends
      {0, false, true, false, 0},  // and every move there repaints
      {1, true, false, true, 0},   // pressed: dragging over items does not repaint
      {1, false, true, true, 1},
  };
  for (const Step& step : steps) {
    s.pressed = step.pressed;
    EXPECT_EQ(HeaderMouseMove(s, step.hot), step.repaint) << step.hot;
    EXPECT_EQ(s.hover, step.hover) << step.hot;
    EXPECT_EQ(s.painted_hot_item, step.painted) << step.hot;
  }
  HeaderMouseLeave(s);
  EXPECT_FALSE(s.hover);
  EXPECT_EQ(s.hot_item, 0);
  EXPECT_EQ(s.painted_hot_item, 0);
}

TEST(SkinHeaderLayout, ContentStartsAtTheMarginUnlessAlignedAndFitting) {
  struct Case {
    const char* name;
    int format, width, icon, margin, text, x;
  };
  const Case cases[] = {
      {"left", 0, 100, 0, 3, 20, 3},
      {"right fits", kHeaderAlignRight, 100, 16, 3, 20, 64},
      {"right does not fit", kHeaderAlignRight, 30, 0, 3, 27, 3},
      {"centre fits, half pixel dropped", kHeaderAlignCenter, 100, 0, 3, 20, 38},
      {"centre does not fit", kHeaderAlignCenter, 40, 16, 3, 21, 3},
      {"right with an icon just fitting", kHeaderAlignRight, 40, 16, 3, 20, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(HeaderContentX(c.format, c.width, c.icon, c.margin, c.text), c.x) << c.name;
}

TEST(SkinHeaderLayout, LastColumnReachesTheListViewsEdge) {
  EXPECT_EQ(HeaderPaintWidth(true, 200, 300, 380), 180);   // extended
  EXPECT_EQ(HeaderPaintWidth(true, 200, 400, 380), 200);   // wider than the list: its own width
  EXPECT_EQ(HeaderPaintWidth(false, 200, 300, 380), 100);  // not the last, or not in a list view
  EXPECT_EQ(MeasuredTextWidth(0.0f), 1);
  EXPECT_EQ(MeasuredTextWidth(10.99f), 11);
  EXPECT_EQ(MeasuredTextWidth(10.0f), 11);
}

}  // namespace
}  // namespace skin::core
