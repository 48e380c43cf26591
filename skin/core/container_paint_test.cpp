// The painting helpers' and containers' pure rules against the cases their
// behaviour is fixed by.
#include <gtest/gtest.h>

#include "skin/core/control_paint_rules.hpp"
#include "skin/core/tab_layout.hpp"

namespace skin::core {
namespace {

TEST(ControlPaintRules, ChildRectangleIsCutAtOriginAndLimits) {
  const ChildLimits none{}, container{true, 100, 50}, zero{true, 0, 0};
  struct Case {
    EdgeRect child;
    ChildLimits limits;
    EdgeRect left_out;
  } cases[] = {
      {{10, 10, 40, 30}, none, {10, 10, 40, 30}},                    // not a skinned control: only the origin cuts
      {{-5, -8, 40, 30}, none, {0, 0, 40, 30}},                      // partly left of and above the origin
      {{10, 10, 40, 30}, container, {10, 10, 40, 30}},               // inside the container's client area
      {{80, 40, 140, 90}, container, {80, 40, 100, 50}},             // reaches past the client right and bottom
      {{120, 60, 140, 90}, container, {120, 60, 120, 60}},           // wholly outside: empty, not inverted
      {{10, 10, 40, 30}, zero, {10, 10, 10, 10}},                    // a skinned non-container: every child collapses
      {{-20, -20, -5, -5}, none, {0, 0, 0, 0}},                      // wholly above-left of the origin
      {{0, 0, 0, 0}, container, {0, 0, 0, 0}},                       // an embedded skinned window's empty rectangle
      {{-10, 5, 300, 200}, ChildLimits{true, -3, 7}, {0, 5, 0, 7}},  // a panel's negative painted width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampChildRect(c.child, c.limits), c.left_out)
        << c.child.left << "," << c.child.top << "," << c.child.right << "," << c.child.bottom;
  }
}

TEST(ControlPaintRules, TransparentChildIsLeftInOnlyWhileControlsAreOpaque) {
  EXPECT_TRUE(ExcludesChild(false, false));
  EXPECT_TRUE(ExcludesChild(false, true));
  EXPECT_FALSE(ExcludesChild(true, false));
  EXPECT_TRUE(ExcludesChild(true, true));
}

TEST(ControlPaintRules, ClientAreaIsCentredAfterTheScrollBars) {
  struct Case {
    int window_width, window_height, client_width, client_height;
    bool vertical, horizontal;
    EdgeRect client;
  } cases[] = {
      {100, 50, 96, 46, false, false, {2, 2, 98, 48}},    // a 2-pixel border all round
      {100, 50, 79, 46, true, false, {2, 2, 81, 48}},     // a vertical bar takes 17 on the right
      {100, 50, 96, 29, false, true, {2, 2, 98, 31}},     // a horizontal bar takes 17 at the bottom
      {100, 50, 79, 29, true, true, {2, 2, 81, 31}},      // both bars
      {101, 51, 96, 46, false, false, {2, 2, 98, 48}},    // an odd remainder rounds down
      {100, 50, 100, 50, false, false, {0, 0, 100, 50}},  // no border
      {100, 50, 90, 46, true, false, {-4, 2, 86, 48}},    // the style names a bar the window lacks
      {10, 10, 0, 0, false, false, {5, 5, 5, 5}},         // an empty client area
      {10, 10, 0, 0, true, true, {-4, -4, -4, -4}},       // odd and negative halves round down, not to zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        ClientRectInWindow(c.window_width, c.window_height, c.client_width, c.client_height, c.vertical, c.horizontal),
        c.client)
        << c.window_width << "x" << c.window_height << " " << c.client_width << "x" << c.client_height;
  }
}

TEST(ControlPaintRules, TintIsTheControlsColourOrWhiteAtTheControlAlpha) {
  struct Case {
    ColorRef color;
    int alpha, control_alpha;
    Argb tint;
  } cases[] = {
      {0, 0, 0, 0x00FFFFFFu},             // neither property, as every window set-up: invisible white
      {0, 0, 160, 0xA0FFFFFFu},           // neither property, the start-up control alpha
      {0, 90, 160, 0x5A000000u},          // a black colour with an alpha is black, not the default
      {0x0000FF, 0, 160, 0x00FF0000u},    // a colour without alpha stays the control's: invisible
      {0x332211, 0x180, 0, 0x80112233u},  // only the alpha's low byte counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControlTint(c.color, c.alpha, c.control_alpha), c.tint) << std::hex << c.color << " " << c.alpha;
  }
}

TEST(ControlPaintRules, PanelSizeUnpacksAsSignedHalves) {
  struct Case {
    std::uint32_t packed;
    int right, bottom;
  } cases[] = {
      {PackPanelSize(300, 200), 300, 200},         {0, 0, 0}, {PackPanelSize(-1, 5), -1, 5}, {0x8000FFFFu, -1, -32768},
      {PackPanelSize(32767, 32767), 32767, 32767},
  };
  for (const Case& c : cases) {
    const ChildLimits limits = PanelLimits(c.packed);
    EXPECT_TRUE(limits.set);
    EXPECT_EQ(limits.right, c.right) << std::hex << c.packed;
    EXPECT_EQ(limits.bottom, c.bottom) << std::hex << c.packed;
  }
}

TEST(TabLayout, SideFollowsTheStyleBitsInTheirOrder) {
  struct Case {
    unsigned style;
    TabSide side;
  } cases[] = {
      {0, TabSide::kTop},
      {0x2, TabSide::kBottom},               // TCS_BOTTOM
      {0x80, TabSide::kLeft},                // TCS_VERTICAL
      {0x82, TabSide::kRight},               // TCS_VERTICAL | TCS_RIGHT
      {0x200 | 0x100, TabSide::kTop},        // multi-line, fixed width: no side bits
      {0x50000000 | 0x82, TabSide::kRight},  // window style bits do not matter
  };
  for (const Case& c : cases) EXPECT_EQ(TabSideOf(c.style), c.side) << std::hex << c.style;
}

TEST(TabLayout, PageIsTheClientAreaLessTheRowsOfTabs) {
  // A 200 x 150 client area, tabs 50 wide and 20 high.
  struct Case {
    TabSide side;
    int rows;
    EdgeRect page;
  } cases[] = {
      {TabSide::kTop, 1, {0, 21, 200, 150}},
      {TabSide::kTop, 2, {0, 41, 200, 150}},  // 2 * 20 + 1
      {TabSide::kBottom, 1, {0, 0, 200, 129}},
      {TabSide::kLeft, 1, {51, 0, 200, 150}},
      {TabSide::kRight, 2, {0, 0, 99, 150}},  // 200 - 2 * 50 - 1
      {TabSide::kTop, 0, {0, 1, 200, 150}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TabPageRect(c.side, 200, 150, c.rows, 50, 20), c.page) << static_cast<int>(c.side) << " " << c.rows;
  }
}

TEST(TabLayout, PageFrameAndJoinBandFollowTheSelectedTab) {
  const EdgeRect none{};
  struct Case {
    const char* what;
    TabSide side;
    EdgeRect selected;
    int rows;
    EdgeRect page, join;
  } cases[] = {
      {"top", TabSide::kTop, {2, 2, 60, 22}, 1, {0, 21, 200, 150}, {3, 21, 59, 24}},
      {"top, two rows", TabSide::kTop, {2, 22, 60, 42}, 2, {0, 41, 200, 150}, {3, 41, 59, 44}},
      {"bottom: a 2-pixel band", TabSide::kBottom, {2, 128, 60, 148}, 1, {0, 0, 200, 129}, {3, 127, 59, 129}},
      {"left", TabSide::kLeft, {2, 2, 40, 22}, 1, {39, 0, 200, 150}, {39, 3, 42, 21}},
      {"right", TabSide::kRight, {160, 2, 198, 22}, 1, {0, 0, 161, 150}, {159, 3, 162, 21}},
      {"right, three rows", TabSide::kRight, {160, 2, 180, 22}, 3, {0, 0, 139, 150}, {159, 3, 162, 21}},
      {"top, no selection", TabSide::kTop, none, 1, {0, 1, 200, 150}, {1, -1, -1, 2}},
      {"bottom, no selection", TabSide::kBottom, none, 1, {0, 0, 200, 149}, {1, -1, -1, 1}},
      {"left, no selection", TabSide::kLeft, none, 1, {1, 0, 200, 150}, {-1, 1, 2, -1}},
      {"right, no selection", TabSide::kRight, none, 1, {0, 0, 199, 150}, {-1, 1, 2, -1}},
      {"empty control", TabSide::kTop, none, 0, {0, 1, 200, 150}, {1, -1, -1, 2}},
  };
  for (const Case& c : cases) {
    const TabPageLayout layout = LayOutTabPage(c.side, 200, 150, c.selected, c.rows);
    EXPECT_EQ(layout.page, c.page) << c.what;
    EXPECT_EQ(layout.join, c.join) << c.what;
  }
  // Without a selection the band has nothing to cover.
  for (TabSide side : {TabSide::kTop, TabSide::kLeft, TabSide::kRight, TabSide::kBottom}) {
    const EdgeRect j = LayOutTabPage(side, 200, 150, none, 1).join;
    EXPECT_TRUE(j.right <= j.left || j.bottom <= j.top) << static_cast<int>(side);
  }
}

TEST(TabLayout, FramesAreTwoRoundedRectanglesOnePixelApart) {
  struct Case {
    const char* what;
    TabPageFrame frame;
    FrameRect outer, inner;
  } cases[] = {
      {"page", TabPageFrameOf({0, 21, 200, 150}), {0, 21, 199, 128, 5}, {1, 22, 197, 126, 5}},
      {"left page", TabPageFrameOf({39, 0, 200, 150}), {39, 0, 160, 149, 5}, {40, 1, 158, 147, 5}},
      {"group box: below the caption's middle", GroupBoxFrameOf(180, 100), {0, 5, 179, 94, 5}, {1, 6, 177, 92, 3}},
      {"framed panel", PanelFrameOf(180, 100), {0, 0, 179, 99, 5}, {1, 1, 177, 97, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.frame.outer, c.outer) << c.what;
    EXPECT_EQ(c.frame.inner, c.inner) << c.what;
  }
}

TEST(TabLayout, TabOutlinesAndGradientsDependOnTheSide) {
  const EdgeRect item{10, 2, 70, 22};  // 60 x 20
  struct Case {
    TabSide side;
    TabShape outline, inner;
    graphics::GfxPointF from, to, selected_from, selected_to;
    bool outer_first;
  } cases[] = {
      {TabSide::kTop, {10, 2, 59, 19, 5}, {11, 3, 57, 19, 3}, {10, 2}, {10, 22}, {10, 2}, {10, 22}, true},
      {TabSide::kLeft, {10, 2, 59, 19, 5}, {11, 3, 59, 17, 3}, {10, 2}, {70, 2}, {10, 2}, {70, 2}, true},
      {TabSide::kBottom, {10, 2, 59, 19, 5}, {11, 3, 57, 17, 3}, {10, 2}, {10, 22}, {10, 2}, {10, 22}, false},
      {TabSide::kRight, {11, 2, 60, 19, 5}, {11, 3, 57, 17, 3}, {11, 2}, {69, 2}, {10, 2}, {70, 2}, false},
  };
  for (const Case& c : cases) {
    const int side = static_cast<int>(c.side);
    EXPECT_EQ(TabOutline(c.side, item), c.outline) << side;
    EXPECT_EQ(TabInnerOutline(c.side, item), c.inner) << side;
    const TabGradient plain = TabFillGradient(c.side, item, false), selected = TabFillGradient(c.side, item, true);
    EXPECT_EQ(plain.from.x, c.from.x) << side;
    EXPECT_EQ(plain.from.y, c.from.y) << side;
    EXPECT_EQ(plain.to.x, c.to.x) << side;
    EXPECT_EQ(plain.to.y, c.to.y) << side;
    EXPECT_EQ(selected.from.x, c.selected_from.x) << side;
    EXPECT_EQ(selected.to.x, c.selected_to.x) << side;
    EXPECT_EQ(selected.to.y, c.selected_to.y) << side;
    EXPECT_EQ(plain.outer_first, c.outer_first) << side;
    EXPECT_EQ(selected.outer_first, c.outer_first) << side;
  }
  const graphics::GfxRectF text = TabTextRect(item);
  EXPECT_EQ(text.x, 10);
  EXPECT_EQ(text.y, 5);
  EXPECT_EQ(text.width, 60);
  EXPECT_EQ(text.height, 18);
}

TEST(TabLayout, GroupBoxCaptionIsRightAlignedUnlessTheStyleSaysOtherwise) {
  struct Case {
    unsigned style;
    int width, text_width, x;
  } cases[] = {
      {0, 200, 50, 140},           // no alignment bits: right-aligned
      {0x100, 200, 50, 10},        // BS_LEFT
      {0x200, 200, 50, 140},       // BS_RIGHT
      {0x300, 200, 50, 75},        // BS_CENTER
      {0x300, 201, 50, 75},        // odd halves truncate
      {0x300, 40, 51, -5},         // a caption wider than the box, centred, truncates toward zero
      {0x7 | 0x100, 200, 50, 10},  // BS_GROUPBOX with BS_LEFT
      {0, 30, 50, -30},            // a caption wider than the box starts left of it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupBoxCaptionX(c.style, c.width, c.text_width), c.x)
        << std::hex << c.style << std::dec << " " << c.width;
  }
}

}  // namespace
}  // namespace skin::core
