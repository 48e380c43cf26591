// The glyph check box's rules: where the glyph strip is cut, which cells a
// check box draws in each look and animation frame, and the click
// animation's frames.
#include <gtest/gtest.h>

#include <vector>

#include "skin/core/check_box_glyphs.hpp"

namespace skin::core {
namespace {

constexpr Argb kMagenta = 0xFFFF00FFu;
constexpr Argb kClear = 0x00000000u;

std::vector<Argb> Row(int width, std::initializer_list<int> separators, Argb separator = kMagenta) {
  std::vector<Argb> row(static_cast<std::size_t>(width), 0xFF808080u);
  for (int x : separators) row[static_cast<std::size_t>(x)] = separator;
  return row;
}

TEST(CheckBoxStrip, CutsBetweenSeparatorColumns) {
  struct Case {
    const char* name;
    std::vector<Argb> row;
    std::vector<StripCell> cells;
  };
  const Case cases[] = {
      {"the glyph strip",
       Row(131, {21, 43, 65, 87, 109}),
       {{0, 21}, {22, 21}, {44, 21}, {66, 21}, {88, 21}, {110, 21}}},
      {"no separator: one cell", Row(40, {}), {{0, 40}}},
      {"separators at both edges", Row(10, {0, 9}), {{1, 8}}},
      {"two side by side give no empty cell", Row(10, {3, 4}), {{0, 3}, {5, 5}}},
      {"only separators", Row(3, {0, 1, 2}), {}},
      {"no pixels", {}, {}},
      {"a transparent separator still cuts", Row(10, {5}, 0x00FF00FFu), {{0, 5}, {6, 4}}},
      {"near magenta does not", Row(10, {5}, 0xFFFE00FFu), {{0, 10}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CutAtSeparators(c.row, kStripSeparatorColor), c.cells) << c.name;
  EXPECT_EQ(CutAtSeparators(Row(10, {5}, 0xFF00FF00u), 0x00FF00), (std::vector<StripCell>{{0, 5}, {6, 4}}))
      << "another separator colour";
  EXPECT_EQ(CutAtSeparators(std::vector<Argb>(4, kClear), kStripSeparatorColor), (std::vector<StripCell>{{0, 4}}));
}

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
  for (const Case& c : cases) {
    const ButtonLook got = DecodeButtonState(c.state, c.check);
    EXPECT_EQ(got.hover, c.look.hover) << c.state << "/" << c.check;
    EXPECT_EQ(got.pressed, c.look.pressed) << c.state << "/" << c.check;
    EXPECT_EQ(got.disabled, c.look.disabled) << c.state << "/" << c.check;
    EXPECT_EQ(got.checked, c.look.checked) << c.state << "/" << c.check;
  }
}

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

TEST(CheckBoxLook, ClickAnimationShrinksOrGrowsTheMark) {
  EXPECT_EQ(CheckBoxClickAnimation(true), (ClickAnimation{{1, 3, 4, 0}, {50, 45, 30}}));
  EXPECT_EQ(CheckBoxClickAnimation(false), (ClickAnimation{{4, 3, 1, 3}, {50, 45, 40}}));
}

}  // namespace
}  // namespace skin::core
