#pragma once
// The entry each skinned button gets in its window's buttons list, and what
// every button painter shares: the button's text and font, the one pass
// over the picture behind it, the radio and check-box paint. Below the
// procedure and the attaches (skin_button.hpp, push_button.hpp), so that
// the painters of each kind need neither. UI thread only.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "graphics/gfx.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/core/accent_button.hpp"
#include "skin/core/layout.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/radio_check.hpp"
#include "skin/tooltip_control.hpp"

namespace skin::core {

enum class SkinButtonKind : int {
  kAnimated = 0,
  kStandard = 1,
  kAccent = 3,
  kRadio = 4,
  kCheckBox = 5,
  kPictureToggle = 7,
};

struct SkinButtonRecord {
  HWND window = nullptr;
  SkinButtonKind kind = SkinButtonKind::kAnimated;
  std::string text;
  bool focused = false;
  bool pressed = false;
  bool checked_at_attach = false;
  HWND parent = nullptr;
  ControlText font;  // name, size and style of the control's font
  win32::SubclassId subclass = 0;
  // Push buttons: the standard painter's icon (picture bytes) beside or
  // above the text, its idle body, the glow around the text and the body's
  // picture (drawn when loaded).
  std::string icon;
  bool icon_beside = false;
  bool idle_body = false;
  std::optional<ColorRef> glow_color;
  NineGridImage grid_picture;
  bool hover_painted = false;  // painted in its hover look since the mouse came
  TooltipControl tooltip;      // its tip window exists only when a tip text was given
  // Accent buttons: the state pictures, drawn at the button's size when stretched.
  AccentPictures accent_pictures;
  bool stretch_images = false;
};

// The entry of a skinned button; nullptr when it has none.
SkinButtonRecord* FindSkinButton(HWND button);

// The font of a control: "宋体" at 12 pixels when it has none.
ControlText GetControlFontInfo(HWND control);

// The window's text (GBK); empty for no window.
std::string GetWindowTextString(HWND window);

// What a painter draws as the button's text: the entry's text in the
// button's current font (stored back into the entry) and its "Kj_Ztys"
// colour.
ControlText SkinButtonText(HWND button, SkinButtonRecord& entry);
// The one pass every button painter makes: a memory DC of the area (in the
// button's client coordinates) holding the skinned picture behind it, `draw`
// on it, and the finished picture copied into the window's composition. The
// caller shows the DC and releases it (ReleaseMemoryDc); nullptr when the
// area is empty or the button lies in no skinned window.
HDC ComposeSkinButton(HWND button, const RECT& area, const std::function<void(graphics::GfxGraphics&)>& draw);

// One paint of a radio button or check box: the picture behind the
// control, the painter drawing over it in the control's client rectangle
// with the decoded look (a disabled control always looks disabled) and the
// entry's text and current font, then the copy into the window's
// composition and onto the screen. Nothing for a control without an entry.
using GlyphPainter =
    std::function<void(graphics::GfxGraphics&, const RectF& area, const ButtonLook&, const ControlText&)>;
void PaintGlyphButton(HWND button, unsigned state, const GlyphPainter& draw);

// Paints an attached radio button now with the owner-draw state bits.
void PaintRadioButton(HWND button, unsigned state);

}  // namespace skin::core
