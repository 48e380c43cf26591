// The glyph check box's rules: which cells a check box draws in each look
// and animation frame, and the click animation's frames.
#include <gtest/gtest.h>

#include <vector>

#include "skin/core/radio_check.hpp"

namespace skin::core {
namespace {

// Checks how a state word and a check value become a ButtonLook. In these cases bit 64 gives
// hover, bit 1 gives pressed only together with 64, and bit 4 gives disabled and suppresses both.
// The check value is independent of the state word: 1 is checked, while 0 and 2 are not.
TEST(CheckBoxLook, StateWordAndCheckStateDecode) {
  struct Case {
    unsigned state;
    int check;
    ButtonLook look;
  };
  const Case cases[] = {
      {0, 0, {}},
      {64, 0, {.hover = true}},
      {64 | 1, 1, {.hover = true, .pressed = true, .checked = true}},
      {1, 0, {}},                                            // pressed needs hover
      {4 | 64 | 1, 1, {.disabled = true, .checked = true}},  // disabled: neither hover nor pressed
      {16, 0, {}},                                           // focus is ignored
      {0, 2, {}},                                            // indeterminate draws unchecked
  };
  // Fields are compared one at a time, so a failure shows which flag is wrong and for which state
  // and check value.
  for (const Case& c : cases) {
    const ButtonLook got = DecodeButtonState(c.state, c.check);
    EXPECT_EQ(got.hover, c.look.hover) << c.state << "/" << c.check;
    EXPECT_EQ(got.pressed, c.look.pressed) << c.state << "/" << c.check;
    EXPECT_EQ(got.disabled, c.look.disabled) << c.state << "/" << c.check;
    EXPECT_EQ(got.checked, c.look.checked) << c.state << "/" << c.check;
  }
}

// Covers resting looks first, then animation frames. At rest the box follows disabled or hover and
// the mark follows checked; pressed changes nothing, so the pressed case expects the hover box. In
// a frame the box is kGlyphBox even under the mouse, and checked matters only for the scale of
// frame 4.
TEST(CheckBoxLook, CellsForEachLookAndFrame) {
  struct Case {
    const char* name;
    ButtonLook look;
    CheckBoxFrame frame;
    CheckBoxPlan plan;
  };
  const Case cases[] = {
      {"plain", {}, {}, {kGlyphBox, kGlyphNone, 1}},
      {"checked", {.checked = true}, {}, {kGlyphBox, kGlyphMark, 1}},
      {"hover", {.hover = true}, {}, {kGlyphHoverBox, kGlyphNone, 1}},
      {"checked under the mouse", {.hover = true, .checked = true}, {}, {kGlyphHoverBox, kGlyphMark, 1}},
      {"pressed draws the plain box", {.hover = true, .pressed = true}, {}, {kGlyphHoverBox, kGlyphNone, 1}},
      {"disabled", {.disabled = true}, {}, {kGlyphDisabledBox, kGlyphNone, 1}},
      {"disabled and checked", {.disabled = true, .checked = true}, {}, {kGlyphDisabledBox, kGlyphMark, 1}},
      {"frame 0: the empty box", {.checked = true}, {true, 0}, {kGlyphBox, kGlyphNone, 1}},
      {"frame 1: the large mark", {}, {true, 1}, {kGlyphBox, kGlyphLargeMark, 1}},
      {"frame 3", {.hover = true}, {true, 3}, {kGlyphBox, kGlyphMark, 1}},
      {"frame 4 unchecked: half size", {}, {true, 4}, {kGlyphBox, kGlyphSmallMark, 0.5f}},
      {"frame 4 checked: 0.6", {.checked = true}, {true, 4}, {kGlyphBox, kGlyphSmallMark, 0.6f}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlanCheckBox(c.look, c.frame), c.plan) << c.name;
}

// The argument is the check before the click. A checked box goes from the large mark through 3 and
// 4 to 0, no mark; an unchecked one goes 4, 3, 1 and back to 3, the mark a checked box shows at
// rest. So each sequence ends on the resting picture of the state the click leads to.
TEST(CheckBoxLook, ClickAnimationShrinksOrGrowsTheMark) {
  EXPECT_EQ(CheckBoxClickAnimation(true), (ClickAnimation{{1, 3, 4, 0}, {50, 45, 30}}));
  EXPECT_EQ(CheckBoxClickAnimation(false), (ClickAnimation{{4, 3, 1, 3}, {50, 45, 40}}));
}

}  // namespace
}  // namespace skin::core
