#pragma once
// Skinned buttons: the attach that gives a button its entry in its window's
// buttons list (the entry: button_record.hpp), the attach of the check boxes and automatic radio buttons and the procedure
// that paints them pseudo-transparently (background_painter.hpp) with the
// radio painter or the check-box painter (check_box.hpp); one procedure
// serves every kind. Push buttons: push_button.hpp. UI thread only.

#include <windows.h>

#include "skin/button_record.hpp"

namespace skin::core {

// Attaches one button with the given kind (push kinds become owner-drawn);
// its entry, or nullptr when the window is not skinned, the button is
// attached already or refuses the subclass (a button of another thread): a
// button is never left with a procedure that is not there.
SkinButtonRecord* AttachSkinButton(int window_index, HWND button, SkinButtonKind kind);

// The style tests of the attach.
bool IsAutoRadioButton(HWND window);
bool IsCheckBoxStyle(HWND window);

// Attaches the check boxes (IsCheckBoxStyle, not owner-drawn; marked with
// "Xzk_dhxg" = 1) and automatic radio buttons among the parent's direct
// children to the skinned window with that index (once each); nothing
// while auto-attach is off.
void AttachSkinToCheckBoxesAndRadios(int window_index, HWND parent);

}  // namespace skin::core
