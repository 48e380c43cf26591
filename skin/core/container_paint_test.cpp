// The painting helpers' and containers' pure rules against the cases their
// behaviour is fixed by.
#include <gtest/gtest.h>

#include "skin/core/control_paint_rules.hpp"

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

}  // namespace
}  // namespace skin::core
