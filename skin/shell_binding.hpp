#pragma once
// What the program's windows ask of the skin beyond the core's set-up calls:
// the status-bar routines of a skinned window, and the skinning of buttons
// and containers of the program's forms whose windows may not be made yet.
//
// A hidden panel's controls have no window until the panel first shows (the
// form makes windows late, see gui::Control::WhenWindowMade); skinning them
// must not make those windows early. The calls below keep what they apply
// and apply it when the window comes (at once when it is there), through the
// core's own attach, so the look is the same either way. UI thread only.
// Texts are GBK.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "skin/core/colour.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/window_records.hpp"

namespace gui {
class Control;
}

namespace skin::core {

// Stores the routines the frame calls with the 1-based status-bar item
// under the mouse: left button down, right button down, left double click.
// A routine not given keeps its value. False when the window has no skin
// record.
bool SetSkinRecordOptions(HWND window, std::optional<StatusRoutine> item_click,
                          std::optional<StatusRoutine> item_right_click,
                          std::optional<StatusRoutine> item_double_click);

// A button of a form in its own standard look (push_button.hpp): its icon
// beside or above its text, the tip when one is given, the body shown while
// idle (with the painters' gradient overlay) when `idle_body`; `picture` is
// copied when it is loaded. Applied when the button's window is made;
// nothing for a control that is gone.
struct FormButtonSkin {
  std::string icon{};
  bool icon_beside = false;
  std::optional<std::string> tip{};
  std::optional<ColorRef> text_color{};
  std::optional<ColorRef> glow_color{};
  bool idle_body = false;
  NineGridImage picture{};
};
void AttachSkinToButton(gui::Control& button, FormButtonSkin skin);

// A container of a form registered with its skinned window once, filled
// with `background_color` at `alpha` (not given: 255) behind its children;
// `mode` 1 draws it as a framed, rounded panel. Applied when the
// container's window is made.
struct FormContainerSkin {
  std::optional<bool> owns_background{};
  ColorRef background_color = 0;
  std::optional<std::uint8_t> alpha{};
  std::optional<int> mode{};
};
void AttachSkinToContainerOnce(gui::Control& container, FormContainerSkin skin);

// The tip a skinned button shows when the mouse rests on it; empty when it
// has none (for the program's checks of its windows).
std::string SkinButtonTipText(HWND button);

}  // namespace skin::core
