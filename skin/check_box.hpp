#pragma once
// Skinned check boxes: drawn from the cells of the glyph image list over
// the picture behind them (background_painter.hpp), with a short frame
// animation when clicked. They are attached with the radio buttons
// (AttachSkinToCheckBoxesAndRadios, skin_button.hpp), which marks each one
// with "Xzk_dhxg" = 1, and served by the one button procedure; the control
// keeps its own click and check logic. UI thread only.

#include <windows.h>

#include <string>

#include "controls/pictures/image_list.hpp"
#include "skin/core/radio_check.hpp"

namespace skin::core {

// The check-box cells, cut from the program's glyph strip by
// InitSkinModule; empty until then (check boxes then draw their text only).
controls::ImageList& GlyphImageList();

// Paints an attached check box now with the owner-draw state bits (a
// disabled control always looks disabled); nothing for a control that was
// never attached.
void PaintCheckBox(HWND button, unsigned state, const CheckBoxFrame& frame = {});

// The frames shown while the left button goes down on a marked check box,
// before the click changes its check (blocks for 125 to 135 ms).
void PlayCheckBoxClickAnimation(HWND button);

// The menus' check mark tinted with the accent colour of this moment, as
// PNG bytes; empty when the program carries no check-mark picture.
std::string BuildCheckMarkGlyph();
// The program's authored check mark, 13 x 12, untinted: checked tree items
// show it as it is, the glyph above is it in the accent.
std::string CheckMarkPicture();

}  // namespace skin::core
