/*
 * Decides from state bits alone what a menu item shows; nothing is drawn.
 */
#include "skin/core/owner_draw_layout.hpp"

namespace skin::core {

MenuItemLook PlanMenuItem(bool separator, unsigned menu_state, unsigned item_state, bool has_icon,
                          ColorRef item_text_color) {
  MenuItemLook look;
  if (separator) {
    look.separator = true;
    // Leaves the other fields at their defaults, even when highlight or check bits are set.
    return look;
  }
  look.highlight = (menu_state & 0x80) != 0;
  look.check_mark = (menu_state & 0x8) != 0;
  look.icon = has_icon && !look.check_mark;
  look.text_color = (item_state & 0x4) != 0 ? kDisabledMenuTextColor : item_text_color;
  return look;
}

}  // namespace skin::core
