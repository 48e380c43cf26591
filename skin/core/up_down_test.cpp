// The skinned up-down control's geometry and looks against the cases that
// fix them: which half the mouse is over, the buttons of both orientations
// and the active look that needs the mouse over the control.
#include <gtest/gtest.h>

#include "skin/core/up_down_layout.hpp"

namespace skin::core {
namespace {

TEST(UpDown, HitTestSplitsPastTheMiddle) {
  struct Case {
    bool horizontal;
    int w, h, x, y;
    UpDownButton button;
  };
  const Case cases[] = {
      {false, 20, 21, 5, 10, UpDownButton::kFirst},  // 21 high: the middle row is still the first's
      {false, 20, 21, 5, 11, UpDownButton::kSecond},
      {false, 20, 21, 30, 0, UpDownButton::kFirst},  // x never counts upright
      {false, 20, 40, 5, -3, UpDownButton::kFirst},
      {true, 40, 20, 20, 19, UpDownButton::kFirst},
      {true, 40, 20, 21, 0, UpDownButton::kSecond},
      {true, 41, 20, 20, 0, UpDownButton::kFirst},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitTestUpDownButton(c.horizontal, c.w, c.h, c.x, c.y), c.button)
        << c.w << "x" << c.h << " " << c.x << "," << c.y;
}

TEST(UpDown, ButtonsOfBothOrientations) {
  const UpDownShapes v = LayOutUpDown(false, 20, 21, 14, 14);
  EXPECT_EQ(v.body, (RectF{0, 0, 19, 20}));
  EXPECT_EQ(v.first.shape, (RectF{0, 0, 19, 9}));  // buttons 10 high at y 0 and 10
  EXPECT_EQ(v.second.shape, (RectF{0, 10, 19, 9}));
  EXPECT_FLOAT_EQ(v.first.to.y, 9);
  EXPECT_FLOAT_EQ(v.second.from.y, 10);
  EXPECT_FLOAT_EQ(v.second.to.y, 21);
  EXPECT_FLOAT_EQ(v.first.glyph.x, 3);
  EXPECT_FLOAT_EQ(v.first.glyph.y, -2);  // a glyph taller than its button is not moved in
  EXPECT_FLOAT_EQ(v.second.glyph.y, 8);

  const UpDownShapes h = LayOutUpDown(true, 41, 20, 14, 14);
  EXPECT_EQ(h.first.shape, (RectF{0, 0, 19, 19}));
  EXPECT_EQ(h.second.shape, (RectF{20, 0, 19, 19}));
  EXPECT_FLOAT_EQ(h.first.to.x, 19);
  EXPECT_FLOAT_EQ(h.second.from.x, 19);
  EXPECT_FLOAT_EQ(h.second.to.x, 41);
  EXPECT_FLOAT_EQ(h.second.glyph.x, 23);
  EXPECT_FLOAT_EQ(h.first.glyph.y, 3);
}

TEST(UpDown, ActiveLookNeedsTheMouseOverTheButton) {
  constexpr ColorRef accent = 0xDDCA22;
  const UpDownButtonLook hot{ColorRefToArgb(accent, 200), ColorRefToArgb(0xFFFFFF, 100), ColorRefToArgb(accent, 150)};
  const UpDownButtonLook pressed{ColorRefToArgb(accent, 200), ColorRefToArgb(accent, 100),
                                 ColorRefToArgb(0xFFFFFF, 150)};
  const UpDownButtonLook idle{ColorRefToArgb(0, 100), ColorRefToArgb(0xFFFFFF, 20), ColorRefToArgb(accent, 100)};
  const UpDownButtonLook idle_upper{ColorRefToArgb(0, 100), ColorRefToArgb(0xFFFFFF, 60), ColorRefToArgb(accent, 100)};
  using B = UpDownButton;
  struct Case {
    const char* name;
    B button;
    bool horizontal, hover, pressed;
    B hot;
    UpDownButtonLook look;
  };
  const Case cases[] = {
      {"hot", B::kSecond, false, true, false, B::kSecond, hot},
      {"pressed", B::kSecond, false, true, true, B::kSecond, pressed},
      {"the other button", B::kFirst, false, true, true, B::kSecond, idle_upper},
      {"pressed after the mouse left", B::kSecond, false, false, true, B::kSecond, idle},
      {"idle upper", B::kFirst, false, false, false, B::kFirst, idle_upper},
      {"idle left starts fainter", B::kFirst, true, false, false, B::kFirst, idle},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookOfUpDownButton(c.button, c.horizontal, c.hover, c.pressed, c.hot, accent), c.look) << c.name;
}

}  // namespace
}  // namespace skin::core
