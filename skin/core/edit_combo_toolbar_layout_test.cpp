// The rules of skinned edit boxes, combo boxes and toolbar buttons against
// the cases that fix their behaviour.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/gbk_print.hpp"
#include "skin/core/combo_layout.hpp"
#include "skin/core/edit_layout.hpp"
#include "skin/core/hover.hpp"
#include "skin/core/toolbar_layout.hpp"

namespace skin::core {
namespace {

constexpr ColorRef kAccent = 0xDDCA22;

TEST(EditLayout, BorderKindFromStyles) {
  struct Case {
    std::uint32_t style, ex_style;
    EditBorderKind kind;
  } cases[] = {
      {0, 0, EditBorderKind::kNone},
      {0x00800000, 0, EditBorderKind::kPlain},
      {0x00800000, 0x200, EditBorderKind::kPlain},  // a plain border wins over an edge
      {0, 0x200, EditBorderKind::kEdge},            // WS_EX_CLIENTEDGE
      {0, 0x100, EditBorderKind::kEdge},            // WS_EX_WINDOWEDGE
      {0, 0x1, EditBorderKind::kEdge},              // WS_EX_DLGMODALFRAME
      {0x00400000, 0x20, EditBorderKind::kNone},    // WS_DLGFRAME and WS_EX_TRANSPARENT are no border here
  };
  for (const Case& c : cases) EXPECT_EQ(EditBorderKindOf(c.style, c.ex_style), c.kind) << c.style << " " << c.ex_style;
}

TEST(EditLayout, FrameColourPrefersCustomThenOwnThenTransparentWhite) {
  struct Case {
    FrameColourProperties p;
    int default_alpha;
    Argb expected;
  } cases[] = {
      {{}, 0, 0x00FFFFFFu},                                // the window set-ups' alpha 0: an invisible wash
      {{}, 160, 0xA0FFFFFFu},                              // the start-up alpha
      {{0, 0, 0, 0, 40}, 160, 0x28000000u},                // black with an alpha is a black tint
      {{0, 0, 0, 0x0000FF, 0}, 160, 0x00FF0000u},          // a colour without alpha stays invisible
      {{1, 0x00FF00, 90, 0x0000FF, 200}, 0, 0x5A00FF00u},  // the custom colour wins
      {{2, 0x00FF00, 90, 0x0000FF, 200}, 0, 0xC8FF0000u},  // only a custom flag of 1 counts
      {{0, 0, 0, 0x123456, 0x1FF}, 0, 0xFF563412u},        // an alpha keeps its low byte
  };
  for (const Case& c : cases) EXPECT_EQ(ControlFrameArgb(c.p, c.default_alpha), c.expected) << std::hex << c.expected;
}

TEST(EditLayout, BorderLinesByKindFocusAndHover) {
  const RectF outer{0, 0, 99, 23}, inner{1, 1, 97, 21};
  const BorderLine idle{outer, 0x50000000u}, focus{outer, ColorRefToArgb(kAccent, 180)};
  const std::vector<BorderLine> hover = {
      {outer, 0x3CFFFFFFu}, {outer, ColorRefToArgb(kAccent, 90)}, {inner, ColorRefToArgb(kAccent, 180)}};
  struct Case {
    EditBorderKind kind;
    bool focused, hovered;
    std::vector<BorderLine> expected;
  } cases[] = {
      {EditBorderKind::kNone, true, true, {}},       {EditBorderKind::kEdge, false, false, {idle}},
      {EditBorderKind::kEdge, true, false, {focus}}, {EditBorderKind::kEdge, false, true, hover},
      {EditBorderKind::kEdge, true, true, hover},     // hover wins over focus
      {EditBorderKind::kPlain, false, true, {idle}},  // a plain border never shows the hover look
      {EditBorderKind::kPlain, true, true, {focus}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditBorderLines(c.kind, c.focused, c.hovered, 100, 24, kAccent), c.expected)
        << static_cast<int>(c.kind) << c.focused << c.hovered;
  }
}

TEST(HoverMarks, EditsAndCombosRepaintOncePerEntry) {
  const std::uintptr_t parent = 7, other_parent = 8;
  const HoverMarks edit_painted{3, 3, HoverFamily::kEdits, parent};
  EXPECT_FALSE(EditNeedsHoverPaint(edit_painted, 3, parent));       // moving within the edit
  EXPECT_TRUE(EditNeedsHoverPaint(edit_painted, 4, parent));        // another edit
  EXPECT_TRUE(EditNeedsHoverPaint(edit_painted, 3, other_parent));  // same index, another parent
  const HoverMarks combo_painted{3, 3, HoverFamily::kCombos, parent};
  EXPECT_TRUE(EditNeedsHoverPaint(combo_painted, 3, parent));  // from a combo with the same index onto the edit
  EXPECT_TRUE(EditNeedsHoverPaint({3, 0, HoverFamily::kEdits, parent}, 3, parent));  // after a leave
  EXPECT_FALSE(ComboNeedsHoverPaint(combo_painted, 3));
  EXPECT_TRUE(ComboNeedsHoverPaint(edit_painted, 3));
  EXPECT_TRUE(ComboNeedsHoverPaint({2, 0, HoverFamily::kCombos, 0}, 2));
  EXPECT_FALSE(ComboNeedsHoverPaint({0, 1, HoverFamily::kEdits, 0}, 0));  // an unregistered combo never paints
}

TEST(HoverMarks, TrackbarsAndUpDownsRepaintWhenTheMouseComesToAnotherControl) {
  struct Case {
    const char* what;
    HoverMarks marks;
    int index;
    HoverFamily family;
    bool repaint;
  } cases[] = {
      {"moving within the trackbar", {2, 2, HoverFamily::kTrackbars, 0}, 2, HoverFamily::kTrackbars, false},
      {"another trackbar", {2, 2, HoverFamily::kTrackbars, 0}, 3, HoverFamily::kTrackbars, true},
      {"an up-down of the same index", {2, 2, HoverFamily::kTrackbars, 0}, 2, HoverFamily::kUpDowns, true},
      {"after a leave", {2, 0, HoverFamily::kUpDowns, 0}, 2, HoverFamily::kUpDowns, true},
      {"moving within the up-down", {1, 1, HoverFamily::kUpDowns, 0}, 1, HoverFamily::kUpDowns, false},
  };
  for (const Case& c : cases) EXPECT_EQ(NeedsHoverPaint(c.marks, c.index, c.family), c.repaint) << c.what;
  HoverMarks marks{5, 0, HoverFamily::kEdits, 9};
  MarkHoverPainted(marks, 2, HoverFamily::kUpDowns);
  EXPECT_FALSE(NeedsHoverPaint(marks, 2, HoverFamily::kUpDowns));
  EXPECT_EQ(marks.hover_index, 2);
}

TEST(ComboLayout, StylesBorderAndButtonLooks) {
  struct Case {
    std::uint32_t style;
    bool keys_all, button, text;
  } styles[] = {{1, true, false, false}, {2, false, true, false}, {3, true, true, true}, {0x242, false, true, false}};
  for (const Case& c : styles) {
    EXPECT_EQ(ComboKeysOutAllChildren(c.style), c.keys_all) << c.style;
    EXPECT_EQ(ComboHasDropButton(c.style), c.button) << c.style;
    EXPECT_EQ(ComboDrawsItsText(c.style), c.text) << c.style;
  }
  EXPECT_EQ(ComboBorderArgb(false, false, kAccent), 0x50000000u);
  EXPECT_EQ(ComboBorderArgb(true, false, kAccent), 0xC822CADDu);
  EXPECT_EQ(ComboBorderArgb(false, true, kAccent), 0xC822CADDu);
  EXPECT_EQ(ComboButtonLookOf(false, kAccent), (ComboButtonLook{0x23000000u, 0x1EFFFFFFu, 0x3CFFFFFFu}));
  EXPECT_EQ(ComboButtonLookOf(true, kAccent), (ComboButtonLook{0xC822CADDu, 0x64FFFFFFu, 0x6422CADDu}));
}

TEST(ComboLayout, ArrowTextListAndSeparatorPlaces) {
  EXPECT_EQ(ComboArrowRect({80, 2, 17, 20}, 14, 14), (RectF{81.5f, 5, 14, 14}));  // halves kept
  EXPECT_EQ(ComboArrowRect({80, 2, 18, 18}, 14, 14), (RectF{82, 4, 14, 14}));
  EXPECT_EQ(ComboTextLayout(100, 24), (RectF{2, 6, 83, 20}));  // centred for a 12-pixel font
  EXPECT_EQ(ComboTextLayout(100, 21), (RectF{2, 4.5f, 83, 17}));
  const EdgeRect list{3, 24, 97, 120};
  EXPECT_EQ(ComboListKeyArea(list), (EdgeRect{5, 26, 95, 118}));
  EXPECT_EQ(ComboListSeparator(list), (LineF{0, 23, 96, 23}));
  // A drop-down list has no list child: its empty rectangle puts the line above the picture.
  EXPECT_EQ(ComboListSeparator({}), (LineF{0, -1, 2, -1}));
}

TEST(ComboLayout, ChevronIsTwoPixelsThickAndFiveRowsHigh) {
  const ComboArrowPixels& p = ComboDropArrowPixels();
  const Argb ink = 0xFF98C1D6u;
  std::vector<int> ink_rows;
  for (int y = 0; y < kComboArrowSize; ++y) {
    int count = 0;
    for (int x = 0; x < kComboArrowSize; ++x) {
      const Argb a = p[y * kComboArrowSize + x];
      EXPECT_TRUE(a == 0 || a == ink) << x << "," << y;  // transparent ground, one ink
      if (a == ink) {
        ++count;
        EXPECT_EQ(p[y * kComboArrowSize + (kComboArrowSize - 1 - x)], ink) << x << "," << y;  // symmetric
      }
    }
    if (count == 0) continue;
    ink_rows.push_back(y);
    EXPECT_EQ(count, y == ink_rows.front() + 4 ? 2 : 4) << y;  // two arms, meeting in the last row
  }
  EXPECT_EQ(ink_rows, (std::vector<int>{4, 5, 6, 7, 8}));
}

TEST(ToolbarLayout, FillPressedBeforeCheckedBeforeHot) {
  struct Case {
    std::uint8_t state;
    bool hot;
    ToolbarFill fill;
  } cases[] = {
      {kToolbarEnabled, false, ToolbarFill::kNone},
      {kToolbarEnabled, true, ToolbarFill::kHot},
      {kToolbarEnabled | kToolbarChecked, true, ToolbarFill::kChecked},  // a hot, checked button is checked
      {kToolbarEnabled | kToolbarChecked | kToolbarPressed, true, ToolbarFill::kPressed},
      {kToolbarPressed, false, ToolbarFill::kPressed},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolbarFillOf(c.state, c.hot), c.fill) << int{c.state} << c.hot;
}

TEST(ToolbarLayout, IconPlaceAndGreyingByStyle) {
  const Rect b{30, 2, 40, 36};
  constexpr std::uint8_t kEnabled = kToolbarEnabled, kWrap = 0x20;
  struct Case {
    std::uint8_t style, state;
    bool list;
    std::optional<ToolbarIconPlace> place;
  } cases[] = {
      {0, kEnabled, false, ToolbarIconPlace{42, 4, false}},  // centred above the caption
      {2, 0, false, ToolbarIconPlace{42, 4, true}},          // a disabled check button is greyed
      {6, kEnabled | kToolbarIndeterminate, false, ToolbarIconPlace{42, 4, true}},
      {0, kEnabled, true, ToolbarIconPlace{32, 14, false}},  // list mode: at the left, centred in height
      {0x10, kEnabled, false, std::nullopt},                 // a button with another flag (autosize) shows no icon
      {kToolbarSeparator, kEnabled, false, std::nullopt},
      {kToolbarDropDown, kEnabled, false, ToolbarIconPlace{37, 4, false}},  // leaves 10 pixels for the arrow
      {kToolbarDropDown, 0, false, ToolbarIconPlace{42, 4, true}},          // disabled: centred over the width
      {kToolbarDropDown, kEnabled, true, ToolbarIconPlace{32, 14, false}},
      {kToolbarWholeDropDown, 0, false, ToolbarIconPlace{42, 4, true}},
      {kToolbarWholeDropDown, kToolbarIndeterminate, false, ToolbarIconPlace{42, 4, true}},
      {kToolbarWholeDropDown, kWrap, false, ToolbarIconPlace{37, 4, false}},  // disabled but wrapped: normal icon
      {kToolbarWholeDropDown, kEnabled | kToolbarIndeterminate, false, ToolbarIconPlace{37, 4, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolbarIconPlaceOf(c.style, c.state, c.list, b, 16, 12), c.place) << int{c.style} << " " << int{c.state};
  }
}

TEST(ToolbarLayout, SeparatorsCaptionColourAndLayout) {
  // A separator at x < 10 that is not the first button: horizontal, near its bottom.
  EXPECT_EQ(ToolbarSeparatorLinesOf({4, 40, 8, 30}, 3, 300),
            (ToolbarSeparatorLines{{7, 65, 298, 65}, {7, 66, 298, 66}}));
  // The first button gets a vertical line even at x < 10.
  EXPECT_EQ(ToolbarSeparatorLinesOf({4, 2, 9, 30}, 0, 300),
            (ToolbarSeparatorLines{{7.5f, 5, 7.5f, 29}, {8.5f, 5, 8.5f, 29}}));
  EXPECT_EQ(ToolbarSeparatorLinesOf({60, 2, 8, 30}, 3, 300), (ToolbarSeparatorLines{{63, 5, 63, 29}, {64, 5, 64, 29}}));

  EXPECT_EQ(ToolbarCaptionColor(kToolbarEnabled, 0x112233), 0x112233u);
  EXPECT_EQ(ToolbarCaptionColor(0, 0x112233), 0x808080u);
  EXPECT_EQ(ToolbarCaptionColor(kToolbarEnabled | kToolbarIndeterminate, 0x112233), 0x808080u);

  const Rect b{30, 2, 40, 36};
  EXPECT_EQ(ToolbarCaptionLayout(0, false, b, 16, 12), (RectF{30, 14, 40, 24}));
  EXPECT_EQ(ToolbarCaptionLayout(kToolbarDropDown, false, b, 16, 12), (RectF{30, 14, 28, 24}));
  EXPECT_EQ(ToolbarCaptionLayout(kToolbarWholeDropDown, true, b, 16, 12), (RectF{46, 4, 12, 36}));
  EXPECT_EQ(ToolbarCaptionLayout(0, true, b, 0, 0), (RectF{30, 4, 40, 36}));  // no icon: laid out as for 0 x 0
}

TEST(ToolbarLayout, CaptionIsCutAtAWholeGbkCharacter) {
  const std::string han = "号";  // two bytes
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"", ""},
      {"打开", "打开"},
      {std::string(255, 'a'), std::string(255, 'a')},        // exactly fills the buffer
      {std::string(256, 'a'), std::string(255, 'a')},        // one byte too many
      {std::string(254, 'a') + han, std::string(254, 'a')},  // the character would straddle the terminator
      {std::string(253, 'a') + han + "b", std::string(253, 'a') + han},
  };
  for (const Case& c : cases) {
    const std::string cut = ToolbarCaption(c.text);
    EXPECT_EQ(text::Gbk(cut), text::Gbk(c.expected)) << c.text.size();
    EXPECT_LT(cut.size(), kToolbarTextCapacity);
  }
}

TEST(ToolbarLayout, DropArrowIsADownwardTriangleRightOfTheButtonCentre) {
  const ToolbarArrowPixels& p = ToolbarDropArrowPixels();
  const int widths[kToolbarArrowHeight] = {0, 7, 5, 3, 1};
  for (int y = 0; y < kToolbarArrowHeight; ++y) {
    int count = 0, first = -1;
    for (int x = 0; x < kToolbarArrowWidth; ++x) {
      if (p[y * kToolbarArrowWidth + x] == 0) continue;
      EXPECT_EQ(p[y * kToolbarArrowWidth + x], 0xFF404040u);
      if (first < 0) first = x;
      ++count;
    }
    EXPECT_EQ(count, widths[y]) << y;
    if (count > 0) {
      EXPECT_EQ(first, (kToolbarArrowWidth - count) / 2) << y;  // centred
    }
  }
  EXPECT_EQ(ToolbarArrowRect({30, 2, 40, 36}), (RectF{62, 17.5f, 7, 5}));
}

TEST(ToolbarLayout, GreyedPixelsKeepOnlyColours) {
  struct Case {
    ColorRef pixel;
    bool indeterminate;
    ColorRef expected;
  } cases[] = {
      {0x000000, false, 0},  // black vanishes
      {0xFFFFFF, false, 0},  // white and grey too
      {0x808080, true, 0},
      {0x0000FF, false, 0x555555},     // pure red: its mean grey
      {0x0000FF, true, 0x555569},      // an indeterminate button's grey is redder
      {0xFEFFFF, true, 0xFEFEFF},      // red never passes 255 into green
      {0xFF0000FFu, false, 0x555555},  // an alpha byte is no colour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GreyedIconPixel(c.pixel, c.indeterminate), c.expected) << std::hex << c.pixel;
  }
}

}  // namespace
}  // namespace skin::core
