#pragma once
// Skinned up-down (spin) controls: two rounded gradient buttons with
// chevrons over the window's background, with a hover and a pressed look
// for the button under the mouse. The control keeps its own behaviour
// (value, buddy, auto-repeat): every mouse message is passed on after the
// skin has noted it. Records: control_records.hpp. UI thread only.

#include <windows.h>

#include <optional>

#include "skin/core/up_down_layout.hpp"
#include "skin/skin_control.hpp"

namespace skin::core {

struct SkinUpDownRecord : SkinControl<SkinUpDownRecord> {
  bool horizontal = false;                  // UDS_HORZ at attach time
  bool hovered = false;                     // from the first hover paint until the mouse leaves
  UpDownButton hot = UpDownButton::kFirst;  // the button of the last hover paint
  bool pressed = false;                     // between the left button's press and release
  LPARAM position = 0;                      // of the last press or release, in the control's coordinates
};

// Attaches every up-down control among the parent's direct children to the
// skinned window with that index, once each; nothing while auto-attach is
// off.
void AttachSkinToUpDowns(int window_index, HWND parent);
SkinUpDownRecord* FindSkinUpDown(HWND control);
int SkinUpDownCount();
// Paints the control now; each option not given is the record's.
void PaintUpDown(HWND control, std::optional<bool> hover = std::nullopt, std::optional<bool> pressed = std::nullopt,
                 std::optional<LPARAM> position = std::nullopt);

}  // namespace skin::core
