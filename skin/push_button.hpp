#pragma once
// Skinned push buttons: the attach that takes a window's plain push buttons
// into its buttons list as animated buttons and makes them owner-drawn, the
// attach of a button with its own standard look or as an accent button.
// Owner-drawn push buttons are painted by their kind (button_paint.hpp) on
// the WM_DRAWITEM their window receives and by the button procedure on
// hover and leave. UI thread only.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "skin/button_paint.hpp"
#include "skin/skin_button.hpp"

namespace skin::core {

// Push, default push and user buttons; not check boxes, radio buttons,
// group boxes or buttons that draw themselves.
bool IsPlainPushButton(HWND button);

// Attaches every plain push button among the window's direct children that
// is not attached yet (kind kAnimated); nothing while auto-attach is off. A
// button that cannot be subclassed (another thread's) is left plain and
// unregistered, so no message ever goes to a procedure that is not there.
void AttachSkinToPushButtons(int window_index, HWND window);
// The 1-based position of the button's entry in the window's list; 0 when
// it has none.
int FindSkinButtonIndex(int window_index, HWND button);

// A button's own standard look (kind kStandard).
struct StandardButtonOptions {
  std::string icon{};                      // picture bytes; empty: none
  bool icon_beside = false;                // the icon left of the text, else above it
  std::string tip{};                       // empty: no tip
  std::optional<ColorRef> text_color{};    // default black
  std::optional<ColorRef> glow_color{};    // none: plain text
  bool idle_body = false;                  // an idle button shows its body
  const NineGridImage* picture = nullptr;  // copied when loaded
};
// Gives the button (attached before or not) the standard look; false when
// it lies in no skinned window or cannot be subclassed. A button attached
// before keeps its entry and subclass and only gets the new look (whatever
// kind it had, a check box included) and its current text; a second tip
// text replaces the first in the same tip window, an empty one leaves it.
bool AttachSkinToButton(HWND button, const StandardButtonOptions& options);
// The same as the window set-ups call it: the picture drawn beside the text
// when `picture_flag`, the gloss over the idle body when `gloss`, the text
// in black and without glow when no colours are given, the nine-grid
// picture only read (copied when loaded).
bool AttachSkinToButton(HWND button, std::string_view picture, bool picture_flag, std::optional<std::string> tooltip,
                        std::optional<ColorRef> text_color, std::optional<ColorRef> glow_color, bool gloss,
                        const NineGridImage& nine_grid);

// Makes the button (attached before or not) an accent button with these
// pictures, stretched to its size when asked; its text is its window text.
// False when it lies in no skinned window or cannot be subclassed.
bool AttachSkinToAccentButton(HWND button, AccentPictures pictures, bool stretch);

}  // namespace skin::core
