#pragma once
// Skinned combo boxes: the attach that takes the edit boxes (edit_box.hpp)
// and combo boxes of a skinned window (or of a container) into their lists,
// the record and procedure of every combo box, and its painter: a flat
// one-pixel border that turns to the accent colour under the mouse or with the focus,
// a small rounded drop button with a chevron, and a drop-down list's text
// in the control's text colour, over the skinned picture behind the
// control. The children (a drop-down's edit, a simple combo's list) are
// keyed out and keep their own painting. Also here: the background bitmap
// behind the skin's WM_CTLCOLOR* brushes and the copy of a DC into a new
// bitmap.
// UI thread only.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/gdi.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/skin_control.hpp"

namespace skin::core {

// Attaches the edit boxes and combo boxes among parent's direct children to
// the skinned window with that index, each once (a combo box's own edit
// too while transparent controls are on); nothing while auto-attach is off.
void AttachSkinToEditsAndCombos(int window_index, HWND parent);

struct SkinComboRecord : SkinControl<SkinComboRecord> {
  bool focused = false;
  // Drop-button pictures, normal and hovered: picture bytes or a file
  // (GBK path); empty ones are not drawn, an empty hovered one falls back
  // to the normal one. All empty: the default button.
  std::string button_image, hover_button_image;
  std::string button_image_file, hover_button_image_file;
};

// Attaches one combo box (and, with transparent controls on, its own edit);
// its record, or nullptr when the window is not skinned or the combo
// refuses the subclass. Attaching again does nothing. A selected item's
// text becomes the combo's own text.
SkinComboRecord* AttachSkinCombo(int window_index, HWND combo);
SkinComboRecord* FindSkinCombo(HWND combo);
int FindSkinComboIndex(int window_index, HWND combo);
int SkinComboRecordCount();

// Paints the combo now: focus from the record unless given.
void PaintComboBox(HWND combo, bool hovered, std::optional<bool> focused = std::nullopt);

// A new bitmap (the caller owns it) of what the control's background must
// show: inside a skinned window the washed picture behind its client area,
// outside one a flat RGB (225, 225, 225) of its window size.
win32::Bitmap MakeControlBackgroundBitmap(HWND control);
// A new 32-bit DIB section (the caller owns it) holding the top-left
// width x height of `source`.
win32::Bitmap CopyDcToNewBitmap(HDC source, int width, int height);

}  // namespace skin::core
