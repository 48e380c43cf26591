/*
 * Checks the packing of menu item data and the choice of what an item shows, mostly through tables
 * whose failing row is named in the message.
 */
#include "skin/core/owner_draw_layout.hpp"

#include <gtest/gtest.h>

namespace skin::core {
namespace {

TEST(SkinOwnerDraw, MenuItemDataHoldsSignedWords) {
  struct Case {
    std::uint64_t data;
    MenuItemRef ref;
  };
  // A word of 0xFFFF has to come back as -1, not 65535, in either half.
  const Case cases[] = {{0x00010002u, {1, 2}},
                        {0xFFFF0001u, {-1, 1}},
                        {0x0000FFFFu, {0, -1}},
                        {0x1234567800050006ull, {5, 6}}};  // bits above the low 32 do not count
  for (const Case& c : cases) EXPECT_EQ(DecodeMenuItemData(c.data), c.ref) << std::hex << c.data;
  // Packs to 0x00030011 and back, so swapped halves would show.
  EXPECT_EQ(DecodeMenuItemData(EncodeMenuItemData(3, 17)), (MenuItemRef{3, 17}));
}

TEST(SkinOwnerDraw, MenuItemLook) {
  const ColorRef blue = 0xFF0000;
  struct Case {
    const char* name;
    bool separator;
    unsigned menu_state, item_state;
    bool icon;
    MenuItemLook look;
  };
  // The separator row sets the highlight, check and disabled bits and has an icon, to prove that
  // all of them are ignored.
  const Case cases[] = {
      {"separator: only its lines", true, 0x88, 0x4, true, {.separator = true}},
      {"plain with icon", false, 0, 0, true, {.icon = true, .text_color = blue}},
      {"checked hides the icon", false, 0x8, 0, true, {.check_mark = true, .text_color = blue}},
      {"disabled is grey, highlight still follows",
       false,
       0x80,
       0x4,
       false,
       {.highlight = true, .text_color = kDisabledMenuTextColor}},
  };
  for (const Case& c : cases) {
    MenuItemLook got = PlanMenuItem(c.separator, c.menu_state, c.item_state, c.icon, blue);
    EXPECT_EQ(got.separator, c.look.separator) << c.name;
    EXPECT_EQ(got.highlight, c.look.highlight) << c.name;
    EXPECT_EQ(got.check_mark, c.look.check_mark) << c.name;
    EXPECT_EQ(got.icon, c.look.icon) << c.name;
    // A separator has no text, so its colour is left out of the comparison.
    if (!c.separator) {
      EXPECT_EQ(got.text_color, c.look.text_color) << c.name;
    }
  }
  EXPECT_EQ(MenuHighlightColor(kNoMenuColor, 0xDDCA22), 0xDDCA22u);
  EXPECT_EQ(MenuHighlightColor(0x00FF00, 0xDDCA22), 0x00FF00u);
}

}  // namespace
}  // namespace skin::core
